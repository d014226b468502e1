#pragma once

#include "model/element.h"

#include <string>

namespace pwk {

class CMMObject;
class CMMSystem;

/// The presence of one object in one system, with the two texts by which a diagram places it there.
class CMMGContext final : public CMMBaseClass
{
public:
    CMMGContext(CMMObject* object, CMMSystem* system);
    CMMGContext(CMMObject* object, ForLoading);
    ~CMMGContext() override;

    CMMObject* GetObject() const { return m_object; }
    /// Null only while a file is being read.
    CMMSystem* GetSystem() const { return m_system; }
    CMMSystem* SetSystem(CMMSystem* system);

    const std::string& GetLayoutText() const { return m_layoutText; }
    std::string SetLayoutText(std::string text) { return Change(m_layoutText, std::move(text), kLayoutChanged); }
    const std::string& GetLayoutText2() const { return m_layoutText2; }
    std::string SetLayoutText2(std::string text) { return Change(m_layoutText2, std::move(text), kLayoutChanged); }
    void ClearLayoutTexts();

    void Serialize(ProjectArchive& ar);

private:
    /// The only writer of m_system: it keeps the system's own list of contexts in step.
    void Attach(CMMSystem* system);

    CMMObject* m_object;
    CMMSystem* m_system = nullptr;
    std::size_t m_placeInSystem = 0;
    std::string m_layoutText;
    std::string m_layoutText2;
};

} // namespace pwk
