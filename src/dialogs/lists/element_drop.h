#pragma once

#include "model/static/class.h"
#include "platform/ui/element_drag.h"

#include <functional>

namespace pwk {

/// Lets the widget take drops of one kind from other windows. A drop moves, and with Ctrl it copies.
void AcceptElementDrops(QWidget& target, ElementDrag::Kind kind,
                        std::function<void(const ElementDrag&, TransferMode)> drop);

/// Copies or moves dragged attributes or operations into the class.
void TransferMembers(const ElementDrag& drag, CMMClass& target, TransferMode mode);

} // namespace pwk
