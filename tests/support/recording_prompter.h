#pragma once

// Keeps every message a form would show in a box, answering each question with `answer`.
#include "documents/document_prompts.h"

#include <QStringList>

namespace vmz::test {

class RecordingPrompter : public documents::DocumentPrompter {
public:
    explicit RecordingPrompter(documents::Answer answer = documents::Answer::Yes) : answer(answer) {}
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        messages << text;
        return answer;
    }
    void inform(QWidget *, const QString &, const QString &text) override { messages << text; }

    QStringList messages;
    documents::Answer answer;
};

}  // namespace vmz::test
