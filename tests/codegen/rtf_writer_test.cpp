/*
 * Compares the exact markup that the RTF classes produce, and tests how a base file is read.
 * RtfText and the index functions are checked on strings alone, while the writer tests close
 * out.rtf before reading it back. ParseBaseFile splits a base file into parts that the writer puts
 * before its own text, and several tests join the two through WriteOver.
 */
#include "codegen/report/rtf_writer.h"

#include <gmock/gmock.h>

namespace pwk {
namespace {

using namespace testing;
using enum CRtfWriter::StyleKind;

/// A document of one Normal paragraph "x" over the base file.
std::string WriteOver(std::string_view base)
{
    // value() throws when the base file is refused, which fails the calling test.
    CRtfWriter writer("out.rtf", ParseBaseFile(base).value());
    writer.WriteParagraph(Normal, "x");
    writer.Close();
    return ReadFile("out.rtf");
}

TEST(RtfText, EscapesWhatReadersWouldTakeForMarkup)
{
    EXPECT_EQ(RtfText("a } {b} C:\\temp\t1\r\n2\n3 café 😀").Markup(),
              R"(a \} \{b\} C:\\temp\tab 1\par 2\par 3 caf\u233? \u-10179?\u-8704?)");
}

TEST(RtfText, IndexEntriesShowTheirTextOrHideIt)
{
    // The quote is escaped twice: once for the field as \", and then the backslash is doubled for
    // RTF, which gives \\". The visible text before the field needs only the brace escaped.
    EXPECT_EQ(VisibleIndexEntry("a \"{b\"").Markup(), R"(a "\{b"{\field{\*\fldinst XE "a \\"\{b\\""}{\fldrslt }})");
    EXPECT_EQ(IndexField({"a", "b"}).Markup(), R"({\field{\*\fldinst XE "a:b"}{\fldrslt }})");
    // A colon of the text itself would start a level.
    EXPECT_EQ(IndexField({"std::string", "b"}).Markup(), R"({\field{\*\fldinst XE "std\\:\\:string:b"}{\fldrslt }})");
    EXPECT_EQ(HiddenIndexEntry({"a}", "b"}).Markup(), R"({\pard\plain \widctlpar \v {\xe {a\}\:b}}})");
}

TEST(RtfWriter, WritesTablesWithThickOuterBorders)
{
    CRtfWriter writer("out.rtf", DefaultPrologue());
    // WriteText passes markup through unescaped but turns the line end into \par.
    writer.WriteText("{\\b raw}\r\n");
    writer.BeginTable({3000, 8000});
    writer.WriteTableRow(TableHeader, CRtfWriter::Row::Last, {"a", "b"});
    writer.WriteTableRow(TableBody, CRtfWriter::Row::Inner, {"c", "d"});
    writer.EndTable();
    writer.Close();

    // The last argument is the right edge of the cell and not its width, so the second cell
    // reaches from 3000 to 8000.
    const auto cell = [](int top, int left, int bottom, int right, int shading, int edge) {
        using std::to_string;
        return R"(\clbrdrt\brdrs\brdrw)" + to_string(top) + R"( \clbrdrl\brdrs\brdrw)" + to_string(left) +
               R"( \clbrdrb\brdrs\brdrw)" + to_string(bottom) + R"( \clbrdrr\brdrs\brdrw)" + to_string(right) +
               R"( \clshdng)" + to_string(shading) + R"( \cellx)" + to_string(edge);
    };
    const std::string rowStart = R"(\trowd \trgaph70\trleft-70 )";
    const std::string rowEnd = R"( \pard\widctlpar\intbl \pard \widctlpar\intbl \row)";
    // The header row is both first and last of its kind, so its top and bottom are 30 wide. The
    // inner body row has 15 there, and 30 only at the outer left and right.
    EXPECT_THAT(ReadFile("out.rtf"),
                EndsWith(R"({\pntxta )}}{\b raw}\par )" + rowStart + cell(0, 0, 0, 0, 0, 3000) +
                         cell(0, 0, 0, 0, 0, 8000) +
                         R"(\pard\plain \widctlpar\intbl\plain \s200\qc\widctlpar \b\f4\fs24)" + rowStart +
                         cell(30, 30, 30, 15, 2000, 3000) + cell(30, 15, 30, 30, 2000, 8000) + R"( a\cell b\cell)" +
                         rowEnd + R"(\widctlpar\intbl\plain \s201\widctlpar \f4\fs20)" + rowStart +
                         cell(15, 30, 15, 15, 0, 3000) + cell(15, 15, 15, 30, 0, 8000) + R"( c\cell d\cell)" + rowEnd +
                         R"(\pard \plain \widctlpar \f4\fs20\lang1036\widctlpar \par })"));
}

TEST(RtfWriter, MergesItsStylesIntoThoseOfTheBaseFile)
{
    // The style has 3000 blanks and a nested group, and must be copied unchanged.
    const std::string longStyle = "{\\s7 " + std::string(3000, ' ') + "{\\*\\keycode \\ctrl b}\\b Body Text;}";
    const std::string text = WriteOver("{\\rtf1{\\stylesheet\r\n{\\s0\\snext0\\rtlch \\ltrch\\fs30 Normal;}\n" +
                                       longStyle + "{\\s8 Caf\\'e9;}{\\s9 Th\\'e9;}\n}\\pard\\plain old text}");

    EXPECT_THAT(text, StartsWith(R"({\rtf1{\stylesheet{\s0\snext0\rtlch \ltrch\fs30 Normal;}{\s1\sb24)"));
    // The paragraph takes its format, with \fs30, from the Normal style of the base file and not
    // from the writer's own.
    EXPECT_THAT(
        text,
        EndsWith(" Description;}" + longStyle +
                 R"({\s8 Caf\'e9;}{\s9 Th\'e9;}}\pard\pard \plain \s0\rtlch \ltrch\fs30\widctlpar x\par \par })"));
}

TEST(RtfWriter, PartsThePageNumberFromThePageCountOutsideTheirFields)
{
    // A reader replaces all of a field's result, a separator included.
    EXPECT_THAT(DefaultPrologue().afterStyleSheet, HasSubstr(R"(}}}/{\field{\*\fldinst {\cs18  NUMPAGES)"));
}

TEST(RtfBaseFile, IsCutAtTheFirstTopLevelPlainOrBeforeItsEnd)
{
    // The \plain in the header group does not count, nor does the word after an escaped backslash,
    // nor \plainer. After \bin2 the two characters "}{" are data, so the next brace closes the
    // picture. Without a \plain the text is copied up to the last closing brace, or whole if there
    // is none.
    const std::pair<const char*, const char*> cases[] = {
        {R"({\header\plain h}\plain\b text})", R"({\header\plain h})"},
        {R"(\\plain \plainer \} \plain x})", R"(\\plain \plainer \} )"},
        {R"({\pict\bin2 }{}cover\par}  )", R"({\pict\bin2 }{}cover\par)"},
        {"no end", "no end"},
    };
    for (const auto& [rest, copied] : cases)
        EXPECT_EQ(ParseBaseFile(std::string(R"({\rtf1{\stylesheet})") + rest).value().afterStyleSheet, copied);
}

TEST(RtfBaseFile, WithoutAStyleSheetGetsOneAfterItsTables)
{
    // The new style sheet goes behind the font and colour tables and before the first text.
    EXPECT_THAT(WriteOver(R"({\rtf1{\fonttbl}{\colortbl;}cover\par})"),
                AllOf(StartsWith(R"({\rtf1{\fonttbl}{\colortbl;}{\stylesheet{)"),
                      HasSubstr(R"(Description;}}cover\par\pard )")));
}

TEST(RtfBaseFile, ThatEndsInsideAGroupIsRefused)
{
    // The length after \bin has twenty digits and is too large for 64 bits, so adding it to a
    // position unchecked would overflow.
    const std::string_view base = R"({\rtf1{\stylesheet{\s1 a;} {\s2\bin99999999999999999999 b;}})";
    // The sizes run from just after the opening brace of the style sheet to one character short of
    // its closing brace, so that group is open in each piece.
    for (auto size = base.find("{\\style") + 1; size < base.size(); ++size)
        EXPECT_FALSE(ParseBaseFile(base.substr(0, size))) << size;
}

} // namespace
} // namespace pwk
