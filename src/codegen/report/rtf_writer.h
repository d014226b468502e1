#pragma once

#include "codegen/output_file.h"
#include "codegen/report/rtf_base_file.h"
#include "codegen/report/rtf_text.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace pwk {

/// Writes an RTF document in one pass: paragraphs in named styles, and bordered tables. Failures throw `FileError`.
class CRtfWriter
{
public:
    enum class StyleKind
    {
        Normal,
        Heading1,
        Heading2,
        Heading3,
        Heading4,
        TableHeader,
        TableBody,
        Description,
    };

    enum class Row
    {
        Inner,
        Last, ///< has a thick line below it
    };

    /// Creates the file. A style of the prologue takes the place of the writer's own style of that name.
    CRtfWriter(std::string path, const RtfPrologue& prologue);

    /// Ends the document.
    void Close();

    /// Writes markup as it is, but for a CR LF, which ends the paragraph.
    void WriteText(std::string_view markup);

    void BeginParagraph(StyleKind style);
    void WriteParagraph(StyleKind style, const RtfText& text);

    /// The right edge of each column, in twips.
    void BeginTable(std::initializer_list<int> rightEdges);
    void WriteTableRow(StyleKind style, Row row, std::initializer_list<RtfText> cells);
    void EndTable();

private:
    /// All that the look of a row depends on, beside the columns.
    struct RowLook
    {
        int top = 0;
        int bottom = 0;
        int outerSides = 0;
        int innerSides = 0;
        int shading = 0;

        auto operator<=>(const RowLook&) const = default;
    };

    void WriteRowDefinition(const RowLook& look);

    COutputFile m_file;
    std::map<StyleKind, std::string> m_styleCodes;
    std::vector<int> m_rightEdges;
    bool m_isFirstRow = true;
    /// Most of a report's bytes are these few texts.
    std::map<std::vector<int>, std::map<RowLook, std::string>> m_rowDefinitions;
};

} // namespace pwk
