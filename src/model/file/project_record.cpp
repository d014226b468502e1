/*
 * Reads and writes the project's record through one set of functions, so the order of the calls is
 * the file's layout and must be the same in both directions. Serialize takes the header first,
 * because the version found there decides which later fields exist. Then come identity, options,
 * types and the models. FinishLoad follows on loading only, once all records are in and references
 * between them can be resolved.
 */
#include "model/file/project_archive.h"

#include "model/dynamic/dynamic_model.h"
#include "model/static/static_model.h"
#include "model/use_case_model.h"

#include <algorithm>

namespace pwk {
namespace {

void SerializeTypes(ProjectArchive& ar, TypeList& types)
{
    const std::size_t count = ar.Count(types.size());
    if (ar.IsStoring())
    {
        // A copy, because Text takes a string that it can also fill when loading.
        for (std::string name : types)
            ar.Text(name);
        return;
    }
    // Loading replaces the list; the names already in it are not merged with those read.
    types.Clear();
    std::string name;
    for (std::size_t i = 0; i < count; ++i)
    {
        ar.Text(name);
        types.Add(name);
    }
}

} // namespace

void CMMOMT::Serialize(ProjectArchive& ar)
{
    ar.Header();
    m_formatVersion = ar.GetVersion();
    if (ar.Since(Version::ModelRecords))
        CMMOMTModel::Serialize(ar);
    SerializeIdentity(ar);
    SerializeOptions(ar);
    SerializeTypes(ar, m_types);

    // Files of this age hold the static model's systems ahead of its record, so they have to be
    // read here.
    if (ar.Before(Version::ConstraintLists))
        m_staticModel->SerializeSystems(ar);
    // Before ModelRecords the static model's record is the last one, and reading on for the other
    // models would run past it.
    if (ar.Before(Version::ModelRecords))
        return m_staticModel->Serialize(ar);
    for (CMMOMTModel* model : GetModels())
        model->Serialize(ar);
}

void CMMOMT::SerializeIdentity(ProjectArchive& ar)
{
    // The path is for other programs to read: ours is where the file was found.
    std::string path = m_state.Has(ProjectState::Autosaving) ? "" : m_filePath;
    // The name is in this place only before WideFields. Between WideFields and ModelNames a file
    // has none here, so a fixed name is given; from ModelNames on, m_name is left alone.
    if (ar.Before(Version::WideFields))
        ar.Text(m_name);
    else if (ar.Before(Version::ModelNames))
        m_name = "Default";
    // Loading reads the path into the local copy and drops it, which keeps the following fields in
    // step.
    ar.Text(path);
    if (ar.Before(Version::WideFields))
        ar.Text(m_description);
    ar.Text(m_freeText);
    ar.Text(m_headerFileName);
    ar.Text(m_sourceFileName);
    ar.Text(m_headerFilePath);
    ar.Text(m_sourceFilePath);
    ar.Int(m_autosaveCountdown);

    // Read into a copy so that a loaded value reaches the project through SetId and not by plain
    // assignment.
    ObjectId lastId = m_lastObjectId;
    ar.Dword(lastId);
    if (ar.IsLoading())
        SetId(lastId);
    // Still read to move past it. SetId has already run, so overwriting lastId does no harm.
    if (ar.Before(Version::States))
        ar.Dword(lastId); // Unused.

    ar.Int(m_serialSchema);
    ar.Int(m_generateFile);
    if (ar.Before(Version::ModelRecords))
        m_staticModel->SerializeClassCounter(ar);
    ar.Dword(g_nSystemNameCounter);
}

void CMMOMT::SerializeOptions(ProjectArchive& ar)
{
    ar.SwitchSince(Version::ModelRecords, m_generateAccessor, false);
    ar.SwitchSince(Version::ModelRecords, m_generateAttributeDump, true);
    ar.SwitchSince(Version::ModelRecords, m_generateAttributeSerialize, true);
    ar.SwitchSince(Version::InitialisationFlags, m_generateAttributeInit, true);
    ar.Int(m_attributeAccess);
    ar.Int(m_operationAccess);
    ar.Text(m_typeOperation);
    ar.Text(m_argumentList);
    ar.Text(m_typeAttribute);
    ar.Text(m_defRootClass);
    ar.Text(m_sourcePreText);
    ar.Text(m_sourcePostText);
    if (ar.Since(Version::HeaderTexts))
    {
        ar.Text(m_headerPreText);
        ar.Text(m_headerPostText);
    }
    ar.Int(m_errorThreshold);
    ar.Switch(m_allowInheritShadowing);
    ar.Switch(m_genInlineGlobal);
    ar.Switch(m_genInlineOperation);
    ar.Int(m_generateType);
    ar.Switch(m_generateBackPointer);
    ar.Switch(m_askBeforeGenerate);
    ar.Switch(m_errorFlag);
    ar.Switch(m_noGenerationWhenCheckFail);
    ar.Dword(m_askedChecks);
    ar.Switch(m_checkBeforeGenerate);

    std::int32_t messageListLength = m_messageListLength;
    ar.Int(messageListLength);
    // A negative length keeps no messages, as it does when it is set.
    m_messageListLength = std::max(messageListLength, 0);

    if (ar.Before(Version::ModelNames))
        SerializeCurrentSystem(ar);
    if (ar.Since(Version::ObjectTimes))
    {
        ar.Dword(m_linkOption);
        ar.Text(m_repositoryUser);
        ar.Text(m_repositoryServer);
        ar.Text(m_defaultDatabaseName);
    }
    if (ar.Since(Version::ReportFiles))
    {
        ar.Text(m_rtfFileName);
        ar.Text(m_rtfBaseFileName);
    }
}

void CMMOMT::FinishLoad(ProjectArchive& ar)
{
    // Has to come first: the loop below takes a context that still has no system as one that leads
    // nowhere, and deletes it.
    ar.ResolvePendingReferences();
    for (CMMObject* object : ar.Loaded().withLooseContexts)
    {
        object->GetContextList().ForEach([object](CMMGContext* context) {
            if (!context->GetSystem())
                object->DeleteContext(context);
        });
    }
    for (CMMOMTModel* model : GetModels())
        model->FinishLoad(ar);
    CMMOMTModel::FinishLoad(ar);
}

} // namespace pwk
