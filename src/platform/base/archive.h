#pragma once

#include "platform/base/flags.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pwk {

/// The bytes are not what their reader expects.
class ArchiveError : public std::runtime_error
{
public:
    enum class Cause
    {
        EndOfFile,
        InvalidFormat,
    };

    explicit ArchiveError(Cause cause) : std::runtime_error("damaged archive"), m_cause(cause) {}
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

/// How an archive names the class of a record.
struct RecordClass
{
    std::string_view name;
    std::uint16_t schema = 0;

    bool operator==(const RecordClass&) const = default;
};

/// What stands in an archive for a pointer: nothing, an object whose record follows, or one that came earlier.
struct ObjectTag
{
    /// Classes and objects are numbered together from 1, as they occur. 0 is the null pointer.
    std::uint32_t number = 0;
    /// Has a name only when the object's record follows.
    RecordClass recordClass;

    bool IsNull() const { return number == 0; }
    bool IsNew() const { return !recordClass.name.empty(); }
};

/// A little-endian record stream. Each field call stores the field or loads it, so one list of fields
/// serves both ways. Loading throws `ArchiveError`, and never allocates more than the bytes can account for.
class CArchive
{
public:
    using Sink = std::function<void(std::string_view)>;

    /// An archive that stores, handing its bytes over piece by piece. End with Flush.
    explicit CArchive(Sink sink);
    /// An archive that loads. The bytes must outlive it.
    explicit CArchive(std::string_view bytes) : m_loading(true), m_rest(bytes) {}

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    void Flush();

    /// An integer, a bool, an enum or a set of flags, in 16 bits. A wider field is zero-extended.
    template <class T>
    void Word(T& field)
    {
        Number<std::uint16_t>(field);
    }
    /// The same in 32 bits.
    template <class T>
    void Dword(T& field)
    {
        Number<std::uint32_t>(field);
    }
    /// Windows-1252 when the text fits it, else UTF-16.
    void Text(std::string& text);
    /// The length of a list: stores `count`, or answers the one loaded.
    std::size_t Count(std::size_t count);

    /// Stores the bytes, or passes them if they come next. False when they do not.
    bool Magic(std::string_view bytes);
    /// Throws unless what was loaded is `valid`.
    static void Require(bool valid);

    void StoreNull();
    /// Announces an object whose record follows, and answers its number.
    std::uint32_t StoreNewObject(const RecordClass& recordClass);
    void StoreEarlierObject(std::uint32_t number);
    ObjectTag LoadTag();

private:
    template <class Stored, class T>
    void Number(T& field)
    {
        if (m_loading)
            field = static_cast<T>(Load(sizeof(Stored)));
        else
            Store(static_cast<Stored>(field), sizeof(Stored));
    }
    template <class Stored, class Bit>
    void Number(Flags<Bit>& flags)
    {
        auto word = flags.ToWord();
        Number<Stored>(word);
        flags = Flags<Bit>::FromWord(word);
    }

    std::uint32_t Load(std::size_t size);
    std::string_view LoadBytes(std::size_t count);
    std::string LoadText();
    RecordClass LoadClass();

    void Store(std::uint32_t value, std::size_t size);
    void StoreBytes(std::string_view bytes);
    void StoreLength(std::size_t length);
    void StoreText(const std::string& text);
    void StoreNumber(std::uint32_t number, bool isClass);

    bool m_loading = false;
    std::string_view m_rest;
    Sink m_sink;
    std::vector<char> m_buffer;
    std::size_t m_buffered = 0;
    std::uint32_t m_lastNumber = 0;
    std::vector<std::pair<std::uint32_t, RecordClass>> m_classes; ///< in ascending number
};

} // namespace pwk
