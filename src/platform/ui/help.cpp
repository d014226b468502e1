#include "platform/ui/help.h"

#include "platform/ui/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <map>

namespace pwk {

namespace {

const QString kHelpFolder = ":/help/";
const QString kIndexPage = "index.html";
constexpr QSize kWindowSize(760, 640);

constexpr const char* kStyleSheet = "h1 { font-size: x-large; color: #1f4e79; } h2, h3 { color: #1f4e79; }"
                                    "td, th { padding: 3px 10px 3px 0; } th { text-align: left; }"
                                    "a { color: #1a5fb4; }";

struct Topics
{
    std::map<int, QString> pageOfContext;
    std::map<QString, QString> pageOfTitle;
};

Topics ReadTopics()
{
    static const QRegularExpression anchor(R"re(<a\s+name="(\d+)")re");
    static const QRegularExpression heading("<h1>(.*?)</h1>");
    static const QRegularExpression tag("<[^>]*>");

    Topics topics;
    for (const QString& page : QDir(kHelpFolder).entryList({"*.html"}))
    {
        QFile file(kHelpFolder + page);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        for (const auto& match : anchor.globalMatch(html))
            topics.pageOfContext.emplace(match.captured(1).toInt(), page);
        if (const QString title = heading.match(html).captured(1).remove(tag); page != kIndexPage && !title.isEmpty())
            topics.pageOfTitle.emplace(title, page);
    }
    return topics;
}

const Topics& GetTopics()
{
    static const Topics topics = ReadTopics();
    return topics;
}

// Adds the list of all topics to the index page, so that no topic can be left out of it.
class HelpBrowser : public QTextBrowser
{
public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QVariant resource = QTextBrowser::loadResource(type, name);
        if (name.fileName() != kIndexPage)
            return resource;
        QString list;
        for (const auto& [title, page] : GetTopics().pageOfTitle)
            list += "<li><a href=\"" + page + "\">" + title + "</a></li>";
        return resource.toString().replace("<!-- all topics -->", "<ul>" + list + "</ul>");
    }
};

class HelpWindow : public QDialog
{
public:
    explicit HelpWindow(QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(QApplication::applicationName() + " Help");
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(kWindowSize);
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
        const auto found = GetTopics().pageOfContext.find(context);
        const bool known = found != GetTopics().pageOfContext.end();
        m_browser->setSource("qrc" + kHelpFolder +
                             (known ? found->second + "#" + QString::number(context) : kIndexPage));
    }

private:
    QPushButton* AddButton(const QString& text, const std::function<void()>& action)
    {
        auto* button = new QPushButton(text);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action);
        m_buttons->addWidget(button);
        return button;
    }

    HelpBrowser* m_browser = new HelpBrowser;
    QHBoxLayout* m_buttons = new QHBoxLayout;
    int m_context = 0;
};

QPointer<HelpWindow> g_window;

} // namespace

void ShowHelp(int context)
{
    // A modal dialog blocks every window but its own children.
    QWidget* modal = QApplication::activeModalWidget();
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

bool HasHelpTopic(int context)
{
    return GetTopics().pageOfContext.contains(context);
}

int GetShownHelpContext()
{
    return g_window && g_window->isVisible() ? g_window->GetContext() : -1;
}

void CloseHelp()
{
    if (g_window)
        g_window->close();
    g_window.clear();
}

} // namespace pwk
