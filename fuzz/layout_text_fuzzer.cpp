/*
 * Formats a layout that could be parsed, and checks that parsing it again gives an equal one.
 */
#include "fuzzer.h"

#include "platform/graph/layout_text.h"

void pwk::Fuzz(std::string_view input)
{
    if (const auto layout = ParseLayoutText(input))
        Expect(ParseLayoutText(FormatLayoutText(*layout)) == layout, "a layout comes back the same");
}
