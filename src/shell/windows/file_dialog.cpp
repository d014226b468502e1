/*
 * Sets up Qt's file dialog from a FilePrompt and checks the chosen name before it lets the dialog
 * close. The constructor translates filters, title and starting folder, and DoModal runs the
 * dialog and returns the path. Pressing the accept button leads to accept, which asks AcceptsName
 * and leaves the dialog open on a refusal.
 */
#include "shell/windows/file_dialog.h"

#include "model/workspace.h"
#include "platform/base/path.h"
#include "platform/base/text.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

constexpr std::size_t kLongestTitle = 255;

// Takes pairs of label and patterns divided by "|". "Models (*.omf)|*.omf;*.bak|All|*.*" gives
// "Models (*.omf *.bak)" and "All (*)". A label without patterns at the end is skipped.
QStringList ToNameFilters(const std::string& filter)
{
    const QStringList parts = ToQt(filter).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype label = 0; label + 1 < parts.size(); label += 2)
    {
        // Qt takes "*.*" literally and would hide names without a dot.
        const QString patterns = QString(parts[label + 1]).replace("*.*", "*").replace(';', ' ');
        filters << parts[label].section(" (", 0, 0) + " (" + patterns + ")";
    }
    return filters;
}

} // namespace

CBrxFileDialog::CBrxFileDialog(const FilePrompt& prompt, const std::string& folder, std::function<void()> help,
                               QWidget* parent)
    : QFileDialog(parent), m_format(prompt.format)
{
    if (help)
        AddHelpKey(*this, std::move(help));
    const bool saving = prompt.purpose == FilePrompt::Purpose::Save;
    setOption(DontUseNativeDialog);
    setOption(DontConfirmOverwrite, !prompt.confirmReplace);
    setAcceptMode(saving ? AcceptSave : AcceptOpen);
    setFileMode(saving ? AnyFile : ExistingFile);
    if (!prompt.title.empty())
        setWindowTitle(ToQt(FirstCharacters(prompt.title, kLongestTitle)));
    setNameFilters(ToNameFilters(prompt.filter));
    setDefaultSuffix(ToQt(prompt.defaultExtension));

    const QString home = ToQt(AbsolutePath(".", folder));
    const QDir proposed(ToQt(AbsolutePath(FolderOf(prompt.initialName), folder)));
    // A proposed folder that is missing, or not named at all, gives way to the caller's folder.
    setDirectory(!FolderOf(prompt.initialName).empty() && proposed.exists() ? proposed.path() : home);
    // Only the bare name is passed, so the directory has to be set first.
    selectFile(ToQt(FileNameOf(prompt.initialName)));
}

std::optional<std::string> CBrxFileDialog::DoModal()
{
    if (exec() != Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    return FromQt(selectedFiles().constFirst());
}

void CBrxFileDialog::accept()
{
    // With nothing selected, value(0) yields an empty path instead of reading past the end.
    if (AcceptsName(selectedFiles().value(0)))
        QFileDialog::accept();
}

bool CBrxFileDialog::AcceptsName(const QString& path)
{
    const QFileInfo file(path);
    std::string name = FromQt(file.fileName());
    // Only names to save under are tested. A folder passes because accepting one makes the dialog
    // enter it, not close.
    if (acceptMode() == AcceptOpen || file.isDir() || NormalizeFileName(m_format, name))
        return true;
    if (m_format == FileNameFormat::Short)
        GetWorkbench().AppMessageBox("This file name is not a 8.3 format", BoxButtons::Ok, BoxIcon::Error);
    return false;
}

} // namespace pwk
