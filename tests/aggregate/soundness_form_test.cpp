// The soundness forms `anjung` (coarse) and `anjung2` (fine) driven offscreen: documents
// opened from their tables, readings typed, shares, losses and totals typed over for the
// back-calculations, the leave action of each box, and both certificates printed through
// the quick print and read back from the PDF.
#include "aggregate/SoundnessForm.h"
#include "platform/ui/visible_name.h"
#include "shell/form_registry.h"
#include "aggregate/aggregate_forms.h"
#include "aggregate/reading_checks.h"
#include "../printing/printing_test_util.h"
#include "newgr5_fixture.h"
#include "printing/print_dispatch.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// A document's readings: fraction masses, test portions before and after.
struct Readings {
    QList<double> a, c, d;
    double hapbu = 10.0;
    double siro = 0, naro = 0;
    std::array<double, 5> damage1{}, damage2{};
};

// The coarse worked example.
const Readings kCoarse{{1400, 1150, 1050, 900, 500},
                       {1000.0, 1000.0, 1000.0, 1000.0, 300.0},
                       {976.3, 964.8, 951.7, 938.2, 283.9},
                       4.1,
                       500.0,
                       12.5,
                       {1, 0, 2, 0, 1},
                       {5, 5, 5, 5, 5}};
// The fine worked example: rows 3 to 6 tested, row 7 not.
const Readings kFine{{20, 60, 120, 150, 100, 40, 10}, {0, 0, 100, 100, 100, 100, 0}, {0, 0, 96, 95, 92, 90, 0}, 10.0};

class SoundnessFormTest : public ::testing::Test {
protected:
    SoundnessFormTest() : fx(folder.path()) {}
    ~SoundnessFormTest() override { form.reset(); }

    static QString table(SoundKind kind) { return kind == SoundKind::Coarse ? "ANJUNG" : "ANJUNG2"; }

