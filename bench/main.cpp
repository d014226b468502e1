#include "harness/sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const pwk::Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
