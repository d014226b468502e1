#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pwk {

enum class BoxButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};
enum class BoxIcon
{
    Exclamation,
    Question,
    Information,
    Error
};
enum class BoxAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

/// 8.3 names, or names of up to 255 characters.
enum class FileNameFormat
{
    Short = 0,
    Long = 1
};

struct FilePrompt
{
    enum class Purpose
    {
        Open, ///< The file must exist.
        Save, ///< The name must fit the format, and replacing a file is confirmed.
    };

    Purpose purpose = Purpose::Open;
    std::string title{};            ///< Empty for the toolkit's own.
    std::string initialName{};      ///< A name or a path.
    std::string defaultExtension{}; ///< Without the dot.
    std::string filter{};           ///< Pairs of a label and its patterns: "Header|*.h;*.hpp|All files|*.*||".
    FileNameFormat format = FileNameFormat::Long;
    bool confirmReplace = true; ///< False when the caller asks that itself.
};

/// Selects the caption and labels of the progress window.
enum class ProgressKind
{
    General = 1,
    BulkCopy = 2,
    Copy = 3
};

/// The window of a long operation. Every other window is disabled for as long as it exists.
class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;

    /// Shows the "Current type" and divides the bar into passes.
    virtual void StartPhase(const std::string& text, int passes) = 0;
    /// Shows the "Output file" and starts the next pass.
    virtual void StartPass(const std::string& text, int units) = 0;
    /// Shows the "Current object", advances one unit and lets the window answer. False once the user has cancelled.
    virtual bool Advance(const std::string& text) = 0;
    /// The same for an object, which the window then shows for at least the pause that the user has chosen.
    virtual bool Step(const std::string& text) = 0;
};

/// What the login dialog proposes and edits.
struct LoginRequest
{
    std::string server{};
    std::string user{};
    std::string password{};
    int timeoutSeconds = 30;
    /// The servers to choose from.
    std::function<std::vector<std::string>()> listServers{};
    /// Tries the values entered, and tells the user why when it fails. The dialog stays open until it succeeds.
    std::function<bool(const LoginRequest&)> connect{};
};

/// The one way in which the core reaches a person. The shell implements it with windows, tests with a script.
class Host
{
public:
    virtual ~Host() = default;

    virtual BoxAnswer ShowMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon,
                                     std::uint32_t helpContext) = 0;
    /// The full path chosen, or nothing when the user cancels.
    virtual std::optional<std::string> AskFileName(const FilePrompt& prompt) = 0;
    /// May answer null: the operation then runs without a window.
    virtual std::unique_ptr<ProgressWindow> OpenProgress(ProgressKind kind) = 0;
    /// True once `request.connect` has succeeded, with the values used left in the request; false on Cancel.
    virtual bool Login(LoginRequest& request) = 0;
    /// The wait cursor, around each call to the server.
    virtual void ShowBusy(bool) {}

    virtual void OnCurrentProjectChanged() = 0;
    virtual void OnCurrentSystemChanged() = 0;
    /// The current project's messages have changed; `raise` brings their window to the front.
    virtual void OnNewMessages(bool raise) = 0;
};

} // namespace pwk
