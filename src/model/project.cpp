/*
 * Runs a project as a whole: it makes, walks and destroys the three models, hands out object ids
 * and counts changes toward the autosave. Checks and resets cover the project's own part through
 * CMMOMTModel and each model from GetModels, while the deletion of a system goes to the model that
 * holds it. m_state decides whether a change is taken, whether it counts and whether a message is
 * accepted. The walks test no model for null, so they need a project whose three models exist.
 */
#include "model/project.h"

#include "model/dynamic/dynamic_model.h"
#include "model/link/repository_link.h"
#include "model/static/static_model.h"
#include "model/use_case_model.h"
#include "platform/base/file.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk {

namespace {

constexpr ObjectId kProjectId = 100;
constexpr std::size_t kLongestName = 255;

/// The states in which changes are the work of the generator or the repository, and bring no autosave nearer.
constexpr auto kUncountedStates = StateFlags::FromWord(0x9f0);

} // namespace

CMMOMT::CMMOMT(CMMPWK* root, std::string name)
    : CMMOMTModel(this, kProjectId, std::move(name)), m_root(root), m_identity(std::make_shared<CMMOMT*>(this)),
      m_lastObjectId(kProjectId)
{
    m_useCaseModel = std::make_unique<CMMOMTUseCase>(this, m_name + "_Use_Case");
    m_staticModel = std::make_unique<CMMOMTStatic>(this, m_name + "_Static");
    m_dynamicModel = std::make_unique<CMMOMTDynamic>(this, m_name + "_Dynamic");
    AddBasicTypes();

    m_state = ProjectState::Ready;
    SetChangeFlags(kRefreshOnly);
    m_messages.clear(); // The making of the default systems is of no interest to the user.
    ReportMessage(Msg::ProjectInitialized, this, nullptr, m_name);
}

CMMOMT::~CMMOMT()
{
    m_state.Set(ProjectState::Destroying);
    // Handles that watch m_identity expire before the first element goes.
    m_identity.reset();
    if (!m_backupFilePath.empty())
        RemoveFile(m_backupFilePath);

    // Every element turns to the project as it goes, so they all go while the project is whole.
    m_useCaseModel.reset();
    m_staticModel.reset();
    m_dynamicModel.reset();
    m_systems.Clear();
}

std::vector<CMMOMTModel*> CMMOMT::GetModels() const
{
    return {m_useCaseModel.get(), m_staticModel.get(), m_dynamicModel.get()};
}

// The counter starts at 100, so the first id tried in a new project is 101. An id still in the
// index is passed over, and 0 is never given.
ObjectId CMMOMT::NewObjectId()
{
    // A file can bring the counter to its end, and it then wraps round.
    do
        ++m_lastObjectId;
    while (m_lastObjectId == 0 || m_elements.Find(m_lastObjectId));
    return m_lastObjectId;
}

CMMBaseClass* CMMOMT::FindIndexed(ObjectId id) const
{
    return m_elements.Find(id);
}

bool CMMOMT::IsModelOrSelf(const CMMBaseClass* element) const
{
    return element == this || element == m_useCaseModel.get() || element == m_staticModel.get() ||
           element == m_dynamicModel.get();
}

std::string CMMOMT::SetName(std::string name)
{
    // Cut to 255 characters first, so MakeIdentifier never works on more.
    name = name.empty() ? "Project" : CStringTool::MakeIdentifier(FirstCharacters(name, kLongestName));
    SetFilePath({});
    return Change(m_name, std::move(name));
}

void CMMOMT::ReInitialize()
{
    m_state = ProjectState::Initialising;
    for (CMMOMTModel* model : GetModels())
        model->ReInitialize();
    CMMOMTModel::ReInitialize();
    ClearMessages();

    m_generateBackPointer = true;
    for (std::string* text :
         {&m_sourcePreText, &m_sourcePostText, &m_headerPreText, &m_headerPostText, &m_name, &m_description,
          &m_headerFileName, &m_sourceFileName, &m_rtfFileName, &m_rtfBaseFileName, &m_typeOperation, &m_argumentList,
          &m_typeAttribute, &m_repositoryUser, &m_repositoryPassword, &m_repositoryServer, &m_defaultDatabaseName})
        text->clear();
    m_types.Clear();
    AddBasicTypes();

    m_backupDue = false;
    m_state = ProjectState::Ready;
    ReportMessage(Msg::ReInitializing, nullptr, nullptr);
}

CMMOMTModel* CMMOMT::FindModelOf(const CMMSystem* system) const
{
    for (CMMOMTModel* model : GetModels())
    {
        if (model->ContainsSystem(system))
            return model;
    }
    return nullptr;
}

void CMMOMT::DeleteSystem(CMMSystem* system)
{
    // A system found in none of the three models is left to the base class. The qualified name
    // below matters: a plain DeleteSystem would call this override again without end.
    if (CMMOMTModel* model = FindModelOf(system))
        model->DeleteSystem(system);
    else
        CMMOMTModel::DeleteSystem(system);
}

