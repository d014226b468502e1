/*
 * Times a walk through the server list of the client library. It writes an sv.ini with the wanted
 * number of server sections, loads the library at run time and asks for the first and the next
 * name until the answer is zero. The settings have to be on disk before the walk, and are removed
 * after it.
 */
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/dbclient/redor32.h"
#include "repository/db_library.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fmt/core.h>

// The login dialog lists every server of sv.ini through the client library.
namespace pwk {
namespace {

void ListServersOfSvIni(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::string settings = "[Global]\ntime_out=30\n";
    for (int i = 0; i < count; ++i)
        settings += fmt::format("\n[Server team {0}]\nHost=db{0}.example.org\nPort=5432\nDatabase=svmm\n", i);
    MakeFolders(SettingsFolder());
    WriteFile(JoinPath(SettingsFolder(), "sv.ini"), settings);

    void* const library = dlopen(DefaultDbLibraryPath().c_str(), RTLD_NOW);
    const auto first = reinterpret_cast<decltype(&dbgetfirstserver)>(dlsym(library, "dbgetfirstserver"));
    const auto next = reinterpret_cast<decltype(&dbgetnextserver)>(dlsym(library, "dbgetnextserver"));
    char name[DbServerNameSize];
    int listed = 0;
    for (auto _ : state)
    {
        listed = 0;
        for (int found = first(name, 0, 0, 0); found; found = next(name))
            ++listed;
    }
    dlclose(library);
    RemoveFile(JoinPath(SettingsFolder(), "sv.ini"));
    // With 250 sections written, the walk has to give 251 names. The count restarts in each
    // iteration, so this checks the last walk.
    if (listed != count + 1)
        state.SkipWithError("not every server was listed");
}
BENCHMARK(ListServersOfSvIni)->Arg(250)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
