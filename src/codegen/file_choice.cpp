/*
 * Settles which files the generated code goes to, for the project as a whole and for each class. A
 * stored path is used when it works; otherwise the user is asked, and a cancelled prompt ends the
 * step without a file. OpenGenerationFile opens the project's file, and StoreGenerationFile
 * records the path of such a file in the project. PrepareClassFiles goes through the classes with
 * one ClassFileChooser, whose sets of paths keep the project's file lists free of repeats and let
 * several classes share a file.
 */
#include "codegen/file_choice.h"

#include "codegen/output_phase.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "platform/base/path.h"

#include <fmt/core.h>

#include <unordered_set>

namespace pwk {
namespace {

/// Tells the user whose file is wanted, and answers the prompt for it.
FilePrompt AnnouncePrompt(const CMMBaseClass& subject, Msg request, FileKind kind, const std::string& storedPath)
{
    // The message names the class or project and is shown before the caller opens the prompt.
    subject.ReportMessage(request, &subject, nullptr, subject.GetName());
    subject.GetWorkspace()->ShowNewMessages();

    FilePrompt prompt;
    prompt.purpose = FilePrompt::Purpose::Save;
    prompt.initialName = IsForeignPath(storedPath) ? FileNameOf(storedPath) : storedPath;
    if (storedPath.empty())
        prompt.initialName = subject.GetName();
    prompt.defaultExtension = kind == FileKind::Header ? "h" : "cpp";
    // The filter is left open for the caller to complete. For "h" it is "Source files (*.h)|*.h|",
    // to which the project adds the closing bar and a class adds a choice for all files.
    prompt.filter = fmt::format("Source files (*.{0})|*.{0}|", prompt.defaultExtension);
    return prompt;
}

std::optional<std::string> ChooseProjectFile(const CMMOMT& project, FileKind kind)
{
    const bool isHeader = kind == FileKind::Header;
    const std::string path = ResolvePath(project, isHeader ? project.GetHeaderFilePath() : project.GetSourceFilePath());
    // A copy, because the normalising call below may change it. Only the answer of that call is
    // used.
    std::string name = isHeader ? project.GetHeaderFileName() : project.GetSourceFileName();
    if (project.GetWorkspace()->NormalizeFileName(name) && FileExists(path))
        return path;

    const Msg request = isHeader ? Msg::AskProjectHeaderFile : Msg::AskProjectSourceFile;
    FilePrompt prompt = AnnouncePrompt(project, request, kind, path);
    prompt.filter += '|';
    return project.GetWorkspace()->AskFileName(prompt);
}

/// Makes an empty file for a generated class. The file of any other class is the user's, and only has to be there.
std::optional<FileError> TryFile(const CMMClass& cls, const std::string& path)
{
    try
    {
        // Create mode leaves an empty file, so callers come here only for a path where no file was
        // found or whose replacement was allowed.
        const File file(path, cls.GetGenerateCode() ? File::Mode::Create : File::Mode::Read);
        return std::nullopt;
    }
    catch (const FileError& error)
    {
        return error;
    }
}

// Lives for one pass over the classes, and its sets hold the paths of the generated classes
// handled so far.
class ClassFileChooser
{
public:
    explicit ClassFileChooser(CMMOMT& project) : m_project(project) {}

    bool Prepare(CMMClass& cls, FileKind kind)
    {
        const auto path = Settle(cls, kind);
        if (!path)
            return false;

        const bool isHeader = kind == FileKind::Header;
        // The insertion fails for a path that an earlier class has brought in, so a shared file is
        // listed once. Files of classes that are not generated enter neither the sets nor the
        // lists.
        if (cls.GetGenerateCode() && (isHeader ? m_headers : m_sources).insert(*path).second)
            (isHeader ? m_project.GetHeaderFileList() : m_project.GetSourceFileList()).push_back(*path);
        return true;
    }

private:
    std::optional<std::string> Settle(CMMClass& cls, FileKind kind) const
    {
        const std::string stored = ClassFilePath(cls, kind);
        // An existing file is accepted without a question, and its contents are not touched here.
        if (FileExists(stored))
            return stored;

        std::optional<FileError> failure;
        if (!stored.empty())
        {
            // The stored file is missing at this point. For a generated class it is created; for
            // any other class the attempt to read it fails and leads to the prompt.
            failure = TryFile(cls, stored);
            if (!failure)
                return stored;
        }
        if (const auto chosen = AskClassFile(cls, kind, stored))
        {
            // Replaces an earlier failure, so at most one is reported. If the user cancels, the
            // failure of the stored path is still reported, and with no stored path there is
            // nothing to report.
            failure = TryFile(cls, *chosen);
            if (!failure)
            {
                Store(cls, kind, *chosen);
                // Read back through the class, so that the path has the same form as for a later
                // class that has it stored. The sets compare plain strings.
                return ClassFilePath(cls, kind);
            }
        }
        if (failure)
            m_project.ReportFileException(*failure);
        return std::nullopt;
    }

