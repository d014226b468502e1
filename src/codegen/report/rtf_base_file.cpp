/*
 * Splits a user's RTF document into the text before its style sheet, the style definitions and the
 * text after it, or supplies a built-in prologue of the same form. ParseBaseFile walks the top
 * level of the document, stepping over tokens with TokenLength and over whole groups with
 * GroupContent, and hands the style sheet to ParseStyles. It does not repeat the signature test of
 * IsRtf, but takes a leading brace for granted. Both kinds of prologue leave the outermost group
 * open, because CRtfWriter::Close writes the closing brace.
 */
#include "codegen/report/rtf_base_file.h"

#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk {
namespace {

constexpr std::string_view kSignature = R"({\rtf)";

bool IsControlWord(std::string_view text, std::string_view word)
{
    // The letter test keeps longer words apart: `\bin3` is the word `\bin`, but `\binary` is not.
    return text.starts_with(word) && (text.size() == word.size() || !IsAsciiLetter(text[word.size()]));
}

/// The length of the first character, of the escape that it starts, or of a `\binN` with its N raw bytes.
std::size_t TokenLength(std::string_view text)
{
    constexpr std::string_view binary = R"(\bin)";
    if (text.front() != '\\')
        return 1;
    // A backslash and the character after it form one token, so `\{` and `\}` do not change the
    // brace depth. The other letters of a control word follow as tokens of one byte.
    std::size_t length = 2;
    if (IsControlWord(text, binary))
    {
        const auto digitsEnd = std::min(text.find_first_not_of("0123456789", binary.size()), text.size());
        const auto count = ParseInteger(text.substr(binary.size(), digitsEnd - binary.size())).value_or(0);
        // For `\bin3 abc`, digitsEnd is 5, the delimiting blank adds 1 and the data 3, which makes
        // 9. The raw bytes are skipped because they may contain braces that open or close nothing.
        length = digitsEnd + text.substr(digitsEnd).starts_with(' ') + static_cast<std::size_t>(count);
    }
    // Stops at the end of the text after a lone final backslash or a count larger than the bytes
    // left.
    return std::min(length, text.size());
}

/// What lies between the opening brace that the text starts with and its partner.
std::optional<std::string_view> GroupContent(std::string_view text)
{
    int depth = 0;
    // The text must start with a brace, or the depth is 0 at once. For `{a{b}c}` it returns to 0
    // at index 6, and the result is `a{b}c`.
    for (std::size_t at = 0; at < text.size(); at += TokenLength(text.substr(at)))
    {
        depth += (text[at] == '{') - (text[at] == '}');
        if (depth == 0)
            return text.substr(1, at - 1);
    }
    return std::nullopt;
}

bool ParseStyles(std::string_view sheet, std::vector<std::string>& styles)
{
    while (!(sheet = CStringTool::TrimLeft(sheet)).empty())
    {
        const auto style = sheet.starts_with('{') ? GroupContent(sheet) : std::nullopt;
        // Loose text between the groups, an unclosed group or a definition without its final
        // semicolon rejects the whole sheet.
        if (!style || !CStringTool::Trim(*style).ends_with(';'))
            return false;
        styles.emplace_back(CStringTool::Trim(*style));
        // Counts the untrimmed content plus its two braces, although the stored copy is trimmed.
        sheet.remove_prefix(style->size() + 2);
    }
    return true;
}

} // namespace

bool IsRtf(std::string_view bytes)
{
    return bytes.size() > kSignature.size() && bytes.starts_with(kSignature);
}