    void addDocument(SoundKind kind, const QString &docuno, const Readings &r)
    {
        ensureSoundnessTable(fx.kdbf(), kind);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), table(kind), QStringLiteral("fixture_soundness"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"agg", kind == SoundKind::Coarse ? QStringLiteral("25mm 부순자갈") : QStringLiteral("잔골재"));
        c.setValue(u"nap", QStringLiteral("한빛건설"));
        c.setValue(u"lot", QStringLiteral("500 m3"));
        c.setValue(u"man", QStringLiteral("김시험"));
        c.setValue(u"siyak", QStringLiteral("황산나트륨"));
        for (int k = 0; k < r.a.size(); ++k) {
            c.setValue(QStringLiteral("a%1").arg(k + 7), r.a[k]);
            c.setValue(QStringLiteral("c%1").arg(k + 7), r.c.value(k));
            c.setValue(QStringLiteral("d%1").arg(k + 7), r.d.value(k));
        }
        c.setValue(u"hapbu", r.hapbu);
        c.setValue(u"siro", r.siro);
        c.setValue(u"naro", r.naro);
        const QStringList kinds{"bu", "ha", "ba", "gu", "ki"};
        for (int j = 0; j < 5; ++j) {
            c.setValue(kinds[j] + "1", r.damage1[size_t(j)]);
            c.setValue(kinds[j] + "2", r.damage2[size_t(j)]);
        }
        s.close(30);
    }
    // The table emptied again, for a case that needs its document as it was added.
    void removeDocuments(SoundKind kind)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), table(kind), QStringLiteral("fixture_soundness"));
        c.first();
        while (c.onRow())
            c.remove();
        s.close(30);
    }

    SoundnessForm &open(SoundKind kind)
    {
        form = std::make_unique<SoundnessForm>(kind, shell::session());
        form->open();
        form->show();
        // Focus moves reach the boxes only in the active window.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    QLineEdit *edit(const QString &name) const { return form->edit(name); }
    QString shown(const QString &name) const
    {
        QLineEdit *e = edit(name);
        return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
    }
    QStringList shownRow(const QString &prefix) const
    {
        QStringList out;
        for (int k = 1; k <= form->fractions(); ++k)
            out << shown(prefix + QString::number(k));
        return out;
    }
    // The user types into a box and leaves it with Enter.
    void type(const QString &box, const QString &text) const
    {
        QLineEdit *e = edit(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The focus passes through a box without typing, on to `next`.
    void passThrough(const QString &box, const QString &next) const
    {
        edit(box)->setFocus();
        edit(next)->setFocus();
    }
    QVariant stored(SoundKind kind, const QString &field, const QString &docuno = kDoc) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM %2 WHERE docuno = ?").arg(field, table(kind)), {docuno})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    QList<double> buffered(char prefix) const
    {
        QList<double> out;
        for (int k = 1; k <= form->fractions(); ++k)
            out << form->table().number(QStringLiteral("%1%2").arg(prefix).arg(k + 6));
        return out;
    }
    QList<double> storedRow(SoundKind kind, char prefix) const
    {
        QList<double> out;
        for (int k = 1; k <= form->fractions(); ++k)
            out << stored(kind, QStringLiteral("%1%2").arg(prefix).arg(k + 6)).toDouble();
        return out;
    }
    QString isang() const { return form->findChild<QLabel *>(QStringLiteral("이상개수"))->text(); }

    vmz::test::TempFolder folder;
    aggregate::test::Newgr5Folder fx;
    std::unique_ptr<SoundnessForm> form;
};

TEST_F(SoundnessFormTest, CoarseOpensOnTheLastDocumentAndShowsItsResults)
{
    addDocument(SoundKind::Coarse, QStringLiteral("2026122501"), {});
    addDocument(SoundKind::Coarse, kDoc, kCoarse);
    SoundnessForm &f = open(SoundKind::Coarse);

    EXPECT_EQ(f.windowTitle(), QStringLiteral("골재안정성"));
    EXPECT_EQ(f.titleText(), QStringLiteral("골재의 안정성 시험"));
    EXPECT_EQ(pv().ddocuno.text(), kDoc);
    EXPECT_EQ(shownRow("중량"), (QStringList{"1400", "1150", "1050", "900", "500"}));
    EXPECT_EQ(shownRow("TEXT2"), (QStringList{"28.0", "23.0", "21.0", "18.0", "10.0"}));
    EXPECT_EQ(shownRow("text3"), (QStringList{"2.4", "3.5", "4.8", "6.2", "5.4"}));
    EXPECT_EQ(shownRow("TEXT4"), (QStringList{"0.7", "0.8", "1.0", "1.1", "0.5"}));
    EXPECT_EQ(shown("합계1"), QStringLiteral("5000"));
    EXPECT_EQ(shown("합계2"), QStringLiteral("100.0"));
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("4.1"));
    EXPECT_EQ(shown("판정"), QStringLiteral("합  격"));
    EXPECT_EQ(shown("시약1"), QStringLiteral("4.1"));
    EXPECT_EQ(shown("시약"), QStringLiteral("황산나트륨"));
    EXPECT_EQ(isang(), QStringLiteral(" 4"));  // only the first row of counts
    EXPECT_EQ(shown("손실량백분"), QStringLiteral("2.5"));
    EXPECT_EQ(shown("낱알중량"), QStringLiteral("12.5"));

    // The stored result is the one the acceptance summary reads.
    EXPECT_EQ(stored(SoundKind::Coarse, "anjung").toDouble(), 4.1);
    EXPECT_FALSE(f.table().hasPending());

    // Print values; the places 12 and 13 are declared and never set.
    EXPECT_EQ(pv().var("b7").number(), 28.0);
    EXPECT_EQ(pv().var("e7").text(), QStringLiteral("   2.4"));
    EXPECT_EQ(pv().var("f11").text(), QStringLiteral("   0.5"));
    EXPECT_EQ(pv().var("a14").number(), 5000.0);
    EXPECT_EQ(pv().var("b14").number(), 100.0);
    EXPECT_EQ(pv().var("f14").number(), 4.1);
    EXPECT_EQ(pv().var("pf").text(), QStringLiteral("합  격"));
    EXPECT_EQ(pv().var("isang").number(), 4.0);
    EXPECT_EQ(pv().var("son").number(), 2.5);
    for (const char *name : {"b12", "b13", "e12", "e13", "f12", "f13"}) {
        EXPECT_TRUE(pv().exists(QString::fromUtf8(name))) << name;
        EXPECT_EQ(pv().var(QString::fromUtf8(name)).text(), QString()) << name;
    }

    // Tab runs through the readings, never into a box the form fills.
    EXPECT_EQ(edit("중량5")->nextInFocusChain(), edit("시험전중량1"));
    EXPECT_EQ(edit("TEXT21")->focusPolicy(), Qt::ClickFocus);

    // Closing releases the print values.
    f.close();
    EXPECT_FALSE(pv().exists("b7"));
    EXPECT_FALSE(pv().exists("pf"));
}

TEST_F(SoundnessFormTest, FineOpensOnItsDocumentAndRowSevenBorrowsTheLossOfRowSix)
{
    addDocument(SoundKind::Fine, kDoc, kFine);
    SoundnessForm &f = open(SoundKind::Fine);

    EXPECT_EQ(f.windowTitle(), QStringLiteral("잔골재안정"));
    EXPECT_EQ(f.titleText(), QStringLiteral("잔골재               안정성 시험"));
    EXPECT_EQ(shell::findForm(QStringLiteral("anjung2"))->title, f.titleText()) << "the registry names the title shown";
    EXPECT_EQ(shownRow("TEXT2"), (QStringList{"4.0", "12.0", "24.0", "30.0", "20.0", "8.0", "2.0"}));
    // Rows 1 and 2 are not tested: their boxes show 0, their print texts are blank.
    EXPECT_EQ(shownRow("TEXT3"), (QStringList{"0.0", "0.0", "4.0", "5.0", "8.0", "10.0", "10.0"}));
    EXPECT_EQ(shownRow("TEXT4"), (QStringList{"0.0", "0.0", "1.0", "1.5", "1.6", "0.8", "0.2"}));
    EXPECT_EQ(shown("합계1"), QStringLiteral("500"));
    EXPECT_EQ(shown("합계2"), QStringLiteral("100.0"));
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("5.1"));
    EXPECT_EQ(shown("판정"), QStringLiteral("합  격"));
    EXPECT_EQ(pv().var("e7").text(), QStringLiteral("      "));
    EXPECT_EQ(pv().var("f8").text(), QStringLiteral("      "));
    EXPECT_EQ(pv().var("e13").text(), QStringLiteral("  10.0"));
    EXPECT_EQ(stored(SoundKind::Fine, "anjung").toDouble(), 5.1);

    // The limit decides on the one-decimal total: 5.1 passes, 5.0 fails.
    type("시약1", "5.1");
    EXPECT_EQ(shown("판정"), QStringLiteral("합  격"));
    type("시약1", "5.0");
    EXPECT_EQ(shown("판정"), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var("pf").text(), QStringLiteral("불합격"));
    EXPECT_EQ(stored(SoundKind::Fine, "hapbu").toDouble(), 5.0);
}

