// The calculation basis conmix over the mix tables' worked series 001, offscreen: the
// derivation of the document's mix on the screen and in its quick print, grid moves and a
// code change recomputing with a fresh log, a hand-entered mix left as typed, a document whose
// mix the series lacks, and a specified-mix table whose lock another workstation holds.
#include "mix/ConmixForm.h"
#include "mix/MixDesignForm.h"
#include "mix/basis_calc.h"
#include "mix/mix_data.h"
#include "mix/series_copies.h"

#include "form_steps.h"
#include "mix_fixture.h"
#include "program_folder.h"
#include "report_capture.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// Sets up a program folder, the mix tables with series 001 and an empty conmix table, so a test
// just adds its documents and then calls open(). The helpers read stored values through cursors or
// queries of their own, which keeps a check on the database apart from what the form's boxes show.
class ConmixFormTest : public MixTables {
protected:
    void SetUp() override
    {
        // The program folder comes first and TearDown removes it last, so it outlives both the
        // tables and the form.
        program = std::make_unique<ProgramFolder>(folder.path());
        MixTables::SetUp();
        mix::installMixForms();
        session().database(tables::kTestDb)->createTable(mix::conmixTableDef());
        workedSeries();
        // Code 1 the worked mix; code 2 a size the series has no rules for; code 3 typed by hand.
        rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150},
                          {"type", "25-24-150"}},
                         {{"msx", "001"}, {"code", 2}, {"gmax", "40"}, {"hcgd", 27}, {"slmp", 120},
                          {"type", "40-27-120"}},
                         {{"msx", "001"}, {"code", 3}, {"gmax", "25"}, {"hcgd", 30}, {"slmp", 150},
                          {"type", "25-30-150"}, {"gol4", 1}, {"sand", 777}, {"cement", 444}}});
    }
    void TearDown() override
    {
        // The form goes before the tables it works on are taken down.
        form.reset();
        MixTables::TearDown();
        program.reset();
    }

    // Call it before open(), since the form shows the documents it finds then. sno is the code of
    // the mix in MDESIGN, and may name one that does not exist.
    void addDocument(const QString &docuno, double sno, const QString &msx = QStringLiteral("001"))
    {
        store::Cursor c(session().databasePtr(tables::kTestDb), QStringLiteral("conmix"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"msx", msx);
        c.setValue(u"sno", sno);
        c.commit();
    }
    QVariant savedDocument(const QString &docuno, const QString &field)
    {
        store::Cursor c(session().databasePtr(tables::kTestDb), QStringLiteral("conmix"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.value(field);
        // An unknown document gives an invalid value, which reads as an empty text or 0 in the
        // checks.
        return {};
    }
    QVariant savedMix(double code, const QString &field)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text; the code
        // is bound. No row gives an invalid value, read as 0.
        const auto r = MixTables::stored(QStringLiteral("SELECT %1 FROM MDESIGN WHERE code = ?").arg(field), {code});
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    mix::ConmixForm &open()
    {
        form = std::make_unique<mix::ConmixForm>(session());
        form->open();
        form->show();
        form->activateWindow();
        // Waits for the window to be active, because the tests type and move the focus. EXPECT is
        // used since an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    QString label(const QString &name) { return form->findChild<QLabel *>(name)->text(); }
    QString logText()
    {
        QFile f(mix::conmixLogPath());
        // A missing file reads as "<no log>", so a check for an empty text also proves that the
        // log file exists.
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QStringLiteral("<no log>");
    }
    // Two labels are called 저장대기, one for the document and one for the mix; going through the
    // 배합저장대기 widget picks the mix's.
    static QLabel *mixWaiting(QWidget &f)
    {
        return f.findChild<QWidget *>(QStringLiteral("배합저장대기"))->findChild<QLabel *>(QStringLiteral("저장대기"));
    }
    void moveTo(int row) { form->grid()->setCurrentIndex(form->grid()->model()->index(row, 0)); }

    std::unique_ptr<ProgramFolder> program;
    std::unique_ptr<mix::ConmixForm> form;
};

TEST_F(ConmixFormTest, ShowsTheDerivationOfTheDocumentsMixAndStoresItsProportions)
{
    addDocument(QStringLiteral("2026122801"), 1);
    mix::ConmixForm &f = open();
    // s 3.5: 24 + 1.34 x 3.5 = 28.69 and 20.5 + 2.33 x 3.5 = 28.655, both 28.7.
    EXPECT_EQ(label(QStringLiteral("배합강도1")),
              QStringLiteral("배합강도 Fcr=Fck+1.34s+온도보정 =24.0+1.34x3.50+ 0.0= 28.7MPa"));
    EXPECT_EQ(label(QStringLiteral("배합강도3")), QStringLiteral("         배합강도결정 위 값중 큰값 적용:Fcr = 28.7MPa "));
    // W/C = 0.61 / (28.7 / 32 + 0.34) = 49.3 %.
    EXPECT_EQ(label(QStringLiteral("WC식")), QStringLiteral("W/C=61/[Fcr/k+0.34]=61/[( 28.7)/ 32+0.34]=49.3 %"));
    EXPECT_EQ(boxText(f, QStringLiteral("CTW")), QStringLiteral("49.3"));
    EXPECT_EQ(boxText(f, QStringLiteral("wcp")), QStringLiteral("49.3"));
    EXPECT_EQ(label(QStringLiteral("슬럼프식")), QStringLiteral("S=So+s= 150+   0= 150 mm"));
    // Box texts keep their padding, hence the leading blank.
    EXPECT_EQ(boxText(f, QStringLiteral("psa")), QStringLiteral(" 45.0"));
    EXPECT_EQ(boxText(f, QStringLiteral("골재밀도")), QStringLiteral("2.60"));
    EXPECT_EQ(label(QStringLiteral("A1")), QStringLiteral("AD2")) << "only admixture 2 is diluted";
    EXPECT_EQ(pv().var(QStringLiteral("KKK")).text(), f.basis().kkk);
    // The document takes the mix's data; the mix its proportions, committed, and keeps its own text.
    EXPECT_EQ(savedDocument(QStringLiteral("2026122801"), QStringLiteral("type")).toString().trimmed(),
              QStringLiteral("25-24-150"));
    EXPECT_DOUBLE_EQ(savedDocument(QStringLiteral("2026122801"), QStringLiteral("hcgd")).toDouble(), 24);
    // The worked row was stored without wc, so 49.3 can only come from the form's own write.
    EXPECT_DOUBLE_EQ(savedMix(1, QStringLiteral("wc")).toDouble(), 49.3);
    EXPECT_EQ(savedMix(1, QStringLiteral("type")).toString().trimmed(), QStringLiteral("25-24-150"));
    EXPECT_EQ(logText(), QString()) << "complete rules log nothing";

    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("conmix.json")));
    PdfOutput pdf(folder.file(QStringLiteral("conmix.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    // The PDF text is compared without blanks, so this proves that the lines reach the paper;
    // their exact spacing is the business of the basisCalc tests.
    const QString text = densePdfText(pdf.path());
    for (const QString &line : {f.basis().kk, f.basis().kkk, f.basis().sandRows[1].report, f.basis().waterRows[1].report})
        EXPECT_TRUE(text.contains(withoutBlanks(line))) << line.toStdString();
    // Three heads, W/C, S/A and G1, run together once the blanks are gone.
    EXPECT_TRUE(text.contains(QStringLiteral("W/CS/AG1"))) << "the result row's heads";
    EXPECT_TRUE(text.contains(QStringLiteral("49.3"))) << text.toStdString();
}

TEST_F(ConmixFormTest, GridMovesAndACodeChangeRecomputeWithAFreshLog)
{
    addDocument(QStringLiteral("2026122801"), 1);
    addDocument(QStringLiteral("2026122802"), 2);
    mix::ConmixForm &f = open();
    // The last document: a 40 mm mix without rule rows, logged.
    EXPECT_TRUE(logText().contains(QStringLiteral("40mm"))) << logText().toStdString();
    EXPECT_EQ(savedDocument(QStringLiteral("2026122802"), QStringLiteral("gmax")).toString().trimmed(),
              QStringLiteral("40"));
    // Row 0 is the document of mix 1, whose rules are complete. The 40mm entry must be gone, which
    // shows that a recompute starts the log anew instead of adding to it.
    moveTo(0);
    EXPECT_EQ(logText(), QString()) << "the log holds the last recompute only";
    EXPECT_EQ(boxText(f, QStringLiteral("CTW")), QStringLiteral("49.3"));
    // The current document is still 2026122801, so the new code must bring in the data of mix 2
    // there and log its missing rules again.
    typeAndEnter(f, QStringLiteral("순번"), QStringLiteral("2"));
    QTest::keyClick(f.findChild<QLineEdit *>(QStringLiteral("순번")), Qt::Key_Tab);  // leaving it looks the mix up
    EXPECT_DOUBLE_EQ(savedDocument(QStringLiteral("2026122801"), QStringLiteral("sno")).toDouble(), 2);
    EXPECT_EQ(savedDocument(QStringLiteral("2026122801"), QStringLiteral("type")).toString().trimmed(),
              QStringLiteral("40-27-120"));
    EXPECT_TRUE(logText().contains(QStringLiteral("40mm")));
}

// Mix 3 has gol4 set and typed masses. The basis is still computed for the screen, but sand 777
// and cement 444 stay, and wc stays 0 because no proportion is written back.
TEST_F(ConmixFormTest, AHandEnteredMixKeepsItsRowAndShowsItsBasis)
{
    addDocument(QStringLiteral("2026122801"), 3);
    mix::ConmixForm &f = open();
    EXPECT_FALSE(boxText(f, QStringLiteral("CTW")).trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(savedMix(3, QStringLiteral("sand")).toDouble(), 777);
    EXPECT_DOUBLE_EQ(savedMix(3, QStringLiteral("cement")).toDouble(), 444);
    EXPECT_DOUBLE_EQ(savedMix(3, QStringLiteral("wc")).toDouble(), 0);
    // Nothing may wait in the buffer either, or a later commit would still overwrite the typed
    // mix.
    EXPECT_FALSE(session().slot(50).isPending(session().slot(50).recno()));
}

TEST_F(ConmixFormTest, AMixTheSeriesLacksRunsNoEngine)
{
    // Code 9 has no row in MDESIGN. The boxes and KKK stay empty, and the loop below makes sure
    // that none of the three existing mixes was computed in its place.
    addDocument(QStringLiteral("2026122801"), 9);
    mix::ConmixForm &f = open();
    EXPECT_EQ(boxText(f, QStringLiteral("CTW")), QString());
    EXPECT_EQ(label(QStringLiteral("배합강도1")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("KKK")).text(), QString());
    for (double code : {1, 2, 3})
        EXPECT_FALSE(savedMix(code, QStringLiteral("wc")).toDouble() > 0) << code;
    // The document keeps the code and series it was given, even though no mix answers to them.
    EXPECT_DOUBLE_EQ(savedDocument(QStringLiteral("2026122801"), QStringLiteral("sno")).toDouble(), 9);
    EXPECT_EQ(savedDocument(QStringLiteral("2026122801"), QStringLiteral("msx")).toString().trimmed(),
              QStringLiteral("001"));
}

TEST_F(ConmixFormTest, ARefusedMixLockWaits)
{
    // Both documents use mix 1, so moving between their rows comes back to the same mix row.
    // Opening the form stores its first wc, 49.3.
    addDocument(QStringLiteral("2026122801"), 1);
    addDocument(QStringLiteral("2026122802"), 1);
    mix::ConmixForm &f = open();
    // A second connection to the mix database plays the other workstation.
    auto holder = store::Database::open(folder.path(), tables::kMixDb);
    // Another workstation changed the rules: the next recompute has new proportions to store.
    store::Cursor bdgs(session().databasePtr(tables::kMixDb), QStringLiteral("BDGS"));
    bdgs.first();
    // With s 4.0 instead of 3.5, Fcr becomes 20.5 + 2.33 x 4 = 29.8 and W/C 0.61 / (29.8 / 32 +
    // 0.34), about 48.0 %. This must be committed before the holder takes the write lock, which
    // would refuse it too.
    bdgs.setValue(u"hvgs", 4.0);
    bdgs.commit();
    // The change went through another cursor, so the session's slot has to read it again before
    // the next recompute.
    session().slot(53).refresh();
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    moveTo(0);
    EXPECT_FALSE(mixWaiting(f)->isHidden());
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("저장 대기"));
    // conmix lives in the other database, which the holder's lock does not touch.
    EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("저장대기"))->isHidden()) << "the document itself was stored";
    EXPECT_DOUBLE_EQ(savedMix(1, QStringLiteral("wc")).toDouble(), 49.3);
    // Giving up the lock is not enough by itself: it takes the next row move to store the waiting
    // proportions and hide the label.
    holder->backend().rollback();
    moveTo(1);
    EXPECT_TRUE(mixWaiting(f)->isHidden());
    EXPECT_LT(savedMix(1, QStringLiteral("wc")).toDouble(), 49.3);
}

// The hidden all-mix print over the series' own copies: three mixes, three runs, each with its
// own result row.
TEST_F(ConmixFormTest, TheAllMixPrintGivesOneRunAMix)
{
    addDocument(QStringLiteral("2026122801"), 1);
    // Builds a series copy as a database file of its own in MDBF, holding one table named like the
    // file, with the fields of the shared table. The table name must be one of the mix database's,
    // as the field list is taken from there.
    auto copy = [&](const char *table, const QList<QVariantMap> &values) {
        const QString name = mix::seriesCopyName(QString::fromLatin1(table), "001");
        QDir(folder.path()).mkpath("MDBF");
        auto db = store::Database::open(folder.file("MDBF"), name, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            if (spec.def.name.compare(QString::fromLatin1(table), Qt::CaseInsensitive) == 0)
                db->createTable(store::TableDef(name, spec.def.fields));
        store::Cursor c(db, name);
        for (const QVariantMap &row : values) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
    };
    // Each rule table gets one row for size 25 with ihgd 0 and mhgd 50, a span that takes in the
    // strengths 21, 24 and 30, so the three mixes share their rules and differ in W/C by strength
    // alone.
    copy("MDATA", {{{"gjong1", 25}, {"gbiju1", 2.6}, {"sbiju", 2.58}, {"s1pro", 100}}});
    copy("MIXDATA", {{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"psa", 45}, {"pwa", 175}, {"pwc", 50}}});
    copy("BDGS", {{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"hjgs", 3}}});
    copy("DEWCIP", {{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"gun", 1}, {"aa", 0.34}, {"bb", 0.61}, {"cc", 32}}});
    copy("TESLW2", {{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"aa", 100}}});
    copy("MDESIGN", {{{"code", 1}, {"gmax", "25"}, {"hcgd", 21}, {"slmp", 150}},
                     {{"code", 2}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}},
                     {{"code", 3}, {"gmax", "25"}, {"hcgd", 30}, {"slmp", 150}}});
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("conmix.json")));
    mix::ConmixForm &f = open();
    QStringList results;
    // CTW is a shared variable that the next mix overwrites, so it is noted at each show(); read
    // after the printing, it would hold just the last mix's ratio.
    struct Capture : PdfOutput {
        using PdfOutput::PdfOutput;
        QStringList *wcs = nullptr;
        void show(const report::RenderedDocument &d, const printing::RunRequest &r) override
        {
            PdfOutput::show(d, r);
            *wcs << pv().var(QStringLiteral("CTW")).text();
        }
    } capture(folder.file(QStringLiteral("all.pdf")));
    capture.wcs = &results;
    f.seriesBox()->setText(QStringLiteral("001"));
    f.allMixTick()->setChecked(true);
    f.전체배합인쇄();
    // The question must offer No as its default, and the tick is cleared afterwards so that the
    // next print is an ordinary one.
    EXPECT_EQ(prompter.asked.last(), QStringLiteral("001번 배합을 전체 인쇄 하시겠습니까? "));
    EXPECT_EQ(prompter.defaults.last(), documents::Answer::No);
    EXPECT_FALSE(f.allMixTick()->isChecked());
    EXPECT_EQ(capture.runs, 3);
    // Fcr 25.0, 28.0, 34.0 (s 3): W/C 0.61 / (Fcr / 32 + 0.34) in %.
    EXPECT_EQ(results, (QStringList{"54.4", "50.2", "43.5"}));
    // The copies were made without wc, so a value above 0 marks a row the run has written.
    // Counting rows catches what the printed ratios cannot: three results stored into one row.
    auto db = store::Database::open(folder.file("MDBF"), "MDESIGN001");
    store::Cursor rows(db, "MDESIGN001");
    int written = 0;
    for (bool on = rows.first(); on; on = rows.next())
        written += rows.number(u"wc") > 0 ? 1 : 0;
    EXPECT_EQ(written, 3) << "each mix into its own row";
}

}  // namespace
}  // namespace vmz::test
