/*
 * Draws a class box, fits its size to its contents and keeps its display choices as text. Two
 * settings meet in GetLines: the box's own MemberDisplay chooses which members appear, and the
 * document's MemberDetails choose how each is written. Drawing and AdjustSize both take their
 * lines from there, so what is measured is what can be shown. Normal drawing paints shadow, frame
 * and members in that order, each over the one before; the large form shows the name alone.
 */
#include "diagrams/class_diagram/class_graph.h"

#include "diagrams/box_style.h"
#include "diagrams/class_diagram/class_doc.h"
#include "model/static/static_model.h"
#include "platform/base/string_tool.h"
#include "platform/graph/braced_items.h"
#include "workbench/workbench.h"

#include <fmt/format.h>

namespace pwk {

namespace {

constexpr int kShadow = 10;
constexpr int kTextMargin = 15;

std::string AccessMark(Access access)
{
    return access == Access::Public ? "+" : access == Access::Protected ? "#" : "-";
}

// Used for measuring as well as drawing, so that the mark for abstract operations is counted in
// the width.
std::string NameOf(const CMMClass& shown)
{
    return (shown.HasAbstractOperations() ? "% " : "") + shown.GetName();
}

} // namespace

// With all details on, a public static attribute count of type int and default 0 reads "+$count :
// int = 0". The static and derived marks belong to the access detail and vanish with it.
std::string FormatAttributeLine(const CMMClassAttribut& attribute, MemberDetails details)
{
    std::string line;
    if (details.access)
        line =
            AccessMark(attribute.GetAccess()) + (attribute.IsStatic() ? "$" : "") + (attribute.IsDerived() ? "/" : "");
    line += attribute.GetName();
    // A type can carry "%s" as a placeholder, which is dropped here: "char %s[10]" is shown as
    // "char [10]".
    if (details.type)
        line += " : " + CStringTool::ReplaceAll(attribute.GetType(), "%s", "");
    if (details.valueOrParameters && !attribute.GetDefaultValue().empty())
        line += " = " + attribute.GetDefaultValue();
    return line;
}

std::string FormatOperationLine(const CMMClassOperation& operation, MemberDetails details)
{
    std::string line;
    if (details.access)
        line =
            AccessMark(operation.GetAccess()) + (operation.IsStatic() ? "$" : "") + (operation.IsFriend() ? "%" : "");
    line += operation.GetName();
    if (details.valueOrParameters)
        line += ' ' + operation.GetDeclarationSignature();
    if (details.type)
        line += " : " + operation.GetReturnType();
    // The const mark depends on the access detail, not on the type: with access alone, a public
    // const operation size reads "+size const".
    if (details.access && operation.IsConst())
        line += " const";
    return line;
}

CClassGraph::CClassGraph(CPwkDoc& document, CMMClass& shown)
    : GraphOf(document.GetGraphList(), shown, SizeRules{{150, 150}, {10000, 10000}, {500, 200}}), m_document(document)
{}

// A box with default choices gives "{showattautogen 1}{showattaccess 14}{showopeautogen
// 1}{showopeaccess 14}". SetSpecificInfo looks for the same four keys, so a key has to be renamed
// in both.
std::string CClassGraph::GetSpecificInfo() const
{
    return fmt::format("{{showattautogen {:d}}}{{showattaccess {}}}{{showopeautogen {:d}}}{{showopeaccess {}}}",
                       m_attributes.autogen, m_attributes.accessMask, m_operations.autogen, m_operations.accessMask);
}

void CClassGraph::SetSpecificInfo(std::string_view text)
{
    // A missing or empty key falls back to showing everything, so a text without these keys gives
    // the default display.
    const auto read = [text](std::string_view key, int absent) {
        const std::string value = GetBracketValue(text, key);
        return value.empty() ? absent : LeadingNumber(value);
    };
    m_attributes = {read("showattautogen", 1) != 0, read("showattaccess", MemberDisplay::kEveryAccess)};
    m_operations = {read("showopeautogen", 1) != 0, read("showopeaccess", MemberDisplay::kEveryAccess)};
}

std::vector<std::string> CClassGraph::GetLines(const CMMClass& shown, MemberGroup group, std::size_t most) const
{
    std::vector<std::string> lines;
    if (group == MemberGroup::Attributes)
    {
        for (const CMMClassAttribut* attribute : shown.GetAttributeList())
        {
            if (lines.size() < most && m_attributes.Shows(attribute->GetAccess()))
                lines.push_back(FormatAttributeLine(*attribute, m_document.GetAttributeDetails()));
        }
        return lines;
    }
    for (const CMMClassOperation* operation : shown.GetOperationList())
    {
        // Operations with a reserved word are the self-generated ones and need the autogen choice
        // besides a matching access bit.
        if (lines.size() < most && m_operations.Shows(operation->GetAccess()) &&
            (m_operations.autogen || !operation->GetReservedWord()))
            lines.push_back(FormatOperationLine(*operation, m_document.GetOperationDetails()));
    }
    return lines;
}

void CClassGraph::DrawInDC(Canvas& canvas, DrawCode code)
{
    constexpr int kShadowInset = 20;

    const CMMClass* shown = GetObject();
    if (!shown)
        return;
    if (code == DrawCode::Large)
        return DrawLarge(canvas, *shown);

    const Rect rect = GetRect();
    // For a box of 500 by 200 at the origin the frame ends at 490, 190. The shadow strips fill the
    // last 10 units and start 20 units in, which leaves the top right and bottom left corners
    // open.
    const Rect frame{rect.left, rect.top, rect.right - kShadow, rect.bottom - kShadow};
    canvas.DrawRect({frame.right, rect.top + kShadowInset, rect.right, rect.bottom}, kNoPen, kBlack);
    canvas.DrawRect({rect.left + kShadowInset, frame.bottom, rect.right, rect.bottom}, kNoPen, kBlack);
    DrawFrame(canvas, *shown, frame);
    DrawMembers(canvas, *shown, frame);
}

void CClassGraph::DrawFrame(Canvas& canvas, const CMMClass& shown, const Rect& frame) const
{
    static const Rgb notGenerated = GetBrushFromString("C0");

    const BoxStyle& style = BoxStyle::Get();
    const int step = BoxStyle::LineStep(style.nameFont);
    const Rect band{frame.left, frame.top, frame.right, frame.top + step + 10};
    canvas.DrawRect(frame, style.framePen, kWhite);
    // The band behind the name tells whether code is generated for the class.
    canvas.DrawRect(band, style.framePen, shown.GetGenerateCode() ? style.brush : notGenerated);

    const std::string name = NameOf(shown);
    const Rect area{frame.left + kTextMargin, frame.top + 5, frame.right, frame.bottom};
    canvas.DrawText(CentredFrom(area, frame.Centre().x, GetList().GetMeasurer().GetTextWidth(style.nameFont, name)),
                    name, style.nameFont, kBlack);
}

void CClassGraph::DrawMembers(Canvas& canvas, const CMMClass& shown, const Rect& frame) const
{
    constexpr int kFirstLineTop = 30;
    constexpr int kRoomAfterAttribute = 135;

    const BoxStyle& style = BoxStyle::Get();
    const int step = BoxStyle::LineStep(style.bodyFont);
    Rect area{frame.left + kTextMargin, frame.top + kFirstLineTop, frame.right - kTextMargin, frame.bottom};
    // Captures the area by reference: each line moves its top down, and the operations go on from
    // where the attributes stopped.
    const auto list = [&](MemberGroup group, int roomNeeded) {
        // Asks for two lines more than the rows that fit, so a cut list still has a line after the
        // last one drawn and the mark appears. The max keeps a negative height from becoming a
        // huge count.
        const auto lines = GetLines(shown, group, static_cast<std::size_t>(std::max(0, area.Height()) / step) + 2);
        for (const std::string& line : lines)
        {
            // The last line is drawn even when room is short, as the mark would take the same row.
            // With a step of 40, a top of 30, a bottom of 190 and 90 needed, two lines go to 70
            // and 110; a third that is not the last gives way to the mark at 150.
            const bool full = area.top + roomNeeded >= area.bottom && &line != &lines.back();
            area.top += step;
            // Ends this list alone; the divider and the operations still follow.
            if (full)
                return DrawMoreMark(canvas, area);
            canvas.DrawText(area, line, style.bodyFont, kBlack);
        }
    };

    list(MemberGroup::Attributes, kRoomAfterAttribute);
    area.top += step + kTextMargin;
    if (area.top < area.bottom)
        canvas.DrawLine(area.TopLeft(), {area.right, area.top}, style.framePen);
    // The list steps down before its first line, so the top is moved back up by a font height to
    // keep the first operation close to the divider.
    area.top -= style.bodyFont.Height();
    list(MemberGroup::Operations, 2 * step + 10);
}

void CClassGraph::DrawMoreMark(Canvas& canvas, Rect area) const
{
    static const std::string mark = "../..";

    // Where the frame would cut it off, it moves up into the corner, clear of the start of the line before.
    const Font& font = BoxStyle::Get().bodyFont;
    const int height = GetList().GetMeasurer().GetMetrics(font).lineHeight;
    // The area is a copy, so moving the mark into the corner leaves the caller's running position
    // alone.
    if (area.Height() < height)
        area = {area.right - GetList().GetMeasurer().GetTextWidth(font, mark), area.bottom - height, area.right,
                area.bottom};
    canvas.DrawText(area, mark, font, kBlack);
}

void CClassGraph::DrawLarge(Canvas& canvas, const CMMClass& shown) const
{
    const BoxStyle& style = BoxStyle::Get();
    const Rect rect = GetRect();
    const Rect area{rect.left + kTextMargin, rect.top + 10, rect.right - kTextMargin, rect.bottom};
    const std::string name = NameOf(shown);
    canvas.DrawRect(rect, style.pen, kWhite);
    canvas.DrawText(CentredFrom(area, rect.Centre().x, GetList().GetMeasurer().GetTextWidth(style.largeNameFont, name)),
                    name, style.largeNameFont, style.textColour);

    // The two lines hint at the member sections without their text. With the first at 60 and the
    // bottom at 200, the second lies halfway, at 130.
    const int first = area.top + style.largeNameFont.Height() * 5 / 4;
    for (const int y : {first, first + (rect.bottom - first) / 2})
        canvas.DrawLine({area.left, y}, {area.right, y}, style.pen);
}

void CClassGraph::AdjustSize()
{
    constexpr int kWidthPadding = 50;
    constexpr int kHeightPadding = 115;

    const CMMClass* shown = GetObject();
    if (!shown)
        return;
    const Font& font = BoxStyle::Get().nameFont;
    const TextMeasurer& measurer = GetList().GetMeasurer();
    Size size{measurer.GetTextWidth(font, NameOf(*shown)) + kWidthPadding, kHeightPadding};
    for (const MemberGroup group : {MemberGroup::Attributes, MemberGroup::Operations})
    {
        for (const std::string& line : GetLines(*shown, group, SIZE_MAX))
            size = {std::max(size.width, measurer.GetTextWidth(font, line)), size.height + BoxStyle::LineStep(font)};
    }
    SetSize({size.width + kWidthPadding, size.height});
}

// Needs a living class, as the object is dereferenced without a test.
void CClassGraph::OpenProperties() const
{
    GetWorkbench().OpenDialog(DialogKey::Class, *GetObject());
}

void CClassGraph::DeleteModelObject() const
{
    GetObject()->GetStaticModel()->DeleteClass(GetObject());
}

} // namespace pwk
