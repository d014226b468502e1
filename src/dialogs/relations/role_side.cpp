/*
 * Runs one side of the association dialog: its list of roles and the fields of the selected role.
 * Load copies the role into the controls and m_qualifiers, and Store writes them back, so the
 * model stays unchanged while the user types. Qualifiers share one combo, so typed text first
 * waits under m_qualifierTyped, and CommitQualifier then moves it into m_qualifiers. That vector
 * has to stay sorted, because StoreQualifiers and CommitQualifier search it by halves. Connect
 * must follow the building of the controls.
 */
#include "dialogs/relations/role_side.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/lists/list_box_drag.h"
#include "model/static/class.h"
#include "model/static/role.h"
#include "platform/base/text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace pwk {

namespace {

struct MultiplicityText
{
    Multiplicity value;
    std::string_view text;
};

constexpr MultiplicityText kMultiplicities[] = {{Multiplicity::One, "1-1"},
                                                {Multiplicity::Many, "0-*"},
                                                {Multiplicity::ZeroOrOne, "0-1"},
                                                {Multiplicity::OneOrMore, "1-*"}};

std::string FormatMultiplicity(Multiplicity value)
{
    const auto* found = std::ranges::find(kMultiplicities, value, &MultiplicityText::value);
    // Values that are not in the table are shown as "?-?".
    return std::string(found == std::end(kMultiplicities) ? "?-?" : found->text);
}

Multiplicity ParseMultiplicity(std::string_view text)
{
    if (const auto* found = std::ranges::find(kMultiplicities, text, &MultiplicityText::text);
        found != std::end(kMultiplicities))
        return found->value;
    // Text that is not in the table, such as "constraint" from the combo, gives Specified. Only an
    // empty text gives Unset.
    return text.empty() ? Multiplicity::Unset : Multiplicity::Specified;
}

Access ParseAccess(std::string_view text)
{
    // Any other text, even an empty one, gives private.
    return text == "public" ? Access::Public : text == "protected" ? Access::Protected : Access::Private;
}

/// Whether the event is about to replace a combo's text, or takes the user away from it.
bool EndsTyping(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return event.type() == QEvent::FocusOut || event.type() == QEvent::MouseButtonPress ||
               event.type() == QEvent::Wheel;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_F4;
}

} // namespace

std::vector<Control> RoleSide::MakeFields(std::function<void()> onEdit)
{
    using namespace controls;
    // Kept as a member as well, because OnQualifierEdited calls it. The qualifier combo gets no
    // OnChange below, as choosing another qualifier to look at is not an edit.
    m_onEdit = std::move(onEdit);
    const auto openConstraints = [this] { GetDialogManager().OpenDialog(DialogKey::Constraint, selected.Get()); };
    return {
        Edit(ids.name, "Role").OnChange(m_onEdit),
        Row({Combo(ids.multiplicity, "Multiplicity", {"0-1", "1-1", "0-*", "1-*", "constraint"}).OnChange(m_onEdit),
             Button(ids.constraints, "...", openConstraints)}),
        Combo(ids.qualifier, "Qualifier"),
        Choice(ids.access, "Access", {"private", "protected", "public"}).OnChange(m_onEdit),
    };
}

QComboBox& RoleSide::GetQualifierCombo() const
{
    return m_controls.Get<QComboBox>(ids.qualifier);
}

void RoleSide::Connect()
{
    QComboBox& combo = GetQualifierCombo();
    combo.installEventFilter(this);
    // The textEdited signal comes only from typing, so the SetText in ShowQualifiers is not taken
    // for an edit.
    connect(combo.lineEdit(), &QLineEdit::textEdited, this, &RoleSide::OnQualifierEdited);
    connect(&combo, &QComboBox::activated, this, [this](int index) { m_currentQualifier = index; });
}

bool RoleSide::eventFilter(QObject*, QEvent* event)
{
    // The filter sees the event before the combo does, so the typed name is kept before the combo
    // replaces it. Returning false lets the combo handle the event as usual.
    if (EndsTyping(*event))
        CommitQualifier();
    return false;
}

void RoleSide::SortRoles()
{
    const auto className = [](const Handle<CMMClassRole>& role) {
        return role && role->GetClass() ? role->GetClass()->GetName() : std::string();
    };
    // The sort is stable, so two roles of the same class keep their order and do not change places
    // on a refresh.
    std::ranges::stable_sort(roles, LessIgnoringCase, className);
}

void RoleSide::ShowRoles()
{
    SortRoles();
    std::vector<std::string> rows;
    std::vector<int> marked;
    for (const Handle<CMMClassRole>& role : roles)
    {
        if (role == selected)
            marked.push_back(int(rows.size()));
        // A role that has gone still gets an empty row, because GetPickedRole uses the row number
        // as an index into roles.
        rows.push_back(role && role->GetClass() ? role->GetClass()->GetName() : "");
    }
    auto& list = m_controls.Get<CListBoxDrag>(ids.list);
    list.SetRows(std::move(rows));
    list.SelectRows(marked);
}

CMMClassRole* RoleSide::GetPickedRole() const
{
    const std::vector<int> rows = m_controls.Get<CListBoxDrag>(ids.list).GetSelectedRows();
    return rows.empty() ? nullptr : roles.at(rows.front()).Get();
}

