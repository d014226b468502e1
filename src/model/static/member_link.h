#pragma once

#include "model/link/sql_reference.h"
#include "model/object.h"

#include <functional>
#include <type_traits>

/// What the repository links of attributes and operations have in common.
namespace pwk::member_link {

/// A value of the link; 0 or empty without a link.
template <class Link, class Getter>
auto Read(const std::unique_ptr<Link>& link, Getter get)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<Getter, Link&>>;
    return link ? std::invoke(get, *link) : Value();
}

/// Sets a value of the link, if there is one, and answers the previous value.
template <class Link, class Setter, class Value>
Value Write(CMMObject* member, const std::unique_ptr<Link>& link, Setter set, Value value)
{
    if (!link)
        return Value();
    Value previous = std::invoke(set, *link, std::move(value));
    member->SetModified();
    return previous;
}

/// Runs a look-up in the repository. One that would start inside another fails.
template <class Member>
LinkLoadResult LookUp(Member* member, LinkLoadResult (Member::*lookUp)())
{
    const StateGuard reading(member, ProjectState::ReadingLink);
    return reading.Entered() ? (member->*lookUp)() : LinkLoadResult::Failed;
}

/// Reports the message with both texts when they differ, and answers whether they do.
bool ReportChange(const CMMObject* member, Msg message, const std::string& before, const std::string& after);
void ReportDateAndStatusChanges(const CMMObject* member, const CMMSVMM& before, const CMMSVMM& after);
/// The findings of a check on how the look-up ended and, when it found the object, on that object's status.
void ReportOutcome(const CMMObject* member, LinkLoadResult outcome, const CMMSVMM& link, CheckFlags flags);

} // namespace pwk::member_link
