/*
 * Prepares memory, sandbox and display before Qt starts, because QApplication picks its platform
 * when constructed, then runs the benchmarks.
 */
#include "harness/sandbox.h"
#include "platform/base/memory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    pwk::KeepFreedMemory();
    const pwk::Sandbox sandbox;
    pwk::UseNoDisplay();
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
