// The collection templates that code of the template kinds names.
#pragma once

#include "stdafx.h"

template <class Element, class Argument>
class CList : public CObject
{
};

template <class Key, class KeyArgument, class Value, class ValueArgument>
class CMap : public CObject
{
};
