#include "documents/document_prompts.h"

#include "platform/ui/message_box.h"

namespace vmz::documents {
namespace {

class MessageBoxPrompter final : public DocumentPrompter {
public:
    Answer ask(QWidget *parent, const QString &title, const QString &text, Answer defaultAnswer) override
    {
        ui::MessageSpec spec;
        spec.text = text;
        spec.title = title;
        spec.buttons = ui::Buttons::YesNoCancel;
        spec.icon = ui::Icon::Question;
        spec.defaultButton = defaultAnswer == Answer::Yes  ? ui::Answer::Yes
                             : defaultAnswer == Answer::No ? ui::Answer::No
                                                           : ui::Answer::Cancel;
        switch (ui::messageBox(parent, spec)) {
        case ui::Answer::Yes: return Answer::Yes;
        case ui::Answer::No: return Answer::No;
        default: return Answer::Cancel;
        }
    }

    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        ui::inform(parent, text, title);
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