bool RoleSide::Contains(const CMMClassRole* role) const
{
    return std::ranges::count(roles, Handle<CMMClassRole>(role)) != 0;
}

void RoleSide::Load()
{
    const CMMClassRole* role = selected.Get();
    m_controls.SetText(ids.access, role ? role->GetAccessText() : "");
    m_controls.SetText(ids.multiplicity, role ? FormatMultiplicity(role->GetMultiplicity()) : "");
    m_controls.SetText(ids.name, role ? role->GetName() : "");
    m_qualifiers.clear();
    if (role)
        role->ForEachQualifier([this](const CMMClassQualifier* each) { m_qualifiers.push_back(each->GetName()); });
    std::ranges::sort(m_qualifiers);
    // Stays at the same position where possible. ShowQualifiers brings the index into range if
    // this role has fewer qualifiers.
    ShowQualifiers(m_currentQualifier);
    m_controls.Enable({ids.access, ids.multiplicity, ids.constraints, ids.name, ids.qualifier}, role != nullptr);
}

void RoleSide::Store()
{
    CMMClassRole* role = selected.Get();
    if (!role)
        return;
    // Adds a name that is still being typed to m_qualifiers, or StoreQualifiers would miss it.
    CommitQualifier();
    role->SetAccess(ParseAccess(m_controls.GetText(ids.access)));
    role->SetMultiplicity(ParseMultiplicity(m_controls.GetText(ids.multiplicity)));
    role->SetName(m_controls.GetText(ids.name));
    StoreQualifiers(*role);
}

// A qualifier that stays is left alone: it has a type, a description and a layout that the dialog does not show.
void RoleSide::StoreQualifiers(CMMClassRole& role) const
{
    // If the role has a and b and the dialog holds b and c, this deletes a, the loop below creates
    // c, and b is not touched.
    role.ForEachQualifier([&](CMMClassQualifier* qualifier) {
        if (!std::ranges::binary_search(m_qualifiers, qualifier->GetName()))
            role.DeleteQualifier(qualifier);
    });
    for (const std::string& name : m_qualifiers)
    {
        if (!role.FindQualifierByName(name))
            role.CreateQualifier(name);
    }
}

void RoleSide::SwapWith(RoleSide& other)
{
    // Typed qualifier text is not among the fields swapped below, so both sides must first move it
    // into their vectors.
    CommitQualifier();
    other.CommitQualifier();
    std::swap(roles, other.roles);
    std::swap(selected, other.selected);
    std::swap(m_qualifiers, other.m_qualifiers);
    std::swap(m_currentQualifier, other.m_currentQualifier);
    // Each side keeps its ids and thus its controls, so the texts are exchanged between them,
    // unsaved edits included.
    for (const auto field : {&Ids::name, &Ids::multiplicity, &Ids::access})
    {
        const std::string text = m_controls.GetText(ids.*field);
        m_controls.SetText(ids.*field, m_controls.GetText(other.ids.*field));
        m_controls.SetText(other.ids.*field, text);
    }
    for (RoleSide* side : {this, &other})
    {
        side->ShowRoles();
        side->ShowQualifiers(side->m_currentQualifier);
    }
}

void RoleSide::ShowQualifiers(int current)
{
    // Brings the index into range: with three qualifiers 5 becomes 2 and -1 becomes 0. With none
    // the result is -1, which OnQualifierEdited reads as nothing to delete.
    m_currentQualifier = std::min(std::max(current, 0), int(m_qualifiers.size()) - 1);
    m_qualifierTyped = false;
    m_controls.SetItems(ids.qualifier, m_qualifiers);
    m_controls.SetText(ids.qualifier, m_qualifiers.empty() ? "" : m_qualifiers[m_currentQualifier]);
}

void RoleSide::OnQualifierEdited()
{
    // Emptying the text deletes the current qualifier. Other typing does not rename it: changing
    // "ab" to "abc" keeps "ab" and adds "abc" on commit.
    if (m_currentQualifier >= 0 && m_controls.GetText(ids.qualifier).empty())
    {
        m_qualifiers.erase(m_qualifiers.begin() + m_currentQualifier);
        ShowQualifiers(0);
    }
    // Set after ShowQualifiers, which clears it.
    m_qualifierTyped = true;
    m_onEdit();
}

void RoleSide::CommitQualifier()
{
    // The flag is cleared as it is read, so a mouse press followed by a loss of focus commits only
    // once.
    if (!std::exchange(m_qualifierTyped, false))
        return;
    const std::string name = m_controls.GetText(ids.qualifier);
    if (name.empty())
        return;
    auto place = std::ranges::lower_bound(m_qualifiers, name);
    // Inserts the name at its sorted place and only if it is new. Typing b into {a, c} gives {a,
    // b, c} with index 1 current. The insertion can move the vector's storage, so place is taken
    // anew from its result.
    if (place == m_qualifiers.end() || *place != name)
        place = m_qualifiers.insert(place, name);
    ShowQualifiers(int(place - m_qualifiers.begin()));
}

} // namespace pwk
