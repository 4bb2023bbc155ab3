#pragma once

#include <QString>

#include <memory>

class QWidget;

// The message boxes that the start-up, the error trap and the server connections show.
// They go through one replaceable prompter so that a test can answer them offscreen;
// the default shows real QMessageBoxes, parented to the active window.
namespace vmz::shell {

class Prompter {
public:
    enum class Icon { None, Information, Warning, Stop };

    virtual ~Prompter() = default;
    // A box with a question icon and the buttons Yes and No; true for Yes.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    // The same with No preselected, for a question before many shared rows are deleted.
    // A prompter that does not tell the two apart answers it as askYesNo.
    virtual bool askYesNoDefaultNo(const QString &title, const QString &text) { return askYesNo(title, text); }
    // A box with an OK button.
    virtual void inform(const QString &title, const QString &text, Icon icon) = 0;
};

// The prompter in use (the QMessageBox one unless replaced).
Prompter &prompter();
// Replaces the prompter; returns the one it replaces (nullptr for the default), so that a
// test can put it back. Passing nullptr restores the default.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> replacement);

}  // namespace vmz::shell
