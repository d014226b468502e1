#include "dialogs/dynamic/state_dlg.h"

#include "model/dynamic/state.h"

#include <algorithm>
#include <array>

namespace pwk {

namespace {

constexpr std::array kOfferedKinds = {CMMState::Kind::Initial, CMMState::Kind::Simple, CMMState::Kind::Final};

} // namespace

CStateDlg::CStateDlg()
{
    using namespace controls;
    using S = CMMState;

    Page general{"General", 809};
    general.controls = {
        Choice(Type, "&Type", {"Initial", "Simple", "Final"})
            .Bind([this] { return GetTypeIndex(); }, [this](int index) { SetTypeIndex(index); }),
        Edit(Entry, "&Entry").Bind(&S::GetEntry, &S::SetEntry),
        Text(Do, "&Do").Bind(&S::GetDo, &S::SetDo),
        Edit(Exit, "E&xit").Bind(&S::GetExit, &S::SetExit),
        Text(Description, "&Description").Bind(&S::GetDescription, &S::SetDescription),
    };
    BuildFrame({
        .header = {Edit(Name, "&Name").Bind(&S::GetName, &S::SetName).Validate(FieldRule::ObjectName)},
        .pages = {general},
        .size = {500, 360},
    });
}

int CStateDlg::GetTypeIndex() const
{
    const auto found = std::ranges::find(kOfferedKinds, Edited<CMMState>().GetKind());
    return found == kOfferedKinds.end() ? -1 : int(found - kOfferedKinds.begin());
}

void CStateDlg::SetTypeIndex(int index)
{
    Edited<CMMState>().SetKind(kOfferedKinds.at(index));
}

void CStateDlg::UpdateControls()
{
    const CMMState::Kind kind = Edited<CMMState>().GetKind();
    m_controls.Enable({Entry, Do, Exit}, kind != CMMState::Kind::Initial && kind != CMMState::Kind::Final);
}

bool CStateDlg::Store()
{
    StoreDirty({Description, Name, Type, Entry, Do, Exit});
    return true;
}

} // namespace pwk
