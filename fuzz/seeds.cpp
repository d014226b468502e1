// fuzz_seeds <folder>: writes a few sound inputs for each fuzzer into a folder of that fuzzer's name.

#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/graph/layout_text.h"
#include "support/handmade_file.h"

// A first run creates one folder per fuzzer name, and a call with any other number of arguments
// stops with 2 before touching the disk.
int main(int argc, char** argv)
{
    using namespace pwk;
    if (argc != 2)
        return 2;

    int count = 0;
    // The counter is shared by all folders, so numbers are not reused: the seven project files
    // take seed1 to seed7, and the layout text becomes seed8 in its own folder.
    const auto add = [&](std::string_view fuzzer, std::string_view input) {
        const std::string folder = JoinPath(argv[1], fuzzer);
        MakeFolders(folder);
        WriteFile(JoinPath(folder, "seed" + std::to_string(++count)), input);
    };
    for (const int version : {3, 5, 8, 11, 13, 19, 21})
        add("project_file", HandmadeFile(version).Bytes());
    add("layout_text", FormatLayoutText({.type = 9, .id = 3, .first = 1, .second = 2, .geometry{.bends{{1, 2}}}}));
    add("rtf_base_file", R"({\rtf1{\fonttbl{\f0 A;}}{\stylesheet{\snext0 Normal;}{\s1\b heading 1;}}\plain x\par})");
    add("catalogue", ReadFile(SourcePath("examples/shop.catalogue")));
    add("catalogue",
        "database \"a \"\"b\"\r\ntable é specified\r\nprocedure p validated\nuses é\nselect 1\ncomment a\n");
    add("raw_write", "update Att set AttOrd = AttOrd + 10000, AttNam = cast(AttOrd + 10000 as text) where IdCls = $1");
    // Everything after the two hyphens is an SQL comment, so the quotes, brackets and comment sign
    // in it open nothing.
    add("raw_write", "delete from CliGraph where IdObj = 12 and IdMod = $1 -- /* ' \"x\" [y] $a$ E'\\'' ; 1e5");
    add("profile", "; note\n[Window size]\nMaximized = 1\n\n[Debug]\nMessage File=\" a \"\n");
}
