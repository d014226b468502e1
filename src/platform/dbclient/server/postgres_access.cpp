#include "platform/dbclient/server/postgres_access.h"

#include "platform/base/text.h"
#include "platform/dbclient/server/schema.h"

#include <fmt/format.h>

namespace pwk::dbclient {

namespace {

std::string CatalogueTypes()
{
    std::vector<std::string> quoted;
    for (const std::string_view table : CatalogueTables())
        quoted.push_back(fmt::format("'{}'", table));
    return fmt::to_string(fmt::join(quoted, ", "));
}

/// Every role reads the rows of the table, and changes only those that the condition allows.
std::string RowGuard(std::string_view table, const std::string& condition)
{
    return fmt::format("alter table {0} enable row level security;"
                       "drop policy if exists {0}_read on {0};"
                       "create policy {0}_read on {0} for select using (true);"
                       "drop policy if exists {0}_add on {0};"
                       "create policy {0}_add on {0} for insert with check ({1});"
                       "drop policy if exists {0}_change on {0};"
                       "create policy {0}_change on {0} for update using ({1}) with check ({1});"
                       "drop policy if exists {0}_drop on {0};"
                       "create policy {0}_drop on {0} for delete using ({1});",
                       table, condition);
}

/// Only the owner describes the databases that models link to. The rights on the catalogue's tables do not keep a
/// writer from deleting the key of one of its objects, whose cascade runs with the owner's rights, nor from the
/// texts of its procedures, which lie among those of the models: those rows are closed to every other role too.
std::string CatalogueGuardScript()
{
    const std::string types = CatalogueTypes();
    std::string script = RowGuard("Keys", fmt::format("KeyTyp not in ({})", types));
    for (const std::string_view table : ObjectDetailTables())
    {
        script += RowGuard(table, fmt::format("not exists (select 1 from Keys K where K.IdKey = {}.IdObj and "
                                              "K.KeyTyp in ({}))",
                                              table, types));
    }
    return script;
}

/// The references of each table to Keys, in the order of the schema.
std::vector<std::pair<std::string_view, std::vector<std::string_view>>> KeyReferencesByTable()
{
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> tables;
    for (const KeyReference& reference : KeyReferences())
    {
        if (tables.empty() || tables.back().first != reference.table)
            tables.emplace_back(reference.table, std::vector<std::string_view>{});
        tables.back().second.push_back(reference.column);
    }
    return tables;
}

/// Locks the keys that the rows written refer to, as a reference would, so that a delete of one waits for the
/// writer, and refuses a key that is not there. The locking lookup of each key is its own subquery, which the server
/// never turns into a scan of Keys, so the plan that it keeps suits statements of any size. Each row of an element
/// has a key of its own, and the rows of details share theirs.
std::string KeyCheck(std::string_view table, std::string_view column)
{
    const Table* const element = FindTable(table);
    const bool shared = !element || element->key.size() > 1 || column != element->key.front().name;
    return fmt::format(R"sql(
    select A.{1} into missing from (select {2}{1} from added where {1} is not null) A
        where not exists (select from Keys K where K.IdKey = A.{1} for key share);
    if found then
        raise exception '{0}.{1} refers to the key %, which is not in Keys', missing
            using errcode = 'foreign_key_violation';
    end if;)sql",
                       table, column, shared ? "distinct " : "");
}

/// An update of a row checks only the keys that it changes, as a foreign key does, so that a row that keeps its keys
/// never waits for a delete of one that waits for the row. The trigger fires only for those rows, which the program
/// never writes: its updates keep every key.
std::string ChangedKeyCheck(std::string_view table, std::string_view column)
{
    return fmt::format(R"sql(
    if NEW.{1} is not null and NEW.{1} is distinct from OLD.{1}
        and not exists (select from Keys K where K.IdKey = NEW.{1} for key share) then
        raise exception '{0}.{1} refers to the key %, which is not in Keys', NEW.{1}
            using errcode = 'foreign_key_violation';
    end if;)sql",
                       table, column);
}

