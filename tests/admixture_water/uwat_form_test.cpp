// The mixing-water report `uwat` driven offscreen: readings typed and judged against the seeded
// limits of water other than tap water (30, 60, 90, 2, 250, 1), limit boxes that write the
// shared row at once, the limit editor over the open alias, and the report printed.
#include "family_form_test.h"
#include "documents/FieldChoice.h"
#include "documents/LimitEditor.h"
#include "shell/group_forms.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

class UwatFormTest : public FamilyFormTest {
protected:
    UwatForm &open(const QVariantMap &fields = {})
    {
        QVariantMap doc{{"docuno", kDoc}, {"sugu", "지하.농업용수"}, {"sanji", "제1 관정"}};
        fx.addDocument(QStringLiteral("uwat"), overlaid(doc, fields));
        return fx.openWater<UwatForm>();
    }
    QString label(const QString &name) { return labelText(fx.water.get(), name); }

};

// A document that passes every item.
QVariantMap passing()
{
    return {{"c1", 120}, {"c2", 130}, {"c3", 240}, {"c4", 250}, {"k1", 40.0}, {"k2", 40.0},
            {"k3", 50.0}, {"k4", 50.0}, {"pi", 1.0}, {"cl", 100}, {"yo", 0.5}};
}

TEST_F(UwatFormTest, TypedReadingsAreJudgedAtOnce)
{
    UwatForm &form = open(passing());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("사용수시험"));
    EXPECT_EQ(text("jp"), QStringLiteral("합  격"));
    struct Step {
        const char *box, *typed, *result, *resultText, *verdict, *verdictText, *total;
    } steps[] = {
        {"사용초결", "151", "결과1", "  31", "판정1", "불합격", "불합격"},
        {"사용초결", "90", "결과1", "  30", "판정1", "합  격", "합  격"},
        // Tenths of a test-water strength count: 35.0 over 38.9 is 89.97, shown and judged 90.0.
        {"사용7", "35", "결과3", " 87.5", "판정3", "불합격", "불합격"},
        {"증류수7", "38.9", "결과3", " 90.0", "판정3", "합  격", "합  격"},
        {"사용7", "34.9", "결과3", " 89.7", "판정3", "불합격", "불합격"},
        {"사용7", "35.0", "결과3", " 90.0", "판정3", "합  격", "합  격"},
        // Without the distilled-water strength there is no ratio, and the report waits for it.
        {"증류수28", "0", "결과4", "", "판정4", "", ""},
        {"증류수28", "50", "결과4", "100.0", "판정4", "합  격", "합  격"},
        {"현탁물질", "2.1", nullptr, nullptr, "판정5", "불합격", "불합격"},
        {"현탁물질", "9.9", nullptr, nullptr, "판정5", "      ", "합  격"},
        {"CI", "251", nullptr, nullptr, "판정6", "불합격", "불합격"},
        {"CI", "999", nullptr, nullptr, "판정6", "      ", "합  격"},
        {"용해성잔유", "1.1", nullptr, nullptr, "판정7", "불합격", "불합격"},
        {"용해성잔유", "1.0", nullptr, nullptr, "판정7", "합  격", "합  격"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.box) + " " + s.typed);
        fx.type(form, QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        if (s.result) {
            EXPECT_EQ(label(QString::fromUtf8(s.result)), QString::fromUtf8(s.resultText));
        }
        EXPECT_EQ(label(QString::fromUtf8(s.verdict)), QString::fromUtf8(s.verdictText));
        EXPECT_EQ(text("jp"), QString::fromUtf8(s.total));
    }
    // The readings are stored, no verdict is.
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("uwat"), kDoc, QStringLiteral("k2")).toDouble(), 35.0);
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("uwat"), kDoc, QStringLiteral("cl")).toDouble(), 999);
    EXPECT_EQ(text("v_G3"), QStringLiteral(" 90.0"));
    EXPECT_EQ(text("p4"), kPass);
}

