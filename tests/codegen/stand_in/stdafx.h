// Just enough of a class library for the generated code to compile and run in the tests.
#pragma once

#include <iostream>
#include <sstream>

#define _DEBUG
// Generated code can allocate through this name as it would through new, with no extra
// bookkeeping.
#define DEBUG_NEW new
#define SVCDBCFILE "database.h"

class CArchive
{
public:
    enum Mode
    {
        store,
        load
    };

    // The archive holds a reference to the stream, so the stream must outlive it; the direction
    // stays as chosen here.
    CArchive(std::iostream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }

    // Writes the bytes of the value as they lie in memory, with no tag or length. A value must
    // therefore be trivially copyable, and the loading side must read the same types in the same
    // order.
    template <class Value>
    CArchive& operator<<(const Value& value)
    {
        m_stream.write(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }

    template <class Value>
    CArchive& operator>>(Value& value)
    {
        m_stream.read(reinterpret_cast<char*>(&value), sizeof value);
        return *this;
    }

private:
    std::iostream& m_stream;
    Mode m_mode;
};

using CDumpContext = std::ostream;

class CObject
{
public:
    virtual ~CObject() = default;
    // Does nothing by default, so a class that overrides it can call its base without a check.
    virtual void Serialize(CArchive&) {}
    virtual void Dump(CDumpContext&) {}
};

class CObList
{
};

class CMapPtrToPtr
{
};

// Leaves the access at public, so members declared after the macro are public until the next
// access label.
#define DECLARE_SERIAL(Class)                                                                                          \
public:                                                                                                                \
    static CObject* CreateObject();                                                                                    \
    static unsigned Schema();

// The cast compiles only if Class derives from Base, and Class needs a default constructor. The
// caller owns the new object.
#define IMPLEMENT_SERIAL(Class, Base, schema)                                                                          \
    CObject* Class::CreateObject()                                                                                     \
    {                                                                                                                  \
        return static_cast<Base*>(new Class);                                                                          \
    }                                                                                                                  \
    unsigned Class::Schema()                                                                                           \
    {                                                                                                                  \
        return schema;                                                                                                 \
    }
