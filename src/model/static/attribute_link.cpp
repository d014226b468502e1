/*
 * Ties an attribute to a repository column and keeps the link's column data up to date. Linking,
 * copying and unlinking swap the link object through ReplaceLink, so that the owning model hears
 * of it, while ReadLink refreshes the existing object in place. A comparison with the repository
 * therefore saves a copy, reads, and reports what differs. The accessors hand the link, which may
 * be null, to member_link.
 */
#include "model/project.h"
#include "model/static/member_link.h"
#include "model/static/static_model.h"

namespace pwk {

// Destroys the previous link, so pointers got from GetColumnLink end here. The move comes before
// the note to the model, because IsLinked must already answer for the new state.
void CMMClassAttribut::ReplaceLink(std::unique_ptr<CMMSqlRefColumn> link)
{
    m_link = std::move(link);
    if (m_link)
        m_link->SetOwner(this);
    static_cast<CMMOMTStatic*>(GetOwner())->NoteRepositoryLink(this, IsLinked());
}

// SetColumnId can set nothing without a link object, and ReadLink needs the id, hence the order.
// The project's option is set last, so it stands whatever the read filled in. The link stays even
// when the read finds no column.
void CMMClassAttribut::CreateLink(RepositoryKey columnId)
{
    ReplaceLink(std::make_unique<CMMSqlRefColumn>());
    SetColumnId(columnId);
    ReadLink();
    SetLinkOption(GetProject()->GetLinkOption());
}

void CMMClassAttribut::CopyLink(const CMMClassAttribut* source)
{
    if (source->IsLinked())
        ReplaceLink(std::make_unique<CMMSqlRefColumn>(*source->m_link));
    else
        Unlink();
}

LinkLoadResult CMMClassAttribut::ReadLink()
{
    return member_link::LookUp(this, &CMMClassAttribut::LoadColumnLink);
}

CMMSqlRefColumn* CMMClassAttribut::LinkToColumn(RepositoryKey columnId)
{
    // A link that exists keeps its object and does not take the project's option anew; only its id
    // changes before the read.
    if (IsLinked())
    {
        SetColumnId(columnId);
        ReadLink();
        ReportMessage(Msg::ChangingAttributeLink, this, nullptr, m_name);
    }
    else
    {
        // Asked before CreateLink, so that the new link does not count: only the first link of the
        // class brings in the connect operation.
        const bool classHadLinks = m_class->HasRepositoryLinks();
        CreateLink(columnId);
        ReportMessage(Msg::LinkingAttribute, this, nullptr, m_name);
        if (!classHadLinks)
            m_class->AddOpenDbConnect();
    }
    ReportMessage(Msg::VerifyColumnType, this, nullptr, m_name);
    return m_link.get();
}

bool CMMClassAttribut::Unlink()
{
    if (!IsLinked())
        return false;
    ReplaceLink(nullptr);
    ReportMessage(Msg::UnlinkingAttribute, this, nullptr, m_name);
    SetModified();
    return true;
}

void CMMClassAttribut::CompareWithRepository(CheckFlags flags)
{
    // ReadLink overwrites the link, so the old values are kept for the comparison and put back
    // when the answer is ambiguous. The link must not be null here.
    const CMMSqlRefColumn before = *m_link;
    const LinkLoadResult outcome = ReadLink();
    if (outcome == LinkLoadResult::Found && *m_link != before)
        ReportLinkChanges(before);
    if (outcome == LinkLoadResult::Ambiguous)
        *m_link = before;
    member_link::ReportOutcome(this, outcome, *m_link, flags);

    // The id may be stale while the names still hold. If id 12 fails and the names lead to id 40,
    // the check runs again with the new id. The recheck flag keeps that second round from starting
    // a third.
    if (outcome == LinkLoadResult::Failed &&
        member_link::LookUp(this, &CMMClassAttribut::FindColumnId) == LinkLoadResult::Found &&
        !flags.Has(checkRepositoryRecheck))
        Check(checkAttributes | checkRepository | checkRepositoryRecheck);
}

void CMMClassAttribut::ReportLinkChanges(const CMMSqlRefColumn& before)
{
    using member_link::ReportChange;
    GetProject()->ReportFinding(Msg::RepositoryChanged, this, nullptr, m_name);
    ReportChange(this, Msg::DatabaseNameChanged, before.GetDatabaseName(), m_link->GetDatabaseName());
    ReportChange(this, Msg::TableNameChanged, before.GetTableName(), m_link->GetTableName());
    ReportChange(this, Msg::ColumnNameChanged, before.GetName(), m_link->GetName());
    if (ReportChange(this, Msg::ColumnTypeChanged, before.GetColumnType(), m_link->GetColumnType()))
        ReportMessage(Msg::VerifyColumnType, this, nullptr, m_name);
    member_link::ReportDateAndStatusChanges(this, before, *m_link);
}

std::int32_t CMMClassAttribut::GetLinkOption() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetOption);
}

std::int32_t CMMClassAttribut::SetLinkOption(std::int32_t option)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetOption, option);
}

RepositoryKey CMMClassAttribut::GetDatabaseId() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetDatabaseId);
}

RepositoryKey CMMClassAttribut::SetDatabaseId(RepositoryKey id)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetDatabaseId, id);
}

// Returned by value, since without a link there is no string to refer to.
std::string CMMClassAttribut::GetDatabaseName() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetDatabaseName);
}

std::string CMMClassAttribut::SetDatabaseName(std::string name)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetDatabaseName, std::move(name));
}

RepositoryKey CMMClassAttribut::GetColumnId() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetIdKey);
}

// Changes the key alone. Names and type stay those of the former column until ReadLink fetches the
// new ones.
RepositoryKey CMMClassAttribut::SetColumnId(RepositoryKey id)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetIdKey, id);
}

std::string CMMClassAttribut::GetColumnName() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetName);
}

std::string CMMClassAttribut::SetColumnName(std::string name)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetName, std::move(name));
}

std::string CMMClassAttribut::GetColumnType() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetColumnType);
}

std::string CMMClassAttribut::SetColumnType(std::string type)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetColumnType, std::move(type));
}

RepositoryKey CMMClassAttribut::GetTableId() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetTableId);
}

RepositoryKey CMMClassAttribut::SetTableId(RepositoryKey id)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetTableId, id);
}

std::string CMMClassAttribut::GetTableName() const
{
    return member_link::Read(m_link, &CMMSqlRefColumn::GetTableName);
}

std::string CMMClassAttribut::SetTableName(std::string name)
{
    return member_link::Write(this, m_link, &CMMSqlRefColumn::SetTableName, std::move(name));
}

} // namespace pwk
