#include "harness/sandbox.h"

#include <QApplication>
#include <gmock/gmock.h>

// Fontconfig keeps its configuration until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    pwk::SandboxEachTest();
    pwk::UseNoDisplay();
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
