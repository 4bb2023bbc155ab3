#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// Every form the launchers open by name: its name, window caption and title, how it opens,
// and the code that builds it. A form that is not built yet has no factory: opening it
// opens nothing and logs the name. Names compare without regard to letter case. Only the
// forms listed here can be opened by name: a name that comes from data never reaches any
// other code.
namespace vmz::shell {

enum class FormKind {
    Work,       // a work form following the test-form contract
    MixDesign,  // the mix-design work form 건축배합설계: stands in the group-form list
    Lookup,     // opens by name, registers no work form (원재료조회, 원재료조회1)
    Dialog,     // opened by name by a button of a work form (인쇄대화상자, GiDong)
};

// Builds the form as a top-level window under `parent` (the open group form, or nullptr).
// The form's own load registers it as the current work form where it is one.
using FormFactory = std::function<QWidget *(QWidget *parent)>;

struct FormInfo {
    QString name;
    QString caption;  // window caption; also the text of its work button
    QString title;    // the title text of its own title bar ("" = the caption)
    FormKind kind = FormKind::Work;
    bool modeless = false;
    FormFactory factory;
};

// The registered forms, in the order of the tests they belong to.
const std::vector<FormInfo> &registeredForms();
// The form of that name (any letter case), or nullptr.
const FormInfo *findForm(const QString &name);
// Gives the named form the code that builds it (nullptr to take it away). Returns false,
// and registers nothing, for a name that is not in the list.
bool setFormFactory(const QString &name, FormFactory factory);

}  // namespace vmz::shell
