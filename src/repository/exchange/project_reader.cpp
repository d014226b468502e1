#include "model/workspace.h"
#include "repository/exchange/association_reader.h"
#include "repository/exchange/member_reader.h"
#include "repository/exchange/stored_copy.h"

#include <fmt/core.h>

namespace pwk {
namespace {

struct SystemRow : StoredRow<CMMSystem>
{
    std::string settings;
};

struct ClassRow : StoredRow<CMMClass>
{
    bool generateCode;
};

template <class Row>
Row OnlyRow(const CMMOMT* project, std::vector<Row> rows)
{
    if (rows.size() != 1)
        Exchange::StopAt(project, rows.empty() ? Msg::LinkedObjectNotFound : Msg::TargetAmbiguous);
    return std::move(rows.front());
}

void ReadProjectRow(Exchange& exchange, CMMOMT* project)
{
    if (project->GetRepositoryKey() == 0)
    {
        const std::string request = "select IdApp from SVMM..App where AppNam = " + SqlLiteral(project->GetName());
        project->SetRepositoryKey(OnlyRow(project, exchange.ReadIdList(project, request)));
    }
    const auto [name, fileMode, generationKind] =
        OnlyRow(project, exchange.Select<std::string, std::uint8_t, std::uint8_t>(
                             project, fmt::format("select A.AppNam, A.AppFil, A.AppGen from SVMM..App A where "
                                                  "A.IdApp = {}",
                                                  project->GetRepositoryKey())));
    if (name != project->GetName())
    {
        // A rename forgets the project's file.
        std::string path = project->GetFilePath();
        project->SetName(name);
        project->SetFilePath(std::move(path));
    }
    project->SetGenerateFile(StoredFileMode(fileMode));
    project->SetGenerateType(StoredGenerationKind(generationKind));
}

std::vector<SystemRow> FetchSystems(Exchange& exchange, const CMMOMTStatic* model)
{
    std::vector<SystemRow> rows;
    for (const RepositoryKey key : exchange.ReadIdList(model, SystemListRequest(model->GetProject())))
    {
        const auto settings = exchange.Select<RepositoryKey, std::string, std::int16_t>(
            model,
            fmt::format("select IdMod, Infos, ObjNum from SVMM..CliGraph where IdObj = {} and IdMod = IdObj", key));
        for (auto& [name] :
             exchange.Select<std::string>(model, fmt::format("select M.ModNam from SVMM..Mod M where IdMod = {}", key)))
            rows.push_back({{key, std::move(name)}, settings.empty() ? "" : std::get<std::string>(settings.back())});
    }
    // Every model has a default system, so this one was never saved, and there is nothing to put in its place.
    if (rows.empty())
        Exchange::StopAt(model, Msg::LinkedObjectNotFound);
    return rows;
}

void RebuildSystems(CMMOMTStatic* model, std::vector<SystemRow>& rows)
{
    RowMatcher matcher(rows, model->GetSystemList());
    matcher.MatchByName();
    // A default system is named after the project as it was first called, which differs from file to file.
    matcher.Match(
        [&](const SystemRow& row, const CMMSystem* system) { return &row == &rows[0] && IsDefaultSystem(system); });
    RenameOrCreate(rows, [model](const SystemRow& row) { return model->NewSystem(row.name); });

    // Whether their classes go too is for the rows of the classes to say.
    for (CMMSystem* missing : matcher.GetUnmatched())
        model->DeleteSystemKeepObjects(missing);
    for (const SystemRow& row : rows)
    {
        if (StoredName(row.element) != row.name)
            row.element->SetName(row.name);
        UpdateCut(row.element, &CMMSystem::GetDiagramSettings, &CMMSystem::SetDiagramSettings, row.settings);
    }
}

std::vector<ClassRow> FetchClasses(Exchange& exchange, const CMMOMTStatic* model)
{
    std::vector<ClassRow> rows;
    for (auto& [key, name, bits] : exchange.Select<RepositoryKey, std::string, std::int16_t>(
             model, fmt::format("select IdCls, C.ClsNam, ClsTyp from SVMM..Cls C where IdApp = {}",
                                model->GetProject()->GetRepositoryKey())))
        rows.push_back({{key, std::move(name)}, (bits & kGenerateCodeBit) != 0});
    return rows;
}

void RebuildClasses(CMMOMTStatic* model, std::vector<ClassRow>& rows)
{
    RowMatcher matcher(rows, model->GetClassList());
    for (const ClassRow& row : rows)
    {
        if (row.element)
            Update(row.element, &CMMClass::GetGenerateCode, &CMMClass::SetGenerateCode, row.generateCode);
    }
    // A class that is only found by its name keeps its own choice.
    matcher.MatchByName();
    for (CMMClass* missing : matcher.GetUnmatched())
        model->DeleteClass(missing);
    RenameOrCreate(rows, [model](const ClassRow& row) {
        CMMClass* created = model->CreateClass(row.name);
        created->SetGenerateCode(row.generateCode);
        return created;
    });
}

/// Those that the model makes after the stored copy, each a step.
std::size_t CountModelRequests(const StoredPieces& pieces)
{
    return 1 + MemberReader::CountRequests(pieces) + AssociationReader::CountRequests(pieces);
}

void ReadStaticModel(ElementReader& reader, const StoredPieces& pieces, CMMOMTStatic* model,
                     std::vector<ClassRow>& classes, AssociationReader& associations)
{
    // Nothing is removed until every list is here.
    Exchange& exchange = reader.GetExchange();
    exchange.ShowReading();
    std::vector<SystemRow> systems = FetchSystems(exchange, model);
    MemberReader members(reader, pieces);
    associations.ReadRows(pieces);

    RebuildSystems(model, systems);
    RebuildClasses(model, classes);
    associations.Rebuild();

    // Ancestors first, as the names of a class's members depend on theirs.
    for (CMMClass* cls : model->GetClassList())
    {
        exchange.ShowPass(cls, 1 + members.CountMembers(cls));
        exchange.ShowStep(cls);
        // Every member that is read changes the class, and the descendants hear of all that once it is read.
        const CMMClass::DescendantChangesDeferral deferral(cls);
        reader.ReadStaticObject(cls);
        reader.ReadTexts(cls, kClassTexts);
        reader.ReadFilePaths(cls, kClassPaths);
        members.ReadAttributesFromRepository(cls);
        members.ReadOperationsFromRepository(cls);
    }
    associations.ReadContents();
}

void ReadProject(Exchange& exchange)
{
    CMMOMT* project = exchange.GetProject();
    CMMOMTStatic* model = project->GetStaticModel();
    ReadProjectRow(exchange, project);
    // The lists that tell how far the load has to go come first, so that the progress window moves during the rest.
    std::vector<ClassRow> classes = FetchClasses(exchange, model);
    ElementReader reader(exchange);
    AssociationReader associations(reader);
    std::vector<RepositoryKey> classKeys;
    for (const ClassRow& row : classes)
        classKeys.push_back(row.key);
    const StoredPieces pieces(project->GetRepositoryKey(), std::move(classKeys), associations.GetKeys());
    const std::size_t passes = classes.size() + associations.CountAssociations();
    exchange.ShowPhaseAfterReading(model, passes, StoredCopy::CountRequests(pieces) + CountModelRequests(pieces),
                                   passes);

    StoredCopy stored(exchange, pieces, StoredCopy::Reading::Strict);
    exchange.SetStoredCopy(&stored);
    reader.ReadTexts(project, kProjectTexts);
    reader.ReadFilePaths(project, kProjectPaths);
    ReadStaticModel(reader, pieces, model, classes, associations);
}

} // namespace

bool CMMOMT::ReadProjectFromRepository()
{
    const bool read = Exchange::Run(
        this,
        {ProjectState::Loading | ProjectState::RepositoryLoad, Msg::RepositoryLoading, Msg::RepositoryLoadComplete},
        ReadProject);
    GetWorkspace()->OnCurrentSystemChanged();
    return read;
}

} // namespace pwk
