#pragma once

#include "model/catalogue.h"
#include "model/handle.h"

#include <string>

namespace pwk {

/// What has happened to a project's message list since the messages window last looked.
enum class MessageFlag : std::uint32_t
{
    Created = 0x1,
    Added = 0x2,
    Deleted = 0x4,
    Dropped = 0x8, ///< Old messages made room for new ones.
    Raise = 0x100, ///< A message asks for the window to come to the front.
};
using MessageFlags = Flags<MessageFlag>;

/// One reported message. It may be copied, and may outlive the elements that it is about.
class CMMMessage
{
public:
    CMMMessage(Severity severity, Msg number, std::string text, const CMMBaseClass* object1,
               const CMMBaseClass* object2)
        : m_severity(severity), m_number(number), m_text(std::move(text)), m_object1(object1), m_object2(object2)
    {}

    Severity GetSeverity() const { return m_severity; }
    Msg GetNumber() const { return m_number; }
    const std::string& GetText() const { return m_text; }
    /// 0 when the number is not in the catalogue.
    std::uint32_t GetHelpContext() const;

    /// Null when the message names no element, or that is gone.
    CMMBaseClass* GetObject1() const { return m_object1.Get(); }
    CMMBaseClass* GetObject2() const { return m_object2.Get(); }
    bool IsObject1Gone() const { return m_object1.IsSet() && !m_object1; }
    bool IsObject2Gone() const { return m_object2.IsSet() && !m_object2; }

private:
    Severity m_severity;
    Msg m_number;
    std::string m_text;
    Handle<> m_object1;
    Handle<> m_object2;
};

} // namespace pwk
