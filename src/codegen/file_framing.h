#pragma once

#include <string_view>
#include <vector>

// What a generated file holds around its classes. `fileName` is how the file calls itself in its banner.
namespace pwk {

class CMMClass;
class CMMOMT;
class COutputFile;

void WriteHeaderPrologue(COutputFile& file, const CMMOMT& project, std::string_view fileName);
void WriteHeaderEpilogue(COutputFile& file, const CMMOMT& project, std::string_view fileName);

/// Declares every class of the project, and its list and dictionary types.
void WriteForwardReferences(COutputFile& file, const CMMOMT& project);

/// Ends with the include of the project's header.
void WriteSourcePrologue(COutputFile& file, const CMMOMT& project, std::string_view fileName);
void WriteSourceEpilogue(COutputFile& file, const CMMOMT& project);

/// The serialisation macros of the classes, and the debugging allocator that may only follow them.
void WriteImplementSerial(COutputFile& file, const CMMOMT& project, const std::vector<CMMClass*>& classes);

} // namespace pwk
