/*
 * Builds the common window of the dialogs from a Frame, with header, stacked pages and footer on
 * the left and a column of buttons on the right, and then keeps that window in step with the
 * dialog's state. BuildFrame has to run first, because the other methods look up controls and
 * pages that it creates. A page has the same index in the page combo, in m_pages and in
 * m_helpContexts. SelectPage moves the first two together, and GetHelpContext reads the third.
 */
#include "dialogs/pwk_dlg.h"

#include "platform/ui/qt_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace pwk {

void CPwkDlg::BuildFrame(Frame frame)
{
    m_controls.mayAct = [this] { return CheckObject(); };
    m_controls.onEdited = [this](ControlId control) { MarkDirty(control); };

    auto* columns = new QHBoxLayout(this);
    // Moves the control lists out of the frame but leaves the page names, which BuildSideColumn
    // still reads for the combo. The frame is this method's own copy, so the moves do not reach
    // the caller's.
    columns->addLayout(BuildFields(frame), 1);
    columns->addSpacing(6);
    columns->addLayout(BuildSideColumn(frame));

    m_controls.SetTabOrder();
    // Needs both pin buttons, so it has to follow BuildSideColumn.
    SetAttached(false);
    setSizeGripEnabled(true);
    resize(frame.size.expandedTo(minimumSizeHint()));
    FitPage();
}

QLayout* CPwkDlg::BuildFields(Frame& frame)
{
    // Collects the grids of header, pages and footer, so that AlignLabels can line up their labels
    // across all of them at the end.
    std::vector<QGridLayout*> grids;
    const auto build = [&](std::vector<Control>& column) {
        return grids.emplace_back(m_controls.Build(std::move(column)));
    };

    auto* fields = new QVBoxLayout;
    if (!frame.header.empty())
        fields->addLayout(build(frame.header));
    m_pages = new QStackedWidget;
    fields->addWidget(m_pages, 4);
    for (Page& page : frame.pages)
    {
        auto* widget = new QWidget;
        widget->setLayout(build(page.controls));
        m_pages->addWidget(widget);
        m_helpContexts.push_back(page.helpContext);
    }
    m_hasFooter = !frame.footer.empty();
    if (m_hasFooter)
        fields->addLayout(build(frame.footer), 1);
    ControlSet::AlignLabels(grids);
    return fields;
}

