#pragma once

#include "repository/exchange/row_matching.h"
#include "repository/exchange/row_writer.h"
#include "repository/exchange/stored_copy.h"

// What the files of the project's save share.

namespace pwk {

/// The own rows of the elements as their saves send them.
RowForm FormOf(const CMMSystem* system, RepositoryKey project);
RowForm FormOf(const CMMConstraint* constraint, const CMMStaticObject* owner);
RowForm FormOf(const CMMClass* cls, RepositoryKey project);
RowForm FormOf(const CMMClassAttribut* attribute, std::int16_t ordinal);
/// Brings a self-generated operation up to date, its name included.
RowForm FormOf(CMMClassOperation* operation, std::int16_t ordinal);
RowForm FormOf(const CMMParameter* parameter);
RowForm FormOf(const CMMClassAssociation* association, RepositoryKey project);
RowForm FormOf(const CMMClassRole* role);
RowForm FormOf(const CMMClassQualifier* qualifier);

struct AssociationRow : StoredRow<CMMClassAssociation>
{
    std::string type;
};

/// The lists of the project's stored classes and associations, which tell how to cut the rest into pieces.
struct StoredLists
{
    std::vector<StoredRow<CMMClass>> classes;
    std::vector<AssociationRow> associations;

    StoredLists(Exchange& exchange, const CMMOMTStatic* model);

    StoredPieces CutIntoPieces(RepositoryKey project) const;
};

/// Project files hold no keys. Without those of their stored namesakes the elements would be inserted beside them, so
/// that a cancelled save left each twice, and the old rows would be deleted from under the colleagues' locks.
void AdoptStoredKeys(Exchange& exchange, const StoredPieces& pieces, StoredLists& lists, const CMMOMTStatic* model);

/// The stored copy keeps the own rows of the elements that hold what their save would write; their writes check and
/// take a colleague's lock no more, so one request for each piece checks them first. Each piece's stored rows are
/// compared and let go before the next one's are read, and the comparison takes part of the piece's last step.
void KeepUnchangedRows(Exchange& exchange, const StoredPieces& pieces, const CMMOMTStatic* model);

} // namespace pwk