/// The same for a key that a row still refers to after an update of Keys took it away.
std::string KeptReference(std::string_view table, std::string_view column)
{
    return fmt::format(R"sql(
    select {1} into missing from {0} where {1} is not null and not exists (select 1 from Keys where IdKey = {1})
        limit 1;
    if found then
        raise exception 'The key % is not in Keys, but {0}.{1} refers to it', missing
            using errcode = 'foreign_key_violation';
    end if;)sql",
                       table, column);
}

std::string TriggerFunction(const std::string& name, const char* variable, const std::string& body,
                            const char* settings = "")
{
    return fmt::format(R"sql(
create or replace function {}() returns trigger
language plpgsql security definer set search_path = svmm, pg_temp{} as $$
declare
    {};
begin{}
    return null;
end $$;
)sql",
                       name, settings, variable, body);
}

/// Drops the foreign keys that older repositories have and makes their triggers. Each column that refers to Keys is
/// checked once for each statement that adds rows to its table, rather than once for each row as a foreign key
/// would, and for each row whose update changes it, with the same outcome: a row needs its key, and goes when that
/// key is deleted. One function for each table, so that the server keeps the plans of its statements.
std::string KeyReferenceScript()
{
    std::string script, kept;
    std::vector<std::string> cascade;
    for (const auto& [table, columns] : KeyReferencesByTable())
    {
        std::string added, changed;
        std::vector<std::string> moved;
        for (const std::string_view column : columns)
        {
            // The names that the server gives to the foreign keys of a column.
            script += fmt::format("alter table {} drop constraint if exists {}_{}_fkey;\n", table, ToLower(table),
                                  ToLower(column));
            added += KeyCheck(table, column);
            changed += ChangedKeyCheck(table, column);
            moved.push_back(fmt::format("OLD.{0} is distinct from NEW.{0}", column));
            kept += KeptReference(table, column);
            if (table != "Keys")
                cascade.push_back(fmt::format("delete from {} where {} = any(deleted)", table, column));
        }
        const std::string lower = ToLower(table);
        script += TriggerFunction("ref_check_" + lower, "missing integer", added);
        script += fmt::format("drop trigger if exists {0}_Ref_Added on {0};\n"
                              "create trigger {0}_Ref_Added after insert on {0} referencing new table as added "
                              "for each statement execute function ref_check_{1}();\n",
                              table, lower);
        script += TriggerFunction("ref_change_" + lower, "missing integer", changed);
        script += fmt::format("drop trigger if exists {0}_Ref_Changed on {0};\n"
                              "create trigger {0}_Ref_Changed after update on {0} for each row when ({2}) "
                              "execute function ref_change_{1}();\n",
                              table, lower, fmt::join(moved, " or "));
    }
    // No one changes a key but a client of one's own: the check reads every table, but only then.
    script += TriggerFunction("ref_kept", "missing integer", kept);
    script += "drop trigger if exists Keys_Ref_Kept on Keys;\n"
              "create trigger Keys_Ref_Kept after update of IdKey on Keys for each statement "
              "execute function ref_kept();\n";
    // The rows that refer to the keys deleted go in one statement, with every key that they own, at any depth, whose
    // own call deletes what refers to those and finds nothing more to own: a chain of owners of any length costs two
    // calls of the trigger, each a statement. Each statement finds its rows through the index of the column that it
    // reads, whatever the server knows of the table's size, so that one plan, kept for the connection, costs as many
    // look-ups as there are keys: made while a table was still empty, it never scans the table once it is large, and
    // a few keys cost no planning. The server's estimate for the recursion is always far too large: it would
    // otherwise compile the statement, and clear a table of that many keys, for each call.
    std::vector<std::string> references;
    for (std::size_t i = 0; i + 1 < cascade.size(); ++i)
        references.push_back(fmt::format("R{} as ({})", i, cascade[i]));
    script += TriggerFunction("ref_cascade", "deleted integer[];\n    owned integer[]",
                              fmt::format(R"sql(
    deleted := array(select IdKey from gone);
    if cardinality(deleted) = 0 then
        return null;
    end if;
    owned := array(
        with recursive Owned (IdKey) as (
            select IdKey from Keys where IdOwn = any(deleted)
            union select K.IdKey from Keys K join Owned O on K.IdOwn = O.IdKey)
        select IdKey from Owned);
    if cardinality(owned) = 0 then
        with {0} {1};
    else
        with {0}, R{2} as ({1}) delete from Keys where IdKey = any(owned);
    end if;)sql",
                                          fmt::join(references, ", "), cascade.back(), cascade.size() - 1),
                              " set plan_cache_mode = force_generic_plan set enable_seqscan = off "
                              "set enable_hashjoin = off set enable_mergejoin = off set jit = off "
                              "set work_mem = '64kB'");
    script += "drop trigger if exists Keys_Cascade on Keys;\n"
              "create trigger Keys_Cascade after delete on Keys referencing old table as gone "
              "for each statement execute function ref_cascade();\n";
    return script;
}

} // namespace