// A page of one-line fields leaves the spare height to the description.
void CPwkDlg::FitPage()
{
    const QWidget* shown = m_pages->currentWidget();
    for (int page = 0; page < m_pages->count(); ++page)
    {
        QWidget* widget = m_pages->widget(page);
        // A stacked widget takes its size from all its pages. Ignoring the height of the hidden
        // ones keeps a tall page from stretching a short one that is shown.
        widget->setSizePolicy(QSizePolicy::Preferred, widget == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    const bool compact = m_hasFooter && shown->layout()->alignment().testFlag(Qt::AlignTop);
    m_pages->setSizePolicy(QSizePolicy::Preferred, compact ? QSizePolicy::Fixed : QSizePolicy::Preferred);
}

// These controls work without an object too, so they go past the control set's handlers.
QLayout* CPwkDlg::BuildSideColumn(Frame& frame)
{
    auto* column = new QVBoxLayout;
    auto* icons = new QHBoxLayout;
    const auto addButton = [&](ControlId id, const char* text, auto action) {
        auto* button = new QPushButton(text);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press the focused one instead of Update.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        m_controls.Adopt(id, button);
        column->addWidget(button);
        return button;
    };
    const auto addIcon = [&](ControlId id, const char* icon, const char* tip, auto action) {
        QToolButton* button = m_controls.AdoptIconButton(id, icon, tip);
        connect(button, &QToolButton::clicked, this, action);
        icons->addWidget(button);
    };

    auto* pages = new QComboBox;
    for (const Page& page : frame.pages)
        pages->addItem(ToQt(page.name));
    pages->setEnabled(pages->count() > 1);
    pages->setAccessibleName("Page");
    // The activated signal comes only from a choice by the user, so the SetIndex in SelectPage
    // does not call back into it.
    connect(pages, &QComboBox::activated, this, &CPwkDlg::SelectPage);
    m_controls.Adopt(PageCombo, pages);
    column->addWidget(pages);

    addButton(UpdateButton, "&Update", [this] { OnUpdate(); })->setDefault(true);
    addButton(CloseButton, "&Close", [this] { OnCancel(); });
    addButton(HelpButton, "&Help", [this] { OnCommandHelp(); });

    // The picture shows the state, not the action.
    addIcon(UnpinButton, "pin", "Pinned: click to let the dialog show other objects", [this] { OnAttach(); });
    addIcon(PinButton, "unpin", "Pin the dialog to its object", [this] { OnAttach(); });
    addIcon(InfoButton, "info", "Show information in the messages window", [this] {
        if (CheckObject() && GetObject())
            GetObject()->ShowInfo();
    });
    if (frame.openParent)
        addIcon(ParentButton, "parent", "Open the parent's dialog", frame.openParent);
    icons->addStretch();
    column->addLayout(icons);

    if (!frame.side.empty())
        column->addLayout(m_controls.Build(std::move(frame.side)));
    column->addStretch(1);
    return column;
}

void CPwkDlg::ShowState()
{
    // The toolkit reads "[*]" as a place for its own mark, and a doubled one as the text itself.
    const QString title = ToQt(m_title).replace("[*]", "[*][*]");
    // Read-only wins over modified, so a dialog in both states shows " <D>" and no star.
    setWindowTitle(title + (m_bReadOnly ? " <D>" : m_bModified ? "*" : ""));
    m_controls.Enable(UpdateButton, m_bModified);
    m_controls.Enable(InfoButton, !m_bReadOnly && m_object.IsSet());
}

void CPwkDlg::EnableControls(bool enable)
{
    for (const ControlSet::Entry& entry : m_controls.GetEntries())
    {
        if (entry.control.kind == Control::Kind::Button || entry.control.kind == Control::Kind::List)
            m_controls.Enable(entry.control.id, enable);
    }
    // The parent button exists only if the frame had an openParent action, so it is looked up
    // before it is used.
    if (m_controls.Find(ParentButton))
        m_controls.Enable(ParentButton, enable);
}

void CPwkDlg::SetAttached(bool attached)
{
    m_bAttached = attached;
    const ControlId shown = attached ? UnpinButton : PinButton;
    const ControlId hidden = attached ? PinButton : UnpinButton;
    // The new button is shown and given the focus before the old one is hidden. Hiding the focused
    // button first would send the focus to some other control, and the hasFocus test would then
    // fail.
    m_controls.Show({shown}, true);
    if (m_controls.Get(hidden).hasFocus())
        m_controls.Focus(shown);
    m_controls.Show({hidden}, false);
}

int CPwkDlg::GetHelpContext() const
{
    return m_helpContexts.at(GetPage());
}

int CPwkDlg::GetPage() const
{
    return m_pages->currentIndex();
}

void CPwkDlg::SelectPage(int page)
{
    if (page < 0 || page >= m_pages->count() || page == GetPage())
        return;
    m_controls.SetIndex(PageCombo, page);
    m_pages->setCurrentIndex(page);
    FitPage();
}

int CPwkDlg::GetPageOfControl(ControlId control) const
{
    const ControlSet::Entry* entry = m_controls.Find(control);
    for (int page = 0; entry && page < m_pages->count(); ++page)
    {
        if (m_pages->widget(page)->isAncestorOf(entry->widget))
            return page;
    }
    // Controls outside the pages, such as those in the header, count as being on the current page.
    // That is how FocusFirstField can choose a header field whichever page is shown.
    return GetPage();
}

void CPwkDlg::FocusControl(ControlId control)
{
    if (m_controls.Find(control))
        m_controls.Focus(control);
}

void CPwkDlg::FocusFirstField()
{
    const auto first = std::ranges::find_if(m_controls.GetEntries(), [this](const ControlSet::Entry& entry) {
        return entry.control.tracked && entry.widget->isEnabled() && GetPageOfControl(entry.control.id) == GetPage();
    });
    if (first != m_controls.GetEntries().end())
        m_controls.Focus(first->control.id);
}

void CPwkDlg::Activate()
{
    // Clears only the minimized flag, so a maximized window stays maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace pwk
