#pragma once

#include <string>

namespace pwk {

/// The help context that the map file gives a command or a kind of window; 0 when it gives none or cannot be read.
///
/// The file is a heading, any remarks, then a line that begins with a digit and one more line, neither of which is an
/// entry, and then the entries: "<id> <context> <anything>". The context -1 stands for none.
int LookupHelpContext(unsigned id, const std::string& path);

/// The same from pwk.msg: the one in the working folder, or else the one that ships with the program.
int LookupHelpContext(unsigned id);

} // namespace pwk
