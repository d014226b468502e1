#pragma once

#include "platform/ui/document_frame.h"

namespace pwk {

/// The frame of a diagram or, as it is, of a generated file.
class ChildFrame : public DocumentFrame
{
public:
    explicit ChildFrame(std::string_view icon = "generate");

protected:
    void ShowFirst() override;
};

/// The frame of a class diagram.
class CPwkFrm : public ChildFrame
{
public:
    CPwkFrm() : ChildFrame("class") {}
    int GetDefaultHelpId() const override { return 881; }
};

/// The frame of a state diagram.
class CDynFrm : public ChildFrame
{
public:
    CDynFrm() : ChildFrame("state") {}
    int GetDefaultHelpId() const override { return 886; }
};

} // namespace pwk
