#pragma once

#include "model/catalogue.h"
#include "platform/ui/document.h"

namespace pwk {

class CMMMessage;

/// The document of the messages window. It holds only the current row: the messages are the current project's.
class CPwkDocErr : public Document
{
public:
    CPwkDocErr();

    /// The messages that the project's filter lets through, oldest first. Valid until the next is reported.
    std::vector<const CMMMessage*> GetVisibleMessages() const;
    int GetVisibleCount() const;
    const CMMMessage* GetVisibleMessage(int row) const;

    int GetCurrentIndex() const { return m_currentIndex; }
    /// A row that is not there is ignored.
    void SelectIndex(int row);
    void SelectLastMessage();

    bool IsSeverityShown(Severity severity) const;
    void ToggleSeverity(Severity severity);

    /// Opens the dialogs and files that the current message is about.
    void ShowMessageObjects() const;
    void ShowMessageHelp() const;

private:
    void SetFilter(std::uint32_t filter);

    int m_currentIndex = 0;
};

} // namespace pwk
