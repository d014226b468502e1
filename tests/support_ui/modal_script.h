#pragma once

#include "model/host.h"
#include "resources/command_ids.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

class QWidget;

namespace pwk {

/// Plays the user for modal dialogs and pop-up menus. Script the answers first, in the order in which the windows
/// will come, then do what brings them up. A window without an answer fails the test and is cancelled, and so does
/// an answer that is left over. A window that stays open after its answer takes the next one too.
/// The progress dialog needs no answer.
class ModalScript : public QObject
{
public:
    ModalScript();
    ~ModalScript() override;

    /// A message box whose text contains `text`.
    void AnswerBox(const std::string& text, BoxAnswer answer = BoxAnswer::Ok);
    /// A file dialog, whose title contains `title`: types the path and confirms.
    void AnswerFile(const std::string& path, const std::string& title = {});
    /// The naming dialog: types the name and confirms.
    void AnswerName(const std::string& name);
    /// The print dialog: prints to a PDF file.
    void PrintTo(const std::string& path);
    /// Any dialog: OK, or Esc.
    void AcceptDialog();
    void CancelDialog();
    /// A pop-up menu: chooses the item, in whatever sub-menu it is.
    void ChooseItem(Command id);
    void ChooseItem(const std::string& text);
    /// Any modal dialog or pop-up menu. The action should close it.
    void OnWindow(std::function<void(QWidget&)> action);

    /// The texts of the message boxes seen so far.
    const std::vector<std::string>& GetBoxTexts() const { return m_boxTexts; }
    /// From now on a window without an answer is cancelled, and fails nothing.
    void CancelWhateverComes();
    /// From now on a window without an answer goes to the action, again and again until it has closed.
    void OnWhateverComes(std::function<void(QWidget&)> action) { m_fallback = std::move(action); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void Schedule(QWidget* window);
    void Answer(const QPointer<QWidget>& window);

    std::deque<std::function<void(QWidget&)>> m_answers;
    std::vector<std::string> m_boxTexts;
    std::function<void(QWidget&)> m_fallback;
};

} // namespace pwk
