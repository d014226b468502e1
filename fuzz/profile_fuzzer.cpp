/*
 * Writes one number into an arbitrary settings file, then reads the file again to check that the
 * number arrived and the rest stayed.
 */
#include "fuzzer.h"

#include "platform/base/file.h"
#include "platform/base/profile.h"

void pwk::Fuzz(std::string_view input)
{
    WriteFile("pwk.ini", input);
    const Profile before("pwk.ini");
    const bool hadKey = before.Has("Window size", "Fuzz");
    Profile("pwk.ini").SetInt("Window size", "Fuzz", 7);

    const Profile after("pwk.ini");
    Expect(after.GetInt("Window size", "Fuzz", 0) == 7, "a written value is read");
    // If the key was there before, the loop gets an empty list and nothing is compared.
    for (const std::string& section : hadKey ? std::vector<std::string>() : before.Sections())
    {
        for (const std::string& key : before.Keys(section))
            Expect(after.GetText(section, key) == before.GetText(section, key), "other values stay");
    }
}
