// The estimation form's own pages nasa_page1 and nasa_page3 on a test host that keeps one
// estimation document in table slot 1, offscreen, driven as a user would.
#include "mix/BasicDataPage.h"
#include "mix/MixDesignForm.h"
#include "mix/TrialBatchPage.h"
#include "mix/mix_data.h"

#include "documents/generated_values.h"
#include "mix_fixture.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <deque>
#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// The host nasatest will be: its document in slot 1, its recompute reading the formula flags
// back into the option, its refresh running every page's.
class TestHost final : public QWidget, public mix::EstimationHost {
public:
    // Creates the pages by class name in the given order, so by default pages[0] is nasa_page1 and
    // pages[1] is nasa_page3. The host is passed as the parent, which lets findChild on the host
    // reach the boxes of any page it holds.
    explicit TestHost(const QStringList &pageClasses = {"nasa_page1", "nasa_page3"})
    {
        auto *layout = new QVBoxLayout(this);
        for (const QString &name : pageClasses) {
            QWidget *page = ui::RibbonPageRegistry::create(name, this);
            layout->addWidget(page);
            pages << page;
        }
        // Publishes refresh() under the name the pages use for theirs, so that code holding a
        // plain QWidget can run it through callFormMethod.
        ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
    }
    store::Cursor &document() override { return session().slot(1); }
    // Counts its calls, so that a test can tell a step that recomputes from one that merely
    // stores. The order matters: the series is taken from the document first, the option is set
    // from that series' flags, and the pages are refreshed after the commit so that they show the
    // committed document.
    void 화면계산표시() override
    {
        ++recomputes;
        pv().mmsx = document().text(QStringLiteral("msx")).trimmed();
        // nasa_page1's option shows the flags of the series.
        if (findChild<QRadioButton *>(QStringLiteral("건축공식"))) {
            // A gun other than 1 selects 토목공식, which is how a series without a DEWCIP row falls
            // back to it. On a host without nasa_page1 the option is not found and this step is
            // skipped.
            const bool building = mix::formulaFlags(pv().mmsx.text()).gun == 1;
            findChild<QRadioButton *>(building ? QStringLiteral("건축공식") : QStringLiteral("토목공식"))->setChecked(true);
        }
        document().commit();
        refresh();
    }
    // Does no regression, it just counts the request. A test reads the count to prove that a typed
    // box reached this step and not the recompute.
    void wc계산() override { ++regressions; }
    // Records the three arguments as one text, so 25, 24 and 150 become "25|24|150" and a missing
    // part shows up as 0 or as nothing between the bars.
    void 데이타생성(const QString &size, double strength, double slump) override
    {
        generated << QStringLiteral("%1|%2|%3").arg(size).arg(strength).arg(slump);
    }
    // Runs each page's own refresh by name, in creation order. It neither recomputes nor commits,
    // so a test may call it after moving or editing the document without changing the counters.
    void refresh() override
    {
        for (QWidget *page : pages)
            ui::callFormMethod(page, QStringLiteral("refresh"));
    }

    QList<QWidget *> pages;
    int recomputes = 0;
    int regressions = 0;
    QStringList generated;
};

// Fixture of the page tests. SetUp builds the document table and opens it in slot 1, documentsOf()
// fills it, open() shows the host, and type(), arrow() and child() then act on the boxes. The
// document has to be there before open(), because the boxes are filled by the refresh in it.
class EstimationPages : public MixTables {
protected:
    void SetUp() override
    {
        MixTables::SetUp();
        // Comes before open(), since TestHost asks the page registry for its pages by name.
        mix::installMixForms();
        QList<store::FieldDef> fields;
        for (const char *stem : {"su", "wc", "sa", "sl", "ar"})
            for (int n = 1; n <= 3; ++n)
                fields << store::FieldDef::numeric(QString::fromLatin1(stem) + QString::number(n), 8, 2);
        // The numeric fields have two decimals, enough for the finest strength unit the pages
        // offer.
        for (int n = 1; n <= 3; ++n)
            fields << store::FieldDef::character(QStringLiteral("bi%1").arg(n), 10);
        // The first digit is the batch and the second the specimen, so s23 is the third strength
        // of batch 2.
        for (int n = 1; n <= 3; ++n)
            for (int k = 1; k <= 3; ++k)
                fields << store::FieldDef::numeric(QStringLiteral("s%1%2").arg(n).arg(k), 8, 2);
        // The field of the generated strengths is a bit mask over the nine strengths: s11 is 1,
        // s12 is 2, s13 is 4, s21 is 8 and so on up to s33 at 256. The largest mask, 511, fits the
        // six digits.
        fields << store::FieldDef::numeric("mostr", 8, 2) << store::FieldDef::numeric("chwc", 6, 1)
               << store::FieldDef::numeric("tsl", 6, 1) << store::FieldDef::character("type", 20)
               << store::FieldDef::character("msx", 3) << store::FieldDef::numeric(mix::kGeneratedStrengths, 6)
               << store::FieldDef::character("docuno", 10);
        store::Database &db = *session().databasePtr(tables::kMixDb);
        db.createTable(store::TableDef(QStringLiteral("nasatest"), fields));
        // Table buffering keeps edits in the cursor until a commit, so several fields and rows can
        // be changed before they are stored together.
        session().open(1, tables::kMixDb, QStringLiteral("nasatest"), QStringLiteral("nasatest"),
                       store::Buffering::Table);
        // rw is the number of decimals of the strengths: 0, 1 or 2 for the ticks 단위1, 단위2 and 단위3.
        // Starting at 0 makes whole numbers the unit of each test until it clicks another tick.
        pv().declare(QStringLiteral("rw")) = 0;
        // Replaces the random source by the queue in draws, so that a split has one exact result.
        // An empty queue yields 0.0 and not an error, so a step that draws more than the test
        // supplied still runs.
        documents::setUniformSource([this] {
            if (draws.empty())
                return 0.0;
            const double r = draws.front();
            draws.pop_front();
            return r;
        });
    }
    void TearDown() override
    {
        // The pages go before the tables they show are torn down by the base class.
        host.reset();
        // The installed source captures this fixture, so it must be taken out before the fixture
        // is destroyed.
        documents::setUniformSource({});
        MixTables::TearDown();
    }

