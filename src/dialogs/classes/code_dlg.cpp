#include "dialogs/classes/code_dlg.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/lists/element_drop.h"
#include "editor/ui/editor_ex.h"

#include <QFontMetrics>
#include <fmt/core.h>

namespace pwk {

CInline::CInline()
{
    using namespace controls;
    using O = CMMClassOperation;

    BuildFrame({
        .header = {Row({Edit(ReturnType, "Type").ReadOnly(), Edit(Signature, "Arg. list").ReadOnly()})},
        .pages = {{"Body", 320, {Code(Body, "").Bind(&O::GetBodyCode, &O::SetBodyCode)}},
                  {"Inline", 320, {Code(InlineCode, "").Bind(&O::GetInlineCode, &O::SetInlineCode)}}},
        .side = {Check(GenerateInline, "Gen. &inline").Bind(&O::IsInline, &O::SetInline)},
        .openParent = [this] { GetDialogManager().OpenDialog(DialogKey::Operation, GetObject()); },
        .size = {760, 460},
    });

    KeepFieldsReadable();
    for (const ControlId field : {Body, InlineCode})
    {
        auto& editor = m_controls.Get<CEditorEx>(field);
        editor.GetEngine().SetNoAltBox(false);
        editor.SetCompletionSource([this](const std::string& prefix) {
            return GetObject() ? Edited<CMMClassOperation>().GetClass()->CollectMemberNames(prefix)
                               : std::vector<std::string>();
        });
        AcceptElementDrops(editor, ElementDrag::Kind::Operations, [](const ElementDrag& drag, TransferMode) {
            GetDialogManager().OpenDialogs(DialogKey::Code, drag.elements);
        });
    }
}

// The layout takes these as its least size, and so does the dialog.
void CInline::KeepFieldsReadable()
{
    constexpr int kFieldCharacters = 24;
    constexpr int kCodeLines = 6;
    const int fieldWidth = fontMetrics().horizontalAdvance(QString(kFieldCharacters, '0'));
    for (const ControlId field : {ReturnType, Signature})
        m_controls.Get(field).setMinimumWidth(fieldWidth);
    for (const ControlId field : {Body, InlineCode})
    {
        QWidget& code = m_controls.Get(field);
        code.setMinimumHeight(kCodeLines * code.fontMetrics().lineSpacing());
    }
}

std::string CInline::GetTitle() const
{
    const auto& operation = Edited<CMMClassOperation>();
    return fmt::format("Code {} {} [Class {}]", operation.GetName(), operation.GetDeclarationSignature(),
                       operation.GetClass()->GetName());
}

// These follow the operation even while the code has edits.
void CInline::UpdateControls()
{
    const auto& operation = Edited<CMMClassOperation>();
    m_controls.SetText(ReturnType, operation.GetReturnType());
    m_controls.SetText(Signature, operation.GetDeclarationSignature());
}

bool CInline::Store()
{
    StoreDirty({InlineCode, Body, GenerateInline});
    return true;
}

} // namespace pwk