TEST_F(SoundnessFormTest, TypedReadingsRecomputeAndCommitAndRefuseASign)
{
    addDocument(SoundKind::Coarse, kDoc, {});
    SoundnessForm &f = open(SoundKind::Coarse);
    // Nothing weighed yet: no share, no total and no verdict shows, and nothing is pending.
    EXPECT_EQ(shownRow("TEXT2"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(shown("TEXT1"), QString());
    EXPECT_EQ(shown("판정"), QString());
    EXPECT_FALSE(f.table().hasPending());

    for (int k = 0; k < 5; ++k) {
        type(QStringLiteral("중량%1").arg(k + 1), QString::number(kCoarse.a[k]));
        type(QStringLiteral("시험전중량%1").arg(k + 1), QString::number(kCoarse.c[k], 'f', 1));
        type(QStringLiteral("시험후중량%1").arg(k + 1), QString::number(kCoarse.d[k], 'f', 1));
    }
    type("시약1", "4.0");
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("4.1"));
    EXPECT_EQ(shown("판정"), QStringLiteral("불합격"));
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(stored(SoundKind::Coarse, "anjung").toDouble(), 4.1);
    EXPECT_EQ(storedRow(SoundKind::Coarse, 'd'), kCoarse.d);

    aggregate::test::TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);
    // An after-test mass above the before-test mass is refused, naming both boxes.
    type("시험후중량5", "330.0");
    EXPECT_EQ(stored(SoundKind::Coarse, "d11").toDouble(), 283.9);
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("4.1"));
    ASSERT_EQ(prompter.told.size(), 1);

    // Masses and counts take no sign: refused, the stored value stays.
    type("중량1", "-25");
    EXPECT_EQ(shown("중량1"), QStringLiteral("1400"));
    type("붕괴", "-3");
    EXPECT_EQ(f.table().number(u"bu1"), 0.0);
    EXPECT_EQ(prompter.told.size(), 3);
    type("붕괴", "3");
    EXPECT_EQ(isang(), QStringLiteral(" 3"));
    for (const char *box : {"붕괴", "할열", "박리", "균열"})
        type(QString::fromUtf8(box), "30");
    EXPECT_EQ(isang(), QStringLiteral("**"));
    type("붕괴1", "99");  // the second row is stored, not summed
    EXPECT_EQ(isang(), QStringLiteral("**"));
    EXPECT_EQ(stored(SoundKind::Coarse, "bu2").toDouble(), 99.0);
}

