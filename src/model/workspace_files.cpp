/*
 * Fits file names to the workspace's format and settles the paths of project and report files with
 * the user. Prompts go through AskFileName, which puts the workspace's format into them before the
 * host shows them. SaveModel and AskAndGenerateReport hand over to the project only once their
 * paths are settled. Cancelling the prompt for the project or report file ends the operation,
 * while cancelling the one for the base file just leaves that name empty.
 */
#include "model/project.h"
#include "model/root.h"
#include "model/workspace.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk {

namespace {

constexpr std::size_t kLongestName = 255;
constexpr std::size_t kShortBaseLength = 8;
constexpr std::size_t kShortExtensionLength = 4; // With the dot.

void Shorten(std::u32string& part, std::size_t length)
{
    part.resize(std::min(part.size(), length));
}

bool IsForeignToShortNames(char32_t character)
{
    return !IsAsciiLetter(character) && !IsAsciiDigit(character);
}

} // namespace

bool NormalizeFileName(FileNameFormat format, std::string& name)
{
    const std::u32string whole = ToUtf32(name);
    // Without a dot, rfind answers npos, which the minimum turns into the end, so the extension is
    // empty. "a.tar.gz" splits into "a.tar" and ".gz".
    const std::size_t dot = std::min(whole.rfind(U'.'), whole.size());
    std::u32string base = whole.substr(0, dot);
    std::u32string extension = whole.substr(dot);

    if (format == FileNameFormat::Short)
    {
        Shorten(base, kShortBaseLength);
        Shorten(extension, kShortExtensionLength);
        std::ranges::replace_if(base, IsForeignToShortNames, U'_');
        // Starts after the dot, which would itself be replaced. "My report.html" ends up as
        // "My_repor.htm".
        if (!extension.empty())
            std::replace_if(extension.begin() + 1, extension.end(), IsForeignToShortNames, U'_');
    }
    else
    {
        Shorten(base, kLongestName);
        // The base has at most 255 characters by now, so the subtraction cannot wrap. A base of
        // 253 leaves room for ".h" only.
        Shorten(extension, kLongestName - base.size());
    }

    if (base + extension == whole)
        return true;
    name = FromUtf32(base + extension);
    return false;
}

void CMMWorkspace::SetFileNameFormat(int value)
{
    m_fileNameFormat = value == 0 ? FileNameFormat::Short : FileNameFormat::Long;
}

std::optional<std::string> CMMWorkspace::AskFileName(FilePrompt prompt) const
{
    prompt.format = m_fileNameFormat;
    prompt.title = std::string(FirstCharacters(prompt.title, kLongestName));
    return m_host.AskFileName(prompt);
}

bool CMMWorkspace::AskRtfFileName(CMMOMT* project, std::string& name, bool baseFile) const
{
    if (!name.empty())
        return true;

    std::string proposal = project->GetName();
    // Names of up to three characters are proposed bare: "Abc" stays, "Shop" becomes "Shop.rtf",
    // and "Shop.RTF" is kept.
    if (CountCharacters(proposal) > 3 && !ToLower(proposal).ends_with(".rtf"))
        proposal += ".rtf";
    project->ReportMessage(baseFile ? Msg::AskRtfBaseFile : Msg::AskRtfFile, project, nullptr);
    ShowNewMessages();

    const auto chosen = AskFileName({.purpose = baseFile ? FilePrompt::Purpose::Open : FilePrompt::Purpose::Save,
                                     .title = (baseFile ? "Base File - " : "Generated File - ") + project->GetName(),
                                     .initialName = proposal,
                                     .defaultExtension = "rtf",
                                     .filter = "RTF|*.rtf||"});
    // After a cancel the name stays empty, so a later call asks again.
    name = chosen.value_or("");
    return chosen.has_value();
}

bool CMMWorkspace::AskModelFileName(const CMMOMT* project, std::string& path, bool saveAs) const
{
    if (!path.empty() && !saveAs)
        return true;
    std::string proposal = path.empty() ? project->GetName() : path;
    if (CountCharacters(proposal) >= 4 && !ToLower(proposal).ends_with(".omf"))
        proposal += ".omf";

    const auto chosen = AskFileName({.purpose = FilePrompt::Purpose::Save,
                                     .title = (saveAs ? "SaveAs - " : "Save - ") + project->GetName(),
                                     .initialName = proposal,
                                     .defaultExtension = "omf",
                                     .filter = kProjectFileFilter});
    // A cancelled prompt leaves the caller's path as it was.
    if (chosen)
        path = *chosen;
    return chosen.has_value();
}

bool CMMWorkspace::SaveModel(CMMOMT* project, bool saveAs) const
{
    std::string path = project->GetFilePath();
    if (!AskModelFileName(project, path, saveAs))
        return false;
    // The host may answer with an empty path, which does not count as a cancel above.
    if (path.empty())
    {
        project->ReportMessage(Msg::EmptyFileName, project, nullptr);
        return false;
    }
    return project->SaveMetaData(path);
}

bool CMMWorkspace::AskAndGenerateReport() const
{
    CMMOMT* project = m_root.GetCurrentProject();
    if (!project)
        return false;
    std::string base = project->GetRtfBaseFileName();
    if (!AskRtfFileName(project, base, true))
        base.clear();
    std::string report = project->GetRtfFileName();
    if (!AskRtfFileName(project, report, false))
        return false;

    // Stored before the question, so both names stay set in the project even when the user answers
    // No.
    project->SetRtfBaseFileName(base);
    project->SetRtfFileName(report);
    return AppMessageBox("Generate Rich Text Format report ?", BoxButtons::YesNo, BoxIcon::Question) ==
               BoxAnswer::Yes &&
           project->GenerateReport();
}

} // namespace pwk
