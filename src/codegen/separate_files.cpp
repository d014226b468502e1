/*
 * Generates a project's code as a common header plus separate header and source files, in which
 * classes that resolve to the same path share one file. GenerateSeparateFiles settles the paths,
 * groups the classes by them and saves the project before it writes the contents. The project's
 * path lists decide which class files are written and in what order, and the maps from GroupByFile
 * supply the classes for each. A refusal from the progress object ends the run, whereas a file
 * error in a class file is reported and the next file is tried.
 */
#include "codegen/class_declaration.h"
#include "codegen/class_definition.h"
#include "codegen/class_text.h"
#include "codegen/file_choice.h"
#include "codegen/file_framing.h"
#include "codegen/generator.h"
#include "codegen/output_phase.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "platform/base/path.h"
#include "platform/base/text.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace pwk {
namespace {

using Classes = std::vector<CMMClass*>;

/// The headers of the classes' ancestors, in model order so that each finds its own bases declared, then their own.
void WriteSourceIncludes(COutputFile& file, const CMMOMT& project, const Classes& classes)
{
    const std::string commonHeader = FileNameOf(project.GetHeaderFilePath());
    std::unordered_set<std::string> included;
    const auto include = [&](const CMMClass* cls) {
        // The lower-cased path decides what counts as a repeat, so "Out/Shape.h" and "out/shape.h"
        // give one line, though the line itself holds only the file name. The common header is
        // ruled out before the set is touched.
        const std::string& path = cls->GetHeaderFilePath();
        if (const std::string name = FileNameOf(path); name != commonHeader && included.insert(ToLower(path)).second)
            file.PutText("#include \"", name, "\"\n");
    };

    const auto& modelOrder = project.GetStaticModel()->GetClassList();
    for (const CMMClass* cls : classes)
    {
        // With C derived from B and B from A, the headers of A and B are written in model order.
        // Since all ancestors are collected, a base that comes first in the model is also included
        // first.
        Classes ancestors = cls->CollectAllAncestors();
        std::ranges::sort(ancestors, [&](const CMMClass* a, const CMMClass* b) { return modelOrder.IsBefore(a, b); });
        std::ranges::for_each(ancestors, include);
    }
    // These come after every ancestor, and a class that was already included as an ancestor of
    // another is not repeated.
    std::ranges::for_each(classes, include);
}

using ClassesByPath = std::unordered_map<std::string, Classes>;

// Classes that share a file stay in model order within it. The keys must match the project's path
// lists exactly, because GenerateFiles looks them up by those strings.
ClassesByPath GroupByFile(const CMMOMT& project, FileKind kind)
{
    ClassesByPath classesByPath;
    for (CMMClass* cls : project.GetStaticModel()->GetClassList())
        classesByPath[ClassFilePath(*cls, kind)].push_back(cls);
    return classesByPath;
}

/// Writes the listed files of the classes. A file that fails does not stop the others.
class ClassFileWriter
{
public:
    ClassFileWriter(CMMOMT& project, OutputProgress& progress) : m_project(project), m_progress(progress) {}

    GenerationOutcome GetOutcome() const { return m_outcome; }

    void GenerateFiles(FileKind kind, const std::vector<std::string>& paths, const ClassesByPath& classesByPath)
    {
        for (const std::string& path : paths)
        {
            // After an abort the loop still runs, but no further file is opened. The lookup with
            // at() throws std::out_of_range for a path without classes, and does so outside the
            // try block of GenerateFile.
            if (m_outcome != GenerationOutcome::Aborted)
                GenerateFile(kind, path, classesByPath.at(path));
        }
    }

private:
    void GenerateFile(FileKind kind, const std::string& path, const Classes& classes)
    {
        try
        {
            // Opening and closing both happen inside the try block, so a FileError from either is
            // reported like one from writing.
            COutputFile file(path);
            // When the pass is refused, the right-hand side is skipped and no class is written,
            // but the file is still closed before the outcome is set.
            const bool complete = m_progress.StartPass(path, classes.size()) &&
                                  (kind == FileKind::Header ? WriteHeader(file, classes) : WriteSource(file, classes));
            file.Close();
            if (!complete)
                m_outcome = GenerationOutcome::Aborted;
        }
        catch (const FileError& error)
        {
            m_outcome = GenerationOutcome::Failed;
            m_project.ReportFileException(error);
            // One file can hold several classes, so each of them gets its own message.
            for (const CMMClass* cls : classes)
                m_project.ReportMessage(Msg::CannotWriteClass, cls, nullptr, path, cls->GetName());
        }
    }

