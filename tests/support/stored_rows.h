/*
 * Builds calls of stored procedures as a text of parameter names with a list of arguments in the
 * same order; the Put functions for projects, classes and attributes leave the shared part to
 * PutRow, while DeleteClass makes its own call and hands back the optional status as it comes.
 */
#pragma once

#include "repository/repository_connection.h"

// The calls with which the tests put rows into a repository. Each answers the row's key, or 0 when it was refused.
namespace pwk {

inline RepositoryKey PutRow(CDbConnect& db, const std::string& kind, RepositoryKey key, const std::string& name,
                            const std::string& moreNames, std::vector<DbArgument> more, bool keepLock = false)
{
    std::string user;
    const auto ignored = DbArgument::Output(user);
    // These nine go ahead of the row's own arguments, matching the nine names that precede
    // moreNames below. Output binds the local key, so a successful call leaves there what is
    // returned.
    more.insert(more.begin(), {DbArgument::Output(key), name, "", "L", ignored, kOperationType, ignored, ignored,
                               std::uint8_t{keepLock}});
    // For the kind Cls this begins SVMM..IU_Cls,@IdCls,@ClsNam,@ClsLib.
    const std::string call = "SVMM..IU_" + kind + ",@Id" + kind + ",@" + kind + "Nam,@" + kind +
                             "Lib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock," + moreNames;
    return db.Call(call.c_str(), std::move(more)) == DbDone ? key : 0;
}

inline RepositoryKey PutProject(CDbConnect& db, const std::string& name, RepositoryKey key = 0)
{
    return PutRow(db, "App", key, name, "@AppFil,@AppGen", {2, 1});
}

inline RepositoryKey PutClass(CDbConnect& db, RepositoryKey project, const std::string& name, RepositoryKey key = 0,
                              bool keepLock = false)
{
    return PutRow(db, "Cls", key, name, "@IdApp,@ClsTyp", {project, 1}, keepLock);
}

inline RepositoryKey PutAttribute(CDbConnect& db, RepositoryKey owner, const std::string& name, int order)
{
    return PutRow(db, "Att", 0, name, "@IdCls,@AttTyp,@ClsTyp,@AttMod,@Prt,@AttOrd,@AttDef",
                  {owner, "int", 0, 4, 0, order, "42 "});
}

inline std::optional<int> DeleteClass(CDbConnect& db, RepositoryKey key, bool ignoreLock)
{
    return db.Call("SVMM..D_Cls,@IdCls,@OpeTyp,@IgnoreLock", {key, kOperationType, std::uint8_t{ignoreLock}});
}

} // namespace pwk
