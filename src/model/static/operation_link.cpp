/*
 * Links a class operation to a stored procedure in the repository and keeps the operation's
 * generated call in step with it. Changes of m_link itself go through ReplaceLink, so that the
 * link's owner and the static model's record of linked members follow. Linking stores the
 * procedure key, reads the rest through member_link, and only then generates the call.
 * CompareWithRepository repeats the read for an existing link and reports what differs.
 */
#include "model/project.h"
#include "model/static/member_link.h"
#include "model/static/static_model.h"

namespace pwk {

namespace {

/// Ends each generated section of a procedure call.
constexpr std::string_view kSectionEnd = "// ++]] SECTION END";

} // namespace

void CMMClassOperation::ReplaceLink(std::unique_ptr<CMMSqlRefSP> link)
{
    // A null link means unlinked. The swap comes before the note to the model, so that IsLinked()
    // answers for the new state.
    m_link = std::move(link);
    if (m_link)
        m_link->SetOwner(this);
    static_cast<CMMOMTStatic*>(GetOwner())->NoteRepositoryLink(this, IsLinked());
}

void CMMClassOperation::CreateLink(RepositoryKey procedureId)
{
    // SetProcedureId writes into m_link, so the link has to exist first, and the key has to be in
    // it before ReadLink looks the procedure up.
    ReplaceLink(std::make_unique<CMMSqlRefSP>());
    SetProcedureId(procedureId);
    ReadLink();
}

void CMMClassOperation::CopyLink(const CMMClassOperation* source)
{
    // The link is copied and not shared: ReplaceLink makes this operation the owner of the copy.
    if (source->IsLinked())
        ReplaceLink(std::make_unique<CMMSqlRefSP>(*source->m_link));
    else
        Unlink();
}

LinkLoadResult CMMClassOperation::ReadLink()
{
    return member_link::LookUp(this, &CMMClassOperation::LoadProcedureLink);
}

CMMSqlRefSP* CMMClassOperation::LinkToStoredProcedure(RepositoryKey procedureId)
{
    if (!IsNotSelfGenerated())
    {
        ReportMessage(Msg::CannotLinkOperation, this, nullptr, m_name);
        return nullptr;
    }
    // An existing link keeps its object and only gets a new key and a new read; the project's link
    // option is applied to new links alone.
    if (IsLinked())
    {
        SetProcedureId(procedureId);
        ReadLink();
        ReportMessage(Msg::ChangingOperationLink, this, nullptr, m_name);
    }
    else
    {
        // Asked before CreateLink adds this link, so that AddOpenDbConnect runs for the first link
        // of the class and not for later ones.
        const bool classHadLinks = m_class->HasRepositoryLinks();
        CreateLink(procedureId);
        SetLinkOption(GetProject()->GetLinkOption());
        ReportMessage(Msg::LinkingOperation, this, nullptr, m_name);
        if (!classHadLinks)
            m_class->AddOpenDbConnect();
    }
    GenerateProcCall();
    return m_link.get();
}

bool CMMClassOperation::Unlink()
{
    if (!IsLinked())
        return false;
    ReplaceLink(nullptr);
    ReportMessage(Msg::UnlinkingOperation, this, nullptr, m_name);
    // Unlinking leaves the code as it is; a section end mark left in the body or the inline code
    // only brings a message.
    if (GetBodyCode().find(kSectionEnd) != std::string::npos || m_inlineCode.find(kSectionEnd) != std::string::npos)
        ReportMessage(Msg::RepositoryCodeRemains, this, nullptr, m_name);
    SetModified();
    return true;
}

void CMMClassOperation::CompareWithRepository(CheckFlags flags)
{
    // The copy allows both the comparison and the way back, as Clear empties the link before the
    // read. m_link is dereferenced untested, so callers must check IsLinked() first, as Check
    // does.
    const CMMSqlRefSP before = *m_link;
    m_link->Clear();
    const LinkLoadResult outcome = ReadLink();
    if (outcome != LinkLoadResult::Found)
        *m_link = before; // Or the next call would be generated without its parameters.
    else if (*m_link != before)
        ReportLinkChanges(before);
    member_link::ReportOutcome(this, outcome, *m_link, flags);

    if (outcome == LinkLoadResult::Found)
        GenerateProcCall();
    // When the read fails but FindProcedureId succeeds, the check runs once more. The recheck flag
    // passed along makes this condition false in the second round, which ends the recursion.
    if (outcome == LinkLoadResult::Failed &&
        member_link::LookUp(this, &CMMClassOperation::FindProcedureId) == LinkLoadResult::Found &&
        !flags.Has(checkRepositoryRecheck))
        Check(checkOperations | checkRepository | checkRepositoryRecheck);
}

void CMMClassOperation::ReportLinkChanges(const CMMSqlRefSP& before)
{
    GetProject()->ReportFinding(Msg::RepositoryChanged, this, nullptr, m_name);
    member_link::ReportChange(this, Msg::DatabaseNameChanged, before.GetDatabaseName(), m_link->GetDatabaseName());
    member_link::ReportChange(this, Msg::ProcedureNameChanged, before.GetName(), m_link->GetName());
    member_link::ReportDateAndStatusChanges(this, before, *m_link);
}

std::int32_t CMMClassOperation::GetLinkOption() const
{
    return member_link::Read(m_link, &CMMSqlRefSP::GetOption);
}

std::int32_t CMMClassOperation::SetLinkOption(std::int32_t option)
{
    return member_link::Write(this, m_link, &CMMSqlRefSP::SetOption, option);
}

RepositoryKey CMMClassOperation::GetDatabaseId() const
{
    return member_link::Read(m_link, &CMMSqlRefSP::GetDatabaseId);
}

RepositoryKey CMMClassOperation::SetDatabaseId(RepositoryKey id)
{
    return member_link::Write(this, m_link, &CMMSqlRefSP::SetDatabaseId, id);
}

std::string CMMClassOperation::GetDatabaseName() const
{
    return member_link::Read(m_link, &CMMSqlRefSP::GetDatabaseName);
}

std::string CMMClassOperation::SetDatabaseName(std::string name)
{
    return member_link::Write(this, m_link, &CMMSqlRefSP::SetDatabaseName, std::move(name));
}

RepositoryKey CMMClassOperation::GetProcedureId() const
{
    return member_link::Read(m_link, &CMMSqlRefSP::GetIdKey);
}

RepositoryKey CMMClassOperation::SetProcedureId(RepositoryKey id)
{
    return member_link::Write(this, m_link, &CMMSqlRefSP::SetIdKey, id);
}

std::string CMMClassOperation::GetProcedureName() const
{
    return member_link::Read(m_link, &CMMSqlRefSP::GetName);
}

std::string CMMClassOperation::SetProcedureName(std::string name)
{
    return member_link::Write(this, m_link, &CMMSqlRefSP::SetName, std::move(name));
}

} // namespace pwk