    // Documents appended and committed; the first one current, its series mmsx.
    void documentsOf(const QList<QVariantMap> &values)
    {
        // Rows are added to what the table already holds. A test that calls this more than once
        // has to remove the earlier rows itself if it wants its new document to be the first one.
        store::Cursor &doc = session().slot(1);
        for (const QVariantMap &row : values) {
            doc.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                doc.setValue(it.key(), it.value());
        }
        doc.commit();
        doc.first();
        // Sets the series as the host's recompute would, because the pages are shown before any
        // recompute has run.
        pv().mmsx = doc.text(QStringLiteral("msx")).trimmed();
    }
    TestHost &open(const QStringList &pageClasses = {"nasa_page1", "nasa_page3"})
    {
        // The refresh fills the boxes before they are shown. The window must then be active,
        // because the keyboard focus that type() and arrow() depend on goes to an active window.
        host = std::make_unique<TestHost>(pageClasses);
        host->refresh();
        host->show();
        host->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return *host;
    }
    // Looks a box up by its object name over all pages of the host. The expectation logs the name
    // first, so a renamed box is identified before the null pointer is used.
    template <typename T>
    T *child(const QString &name)
    {
        T *w = host->findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // Enters a value as a user does: the old text is selected so that typing replaces it, and Tab
    // moves the focus on so that the edit is finished and the page can take it.
    void type(const QString &box, const QString &text)
    {
        auto *edit = child<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Presses one arrow key on a batch's mean spinner. The step starts from the mean on display,
    // so the document must have been refreshed into the spinner beforehand.
    void arrow(int batch, Qt::Key key)
    {
        auto *spin = child<QDoubleSpinBox>(QStringLiteral("평균%1").arg(batch));
        spin->setFocus();
        QTest::keyClick(spin, key);
    }
    // Reads the strengths through slot 1 itself, so values that are still pending in its buffer
    // count as well.
    QList<double> strengths(int batch)
    {
        store::Cursor &doc = session().slot(1);
        const QString stem = QStringLiteral("s") + QString::number(batch);
        return {doc.number(stem + u'1'), doc.number(stem + u'2'), doc.number(stem + u'3')};
    }
    // The mark of a box is a label named "생성값" plus the box name. isVisible() is true only while
    // the window is shown too, hence after open().
    bool marked(const QString &box) { return child<QLabel>(QStringLiteral("생성값") + box)->isVisible(); }

    // The numbers the next splits will use, first in first out; a split takes two of them.
    std::deque<double> draws;
    std::unique_ptr<TestHost> host;
};

// Batch 1 has a mean of 29 and batches 2 and 3 a mean of 30, so a spinner that showed the wrong
// batch would be noticed.
const QVariantMap kThirties{{"msx", "001"}, {"type", "25-24-150"}, {"s11", 29}, {"s12", 29}, {"s13", 29},
                            {"s21", 30}, {"s22", 30}, {"s23", 30}, {"s31", 30}, {"s32", 30}, {"s33", 30}};

// An arrow steps the mean by the unit and splits the new mean into three strengths whose sum is
// three times that mean. The third strength is what the first two leave over, which is why
// rounding them never shifts the mean.
TEST_F(EstimationPages, ArrowRedrawsTheBatchAroundTheNewMeanAsWholeNumbers)
{
    documentsOf({kThirties});
    TestHost &h = open();
    auto *spin = child<QDoubleSpinBox>("평균1");
    EXPECT_EQ(spin->value(), 29);
    EXPECT_TRUE(child<QCheckBox>("단위1")->isChecked());
    draws = {0.4, 0.7};
    arrow(1, Qt::Key_Up);  // v = 30
    // The step gives 30. 30 + 0.4 rounds to 30 and 30 - 0.7 = 29.3 rounds to 29, which leaves 90 -
    // 59 = 31 for the third.
    EXPECT_EQ(strengths(1), (QList<double>{30, 29, 31}));
    EXPECT_EQ(spin->value(), 30);
    EXPECT_EQ(child<QLineEdit>("s13")->text(), QStringLiteral("31"));
    EXPECT_EQ(h.recomputes, 1);
    // 1 + 2 + 4, the bits of s11, s12 and s13.
    EXPECT_EQ(session().slot(1).number(mix::kGeneratedStrengths), 7);  // batch 1's three strengths
    for (const char *box : {"s11", "s12", "s13"})
        EXPECT_TRUE(marked(box)) << box;
    EXPECT_FALSE(marked("s21"));
    // The notice for the whole document is there as soon as it holds generated strengths, even if
    // they are in one batch only.
    EXPECT_EQ(mix::generatedNotice(session().slot(1)), QStringLiteral("※ 생성값 포함"));

    // Every draw keeps three whole numbers 29 to 31 summing to 90.
    for (double r1 : {0.0, 0.49, 0.5, 0.99})
        for (double r2 : {0.0, 0.5, 0.99}) {
            // The draws sit on both sides of the rounding limit 0.5 and at the ends of the range.
            // One of the first two strengths stays at 30 or goes up to 31, the other stays or goes
            // down to 29, so the remainder is 29, 30 or 31 as well.
            draws = {r1, r2};
            // The editor inside the spin box; its text is selected so that the typed 30 replaces
            // the mean and is not added to its digits.
            auto *edit = static_cast<QLineEdit *>(spin->findChild<QLineEdit *>());
            spin->setFocus();
            edit->selectAll();
            QTest::keyClicks(spin, "30");
            QTest::keyClick(spin, Qt::Key_Tab);
            const QList<double> s = strengths(1);
            EXPECT_EQ(s[0] + s[1] + s[2], 90) << r1 << ' ' << r2;
            for (double v : s) {
                EXPECT_EQ(v, std::round(v));
                EXPECT_GE(v, 29);
                EXPECT_LE(v, 31);
            }
            EXPECT_EQ(spin->value(), 30);
        }
}

// With a down arrow the first strength is the mean less the first draw and the second the mean
// plus the second draw. Batch 3 puts the first strength above the mean for both arrows, and this
// test holds that difference in place.
TEST_F(EstimationPages, DownArrowPutsTheFirstStrengthBelowExceptInBatchThree)
{
    documentsOf({kThirties});
    open();
    const struct {
        int batch;
        Qt::Key key;
        QList<double> want;  // r1 0.4, r2 0.4 around the stepped mean, one decimal
    } cases[] = {
        {1, Qt::Key_Down, {27.6, 28.4, 28}},
        {2, Qt::Key_Down, {28.6, 29.4, 29}},
        {3, Qt::Key_Down, {29.4, 28.6, 29}},
        {3, Qt::Key_Up, {28.4, 27.6, 28}},
    };
    // In whole numbers a draw of 0.4 would round away and both directions would give the same
    // strengths.
    child<QCheckBox>("단위2")->click();  // one decimal: the direction shows
    EXPECT_EQ(pv().find("rw")->number(), 1);
    for (const auto &c : cases) {
        // Means 28.5 for batch 1, 29.5 for the down arrows of 2 and 3, 27.5 for batch 3's up arrow.
        store::Cursor &doc = session().slot(1);
        // The unit of one decimal steps by 0.5, so 28.5 goes down to 28, 29.5 down to 29 and 27.5
        // up to 28. Each case thus splits around a whole mean, for example 28 - 0.4 = 27.6, 28 +
        // 0.4 = 28.4 and 84 - 56 = 28.
        const double base = c.key == Qt::Key_Up ? 28 : 30;
        for (int k = 1; k <= 3; ++k)
            doc.setValue(QStringLiteral("s%1%2").arg(c.batch).arg(k), c.batch == 1 ? 28.5 : base - 0.5);
        // Brings the new mean into the spinner; without it the arrow would step from the mean
        // shown before.
        host->refresh();
        draws = {0.4, 0.4};
        arrow(c.batch, c.key);
        EXPECT_EQ(strengths(c.batch), c.want) << c.batch;
    }
}

// Typing one strength must not draw the others again: it replaces that value, takes its bit out of
// the mask and leaves the two neighbours as generated.
TEST_F(EstimationPages, ATypedStrengthIsKeptUnmarkedAndTheSpinnerShowsTheNewMean)
{
    documentsOf({kThirties});
    TestHost &h = open();
    draws = {0.4, 0.7};
    // 31.4 and 30.3 round to 31 and 30, and 93 - 61 leaves 32.
    arrow(2, Qt::Key_Up);  // batch 2 drawn around 31: marked
    ASSERT_TRUE(marked("s21"));
    // Forgets the recompute of the arrow, so that the count below belongs to the typed strength
    // alone.
    h.recomputes = 0;
    type("s21", "35");
    EXPECT_EQ(strengths(2)[0], 35);
    EXPECT_FALSE(marked("s21"));
    EXPECT_TRUE(marked("s22"));
    // Batch 2 has the bits 8, 16 and 32. Without the 8 of s21 the mask is 48.
    EXPECT_EQ(session().slot(1).number(mix::kGeneratedStrengths), 8 * 6);  // s22, s23 stay generated
    const QList<double> s = strengths(2);
    // 35, 30 and 32 have a mean of 32.33, which the spinner shows as 32 in whole numbers.
    EXPECT_EQ(child<QDoubleSpinBox>("평균2")->value(), std::round((s[0] + s[1] + s[2]) / 3));
    EXPECT_EQ(h.recomputes, 1);
    EXPECT_TRUE(draws.empty() || draws.size() == 0);
}

// A batch's S/a is a share of its aggregate: above 100 it is refused naming the box, and the
// document keeps its value.
TEST_F(EstimationPages, ABatchsSandAggregateRatioTakesAHundredAtMost)
{
    documentsOf({kThirties});
    open();
    // The value before the refused entry, since the point is that it survives, whatever it is.
    const double before = session().slot(1).number(u"sa2");
    prompter.told.clear();
    type("sa2", "150");
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("S/a 2배치: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150).")});
    EXPECT_EQ(session().slot(1).number(u"sa2"), before);
    prompter.told.clear();
    // The upper limit itself is accepted, without a message.
    type("sa2", "100");
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_EQ(session().slot(1).number(u"sa2"), 100);
}

