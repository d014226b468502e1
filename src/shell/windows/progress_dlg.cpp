/*
 * Shows how far a long job has come while the job runs on the same thread. The job calls
 * StartPhase, StartPass and then Advance or Step; each stores a text, moves the bar and may
 * refresh the window. A refresh processes pending events, which is how a click on Cancel reaches
 * reject. A confirmed cancel sets a flag that Advance and Step hand back as false, so the job must
 * test their result and stop by itself.
 */
#include "shell/windows/progress_dlg.h"

#include "model/workspace.h"
#include "platform/ui/help.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_text.h"
#include "shell/windows/progress_bar.h"
#include "workbench/workbench.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pwk {

namespace {

constexpr int kHelpContext = 106;
constexpr int kRepaintIntervalMs = 33;
constexpr int kFieldWidth = 320;

struct Texts
{
    const char* caption = "";
    const char* file = "";
    const char* type = "";
    const char* object = "";
};

Texts TextsOf(ProgressKind kind)
{
    switch (kind)
    {
    case ProgressKind::General: return {"In progress...", "Output file", "Current type", "Current object"};
    case ProgressKind::BulkCopy: return {"BCP Jobs in progress...", "Source", "Destination", "Current state"};
    case ProgressKind::Copy: return {"Copy in progress...", "Object", "Model", "Member"};
    }
    return {};
}

QLineEdit* MakeField()
{
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setMinimumWidth(kFieldWidth);
    return field;
}

QFrame* Framed(QLayout* contents)
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setLayout(contents);
    return frame;
}

QLayout* MakeScale(CProgressBar* bar)
{
    auto* scale = new QGridLayout;
    scale->addWidget(new QLabel("0 %"), 0, 0, Qt::AlignLeft);
    scale->addWidget(new QLabel("Advance Scale..."), 0, 1, Qt::AlignCenter);
    scale->addWidget(new QLabel("100 %"), 0, 2, Qt::AlignRight);

    auto* ticks = new QHBoxLayout;
    // A stretch before each tick but the first spreads the five ticks evenly from the left edge to
    // the right.
    for (int percent = 0; percent <= 100; percent += 25)
    {
        auto* tick = new QFrame;
        tick->setFrameShape(QFrame::VLine);
        tick->setFixedSize(1, 5);
        if (percent > 0)
            ticks->addStretch();
        ticks->addWidget(tick);
    }
    scale->addLayout(ticks, 1, 0, 1, 3);
    scale->addWidget(bar, 2, 0, 1, 3);
    scale->setVerticalSpacing(2);
    return scale;
}

// Pauses the job but not the window: the nested loop handles events until the timer quits it, so
// Cancel works during the pause.
void AnswerEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// The fields and the bar are created without a parent; the layouts give them one, so Qt deletes
// them with the dialog.
CProgressDlg::CProgressDlg(ProgressKind kind, int slowMs)
    : QDialog(GetModalParent()), m_slowMs(slowMs), m_typeField(MakeField()), m_fileField(MakeField()),
      m_objectField(MakeField()), m_bar(new CProgressBar)
{
    const Texts texts = TextsOf(kind);
    setWindowTitle(texts.caption);
    AddHelpKey(*this, kHelpContext);

    auto* fields = new QFormLayout;
    fields->addRow(texts.type, m_typeField);
    fields->addRow(texts.file, m_fileField);
    fields->addRow(texts.object, m_objectField);

    auto* cancel = new QPushButton("Cancel...");
    connect(cancel, &QPushButton::clicked, this, &CProgressDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Framed(fields));
    layout->addWidget(Framed(MakeScale(m_bar)));
    layout->addWidget(cancel, 0, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cancel->setDefault(true);

    GetWorkbench().EnableDialogs(false);
    setModal(true);
    show();
}

// EnableDialogs nests, so this call must match the one in the constructor. The idle blocker is a
// member and is destroyed after this body has run.
CProgressDlg::~CProgressDlg()
{
    hide();
    GetWorkbench().EnableDialogs(true);
}

void CProgressDlg::StartPhase(const std::string& text, int passes)
{
    m_type = text;
    m_bar->SetPasses(passes);
    ShowStateWhenDue();
}

void CProgressDlg::StartPass(const std::string& text, int units)
{
    m_file = text;
    m_bar->StartPass(units);
    ShowStateWhenDue();
}

bool CProgressDlg::Advance(const std::string& text)
{
    m_object = text;
    m_bar->Advance(1);
    ShowStateWhenDue();
    // Read after the refresh, which may just have handled a confirmed cancel.
    return !m_cancelled;
}

bool CProgressDlg::Step(const std::string& text)
{
    if (m_slowMs <= 0)
        return Advance(text);
    // The object is shown for as long as the pause lasts, however soon after the last one it comes.
    m_object = text;
    m_bar->Advance(1);
    // Bypasses the repaint interval, which could otherwise skip this object's text.
    ShowState();
    if (!m_cancelled)
        AnswerEventsFor(m_slowMs);
    return !m_cancelled;
}

// Runs inside the event handling of ShowState or AnswerEventsFor, so the job stands still until
// the question is answered. QDialog::reject hides the dialog without destroying it, so the job can
// still call it until it sees the false result.
void CProgressDlg::reject()
{
    const BoxAnswer answer = GetWorkbench().AppMessageBox("Do you really want to cancel\nthe current process ?",
                                                          BoxButtons::YesNo, BoxIcon::Question);
    if (answer != BoxAnswer::Yes)
        return;
    m_cancelled = true;
    QDialog::reject();
}

void CProgressDlg::ShowStateWhenDue()
{
    // The timer is invalid until the first refresh, so the first state shows at once. A skipped
    // state stays in the strings and the bar, and the next due call shows the latest.
    if (!m_sinceShown.isValid() || m_sinceShown.hasExpired(kRepaintIntervalMs))
        ShowState();
}

void CProgressDlg::ShowState()
{
    m_typeField->setText(ToQt(m_type));
    m_fileField->setText(ToQt(m_file));
    m_objectField->setText(ToQt(m_object));
    m_bar->update();
    GetWorkbench().GetWorkspace().ShowNewMessages();
    QCoreApplication::processEvents();
    // Started last, so time spent handling events, such as a cancel question, does not count
    // towards the interval.
    m_sinceShown.start();
}

} // namespace pwk
