#pragma once

#include "platform/graph/page_layout.h"
#include "platform/ui/tolm_dlg.h"

#include <functional>

class QLabel;
class QSpinBox;

namespace pwk {

class CGraphList;

/// Asks on how many pages a whole diagram is to fit, and shows how it would be cut.
class CGlobalPrintDlg : public CTolmDlg
{
public:
    CGlobalPrintDlg(const CGraphList& list, PageCount pages, std::function<PageLayout(PageCount)> layOut);

    PageCount GetPages() const;
    std::string GetDialogName() const override { return "Global print"; }
    int GetHelpContext() const override { return 265; }

private:
    void ShowLayout();

    const CGraphList& m_list;
    std::function<PageLayout(PageCount)> m_layOut;
    QSpinBox* m_across;
    QSpinBox* m_down;
    QLabel* m_sketch;
    QLabel* m_summary;
};

} // namespace pwk
