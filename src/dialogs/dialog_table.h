#pragma once

#include "workbench/dialog_key.h"

#include <memory>

namespace pwk {

class CPwkDlg;

/// A dialog for the key, still without an object; null for a key that has none.
std::unique_ptr<CPwkDlg> MakeDialog(DialogKey key);

} // namespace pwk
