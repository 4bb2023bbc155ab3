#include "shell/prompts.h"

#include <QApplication>
#include <QMessageBox>

namespace vmz::shell {

namespace {

class MessageBoxPrompter final : public Prompter {
public:
    bool askYesNo(const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    bool askYesNoDefaultNo(const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    void inform(const QString &title, const QString &text, Icon icon) override
    {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        switch (icon) {
        case Icon::None: shown = QMessageBox::NoIcon; break;
        case Icon::Information: shown = QMessageBox::Information; break;
        case Icon::Warning: shown = QMessageBox::Warning; break;
        case Icon::Stop: shown = QMessageBox::Critical; break;
        }
        QMessageBox box(shown, title, text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
};

std::unique_ptr<Prompter> &installed()
{
    static std::unique_ptr<Prompter> current;
    return current;
}

}  // namespace

Prompter &prompter()
{
    static MessageBoxPrompter fallback;
    if (Prompter *p = installed().get())
        return *p;
    return fallback;
}

std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> replacement)
{
    std::unique_ptr<Prompter> previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}

}  // namespace vmz::shell
