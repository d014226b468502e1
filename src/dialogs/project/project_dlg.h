#pragma once

#include "dialogs/pwk_dlg.h"

namespace pwk {

/// The options of a project. Without a project it edits the defaults of new ones, and no other window works.
class CProjectDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        FileMode = 1012,
        Generator = 1013,
        AskBeforeGenerate = 1018,
        CheckBeforeGenerate = 1019,
        InlineGlobal = 1020,
        InlineOperation = 1047,
        AttributeType = 1048,
        OperationType = 1049,
        Name = 1085,
        ArgumentList = 1139,
        Description = 1141,
        OperationAccess = 1150,
        AttributeAccess = 1151,
        RootClass = 1179,
        MessageListLength = 1188,
        StopWhenCheckFails = 1192,
        AllowShadowing = 1193,
        AllOrNone = 1205,
        PreText = 1222,
        PostText = 1223,
        HeaderFile = 1247,
        SourceFile = 1248,
        ErrorThreshold = 1251,
        GenerateAccessors = 1266,
        PickRtfOutputFile = 1267,
        RtfOutputFile = 1269,
        PickSourceFile = 1271,
        RtfBaseFile = 1272,
        PickHeaderFile = 1273,
        PickRtfBaseFile = 1274,
        GenerateDump = 1288,
        GenerateSerialize = 1292,
        GenerateInitialisation = 1294,
    };

    CProjectDlg();

    std::string GetDialogName() const override { return "Project"; }
    bool IsExclusive() const override { return m_defaultsMode; }

    /// Gives a new project the profile's options. Its name and description are the caller's to ask for.
    static void ApplyProjectDefaults(CMMOMT& project);

private:
    Page MakeGeneralPage();
    Page MakeVerifyPage();

    void SetObject(const DialogRequest& request) override;
    void OnDestroy() override { SetDefaultsMode(false); }
    void Refresh(RefreshMask mask) override;
    std::string GetTitle() const override;
    void Load() override;
    void UpdateControls() override;
    bool Store() override;

    void SetDefaultsMode(bool on);
    bool SaveDefaults();
    /// An option's value as the project and the profile hold it.
    void ShowOption(ControlId control, const FieldValue& value);
    FieldValue ReadOption(ControlId control) const;
    /// Replaces a generator or a file mode that is not implemented. False when both were fine.
    bool ReplaceUnsupported();
    void OnGenerationChanged();

    CheckFlags ReadChecks() const;
    void ShowChecks(CheckFlags checks);
    void OnAllOrNone();

    bool m_defaultsMode = false;
};

} // namespace pwk
