#pragma once

#include "editor/syntax_engine.h"

#include <algorithm>
#include <functional>

namespace pwk {

/// Answers the names that begin with a prefix.
using CompletionSource = std::function<std::vector<std::string>(const std::string& prefix)>;

/// Completes the names of a source beside the keywords.
class CDlgEditEngine : public CSyntaxEditEngine
{
public:
    using CSyntaxEditEngine::CSyntaxEditEngine;

    void SetCompletionSource(CompletionSource source) { m_source = std::move(source); }

private:
    void AddCompletionNames(const std::string& prefix, std::vector<std::string>& candidates) const override
    {
        if (m_source)
            std::ranges::move(m_source(prefix), std::back_inserter(candidates));
    }

    CompletionSource m_source;
};

} // namespace pwk
