// The sieve tables nipdo25 and nipdo5 on a test host over a sieve-analysis document and a
// JONG row: typed passing percentages back-calculate the masses through the panel, limits are
// checked and committed under the lock.
#include "library_host.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "widgets/panels.h"
#include "widgets/sieve_panels.h"

#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

namespace {

class SievePanelTest : public LibraryTest {
protected:
    // The host over `table` (NEWGR25 / NEWGR5) on one document of specification "S1", whose
    // JONG row holds `limits` (row -> upper, lower); the panel placed on it.
    SieveTablePanel &openSieve(const char *table, int boxes, const QList<std::tuple<int, int, int>> &limits)
    {
        QList<store::FieldDef> masses;
        for (int k = 1; k <= boxes; ++k)
            masses << N(QStringLiteral("JR%1").arg(k).toUtf8().constData(), 7, 1);
        QVariantMap spec{{QStringLiteral("code"), QStringLiteral("S1")}, {QStringLiteral("name"), QStringLiteral("규격")}};
        for (const auto &[row, upper, lower] : limits) {
            spec.insert(QStringLiteral("SA%1").arg(row), upper);
            spec.insert(QStringLiteral("HA%1").arg(row), lower);
        }
        rows(QStringLiteral("ZNQC_SDBF"), QStringLiteral("JONG"), {spec});
        openHost({{{QStringLiteral("docuno"), QStringLiteral("2026122801")}, {QStringLiteral("j_code"), QStringLiteral("S1")}}},
                 QString::fromUtf8(table), true, masses);
        ui::setFormMethod(host.get(), QStringLiteral("골재그래프표시"), [this, boxes] { grade(boxes); });
        session->slot(4).first();
        panel_ = static_cast<SieveTablePanel *>(
            host->place(createPanel(QString::fromUtf8(boxes == 10 ? "nipdo25" : "nipdo5"), *host)));
        host->refreshForm();
        return *panel_;
    }
    // The host's grading: the sample mass and the passing percentages from the masses.
    void grade(int boxes)
    {
        ++graded;
        double total = 0;
        for (int k = 1; k <= boxes; ++k)
            total += mass(k);
        host->showOnPage(panel_->sample(), total > 0 ? QString::number(total) : QString());
        double retained = 0;
        for (int k = 1; k <= boxes; ++k) {
            retained += mass(k);
            host->showOnPage(panel_->passing(k),
                             total > 0 ? QString::number(text::roundHalfAway((total - retained) / total * 100, 1), 'f', 1) : QString());
        }
    }
    SieveTablePanel *panel_ = nullptr;
    double mass(int k) { return host->table().number(QStringLiteral("JR%1").arg(k)); }
    QStringList storedSpec(const char *fields)
    {
        store::Session other;
        other.openDatabase(path, QStringLiteral("ZNQC_SDBF"), store::OpenMode::Existing);
        QStringList out;
        store::Cursor c(other.databasePtr(u"ZNQC_SDBF"), QStringLiteral("JONG"));
        for (const QString &f : QString::fromUtf8(fields).split(u','))
            out << QString::number(c.number(f));
        return out;
    }
    int graded = 0;
};

}  // namespace

// Coarse: masses to one decimal, the pan the rest, the rising upper limit of row 2 zeroed in
// JONG's buffer and committed when the focus leaves the panel; fine: whole grams.
TEST_F(SievePanelTest, TypedPassingBackCalculatesThroughThePanel)
{
    SieveTablePanel &coarse = openSieve("NEWGR25", 10, {{2, 50, 0}, {3, 100, 95}, {4, 90, 60}, {5, 70, 30}});
    EXPECT_EQ(coarse.objectName(), QStringLiteral("nipdo251"));
    EXPECT_EQ(boxText(coarse, QStringLiteral("상한3")), QStringLiteral("100.0"));
    typeAndEnter(coarse, QStringLiteral("시료량"), QStringLiteral("4999"));
    for (const auto &[row, typed] : {std::pair{5, "50"}, std::pair{4, "76"}, std::pair{3, "98"}})
        typeAndEnter(coarse, QStringLiteral("통과율%1").arg(row), QString::fromUtf8(typed));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    // 4999 x 2 % = 99.98; 4999 x 24 % - 100.0 = 1099.76; 4999 x 50 % - 1199.8 = 1299.7.
    const double expected[] = {0, 0, 100.0, 1099.8, 1299.7, 0, 0, 0, 0, 2499.5};
    for (int k = 1; k <= 10; ++k)
        EXPECT_DOUBLE_EQ(mass(k), expected[k - 1]) << "JR" << k;
    EXPECT_EQ(boxText(coarse, QStringLiteral("남은량4")), QStringLiteral("1099.8"));
    EXPECT_GE(graded, 3);
    EXPECT_EQ(session->slot(4).number(u"SA2"), 0);
    EXPECT_EQ(boxText(coarse, QStringLiteral("상한2")), QStringLiteral("0.0"));
    // The document was saved by the coarse program; the zeroed limit waits for the panel.
    EXPECT_EQ(stored(QStringLiteral("SELECT JR4 FROM NEWGR25")), QStringList{"1099.8"});
    EXPECT_EQ(storedSpec("SA2"), QStringList{"50"});
    focusFromTo(host->grid());
    EXPECT_EQ(storedSpec("SA2"), QStringList{"0"});
    // The pan row's passing box, which the program does not read, grades once more after it.
    const int graded10 = graded;
    typeAndEnter(coarse, QStringLiteral("통과율10"), QStringLiteral("1"));
    EXPECT_EQ(graded, graded10 + 2);
    EXPECT_DOUBLE_EQ(mass(10), 2499.5);

    TearDown();
    SetUp();
    SieveTablePanel &fine = openSieve("NEWGR5", 8, {{2, 100, 90}, {3, 100, 80}});
    typeAndEnter(fine, QStringLiteral("시료량"), QStringLiteral("499"));
    typeAndEnter(fine, QStringLiteral("통과율3"), QStringLiteral("85"));
    typeAndEnter(fine, QStringLiteral("통과율2"), QStringLiteral("95"));
    // 499 x 5 % = 24.95; 499 x 15 % - 25 = 49.85; the pan 499 - 75.
    EXPECT_DOUBLE_EQ(mass(2), 25);
    EXPECT_DOUBLE_EQ(mass(3), 50);
    EXPECT_DOUBLE_EQ(mass(8), 424);
}

