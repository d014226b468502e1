/*
 * Turns Control descriptions into Qt widgets and layouts. Build gives each control of a column one
 * line of a grid, BuildRow and AddToRow fill that line, and nested columns and groups lead back to
 * Build. Create makes each widget and records it in m_entries, whose order later becomes the tab
 * order. Widgets are made without a parent and get one from Qt when their layout is installed on a
 * widget.
 */
#include "dialogs/base/control_set.h"

#include "dialogs/lists/list_box_drag.h"
#include "editor/ui/editor_ex.h"
#include "platform/ui/qt_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace pwk {

namespace {

using Kind = Control::Kind;

// Fields that pass this test or IsTallField get a separate QLabel from Create. Check boxes,
// buttons and groups show their label themselves.
bool IsOneLineField(const Control& control)
{
    const Kind kind = control.kind;
    return control.oneLine || kind == Kind::Edit || kind == Kind::Choice || kind == Kind::Combo ||
           kind == Kind::TypeCombo;
}

bool IsTallField(const Control& control)
{
    return control.kind == Kind::Text || control.kind == Kind::Code || (control.kind == Kind::List && !control.oneLine);
}

/// Whether the control has a use for more height.
bool Grows(const Control& control)
{
    return IsTallField(control) || std::ranges::any_of(control.children, Grows);
}

QWidget* MakeEdit(const Control& control)
{
    auto* edit = new QLineEdit;
    edit->setMaxLength(kMaxFieldLength);
    edit->setReadOnly(control.readOnly);
    if (control.readOnly)
    {
        // A read-only field takes the window's background, so it does not look like one that can
        // be filled in.
        QPalette palette = edit->palette();
        palette.setBrush(QPalette::Base, palette.window());
        edit->setPalette(palette);
    }
    return edit;
}

QWidget* MakeEditor(const Control& control)
{
    auto* editor = new CEditorEx(control.kind == Kind::Code ? CEditor::Content::Code : CEditor::Content::Description);
    editor->SetReadOnly(control.readOnly);
    return editor;
}

QWidget* MakeCombo(const Control& control)
{
    auto* combo = new QComboBox;
    for (const std::string& item : control.items)
        combo->addItem(ToQt(item));
    // Measuring every entry would be slow with a type for each class, and one long name would widen the dialog.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
    if (control.kind != Kind::Choice)
    {
        // This has to come first, since a combo has no line edit until it is editable. NoInsert
        // keeps Enter from adding the typed text to the list, and without a completer the typed
        // text is not completed from the entries.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->lineEdit()->setMaxLength(kMaxFieldLength);
    }
    // QComboBox has no read-only mode, so the control is disabled instead.
    combo->setEnabled(!control.readOnly);
    return combo;
}

QWidget* MakeList(const Control& control)
{
    auto* list = new CListBoxDrag(control.multiSelect);
    if (control.oneLine)
    {
        // A temporary QLineEdit supplies the height, so the list lines up with one-line fields.
        // Scroll bars would take up the single row.
        list->setFixedHeight(QLineEdit().sizeHint().height());
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return list;
}

QWidget* MakeButton(const Control& control)
{
    auto* button = new QPushButton(ToQt(control.label));
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
    // click one of them.
    button->setAutoDefault(false);
    if (control.label == "...")
        button->setFixedWidth(button->sizeHint().height() * 3 / 2);
    return button;
}

QWidget* MakeWidget(const Control& control)
{
    const QString text = ToQt(control.label);
    switch (control.kind)
    {
    case Kind::Edit: return MakeEdit(control);
    case Kind::Text:
    case Kind::Code: return MakeEditor(control);
    case Kind::Choice:
    case Kind::Combo:
    case Kind::TypeCombo: return MakeCombo(control);
    case Kind::Check:
    {
        auto* box = new QCheckBox(text);
        box->setEnabled(!control.readOnly);
        return box;
    }
    case Kind::Radio: return new QRadioButton(text);
    case Kind::List: return MakeList(control);
    case Kind::Button: return MakeButton(control);
    case Kind::Group: return new QGroupBox(text);
    // AddToRow deals with Stretch, Row and Column before it calls Create, which leaves Label for
    // this case.
    default:
    {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    }
}

} // namespace

QGridLayout* ControlSet::Build(std::vector<Control> column)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins({});
    grid->setColumnStretch(1, 1);

    int line = 0;
    bool filled = false;
    for (Control& control : column)
    {
        // This must be asked before the control is moved from below, since Grows looks at its
        // children. A Row counts as growing when something inside it does.
        if (Grows(control) || control.kind == Kind::Stretch)
        {
            grid->setRowStretch(line, 1);
            filled = true;
        }
        std::vector<Control> row;
        if (control.kind == Kind::Row)
            row = std::move(control.children);
        else
            row.push_back(std::move(control));

        // The labels that start lines share a column, so that their fields line up.
        QLabel* label = nullptr;
        QLayout* content = BuildRow(std::move(row), &label);
        if (label)
            grid->addWidget(label, line, 0);
        // With a label the content takes the second column; without one it starts in the first and
        // spans both.
        grid->addLayout(content, line++, label ? 1 : 0, 1, label ? 1 : 2);
    }
    // With no line to take the spare height, the grid would spread its lines apart; this keeps
    // them together at the top.
    if (!filled)
        grid->setAlignment(Qt::AlignTop);
    return grid;
}

void ControlSet::AlignLabels(const std::vector<QGridLayout*>& columns)
{
    // Kerning makes some labels a little wider than they say.
    constexpr int kSlack = 3;
    int width = 0;
    for (const QGridLayout* grid : columns)
    {
        for (int line = 0; line < grid->rowCount(); ++line)
        {
            // A line without a label has its content layout in the first column, and widget() is
            // null for a layout, so it does not count.
            if (QLayoutItem* item = grid->itemAtPosition(line, 0); item && item->widget())
                width = std::max(width, item->widget()->sizeHint().width() + kSlack);
        }
    }
    for (QGridLayout* grid : columns)
        grid->setColumnMinimumWidth(0, width);
}

QLayout* ControlSet::BuildRow(std::vector<Control> children, QLabel** firstLabel)
{
    auto* row = new QHBoxLayout;
    // The exchange hands the pointer to the first child and null to the others, whose labels stay
    // inside the row.
    for (Control& child : children)
        AddToRow(*row, std::move(child), std::exchange(firstLabel, nullptr));
    return row;
}

void ControlSet::AddToRow(QBoxLayout& row, Control control, QLabel** takenLabel)
{
    const Kind kind = control.kind;
    // Grows needs the children, so this precedes the line that moves them out. The recorded
    // Control then has none.
    const int stretch = Grows(control) ? 1 : 0;
    std::vector<Control> children = std::move(control.children);
    if (kind == Kind::Stretch)
        return row.addStretch(1);
    if (kind == Kind::Row)
        return row.addLayout(BuildRow(std::move(children), nullptr), stretch);
    if (kind == Kind::Column)
        return row.addLayout(Build(std::move(children)), stretch);

    // The group's entry is used again after Build has added those of its children, and signal
    // handlers refer to the Control inside an entry. m_entries must therefore keep its elements in
    // place as it grows.
    Entry& entry = Create(std::move(control));
    if (kind == Kind::Group)
    {
        (new QVBoxLayout(entry.widget))->addLayout(Build(std::move(children)));
        row.addWidget(entry.widget, 1);
    }
    else if (IsTallField(entry.control))
    {
        auto* labelled = new QVBoxLayout;
        labelled->setSpacing(2);
        if (entry.label)
            labelled->addWidget(entry.label);
        labelled->addWidget(entry.widget, 1);
        row.addLayout(labelled, 1);
        // Show needs this layout to take the stretch away while the field is hidden.
        entry.cell = labelled;
    }
    else
    {
        // Passes the label up to Build, which puts it in the shared label column.
        if (takenLabel)
            *takenLabel = entry.label;
        else if (entry.label)
            row.addWidget(entry.label);
        row.addWidget(entry.widget, IsOneLineField(entry.control) ? 1 : 0);
    }
}

ControlSet::Entry& ControlSet::Create(Control control)
{
    QWidget* widget = MakeWidget(control);
    widget->setObjectName(QString::number(control.id));
    Entry& entry = m_entries.emplace_back(Entry{std::move(control), widget});
    if ((IsOneLineField(entry.control) || IsTallField(entry.control)) && !entry.control.label.empty())
    {
        entry.label = new QLabel(ToQt(entry.control.label));
        entry.label->setTextFormat(Qt::PlainText);
        // The buddy makes an ampersand in the label a shortcut that moves the focus to the field.
        entry.label->setBuddy(widget);
    }
    Connect(entry);
    return entry;
}

// Adopt connects no signals, so the caller has to connect the returned button's click.
QToolButton* ControlSet::AdoptIconButton(ControlId id, const char* icon, const char* tip)
{
    auto* button = new QToolButton;
    button->setIcon(QIcon(QString(":/icons/%1.svg").arg(icon)));
    button->setIconSize({20, 20});
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    Adopt(id, button);
    return button;
}

// Links each focusable widget to the one before it. Labels and group boxes have no focus policy by
// default and are passed over: for an edit, a label and a check box, the edit is followed by the
// check box.
void ControlSet::SetTabOrder() const
{
    QWidget* previous = nullptr;
    for (const Entry& entry : m_entries)
    {
        if (entry.widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, entry.widget);
        previous = entry.widget;
    }
}

} // namespace pwk
