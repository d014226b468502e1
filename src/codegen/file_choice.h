#pragma once

#include "codegen/output_file.h"

#include <memory>
#include <string>

// Settles where the generated files go, asking the user where a stored path will not do.
namespace pwk {

class CMMClass;
class CMMOMT;

enum class FileKind
{
    Header,
    Source,
};

/// Creates the project's own header or source. Null when the user cancels, or after a message about the file.
std::unique_ptr<COutputFile> OpenGenerationFile(CMMOMT& project, FileKind kind);

/// Remembers the file in the project, for the next run.
void StoreGenerationFile(CMMOMT& project, FileKind kind, const COutputFile& file);

/// The full path of a class's own file.
std::string ClassFilePath(const CMMClass& cls, FileKind kind);

/// Settles the files of every class, and lists those of the generated classes in the project, each once.
/// False when the user cancels, or after a message about a file.
bool PrepareClassFiles(CMMOMT& project);

} // namespace pwk
