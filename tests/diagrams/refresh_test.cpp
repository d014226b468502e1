/*
 * Makes random edits to the project and checks after each round that every open diagram agrees
 * with its model. A refresh must remove graphs whose model object is gone and leave one box per
 * class of the system. Storing the layout and refreshing again must then change nothing.
 */
#include "support/random_editor.h"
#include "support_ui/diagram_test.h"

#include <set>

namespace pwk {
namespace {

class Refresh : public DiagramTest
{
protected:
    // Joins the id of the model object with the graph's stored text, so two refreshes can be
    // compared regardless of graph order. A multiset keeps duplicates visible.
    static std::multiset<std::string> TextsOf(const CPwkBaseDoc& diagram)
    {
        std::multiset<std::string> texts;
        for (const auto& graph : diagram.GetGraphList().GetGraphs())
        {
            const ModelGraph* shown = ModelGraph::Alive(*graph);
            texts.insert(shown ? std::to_string(shown->GetModelObject()->GetId()) + graph->GetSerializedString()
                               : "dead");
        }
        return texts;
    }
};

TEST_F(Refresh, FollowsRandomEditsAndIsSettledAfterOneRun)
{
    NewProject();
    m_script.CancelWhateverComes();
    RandomEditor editor(11, {&Project()});
    std::size_t mostGraphs = 0;
    for (int round = 0; round < 80; ++round)
    {
        editor.Edit(12);
        for (CMMOMTModel* model : std::initializer_list<CMMOMTModel*>{&Model(), Project().GetDynamicModel()})
        {
            CMMSystem* system = model->GetCurrentSystem();
            // Opens a diagram for the current system unless one already shows it.
            if (std::ranges::count(App().GetDiagramDocuments(), system, &CPwkBaseDoc::GetSystem) == 0)
                App().OpenSystemDiagram(*system);
        }
        for (CPwkBaseDoc* diagram : App().GetDiagramDocuments())
        {
            // Painted first while it is stale, as between a change and the idle pass.
            diagram->GetFirstView()->GetWidget().grab(QRect(0, 0, 300, 300));
            // The edits may have removed the system, and such a diagram is closed instead of
            // checked.
            if (!diagram->GetSystem())
            {
                diagram->OnCloseDocument();
                continue;
            }
            diagram->RefreshViews();
            const auto texts = TextsOf(*diagram);
            ASSERT_EQ(texts.count("dead"), 0u) << "round " << round;
            ASSERT_EQ(std::ssize(diagram->GetGraphList().GetAll<CClassGraph>()),
                      std::ranges::count_if(Model().GetClassList(), [&](const CMMClass* shown) {
                          return shown->IsInSystem(diagram->GetSystem());
                      }));
            diagram->StoreLayout();
            diagram->RefreshViews();
            ASSERT_EQ(TextsOf(*diagram), texts) << "round " << round;
            mostGraphs = std::max(mostGraphs, texts.size());
        }
    }
    // Guards against a run whose diagrams stayed so small that the checks proved little.
    EXPECT_GT(mostGraphs, 20u);
}

} // namespace
} // namespace pwk
