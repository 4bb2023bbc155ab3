#pragma once

// A program folder for the impurity test forms: the masters in slots 2 to 5, the print
// settings in slot 40, ZNQC_KDBF for the form's table, over the run's session; documents
// stored as another workstation would, the form driven through its boxes, and its
// certificate printed by the quick print into a PDF read back as text.
#include "documents/FramedTestForm.h"
#include "documents/generated_values.h"
#include "documents/document_prompts.h"
#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace vmz::aggregate::test {

// What the quick print sends to the preview, written as PDF.
class ImpurityPdf : public printing::ReportOutput {
public:
    explicit ImpurityPdf(QString path) : path_(std::move(path)) { printing::setReportOutput(this); }
    ~ImpurityPdf() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override
    {
        ++runs;
        ok = report::writePdf(document, path_, &error);
    }
    void pause(int) override {}
    void inform(const QString &, const QString &text) override { messages << text; }

    // The text of the last PDF, without any blank (text extraction splits "합  격").
    QString denseText() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path_, QStringLiteral("-")});
        p.waitForFinished(30000);
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }

    int runs = 0;
    bool ok = false;
    QString error;
    QStringList messages;

private:
    QString path_;
};

// Keeps the notices the forms give instead of showing them.
class NoticeLog : public documents::DocumentPrompter {
public:
    NoticeLog() : scope_(this) {}
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        told << text;
        return answer;
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
    QStringList told;
    documents::Answer answer = documents::Answer::Cancel;  // to every question

private:
    documents::ScopedDocumentPrompter scope_;
};

// `text` without blanks, to look for in ImpurityPdf::denseText().
inline QString dense(const char *text)
{
    QString s = QString::fromUtf8(text);
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

class ImpurityFolder {
public:
    explicit ImpurityFolder(const QString &folder) : folder_(folder)
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_);
        QDir(folder_).mkpath(QStringLiteral("edbf"));
        shell::pv().reset();
        store::Session &s = shell::session();
        s.closeAll();
        s.setLockSettings({.retries = 3, .retrySleepMs = 1});
        store::Database &sdbf = s.openDatabase(folder_, tables::kMasterDb, store::OpenMode::CreateIfMissing);
        createTables(sdbf, tables::databaseTables(tables::kMasterDb));
        s.open(2, sdbf, QStringLiteral("GORAE"), {}, store::Buffering::Table).setOrder(QStringLiteral("거래처별"));
        s.open(3, sdbf, QStringLiteral("MAN"), {}, store::Buffering::Table).setOrder(QStringLiteral("이름별"));
        s.open(4, sdbf, QStringLiteral("JONG"), {}, store::Buffering::Table).setOrder(QStringLiteral("이름별"));
        s.open(5, sdbf, QStringLiteral("SANJI"), {}, store::Buffering::Table).setOrder(QStringLiteral("이름별"));
        store::Database &tdbf = s.openDatabase(folder_, tables::kPrintDb, store::OpenMode::CreateIfMissing);
        createTables(tdbf, tables::databaseTables(tables::kPrintDb));
        s.open(40, tdbf, QStringLiteral("SEO"), {}, store::Buffering::Table);
        kdbf_ = &s.openDatabase(folder_, tables::kTestDb, store::OpenMode::CreateIfMissing);
    }

    ~ImpurityFolder()
    {
        form.reset();
        documents::setUniformSource({});
        shell::session().closeAll();
        for (const QString &db : shell::session().databaseNames())
            shell::session().closeDatabase(db);
        shell::pv().reset();
        QDir::setCurrent(previous_);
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
        QDir().mkpath(folder_ + QStringLiteral("/print"));
        const QString target = folder_ + QStringLiteral("/print/") + layout + QStringLiteral(".json");
        if (!QFile::exists(target)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + layout + QStringLiteral(".json"),
                                    target));
        }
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

    const QString &path() const { return folder_; }
    std::unique_ptr<documents::FramedTestForm> form;

private:
    static void createTables(store::Database &db, const QList<tables::TableSpec> &specs)
    {
        for (const tables::TableSpec &spec : specs)
            if (!db.hasTable(spec.def.name))
                db.createTable(spec.def);
    }

    QString folder_;
    QString previous_;
    QString table_;
    store::Database *kdbf_ = nullptr;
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
