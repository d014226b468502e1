// Apart from the other sources, since it alone compiles differently in each checkout.

#include "harness/sandbox.h"
#include "platform/base/path.h"

std::string pwk::SourcePath(std::string_view name)
{
    return JoinPath(PWK_SOURCE_FOLDER, name);
}
