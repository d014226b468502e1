#include "codegen/output_file.h"

#include <utility>

namespace pwk {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

COutputFile::COutputFile(std::string path) : m_file(std::move(path), File::Mode::Overwrite) {}

COutputFile& COutputFile::PutString(std::string_view text)
{
    m_buffer += text;
    if (m_buffer.size() >= kBufferSize)
        Flush();
    return *this;
}

COutputFile& COutputFile::PutUnsigned(std::uint32_t number)
{
    return PutString(std::to_string(number));
}

void COutputFile::Close()
{
    Flush();
    m_file.Close();
}

void COutputFile::Flush()
{
    m_file.Write(m_buffer);
    // Emptying a file first takes a disk ten times as long as writing over it, which tells with a file for each class.
    m_file.CutOffRest();
    m_buffer.clear();
}

} // namespace pwk