// What leaving each box the form fills does, typed or not: a table of boxes.
TEST_F(SoundnessFormTest, EachBoxRunsItsLeaveActionOnlyWhenTyped)
{
    enum Effect { Nothing, Recompute, Rewrite };
    const struct {
        SoundKind kind;
        const char *box;
        const char *typed;
        Effect effect;
        bool lit;  // light cyan while it holds the focus
    } cases[] = {
        {SoundKind::Coarse, "TEXT21", "30.0", Rewrite, true},  {SoundKind::Coarse, "text33", "9.9", Rewrite, true},
        {SoundKind::Coarse, "판정", "x", Recompute, false},     {SoundKind::Coarse, "TEXT1", "8.2", Rewrite, true},
        {SoundKind::Coarse, "손실량백분", "3.7", Rewrite, true}, {SoundKind::Coarse, "TEXT41", "9.9", Recompute, true},
        {SoundKind::Coarse, "합계2", "50.0", Recompute, true},   {SoundKind::Coarse, "TEXT42", "9.9", Nothing, true},
        {SoundKind::Coarse, "TEXT45", "9.9", Nothing, true},   {SoundKind::Coarse, "합계1", "600", Nothing, true},
        {SoundKind::Fine, "TEXT27", "5.0", Rewrite, false},    {SoundKind::Fine, "TEXT36", "20.0", Rewrite, false},
        {SoundKind::Fine, "TEXT1", "6.0", Rewrite, true},
        {SoundKind::Fine, "TEXT33", "9.9", Rewrite, false},    {SoundKind::Fine, "TEXT41", "1.0", Recompute, false},
        {SoundKind::Fine, "TEXT47", "1.0", Nothing, false},    {SoundKind::Fine, "합계1", "600", Nothing, true},
    };
    const QString next = QStringLiteral("시약");  // a text box: leaving it only recomputes
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        form.reset();
        addDocument(c.kind, kDoc, c.kind == SoundKind::Coarse ? kCoarse : kFine);
        open(c.kind);
        const QString before = shown(c.box);
        const auto storedReadings = [&] {
            return storedRow(c.kind, 'a') + storedRow(c.kind, 'd') + QList<double>{stored(c.kind, "naro").toDouble()};
        };
        const QList<double> beforeMasses = storedReadings();

        // Passing through without typing rewrites no reading and leaves nothing pending.
        passThrough(c.box, next);
        EXPECT_EQ(shown(c.box), before);
        EXPECT_FALSE(form->table().hasPending());

        QLineEdit *e = edit(c.box);
        e->setFocus();
        EXPECT_EQ(e->styleSheet().contains(QStringLiteral("128, 255, 255")), c.lit);
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(c.typed));
        edit(next)->setFocus();  // the focus leaves the box
        const bool rewritten = form->table().hasPending();
        switch (c.effect) {
        case Nothing:
            EXPECT_EQ(shown(c.box), QString::fromUtf8(c.typed));
            EXPECT_FALSE(rewritten);
            break;
        case Recompute:
            EXPECT_EQ(shown(c.box), before);
            EXPECT_FALSE(rewritten);
            break;
        case Rewrite: {
            // The masses are rewritten and stored, and what follows from them shows at once:
            // a recompute changes nothing on the screen.
            EXPECT_FALSE(rewritten);
            EXPECT_NE(storedReadings(), beforeMasses);
            const auto results = [&] {
                QStringList out;
                for (const QString &box : {QString::fromUtf8(c.box), QStringLiteral("TEXT1"), QStringLiteral("합계2")})
                    out << shown(box);
                return out + shownRow(QStringLiteral("TEXT2"));
            };
            const QStringList shownNow = results();
            form->화면계산표시();
            EXPECT_EQ(shownNow, results());
            break;
        }
        }
        form->table().revert();
        form.reset();
        removeDocuments(c.kind);
    }
}

TEST_F(SoundnessFormTest, TypedShareRewritesTheMassesAndShowsAndStoresTheirResultsAtOnce)
{
    addDocument(SoundKind::Coarse, kDoc, kCoarse);
    SoundnessForm &f = open(SoundKind::Coarse);

    // The typed share rewrites its own fraction, the fifth takes the rest of the 5000; the
    // after-test masses stay as weighed. The shares, the fifth's included, show at once and
    // the masses are stored.
    type("TEXT21", "30.0");
    EXPECT_EQ(buffered('a'), (QList<double>{1500.0, 1150.0, 1050.0, 900.0, 400.0}));
    EXPECT_EQ(buffered('d'), kCoarse.d);
    EXPECT_EQ(shownRow("중량"), (QStringList{"1500", "1150", "1050", "900", "400"}));
    EXPECT_EQ(shownRow("TEXT2"), (QStringList{"30.0", "23.0", "21.0", "18.0", "8.0"}));
    EXPECT_EQ(storedRow(SoundKind::Coarse, 'a'), (QList<double>{1500.0, 1150.0, 1050.0, 900.0, 400.0}));
    EXPECT_FALSE(f.table().hasPending());

    // A share that needs a negative fifth mass writes nothing and says why.
    shell::statusNotice(QString());
    type("TEXT22", "80.0");
    EXPECT_FALSE(shell::lastStatusNotice().isEmpty());
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(buffered('a'), (QList<double>{1500.0, 1150.0, 1050.0, 900.0, 400.0}));
}

