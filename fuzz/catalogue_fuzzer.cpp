/*
 * Parses arbitrary text as a catalogue and imports an accepted one three times: as read,
 * unchanged, and with its databases emptied. Row counts and the contents of Keys show whether an
 * import adds, keeps and removes what it should. One repository serves all inputs, so a run that
 * got as far as importing ends by clearing Keys.
 */
#include "fuzzer.h"

#include "platform/base/encoding.h"
#include "platform/dbclient/server/catalogue.h"
#include "support/test_repository.h"

namespace {

using namespace pwk::dbclient;

/// The ids and dates that project files refer to.
std::string DescribeKeys(Engine& engine)
{
    // The rows come in the order of IdKey, so equal tables give equal texts.
    std::string text;
    for (const Rows::View row : engine.Run("select IdKey, KeyTyp, IdOwn, KeySpeDat from Keys order by IdKey").rows)
    {
        for (const Field value : row)
            text += value.AsText() + ' ';
    }
    return text;
}

// Parameters of procedures count as well: a table with 3 columns and a procedure with 2 parameters
// give 5.
int CountColumns(const Catalogue& catalogue)
{
    std::size_t count = 0;
    for (const CatalogueDatabase& database : catalogue)
    {
        for (const auto* objects : {&database.tables, &database.procedures})
        {
            for (const CatalogueObject& object : *objects)
                count += object.columns.size();
        }
    }
    return static_cast<int>(count);
}

} // namespace

void pwk::Fuzz(std::string_view input)
{
    Catalogue catalogue;
    try
    {
        catalogue = ParseCatalogue(FromUnknownEncoding(input));
    }
    catch (const Error& error)
    {
        return Expect(std::string_view(error.what()).starts_with("line "), "a refusal names its line");
    }

    static TestRepository repository(DbEngine::Sqlite);
    Engine& engine = repository.Admin();
    ImportCatalogue(engine, catalogue);
    Expect(repository.Count("Col") == CountColumns(catalogue), "every column and parameter is stored once");

    const std::string keys = DescribeKeys(engine);
    ImportCatalogue(engine, catalogue);
    Expect(DescribeKeys(engine) == keys, "a second import keeps the ids and the dates");

    // Keeps the name alone. The database is still described, but without tables and procedures, so
    // the import has to drop the stored ones.
    for (CatalogueDatabase& database : catalogue)
        database = {database.name};
    ImportCatalogue(engine, catalogue);
    Expect(repository.Count("Col") + repository.Count("Cod") + repository.Count("Acc") == 0,
           "what is no longer described leaves nothing behind");
    engine.Run("delete from Keys");
}
