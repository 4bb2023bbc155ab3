// The library pages that other windows place, each on a small test host: a test form of the
// placing window's name with the fields the page binds and a recompute that counts its runs
// (the log PYO1 open in slot 20 where the page reads it), driven offscreen as a user would.
#include "moisture_fixture.h"

#include "documents/DateField.h"
#include "documents/ShipmentGrid.h"
#include "form_steps.h"
#include "moisture/LibraryPages.h"
#include "moisture/SurfaceMoisturePage.h"
#include "platform/store/backend.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace vmz;
using namespace vmz::moisture;
using shell::pv;

namespace {

const QDate kDay(2026, 12, 28);

// The moisture settings and mixing times of the field-mix and weighing tables.
QList<store::FieldDef> hostFields()
{
    QList<store::FieldDef> f = documents::FramedTestForm::commonFields();
    f << store::FieldDef::character("t_hh", 2) << store::FieldDef::character("t_mm", 2)
      << store::FieldDef::character("time", 5) << store::FieldDef::character("ti", 5);
    for (int s = 1; s <= 3; ++s)
        f << store::FieldDef::numeric(QStringLiteral("ps%1").arg(s), 5, 1);
    for (int g = 1; g <= 4; ++g)
        f << store::FieldDef::numeric(QStringLiteral("pg%1").arg(g), 5, 1);
    for (int g = 1; g <= 4; ++g)
        for (int s = 1; s <= 3; ++s)
            f << store::FieldDef::numeric(QStringLiteral("g%1s%2").arg(g).arg(s), 5, 1)
              << store::FieldDef::numeric(QStringLiteral("s%1g%2").arg(s).arg(g), 5, 1);
    return f;
}

documents::FrameMember hostMember(const QString &name, QList<store::FieldDef> fields)
{
    documents::FrameMember m;
    m.name = name;
    m.caption = name;
    m.table = store::TableDef(name, std::move(fields));
    m.pickers = {};
    m.dates = {};
    return m;
}

// A test form named like the window that places the pages, its pages on one tab strip.
class PageHost : public documents::FramedTestForm {
public:
    PageHost(const documents::FrameMember &member, const QStringList &pages, bool withLog, store::Session &s)
        : FramedTestForm(member, s), withLog_(withLog)
    {
        tabs = new QTabWidget(body());
        tabs->setGeometry(measureLeft(), measureTop(), 760, 240);
        for (const QString &page : pages)
            tabs->addTab(ui::RibbonPageRegistry::create(page, tabs), page);
    }
    QWidget *page(const QString &name) const
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == name)
                return tabs->widget(i);
        return nullptr;
    }
    int recomputes = 0;
    QTabWidget *tabs = nullptr;

protected:
    void openAuxiliaryTables() override
    {
        FramedTestForm::openAuxiliaryTables();
        if (withLog_)
            session().open(20, *session().databasePtr(QStringLiteral("ZNQC_KDBF")), QStringLiteral("PYO1"),
                           QStringLiteral("PYO1"));
    }
    void releaseAuxiliaryTables() override
    {
        if (withLog_ && session().isOpen(20))
            session().close(20);
        FramedTestForm::releaseAuxiliaryTables();
    }
    void compute() override { ++recomputes; }

private:
    bool withLog_;
};

class PlacedPagesTest : public ::testing::Test {
protected:
    PlacedPagesTest() : fx(folder.path())
    {
        registerSurfaceMoisturePage();
        registerLibraryPages();
    }
    ~PlacedPagesTest() override
    {
        if (host) {
            host->close();
            host.reset();
        }
    }

