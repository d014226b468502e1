/*
 * Builds the descriptions from which ControlSet later makes widgets; no widget is created here.
 * The functions in controls make a value, and the refining members move it along the chain, so a
 * named Control has to be passed through std::move before it can be refined.
 */
#include "dialogs/base/control.h"

namespace pwk {

Control Control::Tracked() &&
{
    tracked = true;
    return std::move(*this);
}

Control Control::OnChange(std::function<void()> action) &&
{
    onChange = std::move(action);
    return std::move(*this);
}

Control Control::OnDoubleClick(std::function<void()> action) &&
{
    onDoubleClick = std::move(action);
    return std::move(*this);
}

Control Control::OnFocus(std::function<void()> action) &&
{
    onFocus = std::move(action);
    return std::move(*this);
}

Control Control::ReadOnly() &&
{
    readOnly = true;
    return std::move(*this);
}

Control Control::MultiSelect() &&
{
    multiSelect = true;
    return std::move(*this);
}

// A control holds one rule, so a later call replaces an earlier one, including the TypeName that
// TypeCombo sets.
Control Control::Validate(FieldRule fieldRule) &&
{
    rule = fieldRule;
    return std::move(*this);
}

Control Control::Between(int lowest, int highest) &&
{
    minimum = lowest;
    maximum = highest;
    return std::move(*this).Validate(FieldRule::Range);
}

// Shares maximum and rule with Between. After Between(1, 10).AtMost(5) the minimum is still 1, but
// the maximum is 5 and only the length rule is left.
Control Control::AtMost(int characters) &&
{
    maximum = characters;
    return std::move(*this).Validate(FieldRule::MaxLength);
}

namespace controls {

using Kind = Control::Kind;

Control Label(ControlId id, std::string text)
{
    return {Kind::Label, id, std::move(text)};
}

Control Edit(ControlId id, std::string label)
{
    return {Kind::Edit, id, std::move(label)};
}

Control Text(ControlId id, std::string label)
{
    return {Kind::Text, id, std::move(label)};
}

Control Code(ControlId id, std::string label)
{
    return {Kind::Code, id, std::move(label)};
}

Control Check(ControlId id, std::string text)
{
    return {Kind::Check, id, std::move(text)};
}

Control Radio(ControlId id, std::string text)
{
    return {Kind::Radio, id, std::move(text)};
}

Control List(ControlId id, std::string label)
{
    return {Kind::List, id, std::move(label)};
}

Control Choice(ControlId id, std::string label, std::vector<std::string> items)
{
    return {Kind::Choice, id, std::move(label), std::move(items)};
}

Control Combo(ControlId id, std::string label, std::vector<std::string> items)
{
    return {Kind::Combo, id, std::move(label), std::move(items)};
}

// Bind converts an enum to and from the index, so the order matters: public is 0, protected 1 and
// private 2.
Control AccessChoice(ControlId id, std::string label)
{
    return Choice(id, std::move(label), {"public", "protected", "private"});
}

Control TypeCombo(ControlId id, std::string label)
{
    return Control{Kind::TypeCombo, id, std::move(label)}.Validate(FieldRule::TypeName);
}

Control LineList(ControlId id, std::string label)
{
    Control list = List(id, std::move(label));
    list.oneLine = true;
    return list;
}

// The action is stored as onChange, which a click triggers. The button is not tracked, so clicking
// it does not by itself report an edit.
Control Button(ControlId id, std::string text, std::function<void()> action)
{
    return Control{Kind::Button, id, std::move(text)}.OnChange(std::move(action));
}

// Keeps id 0, which ControlSet::Find treats as no control at all.
Control Row(std::vector<Control> children)
{
    return {.kind = Kind::Row, .children = std::move(children)};
}

Control Column(std::vector<Control> children)
{
    return {.kind = Kind::Column, .children = std::move(children)};
}

// With an id of its own, the title can be changed later through ControlSet::SetText.
Control Group(std::string title, std::vector<Control> children, ControlId id)
{
    return {.kind = Kind::Group, .id = id, .label = std::move(title), .children = std::move(children)};
}

Control Stretch()
{
    return {Kind::Stretch};
}

} // namespace controls

} // namespace pwk