// The finest unit steps the mean by 0.05 and rounds the strengths to two decimals. The ticks
// exclude one another when one is set, but clicking the tick that is set clears it without
// choosing another unit.
TEST_F(EstimationPages, TheFineUnitKeepsTwoDecimalsAndAClickedTickOnlyClears)
{
    QVariantMap doc = kThirties;
    // Starts batch 1 at a mean of 30, so that a single step lands on 30.05.
    for (const char *f : {"s11", "s12", "s13"})
        doc.insert(QString::fromLatin1(f), 30.0);
    documentsOf({doc});
    open();
    child<QCheckBox>("단위3")->click();
    EXPECT_FALSE(child<QCheckBox>("단위1")->isChecked());
    EXPECT_EQ(pv().find("rw")->number(), 2);
    auto *spin = child<QDoubleSpinBox>("평균1");
    EXPECT_EQ(spin->decimals(), 2);
    EXPECT_EQ(spin->singleStep(), 0.05);
    draws = {0.123, 0.456};
    arrow(1, Qt::Key_Up);  // v 30.05
    // 30.05 + 0.123 rounds to 30.17 and 30.05 - 0.456 to 29.59. The third is 90.15 - 59.76 =
    // 30.39.
    EXPECT_EQ(strengths(1), (QList<double>{30.17, 29.59, 30.39}));
    EXPECT_EQ(spin->value(), 30.05);

    child<QCheckBox>("단위3")->click();  // clears its own tick; the unit stays
    EXPECT_FALSE(child<QCheckBox>("단위3")->isChecked());
    EXPECT_EQ(pv().find("rw")->number(), 2);
}

