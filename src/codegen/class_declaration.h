#pragma once

namespace pwk {

class CMMClass;
class COutputFile;

/// Writes the class's declaration, or reports that no code is generated for it.
void GenerateHeader(COutputFile& file, CMMClass& cls);

} // namespace pwk