// A share typed and left shows at once every box the recompute fills, as the print carries
// them: the coarse fifth share taking up the rest, and a fine document weighed on its first
// fraction only, whose other fractions show nothing (no 0.0 the recompute would clear).
TEST_F(SoundnessFormTest, ATypedShareShowsAtOnceWhatTheRecomputeStoresAndPrints)
{
    Readings firstOnly;
    firstOnly.a = {1, 0, 0, 0, 0, 0, 0};
    firstOnly.c = {1, 0, 0, 0, 0, 0, 0};
    firstOnly.d = {1, 0, 0, 0, 0, 0, 0};
    const struct {
        SoundKind kind;
        const char *layout;
        Readings readings;
        const char *box, *typed;
        QStringList shares;  // TEXT2k after the leave
        const char *printed;  // the shares and their total, compared without blanks; "" for none
    } cases[] = {
        {SoundKind::Coarse, "ANJUNG", kCoarse, "TEXT24", "20.0", {"28.0", "23.0", "21.0", "20.0", "8.0"},
         "28.0 23.0 21.0 20.0 8.0 100.0"},
        {SoundKind::Fine, "ANJUNG2", firstOnly, "TEXT21", "1", {"", "", "", "", "", "", ""}, ""},
    };
    printing::installPrinting();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        form.reset();
        QDir().mkpath(folder.file(QStringLiteral("print")));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(c.layout),
                    folder.file(QStringLiteral("print/%1.json").arg(c.layout)));
        addDocument(c.kind, kDoc, c.readings);
        SoundnessForm &f = open(c.kind);
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        edit("시약")->setFocus();
        const auto results = [&] {
            QStringList out;
            for (const char *prefix : {"TEXT2", "TEXT3", "TEXT4", "text3"})
                if (edit(QString::fromUtf8(prefix) + u'1'))
                    out << shownRow(QString::fromUtf8(prefix));
            for (const char *box : {"합계1", "합계2", "TEXT1", "판정"})
                out << shown(QString::fromUtf8(box));
            return out;
        };
        EXPECT_EQ(shownRow("TEXT2"), c.shares);
        const QStringList shownNow = results();
        EXPECT_FALSE(f.table().hasPending());
        EXPECT_EQ(storedRow(c.kind, 'a'), buffered('a'));
        f.화면계산표시();
        EXPECT_EQ(results(), shownNow);

        printing::testing::CapturingOutput output;
        f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
        QString dense = printing::testing::pdfText(
            printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("%1-typed.pdf").arg(c.layout))));
        dense.remove(QRegularExpression(QStringLiteral("\\s")));
        QString want = QString::fromUtf8(c.printed);
        want.remove(u' ');
        if (!want.isEmpty())
            EXPECT_TRUE(dense.contains(want)) << dense.toStdString();
        else  // no graded sample: no shares and no total share of 100.0
            EXPECT_FALSE(dense.contains(QStringLiteral("100.0"))) << dense.toStdString();
        EXPECT_EQ(results(), shownNow);
        form.reset();
        removeDocuments(c.kind);
    }
}

