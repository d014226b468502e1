/*
 * Saves one element through stored procedures, skipping the texts, paths and layout rows that the
 * exchange's stored copy already holds. The element's own row goes first: its call brings back the
 * key that the rest is written under, and takes the lock that the destructor gives back. A row
 * that the copy keeps is put off instead. Call, Execute and WriteText begin with Claim, which
 * writes a put-off row, its owner's before it, ahead of anything else. The comparisons need the
 * stored copy to be in place, and a failed write ends in Fail, which does not return.
 */
#include "repository/exchange/row_writer.h"

#include "repository/exchange/stored_copy.h"
#include "repository/repository_connection.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

namespace pwk {
namespace {

/// @KeyAcc, @IdUsrPro, @OpeTyp, @IdUsrLck, @IdUsrNamLck and @KeepLock.
constexpr std::size_t kLockParameters = 6;

} // namespace

RowWriter::RowWriter(Exchange& exchange, CMMBaseClass* element, const char* procedure, Arguments leading,
                     Arguments trailing, const CMMBaseClass* scope)
    : m_exchange(exchange), m_element(element), m_scope(scope)
{
    WriteOwnRow(procedure, std::move(leading), std::move(trailing));
}

RowWriter::RowWriter(Exchange& exchange, CMMBaseClass* element, FormMaker form, RowWriter* owner)
    : m_exchange(exchange), m_element(element), m_scope(nullptr), m_owner(owner)
{
    // The save has made sure that no colleague had a lock on it, as the call would have.
    m_kept = GetKey() != 0 && exchange.GetStoredCopy()->IsKept(GetKey());
    if (m_kept)
    {
        // Whatever the maker refers to must live until the row is claimed or this writer is gone,
        // as it runs in Claim at the earliest.
        m_form = std::move(form);
        return;
    }
    if (m_owner)
        m_owner->Claim();
    WriteOwnRow(form());
}

void RowWriter::Claim()
{
    if (!m_kept)
        return;
    // Cleared before the writes: WriteOwnRow ends in Call, which claims again, and with the flag
    // still set that would come back here and find the form already taken.
    m_kept = false;
    if (m_owner)
        m_owner->Claim();
    WriteOwnRow(std::exchange(m_form, nullptr)());
}

void RowWriter::WriteOwnRow(RowForm form)
{
    // Set before the call, so that a failure of the call itself is already reported under the
    // scope's name.
    m_scope = form.scope;
    WriteOwnRow(form.procedure, std::move(form.leading), std::move(form.trailing));
}

void RowWriter::WriteOwnRow(const char* procedure, Arguments leading, Arguments trailing)
{
    RepositoryKey key = GetKey();
    Arguments arguments;
    arguments.reserve(1 + leading.size() + kLockParameters + trailing.size());
    arguments.push_back(DbArgument::Output(key));
    std::ranges::move(leading, std::back_inserter(arguments));
    CallWithLock(procedure, std::move(arguments), true, std::move(trailing));

    // The call hands the key back through its first argument. If 0 has become 57, the change is
    // noted with the old key and the element counts as new; 57 before and after means that an
    // existing row was written over.
    const RepositoryKey before = m_element->SetRepositoryKey(key);
    if (before != key)
        m_exchange.NoteKeyGiven(m_element, before);
    // A project without a key may have been matched by its name.
    m_new = before != key && m_element != m_element->GetProject();
    if (!m_element->Lock(LockMode::Exclusive, false))
        Fail();
}

RowWriter::~RowWriter()
{
    // A row that was not claimed took no lock, so there is none to give back.
    if (m_kept)
        return;
    // When the server cannot be told, its lock has gone with the connection, and ours must not stay counted.
    if (!m_element->Unlock(LockMode::Exclusive, true))
        m_element->Unlock(LockMode::Exclusive, false);
}

void RowWriter::CallWithLock(const char* procedure, Arguments arguments, bool keepLock, Arguments trailing)
{
    std::string profile;
    std::string holderId;
    std::string holderName;
    arguments.reserve(arguments.size() + kLockParameters + trailing.size());
    arguments.emplace_back("L");
    arguments.push_back(DbArgument::Output(profile));
    arguments.emplace_back(kOperationType);
    arguments.push_back(DbArgument::Output(holderId));
    arguments.push_back(DbArgument::Output(holderName));
    arguments.emplace_back(std::uint8_t{keepLock});
    std::ranges::move(trailing, std::back_inserter(arguments));
    Call(procedure, std::move(arguments));
}

void RowWriter::Call(const char* procedure, Arguments arguments)
{
    Claim();
    if (m_exchange.Call(procedure, std::move(arguments)) != DbDone)
        Fail();
}

void RowWriter::Execute(const std::string& request)
{
    Claim();
    if (!m_exchange.Execute(request))
        Fail();
}

std::span<const RepositoryKey> RowWriter::StoredChildren(std::string_view table) const
{
    return m_exchange.GetStoredCopy()->GetChildren(GetKey(), table);
}

void RowWriter::WriteText(TextKind kind, std::string_view text)
{
    // A new element has nothing stored, so an empty text needs no write. For an older one, an
    // empty text still goes out if lines are stored, which clears them.
    if (m_new ? text.empty() : m_exchange.GetStoredCopy()->HoldsText(GetKey(), kind, text))
        return;
    Claim();
    if (!m_element->GetRepositoryLink()->WriteText(kind, text, !m_new))
        Fail();
}

void RowWriter::WriteFilePath(FileType type, std::string_view path)
{
    if (!m_new && m_exchange.GetStoredCopy()->HoldsPath(GetKey(), type, path))
        return;
    CallWithLock("SVMM..IU_Fil,@IdObj,@FilPth,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@FilTyp",
                 DbArguments(GetKey(), ColumnText(path)), false, DbArguments(static_cast<std::int16_t>(type)));
}

void RowWriter::WriteLayoutRow(RepositoryKey system, std::int16_t number, std::string_view text)
{
    if (!m_new && m_exchange.GetStoredCopy()->HoldsLayout(GetKey(), system, number, text))
        return;
    const auto nextPiece = [&text] {
        const std::string_view piece = ColumnText(text);
        text.remove_prefix(piece.size());
        return piece;
    };
    // In this order: the arguments of a call are evaluated in none.
    const std::string_view first = nextPiece();
    const std::string_view second = nextPiece();
    const std::string_view third = nextPiece();
    // StoredCopy counts a row as plain when these numbers are 0. Another value here would make
    // HoldsLayout find the row changed at each save.
    constexpr std::int16_t zero = 0;
    constexpr RepositoryKey none = 0;
    Call("SVMM..I_CliGraph,@IdMod,@IdObj,@ObjNum,@ObjType,@X,@Y,@Width,@Height,@IdFirst,@FirstNum,@IdSecond,"
         "@SecondNum,@Infos,@Infos2,@Infos3",
         DbArguments(system, GetKey(), number, zero, zero, zero, zero, zero, none, zero, none, zero, first, second,
                     third));
}

// Writes the rows of the systems that show the object, then deletes those of other systems. Shown
// in 5 and 7, with rows stored for 5, 5, 9 and 9, it leaves 5 alone and deletes 9 once, because
// `settled` also takes in what has been dropped.
void RowWriter::WriteLayout(const CMMObject* object)
{
    // An object is shown in few systems.
    std::vector<RepositoryKey> settled;
    for (const CMMGContext* context : object->GetContextList())
    {
        const RepositoryKey system = context->GetSystem()->GetRepositoryKey();
        settled.push_back(system);
        for (const auto& text : kLayoutTexts)
            WriteLayoutRow(system, text.place, (context->*text.get)());
    }
    if (m_new)
        return;

    const auto drop = [&](RepositoryKey system) {
        if (std::ranges::find(settled, system) != settled.end())
            return;
        settled.push_back(system);
        Execute(fmt::format("delete SVMM..CliGraph where IdObj = {} and IdMod = {}", GetKey(), system));
    };
    const StoredCopy& stored = *m_exchange.GetStoredCopy();
    // Without known layouts, a missing entry would not mean that nothing is stored, so the server
    // is asked.
    if (!stored.IsLayoutKnown())
    {
        for (const auto& [system, key] : m_exchange.Select<RepositoryKey, RepositoryKey>(
                 object, fmt::format("select IdMod, IdObj from SVMM..CliGraph where IdObj = {}", GetKey())))
            drop(system);
    }
    else if (const auto* layouts = stored.FindLayouts(GetKey()))
    {
        for (const StoredCopy::Layout& layout : *layouts)
            drop(layout.system);
    }
}

void RowWriter::CallDeleteProc(const char* procedure, RepositoryKey key)
{
    constexpr std::uint8_t ignoreLock = 1;
    // The key is a child's, but a failure is reported on the element whose save this is.
    Call(procedure, {key, kOperationType, ignoreLock});
}

void RowWriter::Fail() const
{
    const std::string name = (m_scope ? m_scope->GetName() + "::" : "") + m_element->GetName();
    m_element->ReportMessage(Msg::ExchangeFailedOn, m_element, nullptr, m_element->GetTypeName(), name);
    Exchange::Stop();
}

} // namespace pwk
