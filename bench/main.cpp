/*
 * Runs the registered benchmarks inside a sandbox that lives until `main` returns.
 */
#include "harness/sandbox.h"
#include "platform/base/memory.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    pwk::KeepFreedMemory();
    const pwk::Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
