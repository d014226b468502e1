#pragma once

#include "model/object.h"

namespace pwk {

class CMMClassOperation;

/// The row under which the repository keeps an operation's signature. Project files do not hold it.
class CMMParameter final : public CMMObject
{
public:
    /// Made by CMMClassOperation::AddParameter.
    CMMParameter(CMMClassOperation* operation, std::string name);

    CMMClassOperation* GetOperation() const { return m_operation; }
    /// The name is a signature, and the operation takes it.
    std::string SetName(std::string name) override;
    void SetModified(ModifiedFlags flags = kChanged) override;

    const std::string& GetType() const { return m_type; }
    std::string SetType(std::string type) { return std::exchange(m_type, std::move(type)); }
    bool GetFirstFlag() const { return m_firstFlag; }
    bool SetFirstFlag(bool value) { return std::exchange(m_firstFlag, value); }
    bool GetSecondFlag() const { return m_secondFlag; }
    bool SetSecondFlag(bool value) { return std::exchange(m_secondFlag, value); }

private:
    CMMClassOperation* m_operation;
    std::string m_type;
    bool m_firstFlag = false;
    bool m_secondFlag = false;
};

} // namespace pwk
