#pragma once

// A program folder with the databases the fresh-concrete forms open on (masters in slots 2
// to 5, the print settings in slot 40, the test database with the family's tables), over the
// run's session; typing into boxes, stored values and the quick print into a PDF file.
// Shared by the form tests and the screenshot program.
#include "concrete/AirForm.h"
#include "concrete/MisungForm.h"
#include "concrete/MtruckForm.h"
#include "concrete/ReconjuForm.h"
#include "documents/document_prompts.h"
#include "printing/print_dispatch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "form_steps.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace vmz::concrete::test {

using vmz::test::PdfOutput;
using vmz::test::RecordingPrompter;

// The reports are read back without any blank (see densePdfText()), page `page` only when
// above 0.
inline QString pdfText(const QString &path, int page = 0) { return vmz::test::densePdfText(path, page); }

class ConcreteFolder : public vmz::test::ProgramFolder {
public:
    explicit ConcreteFolder(const QString &folder) : ProgramFolder(folder), prompts_(&prompter)
    {
        ensureMisungTable(*kdbf_);
        ensureReconjuTable(*kdbf_);
        ensureMtruckTable(*kdbf_);
        ensureAirTable(*kdbf_);
    }

    ~ConcreteFolder()
    {
        form.reset();
    }

    ConcreteFolder(const ConcreteFolder &) = delete;
    ConcreteFolder &operator=(const ConcreteFolder &) = delete;

    // Stored rows of `table`, committed in this order.
    void addRows(const QString &table, const QList<QVariantMap> &rows)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, table, QStringLiteral("fixture_") + table);
        for (const QVariantMap &fields : rows) {
            c.append();
            for (auto it = fields.begin(); it != fields.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
        s.close(30);
    }

    template <typename Form>
    Form &open()
    {
        auto f = std::make_unique<Form>(shell::session());
        Form &ref = *f;
        form = std::move(f);
        ref.setToday([] { return QDate(2026, 12, 26); });
        ref.open();
        ref.show();
        // Focus moves only in the active window.
        ref.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ref));
        return ref;
    }

    // The user types into a box of `form` and leaves it (Enter, as a focus change would).
    static void type(QWidget &form, const QString &box, const QString &text) { vmz::test::typeAndEnter(form, box, text); }
    static QString shown(QWidget &form, const QString &box) { return vmz::test::boxText(form, box); }

    // The stored values of `field` in the rows of `table`, in record order.
    QVariantList stored(const QString &table, const QString &field) const
    {
        QVariantList out;
        for (const auto &row :
             shell::session().fetch(QStringLiteral("SELECT \"%1\" FROM %2 ORDER BY _recno").arg(field, table)).rows)
            out << row.first();
        return out;
    }

    // The text of the label `name` of the open form.
    QString labelText(const QString &name) const
    {
        auto *l = form ? form->findChild<QLabel *>(name) : nullptr;
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // stored() as trimmed texts.
    QStringList storedTexts(const QString &table, const QString &field) const
    {
        QStringList out;
        for (const QVariant &v : stored(table, field))
            out << v.toString().trimmed();
        return out;
    }

    // Clicks the form's quick print into the PDF file `pdf`; false with the reason in `failure`.
    static bool quickPrint(QWidget &form, PdfOutput &output, QString *failure)
    {
        return vmz::test::quickPrintInto(form, output, failure);
    }

    RecordingPrompter prompter;
    std::unique_ptr<documents::TestForm> form;

private:
    documents::ScopedDocumentPrompter prompts_;
};

}  // namespace vmz::concrete::test
