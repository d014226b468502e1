/*
 * Turns the result of a repository look-up into messages and findings on the member. Two functions
 * compare a link's values before and after, and the third reports how the look-up ended; none of
 * them changes the member or the link.
 */
#include "model/static/member_link.h"

#include "model/project.h"

namespace pwk::member_link {

bool ReportChange(const CMMObject* member, Msg message, const std::string& before, const std::string& after)
{
    if (before != after)
        member->ReportMessage(message, member, nullptr, before, after);
    return before != after;
}

void ReportDateAndStatusChanges(const CMMObject* member, const CMMSVMM& before, const CMMSVMM& after)
{
    // Changed dates give one message without texts, whereas a changed status is reported with its
    // old and new value.
    if (!before.HasSameDates(after))
        member->ReportMessage(Msg::RepositoryObjectChanged, member, nullptr);
    ReportChange(member, Msg::StatusChanged, before.GetStatus(), after.GetStatus());
}

void ReportOutcome(const CMMObject* member, LinkLoadResult outcome, const CMMSVMM& link, CheckFlags flags)
{
    const auto report = [member](Msg finding) {
        member->GetProject()->ReportFinding(finding, member, nullptr, member->GetName());
    };
    switch (outcome)
    {
    case LinkLoadResult::Failed: report(Msg::TargetNotFound); break;
    case LinkLoadResult::NotFound: report(Msg::LinkedObjectNotFound); break;
    case LinkLoadResult::Ambiguous: report(Msg::TargetAmbiguous); break;
    case LinkLoadResult::Found:
        // This finding appears only when the check asks for the repository status; the next one
        // does not depend on the flags, so one link can give both.
        if (flags.Has(checkRepositoryStatus) && !link.IsValidated())
            report(Msg::NotValidated);
        if (link.IsSpecified())
            report(Msg::OnlySpecified);
        break;
    }
}

} // namespace pwk::member_link
