#pragma once

// A program folder for the impurity test forms: the masters in slots 2 to 5, the print
// settings in slot 40, ZNQC_KDBF for the form's table, over the run's session; documents
// stored as another workstation would, the form driven through its boxes, and its
// certificate printed by the quick print into a PDF read back as text.
#include "documents/FramedTestForm.h"
#include "documents/generated_values.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "printing/print_dispatch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace vmz::aggregate::test {

// What the quick print sends to the preview, written as PDF.
class ImpurityPdf : public vmz::test::PdfOutput {
public:
    using PdfOutput::PdfOutput;
    // The text of the last PDF, without any blank (text extraction splits "합  격").
    QString denseText() const { return vmz::test::densePdfText(path()); }
};

// Keeps the notices the forms give instead of showing them (in `told`), answering Cancel to
// every question unless `answer` says otherwise.
class NoticeLog : public vmz::test::RecordingPrompter {
public:
    NoticeLog() : RecordingPrompter(documents::Answer::Cancel), scope_(this) {}
    QStringList &told = messages;

private:
    documents::ScopedDocumentPrompter scope_;
};

// `text` without blanks, to look for in ImpurityPdf::denseText().
inline QString dense(const char *text) { return vmz::test::withoutBlanks(QString::fromUtf8(text)); }

class ImpurityFolder : public vmz::test::ProgramFolder {
public:
    explicit ImpurityFolder(const QString &folder) : ProgramFolder(folder) {}

    ~ImpurityFolder()
    {
        form.reset();
        documents::setUniformSource({});
    }

    ImpurityFolder(const ImpurityFolder &) = delete;
    ImpurityFolder &operator=(const ImpurityFolder &) = delete;

    // A stored document of `def`'s table with the header of a usual lot and `values`.
    void addDocument(const store::TableDef &def, const QString &docuno, const QVariantMap &values)
    {
        documents::FramedTestForm::ensureTable(*kdbf_, def);
        table_ = def.name;
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, def.name, QStringLiteral("fixture_doc"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"tno", docuno.left(8) + QStringLiteral("-A"));
        c.setValue(u"agg", QStringLiteral("25mm 부순자갈"));
        c.setValue(u"nap", QStringLiteral("한빛건설"));
        c.setValue(u"lot", QStringLiteral("500 m3"));
        c.setValue(u"man", QStringLiteral("김시험"));
        for (auto it = values.begin(); it != values.end(); ++it)
            c.setValue(it.key(), it.value());
        s.close(30);
    }

    template <class Form>
    Form &open()
    {
        auto *made = new Form(shell::session());
        form.reset(made);
        made->open();
        made->show();
        // Tab moves the focus only in the active window.
        made->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(made));
        return *made;
    }

    QLineEdit *edit(const QString &name) const { return form->findChild<QLineEdit *>(name); }
    QString shown(const QString &name) const
    {
        QLineEdit *e = edit(name);
        return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
    }

    // The user types into a box and leaves it with Tab.
    void type(const QString &box, const QString &text) const
    {
        QLineEdit *e = edit(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // The user tabs through a box without typing.
    void passThrough(const QString &box) const
    {
        QLineEdit *e = edit(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Tab);
    }

    // A value of the current row of the form's table (buffered or stored).
    QVariant value(const QString &field) const { return form->table().value(field); }
    // A stored value, as another workstation reads it.
    QVariant stored(const QString &docuno, const QString &field) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM %2 WHERE docuno = ?").arg(field, table_), {docuno})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    // Prints the documents of the quick-print range with the shipped layout `layout`.
    void quickPrint(ImpurityPdf &output, const QString &layout) const
    {
        if (!QFile::exists(path(QStringLiteral("print/") + layout + QStringLiteral(".json"))))
            ASSERT_TRUE(installLayout(QStringLiteral("print"), layout + QStringLiteral(".json")));
        printing::installPrinting();
        form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    }

    // Prints the quick-print range into the PDF file `pdf` and gives its text without blanks
    // ("" after a failure, which the test reports).
    QString printedText(const QString &layout, const QString &pdf) const
    {
        ImpurityPdf output(pdf);
        quickPrint(output, layout);
        EXPECT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(output.ok) << output.error.toStdString();
        return output.ok ? output.denseText() : QString();
    }

    std::unique_ptr<documents::FramedTestForm> form;

private:
    QString table_;
};

// The fixture of a form's tests: a program folder and the form opened on it.
template <class Form>
class ImpurityFormTest : public ::testing::Test {
protected:
    ImpurityFormTest() : fx(folder.path()) {}
    Form &open() { return fx.open<Form>(); }
    Form &form() const { return static_cast<Form &>(*fx.form); }
    // The text of a label the form fills.
    QString label(const QString &name) const { return fx.form->labelText(name); }
    // The user picks a row of the document grid.
    void chooseRow(int row) const { fx.form->grid()->setCurrentIndex(fx.form->grid()->model()->index(row, 0)); }

    vmz::test::TempFolder folder;
    ImpurityFolder fx;
};

// Every text of `present` stands in the printed `text` (compared without blanks), and none of
// `absent`.
inline void expectPrinted(const QString &text, const QStringList &present, const QStringList &absent = {})
{
    for (const QString &expected : present)
        EXPECT_TRUE(text.contains(dense(expected.toUtf8().constData()))) << expected.toStdString() << "\n"
                                                                         << text.toStdString();
    for (const QString &unexpected : absent)
        EXPECT_FALSE(text.contains(dense(unexpected.toUtf8().constData()))) << unexpected.toStdString();
}

}  // namespace vmz::aggregate::test
