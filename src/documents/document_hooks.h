#pragma once

#include <QString>

#include <functional>

// Actions of the test-form base that belong to layers built on top of this one (printing,
// the limit editors). Each is empty until the layer that owns it installs it; an empty
// action does nothing.
namespace vmz::documents {

class TestForm;

struct DocumentHooks {
    // "출력": the print dialog 인쇄대화상자, with table slot 1 selected.
    std::function<void(TestForm &)> printDialog;
    // "Q/프린트": the quick print printpreview of the range 부터 to 까지.
    std::function<void(TestForm &)> quickPrint;
    // "기준치": opens the named limit editor.
    std::function<void(TestForm &, const QString &editor)> limitEditor;
    // make_insudbf with mode 0: marks the found attached tests in the global 인수.
    std::function<void(TestForm &)> gatherAttachedTests;
    // `gul`: finds or appends the print-settings row of the document type `finame`.
    std::function<void()> printSettings;
};

DocumentHooks &documentHooks();

}  // namespace vmz::documents
