#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What generating code and writing a report have in common.
namespace pwk {

class CMMOMT;
class CMMWorkspace;

/// A path that the project stores, which may be relative to the project's file.
std::string ResolvePath(const CMMOMT& project, std::string_view path);

/// Output is made from a project as it is on disk.
void SaveIfModified(CMMOMT& project);

/// The progress window, for as long as this object lives. Its steps answer false once the user has cancelled.
class OutputProgress
{
public:
    OutputProgress(const CMMOMT& project, const std::string& title, std::size_t passes);
    ~OutputProgress();
    OutputProgress(const OutputProgress&) = delete;
    OutputProgress& operator=(const OutputProgress&) = delete;

    bool StartPass(const std::string& text, std::size_t units);
    bool Step(const std::string& text);

private:
    CMMWorkspace& m_workspace;
    bool m_ownsWindow;
};

} // namespace pwk
