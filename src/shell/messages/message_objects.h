#pragma once

namespace pwk {

class CMMMessage;
class CMMOMT;

/// Opens the property dialogs of the objects that the message names, each at the field that the message is about,
/// and the generated files that it names.
void OpenMessageObjects(const CMMMessage& message, CMMOMT& project);

} // namespace pwk
