#include "documents/document_prompts.h"

#include <QMessageBox>

namespace vmz::documents {
namespace {

class MessageBoxPrompter final : public DocumentPrompter {
public:
    Answer ask(QWidget *parent, const QString &title, const QString &text, Answer defaultAnswer) override
    {
        const auto button = [](Answer a) {
            switch (a) {
            case Answer::Yes: return QMessageBox::Yes;
            case Answer::No: return QMessageBox::No;
            case Answer::Cancel: break;
            }
            return QMessageBox::Cancel;
        };
        const auto chosen = QMessageBox::question(parent, title, text,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                  button(defaultAnswer));
        if (chosen == QMessageBox::Yes)
            return Answer::Yes;
        if (chosen == QMessageBox::No)
            return Answer::No;
        return Answer::Cancel;
    }

    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox::information(parent, title, text);
    }
};

MessageBoxPrompter &messageBoxPrompter()
{
    static MessageBoxPrompter p;
    return p;
}

DocumentPrompter *current = nullptr;

}  // namespace

DocumentPrompter &documentPrompter()
{
    return current ? *current : messageBoxPrompter();
}

ScopedDocumentPrompter::ScopedDocumentPrompter(DocumentPrompter *replacement) : previous_(current)
{
    current = replacement;
}

ScopedDocumentPrompter::~ScopedDocumentPrompter()
{
    current = previous_;
}

}  // namespace vmz::documents
