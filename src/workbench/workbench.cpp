/*
 * Keeps the one running Workbench within reach of GetWorkbench, from its construction until its
 * destruction.
 */
#include "workbench/workbench.h"

#include <cassert>

namespace pwk {

namespace {

Workbench* g_workbench = nullptr;

} // namespace

Workbench::Workbench()
{
    assert(!g_workbench);
    g_workbench = this;
}

Workbench::~Workbench()
{
    g_workbench = nullptr;
}

Workbench& GetWorkbench()
{
    assert(g_workbench);
    return *g_workbench;
}

} // namespace pwk
