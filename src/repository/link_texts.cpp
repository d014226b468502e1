/*
 * Stores the texts of elements in the repository as numbered lines, grouped into blocks, and puts
 * them together again on reading. A text's kind is looked up in one table of places, which gives
 * the database table and the nature code that the writing and reading calls use. Writing cuts the
 * text into lines of block 1 and then deletes what an older, longer text left behind. Reading
 * fetches the blocks of one nature in order and joins their lines. The file also finds a link's
 * connection through its owner's project and reads the profiles of its key.
 */
#include "model/element.h"
#include "platform/base/text.h"
#include "repository/repository_connection.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace pwk {
namespace {

// The name is also the prefix of the table's columns: ReadBlocks makes DscLib, DscBlkNo and DscNat
// out of "Dsc". The two calls list their parameters in the order in which WriteText passes the
// arguments.
struct TextTable
{
    const char* name;
    const char* setLine;
    const char* deleteLines;
};

constexpr TextTable kCod{"Cod", "SVMM..Cod_SetLine,@IdObj,@CodNat,@CodOrdNum,@CodLib,@OpeTyp,@CodBlkNo,@CodCnd",
                         "SVMM..Cod_DelBlkPart,@IdObj,@CodNat,@CodBlkNo,@CodFrom,@CodTo,@OpeTyp"};
constexpr TextTable kDsc{"Dsc", "SVMM..Dsc_SetLine,@IdObj,@DscNat,@DscOrdNum,@DscLib,@OpeTyp,@DscBlkNo,@DscCnd",
                         "SVMM..Dsc_DelBlkPart,@IdObj,@DscNat,@DscBlkNo,@DscFrom,@DscTo,@OpeTyp"};
constexpr TextTable kCliCod{
    "CliCod", "SVMM..CliCod_SetLine,@IdObj,@CliCodNat,@CliCodOrdNum,@CliCodLib,@OpeTyp,@CliCodBlkNo,@CliCodCnd",
    "SVMM..CliCod_DelBlkPart,@IdObj,@CliCodNat,@CliCodBlkNo,@CliCodFrom,@CliCodTo,@OpeTyp"};

// Nature codes are three characters long, the shorter ones filled up with a space, and go into the
// requests exactly as written here.
struct TextPlace
{
    TextKind kind;
    const char* nature;
    const TextTable& table;
};

constexpr TextPlace kPlaces[] = {
    {TextKind::Brief, "BF ", kDsc},
    {TextKind::Purpose, "FP ", kDsc},
    {TextKind::Description, "COM", kDsc},
    {TextKind::Heading, "HDR", kDsc},
    {TextKind::PseudoCode, "PC ", kCod},
    {TextKind::ResultSetComment, "RS ", kCod},
    {TextKind::ResultSetRequest, "COD", kCod},
    {TextKind::Verification, "VER", kCod},
    {TextKind::Integrity, "REI", kCod},
    {TextKind::Rule, "RUL", kCod},
    {TextKind::PreText, "PET", kCliCod},
    {TextKind::PostText, "POT", kCliCod},
    {TextKind::AttributePreText, "PEA", kCliCod},
    {TextKind::AttributePostText, "POA", kCliCod},
    {TextKind::OperationPreText, "PEO", kCliCod},
    {TextKind::OperationPostText, "POO", kCliCod},
    {TextKind::HeaderPreText, "PEH", kCliCod},
    {TextKind::HeaderPostText, "POH", kCliCod},
    {TextKind::InlineCode, "COI", kCliCod},
    {TextKind::BodyCode, "COB", kCliCod},
};

/// The program writes only this block. The catalogue has one for each result set.
constexpr std::int16_t kOwnBlock = 1;
// 32767, the highest number that the line column's type can hold here. It ends the range of lines
// to delete and is itself never written.
constexpr std::int16_t kLastLine = std::numeric_limits<std::int16_t>::max();

// Null for a kind without a place; callers must test it before use.
const TextPlace* FindPlace(TextKind kind)
{
    const auto found = std::ranges::find(kPlaces, kind, &TextPlace::kind);
    return found != std::end(kPlaces) ? found : nullptr;
}

/// A block ends at the first gap in its line numbers.
std::optional<std::vector<CMMSVMM::TextBlock>> ReadBlocks(const CMMSVMM& link, const char* table, const char* nature)
{
    CPwkDbConnect* connection = link.GetConnection();
    if (!connection)
        return std::nullopt;
    const auto lines = connection->Select<std::string, std::int16_t, std::int16_t, std::uint8_t>(
        fmt::format("select {0}Lib, {0}BlkNo, {0}OrdNum, {0}Cnd from SVMM..{0} where IdObj = {1} and {0}Nat = '{2}' "
                    "order by {0}BlkNo, {0}OrdNum",
                    table, link.GetIdKey(), nature));
    if (!lines)
        return std::nullopt;

    // The request sorts by block and then by line, so a change of block number is enough to start
    // a new block.
    std::vector<CMMSVMM::TextBlock> blocks;
    int collected = 0;
    for (const auto& [text, block, line, condition] : *lines)
    {
        if (blocks.empty() || blocks.back().number != block)
        {
            blocks.push_back({block, {}});
            collected = 0;
        }
        if (line == collected + 1)
        {
            blocks.back().text += text;
            ++collected;
        }
    }
    std::erase_if(blocks, [](const auto& block) { return block.text.empty(); });
    return blocks;
}

} // namespace

