/*
 * Builds the Find and Replace dialogs from one class and passes what is entered to the view that
 * opened them. A request is put together anew at each click and goes straight to the view, which
 * does the searching and remembers it. The dialog stays open meanwhile, so the same fields serve
 * any number of searches.
 */
#include "editor/ui/find_dlg.h"

#include "editor/ui/editor_view.h"
#include "platform/ui/qt_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pwk {
namespace {

constexpr int kHelpContext = 131075;
constexpr int kFieldWidth = 240;

} // namespace

FindDlg::FindDlg(CEditorView& view, const FindRequest& proposal, bool findOnly) : CTolmDlg(&view), m_findOnly(findOnly)
{
    setWindowTitle(ToQt(GetDialogName()));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QHBoxLayout(this);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(BuildFields(proposal));
    layout->addLayout(BuildButtons(view));
    // The proposed text is selected so that typing replaces it at once.
    m_text->selectAll();
    m_text->setFocus();
}

int FindDlg::GetHelpContext() const
{
    return kHelpContext;
}

QLayout* FindDlg::BuildFields(const FindRequest& proposal)
{
    m_text = new QLineEdit(ToQt(proposal.text), this);
    m_text->setMinimumWidth(kFieldWidth);
    // Made for the Find form too, and hidden there, because GetRequest reads it in both. A
    // replacement from an earlier search thus survives a plain Find.
    m_replacement = new QLineEdit(ToQt(proposal.replacement), this);
    m_matchCase = new QCheckBox("Match &case", this);
    m_matchCase->setChecked(proposal.matchCase);

    auto* direction = new QGroupBox("Direction", this);
    auto* up = new QRadioButton("&Up");
    // Radio buttons with the same parent exclude each other, so this one alone tells the
    // direction.
    m_down = new QRadioButton("&Down");
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up);
    directions->addWidget(m_down);
    (proposal.down ? m_down : up)->setChecked(true);

    auto* options = new QHBoxLayout;
    options->addWidget(m_matchCase, 1, Qt::AlignBottom);
    options->addWidget(direction);

    auto* form = new QFormLayout;
    form->addRow("Fi&nd what:", m_text);
    if (m_findOnly)
        m_replacement->hide();
    else
        form->addRow("Re&place with:", m_replacement);
    form->addRow(options);
    return form;
}

QLayout* FindDlg::BuildButtons(CEditorView& view)
{
    auto* column = new QVBoxLayout;
    const auto add = [&](const char* label, void (CEditorView::*command)(const FindRequest&)) {
        auto* button = new QPushButton(label, this);
        const auto enable = [this, button] { button->setEnabled(!m_text->text().isEmpty()); };
        // Called once by hand, since textChanged does not fire for the text that the field was
        // created with.
        enable();
        connect(m_text, &QLineEdit::textChanged, button, enable);
        // The view may be held by reference: it is the dialog's parent and destroys the dialog
        // along with itself.
        connect(button, &QPushButton::clicked, this, [this, &view, command] { (view.*command)(GetRequest()); });
        column->addWidget(button);
        return button;
    };
    // Makes Enter start the search.
    add("&Find Next", &CEditorView::OnFindNext)->setDefault(true);
    if (!m_findOnly)
    {
        add("&Replace", &CEditorView::OnReplaceSel);
        add("Replace &All", &CEditorView::OnReplaceAll);
    }

    auto* cancel = new QPushButton("Cancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(cancel);
    column->addStretch();
    return column;
}

FindRequest FindDlg::GetRequest() const
{
    return {FromQt(m_text->text()), FromQt(m_replacement->text()), m_down->isChecked(), m_matchCase->isChecked()};
}

} // namespace pwk
