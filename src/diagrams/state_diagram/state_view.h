#pragma once

#include "diagrams/diagram_view.h"

namespace pwk {

class CDynDoc;

/// The view of a state diagram: its tools, and the binding of events to operations.
class CDynView : public CPwkBaseView
{
public:
    explicit CDynView(CDynDoc& document);

private:
    bool CanAutoBind() const;
    void OnAutoBind();
};

} // namespace pwk