std::optional<TextPlaceName> FindTextPlace(TextKind kind)
{
    const TextPlace* place = FindPlace(kind);
    return place ? std::optional(TextPlaceName{place->table.name, place->nature}) : std::nullopt;
}

CPwkDbConnect* CMMSVMM::GetConnection() const
{
    return m_owner ? GetProjectConnection(m_owner->GetProject()) : nullptr;
}

// Pass false for `stored` only when the repository holds no lines of this text yet, since the
// deletion of left-over lines is then skipped after a successful write.
bool CMMSVMM::WriteText(TextKind kind, std::string_view text, bool stored) const
{
    const TextPlace* place = FindPlace(kind);
    CPwkDbConnect* connection = GetConnection();
    if (!place || !connection)
        return false;

    constexpr std::uint8_t noCondition = 0;
    bool written = true;
    std::int16_t line = 1;
    // An empty text writes nothing and leaves the line at 1, so that the deletion below covers the
    // whole block.
    for (; written && !text.empty() && line < kLastLine; ++line)
    {
        const std::string_view piece = FirstCharacters(text, DbTextCharacters);
        text.remove_prefix(piece.size());
        written = connection->Call(place->table.setLine, DbArguments(m_key, place->nature, line, piece, kOperationType,
                                                                     kOwnBlock, noCondition)) == DbDone;
    }
    const bool cleaned = (!stored && written) ||
                         connection->Call(place->table.deleteLines,
                                          {m_key, place->nature, kOwnBlock, line, kLastLine, kOperationType}) == DbDone;
    // Some text is left over when it needs more than 32766 lines; that counts as a failure
    // although each call succeeded.
    return written && cleaned && text.empty();
}

bool CMMSVMM::ReadText(TextKind kind, std::string& text) const
{
    const TextPlace* place = FindPlace(kind);
    auto blocks = place ? ReadBlocks(*this, place->table.name, place->nature) : std::nullopt;
    if (!blocks)
        return false;
    // No block of the program's own means an empty text, not a failure. When the reading itself
    // fails, the caller's text is left untouched.
    const auto own = std::ranges::find(*blocks, int{kOwnBlock}, &TextBlock::number);
    text = own != blocks->end() ? std::move(own->text) : std::string();
    return true;
}

std::optional<std::vector<CMMSVMM::TextBlock>> CMMSVMM::ReadTextBlocks(TextKind kind) const
{
    const TextPlace* place = FindPlace(kind);
    return place ? ReadBlocks(*this, kCod.name, place->nature) : std::nullopt;
}

std::optional<CMMSVMM::Profiles> CMMSVMM::GetProfiles() const
{
    CPwkDbConnect* connection = m_key != 0 ? GetConnection() : nullptr;
    if (!connection)
        return std::nullopt;
    const auto rows = connection->Select<std::string, std::string>(
        fmt::format("select IdUsrSpePro, IdUsrDevPro from SVMM..Keys where IdKey = {}", m_key));
    if (!rows || rows->empty())
        return std::nullopt;
    const auto named = [](const std::string& profile) { return profile == "???" ? "None" : profile; };
    const auto& [specifier, developer] = rows->back();
    return Profiles{named(specifier), named(developer)};
}

} // namespace pwk
