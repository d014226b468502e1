/*
 * Reads a file whole, drops a UTF-8 byte order mark, converts the rest and hands it to the one
 * view, whose engine then holds the only text.
 */
#include "editor/ui/editor_doc.h"

#include "editor/ui/editor_view.h"
#include "model/project.h"
#include "platform/base/encoding.h"
#include "platform/base/file.h"
#include "workbench/workbench.h"

namespace pwk {
namespace {

std::string ReadTextFile(const std::string& path)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const std::string bytes = ReadFile(path);
    return FromUnknownEncoding(
        std::string_view(bytes).substr(bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0));
}

} // namespace

CEditorDoc::CEditorDoc() : m_project(GetWorkbench().GetCurrentProject()) {}

CEditorView& CEditorDoc::GetView() const
{
    return static_cast<CEditorView&>(*GetFirstView());
}

bool CEditorDoc::OnOpenDocument(const std::string& path)
{
    CEditorView& view = GetView();
    // Taken before SetText, which moves the caret to the start.
    const CEditEngine::Offsets selection = view.GetEngine().GetSelOffsets();
    try
    {
        // The file is read before SetText is entered, so a FileError thrown here finds the old
        // text and selection untouched.
        view.SetText(ReadTextFile(path));
    }
    catch (const FileError& error)
    {
        // A bad path counts as not found; every other cause is reported as denied access.
        const bool isMissing = error.Cause() == FileCause::FileNotFound || error.Cause() == FileCause::BadPath;
        if (const CMMOMT* project = GetProject())
            project->ReportFileException({isMissing ? FileCause::FileNotFound : FileCause::AccessDenied, path});
        return false;
    }
    view.GetEngine().SetSelOffsets(selection);
    SetModifiedFlag(false);
    return true;
}

} // namespace pwk
