// The search strips, the top title and the record toolbars on the test host.
#include "documents/HeaderPicker.h"
#include "library_host.h"
#include "modal_driver.h"
#include "widgets/IncomingHeader.h"
#include "widgets/RecordToolbar.h"
#include "widgets/search_strips.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

namespace {

QVariantMap numbered(const char *number, const char *nap = "", int busy = 0)
{
    return {{QStringLiteral("docuno"), QString::fromUtf8(number)},
            {QStringLiteral("nap"), QString::fromUtf8(nap)},
            {QStringLiteral("USE_CHK"), busy}};
}

class StripTest : public LibraryTest {};

}  // namespace

// 서류찾기: a text beginning with a digit finds the numbers that contain it anywhere; any
// other text (a leading blank too) the customers that contain it, letter case kept and "%"
// taken as it is. The number taken becomes the current document.
TEST_F(StripTest, DocumentSearchListsWhatContainsTheText)
{
    openHost({numbered("2005041801", "Abc건설"), numbered("2026120501", "abc 50%"), numbered("2026122005", "가나건설"),
              numbered("2026122801", "50건설")});
    auto *search = host->place(new DocumentSearch(*host));
    struct Case {
        const char *typed;
        QStringList listed;
    };
    const Case cases[] = {
        {"2005", {QStringLiteral("2005041801"), QStringLiteral("2026122005")}},
        {"Abc", {QStringLiteral("2005041801")}},
        {" abc", {QStringLiteral("2026120501")}},
        {" 0%", {QStringLiteral("2026120501")}},
        {" 5%", {}},  // "%" is no wildcard
        {"건설", {QStringLiteral("2005041801"), QStringLiteral("2026122005"), QStringLiteral("2026122801")}},
        {"xyz", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList listed;
        whenModal([&](QDialog *popup) {
            EXPECT_EQ(popup->windowTitle(), QStringLiteral(" >   데이타 조회 < "));
            auto *grid = popup->findChild<QTableView *>(QStringLiteral("결과"));
            for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
                listed << grid->model()->index(r, 0).data().toString();
            popup->close();
        });
        search->box()->setFocus();
        search->box()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(search->box(), Qt::Key_Return);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(search->box()->text(), c.listed.value(0));
        if (!c.listed.isEmpty())
            EXPECT_EQ(doc("docuno"), c.listed.first());
        EXPECT_EQ(host->focusWidget(), host->grid());
    }
}

// 찾기입력: its start makes the last document current (nothing on an empty table); the full
// number finds its document, a shorter one nothing ("해당 DATA가 없습니다!"); while its box
// has the focus the header's number box is detached.
TEST_F(StripTest, NumberFinderFindsTheFullNumber)
{
    openHost({numbered("2026122601"), numbered("2026122801")});
    auto *header = host->place(new IncomingHeader(*host));
    host->table().first();
    auto *finder = host->place(new NumberFinder(*host));
    EXPECT_EQ(finder->numberBox()->text(), QStringLiteral("2026122801"));
    EXPECT_EQ(shell::pv().ddocuno.text(), QStringLiteral("2026122801"));
    struct Case {
        const char *typed;
        const char *current;
        bool told;
    };
    const Case cases[] = {{"2026122601", "2026122601", false}, {"20261228", "2026122601", true}};
    for (const Case &c : cases) {
        prompter.messages.clear();
        QTest::mouseClick(finder->numberBox(), Qt::LeftButton);
        EXPECT_FALSE(header->numberBox()->isEnabled());
        finder->numberBox()->selectAll();
        QTest::keyClicks(finder->numberBox(), QString::fromUtf8(c.typed));
        QTest::keyClick(finder->numberBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(header->numberBox()->isEnabled());
        EXPECT_EQ(doc("docuno"), QString::fromUtf8(c.current));
        EXPECT_EQ(!prompter.messages.isEmpty(), c.told);
        EXPECT_TRUE(host->grid()->hasFocus());
    }
}

TEST_F(StripTest, NumberFinderOnAnEmptyTable)
{
    openHost({});
    shell::pv().ddocuno = QStringLiteral("2026010101");
    host->place(new NumberFinder(*host));
    EXPECT_EQ(shell::pv().ddocuno.text(), QString());
}

TEST_F(StripTest, TopTitleShowsTodayAndTheLogo)
{
    openHost();
    host->setToday([] { return QDate(2026, 12, 28); });
    auto *title = host->place(new TopTitle(*host));
    EXPECT_EQ(title->findChild<QLabel *>(QStringLiteral("날짜"))->text(), QStringLiteral("2026.12.28"));
    auto *logo = title->findChild<QLabel *>(QStringLiteral("Image1"));
    EXPECT_FALSE(logo->pixmap().isNull());
    EXPECT_TRUE(logo->toolTip().isEmpty());
}

namespace {

class ToolbarTest : public LibraryTest {
protected:
    RecordToolbar *bar(RecordToolbar::Kind kind)
    {
        host->setToday([] { return QDate(2026, 12, 28); });
        return host->place(new RecordToolbar(kind, *host));
    }
    QStringList numbers() { return stored(QStringLiteral("SELECT docuno, nap FROM %1 ORDER BY docuno").arg(host->spec().name)); }
};

}  // namespace

// 입력: today's first number on an empty table; the next serial after today's last; today's
// first after another day's; the record toolbar copies the current document, the analysis
// toolbar the last one.
TEST_F(ToolbarTest, NewDocumentNumbersAndCopies)
{
    struct Case {
        const char *name;
        RecordToolbar::Kind kind;
        QList<QVariantMap> documents;
        QStringList after;
    };
    const Case cases[] = {
        {"empty table", RecordToolbar::Kind::Record, {}, {QStringLiteral("2026122801|")}},
        {"today's serial 07", RecordToolbar::Kind::Record, {numbered("2026122807", "가")},
         {QStringLiteral("2026122807|가"), QStringLiteral("2026122808|가")}},
        {"another day", RecordToolbar::Kind::Analysis, {numbered("2026122705", "가")},
         {QStringLiteral("2026122705|가"), QStringLiteral("2026122801|가")}},
        {"record toolbar copies the current", RecordToolbar::Kind::Record,
         {numbered("2026122701", "첫째"), numbered("2026122702", "둘째")},
         {QStringLiteral("2026122701|첫째"), QStringLiteral("2026122702|둘째"), QStringLiteral("2026122801|첫째")}},
        {"analysis toolbar copies the last", RecordToolbar::Kind::Analysis,
         {numbered("2026122701", "첫째"), numbered("2026122702", "둘째")},
         {QStringLiteral("2026122701|첫째"), QStringLiteral("2026122702|둘째"), QStringLiteral("2026122801|둘째")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openHost(c.documents);
        RecordToolbar *t = bar(c.kind);
        host->table().first();
        t->button(c.kind == RecordToolbar::Kind::Record ? QStringLiteral("작업") : QStringLiteral("Command4"))->click();
        EXPECT_EQ(numbers(), c.after);
        EXPECT_TRUE(host->grid()->hasFocus());
    }
}

// The moves: previous at the first and next at the last tell so and stay; only a GRADE or
// NEWGR host recomputes on a move.
TEST_F(ToolbarTest, MovesStopAtEitherEnd)
{
    for (const char *table : {"libhost", "grade5"}) {
        SCOPED_TRACE(table);
        TearDown();
        SetUp();
        openHost({numbered("2026122601"), numbered("2026122701"), numbered("2026122801")}, QString::fromUtf8(table));
        RecordToolbar *t = bar(RecordToolbar::Kind::Record);
        const bool recomputes = QByteArray(table) == "grade5";
        struct Step {
            const char *button;
            const char *current;
            bool told;
        };
        const Step steps[] = {{"Command1", "2026122601", false}, {"Command2", "2026122601", true},
                              {"Command3", "2026122701", false}, {"Command4", "2026122801", false},
                              {"Command3", "2026122801", true}};
        for (const Step &s : steps) {
            prompter.messages.clear();
            const int before = host->computed;
            t->button(QString::fromUtf8(s.button))->click();
            EXPECT_EQ(doc("docuno"), QString::fromUtf8(s.current)) << s.button;
            EXPECT_EQ(shell::pv().ddocuno.text(), QString::fromUtf8(s.current));
            EXPECT_EQ(!prompter.messages.isEmpty(), s.told) << s.button;
            EXPECT_EQ(host->computed > before, recomputes) << s.button;
        }
    }
}

// 저장 clears the busy mark, saves and returns to 현레코드위치.
TEST_F(ToolbarTest, SaveClearsTheBusyMarkAndReturns)
{
    openHost({numbered("2026122601", "", 1), numbered("2026122701", "", 1)});
    RecordToolbar *t = bar(RecordToolbar::Kind::Record);
    host->table().first();
    shell::pv().현레코드위치 = double(host->table().recno());
    host->table().setValue(u"nap", QStringLiteral("고침"));
    t->button(QStringLiteral("Command5"))->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT docuno, nap, USE_CHK FROM libhost ORDER BY docuno")),
              (QStringList{QStringLiteral("2026122601|고침|0"), QStringLiteral("2026122701||1")}));
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122601"));
}

// The reference button shows on the hosts that list it, PYOCHK too, and not on GRADE5; its
// click tells it is not built yet. The analysis toolbar has no print button.
TEST_F(ToolbarTest, ReferenceButtonByHost)
{
    for (auto [table, shown] : {std::pair{"pyo1", true}, std::pair{"xrschart1", true}, std::pair{"pyochk", true},
                                std::pair{"grade5", false}}) {
        SCOPED_TRACE(table);
        TearDown();
        SetUp();
        openHost({numbered("2026122801")}, QString::fromUtf8(table));
        RecordToolbar *t = bar(RecordToolbar::Kind::Record);
        EXPECT_EQ(t->button(QStringLiteral("Command6"))->isVisible(), shown);
        RecordToolbar *a = bar(RecordToolbar::Kind::Analysis);
        EXPECT_EQ(a->button(QStringLiteral("Command13"))->isVisible(), shown);
        EXPECT_EQ(a->button(QStringLiteral("인쇄")), nullptr);
        EXPECT_EQ(t->button(QStringLiteral("정리"))->text(), QStringLiteral("삭제"));
    }
}