TEST_F(SoundnessFormTest, FineSharesUseTheTypedTotalAndEveryRowsOwnShare)
{
    // 123.4 g of 500.0 g shows a share of 24.7.
    Readings r = kFine;
    r.a = {20, 60, 123.4, 146.6, 100, 40, 10};
    addDocument(SoundKind::Fine, kDoc, r);
    SoundnessForm &f = open(SoundKind::Fine);
    ASSERT_EQ(shown("TEXT23"), QStringLiteral("24.7"));

    // Leaving the share box unchanged rewrites nothing: the weighed 123.4 stays.
    edit("TEXT23")->setFocus();
    QTest::keyClick(edit("TEXT23"), Qt::Key_Return);
    edit("시약")->setFocus();
    EXPECT_EQ(f.table().number(u"a9"), 123.4);
    EXPECT_EQ(stored(SoundKind::Fine, "a9").toDouble(), 123.4);
    // A share typed into another row rewrites that row's mass only: the weighed 123.4 stays.
    type("TEXT21", "5.0");
    EXPECT_EQ(f.table().number(u"a7"), 25.0);
    EXPECT_EQ(f.table().number(u"a9"), 123.4);

    // A total typed into 합계1 stays there, and the next share typed rescales every mass to it.
    type("중량1", "20");
    type("합계1", "600");
    EXPECT_EQ(shown("합계1"), QStringLiteral("600"));
    type("TEXT27", "2.5");
    EXPECT_EQ(buffered('a'), (QList<double>{24.0, 72.0, 148.2, 175.8, 120.0, 48.0, 15.0}));
    // The next recompute forms the total and the shares again from these masses.
    f.화면계산표시();
    EXPECT_EQ(shown("합계1"), QStringLiteral("603"));
    EXPECT_EQ(shownRow("TEXT2"), (QStringList{"4.0", "11.9", "24.6", "29.2", "19.9", "8.0", "2.5"}));

    // A loss typed rewrites its own row's after-test mass only.
    type("TEXT34", "4.0");
    EXPECT_EQ(buffered('d'), (QList<double>{0, 0, 96, 96, 92, 90, 0}));
}

TEST_F(SoundnessFormTest, FineTypedTotalSpreadsOverTheTestedRows)
{
    addDocument(SoundKind::Fine, kDoc, kFine);
    SoundnessForm &f = open(SoundKind::Fine);

    // The after-test masses follow the typed 6.0; the total they give shows at once: 6.2, not
    // 6.0, row 7 again borrowing row 6's loss.
    type("TEXT1", "6.0");
    EXPECT_EQ(buffered('d'), (QList<double>{0, 0, 94.9, 93.9, 90.2, 87.8, 0}));
    EXPECT_EQ(shownRow("시험후중량"), (QStringList{"0.0", "0.0", "94.9", "93.9", "90.2", "87.8", "0.0"}));
    EXPECT_EQ(storedRow(SoundKind::Fine, 'd'), (QList<double>{0, 0, 94.9, 93.9, 90.2, 87.8, 0}));
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("6.2"));
    EXPECT_EQ(shown("TEXT37"), QStringLiteral("12.2"));
    EXPECT_EQ(stored(SoundKind::Fine, "anjung").toDouble(), 6.2);
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(SoundnessFormTest, RockLossBackCalculationIsStoredAtOnce)
{
    Readings r = kCoarse;
    addDocument(SoundKind::Coarse, kDoc, r);
    SoundnessForm &f = open(SoundKind::Coarse);

    // The split mass follows the typed loss and is stored at once; the loss shown is the one
    // the recompute gives and the print carries.
    type("손실량백분", "3.0");
    EXPECT_EQ(f.table().number(u"naro"), 15.00);
    EXPECT_EQ(shown("낱알중량"), QStringLiteral("15.0"));
    EXPECT_EQ(shown("손실량백분"), QStringLiteral("3.0"));
    EXPECT_EQ(pv().var("son").number(), 3.0);
    EXPECT_EQ(stored(SoundKind::Coarse, "naro").toDouble(), 15.0);
    EXPECT_FALSE(f.table().hasPending());
    f.close();
    EXPECT_EQ(stored(SoundKind::Coarse, "naro").toDouble(), 15.0);
}

