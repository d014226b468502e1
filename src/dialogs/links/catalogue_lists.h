#pragma once

#include "dialogs/lists/ctrl_ob_list.h"

namespace pwk {

class CMMClass;

/// Rows of the repository's catalogue, read with the connection of the dialog's project. Without one it stays empty.
class CatalogueList : public CCtrlObList
{
public:
    /// 0 without a selection.
    RepositoryKey GetCurrentKey() const;

protected:
    /// The request gives a name and an id for each row.
    void AddRows(const std::string& request);
};

class CMMGDatabaseList : public CatalogueList
{
    void Load() override;
};

class CMMGTableList : public CatalogueList
{
public:
    explicit CMMGTableList(const CMMGDatabaseList& databases) : m_databases(databases) {}

private:
    void Load() override;

    const CMMGDatabaseList& m_databases;
};

class CMMGColumnList : public CatalogueList
{
public:
    explicit CMMGColumnList(const CMMGTableList& tables) : m_tables(tables) {}

private:
    void Load() override;

    const CMMGTableList& m_tables;
};

class CMMGStoredProcList : public CatalogueList
{
public:
    /// With the selection flag, only the procedures that use a table to which the class or an ancestor is linked.
    void Fill(const CMMClass& owner);
    void FillForDatabase(RepositoryKey database);
    bool IsSelection() const { return m_selection; }
    void SetSelection(bool selection) { m_selection = selection; }

private:
    void FillMenu(QMenu& menu) override;
    void AddProcedures(const std::string& rest);
    bool IsInLinkDialog() const;

    bool m_selection = true;
};

} // namespace pwk
