/*
 * Runs the conversion of old data, shell::data_con(), against real files in temporary folders. The
 * fixture fills the new databases with recognisable placeholder rows and lays old tables with
 * different contents under prog/FILE, so each test can tell from the stored rows which side a
 * table came from. What the run shows goes into boxes_, and its ending goes through a hook that
 * counts in ends_. Both the hook and the prompter must be set before data_con() is called, since
 * it runs to its end within that call.
 */
#include "platform/store/store.h"
#include "platform/store/table_refill.h"
#include "platform/text/cp949.h"
#include "shell/MainWindow.h"
#include "shell/data_conversion.h"
#include "shell/installation.h"
#include "shell/tables/start_tables.h"
#include "shell_db_fixture.h"
#include "xbase_writer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace {

using namespace vmz;
using store::Database;
using store::FieldDef;
using test::XbaseRecord;
using test::XbaseWriter;

// The xBase writer takes raw bytes, so Korean text has to be encoded before it goes into a row.
QByteArray cp(const QString &text)
{
    return text::toCp949(text);
}

const QString kQuestion = QStringLiteral("데이타 변환 작업 시작 합니까?");
const QString kDone = QStringLiteral("데이타변환완료");

// Answers Yes to the first `yes` questions, No after them; keeps what was shown.
class AnsweringPrompter final : public shell::Prompter {
public:
    // The list is borrowed, not owned, and must outlive the prompter; the fixture passes its own
    // boxes_.
    AnsweringPrompter(std::vector<test::RecordingPrompter::Box> *boxes, int yes) : boxes_(boxes), yes_(yes) {}
    bool askYesNo(const QString &title, const QString &text) override
    {
        // Recorded before answering, so a declined question is listed too.
        boxes_->push_back({title, text});
        // With yes = 1 the first call compares 1 > 0 and says Yes, the second compares 0 > 0 and
        // says No. With yes = 0 the first answer is already No.
        return yes_-- > 0;
    }
    // Messages go into the same list as questions, which lets the tests compare the order of both.
    void inform(const QString &title, const QString &text, Icon) override { boxes_->push_back({title, text}); }

private:
    std::vector<test::RecordingPrompter::Box> *boxes_;
    int yes_;
};

