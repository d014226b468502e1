/*
 * Shows help pages from the program's resources in one window at a time. A numeric context is
 * looked up in a table, built once by scanning the pages for numbered anchors, and the window's
 * browser is sent to that page and anchor. ShowHelp reuses the window or replaces it when it could
 * not be used; g_window tracks it and turns null by itself when the window is deleted.
 */
#include "platform/ui/help.h"

#include "platform/ui/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <map>

namespace pwk {

namespace {

const QString kHelpFolder = ":/help/";
const QString kIndexPage = "index.html";
constexpr QSize kWindowSize(760, 640);

constexpr const char* kStyleSheet =
    "h1, h2, h3 { color: #1f4e79; } table { margin-top: 8px; } li { margin-bottom: 4px; }"
    "td, th { padding: 3px 10px 3px 0; } th { text-align: left; }"
    "a { color: #1a5fb4; }";

/// The page of each context.
using Topics = std::map<int, QString>;

Topics ReadTopics()
{
    // Matches anchors whose name is a number: name="12" yields context 12, while name="intro" is
    // passed over.
    static const QRegularExpression anchor(R"re(<a\s+name="(\d+)")re");

    Topics topics;
    for (const QString& page : QDir(kHelpFolder).entryList({"*.html"}))
    {
        QFile file(kHelpFolder + page);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        // emplace keeps the first entry, so a number that occurs in several pages leads to the
        // first page scanned.
        for (const auto& match : anchor.globalMatch(html))
            topics.emplace(match.captured(1).toInt(), page);
    }
    return topics;
}

const Topics& GetTopics()
{
    static const Topics topics = ReadTopics();
    return topics;
}

class HelpWindow : public QDialog
{
public:
    explicit HelpWindow(QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(QApplication::applicationName() + " Help");
        setAttribute(Qt::WA_DeleteOnClose);
        // An open help window does not keep the program running once its other windows are closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        // Large scales leave a small screen.
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        // Each side is capped by itself: 800 x 600 available gives a limit of 720 x 540, which is
        // then the size, while a large screen leaves 760 x 640.
        resize(screen ? kWindowSize.boundedTo(screen->availableGeometry().size() * 9 / 10) : kWindowSize);
        m_browser->document()->setDefaultStyleSheet(kStyleSheet);
        m_browser->document()->setDocumentMargin(14);

        QPushButton* back = AddButton("&Back", [this] { m_browser->backward(); });
        back->setEnabled(false);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        AddButton("&Index", [this] { ShowContext(0); });
        m_buttons->addStretch();
        AddButton("&Close", [this] { close(); });

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(m_buttons);
        layout->addWidget(m_browser);
        m_browser->setFocus();
    }

    int GetContext() const { return m_context; }

    void ShowContext(int context)
    {
        m_context = context;
        const auto found = GetTopics().find(context);
        const bool known = found != GetTopics().end();
        // Gives for example "qrc:/help/page.html#12". An unknown context opens the index, yet
        // m_context keeps the number asked for.
        m_browser->setSource("qrc" + kHelpFolder +
                             (known ? found->second + "#" + QString::number(context) : kIndexPage));
    }

private:
    QPushButton* AddButton(const QString& text, const std::function<void()>& action)
    {
        auto* button = new QPushButton(text);
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action);
        m_buttons->addWidget(button);
        return button;
    }

    // Created without a parent, before the constructor's body uses it; the layout there hands it
    // to the window, which then deletes it.
    QTextBrowser* m_browser = new QTextBrowser;
    QHBoxLayout* m_buttons = new QHBoxLayout;
    int m_context = 0;
};

QPointer<HelpWindow> g_window;

} // namespace

void ShowHelp(int context)
{
    // A modal dialog blocks every window but its own children.
    QWidget* modal = QApplication::activeModalWidget();
    // A closed window is deleted later, from the event loop, so the pointer can still lead to a
    // hidden one. With no modal dialog up, a visible window is kept whatever its parent.
    if (g_window && (g_window->isHidden() || (modal && g_window->parentWidget() != modal)))
        CloseHelp();
    if (!g_window)
        g_window = new HelpWindow(modal ? modal : GetMainWindow());
    g_window->show();
    g_window->ShowContext(context);
    g_window->raise();
    g_window->activateWindow();
}

void ShowHelpIndex()
{
    ShowHelp(0);
}

void AddHelpKey(QWidget& window, int context)
{
    AddHelpKey(window, [context] { ShowHelp(context); });
}

void AddHelpKey(QWidget& window, std::function<void()> show)
{
    // The window is the shortcut's parent and so deletes it.
    new QShortcut(Qt::Key_F1, &window, &window, std::move(show));
}

bool HasHelpTopic(int context)
{
    return GetTopics().contains(context);
}

int GetShownHelpContext()
{
    return g_window && g_window->isVisible() ? g_window->GetContext() : -1;
}

void CloseHelp()
{
    if (g_window)
        g_window->close();
    // Deletion is still pending here; clearing the pointer at once lets ShowHelp create a new
    // window straight away.
    g_window.clear();
}

} // namespace pwk