// Every row's readings are named alike, by the row's item and the column's heading: the
// section's title over the first columns heads none of them.
TEST_F(UwatFormTest, ARefusedReadingIsNamedByItsRowAndColumn)
{
    UwatForm &form = open(passing());
    const struct {
        const char *box, *told;
    } cases[] = {
        {"증류수초결", "초 결 (분) 증 류 수: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"사용초결", "초 결 (분) 사 용 수: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"증류수종결", "종 결 (분) 증 류 수: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"사용종결", "종 결 (분) 사 용 수: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
    };
    for (const auto &c : cases) {
        fx.prompter.messages.clear();
        fx.type(form, QString::fromUtf8(c.box), QStringLiteral("-5"));
        EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
}

TEST_F(UwatFormTest, ADocumentWithoutReadingsShowsNoVerdictWhateverTheWaterKind)
{
    UwatForm &form = open();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(label(QStringLiteral("판정%1").arg(i + 1)), QString()) << i;
        EXPECT_EQ(text("jp"), QString());
        EXPECT_EQ(label(QStringLiteral("결과3")), QString());
        form.findChild<documents::FieldListBox *>(QStringLiteral("시멘트규격"))->choose(1);
    }
    EXPECT_EQ(fx.stored(QStringLiteral("uwat"), kDoc, QStringLiteral("sugu")).toString().trimmed(),
              QStringLiteral("회 수 수"));
}

TEST_F(UwatFormTest, ATypedLimitIsInTheSharedRowAtOnceAndJudgesTheRecompute)
{
    UwatForm &form = open(passing());
    EXPECT_EQ(fx.shown(form, QStringLiteral("초결N")), QStringLiteral("30"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("강도비N2")), QStringLiteral("90"));
    fx.type(form, QStringLiteral("사용초결"), QStringLiteral("145"));
    ASSERT_EQ(label(QStringLiteral("판정1")), QStringLiteral("합  격"));

    fx.type(form, QStringLiteral("초결N"), QStringLiteral("20"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("초결N")), QStringLiteral("20"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("불합격"));
    EXPECT_EQ(text("jp"), QStringLiteral("불합격"));

    // One column, two boxes: a ratio limit typed into the 28-day box shows in the 7-day one.
    fx.type(form, QStringLiteral("강도비N2"), QStringLiteral("100"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("강도비N")), QStringLiteral("100"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("강도비N")), QStringLiteral("100"));
    // Both ratios are 100.0, equal to the new limit: they pass; a tenth less fails.
    EXPECT_EQ(label(QStringLiteral("판정3")), QStringLiteral("합  격"));
    fx.type(form, QStringLiteral("사용28"), QStringLiteral("49.9"));
    EXPECT_EQ(label(QStringLiteral("판정4")), QStringLiteral("불합격"));
    // A ratio is a percentage: above 100 is refused, told, and the stored limit shows again.
    fx.type(form, QStringLiteral("강도비N"), QStringLiteral("101"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("강도비N")), QStringLiteral("100"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("강도비N")), QStringLiteral("100"));
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_TRUE(fx.prompter.messages.last().contains(QStringLiteral("백분율"))) << fx.prompter.messages.last().toStdString();
    // A limit takes no sign, and the sign is not dropped unsaid: the limit is refused, named,
    // and the shared row keeps its value.
    fx.type(form, QStringLiteral("종결N"), QStringLiteral("-5"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("종결N")), QStringLiteral("60"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("종결N")), QStringLiteral("60"));
    EXPECT_TRUE(fx.prompter.messages.last().contains(QStringLiteral("종 결(분)")) &&
                fx.prompter.messages.last().contains(QStringLiteral("음수")))
        << fx.prompter.messages.last().toStdString();
    // The document holds no limit.
    EXPECT_EQ(form.table().definition().field(u"초결N"), nullptr);
}

TEST_F(UwatFormTest, WithoutTheOpenRowALimitBoxShowsAndWritesNothing)
{
    UwatForm &form = open(passing());
    documents::closeLimitTable(shell::session(), u"W기준치");
    form.화면계산표시();
    EXPECT_EQ(fx.shown(form, QStringLiteral("초결N")), QString());
    // No limit is given now: nothing is judged, and the items say so.
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("기준없음"));
    EXPECT_EQ(text("jp"), QString());
    fx.type(form, QStringLiteral("초결N"), QStringLiteral("45"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("초결N")), QStringLiteral("30"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("초결N")), QString());
}

TEST_F(UwatFormTest, TheLimitButtonOpensTheEditorOverTheOpenRow)
{
    documents::installLimitEditorHook();
    UwatForm &form = open(passing());
    auto *button = form.findChild<QPushButton *>(QStringLiteral("기준치"));
    ASSERT_NE(button, nullptr);
    button->click();
    documents::LimitEditor *editor = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<documents::LimitEditor *>(w); e && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("사용수기준치"));
    auto *initial = editor->findChild<QLineEdit *>(QStringLiteral("초결N"));
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->text().trimmed(), QStringLiteral("30"));
    // An edit there is in the row; the form judges with it at its next recompute.
    initial->setFocus();
    initial->selectAll();
    QTest::keyClicks(initial, QStringLiteral("5"));
    QTest::keyClick(initial, Qt::Key_Return);
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("초결N")), QStringLiteral("5"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("합  격"));
    form.activateWindow();
    fx.type(form, QStringLiteral("사용종결"), QStringLiteral("250"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("불합격"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("초결N")), QStringLiteral("5"));
    editor->close();
}

