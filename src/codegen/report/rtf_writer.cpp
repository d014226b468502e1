/*
 * Streams an RTF document to a file: the constructor writes the prologue with the merged style
 * sheet, the paragraph and table calls append to it, and Close ends the last paragraph and the
 * outermost group. A table takes BeginTable, which fixes the columns, then its rows, then
 * EndTable, which prepares the state for the next table. The codes of each style are looked up
 * once and repeated in front of each paragraph and row that uses it.
 */
#include "codegen/report/rtf_writer.h"

#include "codegen/report/rtf_style_list.h"
#include "platform/base/string_tool.h"

#include <fmt/core.h>

#include <utility>

namespace pwk {
namespace {

using StyleKind = CRtfWriter::StyleKind;

constexpr int kThickBorder = 30;
constexpr int kThinBorder = 15;
// `\clshdng` counts hundredths of a percent, so this is a 20% shade.
constexpr int kHeaderShading = 2000;

constexpr const char* kOwnStyles[] = {
    R"(\widctlpar \f4\fs20\lang1036 \snext0 Normal;)",
    R"(\s1\sb24\sa60\keepn\pagebb\widctlpar \b\f4\fs28\ul \sbasedon0\snext0 heading 1;)",
    R"(\s2\sb24\sa60\keepn\widctlpar \b\f4\fs28 \sbasedon0\snext0 heading 2;)",
    R"(\s3\sb24\sa60\keepn\widctlpar \b\f4\fs24 \sbasedon0\snext0 heading 3;)",
    R"(\s4\sb24\sa60\keepn\widctlpar \b\f4\fs20 \sbasedon0\snext0 heading 4;)",
    R"(\s5\sb24\sa60\keepn\widctlpar \b\f4\fs20 \sbasedon0\snext0 heading 5;)",
    R"(\s6\sb24\sa60\keepn\widctlpar \b\f4\fs20 \sbasedon0\snext0 heading 6;)",
    R"(\s7\sb24\sa60\keepn\widctlpar \b\f4\fs20 \sbasedon0\snext0 heading 7;)",
    R"(\s8\sb24\sa60\keepn\widctlpar \b\f4\fs20 \sbasedon0\snext0 heading 8;)",
    R"(\*\cs10 \additive Default Paragraph Font;)",
    R"(\s200\qc\widctlpar \b\f4\fs24 \sbasedon0\snext200 Array_header;)",
    R"(\s201\widctlpar \f4\fs20 \sbasedon0\snext201 Array;)",
    R"(\s202\widctlpar \i\f4\fs20 \sbasedon0\snext202 Description;)",
};

// A new StyleKind needs an entry here, or its codes stay empty. Its name must be defined in
// kOwnStyles, or the constructor throws when the prologue lacks it too.
constexpr std::pair<StyleKind, const char*> kStyleNames[] = {
    {StyleKind::Normal, "Normal"},      {StyleKind::Heading1, "heading 1"},
    {StyleKind::Heading2, "heading 2"}, {StyleKind::Heading3, "heading 3"},
    {StyleKind::Heading4, "heading 4"}, {StyleKind::TableHeader, "Array_header"},
    {StyleKind::TableBody, "Array"},    {StyleKind::Description, "Description"},
};

} // namespace

CRtfWriter::CRtfWriter(std::string path, const RtfPrologue& prologue) : m_file(std::move(path))
{
    RtfStyleList styles;
    for (const char* definition : kOwnStyles)
        styles.SetStyle(definition);
    // Comes after the writer's own styles so that the prologue's definitions win, and before the
    // lookup below so that paragraphs use them.
    for (const std::string& definition : prologue.styles)
        styles.SetStyle(definition);
    for (const auto& [style, name] : kStyleNames)
        m_styleCodes[style] = styles.FindStyleCodes(name);

    m_file.PutText(prologue.beforeStyleSheet, styles.FormatStyleSheet(), prologue.afterStyleSheet);
}

void CRtfWriter::Close()
{
    m_file.PutText(R"(\par })").Close();
}

void CRtfWriter::WriteText(std::string_view markup)
{
    m_file.PutText(CStringTool::ReplaceAll(markup, "\r\n", R"(\par )"));
}

void CRtfWriter::BeginParagraph(StyleKind style)
{
    // The paragraph stays open: text may follow in several calls until a `\par` ends it.
    m_file.PutText(R"(\pard )", m_styleCodes[style], R"(\widctlpar )");
}

void CRtfWriter::WriteParagraph(StyleKind style, const RtfText& text)
{
    BeginParagraph(style);
    m_file.PutText(text.Markup(), R"(\par )");
}

void CRtfWriter::BeginTable(std::initializer_list<int> rightEdges)
{
    // The edges apply to each row until the next BeginTable.
    m_rightEdges = rightEdges;
    WriteRowDefinition({});
}

void CRtfWriter::WriteTableRow(StyleKind style, Row row, std::initializer_list<RtfText> cells)
{
    m_file.PutText(m_isFirstRow ? R"(\pard\plain )" : "", R"(\widctlpar\intbl)", m_styleCodes[style]);
    // Row::Last changes only the line below the row, so more rows may follow it. The thick top
    // line depends on m_isFirstRow instead.
    WriteRowDefinition({.top = m_isFirstRow ? kThickBorder : kThinBorder,
                        .bottom = row == Row::Last ? kThickBorder : kThinBorder,
                        .outerSides = kThickBorder,
                        .innerSides = kThinBorder,
                        .shading = style == StyleKind::TableHeader ? kHeaderShading : 0});
    for (const RtfText& cell : cells)
        m_file.PutText(" ", cell.Markup(), R"(\cell)");
    m_file.PutText(R"( \pard\widctlpar\intbl \pard \widctlpar\intbl \row)");
    m_isFirstRow = false;
}

void CRtfWriter::EndTable()
{
    BeginParagraph(StyleKind::Normal);
    // Without this, the next table would start with a thin top line and without `\pard\plain`.
    m_isFirstRow = true;
}

void CRtfWriter::WriteRowDefinition(const RowLook& look)
{
    // An empty string marks a combination of columns and look that has not been built yet; later
    // rows reuse the text.
    std::string& definition = m_rowDefinitions[m_rightEdges][look];
    if (definition.empty())
    {
        definition = R"(\trowd \trgaph70\trleft-70 )";
        for (const int edge : m_rightEdges)
        {
            // With edges 3000 and 8000, the first cell gets the outer width on its left and the
            // inner one on its right, and the second the reverse. A single column is both first
            // and last. Cells are told apart by edge value, so the edges must differ.
            const int left = edge == m_rightEdges.front() ? look.outerSides : look.innerSides;
            const int right = edge == m_rightEdges.back() ? look.outerSides : look.innerSides;
            definition += fmt::format(R"(\clbrdrt\brdrs\brdrw{} \clbrdrl\brdrs\brdrw{} \clbrdrb\brdrs\brdrw{} )"
                                      R"(\clbrdrr\brdrs\brdrw{} \clshdng{} \cellx{})",
                                      look.top, left, look.bottom, right, look.shading, edge);
        }
    }
    m_file.PutText(definition);
}

} // namespace pwk
