#include "platform/ui/element_drag.h"

namespace pwk {

ElementDrag::ElementDrag(Kind kind, std::vector<CMMBaseClass*> elements, CMMBaseClass* source,
                         const QWidget* sourceWindow)
    : kind(kind), elements(std::move(elements)), source(source), sourceWindow(sourceWindow)
{
    // Qt starts no drag whose payload has no format.
    setData("application/x-plenwick-elements", {});
}

const ElementDrag* ElementDrag::From(const QMimeData* data)
{
    return dynamic_cast<const ElementDrag*>(data);
}

} // namespace pwk
