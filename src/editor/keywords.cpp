/*
 * Turns blank-separated word lists into six sorted tables per language, one for each keyword
 * colour. GetKeywordTables picks a set by Syntax: the C++ one, or one that SqlTables puts together
 * for an SQL server from lists that several servers share. The sets are static, built when first
 * needed and handed out by const reference, so a caller may hold on to one. The lexer takes the
 * colour of the first table that holds a word, and completion offers words from the same tables.
 */
#include "editor/syntax.h"

#include "platform/base/text.h"

#include <algorithm>
#include <map>

namespace pwk {
namespace {

// Adjacent literals are joined with nothing between them, so a broken list needs the blank at the
// end of each line but its last. Without it, "short" and "int" here would become the one word
// "shortint".
constexpr std::string_view kCKeywords =
    "if else for while do static const extern switch case default break continue return void char unsigned short "
    "int long float double auto signed goto sizeof struct typedef union enum volatile register";
constexpr std::string_view kCppKeywords =
    "new delete class public private protected virtual friend operator try inline this";
constexpr std::string_view kDirectives =
    "#include #if #ifdef #ifndef #else #endif #undef #pragma #error #define #elif #line defined";
constexpr std::string_view kExtensions =
    "__asm __fastcall __self __segment __based __segname __fortran __cdecl __huge __inline __interrupt __loadds "
    "__near __pascal __export __far __saveregs";
constexpr std::string_view kInheritanceModels = "__multiple_inheritance __single_inheritance __virtual_inheritance";
constexpr std::string_view kRuntimeNames = "argc argv __emit envp main _setargv _setenvp _set_new_handler";

// These go into a table that ignores case, for which the word from the text is lowered before the
// search. An entry with a capital letter would not be found.
constexpr std::string_view kSqlKeywords =
    "add all alter and any as asc avg begin between break browse by checkpoint clustered commit compute confirm "
    "continue count create database dbcc declare default delete desc disk distinct drop dump else end errorexit "
    "exec execute exists fillfactor for from goto grant group having holdlock if in index insert into is kill "
    "like load max min mirrorexit nonclustered not null off offsets on or order prepare print proc procedure "
    "processexit public raiserror readtext reconfigure return revoke rollback rowcount rule save select set "
    "setuser shutdown statistics sum table textsize to tran transaction trigger truncate tsequal union unique "
    "update use values view waitfor where while with writetext";
constexpr std::string_view kSqlOptions = "out output delay";

// Looked up exactly as written: in SQL text "int" gets this table's colour and "INT" does not.
constexpr std::string_view kSqlTypes =
    "binary bit char datetime datetimn float floatn image int intn money moneyn real smalldatetime smallint "
    "smallmoney sysname text timestamp tinyint varbinary varchar";
constexpr std::string_view kNationalTypes = "nchar nvarchar";
constexpr std::string_view kDecimalTypes = "decimal decimaln numeric numericn";

constexpr std::string_view kGlobals =
    "@@connections @@cpu_busy @@error @@idle @@io_busy @@langid @@language @@max_connections @@nestlevel "
    "@@pack_received @@pack_sent @@packet_errors @@procid @@rowcount @@servername @@spid @@textsize @@timeticks "
    "@@total_errors @@total_read @@total_write @@trancount @@version";
// Added for Version4, Version10 and Version11, while kGlobals6 serves Version6 and Version65. A
// global that the chosen server's lists lack still begins with @, so the lexer colours it as a
// Variable.
constexpr std::string_view kGlobals4 = "@@char_convert @@client_csname @@client_csid @@maxcharlen @@ncharsize";
constexpr std::string_view kGlobals6 =
    "@@cursor_rows @@dbts @@fetch_status @@identity @@max_precision @@microsoftversion @@remserver @@servicename";
constexpr std::string_view kGlobals65 = "@@options";
constexpr std::string_view kGlobals10 =
    "@@identity @@isolation @@sqlstatus @@thresh_hysteresis @@tranchained @@transtate";
constexpr std::string_view kGlobals11 = "@@textcolid @@textdbid @@textptr @@textts";

constexpr std::string_view kFunctions =
    "abs acos ascii asin atan atn2 ceiling charindex col_length col_name convert cos cot datalength dateadd "
    "datediff datename datepart db_id db_name degrees difference exp floor getdate host_id host_name index_col "
    "isnull log log10 lower ltrim object_id object_name patindex pi power radians rand replicate reverse right "
    "round rtrim sign sin soundex space sqrt str stuff substring suser_id suser_name tan textptr textvalid upper "
    "user_id user_name";
constexpr std::string_view kFunctions4 = "char_length data_pgs reserved_pgs rowcnt used_pgs user valid_name";
constexpr std::string_view kFunctions6 =
    "coalesce current_timestamp current_user getansinull ident_incr ident_seed nullif session_user stats_date "
    "system_user";

constexpr std::string_view kReserved4 =
    "bulk char_convert controlrow dummy errlvl except exit intersect lineno once over perm permanent plan "
    "syb_terminate temp temporary using";
// session_user is in kFunctions6 too. The functions are searched first, so it is coloured
// KeyWord4, and completion drops the duplicate.
constexpr std::string_view kReserved6 =
    "case check close constraint current cursor deallocate double fetch floppy foreign identity identity_insert "
    "identitycol insensitive isolation key level nocheck of only open option pipe precision primary read "
    "references repeatable replication scroll serializable session_user some tape then updatetext user varying "
    "when";
constexpr std::string_view kReserved65 =
    "authorization cascade cross distributed escape full inner join left outer privileges restrict right schema "
    "work";
constexpr std::string_view kReserved10 =
    "arith_overflow at authorization cascade check close constraint current current_date current_time cursor "
    "deallocate double endtran errordata escape fetch foreign identity identity_insert isolation key level mirror "
    "national noholdlock numeric_truncation of only open option precision primary privileges read references "
    "replace role rows schema shared some stripe syb_identity syb_restree user_option varying work";
constexpr std::string_view kReserved11 = "max_rows_per_page online partition unpartition";

using Tables = std::array<KeywordTable, 6>;
using WordLists = std::initializer_list<std::string_view>;

// The words stay views into the literals above, which live as long as the program; a list made
// from a temporary string would leave them dangling. Several lists merge into one table, and an
// empty set of lists gives an empty table.
KeywordTable Table(ColourKind colour, bool ignoresCase, WordLists lists)
{
    KeywordTable table{colour, ignoresCase, {}};
    for (const std::string_view list : lists)
        std::ranges::copy(Split(list, ' '), std::back_inserter(table.words));
    // The lexer looks words up with binary_search, which needs this order. Sorting after the merge
    // lets the lists themselves be written in any order.
    std::ranges::sort(table.words);
    return table;
}

// A table's place in the array is its rank in the search. Only the types ask for an exact case,
// and the first and last tables are the same for each server.
Tables SqlTables(WordLists types, WordLists globals, WordLists functions, WordLists reserved)
{
    using enum ColourKind;
    return {Table(KeyWord1, true, {kSqlKeywords}), Table(KeyWord2, false, types),
            Table(KeyWord3, true, globals),        Table(KeyWord4, true, functions),
            Table(KeyWord5, true, reserved),       Table(KeyWord6, true, {kSqlOptions})};
}

} // namespace

const Tables& GetKeywordTables(const Syntax& syntax)
{
    using enum ColourKind;
    static const Tables cpp = {Table(KeyWord1, false, {kCKeywords}),         Table(KeyWord2, false, {kCppKeywords}),
                               Table(KeyWord3, false, {kDirectives}),        Table(KeyWord4, false, {kExtensions}),
                               Table(KeyWord5, false, {kInheritanceModels}), Table(KeyWord6, false, {kRuntimeNames})};
    if (!syntax.sql)
        return cpp;

    using enum Syntax::ServerCode;
    // Found by exact code, not by range: Version65 extends the lists of Version6, yet its value 65
    // lies above that of Version11.
    static const std::map<Syntax::ServerCode, Tables> byServer = {
        {Version4,
         SqlTables({kSqlTypes, kNationalTypes}, {kGlobals, kGlobals4}, {kFunctions, kFunctions4}, {kReserved4})},
        {Version6,
         SqlTables({kSqlTypes, kDecimalTypes}, {kGlobals, kGlobals6}, {kFunctions, kFunctions6}, {kReserved6})},
        {Version65, SqlTables({kSqlTypes, kDecimalTypes}, {kGlobals, kGlobals6, kGlobals65}, {kFunctions, kFunctions6},
                              {kReserved6, kReserved65})},
        {Version10, SqlTables({kSqlTypes, kNationalTypes, kDecimalTypes}, {kGlobals, kGlobals4, kGlobals10},
                              {kFunctions, kFunctions4}, {kReserved4, kReserved10})},
        {Version11, SqlTables({kSqlTypes, kNationalTypes, kDecimalTypes}, {kGlobals, kGlobals4, kGlobals10, kGlobals11},
                              {kFunctions, kFunctions4}, {kReserved4, kReserved10, kReserved11})},
    };
    // Serves a server code without an entry above: the common keywords and options keep their
    // colours, and the four tables between them are empty.
    static const Tables otherServer = SqlTables({}, {}, {}, {});
    const auto found = byServer.find(syntax.server);
    return found != byServer.end() ? found->second : otherServer;
}

} // namespace pwk