// A work form that keeps itself open, as one whose edits could not be stored.
class StubbornForm : public QWidget {
protected:
    // Ignoring the event makes QWidget::close() fail and leaves the form visible.
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

// The new data folder sever_data with its four databases, and the old data in prog/FILE:
// KDBF an xBase table with a memo, a deleted row and a column the new table lacks, and one
// without counterpart; SDBF one of our own table files; TDBF nothing; MDBF xBase tables.
class Conversion : public test::ShellFolders {
protected:
    void SetUp() override
    {
        test::ShellFolders::SetUp();
        // Counts the end of the run instead of carrying it out. The lambda holds this, so TearDown
        // has to clear it before the fixture goes away.
        shell::setConversionEnd([this] { ++ends_; });
        // Creates a database and gives each of its tables exactly one row. A row of "org" and 9.0
        // found later therefore means the table was not converted.
        const auto make = [&](const QString &name, const QList<store::TableDef> &defs) {
            auto db = Database::open(data(), name, store::OpenMode::CreateIfMissing);
            for (const store::TableDef &d : defs) {
                db->createTable(d);
                QVariantList values;
                // "org" has three characters and so fits the narrowest character columns used
                // here, which are three wide.
                for (const FieldDef &f : d.fields)
                    values << f.normalize(f.type == store::FieldType::Numeric ? QVariant(9.0) : QVariant("org"));
                store::refillTables(*db, {{d.name, {d.fields, {values}}}});
            }
        };
        // The old ADREP shares docuno, name and note with this table but has no val, which must
        // come out as 0. strep has no old file and must keep its row.
        make(tables::kTestDb,
             {{QStringLiteral("adrep"),
               {FieldDef::character(QStringLiteral("docuno"), 10), FieldDef::character(QStringLiteral("name"), 10),
                FieldDef::numeric(QStringLiteral("val"), 8, 2), FieldDef::memo(QStringLiteral("note"))}},
              {QStringLiteral("strep"), {FieldDef::character(QStringLiteral("docuno"), 10)}}});
        make(tables::kMasterDb,
             {{QStringLiteral("GORAE"),
               {FieldDef::character(QStringLiteral("code"), 4), FieldDef::character(QStringLiteral("goname"), 20)}},
              {QStringLiteral("MAN"), {FieldDef::character(QStringLiteral("name"), 10)}}});
        make(tables::kPrintDb, {{QStringLiteral("SEO"), {FieldDef::character(QStringLiteral("prtmodel"), 20)}}});
        // DEWCIP starts with code, here and in its old file, and is to be skipped for that.
        // MDESIGN starts with MSX in capitals and must still be converted, so the check of the
        // first column ignores case.
        make(tables::kMixDb,
             {{QStringLiteral("DEWCIP"), {FieldDef::character(QStringLiteral("code"), 3)}},
              {QStringLiteral("WCWA"), {FieldDef::character(QStringLiteral("msx"), 3), FieldDef::numeric(QStringLiteral("w"), 6, 1)}},
              {QStringLiteral("MDESIGN"),
               {FieldDef::character(QStringLiteral("MSX"), 3), FieldDef::memo(QStringLiteral("note"))}}});

        const QDir prog(this->prog());
        for (const char *f : {"FILE/KDBF", "FILE/SDBF", "FILE/TDBF", "FILE/MDBF"})
            prog.mkpath(QString::fromLatin1(f));
        XbaseWriter adrep(0xF5, {{"DOCUNO", 'C', 10}, {"NAME", 'C', 10}, {"OLDCOL", 'C', 5}, {"NOTE", 'M', 4}});
        // The memo is written first because the row needs the number it returns. This table stores
        // that number as four little-endian bytes, and 0 stands for no memo.
        const quint32 memo = adrep.memo(QStringLiteral("굳지 않은 콘크리트"), test::MemoKind::FoxPro);
        adrep.add({false, {"2016010101", cp(QStringLiteral("첫째")), "old", XbaseWriter::le32(memo)}});
        // The leading true marks the row as deleted, so 지운행 must not turn up in the new table.
        adrep.add({true, {"2016010102", cp(QStringLiteral("지운행")), "old", XbaseWriter::le32(0)}});
        adrep.add({false, {"2016010103", cp(QStringLiteral("셋째")), "old", XbaseWriter::le32(0)}});
        adrep.write(prog.filePath(QStringLiteral("FILE/KDBF/ADREP")));
        XbaseWriter gone(0x03, {{"X", 'C', 2}});
        gone.add({false, {"x"}});
        gone.write(prog.filePath(QStringLiteral("FILE/KDBF/gone")));
        {
            auto gorae = Database::open(prog.filePath(QStringLiteral("FILE/SDBF")), QStringLiteral("GORAE"),
                                        store::OpenMode::CreateIfMissing);
            // goname is wider here than in the new GORAE (30 against 20), and hyname does not
            // exist there, so only code and goname are carried over.
            const QList<FieldDef> fields{FieldDef::character(QStringLiteral("code"), 4),
                                         FieldDef::character(QStringLiteral("goname"), 30),
                                         FieldDef::character(QStringLiteral("hyname"), 30)};
            gorae->createTable({QStringLiteral("GORAE"), fields});
            store::refillTables(*gorae, {{QStringLiteral("GORAE"),
                                          {fields, {{QStringLiteral("0001"), QStringLiteral("북부건설"), QStringLiteral("현장")}}}}});
        }
        XbaseWriter mdesign(0x83, {{"MSX", 'C', 3}, {"NOTE", 'M', 10}});
        // Here the memo number is written as decimal digits in a ten-wide column, unlike the
        // binary number in ADREP.
        mdesign.add({false, {"001", QByteArray::number(mdesign.memo(QStringLiteral("배합 1"), test::MemoKind::DBase3))}});
        mdesign.write(prog.filePath(QStringLiteral("FILE/MDBF/mdesign")));
        XbaseWriter dewcip(0x03, {{"CODE", 'C', 3}});
        dewcip.add({false, {"new"}});
        dewcip.write(prog.filePath(QStringLiteral("FILE/MDBF/DEWCIP")));
    }
    void TearDown() override
    {
        shell::setConversionEnd(nullptr);
        shell::setInstallation(shell::InstallationSettings{});
        // A finished run leaves its progress screen open as a top-level window, which would
        // otherwise be found by screen() in the next test. topLevelWidgets() returns a list of its
        // own, so deleting inside the loop does not disturb it.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"data_con")
                delete w;
        }
        test::ShellFolders::TearDown();
    }

