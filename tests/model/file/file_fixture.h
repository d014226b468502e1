/*
 * Lets file tests write given bytes to one sandbox path, load them into the fixture's project and
 * read back what it saves.
 */
#pragma once

#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "support/handmade_file.h"
#include "support/project_fixture.h"

namespace pwk {

class FileFixture : public ProjectFixture
{
protected:
    bool Load(const std::string& bytes)
    {
        WriteFile(m_path, bytes);
        // Boxes and messages of earlier steps go first, so a test sees those of this load alone.
        m_host.boxes.clear();
        TakeMessages();
        return m_project->LoadMetaData(m_path);
    }

    bool Load(const HandmadeFile& file) { return Load(file.Bytes()); }

    std::string SavedBytes()
    {
        EXPECT_TRUE(m_project->SaveMetaData(m_path));
        return ReadFile(m_path);
    }

    template <class T>
    T* Find(ObjectId id) const
    {
        return m_project->FindElement<T>(id);
    }

    const std::string m_path = SandboxPath("shop.omf");
};

} // namespace pwk
