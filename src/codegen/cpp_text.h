#pragma once

#include <string>
#include <string_view>

// Fits what the user typed into the C++ around it.
namespace pwk {

/// The trimmed text on a new line, each of its lines behind the indent. No line break follows.
std::string IndentedText(std::string_view text, std::string_view indent);

/// The same as "//" comment lines.
std::string CommentBlock(std::string_view text, std::string_view indent);

/// A text for "//" comments: none of its lines ends in a backslash, which would join the next line to it.
std::string WithoutLineSplices(std::string_view text);

/// A text that cannot end the block comment around it.
std::string WithoutCommentEnds(std::string_view text);

/// "(int a = 1) : b(a)" gives "(int a) : b(a)".
std::string WithoutDefaultArguments(std::string_view signature);

/// The type and the name of a variable. A type such as "char %s[20]" says where the name goes.
std::string Declarator(std::string_view type, std::string_view name);

/// A default value such as ".Empty()" continues the attribute's name, whereas ".5" is assigned to it.
bool IsMemberAccess(std::string_view value);

} // namespace pwk
