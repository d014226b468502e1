#pragma once

namespace pwk {

class CMMOMT;

/// Diagrams are not saved as documents: what their windows add to the model is kept in the model, as texts.
namespace CViewLayoutSaver {

/// Stores the layout of every open diagram of the project in its model.
void StoreViewLayouts(const CMMOMT& project);
/// The same, then saves the project. False when cancelled or failed.
bool SaveProject(CMMOMT& project, bool saveAs);
/// Opens the diagrams that were open when the project was saved.
void RestoreViewLayouts(CMMOMT& project);

} // namespace CViewLayoutSaver

} // namespace pwk
