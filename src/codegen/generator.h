#pragma once

namespace pwk {

class CMMOMT;

enum class GenerationOutcome
{
    Complete,
    Aborted, ///< by the user, or for want of a file name
    Failed,  ///< some file is not whole, and a message has said why
};

// The two file modes. Each throws `FileError` when one of the project's own files cannot be written.
GenerationOutcome GenerateOneFile(CMMOMT& project);
GenerationOutcome GenerateSeparateFiles(CMMOMT& project);

} // namespace pwk
