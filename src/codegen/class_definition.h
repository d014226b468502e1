#pragma once

namespace pwk {

class CMMClass;
class COutputFile;

/// Defines the static attributes and the operations of a class that is generated.
void GenerateSource(COutputFile& file, CMMClass& cls);

} // namespace pwk
