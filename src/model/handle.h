#pragma once

#include "model/element.h"

#include <memory>

namespace pwk {

/// The untyped part of a Handle.
class ElementHandle
{
public:
    ElementHandle() = default;
    explicit ElementHandle(const CMMBaseClass* element);

    /// The element's project while that is open, even after the element itself has gone.
    CMMOMT* GetProject() const;
    ObjectId GetId() const { return m_id; }
    /// Whether the handle was made from an element, alive or not.
    bool IsSet() const { return m_address != nullptr; }
    /// Whether both were made from the same element.
    bool operator==(const ElementHandle& other) const;

protected:
    CMMBaseClass* Resolve() const;

private:
    std::weak_ptr<CMMOMT* const> m_project;
    const CMMBaseClass* m_address = nullptr; // Not followed until the project has confirmed it.
    ObjectId m_id = 0;
};

/// Refers to an element without keeping it alive: for windows, messages and whatever else may outlive it.
/// Get answers null once the element is deleted or its project closed, whatever has since taken their addresses.
template <class T = CMMBaseClass>
class Handle : public ElementHandle
{
public:
    Handle() = default;
    Handle(const T* element) : ElementHandle(element) {}

    T* Get() const { return dynamic_cast<T*>(Resolve()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

} // namespace pwk
