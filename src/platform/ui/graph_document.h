#pragma once

#include "platform/graph/graph_list.h"
#include "platform/ui/document.h"

namespace pwk {

/// A document that is a list of graphs.
class CGrBaseDoc : public Document
{
public:
    CGrBaseDoc();

    bool AllowsSeveralViews() const override { return true; }

    CGraphList& GetGraphList() { return m_graphList; }
    const CGraphList& GetGraphList() const { return m_graphList; }

private:
    CGraphList m_graphList;
};

} // namespace pwk