// The option is not kept on the page: a click writes gun and tom into the rows of the series, and
// the recompute then reads the flags back and sets the option from them. What the tables cannot
// hold therefore does not stay selected.
TEST_F(EstimationPages, FormulaOptionWritesTheFirstRowsAndTheRecomputeSetsItBack)
{
    workedSeries("001");  // DEWCIP gun 1 in its first row
    // Series 002 gets a TEWCIP row and no DEWCIP row, so the flag of the building formula has
    // nowhere to be stored.
    rows("TEWCIP", {{{"msx", "002"}, {"size", 25}, {"aa", -7.4}, {"bb", 16.2}}});
    // A row with a blank series is the trap for the last part: a write keyed by an empty series
    // would hit it.
    rows("DEWCIP", {{{"msx", ""}, {"size", 25}, {"gun", 0}}});
    documentsOf({kThirties, {{"msx", "002"}}, {{"msx", ""}}});
    TestHost &h = open();
    child<QRadioButton>("토목공식")->click();
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP WHERE msx = '001'").first().first(), 0.0);
    EXPECT_EQ(stored("SELECT tom FROM TEWCIP WHERE msx = '001'").first().first(), 1.0);
    EXPECT_TRUE(child<QRadioButton>("토목공식")->isChecked());
    child<QRadioButton>("건축공식")->click();
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP WHERE msx = '001'").first().first(), 1.0);
    EXPECT_EQ(stored("SELECT tom FROM TEWCIP WHERE msx = '001'").first().first(), 0.0);
    EXPECT_TRUE(child<QRadioButton>("건축공식")->isChecked());
    // One recompute for each of the two clicks.
    EXPECT_EQ(h.recomputes, 2);

    // Series 002 has no building row: the recompute sets the option back.
    session().slot(1).next();
    // The click stores tom 0 for series 002 but finds no row for gun 1. The recompute reads a gun
    // other than 1 and switches to 토목공식.
    child<QRadioButton>("건축공식")->click();
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("002"));
    EXPECT_TRUE(child<QRadioButton>("토목공식")->isChecked());
    EXPECT_EQ(stored("SELECT tom FROM TEWCIP WHERE msx = '002'").first().first(), 0.0);

    // A document without a series changes nothing.
    session().slot(1).next();
    child<QRadioButton>("건축공식")->click();
    // The blank row keeps its gun 0 although the building formula was clicked, and series 001 is
    // not touched in its place.
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP WHERE msx = ''").first().first(), 0.0);
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP WHERE msx = '001'").first().first(), 1.0);
}