// Every function below runs with the rights of the repository's owner, for the role that logged in
// (`session_user`), and acts on a session only from the connection that opened it. No other role has rights on
// Ses and Lck. A session counts while the backend that opened it holds its advisory mark; a mark that another
// backend holds counts for nothing. Nothing here waits for a lock that a reader can hold: the turn to write is a
// lock on Trn that needs the right to update it, a reader's shared lock is first stored and then checked, and the
// turn that the check waits for is let go at once.
std::string GuardScript()
{
    constexpr const char* Script = R"sql(
alter table Ses add column if not exists SesPid integer, add column if not exists SesMrk integer;
create table if not exists Trn (Trn integer);
revoke all on Ses, Lck, Trn from public;

-- A reader's lock on a key would make a writer's delete of that key wait; Keys_Forget clears the locks instead.
alter table Lck drop constraint if exists lck_idkey_fkey;

create or replace function ses_alive(backend integer, mark integer) returns boolean
language sql stable set search_path = svmm, pg_temp as $$
    select exists (select 1 from pg_locks where locktype = 'advisory' and classid = {0}::oid
                   and objid = mark::oid and objsubid = 2 and pid = backend and granted)
$$;

create or replace function ses_check(own integer) returns void
language plpgsql stable security definer set search_path = svmm, pg_temp as $$
begin
    if not exists (select 1 from Ses where IdSes = own and UsrNam = session_user::text
                   and SesPid = pg_backend_pid()) then
        raise exception 'Session % is not one of this connection', own using errcode = 'insufficient_privilege';
    end if;
end $$;

create or replace function ses_open() returns integer
language plpgsql security definer set search_path = svmm, pg_temp as $$
declare
    gone record;
    mark integer;
    opened integer;
begin
    if not exists (select 1 from Usr where UsrNam = session_user::text) then
        raise exception '% is not a user of the repository', session_user using errcode = 'insufficient_privilege';
    end if;
    -- Clears the sessions whose connection is gone, and the one that this connection replaces. A session whose
    -- lock rows another transaction holds is left for a later login rather than waited for.
    for gone in select IdSes, SesPid, SesMrk from Ses where SesPid = pg_backend_pid() or not ses_alive(SesPid, SesMrk)
                for update skip locked loop
        begin
            perform from Lck where IdSes = gone.IdSes for update nowait;
        exception when lock_not_available then
            continue;
        end;
        delete from Ses where IdSes = gone.IdSes;
        if ses_alive(gone.SesPid, gone.SesMrk) then
            perform pg_advisory_unlock({0}, gone.SesMrk);
        end if;
    end loop;
    -- A mark outlasts the rollback of the call that took it, and a connection has one session: without this, a
    -- reader could roll back one login after another until the server's table of locks is full.
    loop
        select objid::bigint::integer into mark from pg_locks where locktype = 'advisory' and classid = {0}::oid
            and objsubid = 2 and pid = pg_backend_pid() and mode = 'ExclusiveLock' and granted limit 1;
        exit when not found or not pg_advisory_unlock({0}, mark);
    end loop;
    loop
        mark := 1 + floor(random() * 2147483646)::integer;
        exit when pg_try_advisory_lock({0}, mark);
    end loop;
    insert into Ses (UsrNam, SesPid, SesMrk) values (session_user::text, pg_backend_pid(), mark)
        returning IdSes into opened;
    return opened;
end $$;

create or replace function ses_close(own integer) returns void
language plpgsql security definer set search_path = svmm, pg_temp as $$
declare
    mark integer;
begin
    perform ses_check(own);
    delete from Ses where IdSes = own returning SesMrk into mark;
    perform pg_advisory_unlock({0}, mark);
end $$;

create or replace function ses_running(own integer) returns boolean
language sql stable security definer set search_path = svmm, pg_temp as $$
    select exists (select 1 from Ses where IdSes = own and ses_alive(SesPid, SesMrk))
$$;

-- The user of another session whose lock rules out the wanted mode (1 shared, 2 exclusive). An exclusive lock is
-- given only when no other lock counts, so none that shows up later counts against it.
create or replace function lck_holder(own integer, target integer, wanted integer) returns text
language plpgsql stable security definer set search_path = svmm, pg_temp as $$
begin
    return (select S.UsrNam from Lck L join Ses S on S.IdSes = L.IdSes
            where L.IdKey = target and L.IdSes <> own and L.LckMod >= 3 - wanted and ses_alive(S.SesPid, S.SesMrk)
                and exists (select 1 from Ses M where M.IdSes = own and M.UsrNam = session_user::text
                            and M.SesPid = pg_backend_pid())
                and not exists (select 1 from Lck E where E.IdKey = target and E.IdSes = own and E.LckMod = 2)
            limit 1);
end $$;

-- The first of the keys, in their order, that another session holds a lock on which an exclusive lock would clash
-- with, and its user: a save asks it once for all the stored rows that it leaves as they are.
create or replace function lck_first(own integer, targets integer[]) returns table (held integer, holder text)
language plpgsql stable security definer set search_path = svmm, pg_temp as $$
begin
    perform ses_check(own);
    return query
        select L.IdKey, S.UsrNam from unnest(targets) with ordinality T (target, place)
            join Lck L on L.IdKey = T.target join Ses S on S.IdSes = L.IdSes
        where L.IdSes <> own and ses_alive(S.SesPid, S.SesMrk)
            and not exists (select 1 from Lck E where E.IdKey = T.target and E.IdSes = own and E.LckMod = 2)
        order by T.place limit 1;
end $$;

-- A lock is a row: one on no key, or on a key that is not there, guards nothing and is refused.
create or replace function lck_require(own integer, target integer, mode integer) returns void
language plpgsql stable set search_path = svmm, pg_temp as $$
begin
    if target is null then
        raise exception 'A lock needs a key' using errcode = 'null_value_not_allowed';
    end if;
    if not exists (select 1 from Lck where IdKey = target and IdSes = own and LckMod = mode) then
        raise exception 'The repository has no object with the key %', target using errcode = 'no_data_found';
    end if;
end $$;

-- Takes an exclusive lock under the turn to write, unless another session's lock rules it out: then its user.
create or replace function lck_lock(own integer, target integer) returns text
language plpgsql security definer set search_path = svmm, pg_temp as $$
declare
    holder text;
begin
    perform ses_check(own);
    if not exists (select 1 from Usr where UsrNam = session_user::text and OpeGrtTyp = 1) then
        raise exception 'User % may only read the repository', session_user using errcode = 'insufficient_privilege';
    end if;
    lock table Trn in exclusive mode;
    holder := lck_holder(own, target, 2);
    if holder is null then
        insert into Lck select IdKey, own, 2 from Keys where IdKey = target on conflict do nothing;
        if not found then
            perform lck_require(own, target, 2);
        end if;
    end if;
    return holder;
end $$;

-- Stores a shared lock; true when it is new. It counts against others at once, but its owner learns from
-- lck_share whether it may rely on it.
create or replace function lck_take(own integer, target integer, mode integer) returns boolean
language plpgsql security definer set search_path = svmm, pg_temp as $$
declare
    holder text;
begin
    if mode = 2 then
        holder := lck_lock(own, target);
        if holder is not null then
            raise exception 'The object is locked by user %', holder using errcode = 'lock_not_available';
        end if;
        return true;
    end if;
    perform ses_check(own);
    if mode is distinct from 1 then
        raise exception 'A lock is shared or exclusive';
    end if;
    insert into Lck select IdKey, own, 1 from Keys where IdKey = target on conflict do nothing;
    if found then
        return true;
    end if;
    perform lck_require(own, target, 1);
    return false;
end $$;

-- Waits for the writer whose turn it is, if any, and lets go of the turn at once; then the user of another
-- session's exclusive lock, if there is one.
create or replace function lck_share(own integer, target integer) returns text
language plpgsql security definer set search_path = svmm, pg_temp as $$
begin
    perform ses_check(own);
    begin
        lock table Trn in exclusive mode;
        raise exception 'turn' using errcode = 'SV001';
    exception when sqlstate 'SV001' then
        null;
    end;
    return lck_holder(own, target, 1);
end $$;

create or replace function lck_release(own integer, target integer, mode integer) returns void
language plpgsql security definer set search_path = svmm, pg_temp as $$
begin
    perform ses_check(own);
    delete from Lck where IdKey = target and IdSes = own and LckMod = mode;
end $$;

create or replace function lck_held(own integer, target integer) returns integer
language plpgsql stable security definer set search_path = svmm, pg_temp as $$
begin
    perform ses_check(own);
    return coalesce((select max(LckMod) from Lck where IdKey = target and IdSes = own), 0);
end $$;

-- Whether anyone at all has a lock on a key: a save asks it of each stored row that it claims.
create or replace function lck_any(target integer) returns boolean
language sql stable security definer set search_path = svmm, pg_temp as $$
    select exists (select 1 from Lck where IdKey = target)
$$;

-- Moves the sequence of new keys past the stored keys that lie just ahead of it, where a client of one's own put rows
-- into Keys ahead of it: from the next key, it steps to the largest stored key within a reach above, and again from
-- just after that one, until the reach holds no stored key. A row further on is left alone until the sequence comes
-- near it, when a draw that meets it steps over it the same way: a single row put in at the top of the keys would
-- otherwise take every key below it away. A repository restored without its sequence catches up in one call, as its
-- keys lie closer together than the reach. It never moves the sequence back, nor past a key that is not stored, so
-- no caller chooses where it stands. Under the turn to write, no writer draws while it looks.
create or replace function keys_catch_up() returns void
language plpgsql security definer set search_path = svmm, pg_temp as $$
declare
    -- Far more keys than any save draws at once; a stray row that a client puts in wastes at most this many keys.
    reach constant bigint := 1000000;
    stands bigint;
    called boolean;
    highest bigint;
    ahead bigint;
    stored bigint;
begin
    if session_user <> current_user
       and not exists (select 1 from Usr where UsrNam = session_user::text and OpeGrtTyp = 1) then
        raise exception 'User % may only read the repository', session_user using errcode = 'insufficient_privilege';
    end if;
    lock table Trn in exclusive mode;
    -- Read where the sequence stands rather than draw from it, which fails for good at its end.
    select last_value, is_called into stands, called from keys_idkey_seq;
    highest := (select seqmax from pg_sequence where seqrelid = 'keys_idkey_seq'::regclass);
    ahead := case when called then stands + 1 else stands end;
    loop
        stored := (select max(IdKey) from Keys where IdKey >= ahead and IdKey < ahead + reach);
        exit when stored is null;
        ahead := stored + 1;
    end loop;
    if ahead > highest then
        raise exception 'The repository has no keys left to make: every key up to % is taken', highest
            using errcode = 'sequence_generator_limit_exceeded';
    end if;
    if ahead > (case when called then stands + 1 else stands end) then
        perform setval('keys_idkey_seq', ahead - 1);
    end if;
end $$;

create or replace function lck_forget() returns trigger
language plpgsql security definer set search_path = svmm, pg_temp as $$
begin
    delete from Lck where (IdKey, IdSes, LckMod) in (select IdKey, IdSes, LckMod from Lck
        where IdKey in (select IdKey from gone) for update skip locked);
    return null;
end $$;

drop trigger if exists Keys_Forget on Keys;
create trigger Keys_Forget after delete on Keys referencing old table as gone
    for each statement execute function lck_forget();

{1}
revoke all on all functions in schema svmm from public;

-- The server's shared lock table is one for all its databases, and a lock that a connection takes for itself lasts
-- until it lets go: one account could fill the table with advisory locks or temporary tables, and then no one could
-- log in. Only the owner's functions need them. What a role may not take away, pwk-repo names for a superuser.
do $$
declare
    advisory regprocedure;
begin
    for advisory in select oid from pg_proc where pronamespace = 'pg_catalog'::regnamespace
                        and (proname like 'pg\_advisory\_%' or proname like 'pg\_try\_advisory\_%')
                        and has_function_privilege(oid, 'execute with grant option') loop
        execute format('grant execute on function %s to %I', advisory, current_user);
        execute format('revoke execute on function %s from public', advisory);
    end loop;
    if has_database_privilege(current_database(), 'temporary with grant option') then
        execute format('revoke temporary on database %I from public', current_database());
    end if;
end $$;
)sql";
    return fmt::format(Script, AdvisoryClass, KeyReferenceScript()) + CatalogueGuardScript();
}

