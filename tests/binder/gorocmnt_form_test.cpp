// The slag cement report `gorocmnt` offscreen: opened from the cement group form, specimens and
// readings typed, the freshness list, limit boxes that keep nothing typed, the no-row case and
// the certificate.
#include "binder/GorocmntForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

#include <QComboBox>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
const QString kFirst = QStringLiteral("고로슬래그 1종");

using GorocmntFormTest = BinderFormTest<GorocmntForm>;

TEST_F(GorocmntFormTest, OpenedFromTheGroupFormItJudgesEveryEntry)
{
    fx.addDocument(gorocmntTableDef(), kDoc, {{"cy", kFirst}, {"wt", "20"}});
    installBinderForms();
    GorocmntForm *form = openThroughGroup(QStringLiteral("시멘트인수검사"), QStringLiteral("고로슬래그 성적서"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GOROCMNT"));
    EXPECT_EQ(fx.shown(QStringLiteral("총함유량기준1")), QStringLiteral("5"));
    EXPECT_EQ(fx.shown(QStringLiteral("총함유량기준2")), QStringLiteral("30"));
    EXPECT_EQ(fx.shown(QStringLiteral("신선도기준")), QStringLiteral("한도견본이상"));
    // No freshness chosen yet: the list shows none, the item and the report wait for it.
    auto *freshness = form->findChild<QComboBox *>(QStringLiteral("신선도"));
    ASSERT_NE(freshness, nullptr);
    EXPECT_EQ(freshness->currentIndex(), -1);
    EXPECT_EQ(verdict(14), QStringLiteral("      "));
    EXPECT_EQ(pv().var(QStringLiteral("h")).text(), QString());
    EXPECT_EQ(label(QStringLiteral("종합판정")), QString());

    freshness->setCurrentIndex(0);
    emit freshness->activated(0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("hn")).toDouble(), 1.0);
    EXPECT_EQ(verdict(14), QStringLiteral("합  격"));
    EXPECT_EQ(label(QStringLiteral("종합판정")), QString());  // the setting times are still to come

    // The seed's row has limits for the setting times, the freshness and the slag content:
    // the total follows once all four are in.
    typeEntries(
        {
            {"응결시간초결", "59", 1, "불합격", "불합격"},
            {"응결시간초결", "60", 1, "합  격", ""},
            {"응결시간종결", "10:01", 2, "불합격", "불합격"},
            {"응결시간종결", "5:30", 2, "합  격", "합   격"},
            {"무게", "30", 15, "불합격", "불합격"},
            {"무게", "29.9", 15, "합  격", "합   격"},
        },
        QStringLiteral("p"), QStringLiteral("종합판정"));
    fx.type(QStringLiteral("압축강도71"), QStringLiteral("30"));
    fx.type(QStringLiteral("압축강도72"), QStringLiteral("33"));
    EXPECT_EQ(label(QStringLiteral("평균2")), QStringLiteral(" 31.5"));
    EXPECT_EQ(pv().var(QStringLiteral("str7")).text(), QStringLiteral(" 31.5"));
    EXPECT_EQ(verdict(4), QStringLiteral("기준없음"));  // the seed leaves the strength limits empty
    EXPECT_EQ(label(QStringLiteral("종합판정")), QStringLiteral("합   격"));
}

TEST_F(GorocmntFormTest, LimitBoxesKeepNothingAndAKindWithoutARowJudgesOnlyTheFreshness)
{
    fx.addDocument(gorocmntTableDef(), QStringLiteral("2026122601"), {{"cy", kFirst}, {"hn", 1}, {"wt", "20"}});
    fx.addDocument(gorocmntTableDef(), QStringLiteral("2026122602"),
                   {{"cy", QStringLiteral("없는 시멘트")}, {"hn", 2}, {"cho", "45"}, {"ot", "0.1"}, {"wt", "20"}});
    GorocmntForm &form = open();
    chooseRow(0);
    EXPECT_TRUE(fx.edit(QStringLiteral("초결기준"))->isReadOnly());  // limits change in the limit editor
    fx.type(QStringLiteral("초결기준"), QStringLiteral("99"));
    EXPECT_EQ(fx.shown(QStringLiteral("초결기준")), QStringLiteral("60"));
    EXPECT_EQ(storedLimit(QStringLiteral("고로슬래그기준치"), kFirst, QStringLiteral("초결")), QStringLiteral("60"));
    auto *freshness = form.findChild<QComboBox *>(QStringLiteral("신선도"));
    EXPECT_EQ(freshness->currentIndex(), 0);

    chooseRow(1);
    EXPECT_EQ(freshness->currentIndex(), 1);  // follows the document
    EXPECT_EQ(fx.shown(QStringLiteral("초결기준")), QString());
    EXPECT_EQ(verdict(1), QStringLiteral("기준없음"));
    EXPECT_EQ(verdict(7), QStringLiteral("기준없음"));
    EXPECT_EQ(verdict(15), QStringLiteral("기준없음"));
    EXPECT_EQ(verdict(14), QStringLiteral("불합격"));  // below the limit sample: its limit is the form's own
    EXPECT_EQ(label(QStringLiteral("종합판정")), QStringLiteral("불합격"));
}

TEST_F(GorocmntFormTest, TheCertificatePrintsEveryItemAndTheTotal)
{
    fx.addDocument(gorocmntTableDef(), kDoc,
                   {{"cy", kFirst}, {"cho", "185"}, {"jong", "05:30"}, {"str71", "30"}, {"str72", "33"}, {"hn", 1},
                    {"wt", "30"}, {"m", 2.5}});
    open();
    ImpurityPdf output(folder.file(QStringLiteral("gorocmnt.pdf")));
    fx.quickPrint(output, QStringLiteral("GOROCMNT"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected :
         {"고로시멘트 시험 성적서", "2026122601", "고로슬래그 1종", "초결 (분) 60 이상 185 합 격",
          "종결 (시간) 10 이하 05:30 합 격", "7 일 이상 31.5 기준없음", "MgO (%) 이하 2.50 기준없음",
          "신 선 도 한도견본이상 한도견본이상 합 격", "고로슬래그 총 함유량(%) 5 ~ 30 30 불합격", "종합판정 불합격",
          "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// Means over the specimens broken, on the screen and the certificate alike: 15.2 and 15.6 at
// 3 days are 15.4 (not a third of their sum), 44.0 alone at 28 days is 44.0.
TEST_F(GorocmntFormTest, AnAgesMeanIsOverTheSpecimensBrokenOnScreenAndPaper)
{
    fx.addDocument(gorocmntTableDef(), kDoc, {{"cy", kFirst}, {"hn", 1}, {"wt", "20"}});
    open();
    fx.type(QStringLiteral("압축강도31"), QStringLiteral("15.2"));
    fx.type(QStringLiteral("압축강도32"), QStringLiteral("15.6"));
    fx.type(QStringLiteral("압축강도281"), QStringLiteral("44.0"));
    EXPECT_EQ(label(QStringLiteral("평균1")), QStringLiteral(" 15.4"));
    EXPECT_EQ(label(QStringLiteral("평균2")), QString());
    EXPECT_EQ(label(QStringLiteral("평균3")), QStringLiteral(" 44.0"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("str32")).toString().trimmed(), QStringLiteral("15.6"));
    ImpurityPdf output(folder.file(QStringLiteral("gorocmnt_means.pdf")));
    fx.quickPrint(output, QStringLiteral("GOROCMNT"));
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected : {"3 일 이상 15.4 기준없음", "28 일 이상 44.0 기준없음"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
    for (const char *wrong : {"10.3", "14.7"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << wrong;
}

}  // namespace

namespace {

// The heat of hydration, the mortar air, MgO and SO3 keep their colour with the focus and
// select from the caret to the end (all of it by Tab, from the click by the mouse); the other
// reading boxes take the focus colour and select all.
TEST_F(GorocmntFormTest, FiveBoxesSelectFromTheCaretAndKeepTheirColour)
{
    fx.addDocument(gorocmntTableDef(), kDoc,
                   {{"cy", kFirst}, {"m", 1.25}, {"c", 2.5}, {"suwa7", 61.5}, {"suwa28", 70.5}, {"mortal", 3.5},
                    {"cho", "60"}});
    open();
    const auto tinted = [](QLineEdit *e) { return e->styleSheet().contains(QStringLiteral("128, 255, 255")); };
    for (const char *name : {"mgo", "so31", "수화열7", "수화열28", "몰탈공기량"}) {
        SCOPED_TRACE(name);
        QLineEdit *box = fx.edit(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_FALSE(tinted(box));
        fx.edit(QStringLiteral("응결시간초결"))->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // A click after the first character: the rest of the text.
        box->setCursorPosition(1);
        const QPoint at(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() + 1, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text().mid(box->selectionStart()));
        EXPECT_GT(box->selectionStart(), 0);
        EXPECT_FALSE(tinted(box));
    }
    QLineEdit *other = fx.edit(QStringLiteral("응결시간초결"));
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tinted(other));
    EXPECT_EQ(other->selectedText(), QStringLiteral("60"));
}

}  // namespace