TEST_F(SoundnessFormTest, WithoutADocumentNoResultsOfTheLastOneStay)
{
    addDocument(SoundKind::Coarse, kDoc, kCoarse);
    SoundnessForm &f = open(SoundKind::Coarse);
    ASSERT_EQ(shown("TEXT1"), QStringLiteral("4.1"));

    // The only document goes; the form shows (and would print) nothing of it.
    f.table().remove();
    f.화면계산표시();
    ASSERT_FALSE(f.table().onRow());
    for (const char *box : {"TEXT21", "text35", "TEXT45", "합계1", "합계2", "TEXT1", "판정", "손실량백분"})
        EXPECT_EQ(shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_EQ(isang(), QString());
    EXPECT_EQ(pv().var("pf").text(), QString());
    EXPECT_EQ(pv().var("e7").text(), QString());
    EXPECT_EQ(stored(SoundKind::Coarse, "anjung"), QVariant());
}

TEST_F(SoundnessFormTest, TheGroupFormsOpenBothFormsAndEachCreatesItsTable)
{
    installAggregateForms();
    const struct {
        const char *group;
        const char *button;
        const char *table;
        SoundKind kind;
    } cases[] = {{"인수검사1", "안정성", "ANJUNG", SoundKind::Coarse}, {"인수검사", "안정성 시험", "ANJUNG2", SoundKind::Fine}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_FALSE(fx.kdbf().hasTable(QString::fromUtf8(c.table)));
        shell::GroupForm *group = shell::openGroupForm(QString::fromUtf8(c.group));
        ASSERT_NE(group, nullptr);
        QPushButton *button = nullptr;
        for (QPushButton *b : group->buttons())
            if (b->text() == QString::fromUtf8(c.button))
                button = b;
        ASSERT_NE(button, nullptr);
        button->click();
        auto *soundness = dynamic_cast<SoundnessForm *>(pv().form_name.object());
        ASSERT_NE(soundness, nullptr);
        EXPECT_EQ(soundness->kind(), c.kind);
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(c.table));
        EXPECT_TRUE(fx.kdbf().hasTable(QString::fromUtf8(c.table)));
        // An empty table: the first document is made by "입력" and recomputed at once; with
        // nothing measured it shows no total and no verdict.
        soundness->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        EXPECT_EQ(soundness->table().count(), 1);
        EXPECT_EQ(soundness->edit(QStringLiteral("TEXT1"))->text(), QString());
        EXPECT_EQ(soundness->edit(QStringLiteral("판정"))->text(), QString());
        soundness->close();
        group->close();
        QCoreApplication::processEvents();  // the closed forms are deleted later
    }
}

TEST_F(SoundnessFormTest, BothCertificatesPrintSharesLossesTotalAndVerdict)
{
    const struct {
        SoundKind kind;
        const char *layout;
        Readings readings;
        QList<const char *> expected;  // compared without blanks: the text extraction drops some
    } cases[] = {
        {SoundKind::Coarse,
         "ANJUNG",
         kCoarse,
         {"골재의 안정성 시험 성적서", "2026122601", "한빛건설", "25mm 부순자갈", "40 ㎜ 25 ㎜ 20 ㎜ 15 ㎜ 10 ㎜",
          "1400 1150 1050 900 500 5000", "28.0 23.0 21.0 18.0 10.0 100.0", "2.4 3.5 4.8 6.2 5.4",
          "0.7 0.8 1.0 1.1 0.5 4.1", "(5) 골재 손실 백분율%", "기준% 4.1", "합  격", "황산나트륨", "1 0 2 0 1 4", "500.0", "12.5", "2.5",
          "작  성"}},
        {SoundKind::Fine,
         "ANJUNG2",
         kFine,
         {"잔골재 안정성 시험 성적서", "2026122601", "잔골재", "0.6 ㎜ 0.3 ㎜ 120.0 24.0 100.0 96.0 4.0 1.0",
          "10 ㎜ 5.0 ㎜ 10.0 2.0 10.0 0.2", "합 계 500 100.0 5.1", "기준 % 10.0", "합  격", "갈라짐", "잔금", "작  성"}},
    };
    printing::installPrinting();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        form.reset();
        QDir().mkpath(folder.file(QStringLiteral("print")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(c.layout),
                                folder.file(QStringLiteral("print/%1.json").arg(c.layout))));
        addDocument(c.kind, kDoc, c.readings);
        SoundnessForm &f = open(c.kind);
        printing::testing::CapturingOutput output;
        f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
        const QString text = printing::testing::pdfText(
            printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("%1.pdf").arg(c.layout))));
        QString dense = text;
        dense.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const char *expected : c.expected) {
            QString want = QString::fromUtf8(expected);
            want.remove(QLatin1Char(' '));
            EXPECT_TRUE(dense.contains(want)) << expected << "\n" << text.toStdString();
        }
        // The remark prints as the layout holds it, word by word, over its two lines.
        QFile layout(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(c.layout));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        QString remark;
        for (const QJsonValue r : QJsonDocument::fromJson(layout.readAll()).object().value(u"records").toArray())
            if (r.toObject().value(u"expr").toString().startsWith(QStringLiteral("손실 백분율은")))
                remark = r.toObject().value(u"expr").toString();
        ASSERT_FALSE(remark.isEmpty());
        QStringList printed = text.simplified().split(QLatin1Char(' '));
        printed.removeAll(QStringLiteral("비"));
        printed.removeAll(QStringLiteral("고"));
        EXPECT_TRUE(printed.join(QLatin1Char(' ')).contains(remark.simplified())) << text.toStdString();
    }
}

