/*
 * Supplies the texts that name the product and its release, built on constants set at build time,
 * and finds the files shipped with it.
 */
#include "shell/product.h"

#include "platform/base/file.h"
#include "platform/base/path.h"

namespace pwk {

std::string GetVersion()
{
    return PWK_VERSION;
}

std::string GetReleaseText()
{
    return "Release " + GetVersion();
}

std::string GetCopyrightText()
{
    return PWK_COPYRIGHT;
}

std::string GetContactText()
{
    return PWK_CONTACT;
}

std::string GetProductTitleLine()
{
    return std::string("SV® ") + kProductName + "®  " + GetReleaseText();
}

std::string ShippedFilePath(std::string_view name)
{
    const std::string beside = JoinPath(ProgramFolder(), name);
    // A file beside the program wins over one in the data folder. The second path is returned
    // without a test, so a caller may get one that does not exist.
    return FileExists(beside) ? beside : AbsolutePath(JoinPath(PWK_DATA_FROM_PROGRAM, name), ProgramFolder());
}

} // namespace pwk
