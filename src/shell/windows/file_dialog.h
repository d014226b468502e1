#pragma once

#include "model/host.h"

#include <QFileDialog>

#include <functional>

namespace pwk {

/// The toolkit's own file dialog rather than the desktop's, since only that can refuse a name and stay open.
class CBrxFileDialog : public QFileDialog
{
public:
    /// A name without a folder is proposed in `folder`. F1 calls `help`.
    CBrxFileDialog(const FilePrompt& prompt, const std::string& folder, std::function<void()> help, QWidget* parent);

    /// The full path chosen, or nothing on Cancel.
    std::optional<std::string> DoModal();

protected:
    void accept() override;

private:
    bool AcceptsName(const QString& path);

    FileNameFormat m_format;
};

} // namespace pwk
