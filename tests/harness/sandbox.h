#pragma once

#include <string>
#include <string_view>

namespace pwk {

/// A fresh folder that is the working folder and holds the user's settings and data while this object lives.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::string m_folder;
    std::string m_previousFolder;
};

/// Gives every test a sandbox of its own.
void SandboxEachTest();

/// Makes Qt draw off the screen, unless PWK_TEST_PLATFORM names another of its platforms.
void UseNoDisplay();

/// The absolute path of a file in the current sandbox.
std::string SandboxPath(std::string_view name);

/// The absolute path of a file of the source tree, such as "examples/shop.omf".
std::string SourcePath(std::string_view name);

} // namespace pwk