// A click into a passing box, or leaving it unchanged, rewrites no mass; a back-calculation
// without a sample mass writes nothing and says why; a typed mass regrades.
TEST_F(SievePanelTest, OnlyATypedPassingRewritesMasses)
{
    SieveTablePanel &panel = openSieve("NEWGR25", 10, {{3, 100, 95}});
    typeAndEnter(panel, QStringLiteral("통과율3"), QStringLiteral("98"));
    EXPECT_EQ(prompter.messages, QStringList{"시료량이 없어 역산할 수 없습니다. 시료량을 먼저 넣으세요."});
    EXPECT_DOUBLE_EQ(mass(3), 0);
    EXPECT_DOUBLE_EQ(mass(10), 0);
    EXPECT_EQ(boxText(panel, QStringLiteral("통과율3")), QString());  // the regrade shows the document again
    prompter.messages.clear();

    const int before = graded;
    typeAndEnter(panel, QStringLiteral("남은량3"), QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(mass(3), 120);
    EXPECT_EQ(graded, before + 1);
    typeAndEnter(panel, QStringLiteral("남은량10"), QStringLiteral("12345"));
    EXPECT_EQ(prompter.messages.size(), 1);  // the pan takes 9999.9 at most
    EXPECT_DOUBLE_EQ(mass(10), 0);
    prompter.messages.clear();

    typeAndEnter(panel, QStringLiteral("시료량"), QStringLiteral("5000"));
    QLineEdit *passing = panel.passing(3);
    QTest::mouseClick(passing, Qt::LeftButton);
    QTest::keyClick(passing, Qt::Key_Return);
    focusFromTo(panel.mass(1));
    EXPECT_DOUBLE_EQ(mass(3), 120);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
}

// Limits: checked (0 to 100, the lower not above the upper), committed when the box is left;
// while another connection holds the lock they stay pending with "저장 대기", and go when
// the focus next leaves the panel.
TEST_F(SievePanelTest, LimitsAreCheckedAndCommittedUnderTheLock)
{
    SieveTablePanel &panel = openSieve("NEWGR25", 10, {{4, 90, 60}});
    typeAndEnter(panel, QStringLiteral("상한4"), QStringLiteral("120"));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(boxText(panel, QStringLiteral("상한4")), QStringLiteral("90.0"));
    typeAndEnter(panel, QStringLiteral("하한4"), QStringLiteral("95"));
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(storedSpec("SA4,HA4"), (QStringList{"90", "60"}));

    typeAndEnter(panel, QStringLiteral("하한4"), QStringLiteral("65"));
    EXPECT_EQ(storedSpec("HA4"), QStringList{"65"});
    EXPECT_FALSE(panel.waitingNotice()->isVisibleTo(&panel));

    store::Session other;
    auto &db = other.openDatabase(path, QStringLiteral("ZNQC_SDBF"), store::OpenMode::Existing);
    db.backend().execute("BEGIN IMMEDIATE");
    typeAndEnter(panel, QStringLiteral("상한4"), QStringLiteral("95"));
    EXPECT_TRUE(panel.waitingNotice()->isVisibleTo(&panel));
    EXPECT_EQ(session->slot(4).number(u"SA4"), 95);
    db.backend().rollback();
    EXPECT_EQ(storedSpec("SA4"), QStringList{"90"});
    focusFromTo(host->grid());
    EXPECT_EQ(storedSpec("SA4"), QStringList{"95"});
    EXPECT_FALSE(panel.waitingNotice()->isVisibleTo(&panel));
}

// A click on the mass boxes of rows 1 and 5 of nipdo25 regrades, on its other rows and on
// every row of nipdo5 it runs nothing; no click rewrites a mass.
TEST_F(SievePanelTest, MassClicksRegradeOnCoarseRowsOneAndFive)
{
    const struct {
        const char *table;
        int boxes;
        QList<int> grading;
    } cases[] = {{"NEWGR25", 10, {1, 5}}, {"NEWGR5", 8, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        SieveTablePanel &panel = openSieve(c.table, c.boxes, {{3, 100, 95}});
        for (int row = 1; row <= c.boxes; ++row) {
            const int before = graded;
            QTest::mouseClick(panel.mass(row), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(graded, before + (c.grading.contains(row) ? 1 : 0)) << "남은량" << row;
        }
        for (int k = 1; k <= c.boxes; ++k)
            EXPECT_DOUBLE_EQ(mass(k), 0) << "JR" << k;
        TearDown();
        SetUp();
    }
}
