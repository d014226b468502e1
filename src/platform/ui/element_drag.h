#pragma once

#include <QMimeData>

#include <vector>

class QWidget;

namespace pwk {

class CMMBaseClass;

/// The payload of a drag of model elements between the program's own windows. Whoever starts the drag holds an
/// IdleBlocker around QDrag::exec, so the elements stay valid until the drop.
class ElementDrag : public QMimeData
{
public:
    enum class Kind
    {
        Attributes = 1,
        Operations = 2,
        Classes = 3
    };

    ElementDrag(Kind kind, std::vector<CMMBaseClass*> elements, CMMBaseClass* source, const QWidget* sourceWindow);

    /// Null for any other payload, and for one that comes from another process.
    static const ElementDrag* From(const QMimeData* data);

    const Kind kind;
    const std::vector<CMMBaseClass*> elements;
    CMMBaseClass* const source; ///< the class of dragged members, the system of dragged classes
    const QWidget* const sourceWindow;
};

} // namespace pwk
