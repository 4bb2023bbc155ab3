#pragma once

#include <QString>

#include <functional>

class QWidget;

// The questions and notices of the document life (delete confirmation, a refused lock on
// "입력" or "삭제", a conflicting save, closing with unsaved edits). They go through one
// replaceable prompter so that tests answer them offscreen; the default shows the ribbon
// library's message box on `parent`.
namespace vmz::documents {

enum class Answer { Yes, No, Cancel };

class DocumentPrompter {
public:
    virtual ~DocumentPrompter() = default;
    // Question icon, buttons Yes, No and Cancel with `defaultAnswer` preselected; closing the
    // box counts as Cancel.
    virtual Answer ask(QWidget *parent, const QString &title, const QString &text, Answer defaultAnswer) = 0;
    // Information icon and an OK button.
    virtual void inform(QWidget *parent, const QString &title, const QString &text) = 0;
};

// The prompter in use.
DocumentPrompter &documentPrompter();

// Installs `replacement` (nullptr restores the QMessageBox prompter) for as long as the
// returned guard lives; the previous prompter comes back when the guard ends.
class ScopedDocumentPrompter {
public:
    explicit ScopedDocumentPrompter(DocumentPrompter *replacement);
    ~ScopedDocumentPrompter();
    ScopedDocumentPrompter(const ScopedDocumentPrompter &) = delete;
    ScopedDocumentPrompter &operator=(const ScopedDocumentPrompter &) = delete;

private:
    DocumentPrompter *previous_;
};

}  // namespace vmz::documents
