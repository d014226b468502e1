/*
 * Runs every linked test under GoogleMock, each in its own sandbox.
 */
#include "harness/sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    pwk::SandboxEachTest();
    return RUN_ALL_TESTS();
}