    // Opens the database by name instead of asking the session, so it sees stored rows and not
    // edits still waiting in a cursor.
    QList<QVariantList> rows(const QString &database, const QString &table) const
    {
        auto db = Database::open(data(), database);
        return store::readRows(*db, table).rows;
    }
    // Cuts each copy's file name after the second part: ZNQC_KDBF_x.db gives ZNQC_KDBF. The live
    // ZNQC_KDBF.db lacks the second underscore and does not match. QDir sorts by name, which fixes
    // the order the tests compare with.
    QStringList backups() const
    {
        QStringList out;
        for (const QString &f : QDir(data()).entryList({QStringLiteral("ZNQC_*_*.db")}, QDir::Files))
            out << f.section(QLatin1Char('_'), 0, 1);
        return out;
    }
    // Looks the screen up by type; nullptr means that no progress screen exists.
    shell::ConversionScreen *screen() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *s = qobject_cast<shell::ConversionScreen *>(w))
                return s;
        }
        return nullptr;
    }
    void answer(int yes) { shell::setPrompter(std::make_unique<AnsweringPrompter>(&boxes_, yes)); }
    // Every table as it was before.
    void expectUnchanged()
    {
        // In column order docuno, name, val, note.
        const QVariantList original{QStringLiteral("org"), QStringLiteral("org"), 9.0, QStringLiteral("org")};
        EXPECT_EQ(rows(tables::kTestDb, QStringLiteral("adrep")), QList<QVariantList>{original});
        EXPECT_EQ(rows(tables::kMasterDb, QStringLiteral("GORAE")),
                  (QList<QVariantList>{{QStringLiteral("org"), QStringLiteral("org")}}));
        EXPECT_EQ(rows(tables::kMixDb, QStringLiteral("MDESIGN")),
                  (QList<QVariantList>{{QStringLiteral("org"), QStringLiteral("org")}}));
        EXPECT_TRUE(backups().isEmpty());
        EXPECT_EQ(ends_, 0);
    }

    // Calls of the conversion end: 1 after a completed run, 0 when it stopped early.
    int ends_ = 0;
};

TEST_F(Conversion, OldTablesReplaceTheNewOnesByColumnNameAndTheProgramEnds)
{
    shell::data_con();

    EXPECT_EQ(shownTexts(), (QStringList{kQuestion, kDone}));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("데이타 변환"));
    EXPECT_EQ(ends_, 1);

    // Deleted rows stay behind, the old column goes, the new one is empty; the memo comes along.
    EXPECT_EQ(rows(tables::kTestDb, QStringLiteral("adrep")),
              (QList<QVariantList>{{QStringLiteral("2016010101"), QStringLiteral("첫째"), 0.0, QStringLiteral("굳지 않은 콘크리트")},
                                   {QStringLiteral("2016010103"), QStringLiteral("셋째"), 0.0, QString()}}));
    EXPECT_EQ(rows(tables::kTestDb, QStringLiteral("strep")), QList<QVariantList>{{QStringLiteral("org")}});
    // An old table without a counterpart must not be created in the new database.
    EXPECT_FALSE(Database::open(data(), tables::kTestDb)->hasTable(u"gone"));
    EXPECT_EQ(rows(tables::kMasterDb, QStringLiteral("GORAE")),
              (QList<QVariantList>{{QStringLiteral("0001"), QStringLiteral("북부건설")}}));
    EXPECT_EQ(rows(tables::kMasterDb, QStringLiteral("MAN")), QList<QVariantList>{{QStringLiteral("org")}});
    EXPECT_EQ(rows(tables::kMixDb, QStringLiteral("MDESIGN")),
              (QList<QVariantList>{{QStringLiteral("001"), QStringLiteral("배합 1")}}));
    EXPECT_EQ(rows(tables::kMixDb, QStringLiteral("WCWA")), (QList<QVariantList>{{QStringLiteral("org"), 9.0}}));
    EXPECT_EQ(rows(tables::kMixDb, QStringLiteral("DEWCIP")), QList<QVariantList>{{QStringLiteral("org")}});

    // Each changed database was first copied whole beside itself.
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("ZNQC_KDBF"), QStringLiteral("ZNQC_MDBF"), QStringLiteral("ZNQC_SDBF")}));
    // Database::open takes the name without its extension, so the three characters of ".db" are
    // cut off.
    const QString kBackup = QDir(data()).entryList({QStringLiteral("ZNQC_KDBF_*.db")}).value(0).chopped(3);
    auto backup = Database::open(data(), kBackup);
    // The old placeholder in the copy proves that it was made before the table was refilled.
    EXPECT_EQ(store::readRows(*backup, u"adrep").rows.value(0).value(0), QStringLiteral("org"));

    shell::ConversionScreen *s = screen();
    ASSERT_NE(s, nullptr);
    const QString at10(10, QLatin1Char(' '));
    EXPECT_EQ(s->line(5), at10 + QStringLiteral("KDBF (작업 진행율: 100%)"));
    EXPECT_EQ(s->line(6), at10 + QStringLiteral(" 파일입력 완료"));
    EXPECT_EQ(s->line(9), at10 + QStringLiteral("SDBF (작업 진행율: 100%)"));
    EXPECT_EQ(s->line(13), QString());  // no old print settings
    EXPECT_EQ(s->line(14), at10 + QStringLiteral(" 파일입력 완료"));
    // Mix tables are reported one per line, and a skipped one gives its reason after the name.
    EXPECT_EQ(s->line(17), at10 + QStringLiteral("DEWCIP (첫 열이 msx 가 아니라 변환하지 않음)"));
    EXPECT_EQ(s->line(18), at10 + QStringLiteral("TEWCIP (테이블 없음)"));
    EXPECT_EQ(s->line(25), at10 + QStringLiteral("WCWA"));
    EXPECT_EQ(s->line(27), at10 + QStringLiteral("MDESIGN"));
    // The run's own tables and databases were closed first.
    EXPECT_TRUE(shell::session().databaseNames().isEmpty());
}