// The generator button hands the parts of the type to the host and recomputes. The second half
// checks which typed boxes lead to the regression, to the recompute or to neither.
TEST_F(EstimationPages, GeneratorSplitsTheSpecificationAndTheTargetsRunTheirSteps)
{
    const struct {
        const char *type;
        const char *handed;
    } cases[] = {{" 25-24-150 ", "25|24|150"}, {"25-24", "25|0|0"}, {"", "|0|0"}};
    // The specification is trimmed before it is split at the dashes. With a part missing, as in
    // "25-24", the size is still handed over but strength and slump are both 0.
    for (const auto &c : cases) {
        documentsOf({{{"msx", "001"}, {"type", QString::fromUtf8(c.type)}}});
        TestHost &h = open();
        child<QPushButton>("배치생성")->click();
        EXPECT_EQ(h.generated, QStringList{QString::fromUtf8(c.handed)}) << c.type;
        EXPECT_EQ(h.recomputes, 1);
        EXPECT_EQ(child<QPushButton>("배치생성")->text(), QStringLiteral("배치별 슬럼프,공기량생성"));
        // The host goes first, so that no page is showing slot 1 while its rows are removed. The
        // next case then begins with an empty table and its own document as the first row.
        host.reset();
        session().slot(1).first();
        while (session().slot(1).onRow())
            session().slot(1).remove();
        session().slot(1).commit();
    }
    documentsOf({kThirties});
    TestHost &h = open();
    // A typed target slump asks for the regression and leaves the recompute alone; the target
    // strength below does the reverse.
    type("tsl", "52.5");
    EXPECT_EQ(h.regressions, 1);
    EXPECT_EQ(h.recomputes, 0);
    type("목표강도", "27");
    EXPECT_EQ(h.recomputes, 1);
    EXPECT_EQ(child<QLineEdit>("목표강도")->toolTip(), QStringLiteral("배합강도가 자동으로 입력 된다"));
    type("슬럼프1", "150");
    EXPECT_EQ(h.recomputes, 1);  // stored only
    EXPECT_EQ(session().slot(1).number("sl1"), 150);
    EXPECT_EQ(mix::generatedNotice(session().slot(1)), QString());  // nothing drawn

    // A click into a volume box selects its text; into batch 1's W/b it does not.
    type("설계2", "955");
    type("wc1", "50");
    // Both boxes have been filled just before, so a missing selection means that the click did not
    // select and not that there was nothing to select.
    for (auto [box, selects] : {std::pair{"설계2", true}, {"wc1", false}}) {
        auto *edit = child<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        // Lets work that the click has queued run before the selection is looked at.
        QApplication::processEvents();
        EXPECT_EQ(edit->hasSelectedText(), selects) << box;
    }
}

// Moving the cursor changes nothing on the pages by itself; the refresh reads the strengths of the
// new row. 40, 41 and 43 have a mean of 41.33, shown as 41.
TEST_F(EstimationPages, SpinnersShowTheMeansOfTheDocumentMovedTo)
{
    documentsOf({kThirties, {{"msx", "001"}, {"s11", 40}, {"s12", 41}, {"s13", 43}}});
    open();
    EXPECT_EQ(child<QDoubleSpinBox>("평균1")->value(), 29);
    session().slot(1).next();
    host->refresh();
    EXPECT_EQ(child<QDoubleSpinBox>("평균1")->value(), 41);
    EXPECT_EQ(child<QLineEdit>("s13")->text(), QStringLiteral("43"));
}

// A batch mean is over the specimens broken: 35 and 36 with the third left blank are 35.5,
// shown as 36 in whole MPa (a third of their sum was 24); a batch without a strength has
// a mean of 0, never a share of another's.
const QVariantMap kTwoBroken{{"docuno", "2026122801"}, {"msx", "001"}, {"s11", 35}, {"s12", 36}, {"s23", 41}};

TEST_F(EstimationPages, ABatchMeanIsOverTheSpecimensBroken)
{
    documentsOf({kTwoBroken});
    open({QStringLiteral("nasa_page1")});
    EXPECT_EQ(child<QDoubleSpinBox>("평균1")->value(), 36);
    // The single strength stands in the third place, so the count must come from the filled fields
    // and not from their position: 41 / 1.
    EXPECT_EQ(child<QDoubleSpinBox>("평균2")->value(), 41);
    EXPECT_EQ(child<QDoubleSpinBox>("평균3")->value(), 0);
}

// --- nasa_page3 -------------------------------------------------------------------------------

TEST_F(EstimationPages, BaseDataAddCopiesTheStoredSeriesAsTheNextNumber)
{
    // Twelve stored series make 013 the next number. Series 5 has the density 2.55 and a yj of 0,
    // which is neither of the two modes.
    for (int n = 1; n <= 12; ++n)
        rows("MDATA", {{{"msx", mix::seriesText(n)}, {"mname", QStringLiteral("배합%1").arg(n)}, {"gbiju1", 2.5 + n / 100.0},
                        {"yj", n == 5 ? 0 : 2}}});
    // The document says "5" while the table holds "005", so the page has to find the series by its
    // number.
    documentsOf({{{"msx", "5"}}});
    open();
    QWidget *page = host->pages[1];
    EXPECT_FALSE(page->findChild<QLineEdit *>("모래합성밀도"));
    auto *name = page->findChild<QLineEdit *>("배합명");
    EXPECT_EQ(name->text(), QStringLiteral("배합5"));
    // yj 0 shows as 체적비율 and is stored as 1.
    EXPECT_EQ(page->findChild<QComboBox *>("용적구분")->currentText(), QStringLiteral("체적비율"));
    // Showing the page is enough to store the replaced mode; nothing has been typed yet.
    EXPECT_EQ(stored("SELECT yj FROM MDATA WHERE msx = '005'").first().first(), 1.0);

    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Renamed");
    QTest::keyClick(name, Qt::Key_Tab);
    page->findChild<QPushButton *>("추가")->click();
    // The copy carries the name series 5 had in the table before the renaming, along with its
    // density 2.55. The typed name goes to series 5 alone.
    EXPECT_EQ(stored("SELECT mname, gbiju1 FROM MDATA WHERE msx = '013'"),
              (QList<QVariantList>{{QStringLiteral("배합5"), 2.55}}));
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '005'").first().first(), QStringLiteral("Renamed"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("5"));  // the page goes on showing the document's series
    EXPECT_EQ(name->text(), QStringLiteral("Renamed"));

    prompter.answer = documents::Answer::Yes;
    page->findChild<QPushButton *>("삭제")->click();
    EXPECT_EQ(prompter.asked.last(), QStringLiteral("데이타를 삭제가 합니까?"));
    // The delete removes the document's series and leaves the copy just made.
    EXPECT_EQ(countOf("MDATA", "5"), 0);
    EXPECT_EQ(countOf("MDATA", "13"), 1);
    EXPECT_EQ(name->text(), QString());  // the host's refresh shows empty boxes
}

