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
#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace vmz::concrete::test {

// Keeps every message a form would show, answering Yes to questions.
class RecordingPrompter : public documents::DocumentPrompter {
public:
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        messages << text;
        return documents::Answer::Yes;
    }
    void inform(QWidget *, const QString &, const QString &text) override { messages << text; }
    QStringList messages;
};

// What a print sends to the preview, kept as PDF files: the first run in `path`, each later
// one beside it ("-2", "-3" ...).
class PdfOutput : public printing::ReportOutput {
public:
    explicit PdfOutput(QString path) : path_(std::move(path)) { printing::setReportOutput(this); }
    ~PdfOutput() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override
    {
        ++runs;
        pages = int(document.pages.size());
        ok = report::writePdf(document, path_, &error);
    }
    void pause(int) override {}
    void inform(const QString &, const QString &text) override { messages << text; }

    int runs = 0;
    int pages = 0;
    bool ok = false;
    QString error;
    QStringList messages;

private:
    QString path_;
};

// The text of a PDF file (page `page` only when above 0) without any blank: the extraction
// does not keep the blanks inside words ("합   격").
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

class ConcreteFolder {
public:
    explicit ConcreteFolder(const QString &folder) : folder_(folder), prompts_(&prompter)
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
        ensureMisungTable(*kdbf_);
        ensureReconjuTable(*kdbf_);
        ensureMtruckTable(*kdbf_);
        ensureAirTable(*kdbf_);
    }

    ~ConcreteFolder()
    {
        form.reset();
        shell::session().closeAll();
        for (const QString &db : shell::session().databaseNames())
            shell::session().closeDatabase(db);
        shell::pv().reset();
        QDir::setCurrent(previous_);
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
    static void type(QWidget &form, const QString &box, const QString &text)
    {
        auto *e = form.findChild<QLineEdit *>(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        e->selectAll();
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(e, text);
        } else {
            // Hangul arrives through the input method as committed text.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(e, &commit);
        }
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QString shown(QWidget &form, const QString &box)
    {
        auto *e = form.findChild<QLineEdit *>(box);
        return e ? e->text() : QStringLiteral("<no box %1>").arg(box);
    }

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

    // Copies a shipped layout (data/<style>/<file>) into the program folder's style folder.
    bool installLayout(const QString &style, const QString &file) const
    {
        QDir(folder_).mkpath(style);
        return QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/") + style + u'/' + file,
                           QDir(folder_).filePath(style + u'/' + file));
    }

    // Clicks the form's quick print into the PDF file `pdf`; false with the reason in `failure`.
    static bool quickPrint(QWidget &form, PdfOutput &output, QString *failure)
    {
        printing::installPrinting();
        form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        if (output.runs != 1 || !output.ok) {
            *failure = QStringLiteral("%1 runs: %2 %3").arg(output.runs).arg(output.error, output.messages.join(u'\n'));
            return false;
        }
        return true;
    }

    const QString &path() const { return folder_; }

    RecordingPrompter prompter;
    std::unique_ptr<documents::TestForm> form;

private:
    static void createTables(store::Database &db, const QList<tables::TableSpec> &specs)
    {
        for (const tables::TableSpec &spec : specs)
            if (!db.hasTable(spec.def.name))
                db.createTable(spec.def);
    }

    QString folder_;
    QString previous_;
    documents::ScopedDocumentPrompter prompts_;
    store::Database *kdbf_ = nullptr;
};

}  // namespace vmz::concrete::test
