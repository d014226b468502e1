/*
 * Gives each test a temporary folder as working folder and as home of settings and data. A
 * listener creates the sandbox before a test's fixture is built and drops it after the fixture is
 * gone, so fixture constructors can write files there too. Relative paths resolve in the sandbox
 * for as long as it lives.
 */
#include "harness/sandbox.h"

#include "platform/base/path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace pwk {

namespace fs = std::filesystem;

Sandbox::Sandbox() : m_folder(fs::temp_directory_path() / "pwk-XXXXXX"), m_previousFolder(fs::current_path())
{
    // Replaces the X's in place, so m_folder holds the real name from here on.
    if (!mkdtemp(m_folder.data()))
        throw std::system_error(errno, std::generic_category(), m_folder);
    fs::current_path(m_folder);
    setenv("XDG_CONFIG_HOME", JoinPath(m_folder, ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", JoinPath(m_folder, ".data").c_str(), 1);
}

Sandbox::~Sandbox()
{
    std::error_code ignored;
    // Leaves the folder before deleting it. The error codes keep the destructor from throwing.
    fs::current_path(m_previousFolder, ignored);
    fs::remove_all(m_folder, ignored);
}

void SandboxEachTest()
{
    class Listener : public testing::EmptyTestEventListener
    {
        void OnTestStart(const testing::TestInfo&) override { m_sandbox.emplace(); }
        void OnTestEnd(const testing::TestInfo&) override { m_sandbox.reset(); }

        std::optional<Sandbox> m_sandbox;
    };
    // The listener list takes ownership.
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

void UseNoDisplay()
{
    // The screen holds the main window that the tests give themselves, so that none is cut to fit it.
    const char* platform = std::getenv("PWK_TEST_PLATFORM");
    const std::string offscreen = "offscreen:configfile=" + SourcePath("tests/harness/offscreen_screen.json");
    setenv("QT_QPA_PLATFORM", platform ? platform : offscreen.c_str(), 1);
    // The last 0 keeps a value that is already set.
    setenv("QT_LOGGING_RULES", "default.warning=false", 0);
}

std::string SandboxPath(std::string_view name)
{
    return AbsolutePath(name);
}

} // namespace pwk
