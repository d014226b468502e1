#pragma once

#include "platform/ui/command_target.h"

#include <string>
#include <vector>

namespace pwk {

class DocumentTemplate;
class View;

/// What one or more windows show. Its template owns it, and its views never outlive it.
class Document : public CommandTarget
{
public:
    ~Document() override;

    /// Both run after the first view is made and before its window is shown; false discards the document.
    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const std::string& /*path*/) { return true; }
    /// The user closes one of its windows.
    virtual void OnCloseRequest() { OnCloseDocument(); }
    /// Destroys the windows, the views and the document itself, at once and without a question.
    void OnCloseDocument();

    /// Whether Window > New Window may add a view.
    virtual bool AllowsSeveralViews() const { return false; }

    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_path; }
    /// The file's name becomes the title.
    void SetPathName(const std::string& path);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    DocumentTemplate* GetTemplate() const { return m_template; }
    const std::vector<View*>& GetViews() const { return m_views; }
    View* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void UpdateAllViews();
    /// Only repaints, for the many small changes of a drag.
    void RepaintAllViews();

private:
    friend class DocumentTemplate;
    friend class View;

    void UpdateFrameTitles();

    DocumentTemplate* m_template = nullptr;
    std::vector<View*> m_views;
    std::string m_title;
    std::string m_path;
    bool m_modified = false;
};

} // namespace pwk
