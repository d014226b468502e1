#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/client/process.h"
#include "platform/dbclient/client/transfer.h"
#include "platform/dbclient/server/procedures.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdarg>

namespace pwk {

using namespace dbclient;

namespace {

/// Runs a request or a call in place of the last one.
template <class Action>
int Send(DBPROCESS* process, const char* text, Action action)
{
    process->pending = {text};
    const bool accepted = Guarded(process, [&] {
        action();
        return true;
    });
    if (!accepted)
        process->pending = {};
    if (process->onIdle)
        process->onIdle(process, process->idleContext);
    return accepted;
}

Value LoadArgument(DBPROCESS* process, std::string_view name, const DBARG& argument)
{
    // The buffer of an output text may hold anything.
    if (argument.type == -SQLCHAR)
        return std::string();
    Value value = Load(argument.data, std::abs(argument.type));
    const std::string* text = value.IfText();
    // A character takes one byte at least.
    if (!text || text->size() <= DbTextCharacters || CountCharacters(*text) <= DbTextCharacters)
        return value;
    ReportWarning(process, fmt::format("@{} was cut to {} characters", name, DbTextCharacters));
    return std::string(FirstCharacters(*text, DbTextCharacters));
}

const DBPROCESS::CallNames& FindCallNames(DBPROCESS* process, std::string_view text)
{
    if (const auto found = process->callNames.find(text); found != process->callNames.end())
        return found->second;
    DBPROCESS::CallNames names;
    const std::string key(text);
    names.procedure = CStringTool::CutToken(text, ",");
    while (!text.empty())
        names.parameters.emplace_back(CStringTool::CutToken(text, ","));
    return process->callNames.emplace(key, std::move(names)).first->second;
}

void RunCall(DBPROCESS* process, std::string_view text, const DBARG* pairs)
{
    const DBPROCESS::CallNames& names = FindCallNames(process, text);
    const std::string_view procedure = names.procedure;
    Arguments arguments;
    arguments.Reserve(names.parameters.size());
    std::vector<std::string_view> outputs;
    for (std::string_view name : names.parameters)
    {
        if (!name.starts_with('@') || !pairs->data)
            throw Error(fmt::format("The call of {} has no argument for '{}'", procedure, name));
        name.remove_prefix(1);
        arguments.Add(name, LoadArgument(process, name, *pairs));
        if (pairs->type < 0)
            outputs.push_back(name);
        ++pairs;
    }

    try
    {
        process->pending.status = CallProcedure(process->session, procedure, arguments);
    }
    catch (const Refusal& refusal)
    {
        ReportError(process, refusal);
        process->pending.status = refusal.Status();
    }
    for (const std::string_view name : outputs)
        process->pending.outputs.push_back(arguments[name]);
}

std::vector<DBARG> TakePairs(std::size_t count, va_list list)
{
    std::vector<DBARG> pairs(count + 1);
    for (DBARG& pair : std::span(pairs).first(count))
        pair = {va_arg(list, void*), va_arg(list, int)};
    return pairs;
}

} // namespace

int dbcallrequest(DBPROCESS* process, const char* text)
{
    return Send(process, text, [&] { process->pending.result = process->session.Answer(text); });
}

void dbendrequest(DBPROCESS* process)
{
    process->pending = {};
}

int dbcancelquery(DBPROCESS* process)
{
    dbendrequest(process);
    return !dbisdead(process);
}

int dbgetrequesttext(DBPROCESS* process, char* text, int size)
{
    if (size > 0)
        CopyText(process->pending.text, text, static_cast<std::size_t>(size));
    return size > 0;
}

int dbgetrequesttextlength(DBPROCESS* process)
{
    return static_cast<int>(process->pending.text.size());
}

int vdbcallproc(DBPROCESS* process, const char* text, const DBARG* arguments)
{
    return Send(process, text, [&] { RunCall(process, text, arguments); });
}

int dbcallproc(DBPROCESS* process, const char* text, ...)
{
    va_list list;
    va_start(list, text);
    const auto pairs = TakePairs(std::ranges::count(std::string_view(text), ','), list);
    va_end(list);
    return vdbcallproc(process, text, pairs.data());
}

int vdbendproc(DBPROCESS* process, void* status, int statusType, const DBARG* outputs)
{
    return Guarded(process, [&] {
        const DBPROCESS::Pending call = std::exchange(process->pending, {});
        if (!call.status)
            throw Error("No procedure call is pending");
        Store(*call.status, status, statusType);
        for (std::size_t i = 0; i < call.outputs.size() && outputs[i].data; ++i)
            Store(call.outputs[i], outputs[i].data, outputs[i].type);
        return true;
    });
}

int dbendproc(DBPROCESS* process, void* status, int statusType, ...)
{
    va_list list;
    va_start(list, statusType);
    const auto pairs = TakePairs(process->pending.outputs.size(), list);
    va_end(list);
    return vdbendproc(process, status, statusType, pairs.data());
}

} // namespace pwk
