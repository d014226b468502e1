#pragma once

#include "model/handle.h"
#include "model/system.h"
#include "platform/ui/graph_document.h"

namespace pwk {

class CMMOMTModel;
struct GraphTool;

/// The diagram of one system. It is never saved: the refresh builds its graphs from the model, and what the drawing
/// adds is kept in the model as layout texts.
class CPwkBaseDoc : public CGrBaseDoc
{
public:
    enum class Type
    {
        ClassDiagram = 1,
        StateDiagram = 2
    };

    CPwkBaseDoc();

    virtual Type GetGraphDocType() const = 0;
    /// These three answer null once the system is deleted, or the project closed.
    CMMSystem* GetSystem() const { return m_system.Get(); }
    CMMOMT* GetProject() const { return m_system.GetProject(); }
    CMMOMTModel* GetDocModel() const;

    /// Binds the document to the preset system, or to a new one that the user names.
    bool OnNewDocument() override;
    void OnCloseRequest() override { CloseDiagramDocument(); }
    /// Stores the layout and the closed flag, and destroys the document, unless the user declines.
    void CloseDiagramDocument();

    void SetTitle(const std::string& title) override;
    void SetTitleFromSystem();

    /// Makes the graphs agree with the model. New boxes without a layout step diagonally from `placement`.
    void RefreshGraphics(Point placement);
    /// The same, for the part of the diagram that its window shows.
    void RefreshViews();

    /// The system's settings text as it stands now.
    std::string GetDocumentKey(bool open) const;
    /// Stores the settings text and the layout text of every graph in the model, and clears the modified flag.
    void StoreLayout(bool open = true);

    /// May the tool's link start at `first`, or with `second` given, join the two?
    virtual bool AcceptThisObject(const GraphTool& tool, CBaseGraph& first, CBaseGraph* second) const = 0;
    /// What the tools make in the model. A link gets its graph from the next refresh.
    virtual CBaseGraph* CreateBox(const Rect& rect) = 0;
    virtual void CreateLink(const GraphTool& tool, CBaseGraph& first, CBaseGraph& second) = 0;
    /// New objects go to the model's current system, so this comes before creating any.
    void MakeSystemCurrent();

protected:
    virtual void SyncGraphs(CMMSystem& system, Point placement) = 0;

private:
    CMMSystem* AskNewSystem(CMMOMT& project) const;

    Handle<CMMSystem> m_system;
};

} // namespace pwk
