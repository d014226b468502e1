#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace pwk {

class CMMBaseClass;

/// Names a control within one dialog. The same number means other things in other dialogs.
using ControlId = int;

/// The text of a field, or the state of a check box or the index of a choice.
using FieldValue = std::variant<std::string, int>;

/// What Update demands of a field before anything is stored.
enum class FieldRule
{
    None,
    ObjectName, ///< Offers to make an identifier of it.
    TypeName,   ///< Offers to add it to the project's types.
    Range,
    MaxLength,
};

/// One row of a dialog's table: a control, or a box of controls. Made by the functions in `controls`, refined by
/// the members below:
///     Edit(DefaultValue, "D&efault").Bind(&CMMClassAttribut::GetDefaultValue, &CMMClassAttribut::SetDefaultValue)
struct Control
{
    enum class Kind
    {
        Label,
        Edit,
        Text,
        Code,
        Check,
        Radio,
        Choice,
        Combo,
        TypeCombo,
        List,
        Button,
        Row,
        Column,
        Group,
        Stretch,
    };

    /// Load shows the property. Each accessor is a member of the dialog's object, or a callable that needs none.
    template <class Get>
    Control Shows(Get get) &&
    {
        load = [get](CMMBaseClass* object) { return ToField(Call(get, object)); };
        return std::move(*this);
    }

    /// As Shows and Tracked, and StoreDirty writes the property. An enum is the index of a choice.
    template <class Get, class Set>
    Control Bind(Get get, Set set) &&
    {
        using Value = std::remove_cvref_t<decltype(Call(get, nullptr))>;
        store = [set](CMMBaseClass* object, const FieldValue& value) { Call(set, object, FromField<Value>(value)); };
        return std::move(*this).Shows(get).Tracked();
    }

    /// A user's edit makes the dialog modified and the control dirty.
    Control Tracked() &&;
    /// Runs when the user edits the control, clicks it or changes its selection.
    Control OnChange(std::function<void()> action) &&;
    Control OnDoubleClick(std::function<void()> action) &&;
    Control OnFocus(std::function<void()> action) &&;
    Control ReadOnly() &&;
    Control MultiSelect() &&;
    Control Validate(FieldRule fieldRule) &&;
    Control Between(int lowest, int highest) &&;
    Control AtMost(int characters) &&;

    Kind kind;
    ControlId id = 0;
    std::string label{};
    std::vector<std::string> items{};
    std::vector<Control> children{};

    std::function<FieldValue(CMMBaseClass*)> load{};
    std::function<void(CMMBaseClass*, const FieldValue&)> store{};
    std::function<void()> onChange{};
    std::function<void()> onDoubleClick{};
    std::function<void()> onFocus{};
    bool tracked = false;
    bool readOnly = false;
    bool multiSelect = false;
    bool oneLine = false;
    FieldRule rule = FieldRule::None;
    int minimum = 0;
    int maximum = 0;

private:
    template <class Member, class Object, class... Args>
    static decltype(auto) Call(Member Object::*member, CMMBaseClass* object, Args&&... args)
    {
        return (static_cast<Object*>(object)->*member)(std::forward<Args>(args)...);
    }

    template <class Callable, class... Args>
    requires std::is_class_v<Callable>
    static decltype(auto) Call(const Callable& callable, CMMBaseClass*, Args&&... args)
    {
        return callable(std::forward<Args>(args)...);
    }

    template <class Value>
    static FieldValue ToField(const Value& value)
    {
        if constexpr (std::is_convertible_v<Value, std::string>)
            return std::string(value);
        else
            return static_cast<int>(value);
    }

    template <class Value>
    static Value FromField(const FieldValue& value)
    {
        if constexpr (std::is_same_v<Value, std::string>)
            return std::get<std::string>(value);
        else
            return static_cast<Value>(std::get<int>(value));
    }
};

/// The vocabulary of the tables. A label stands to the left of a one-line field and above a taller one.
namespace controls {

Control Label(ControlId id, std::string text = {});
/// One line. With Between, its value is the number that it holds.
Control Edit(ControlId id, std::string label);
/// Prose, wrapped at words.
Control Text(ControlId id, std::string label);
/// C++, coloured and completed.
Control Code(ControlId id, std::string label);
Control Check(ControlId id, std::string text);
/// The radio buttons of one Group exclude each other.
Control Radio(ControlId id, std::string text);
Control Choice(ControlId id, std::string label, std::vector<std::string> items = {});
Control AccessChoice(ControlId id, std::string label);
/// A choice that also takes typed text.
Control Combo(ControlId id, std::string label, std::vector<std::string> items = {});
/// A Combo that offers the project's types.
Control TypeCombo(ControlId id, std::string label);
Control List(ControlId id, std::string label = {});
/// A List that is one row high.
Control LineList(ControlId id, std::string label);
Control Button(ControlId id, std::string text, std::function<void()> action);

Control Row(std::vector<Control> children);
Control Column(std::vector<Control> children);
/// A framed Column.
Control Group(std::string title, std::vector<Control> children, ControlId id = 0);
/// Takes the spare room of its Row or Column.
Control Stretch();

} // namespace controls

} // namespace pwk