// The two series differ in yj only, so a change of the mode shown must come from the series of the
// document moved to.
TEST_F(EstimationPages, BaseDataModesSwitchWithTheDocumentsSeries)
{
    rows("MDATA", {{{"msx", "001"}, {"yj", 1}}, {{"msx", "002"}, {"yj", 2}}});
    documentsOf({{{"msx", "1"}}, {{"msx", "2"}}});
    open();
    auto *mode = child<QComboBox>("용적구분");
    EXPECT_EQ(mode->currentText(), QStringLiteral("체적비율"));
    session().slot(1).next();
    // No recompute runs here to take over the new document's series, so the test sets it before
    // the refresh.
    pv().mmsx = "2";
    host->refresh();
    EXPECT_EQ(mode->currentText(), QStringLiteral("중량비율"));
}

// --- nasa_page2 -------------------------------------------------------------------------------

// nasa_page2 alone on the host, the formula constants' table nasate1 in slot 30.
class StrengthFormulaPageTest : public EstimationPages {
protected:
    void SetUp() override
    {
        EstimationPages::SetUp();
        store::Database &db = *session().databasePtr(tables::kMixDb);
        db.createTable(store::TableDef(QStringLiteral("nasate1"),
                                       {store::FieldDef::character("docuno", 10), store::FieldDef::numeric("분자", 8, 2),
                                        store::FieldDef::numeric("분모", 8, 2), store::FieldDef::numeric("토목A", 8, 1),
                                        store::FieldDef::numeric("토목b", 8, 1)}));
        // The document and the constants are in different slots, and slot 1 is made the selected
        // one again before the page opens.
        session().open(30, tables::kMixDb, QStringLiteral("nasate1"), QStringLiteral("nasate1"), store::Buffering::Table);
        session().select(1);
    }
    TestHost &openPage() { return open({QStringLiteral("nasa_page2")}); }
    // Types a mean in place of the one shown. The text is selected in the spin box's inner editor,
    // while the keys go to the spin box itself.
    void typeMean(int batch, const char *text)
    {
        auto *spin = child<QDoubleSpinBox>(QStringLiteral("평균%1").arg(batch));
        spin->setFocus();
        spin->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(spin, text);
        QTest::keyClick(spin, Qt::Key_Tab);
    }
    // The stored rows of nasate1: docuno, 분자, 분모, 토목A, 토목b.
    QList<QVariantList> constants()
    {
        // A cursor of its own, so that reading the rows does not move the one in slot 30.
        store::Cursor c(session().databasePtr(tables::kMixDb), QStringLiteral("nasate1"));
        QList<QVariantList> rows;
        for (bool on = c.first(); on; on = c.next())
            rows << QVariantList{c.text(u"docuno").trimmed(), c.number(u"분자"), c.number(u"분모"), c.number(u"토목A"),
                                 c.number(u"토목b")};
        return rows;
    }
};

// The formula page's means are the trial page's: over the specimens broken.
TEST_F(StrengthFormulaPageTest, ABatchMeanIsOverTheSpecimensBroken)
{
    documentsOf({kTwoBroken});
    openPage();
    EXPECT_EQ(child<QDoubleSpinBox>("평균1")->value(), 36);
    EXPECT_EQ(child<QDoubleSpinBox>("평균2")->value(), 41);
    EXPECT_EQ(child<QDoubleSpinBox>("평균3")->value(), 0);
}

// Mean 30 in every batch.
const QVariantMap kSeeded{{"docuno", "2026122801"}, {"msx", "001"}, {"mostr", 30}, {"s11", 29}, {"s12", 30},
                          {"s13", 31}, {"s21", 30}, {"s22", 30}, {"s23", 30}, {"s31", 28}, {"s32", 31}, {"s33", 31}};