std::optional<RtfPrologue> ParseBaseFile(std::string_view bytes)
{
    constexpr std::string_view styleSheet = R"(\stylesheet)";

    RtfPrologue prologue;
    std::optional<std::size_t> sheetStart;
    std::size_t sheetSize = 0;
    // Starts behind the document's opening brace. Groups are skipped whole, so a `}` that the loop
    // meets is the end of the document, and a `\plain` inside a group does not stop it.
    std::size_t at = 1;
    while (at < bytes.size() && bytes[at] != '}' && !IsControlWord(bytes.substr(at), R"(\plain)"))
    {
        if (bytes[at] != '{')
        {
            at += TokenLength(bytes.substr(at));
            continue;
        }
        const auto group = GroupContent(bytes.substr(at));
        if (!group)
            return std::nullopt;

        const auto size = group->size() + 2;
        // Only the first style sheet is cut out; a later one stays in the copied text.
        if (sheetSize == 0 && IsControlWord(*group, styleSheet))
        {
            if (!ParseStyles(group->substr(styleSheet.size()), prologue.styles))
                return std::nullopt;
            sheetStart = at;
            sheetSize = size;
        }
        else if (sheetSize == 0 && (IsControlWord(*group, R"(\fonttbl)") || IsControlWord(*group, R"(\colortbl)")))
        {
            // Where the style sheet belongs, should the file have none.
            sheetStart = at + size;
        }
        at += size;
    }

    // With `{\rtf1{\fonttbl}{\stylesheet{\s1 a;}}\plain`, sheetStart is 16, sheetSize 21 and at
    // 37: the first part is the 16 bytes up to the sheet, the last part is empty. If no sheet or
    // table was found, everything goes into the first part.
    const auto copied = bytes.substr(0, at);
    prologue.beforeStyleSheet = copied.substr(0, sheetStart.value_or(at));
    prologue.afterStyleSheet = copied.substr(sheetStart.value_or(at) + sheetSize);
    return prologue;
}

RtfPrologue DefaultPrologue()
{
    // The styles stay empty, so the writer's own definitions apply unchanged. The font table below
    // defines `\f4`, which those definitions name.
    RtfPrologue prologue;
    prologue.beforeStyleSheet =
        R"({\rtf1\ansi \deff4\deflang1033{\fonttbl{\f4\froman\fcharset0\fprq2 Times New Roman;}})"
        R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255)"
        R"(\blue0;\red255\green0\blue255;\red255\green0\blue0;)"
        R"(\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;)"
        R"(\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;)"
        R"(\red128\green128\blue128;\red192\green192\blue192;})";
    prologue.afterStyleSheet =
        R"({\info{\author VELT}{\operator VELT}{\creatim\yr1996\mo8\dy29\hr17\min29})"
        R"({\revtim\yr1996\mo8\dy29\hr17\min30}{\version1}{\edmins1}{\nofpages1}{\nofwords0}{\nofchars0})"
        R"({\*\company VELT}{\vern57431}}\paperw11906\paperh16838\margl1417\margr1417)"
        R"(\margt1417\margb1417 \deftab708\widowctrl\ftnbj\aenddoc\hyphhotz425)"
        R"(\formshade \fet0\sectd \linex0\headery709\footery709\colsx709\endnhere)"
        R"({\header \pard\plain \s16\qc\widctlpar\tqc\tx4536\tqr\tx9072 \f4\fs20\lang1036 {\field)"
        R"({\*\fldinst  DATE })"
        R"({\fldrslt {\lang1024 10/09/96}}} - {\field{\*\fldinst  TIME }{\fldrslt {\lang1024 17:42}}}\par })"
        R"({\footer \pard\plain \s17\qc\widctlpar\tqc\tx4536\tqr\tx9072 \f4\fs20\lang1036 )"
        R"({\field{\*\fldinst {\cs18  PAGE }})"
        "\t"
        R"({\fldrslt {\cs18\lang1024 1}}}/{\field{\*\fldinst {\cs18  NUMPAGES  \\* MERGEFORMAT }}{\fldrslt )"
        R"({\cs18\lang1024 1}}})"
        R"(\par })"
        R"({\*\pnseclvl1)"
        R"(\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang)"
        R"({\pntxta .}})"
        R"({\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang{\pntxta .}})"
        R"({\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang{\pntxta )}}{\*\pnseclvl5)"
        R"(\pndec\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}})"
        R"({\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}})"
        R"({\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}})"
        R"({\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang)"
        R"({\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (})"
        R"({\pntxta )}})";
    return prologue;
}

} // namespace pwk