std::string RoleSettingsScript(const std::string& role, const std::string& database)
{
    // A client of the user's own, which sets nothing, ends a transaction that it forgot or a lock that it waits for
    // before a program that waits behind it gives up; the program sets its own. The limit leaves room for a
    // program's every connection and a few more.
    return fmt::format("alter role {0} connection limit {1};"
                       "alter role {0} in database {2} set idle_in_transaction_session_timeout = '{3}s';"
                       "alter role {0} in database {2} set lock_timeout = '{4}s';",
                       role, UserConnections, database, UserIdleSeconds, UserLockWaitSeconds);
}

std::string RightsScript(const std::string& role, bool canWrite)
{
    return fmt::format("revoke all on all tables in schema svmm from {0};"
                       "grant select{1} on all tables in schema svmm to {0};"
                       "revoke insert, update, delete on Ver, Usr, {3} from {0};"
                       "revoke all on Ses, Lck from {0};"
                       "revoke insert, delete on Trn from {0};"
                       "grant execute on function ses_open(), ses_close(integer), ses_running(integer), "
                       "lck_holder(integer, integer, integer), lck_lock(integer, integer), "
                       "lck_take(integer, integer, integer), lck_share(integer, integer), "
                       "lck_release(integer, integer, integer), lck_held(integer, integer), lck_any(integer), "
                       "lck_first(integer, integer[]), keys_catch_up() to {0};"
                       "revoke all on all sequences in schema svmm from {0};{2}",
                       role, canWrite ? ", insert, update, delete" : "",
                       // Usage lets a writer draw new keys ahead of their rows; it reads and changes nothing else.
                       canWrite ? fmt::format("grant usage on sequence keys_idkey_seq to {}", role) : "",
                       // Only the administrator describes the databases.
                       fmt::join(CatalogueTables(), ", "));
}

} // namespace pwk::dbclient
