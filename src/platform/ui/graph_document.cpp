/*
 * Constructs the document's graph list with the measurer from GetTextMeasurer.
 */
#include "platform/ui/graph_document.h"

#include "platform/ui/qt_canvas.h"

namespace pwk {

CGrBaseDoc::CGrBaseDoc() : m_graphList(GetTextMeasurer()) {}

} // namespace pwk