void CMMOMT::DeleteSystemKeepObjects(CMMSystem* system)
{
    if (CMMOMTModel* model = FindModelOf(system))
        model->DeleteSystemKeepObjects(system);
    else
        CMMOMTModel::DeleteSystem(system);
}

bool CMMOMT::AcceptsMessages() const
{
    // A load from the repository may report even if Loading is set as well.
    return m_state.Has(ProjectState::RepositoryLoad) ||
           !m_state.HasAny(ProjectState::Loading | ProjectState::Destroying);
}

void CMMOMT::SetModified(ModifiedFlags flags)
{
    // What comes from the repository is not in the project's file yet.
    if (m_state.HasAny(kProjectBusy) && !m_state.Has(ProjectState::RepositoryLoad))
        return;
    if (flags.Has(Modified::Unsaved | Modified::Counted) && !m_state.HasAny(kUncountedStates))
    {
        // Stops at 0: 100 gives 99, 1 gives 0 and makes the backup due, and 0 or less gives 0
        // again. The next line can only raise m_backupDue, so further changes do not withdraw a
        // backup.
        m_autosaveCountdown = std::max(m_autosaveCountdown, 1) - 1;
        m_backupDue = m_backupDue || m_autosaveCountdown == 0;
    }
    // Also reached in the uncounted states: such a change marks the project without bringing the
    // autosave nearer.
    MarkChangeWord(flags);
}

void CMMOMT::SetModifiedTimes(ModifiedFlags flags, std::uint64_t times)
{
    if (times == 0)
        return;
    if (m_state.HasAny(kProjectBusy) && !m_state.Has(ProjectState::RepositoryLoad))
        return;
    if (flags.Has(Modified::Unsaved | Modified::Counted) && !m_state.HasAny(kUncountedStates))
    {
        // Worked out in 64 bits, as `times` may exceed what an int holds: 100 left and 250 changes
        // give -150, which is stored as 0 and makes the backup due, just as 250 single calls
        // would.
        const std::int64_t left = std::int64_t(m_autosaveCountdown) - std::int64_t(times);
        m_autosaveCountdown = int(std::max<std::int64_t>(left, 0));
        m_backupDue = m_backupDue || m_autosaveCountdown == 0;
    }
    MarkChangeWord(flags);
}

bool CMMOMT::IsAnyModelMarked() const
{
    const auto isMarked = [](const CMMOMTModel* model) { return model->GetChangeFlags().Has(Modified::Refresh); };
    return isMarked(this) || std::ranges::any_of(GetModels(), isMarked);
}

bool CMMOMT::TestAndSetMarks()
{
    // Read before the marks are set, or the answer would always be true.
    const bool wasMarked = IsAnyModelMarked();
    SetChangeFlags(GetChangeFlags() | Modified::Refresh);
    for (CMMOMTModel* model : GetModels())
        model->SetChangeFlags(model->GetChangeFlags() | Modified::Refresh);
    return wasMarked;
}

void CMMOMT::ClearMarks()
{
    ClearChangeMark();
    for (CMMOMTModel* model : GetModels())
        model->ClearChangeMark();
}

void CMMOMT::Check(CheckFlags flags)
{
    // Without a connection a repository check ends here, before ClearErrors, so the error flags
    // stay as the previous check left them.
    if (flags.Has(checkRepository) && HasRepositoryLinks() && !GetRepositoryLink()->GetConnection())
        return;
    ReportMessage(Msg::CheckStart, this, nullptr);
    ClearErrors();
    if (flags.Has(checkEmptyDescription) && m_description.empty())
        ReportFinding(Msg::EmptyDescription, this, nullptr, m_name);
    CMMOMTModel::Check(flags);
    for (CMMOMTModel* model : GetModels())
        model->Check(flags);
    ReportMessage(Msg::CheckComplete, this, nullptr);
}

bool CMMOMT::HasErrors() const
{
    return GetErrorFlag() || std::ranges::any_of(GetModels(), &CMMOMTModel::GetErrorFlag);
}

void CMMOMT::ClearErrors()
{
    SetErrorFlag(false);
    for (CMMOMTModel* model : GetModels())
        model->SetErrorFlag(false);
}

bool CMMOMT::HasRepositoryLinks() const
{
    return m_staticModel->HasRepositoryLinks();
}

void CMMOMT::RemoveType(std::string_view name)
{
    m_types.Remove(CStringTool::Trim(name));
}

void CMMOMT::RebuildTypeList()
{
    // Walks a copy, because RemoveUnusedType may take names out of m_types, which would upset a
    // loop over the list itself. The names are moved out of the copy, not out of the list.
    for (std::string& name : std::vector<std::string>(m_types.begin(), m_types.end()))
        m_staticModel->RemoveUnusedType(std::move(name));
    // Comes after the pass, which may have dropped basic types that nothing uses.
    AddBasicTypes();
}

} // namespace pwk
