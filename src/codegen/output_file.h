#pragma once

#include "platform/base/file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pwk {

/// A generated file, written byte for byte through a buffer. Every failure throws `FileError`.
class COutputFile
{
public:
    /// Creates the file. One that exists keeps its text until there is a new one to write.
    explicit COutputFile(std::string path);

    const std::string& Path() const { return m_file.Path(); }

    /// Writes the pieces one after the other.
    template <class... Pieces>
    COutputFile& PutText(const Pieces&... pieces)
    {
        (PutString(pieces), ...);
        return *this;
    }

    COutputFile& PutString(std::string_view text);
    COutputFile& PutUnsigned(std::uint32_t number);

    /// Without this call the end of the text is lost.
    void Close();

private:
    void Flush();

    File m_file;
    std::string m_buffer;
};

} // namespace pwk