TEST_F(SoundnessFormTest, ABlankLimitShowsAndPrintsThatNothingWasJudged)
{
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/ANJUNG.json"),
                            folder.file(QStringLiteral("print/ANJUNG.json"))));
    Readings blank = kCoarse;
    blank.hapbu = 0;
    addDocument(SoundKind::Coarse, kDoc, blank);
    SoundnessForm &f = open(SoundKind::Coarse);
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("4.1"));
    EXPECT_EQ(shown("판정"), documents::kNoLimitWord);
    printing::installPrinting();
    printing::testing::CapturingOutput output;
    f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
    QString text = printing::testing::pdfText(printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("blank.pdf"))));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("기준없음"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("불합격"))) << text.toStdString();
}

TEST_F(SoundnessFormTest, AnAfterTestMassAboveItsBeforeTestMassIsRefusedNamingBothBoxes)
{
    addDocument(SoundKind::Fine, kDoc, kFine);
    open(SoundKind::Fine);
    aggregate::test::TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);
    const struct {
        const char *box, *typed, *field;
        double kept;
        const char *told;
    } cases[] = {
        {"시험후중량3", "101", "d9", 96, "시험후 무더기 질량 0.6 ㎜~0.3 ㎜ 101 g 이 시험전 각무더기 질량 0.6 ㎜~0.3 ㎜ 100.0 g 보다 큽니다."},
        {"시험전중량4", "90", "c10", 100, "시험후 무더기 질량 1.2 ㎜~0.6 ㎜ 95.0 g 이 시험전 각무더기 질량 1.2 ㎜~0.6 ㎜ 90 g 보다 큽니다."},
        {"낱알중량", "600", "naro", 0, "3조각 이상으로 쪼개지는 낱알의 질량 600 g 이 시험전의 시료 질량 500.0 g 보다 큽니다."},
    };
    type("시험전중량", "500");
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(SoundKind::Fine, QString::fromUtf8(c.field)).toDouble(), c.kept) << c.box;
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
    EXPECT_EQ(shown("판정"), kSoundPass);
}

// The boxes the form fills refuse what their picture does not take, naming the box, and no
// back-calculation runs on it: the masses stay as weighed.
TEST_F(SoundnessFormTest, ABoxTheFormFillsRefusesWhatItsPictureDoesNotTake)
{
    addDocument(SoundKind::Coarse, kDoc, kCoarse);
    SoundnessForm &f = open(SoundKind::Coarse);
    aggregate::test::TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped(&prompter);
    const struct {
        const char *box, *typed;
    } cases[] = {
        {"TEXT21", "1234.5"},  // four digits before the point of "999.9"
        {"TEXT21", "-5.0"},    // a share takes no sign
        {"손실량백분", "3.456"},  // three decimals of "999.99"
        {"합계1", "x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        prompter.told.clear();
        const QString before = shown(QString::fromUtf8(c.box));
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        ASSERT_EQ(prompter.told.size(), 1);
        // Named as the screen shows the box, by its row and its sieve.
        const QString name = ui::visibleName(f.findChild<QLineEdit *>(QString::fromUtf8(c.box)));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(prompter.told[0].startsWith(name + u':')) << prompter.told[0].toStdString();
        EXPECT_EQ(shown(QString::fromUtf8(c.box)), before);
        EXPECT_FALSE(f.table().hasPending());
    }
    // A loss may be negative (a gain in mass).
    prompter.told.clear();
    type("text31", "-1.0");
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'\n').toStdString();
}

TEST_F(SoundnessFormTest, AfterPrintingAnotherDocumentTheFormShowsItsOwnResults)
{
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/ANJUNG.json"),
                            folder.file(QStringLiteral("print/ANJUNG.json"))));
    addDocument(SoundKind::Coarse, kDoc, kCoarse);
    Readings other = kCoarse;
    other.d = kCoarse.c;  // no loss at all
    addDocument(SoundKind::Coarse, QStringLiteral("2026122602"), other);
    SoundnessForm &f = open(SoundKind::Coarse);
    ASSERT_EQ(shown("TEXT1"), QStringLiteral("0.0"));

    // Print only the first document while the form stands on the second.
    printing::installPrinting();
    printing::testing::CapturingOutput output;
    f.findChild<QLineEdit *>(QStringLiteral("부터"))->setText(kDoc);
    f.findChild<QLineEdit *>(QStringLiteral("까지"))->setText(kDoc);
    f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_TRUE(output.runs[0].allTexts().contains(QStringLiteral("   2.4")));

    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));
    EXPECT_EQ(shown("TEXT1"), QStringLiteral("0.0"));
    EXPECT_EQ(shown("text31"), QStringLiteral("0.0"));
    EXPECT_EQ(pv().var("f14").number(), 0.0);
}

}  // namespace