    // The host `name` over these documents of its table (the last one current at opening).
    PageHost &open(const QString &name, const QStringList &pages, const QList<QVariantMap> &documents,
                   QList<store::FieldDef> fields = hostFields(), bool withLog = true)
    {
        const documents::FrameMember member = hostMember(name, std::move(fields));
        documents::FramedTestForm::ensureTable(fx.kdbf(), member.table);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), name, QStringLiteral("fixture_host"));
        for (const QVariantMap &fields : documents) {
            c.append();
            for (auto it = fields.begin(); it != fields.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
        s.close(30);
        host = std::make_unique<PageHost>(member, pages, withLog, s);
        host->setToday([] { return kDay; });
        host->open();
        host->show();
        host->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return *host;
    }
    // A stored field of the host's document `docuno`, through a connection of its own.
    QVariant stored(const QString &docuno, const QString &field)
    {
        auto db = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, host->spec().name);
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.value(field);
        return {};
    }
    SurfaceMoisturePage &surface()
    {
        host->tabs->setCurrentWidget(host->page(kSurfaceMoisturePage));
        auto *p = qobject_cast<SurfaceMoisturePage *>(host->page(kSurfaceMoisturePage));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void pickLog(int row)
    {
        documents::PlantGrid *g = surface().grid();
        g->selectionModel()->setCurrentIndex(g->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void pressApply() { surface().findChild<QPushButton *>(QStringLiteral("표면수입력"))->click(); }
    QStringList listed()
    {
        QStringList docs;
        QAbstractItemModel *m = surface().grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            docs << m->index(r, 0).data().toString().trimmed();
        return docs;
    }
    void chooseDocument(const QString &docuno)
    {
        QAbstractItemModel *m = host->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed() == docuno)
                host->grid()->setCurrentIndex(m->index(r, 0));
    }
    // The focus goes to the box `box` of the page `page` (leaving the box that had it).
    void focus(const QString &page, const QString &box)
    {
        host->tabs->setCurrentWidget(host->page(page));
        host->page(page)->findChild<QLineEdit *>(box)->setFocus();
    }
    // The box `name` of the page `page`, typed into and left.
    void typeOn(const QString &page, const QString &box, const QString &text)
    {
        auto *e = host->page(page)->findChild<QLineEdit *>(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        host->tabs->setCurrentWidget(host->page(page));
        vmz::test::typeInto(e, text);
    }
    QString shownOn(const QString &page, const QString &box)
    {
        auto *e = host->page(page)->findChild<QLineEdit *>(box);
        return e ? e->text() : QStringLiteral("<none>");
    }

    vmz::test::TempFolder folder;
    moisture::test::MoistureFolder fx;
    std::unique_ptr<PageHost> host;
};

// Two logs of the day (S1 runs at 08:00 and 10:30, G1 at 08:00, 5 mm S1 items at 08:00 and
// 13:00) and one of the day before.
void addLogs(moisture::test::MoistureFolder &fx)
{
    fx.addDocument({{"docuno", "2026122801"}, {"tdate", kDay},       {"time1", "08:00"}, {"p1", 4.1},
                    {"time2", "10:30"},       {"p2", 4.6},           {"gtime1", "08:00"}, {"gp1", 1.1},
                    {"jtime1", "08:00"},      {"jp1", 5.5},          {"jtime2", "13:00"}, {"jp2", 6.5},
                    {"jtime5", "08:00"},      {"jp5", 2.0}});
    fx.addDocument({{"docuno", "2026122802"}, {"tdate", kDay}, {"time1", "08:00"}, {"p1", 3.3}});
    fx.addDocument({{"docuno", "2026122701"}, {"tdate", kDay.addDays(-1)}, {"time1", "08:00"}, {"p1", 7.7}});
}

// What a user of the field-mix form sees after "표면수입력": the settings the picked log held
// at 10:45, stored by the host's save; G3 and G4 set to 0; s3g3 and the G4 shares untouched.
TEST_F(PlacedPagesTest, SurfaceMoistureWritesThePickedLogsSettingsAtTheMixingTime)
{
    addLogs(fx);
    const QVariantMap document{{"docuno", "2026122801"}, {"t_hh", "10"}, {"t_mm", "45"}, {"pg3", 9.0},
                               {"pg4", 9.0},            {"s1g3", 9.0}, {"s3g3", 1.5}, {"s1g4", 2.5},
                               {"s2g4", 3.5},           {"s3g4", 4.5}, {"ps3", 8.0}};
    PageHost &h = open(QStringLiteral("hjbhap"), {kSurfaceMoisturePage}, {document});
    EXPECT_EQ(listed(), (QStringList{"2026122801", "2026122802"})) << "the logs of the document's day only";
    EXPECT_EQ(surface().grid()->currentIndex().row(), 1) << "the last log is picked";
    EXPECT_NE(surface().findChild<documents::DateField *>(QStringLiteral("출하일자1")), nullptr);
    EXPECT_TRUE(surface().findChild<QPushButton *>(QStringLiteral("불러오기"))->isHidden());
    // The date box writes cdate and nothing else: no recompute, the list stays.
    auto *date = surface().findChild<documents::DateField *>(QStringLiteral("출하일자1"));
    int before = h.recomputes;
    date->setDateValue(kDay.addDays(-3));
    date->dateLeft();
    EXPECT_EQ(h.table().date(u"cdate"), kDay.addDays(-3));
    EXPECT_EQ(h.recomputes, before);
    EXPECT_EQ(listed(), (QStringList{"2026122801", "2026122802"}));

    pickLog(0);
    EXPECT_EQ(pv().현레코드위치1.number(), 1.0);
    before = h.recomputes;
    pressApply();
    EXPECT_EQ(h.recomputes, before + 1) << "one recompute, whose save commits";
    EXPECT_TRUE(h.grid()->hasFocus());
    const QString doc = QStringLiteral("2026122801");
    const struct {
        const char *field;
        double value;
    } expected[] = {{"ps1", 4.6}, {"ps2", 0}, {"ps3", 0},   {"g1s1", 5.5}, {"g4s1", 5.5}, {"g1s2", 0},
                    {"s1g1", 2.0}, {"s3g1", 2.0}, {"s1g2", 0}, {"pg1", 1.1},  {"pg2", 0},    {"pg3", 0},
                    {"pg4", 0},   {"s1g3", 0},   {"s2g3", 0}, {"s3g3", 1.5}, {"s1g4", 2.5}, {"s2g4", 3.5},
                    {"s3g4", 4.5}};
    for (const auto &e : expected)
        EXPECT_EQ(stored(doc, QString::fromUtf8(e.field)).toDouble(), e.value) << e.field;

    // The other log of the day.
    pickLog(1);
    pressApply();
    EXPECT_EQ(stored(doc, QStringLiteral("ps1")).toDouble(), 3.3);
    EXPECT_EQ(stored(doc, QStringLiteral("g1s1")).toDouble(), 0.0);
}

TEST_F(PlacedPagesTest, SurfaceMoistureReadsEachHostsMixingTime)
{
    addLogs(fx);
    // 10:45 takes S1 run 2 (4.6); 09:00 run 1 (4.1).
    const struct {
        const char *host;
        QVariantMap time;
        double ps1;
    } cases[] = {
        {"hjbhap", {{"t_hh", "09"}, {"t_mm", "00"}}, 4.1}, {"nhjbhap", {{"time", "10:45"}}, 4.6},
        {"wcon", {{"time", "09:00"}}, 4.1},                {"dong", {{"ti", "10:45"}}, 4.6},
        {"dongj", {{"ti", "10:30"}}, 4.6},
    };
    for (const auto &c : cases) {
        QVariantMap document = c.time;
        document.insert("docuno", "2026122801");
        open(QString::fromUtf8(c.host), {kSurfaceMoisturePage}, {document});
        pickLog(0);
        pressApply();
        EXPECT_EQ(stored("2026122801", "ps1").toDouble(), c.ps1) << c.host;
        host->close();
        host.reset();
    }
}

TEST_F(PlacedPagesTest, SurfaceMoistureWithoutMixingTimeOrLogWritesNothing)
{
    addLogs(fx);
    PageHost &h = open(QStringLiteral("hjbhap"), {kSurfaceMoisturePage},
                       {{{"docuno", "2026122801"}, {"ps1", 2.0}}, {{"docuno", "2026122901"}, {"ps1", 2.0}, {"t_hh", "09"}}});
    // The document of a day without a log: nothing happens, nothing is said.
    EXPECT_TRUE(listed().isEmpty());
    int before = h.recomputes;
    pressApply();
    EXPECT_EQ(h.recomputes, before);
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
    // A document without a mixing time is told so and keeps its settings.
    chooseDocument("2026122801");
    ASSERT_EQ(listed(), (QStringList{"2026122801", "2026122802"}));
    before = h.recomputes;
    pressApply();
    EXPECT_EQ(h.recomputes, before);
    ASSERT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_TRUE(fx.prompter.messages[0].contains(QStringLiteral("혼합시간이 없습니다."))) << fx.prompter.messages[0].toStdString();
    EXPECT_EQ(stored("2026122801", "ps1").toDouble(), 2.0);
}

TEST_F(PlacedPagesTest, SurfaceMoistureListsTheDayOfTheDocumentShownAndKeepsThePickWithinIt)
{
    addLogs(fx);
    PageHost &h = open(QStringLiteral("dong"), {kSurfaceMoisturePage},
                       {{{"docuno", "2026122701"}, {"ti", "09:00"}}, {{"docuno", "2026122801"}, {"ti", "09:00"}},
                        {{"docuno", "2026122802"}, {"ti", "09:00"}}});
    EXPECT_EQ(listed(), (QStringList{"2026122801", "2026122802"}));
    pickLog(0);
    // Another document of the same day: the pick stays.
    chooseDocument("2026122802");
    EXPECT_EQ(surface().grid()->currentIndex().row(), 0);
    // A document of another day lists that day.
    chooseDocument("2026122701");
    EXPECT_EQ(surface().day(), kDay.addDays(-1));
    EXPECT_EQ(listed(), QStringList{"2026122701"});
    pressApply();
    EXPECT_EQ(stored("2026122701", "ps1").toDouble(), 7.7);

    // The document changed underneath without a refresh: the press lists its day and writes
    // nothing.
    h.table().locateWhere([](const store::Cursor &c) { return c.text(u"docuno").trimmed() == u"2026122802"; });
    const int before = h.recomputes;
    pressApply();
    EXPECT_EQ(listed(), (QStringList{"2026122801", "2026122802"}));
    EXPECT_EQ(h.recomputes, before);
    EXPECT_EQ(h.table().number(u"ps1"), 0.0);
    pressApply();
    EXPECT_EQ(stored("2026122802", "ps1").toDouble(), 3.3) << "the day's last log, at 09:00";
}

TEST_F(PlacedPagesTest, SurfaceMoistureOnARefusedLockWaitsAndLosesNothing)
{
    addLogs(fx);
    PageHost &h = open(QStringLiteral("wcon"), {kSurfaceMoisturePage}, {{{"docuno", "2026122801"}, {"time", "10:45"}}});
    auto other = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::Existing,
                                       {.retries = 1, .retrySleepMs = 1});
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    pickLog(0);
    pressApply();
    EXPECT_EQ(h.saveState(), documents::SaveState::Waiting);
    EXPECT_TRUE(h.findChild<QLabel *>(QStringLiteral("저장대기"))->isVisible());
    EXPECT_EQ(stored("2026122801", "ps1").toDouble(), 0.0);
    EXPECT_EQ(h.table().number(u"ps1"), 4.6) << "the settings wait in the buffer";
    other->backend().rollback();
    h.화면계산표시();
    EXPECT_EQ(h.saveState(), documents::SaveState::Saved);
    EXPECT_EQ(stored("2026122801", "ps1").toDouble(), 4.6);
    EXPECT_EQ(stored("2026122801", "g1s1").toDouble(), 5.5);
}

// --- the site water-cement analysis' pages ----------------------------------------------------

TEST_F(PlacedPagesTest, SitePagesWriteEachFieldAndRecomputeOnce)
{
    QStringList pages;
    for (const SitePage &p : kSitePages)
        pages << QString::fromUtf8(p.className);
    PageHost &h = open(QStringLiteral("wsachk"), pages, {{{"docuno", "2026122801"}}}, hostFields(), false);
    double value = 0.5;
    for (const SitePage &p : kSitePages) {
        const QString page = QString::fromUtf8(p.className);
        EXPECT_EQ(h.page(page)->findChild<QLabel *>(QStringLiteral("m_name"))->text(), QString::fromUtf8(p.title));
        for (const SiteBox &b : p.boxes) {
            if (!b.name)
                continue;
            const QString box = QString::fromUtf8(b.name);
            value += 0.1;
            // The focus comes from the box left before, which that leaving recomputes.
            focus(page, box);
            const int before = h.recomputes;
            typeOn(page, box, QString::number(value, 'f', 1));
            EXPECT_EQ(h.recomputes, before + 1) << page.toStdString() << ' ' << b.name;
            EXPECT_DOUBLE_EQ(stored("2026122801", QString::fromUtf8(b.field)).toDouble(), std::round(value * 10) / 10)
                << page.toStdString() << ' ' << b.name;
        }
    }
    // Leaving a box unchanged recomputes too.
    int before = h.recomputes;
    auto *e = h.page("g4page")->findChild<QLineEdit *>("G4속S3");
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(h.recomputes, before + 1);

    // A field on two tabs shows the stored value on both.
    typeOn("s2page", "G3속S2", "2.7");
    EXPECT_EQ(shownOn("g3page", "G3속S2"), QStringLiteral("2.7"));
    typeOn("g3page", "G3속S3", "3.1");
    EXPECT_EQ(shownOn("s3page", "G3속S3"), QStringLiteral("3.1"));

    // A percentage takes no sign.
    focus("s2page", "s2표면수");
    before = h.recomputes;
    typeOn("s2page", "s2표면수", "-1.0");
    EXPECT_EQ(h.recomputes, before);
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    // Named by its caption, which writes the aggregate's letter as the page's title does.
    EXPECT_TRUE(fx.prompter.messages.last().startsWith(QStringLiteral("S2표면수:"))) << fx.prompter.messages.last().toStdString();
    EXPECT_NE(stored("2026122801", "ps2").toDouble(), -1.0);
}

// --- the cement block of the mix proportion report -------------------------------------------

QList<store::FieldDef> reportFields()
{
    QList<store::FieldDef> f = documents::FramedTestForm::commonFields();
    for (const char *stem : {"c_jep", "c_jon", "c_na", "c_ci", "c_fac", "c_big"})
        for (int n = 1; n <= 3; ++n)
            f << store::FieldDef::character(QString::fromLatin1(stem) + QString::number(n), 30);
    for (int n = 1; n <= 3; ++n)
        f << store::FieldDef::numeric(QStringLiteral("c_mil%1").arg(n), 4, 2)
          << store::FieldDef::numeric(QStringLiteral("c_yum%1").arg(n), 6, 3);
    return f;
}

TEST_F(PlacedPagesTest, CementBlockBindsPlainBoxesAndKeepsTheHiddenChloride)
{
    PageHost &h = open(QStringLiteral("baehapsu"), {"배합시멘"},
                       {{{"docuno", "2026122701"}, {"c_yum1", 0.011}, {"c_yum2", 0.012}, {"c_yum3", 0.013}},
                        {{"docuno", "2026122801"}, {"c_yum1", 0.021}, {"c_yum2", 0.022}, {"c_yum3", 0.023}}},
                       reportFields(), false);
    QWidget *page = h.page("배합시멘");
    EXPECT_EQ(page->findChild<QLabel *>("제목")->text(), QStringLiteral("시  멘  트"));
    for (const char *caption : {"제 품 명", "종    류", "제조국명", "도 시 명", "생산공장명", "밀    도", "기     타"}) {
        bool shown = false;
        for (QLabel *l : page->findChildren<QLabel *>())
            shown = shown || (l->text() == QString::fromUtf8(caption) && l->isVisible());
        EXPECT_TRUE(shown) << caption;
    }
    for (int n = 1; n <= 3; ++n) {
        auto *chloride = page->findChild<QLineEdit *>(QStringLiteral("c_yum%1").arg(n));
        ASSERT_NE(chloride, nullptr);
        EXPECT_FALSE(chloride->isVisible()) << n;
    }

    const int before = h.recomputes;
    typeOn("배합시멘", "c_jep1", "보통포틀랜드");
    typeOn("배합시멘", "c_mil1", "3.15");
    EXPECT_EQ(h.recomputes, before) << "the boxes run nothing";
    // A density of 10 or more does not fit "9.99"; a sign neither.
    typeOn("배합시멘", "c_mil2", "10");
    typeOn("배합시멘", "c_mil3", "-3.1");
    EXPECT_EQ(fx.prompter.messages.size(), 2);
    EXPECT_EQ(h.table().number(u"c_mil2"), 0.0);
    EXPECT_EQ(h.table().number(u"c_mil3"), 0.0);

    // Changing the document commits the typing with that change's save.
    chooseDocument("2026122701");
    EXPECT_EQ(stored("2026122801", "c_jep1").toString().trimmed(), QStringLiteral("보통포틀랜드"));
    EXPECT_EQ(stored("2026122801", "c_mil1").toDouble(), 3.15);
    EXPECT_EQ(shownOn("배합시멘", "c_jep1"), QString()) << "the page shows the document chosen";
    const double chlorides[2][3] = {{0.011, 0.012, 0.013}, {0.021, 0.022, 0.023}};
    for (int d = 0; d < 2; ++d)
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(stored(d == 0 ? "2026122701" : "2026122801", QStringLiteral("c_yum%1").arg(n)).toDouble(),
                      chlorides[d][n - 1]);
}

// --- the unplaced pages ------------------------------------------------------------------------

TEST_F(PlacedPagesTest, OvenDryDensityPageRecomputesOnLeavingAndClicking)
{
    QList<store::FieldDef> fields = documents::FramedTestForm::commonFields();
    fields << store::FieldDef::numeric("JULGUN1", 5, 2) << store::FieldDef::numeric("JULGUN2", 5, 2)
           << store::FieldDef::numeric("G_JGUN", 5, 2);
    PageHost &h = open(QStringLiteral("grade5"), {"grade5"}, {{{"docuno", "2026122801"}}}, fields, false);
    QWidget *page = h.page("grade5");
    for (const char *box : {"절건1", "절건2"})
        EXPECT_EQ(page->findChild<QLineEdit *>(box)->toolTip(), QStringLiteral("여기를 클릭하면 계산및 합부 판정이 됩니다.!!!"));
    EXPECT_EQ(page->findChild<QLineEdit *>("기절건")->toolTip(), QStringLiteral("합격조건 : 기준치 이상"));

    const struct {
        const char *box, *field, *typed;
        double value;
    } boxes[] = {{"절건1", "JULGUN1", "2.58", 2.58}, {"절건2", "JULGUN2", "2.61", 2.61}, {"기절건", "G_JGUN", "2.50", 2.5}};
    for (const auto &b : boxes) {
        focus("grade5", b.box);
        const int before = h.recomputes;
        typeOn("grade5", b.box, b.typed);
        EXPECT_EQ(h.recomputes, before + 1) << b.box;
        EXPECT_EQ(stored("2026122801", b.field).toDouble(), b.value) << b.box;
    }
    // A click recomputes (after the box left before was written); the box is light cyan.
    auto *first = page->findChild<QLineEdit *>("절건1");
    const int before = h.recomputes;
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_GE(h.recomputes, before + 1);
    EXPECT_EQ(first->palette().color(QPalette::Base), QColor(128, 255, 255));
    // A density takes no sign.
    typeOn("grade5", "절건2", "-2.6");
    EXPECT_EQ(stored("2026122801", "JULGUN2").toDouble(), 2.61);
}

TEST_F(PlacedPagesTest, CementLauncherOpensTheMixDesignWorkspace)
{
    // The workspace of the mix family, stood in for by a plain window of its name.
    shell::setFormFactory(QStringLiteral("건축배합설계"), [](QWidget *parent) -> QWidget * {
        auto *w = new QWidget(parent, Qt::Window);
        w->setObjectName(QStringLiteral("건축배합설계"));
        return w;
    });
    QWidget window;
    QWidget *page = ui::RibbonPageRegistry::create(QStringLiteral("시멘트인수검사"), &window);
    window.show();
    const auto opensWorkspace = [&](int button) {
        page->findChild<QToolButton *>(QStringLiteral("버튼%1").arg(button))->click();
        QWidget *w = shell::openFormNamed(QStringLiteral("건축배합설계"));
        if (w) {
            w->close();
            delete w;
        }
        return w != nullptr;
    };
    for (int button = 1; button <= 5; ++button)
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("버튼%1").arg(button))->text(),
                  QStringLiteral("시멘트 인수검사 성적서"));
    EXPECT_TRUE(opensWorkspace(1));
    EXPECT_TRUE(opensWorkspace(2));
    EXPECT_TRUE(opensWorkspace(3));
    EXPECT_FALSE(opensWorkspace(4));
    EXPECT_TRUE(opensWorkspace(5));
    // The second waits while a work form or a group form is open; the others do not.
    pv().finame = "grade5";
    EXPECT_FALSE(opensWorkspace(2));
    EXPECT_TRUE(opensWorkspace(1));
    pv().finame = "";
    pv().main_form_name = "표면수관리";
    EXPECT_FALSE(opensWorkspace(2));
    EXPECT_TRUE(opensWorkspace(5));
    pv().main_form_name = "";
    shell::setFormFactory(QStringLiteral("건축배합설계"), {});
}

}  // namespace
