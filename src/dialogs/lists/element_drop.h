#pragma once

#include "model/static/class.h"
#include "platform/ui/element_drag.h"

#include <functional>

namespace pwk {

/// Lets the widget take drops of one kind from other windows. A drop moves, and with Ctrl it copies.
void AcceptElementDrops(QWidget& target, ElementDrag::Kind kind,
                        std::function<void(const ElementDrag&, TransferMode)> drop, std::function<bool()> isReady = {});

/// The drop of attributes or operations into a class. Refused while `getClass` answers null.
void AcceptMemberDrops(QWidget& target, ElementDrag::Kind kind, std::function<CMMClass*()> getClass);

} // namespace pwk
