#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pwk {

/// A piece of RTF. Plain text is escaped as it turns into one, so no model text can reach a report as markup.
class RtfText
{
public:
    RtfText(std::string_view plain);
    RtfText(const std::string& plain) : RtfText(std::string_view(plain)) {}
    RtfText(const char* plain) : RtfText(std::string_view(plain)) {}

    static RtfText FromMarkup(std::string markup);

    const std::string& Markup() const { return m_markup; }

    friend RtfText operator+(RtfText left, const RtfText& right)
    {
        left.m_markup += right.m_markup;
        return left;
    }

private:
    RtfText() = default;

    std::string m_markup;
};

/// Shows the text and lists it in the document's index.
RtfText VisibleIndexEntry(std::string_view text);

/// Only lists a text in the index, each level below the one before.
RtfText HiddenIndexEntry(std::initializer_list<std::string_view> levels);

/// The same for a table cell, where some word processors would show a hidden entry.
RtfText IndexField(std::initializer_list<std::string_view> levels);

} // namespace pwk
