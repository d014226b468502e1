#pragma once

#include "platform/dbclient/db_types.h"

#include <cstddef>

// The database client library. The program never links it: it loads the file and looks the entry points up by name.
// Unless said otherwise, an `int` answer is 1 for success and 0 for failure, whose reason goes to the error handler.
namespace pwk {

/// One connection.
struct DBPROCESS;

/// What a pointer points to. In a call, the negative code marks an output parameter.
enum DBTYPE : int
{
    SQLCHAR = 47, ///< a zero-terminated text; `DbTextSize` bytes where the library fills it
    SQLINT1 = 48,
    SQLINT2 = 52,
    SQLINT4 = 56,
    SQLDATETIM4 = 58,
};

/// A list of these ends with a null pointer.
struct DBARG
{
    void* data = nullptr;
    int type = 0;
};

/// The repository stores no longer text than this.
constexpr std::size_t DbTextCharacters = 255;
constexpr std::size_t DbTextSize = 4 * DbTextCharacters + 1;
constexpr std::size_t DbClientTypeSize = 256;
constexpr std::size_t DbServerNameSize = 320;

/// The return statuses of the repository's procedures.
enum DBSTATUS : int
{
    DbDone = 0,
    DbUnknownUser = 21001,
    DbLocked = 21002,
    DbReadOnly = 21003,
    DbUnknownKey = 21004,
    DbNameTaken = 21005,
};

using DBERRORHANDLER = int (*)(DBPROCESS*, int severity, int number, const char* text);
using DBMESSAGEHANDLER = int (*)(DBPROCESS*, int number, int state, int severity, const char* text, int line);
using DBIDLEHANDLER = void (*)(DBPROCESS*, void* context);

// Parameters without a name are reserved, and are passed as 0.
extern "C" {
#pragma GCC visibility push(default)

void dbgetconnectAPIversion(std::int32_t* major, std::int32_t* minor);
int dbinitopenclient(int, int);
void dbexitopenclient(int);
/// The module is the path of the library's file.
int dbgetopenclienttype(char* description, const char** module, int, int);
void dbsetcallbackhandlers(DBERRORHANDLER onError, DBMESSAGEHANDLER onMessage, int, int);
/// The handler runs whenever a request or a call on that connection has finished.
void dbsetidlecallback(DBPROCESS*, DBIDLEHANDLER onIdle, void* context, int);

int dbgetfirstserver(char* name, int, int, int);
int dbgetnextserver(char* name);

/// The time-out also limits the wait for every later answer.
DBPROCESS* dbconnect(const char* server, const char* user, const char* password, const char* host,
                     const char* application, int timeoutSeconds, int, int);
void dbdisconnect(DBPROCESS*);
int dbisdead(DBPROCESS*);
/// 0 dead, 1 idle, 2 holding results.
int dbgetconnectionstatus(DBPROCESS*);
int dbusedb(DBPROCESS*, const char* database, int);
const char* dbnamedb(DBPROCESS*);

int dbcrackdate(DBPROCESS*, DBDATEREC* parts, const DBDATETIME* value);
int dbconvertdata(DBPROCESS*, int sourceType, const void* source, int, int targetType, void* target, int);

/// Runs one statement and keeps all its rows until the next request.
int dbcallrequest(DBPROCESS*, const char* text);
/// Reads the row that `state` counts, from 0, and steps on; 0 after the last. The format has a token for each output:
/// %s text, %ld or %l 32 bits, %d or %h 16 bits, %c 8 bits, %sdt `DBDATETIM4`. No format reads one `DBDATETIME`.
int vdbscanf(DBPROCESS*, int* state, const char* format, void* const* outputs);
int dbscanf(DBPROCESS*, int* state, const char* format, ...);
void dbendrequest(DBPROCESS*);
int dbcancelquery(DBPROCESS*);
int dbgetrequesttext(DBPROCESS*, char* text, int size);
int dbgetrequesttextlength(DBPROCESS*);

/// Calls "database..procedure,@first,@second" with an argument for each name.
int vdbcallproc(DBPROCESS*, const char* text, const DBARG* arguments);
int dbcallproc(DBPROCESS*, const char* text, ...);
/// Fetches the return status and the output parameters, in the order of the call.
int vdbendproc(DBPROCESS*, void* status, int statusType, const DBARG* outputs);
int dbendproc(DBPROCESS*, void* status, int statusType, ...);

// The rows of the last request, one column at a time. Columns count from 1, and their data is text.
int dbgetresult(DBPROCESS*, int);
int dbgetnumrows(DBPROCESS*);
int dbgetnumcols(DBPROCESS*);
int dbgetcolinfo(DBPROCESS*, int column, char* name, int size);
int dbcolbind(DBPROCESS*, int column, int type, void* target, int, int);
int dbgetnextrow(DBPROCESS*, int);
/// 1 on a row, else 0.
int dbgetrowtype(DBPROCESS*);
const char* dbgetcoldata(DBPROCESS*, int column);
int dbgetcollen(DBPROCESS*, int column);
// Neither engine yields compute rows, so these answer -1: there is none.
int dbgetaltop(DBPROCESS*, int, int);
int dbgetaltcolid(DBPROCESS*, int, int);

#pragma GCC visibility pop
}

} // namespace pwk
