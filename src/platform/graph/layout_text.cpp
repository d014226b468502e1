/*
 * Turns a graph layout into one line of bracketed fields and back. Transfer holds the single list
 * of fields and runs it with a Writer or a Reader, so both directions share one order. The Reader
 * does not stop at an error: the first mismatch clears its flag and empties the rest of the text,
 * the remaining calls find nothing to read, and ParseLayoutText asks once at the end whether all
 * went well.
 */
#include "platform/graph/layout_text.h"

#include <charconv>

namespace pwk {

namespace {

constexpr std::string_view kTag = "PWK1";
constexpr int kSpareFields = 7;

class Writer
{
public:
    // The limits go unused here; they are in the signature so that Transfer can call Writer and
    // Reader alike. Enumerators are written as their numbers.
    template <class T>
    void Number(T value, T, T)
    {
        Text(std::to_string(static_cast<int>(value)));
    }
    void Text(std::string_view text) { m_text.append("[").append(text).append("]"); }

    // The points 10,20 and 30,-5 become "[10,20 30,-5]"; an empty path becomes "[]".
    void Points(const Path& points)
    {
        std::string text;
        for (const Point point : points)
            text.append(text.empty() ? "" : " ")
                .append(std::to_string(point.x))
                .append(",")
                .append(std::to_string(point.y));
        Text(text);
    }

    const std::string& Result() const { return m_text; }

private:
    std::string m_text{kTag};
};

class Reader
{
public:
    explicit Reader(std::string_view text) : m_rest(text) { Skip(kTag); }

    template <class T>
    void Number(T& value, T least, T most)
    {
        Skip("[");
        value = static_cast<T>(ReadNumber(static_cast<int>(least), static_cast<int>(most)));
        Skip("]");
    }

    void Text(std::string& text)
    {
        Skip("[");
        // Without a closing bracket, find gives npos and the field takes all that is left, so the
        // last Skip fails.
        text = m_rest.substr(0, m_rest.find(']'));
        m_rest.remove_prefix(text.size());
        m_good = m_good && std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '['; });
        Skip("]");
    }

    void Points(Path& points)
    {
        Skip("[");
        // After kMaxBends points the loop ends; one more point then stands where the closing
        // bracket is due, and the text is refused. A failed read ends the loop through m_good.
        while (m_good && !m_rest.starts_with(']') && points.size() < kMaxBends)
        {
            Skip(points.empty() ? "" : " ");
            const int x = ReadNumber(-kMaxCoordinate, kMaxCoordinate);
            Skip(",");
            points.push_back({x, ReadNumber(-kMaxCoordinate, kMaxCoordinate)});
        }
        Skip("]");
    }

    bool Succeeded() const { return m_good && m_rest.empty(); }

private:
    void Skip(std::string_view expected)
    {
        m_good = m_good && m_rest.starts_with(expected);
        // Dropping the rest on a mismatch keeps later reads from picking up again halfway through
        // a bad text.
        m_rest.remove_prefix(m_good ? expected.size() : m_rest.size());
    }

    int ReadNumber(int least, int most)
    {
        // from_chars leaves the value alone when it finds no number or one too large for an int,
        // so it needs a start value.
        int value = least;
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        m_good = m_good && error == std::errc{} && value >= least && value <= most;
        return m_good ? value : least;
    }

    std::string_view m_rest;
    bool m_good = true;
};

void Transfer(auto& fields, auto& layout)
{
    constexpr int kMaxType = 9999;
    constexpr int kMaxPart = 9;

    auto& geometry = layout.geometry;
    fields.Number(layout.type, 1, kMaxType);
    fields.Number(layout.id, 1, kMaxGraphId);
    fields.Number(layout.first, 0, kMaxGraphId);
    fields.Number(layout.second, 0, kMaxGraphId);
    fields.Number(layout.part, 0, kMaxPart);
    fields.Number(geometry.position.x, -kMaxCoordinate, kMaxCoordinate);
    fields.Number(geometry.position.y, -kMaxCoordinate, kMaxCoordinate);
    fields.Number(geometry.size.width, 0, kMaxCoordinate);
    fields.Number(geometry.size.height, 0, kMaxCoordinate);
    // The limits are the first and last enumerators, so one added after Above, or after Far below,
    // needs a new limit here.
    fields.Number(geometry.anchor.place, Anchor::Place::Middle, Anchor::Place::Above);
    fields.Number(geometry.anchor.side, Anchor::Side::Near, Anchor::Side::Far);
    fields.Number(geometry.anchor.offset.x, -kMaxCoordinate, kMaxCoordinate);
    fields.Number(geometry.anchor.offset.y, -kMaxCoordinate, kMaxCoordinate);
    fields.Points(geometry.bends);
    // Spare fields are written empty. On reading, whatever Text accepts in them is dropped.
    for (int field = 0; field < kSpareFields; ++field)
    {
        std::string spare;
        fields.Text(spare);
    }
    fields.Text(layout.constructionText);
}

} // namespace

std::string FormatLayoutText(const GraphLayout& layout)
{
    Writer writer;
    Transfer(writer, layout);
    return writer.Result();
}

std::optional<GraphLayout> ParseLayoutText(std::string_view text)
{
    if (text.empty() || text.size() > kMaxLayoutTextLength)
        return std::nullopt;
    GraphLayout layout;
    Reader reader(text);
    Transfer(reader, layout);
    if (!reader.Succeeded())
        return std::nullopt;
    return layout;
}

} // namespace pwk