    bool WriteHeader(COutputFile& file, const Classes& classes)
    {
        WriteHeaderPrologue(file, m_project, file.Path());
        if (!WriteClasses(file, classes, Msg::WritingClassHeader, GenerateHeader))
            return false;
        WriteHeaderEpilogue(file, m_project, file.Path());
        return true;
    }

    // The includes precede the serial macros and definitions, which can then rely on the classes
    // and their ancestors being declared. A stop among the classes leaves out the epilogue.
    bool WriteSource(COutputFile& file, const Classes& classes)
    {
        WriteSourcePrologue(file, m_project, file.Path());
        WriteSourceIncludes(file, m_project, classes);
        if (UsesSerialMacros(m_project))
            WriteImplementSerial(file, m_project, classes);
        if (!WriteClasses(file, classes, Msg::WritingClassSource, GenerateSource))
            return false;
        WriteSourceEpilogue(file, m_project);
        return true;
    }

    bool WriteClasses(COutputFile& file, const Classes& classes, Msg notice, void (*write)(COutputFile&, CMMClass&))
    {
        // The answer of Step is returned only after the class is written, so a class is not cut
        // short by a refusal. If the second of three classes is refused, the first two are written
        // and the third is not. A refusal at the last class also counts as incomplete.
        return std::ranges::all_of(classes, [&](CMMClass* cls) {
            m_project.ReportMessage(notice, cls, nullptr, file.Path(), cls->GetName());
            m_project.GetWorkspace()->ShowNewMessages();
            const bool goOn = m_progress.Step(cls->GetName());
            write(file, *cls);
            return goOn;
        });
    }

    CMMOMT& m_project;
    OutputProgress& m_progress;
    // An abort can replace an earlier failure, but a failure cannot replace an abort, as no file
    // is started after one.
    GenerationOutcome m_outcome = GenerationOutcome::Complete;
};

void GenerateCommonHeader(COutputFile& file, const CMMOMT& project)
{
    const std::string name = project.GetHeaderFileName() + '.' + project.GetHeaderFileExt();
    project.ReportMessage(Msg::WritingCommonHeader, project.GetStaticModel(), nullptr, file.Path());
    WriteHeaderPrologue(file, project, name);
    WriteForwardReferences(file, project);
    WriteHeaderEpilogue(file, project, name);
    file.Close();
}

} // namespace

GenerationOutcome GenerateSeparateFiles(CMMOMT& project)
{
    const std::string kind = project.GetCodeGenerationText();
    project.ReportMessage(Msg::GenerationStart, project.GetStaticModel(), nullptr, kind);
    // These are references to the project's own lists. They are emptied here and must be filled by
    // the preparation below before they are counted and walked.
    auto& headers = project.GetHeaderFileList();
    auto& sources = project.GetSourceFileList();
    headers.clear();
    sources.clear();

    const auto commonHeader = OpenGenerationFile(project, FileKind::Header);
    if (!commonHeader || !PrepareClassFiles(project))
        return GenerationOutcome::Aborted;
    StoreGenerationFile(project, FileKind::Header, *commonHeader);
    // A first save gives the project a folder, and with it another meaning to the classes' relative paths.
    const ClassesByPath declared = GroupByFile(project, FileKind::Header);
    const ClassesByPath defined = GroupByFile(project, FileKind::Source);
    SaveIfModified(project);

    // The extra one is the common header: three headers and two sources make six passes.
    OutputProgress progress(project, kind + ' ' + FormatMessage(Msg::MultipleFilesTitle),
                            headers.size() + sources.size() + 1);
    if (!progress.StartPass(commonHeader->Path(), 1))
        return GenerationOutcome::Aborted;
    GenerateCommonHeader(*commonHeader, project);

    ClassFileWriter writer(project, progress);
    // A failed header does not hold back the sources, while an abort among the headers makes the
    // second call skip every path.
    writer.GenerateFiles(FileKind::Header, headers, declared);
    writer.GenerateFiles(FileKind::Source, sources, defined);
    return writer.GetOutcome();
}

} // namespace pwk
