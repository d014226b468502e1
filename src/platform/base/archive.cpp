/*
 * Converts numbers, texts and object tags to or from a byte stream, as m_loading tells. Loading
 * takes bytes off the front of m_rest and throws ArchiveError when too few are left; storing
 * gathers them in m_buffer, which goes to m_sink when the next piece does not fit. Classes and
 * objects draw their numbers from one counter, m_lastNumber. Loading and storing must advance it
 * in the same steps, or later tags would refer to the wrong class or object.
 */
#include "platform/base/archive.h"

#include "platform/base/encoding.h"

#include <algorithm>
#include <cstring>

namespace pwk {
namespace {

constexpr std::size_t kBufferSize = 128 * 1024;

constexpr std::size_t kByte = 1;
constexpr std::size_t kWord = 2;
constexpr std::size_t kDword = 4;

// A length or a count that does not fit is replaced by the largest value, and follows in the next width.
constexpr std::uint32_t kByteEscape = 0xFF;
constexpr std::uint32_t kWordEscape = 0xFFFF;
constexpr std::uint32_t kWideTextMark = 0xFFFE;

constexpr std::uint32_t kNewClassTag = 0xFFFF;
constexpr std::uint32_t kLongNumberTag = 0x7FFF;
constexpr std::uint32_t kClassBit = 0x8000;
constexpr std::uint32_t kLongClassBit = 0x80000000;

} // namespace

CArchive::CArchive(Sink sink) : m_sink(std::move(sink)), m_buffer(kBufferSize) {}

void CArchive::Flush()
{
    // The buffer counts as empty before the sink runs, so bytes are not offered twice if the sink
    // throws.
    m_sink({m_buffer.data(), std::exchange(m_buffered, 0)});
}

void CArchive::Text(std::string& text)
{
    if (m_loading)
        text = LoadText();
    else
        StoreText(text);
}

// When loading, the argument is ignored. 65534 takes one word; 65535 is stored as the escape and
// then as a double word, since the bare word would read back as an escape.
std::size_t CArchive::Count(std::size_t count)
{
    if (m_loading)
    {
        count = Load(kWord);
        return count == kWordEscape ? Load(kDword) : count;
    }
    Store(static_cast<std::uint32_t>(std::min<std::size_t>(count, kWordEscape)), kWord);
    if (count >= kWordEscape)
        Store(static_cast<std::uint32_t>(count), kDword);
    return count;
}

// A mismatch while loading consumes nothing, so the caller can read the same bytes another way, as
// LoadText does.
bool CArchive::Magic(std::string_view bytes)
{
    if (!m_loading)
        StoreBytes(bytes);
    else if (m_rest.starts_with(bytes))
        m_rest.remove_prefix(bytes.size());
    else
        return false;
    return true;
}

void CArchive::Require(bool valid)
{
    if (!valid)
        throw ArchiveError(ArchiveError::Cause::InvalidFormat);
}

void CArchive::StoreNull()
{
    // LoadTag reads this back as number 0 without a class.
    Store(0, kWord);
}

// A new class takes a number just before its first object. With m_lastNumber at 0, the class gets
// 1 and the object 2; a second object of that class is stored as a reference to class 1 and gets
// 3.
std::uint32_t CArchive::StoreNewObject(const RecordClass& recordClass)
{
    const auto known = std::ranges::find_if(m_classes, [&](const auto& entry) { return entry.second == recordClass; });
    if (known != m_classes.end())
    {
        StoreNumber(known->first, true);
    }
    else
    {
        Store(kNewClassTag, kWord);
        Store(recordClass.schema, kWord);
        Store(static_cast<std::uint32_t>(recordClass.name.size()), kWord);
        StoreBytes(recordClass.name);
        m_classes.emplace_back(++m_lastNumber, recordClass);
    }
    return ++m_lastNumber;
}

void CArchive::StoreEarlierObject(std::uint32_t number)
{
    StoreNumber(number, false);
}

ObjectTag CArchive::LoadTag()
{
    const std::uint32_t tag = Load(kWord);
    if (tag == kNewClassTag)
    {
        const RecordClass recordClass = LoadClass();
        m_classes.emplace_back(++m_lastNumber, recordClass);
        return {++m_lastNumber, recordClass};
    }

    // The class bit tells a new object from an earlier one: 0x8005 is a new object of class 5,
    // 0x0005 a reference to number 5. After the long tag, the same bit is the top one of a double
    // word.
    const std::uint32_t classBit = tag == kLongNumberTag ? kLongClassBit : kClassBit;
    const std::uint32_t value = tag == kLongNumberTag ? Load(kDword) : tag;
    const std::uint32_t number = value & ~classBit;
    if (!(value & classBit))
    {
        Require(number <= m_lastNumber);
        return {number, {}};
    }
    // Numbers are added in ascending order, which the binary search needs. A number that belongs
    // to an object instead of a class is refused.
    const auto known = std::ranges::lower_bound(m_classes, number, {}, [](const auto& entry) { return entry.first; });
    Require(known != m_classes.end() && known->first == number);
    return {++m_lastNumber, known->second};
}

// Numbers are stored least significant byte first. They are put together byte by byte rather than copied through
// memory, so that no call of the checked copy and no stack check come into these, the archive's most frequent calls.
std::uint32_t CArchive::Load(std::size_t size)
{
    const std::string_view bytes = LoadBytes(size);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return value;
}

std::string_view CArchive::LoadBytes(std::size_t count)
{
    if (count > m_rest.size())
        throw ArchiveError(ArchiveError::Cause::EndOfFile);
    // The result views the input itself, so it must not outlive the data behind m_rest.
    const std::string_view bytes(m_rest.data(), count);
    m_rest.remove_prefix(count);
    return bytes;
}

std::string CArchive::LoadText()
{
    // These are the bytes that StoreText writes as the byte 0xFF and the word 0xFFFE, low byte
    // first.
    const bool wide = Magic("\xFF\xFE\xFF");
    std::size_t length = Load(kByte);
    if (length == kByteEscape)
        length = Count(0);
    // Checked before the units are allocated, so a damaged length is reported as a format error.
    Require(length * (wide ? kWord : kByte) <= m_rest.size());

    if (!wide)
    {
        const std::string_view bytes = LoadBytes(length);
        return IsAscii(bytes) ? std::string(bytes) : FromWindows1252(bytes);
    }
    std::u16string units(length, u'\0');
    for (char16_t& unit : units)
        Word(unit);
    return FromUtf16(units);
}

RecordClass CArchive::LoadClass()
{
    RecordClass recordClass;
    Word(recordClass.schema);
    const std::size_t length = Load(kWord);
    Require(length > 0 && length <= m_rest.size());
    recordClass.name = LoadBytes(length);
    return recordClass;
}

void CArchive::Store(std::uint32_t value, std::size_t size)
{
    if (size > kBufferSize - m_buffered)
        Flush();
    for (std::size_t i = 0; i < size; ++i)
        m_buffer[m_buffered++] = static_cast<char>(value >> (8 * i));
}

void CArchive::StoreBytes(std::string_view bytes)
{
    // Earlier bytes must reach the sink first, because a block larger than the whole buffer
    // bypasses it below.
    if (bytes.size() > kBufferSize - m_buffered)
        Flush();
    if (bytes.size() > kBufferSize)
        return m_sink(bytes);
    std::memcpy(m_buffer.data() + m_buffered, bytes.data(), bytes.size());
    m_buffered += bytes.size();
}

// 254 takes one byte, and 300 becomes FF 2C 01. 65534 needs the double word already, as its word
// would look like the mark of a wide text.
void CArchive::StoreLength(std::size_t length)
{
    const auto value = static_cast<std::uint32_t>(length);
    Store(std::min(value, kByteEscape), kByte);
    if (value < kByteEscape)
        return;
    Store(value < kWideTextMark ? value : kWordEscape, kWord);
    if (value >= kWideTextMark)
        Store(value, kDword);
}

void CArchive::StoreText(const std::string& text)
{
    if (IsAscii(text))
    {
        StoreLength(text.size());
        StoreBytes(text);
    }
    else if (const auto narrow = ToWindows1252(text))
    {
        StoreLength(narrow->size());
        StoreBytes(*narrow);
    }
    else
    {
        const std::u16string units = ToUtf16(text);
        Store(kByteEscape, kByte);
        Store(kWideTextMark, kWord);
        // Counts UTF-16 units, not characters, so a surrogate pair adds two.
        StoreLength(units.size());
        for (const char16_t unit : units)
            Store(unit, kWord);
    }
}

void CArchive::StoreNumber(std::uint32_t number, bool isClass)
{
    // 0x7FFF itself must take the long form: as a word it is the long tag, and with the class bit
    // it would become 0xFFFF, the tag of a new class.
    if (number < kLongNumberTag)
        return Store(isClass ? number | kClassBit : number, kWord);
    Store(kLongNumberTag, kWord);
    Store(isClass ? number | kLongClassBit : number, kDword);
}

} // namespace pwk
