// The print dialog 인쇄대화상자 driven offscreen over a small test form: the fixture its cases share.
#pragma once

#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "platform/report/PreviewDialog.h"
#include "printing/PageSettingsPanel.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_list.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "dialog_test_util.h"
#include "printing_test_util.h"
#include "shell/form_switch.h"
#include "shell/installation.h"
#include "shell/status_notice.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;


namespace print_dialog_tests {

// Puts a real print dialog over a small form, so that a test can press its controls by object name
// and read back what was printed. A test calls openForm, mostly layout as well, and then
// pressPrint, and works on the dialog that returns. Results are read from the globals behind pv(),
// from the settings cursor in slot 40, from the stored SEO rows, or from the runs collected in
// output. Messages and questions go to the scripted prompter.
class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest() : prompterScope(&prompter)
    {
        program.kdbf->ensureTable(tables::tableSpec(u"GORAE")->def);
        shell::session().open(2, *program.kdbf, QStringLiteral("GORAE"), {}, store::Buffering::Table);
        installPrinting();
        pv().vleft = 100;
        pv().vtop = 200;
    }
    // The form goes first, while the folder, the output and the prompter still exist.
    ~PrintDialogTest() override { form.reset(); }

    // The table of `type` with documents `numbers` (and `extra` fields per row), its form open.
    SmallForm &openForm(const QString &type, const QStringList &numbers, QList<store::FieldDef> fields = {},
                        const QList<QVariantMap> &extra = {})
    {
        fields.prepend(C("docuno", 10));
        program.kdbf->createTable(store::TableDef(type, fields));
        store::Cursor &c = shell::session().open(30, *program.kdbf, type, QStringLiteral("fixture"));
        for (int i = 0; i < numbers.size(); ++i) {
            c.append();
            c.setValue(u"docuno", numbers[i]);
            if (i < extra.size())
                for (auto it = extra[i].cbegin(); it != extra[i].cend(); ++it)
                    c.setValue(it.key(), it.value());
        }
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(c.commit().ok());
        shell::session().close(30);
        // The new form is built before the assignment destroys the old one. A test that opens a
        // second form therefore calls form.reset() first, so that the two do not overlap.
        form = std::make_unique<SmallForm>(type, shell::session());
        form->open();
        form->show();
        return *form;
    }

    void layout(const QString &style, const QString &name, const QString &label = QStringLiteral("양식"))
    {
        report::Layout l = labelledLayout(label);
        l.settings().expr = QStringLiteral("[printer]\nDEVICE=LQ-1550\n");
        program.writeLayout(style, name, l);
    }

    // "출력" on the form, as the user presses it.
    PrintDialog &pressPrint()
    {
        // The lookup below goes by object name, so a closed dialog still waiting for its deferred
        // delete could be found in place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed dialog
        form->findChild<QPushButton *>(QStringLiteral("출력"))->click();
        auto *dialog = form->findChild<PrintDialog *>(QStringLiteral("인쇄대화상자"));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    template <typename T = QWidget>
    T *in(PrintDialog &d, const char *name)
    {
        return controlOf<T>(d, name);
    }

    void typeInto(QLineEdit *box, const QString &text) { typeAndConfirm(box, text); }
    // The first number must be typed first: the dialog copies its changes into the last number and
    // would overwrite one typed earlier.
    void typeRange(PrintDialog &d, const QString &from, const QString &to)
    {
        QComboBox *a = in<QComboBox>(d, "몇번부터");
        a->lineEdit()->selectAll();
        QTest::keyClicks(a->lineEdit(), from);
        QComboBox *b = in<QComboBox>(d, "몇번까지");
        b->lineEdit()->selectAll();
        QTest::keyClicks(b->lineEdit(), to);
    }
    void click(PrintDialog &d, const char *button) { in<QAbstractButton>(d, button)->click(); }
    void step(PrintDialog &d, const char *spinner, Qt::Key key)
    {
        auto *s = in<QAbstractSpinBox>(d, spinner);
        s->setFocus();
        QTest::keyClick(s, key);
    }

    store::Cursor &seo() { return shell::session().slot(40); }
    // Reads by query and not through the cursor of slot 40, so edits still waiting in that buffer
    // do not show. Without a row for the key the result is an invalid QVariant.
    QVariant storedSeo(const QString &key, const char *field)
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM SEO WHERE trim(seo) = ?").arg(QString::fromUtf8(field)),
                                     {key})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    QStringList printed() const { return output.printedNumbers(); }

    ProgramFolder program;
    DialogOutput output;
    ScriptedPrompter prompter;
    // Holds a pointer to prompter, so it is declared after it and destroyed before it.
    documents::ScopedDocumentPrompter prompterScope;
    std::unique_ptr<SmallForm> form;
};

// In ascending order; the form opens standing on the last one, 2016010103, which the tests expect
// as the current document.
inline const QStringList kThree{"2016010101", "2016010102", "2016010103"};

}  // namespace print_dialog_tests