// Typing a mean splits it even when the number is the one already shown, with the first strength
// on or above the mean and the second on or below it.
TEST_F(StrengthFormulaPageTest, SeededMeansSplitAsWholeNumbersAroundThem)
{
    documentsOf({kSeeded});
    TestHost &h = openPage();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(child<QDoubleSpinBox>(QStringLiteral("평균%1").arg(n))->value(), 30) << n;
        EXPECT_EQ(child<QDoubleSpinBox>(QStringLiteral("평균%1").arg(n))->singleStep(), 1) << "step 1 from creation";
    }
    EXPECT_TRUE(child<QCheckBox>("단위1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("공식1")->isChecked());
    EXPECT_EQ(child<QLineEdit>("배합강도")->text(), QStringLiteral("30"));
    // Text55, Text56 and Text57 are the boxes of s11, s12 and s13 on this page.
    EXPECT_EQ(child<QLineEdit>("Text57")->text(), QStringLiteral("31"));

    for (double r1 : {0.0, 0.49, 0.5, 0.99})
        for (double r2 : {0.0, 0.5, 0.99}) {
            draws = {r1, r2};
            const int before = h.recomputes;
            typeMean(1, "30");
            const QList<double> s = strengths(1);
            EXPECT_EQ(s[0] + s[1] + s[2], 90) << r1 << ' ' << r2;
            EXPECT_GE(s[0], 30) << "a typed mean splits upward";
            EXPECT_LE(s[1], 30);
            for (double v : s) {
                EXPECT_EQ(v, std::round(v));
                EXPECT_GE(v, 29);
                EXPECT_LE(v, 31);
            }
            // Exactly one recompute per typed mean, although 30 replaces 30.
            EXPECT_EQ(h.recomputes, before + 1);
        }
    EXPECT_EQ(session().slot(1).number(mix::kGeneratedStrengths), 7);
    for (const char *box : {"Text55", "Text56", "Text57"})
        EXPECT_TRUE(marked(box)) << box;
    EXPECT_FALSE(marked("Text58"));
    EXPECT_EQ(mix::generatedNotice(session().slot(1)), QStringLiteral("※ 생성값 포함"));
}

// Unlike on nasa_page1, batch 3 follows the direction of the arrow here as the other batches do.
TEST_F(StrengthFormulaPageTest, ArrowsStepTheMeanAndSplitInTheirDirectionInEveryBatch)
{
    documentsOf({kSeeded});
    openPage();
    child<QCheckBox>("단위2")->click();
    EXPECT_FALSE(child<QCheckBox>("단위1")->isChecked());
    EXPECT_EQ(pv().find("rw")->number(), 1);
    EXPECT_EQ(child<QDoubleSpinBox>("평균2")->singleStep(), 0.5);
    const struct {
        int batch;
        Qt::Key key;
        QList<double> want;  // r1 0.4, r2 0.7 around 30 ± 0.5, one decimal
        double mean;
    } cases[] = {
        {2, Qt::Key_Up, {30.9, 29.8, 30.8}, 30.5},    // batch 2 at rw decimals like the others
        {3, Qt::Key_Down, {29.1, 30.2, 29.2}, 29.5},  // the down arrow splits downward in batch 3 too
        {1, Qt::Key_Down, {29.1, 30.2, 29.2}, 29.5},
    };
    for (const auto &c : cases) {
        // Up to 30.5: 30.9 and 29.8, with 91.5 - 60.7 = 30.8 left. Down to 29.5: 29.1 and 30.2,
        // with 88.5 - 59.3 = 29.2 left.
        draws = {0.4, 0.7};
        arrow(c.batch, c.key);
        EXPECT_EQ(strengths(c.batch), c.want) << c.batch;
        EXPECT_EQ(child<QDoubleSpinBox>(QStringLiteral("평균%1").arg(c.batch))->value(), c.mean) << c.batch;
    }
}

// Beyond the mark of a typed strength, this test goes through the entries the page refuses and
// shows that a refusal brings the document's value back into the box.
TEST_F(StrengthFormulaPageTest, ATypedStrengthIsKeptAndItsMarkGoes)
{
    documentsOf({kSeeded});
    TestHost &h = openPage();
    draws = {0.4, 0.7};
    arrow(1, Qt::Key_Up);  // around 31: marked
    ASSERT_EQ(session().slot(1).number(mix::kGeneratedStrengths), 7);
    h.recomputes = 0;
    type("Text55", "35");
    EXPECT_EQ(strengths(1)[0], 35);
    // 7 less the bit 1 of s11.
    EXPECT_EQ(session().slot(1).number(mix::kGeneratedStrengths), 6);
    EXPECT_FALSE(marked("Text55"));
    EXPECT_TRUE(marked("Text56"));
    const QList<double> s = strengths(1);
    EXPECT_EQ(child<QDoubleSpinBox>("평균1")->value(), std::round((s[0] + s[1] + s[2]) / 3));
    EXPECT_EQ(h.recomputes, 1);

    // A strength, the target and a W/C take no sign; letters neither.
    type("Text56", "-30");
    type("목표강도", "2x");
    EXPECT_EQ(prompter.told.size(), 2);
    EXPECT_EQ(strengths(1)[1], s[1]);
    EXPECT_EQ(session().slot(1).number(u"mostr"), 30);
    EXPECT_EQ(child<QLineEdit>("Text56")->text(), text::plainNumber(s[1]));
    type("목표강도", "27");
    EXPECT_EQ(session().slot(1).number(u"mostr"), 27);
    type("Text32", "52.5");
    EXPECT_EQ(h.regressions, 1);
    // The target W/C takes the picture "99.9".
    type("Text30", "100");
    // 100 does not fit two digits before the point, so the field keeps its empty value 0.
    EXPECT_EQ(session().slot(1).number(u"chwc"), 0);
    type("Text30", "52.5");
    EXPECT_EQ(session().slot(1).number(u"chwc"), 52.5);
    EXPECT_EQ(h.regressions, 1) << "stored only";
}

// Two series with the same flags stand side by side, so a write that was not limited to the
// document's series would show in the other one.
TEST_F(StrengthFormulaPageTest, FormulaChoiceWritesTheFlagsOfTheDocumentsSeriesOnly)
{
    workedSeries("001");
    workedSeries("002");
    documentsOf({kSeeded, {{"docuno", "2026122802"}, {"msx", ""}}});
    TestHost &h = openPage();
    child<QRadioButton>("공식2")->click();
    EXPECT_EQ(stored("SELECT gun, tom FROM DEWCIP d, TEWCIP t WHERE d.msx = '001' AND t.msx = '001'"),
              (QList<QVariantList>{{0.0, 1.0}}));
    EXPECT_EQ(stored("SELECT gun, tom FROM DEWCIP d, TEWCIP t WHERE d.msx = '002' AND t.msx = '002'"),
              (QList<QVariantList>{{1.0, 0.0}}));
    EXPECT_EQ(session().slot(51).filter(), QString()) << "the engine reads the rule tables whole";
    EXPECT_EQ(session().slot(52).filter(), QString());
    child<QRadioButton>("공식1")->click();
    EXPECT_EQ(stored("SELECT gun, tom FROM DEWCIP d, TEWCIP t WHERE d.msx = '001' AND t.msx = '001'"),
              (QList<QVariantList>{{1.0, 0.0}}));
    EXPECT_EQ(h.recomputes, 2);

    // A document without a series stores nothing.
    session().slot(1).next();
    child<QRadioButton>("공식2")->click();
    // Both series are back at gun 1 by now, so one row with gun 0 would mean that the blank series
    // had been written somewhere. The recompute itself still runs.
    EXPECT_EQ(stored("SELECT count(*) FROM DEWCIP WHERE gun = 0").first().first().toInt(), 0);
    EXPECT_EQ(h.recomputes, 3);
}

// Typing one constant computes its partner from the target strength F, K and C/W: F / K = 분자 x C/W
// - 분모 for one pair and F = A + B x C/W for the other. The first result also creates the
// document's row in nasate1.
TEST_F(StrengthFormulaPageTest, FormulaConstantsBackCalculateAndMakeTheDocumentsRow)
{
    documentsOf({kSeeded});
    pv().declare(QStringLiteral("wcp")) = 50;  // C/W 2
    TestHost &h = openPage();
    type("k강도", "1.5");                     // F / K = 30 / 1.5 = 20
    EXPECT_EQ(h.recomputes, 0) << "K is only read by the constants";
    type("분모", "0.5");  // 분자 = (20 + 0.5) / 2
    EXPECT_EQ(child<QLineEdit>("분자")->text(), QStringLiteral("10.25"));
    EXPECT_EQ(constants(), (QList<QVariantList>{{"2026122801", 10.25, 0.5, 0.0, 0.0}}));
    EXPECT_EQ(h.recomputes, 1);
    type("목표_A", "-7.4");  // B = (30 + 7.4) / 2
    EXPECT_EQ(child<QLineEdit>("목표_B")->text(), QStringLiteral("18.7"));
    EXPECT_EQ(constants(), (QList<QVariantList>{{"2026122801", 10.25, 0.5, -7.4, 18.7}}));
    type("목표_B", "16.2");  // A = 30 - 16.2 x 2
    EXPECT_EQ(child<QLineEdit>("목표_A")->text(), QStringLiteral("-2.4"));

    // The host's reference W/C comes first: 40 %, C/W 2.5; 분모 = 10 x 2.5 - 20.
    auto *reference = new QLineEdit(host.get());
    // The reference is found by its object name anywhere on the host, so a plain line edit will
    // do. It takes precedence over wcp, and the host owns and deletes it.
    reference->setObjectName(QStringLiteral("기준wc"));
    reference->setText(QStringLiteral("40"));
    type("분자", "10");
    EXPECT_EQ(child<QLineEdit>("분모")->text(), QStringLiteral("5.00"));
    EXPECT_EQ(constants().first()[2], 5.0);

    // Without K, or with a constant that is no number, nothing is computed or written.
    const int before = h.recomputes;
    type("분자", "abc");
    // The 0 is accepted in the box; the refusal comes with the next constant, when F / K would be
    // needed.
    type("k강도", "0");
    type("분모", "1");
    ASSERT_EQ(prompter.told.size(), 2);
    EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("분자"))) << prompter.told[0].toStdString();
    EXPECT_EQ(prompter.told[1], QStringLiteral("k강도는 0보다 커야 합니다."));
    EXPECT_EQ(child<QLineEdit>("분자")->text(), QStringLiteral("10"));
    EXPECT_EQ(constants(), (QList<QVariantList>{{"2026122801", 10.0, 5.0, -2.4, 16.2}}));
    EXPECT_EQ(h.recomputes, before);
}

}  // namespace
}  // namespace vmz::test
