#pragma once

#include "editor/syntax.h"

namespace pwk {

/// What is open at a line's start. Each further level of a nested comment adds one to `Comment`.
enum class LexState
{
    Code = 1,
    SingleQuoted = 2,
    DoubleQuoted = 3,
    Comment = 4,
};

struct Token
{
    int start;
    int end;
    ColourKind kind;
};

/// Answers the state at the start of the next line. Lists the coloured tokens too, when given a place for them.
LexState ScanLine(const Syntax& syntax, std::u32string_view line, LexState state, std::vector<Token>* tokens = nullptr);

} // namespace pwk
