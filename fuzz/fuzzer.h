#pragma once

#include "harness/sandbox.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pwk {

/// Each fuzzer defines this. It runs in a sandbox.
void Fuzz(std::string_view input);

inline void Expect(bool holds, std::string_view promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
    std::abort();
}

} // namespace pwk

// NOLINTNEXTLINE(misc-definitions-in-headers): a fuzzer is one source file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pwk::Sandbox sandbox;
    pwk::Fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}