TEST_F(UwatFormTest, TheReportPrintsReadingsResultsLimitsAndVerdicts)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("UWAT.json")));
    QVariantMap doc = passing();
    doc[QStringLiteral("k2")] = 35.0;
    doc[QStringLiteral("k1")] = 38.9;
    doc[QStringLiteral("cl")] = 251;
    doc[QStringLiteral("yo")] = 9.9;
    doc[QStringLiteral("man")] = QStringLiteral("김시험");
    UwatForm &form = open(doc);
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("uwat.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    expectPrinted(text,
                  {"사용수시험성적서", "서류번호2026122601", "제1관정", "지하.농업용수", "김시험", "2026.12.26",
                   "초결(분)12013010 30분이내합격", "7일강도(MPa)38.935.090.090%이상합격",
                   "28일강도(MPa)50.050.0100.090%이상합격", "염소이온의양(mg/L)251250mg/L이하불합격",
                   "용해성증발잔유물의양(g/L)9.91g/L이하", "종합판정불합격", "작성"});
}

TEST_F(UwatFormTest, TheLaunchersOpenTheFormByName)
{
    fx.addDocument(QStringLiteral("uwat"), {{"docuno", kDoc}});
    AdmixtureFolder::expectOpensByName<UwatForm>(QStringLiteral("uwat"), QStringLiteral("UWAT"), true);
}

}  // namespace

namespace {

TEST_F(UwatFormTest, TheWaterGroupFormOpensEachOfItsFourForms)
{
    for (const char *table : {"uwat", "회수수", "wpt", "susu"})
        fx.addDocument(QString::fromUtf8(table), {{"docuno", kDoc}});
    installAdmixtureWaterForms();
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("사용수인수검사"));
    ASSERT_TRUE(group);
    const struct {
        const char *button, *finame;
    } forms[] = {{"사용수 시험성적서", "UWAT"},
                 {"회수수 시험성적서", "회수수"},
                 {"사용수 비교시험", "WPT"},
                 {"슬러지 농도 및 고형분율 시험성적서", "SUSU"}};
    for (const auto &f : forms) {
        SCOPED_TRACE(f.button);
        QPushButton *button = nullptr;
        for (QPushButton *b : group->buttons())
            if (b->text() == QString::fromUtf8(f.button))
                button = b;
        ASSERT_NE(button, nullptr);
        button->click();
        QPointer<documents::TestForm> form = qobject_cast<documents::TestForm *>(pv().form_name.object());
        ASSERT_TRUE(form);
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(f.finame));
        form->close();
        delete form.data();
    }
    delete group.data();
}

}  // namespace