TEST_F(Conversion, NothingChangesWhenDeclinedOnTheShareOrWhileTheWorkFormStaysOpen)
{
    const struct Case {
        const char *name;
        // How many questions get a Yes. In the share case it is 1, yet only the refusal is
        // expected, so that check must come before the question.
        int yes;
        bool share;
        bool stubbornForm;
        QStringList boxes;
    } cases[] = {
        {"declined", 0, false, false, {kQuestion}},
        {"the data folder is the server share", 1, true, false,
         {QStringLiteral("데이타 변환은 데이타 서버 PC 에서만 할 수 있습니다.")}},
        {"the work form stays open", 1, false, true, {kQuestion}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all cases, so boxes from the previous case have to go first.
        boxes_.clear();
        answer(c.yes);
        shell::InstallationSettings s;
        if (c.share)
            s.dataServerMount = root_.path();
        shell::setInstallation(s);
        StubbornForm form;
        if (c.stubbornForm) {
            form.show();
            // Registers the form as the current work form, the one the run has to close before it
            // may go on.
            shell::pv().form_name = static_cast<QObject *>(&form);
        }
        shell::data_con();
        EXPECT_EQ(shownTexts(), c.boxes);
        // Holds for the stubborn form too, although the question was answered with Yes there.
        EXPECT_EQ(screen(), nullptr);
        expectUnchanged();
        // The form is destroyed at the end of this pass, so the global must not keep pointing at
        // it.
        shell::pv().form_name = "";
    }
}

TEST_F(Conversion, PendingEditsAreStoredBeforeTheRunsTablesClose)
{
    shell::session().openDatabase(data(), tables::kMasterDb);
    store::Cursor &man = shell::session().open(3, tables::kMasterDb, QStringLiteral("MAN"), QStringLiteral("MAN"),
                                               store::Buffering::Table);
    ASSERT_TRUE(man.first());
    // Deliberately not committed: with table buffering the new name exists only in the cursor
    // until the run stores it. MAN has no old file, so nothing overwrites it afterwards.
    man.setValue(u"name", QStringLiteral("새이름"));
    // The run closes the session's tables, so man must not be used after this call.
    shell::data_con();
    EXPECT_EQ(rows(tables::kMasterDb, QStringLiteral("MAN")), QList<QVariantList>{{QStringLiteral("새이름")}});
    EXPECT_EQ(ends_, 1);
}

TEST_F(Conversion, AFolderThatFailsIsLeftWholeAndTheOthersAreConverted)
{
    // ADREP has a memo column, and without its memo file the KDBF folder cannot be converted.
    QFile::remove(QDir(prog()).filePath(QStringLiteral("FILE/KDBF/ADREP.fpt")));
    shell::data_con();
    // The question, the error and the closing message. It is an ASSERT because boxes_[1] is read
    // next.
    ASSERT_EQ(shownTexts().size(), 3);
    EXPECT_EQ(boxes_[1].title, QStringLiteral("에러 발생"));
    EXPECT_EQ(shownTexts().last(), kDone);
    EXPECT_EQ(rows(tables::kTestDb, QStringLiteral("adrep")).value(0).value(0), QStringLiteral("org"));
    // No copy of KDBF is left behind, since that database was not changed.
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("ZNQC_MDBF"), QStringLiteral("ZNQC_SDBF")}));
    EXPECT_EQ(rows(tables::kMasterDb, QStringLiteral("GORAE")).value(0).value(0), QStringLiteral("0001"));
}

TEST_F(Conversion, AfterTheConversionTheMainWindowClosesWithEveryForm)
{
    // Removes the counting hook so that the built-in ending runs and closes the windows.
    shell::setConversionEnd(nullptr);
    // The QPointer turns null if the window gets deleted, which lets the test tell closed from
    // destroyed.
    QPointer<shell::MainWindow> main = new shell::MainWindow;
    main->show();
    shell::data_con();
    EXPECT_EQ(shownTexts().last(), kDone);
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->isVisible());
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by hand
    // before looking for the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen(), nullptr);  // the progress screen closed with it
    // If the deferred deletion already took the window, the pointer is null and this does nothing.
    delete main;
}

}  // namespace
