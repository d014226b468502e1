#pragma once

#include "repository/exchange/exchange.h"
#include "repository/exchange/stored_form.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace pwk {

/// The own row of an element as its save sends it: the procedure, and the arguments before and after the parameters
/// that all these procedures share.
struct RowForm
{
    const char* procedure;
    std::vector<DbArgument> leading;
    std::vector<DbArgument> trailing;
    /// A member or a constraint is named in messages after it.
    const CMMBaseClass* scope = nullptr;
};

/// The save of one element. Making it writes the element's own row, which stays locked for as long as it lives.
/// A row that the stored copy keeps is written, and locked, only before the first other write on the element's behalf,
/// its children's included, so that a colleague who has taken its lock since the check stops the save there.
/// Every failure ends the exchange.
class RowWriter
{
public:
    using Arguments = std::vector<DbArgument>;

    /// `leading` stands between the key and the parameters that all these procedures share, `trailing` after them.
    /// A member or a constraint is named in messages after its `scope`.
    RowWriter(Exchange& exchange, CMMBaseClass* element, const char* procedure, Arguments leading, Arguments trailing,
              const CMMBaseClass* scope = nullptr);
    /// Makes the form of the row when it is to be written.
    using FormMaker = std::function<RowForm()>;
    /// Leaves the row as it is when the stored copy keeps it, and then makes its form only if it is claimed. The row of
    /// the owner, if any, is claimed before this one is written.
    RowWriter(Exchange& exchange, CMMBaseClass* element, FormMaker form, RowWriter* owner = nullptr);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    ~RowWriter();

    RepositoryKey GetKey() const { return m_element->GetRepositoryKey(); }
    const StoredCopy& GetStoredCopy() const { return *m_exchange.GetStoredCopy(); }
    /// Whether the row has just been inserted, so that there is nothing stored under its key to clear away.
    bool IsNew() const { return m_new; }

    template <class Element, std::size_t Count>
    void WriteTexts(const std::type_identity_t<Element>* element, const StoredText<Element> (&texts)[Count])
    {
        for (const auto& text : texts)
            WriteText(text.place, (element->*text.get)());
    }
    void WriteFilePath(FileType type, std::string_view path);
    void WriteLayoutRow(RepositoryKey system, std::int16_t number, std::string_view text);
    /// The rows of each context of the object, and no others.
    void WriteLayout(const CMMObject* object);

    /// The keys of the stored rows of the table that belong to the element and that none of the children has.
    template <class Children>
    std::vector<RepositoryKey> VanishedChildren(const Children& children, std::string_view table) const
    {
        const std::span<const RepositoryKey> stored = m_new ? std::span<const RepositoryKey>() : StoredChildren(table);
        if (stored.empty())
            return {};
        std::vector<RepositoryKey> kept;
        for (const CMMBaseClass* child : children)
            kept.push_back(child->GetRepositoryKey());
        std::ranges::sort(kept);
        std::vector<RepositoryKey> vanished;
        for (const RepositoryKey key : stored)
        {
            if (!std::ranges::binary_search(kept, key))
                vanished.push_back(key);
        }
        return vanished;
    }

    /// Deletes the stored rows of the table that belong to the element and that none of the children has.
    template <class Children>
    void DropVanished(const Children& children, std::string_view table, const char* deleteProcedure)
    {
        for (const RepositoryKey key : VanishedChildren(children, table))
            Drop(deleteProcedure, key);
    }

    /// Deletes one stored child, after the element's own row if that was kept.
    void Drop(const char* deleteProcedure, RepositoryKey key)
    {
        Claim();
        CallDeleteProc(deleteProcedure, key);
    }

    /// Any other procedure or request that is part of the element's save.
    void Call(const char* procedure, Arguments arguments);
    void Execute(const std::string& request);
    /// Writes a kept row after all, and its owner's first, which checks and takes their locks.
    void Claim();

private:
    void WriteText(TextKind kind, std::string_view text);
    std::span<const RepositoryKey> StoredChildren(std::string_view table) const;
    void CallDeleteProc(const char* procedure, RepositoryKey key);
    void WriteOwnRow(RowForm form);
    void WriteOwnRow(const char* procedure, Arguments leading, Arguments trailing);
    /// Sends the arguments with the lock parameters that all these procedures share, and the `trailing` ones.
    void CallWithLock(const char* procedure, Arguments arguments, bool keepLock, Arguments trailing);
    [[noreturn]] void Fail() const;

    Exchange& m_exchange;
    CMMBaseClass* m_element;
    const CMMBaseClass* m_scope;
    RowWriter* m_owner = nullptr;
    bool m_new = false;
    bool m_kept = false;
    FormMaker m_form; // of a kept row
};

} // namespace pwk