    std::optional<std::string> AskClassFile(const CMMClass& cls, FileKind kind, const std::string& stored) const
    {
        const Msg request = kind == FileKind::Header ? Msg::AskClassHeaderFile : Msg::AskClassSourceFile;
        FilePrompt prompt = AnnouncePrompt(cls, request, kind, stored);
        prompt.filter += "All files (*.*)|*.*||";
        // MayReplace asks instead, since it can leave out the question for files that earlier
        // classes use.
        prompt.confirmReplace = false;
        if (!cls.GetGenerateCode())
            prompt.purpose = FilePrompt::Purpose::Open;

        auto chosen = m_project.GetWorkspace()->AskFileName(prompt);
        // A refusal to replace brings the prompt back. The loop ends with an accepted path or with
        // none when the user cancels.
        while (chosen && cls.GetGenerateCode() && !MayReplace(*chosen))
            chosen = m_project.GetWorkspace()->AskFileName(prompt);
        return chosen;
    }

    /// Choosing the file of an earlier class is how classes come to share one.
    bool MayReplace(const std::string& path) const
    {
        if (!FileExists(path) || m_headers.contains(path) || m_sources.contains(path))
            return true;
        const std::string question = fmt::format("{} already exists.\nDo you want to replace it?", path);
        return m_project.GetWorkspace()->AppMessageBox(question, BoxButtons::YesNo) == BoxAnswer::Yes;
    }

    static void Store(CMMClass& cls, FileKind kind, const std::string& path)
    {
        // The name is kept without folder and extension: "out/Order.h" is stored as the path and
        // "Order" as the name.
        if (kind == FileKind::Header)
        {
            cls.SetHeaderFilePath(path);
            cls.SetHeaderFileName(StemOf(path));
        }
        else
        {
            cls.SetSourceFilePath(path);
            cls.SetSourceFileName(StemOf(path));
        }
    }

    CMMOMT& m_project;
    std::unordered_set<std::string> m_headers;
    std::unordered_set<std::string> m_sources;
};

} // namespace

std::unique_ptr<COutputFile> OpenGenerationFile(CMMOMT& project, FileKind kind)
{
    try
    {
        const auto path = ChooseProjectFile(project, kind);
        // Null means either that the user cancelled or that the file could not be opened. Only the
        // second case is reported.
        return path ? std::make_unique<COutputFile>(*path) : nullptr;
    }
    catch (const FileError& error)
    {
        project.ReportFileException(error);
        return nullptr;
    }
}

void StoreGenerationFile(CMMOMT& project, FileKind kind, const COutputFile& file)
{
    const bool isHeader = kind == FileKind::Header;
    // This may refer to the project's own string, which the setters below overwrite, so the path
    // derived from it is held as a separate string.
    const std::string& stored = isHeader ? project.GetHeaderFilePath() : project.GetSourceFilePath();
    // A relative path stays relative, so that the project's folder can move.
    const std::string path = ResolvePath(project, stored) == file.Path() ? stored : file.Path();
    // Drops the leading dot, so ".h" is stored as "h". An empty extension stays empty.
    const std::string extension = ExtensionOf(path).erase(0, 1);
    if (isHeader)
    {
        project.SetHeaderFileName(StemOf(path));
        project.SetHeaderFileExt(extension);
        project.SetHeaderFilePath(path);
    }
    else
    {
        project.SetSourceFileName(StemOf(path));
        project.SetSourceFileExt(extension);
        project.SetSourceFilePath(path);
    }
}

std::string ClassFilePath(const CMMClass& cls, FileKind kind)
{
    return ResolvePath(*cls.GetProject(), kind == FileKind::Header ? cls.GetHeaderFilePath() : cls.GetSourceFilePath());
}

bool PrepareClassFiles(CMMOMT& project)
{
    // One chooser has to serve the whole loop, or a file shared by two classes would be listed
    // twice and bring up the question about replacing it.
    ClassFileChooser chooser(project);
    for (CMMClass* cls : project.GetStaticModel()->GetClassList())
    {
        if (!chooser.Prepare(*cls, FileKind::Header))
            return false;
        // A class that is not generated needs only its header. The first class left without a file
        // stops the loop, and the classes before it keep the paths already stored.
        if (cls->GetGenerateCode() && !chooser.Prepare(*cls, FileKind::Source))
            return false;
    }
    return true;
}

} // namespace pwk
