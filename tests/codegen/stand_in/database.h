// Just enough of a database library for a generated procedure call to compile and run in the tests.
#pragma once

#include <cstring>
#include <iostream>
#include <string>

using DBRETCODE = int;
using DBINT = int;
using DBCHAR256 = char[256];

enum
{
    FAIL,
    SUCCEED,
    SQLCHAR,
    SQLINT4,
};

struct DBDATETIM4
{
    unsigned short numdays;
    unsigned short nummins;
};

struct CDBDATETIM4 : DBDATETIM4
{
    friend std::ostream& operator<<(std::ostream& out, const CDBDATETIM4& date) { return out << date.numdays; }
};

struct CString : std::string
{
    using std::string::string;

    int GetLength() const { return static_cast<int>(size()); }
    CString Left(int count) const { return substr(0, count).c_str(); }
    char* GetBuffer(int) { return data(); }
    void ReleaseBuffer() {}
};

/// Prints the call of a procedure that takes a number and gives a text, which is always "Ann".
struct CDbConnect
{
    DBRETCODE dbcallproc(const char* call, const DBINT* input, int, DBCHAR256*, int outputType)
    {
        std::cout << call << ' ' << *input << ' ' << (outputType == -SQLCHAR ? "output" : "input") << '\n';
        return SUCCEED;
    }

    DBRETCODE dbendproc(long*, int, DBCHAR256* output, int)
    {
        std::strcpy(*output, "Ann");
        return SUCCEED;
    }

    CDbConnect* OpenDbConnect() { return this; }
};

inline CDbConnect* GetDBLink()
{
    static CDbConnect connection;
    return &connection;
}
