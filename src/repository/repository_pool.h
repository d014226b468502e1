#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pwk {

class CDBLibrary;
class CMMOMT;
class CMMWorkspace;
class CPwkDbConnect;

/// The workspace's connections, in a fixed number of slots. It loads the client library at the first request.
class PWKDBLink
{
public:
    static constexpr int kAnySlot = -1;

    PWKDBLink(CMMWorkspace& workspace, int slots);
    ~PWKDBLink();

    /// The slot's connection, even one that the server has dropped. An empty slot, or the first free one for
    /// `kAnySlot`, is filled by a login; the asking project then gets the slot, the credentials and the rights.
    /// Null when there is no such slot, or the login is cancelled or leads to no repository.
    CPwkDbConnect* GetConnection(int& index, CMMOMT* asking = nullptr);
    /// The default connection, that of slot 0.
    CPwkDbConnect* OpenDbConnect();
    /// Null for an empty slot, or one that does not exist.
    CPwkDbConnect* GetSlot(int index) const;
    void CloseConnection(int index);

    /// `kAnySlot` when all are taken.
    int FindFreeSlot() const;
    int CountOpen() const;

    void SetLibraryPath(std::string path) { m_libraryPath = std::move(path); }

private:
    bool HasSlot(int index) const { return index >= 0 && index < static_cast<int>(m_slots.size()); }
    std::unique_ptr<CPwkDbConnect> Login();

    CMMWorkspace& m_workspace;
    std::string m_libraryPath;
    std::shared_ptr<CDBLibrary> m_library;
    std::vector<std::unique_ptr<CPwkDbConnect>> m_slots;
};

} // namespace pwk
