// The admixture acceptance form `adrep` driven offscreen: a kind chosen from the limit table,
// readings typed on the form and on both pages, verdicts, disabled boxes and the stored
// total; limit boxes that revert, an edit in the limit editor judged at the next recompute,
// and the certificate printed through the quick print.
#include "family_form_test.h"
#include "admixture_water/admixture_water_forms.h"
#include "documents/FieldChoice.h"
#include "documents/LimitEditor.h"
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/form_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
const QString kRetarding = QStringLiteral("감수제 지연형");

// The retarding water reducer's limits; slump loss, air change and alkali left to the plant.
QVariantMap retardingLimits()
{
    return {{"감수율", "6"},       {"블리딩량비", "100"}, {"응결시간1", "+60"}, {"응결시간2", "+210"},
            {"응결시간3", "+60"}, {"응결시간4", "+210"}, {"재령3일", "90"},    {"재령7일", "90"},
            {"재령28일", "90"},   {"공기량1", "4.5"},    {"공기량2", "1.5"},   {"길이변화비", "120"},
            {"저항성", "80"}};
}

// A document copied from an earlier one: its slump verdict is that document's word.
QVariantMap document()
{
    return {{"docuno", kDoc},  {"com", "한빛화학"},   {"pm", "리타더 100"}, {"gb25", 1.04},  {"gb40", 5.0},
            {"gs1", "8"},      {"bl1", 60.0},         {"ch1", "90"},        {"jh1", "120"},  {"as3", "100"},
            {"as7", "100"},    {"as28", "95"},        {"bs28", "1"},        {"a1", 3.0},     {"a2", 4.5},
            {"공기량값", 4.5}, {"길이변화값", 100.0}, {"동결융해값", 90.0}, {"판정슬럼프", "불합격"}};
}

class AdrepFormTest : public FamilyFormTest {
protected:
    QString label(const QString &name) { return labelText(fx.adrep.get(), name); }
    QString stored(const QString &field) { return fx.stored(QStringLiteral("adrep"), kDoc, field).toString(); }
    documents::FieldListBox *list(const QString &name) { return fx.adrep->findChild<documents::FieldListBox *>(name); }

    // Chooses a row of a list box as the user does: the list drops down and the row is clicked.
    void choose(documents::FieldListBox *box, const QString &row)
    {
        ASSERT_NE(box, nullptr);
        const int index = box->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        box->showPopup();
        QAbstractItemView *view = box->view();
        const QModelIndex at = view->model()->index(index, 0);
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        QApplication::processEvents();
    }
};

TEST_F(AdrepFormTest, AKindChosenFromTheLimitTableJudgesTheDocumentOnBothPages)
{
    fx.setLimits(kRetarding, retardingLimits());
    fx.addDocument(QStringLiteral("adrep"), document());
    AdrepForm &form = fx.openAdrep();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("혼화제인수"));
    ASSERT_EQ(form.pages()->count(), 2);
    EXPECT_EQ(form.pages()->tabText(0), QStringLiteral("&A:혼화제인수1"));
    EXPECT_EQ(form.pages()->widget(1)->objectName(), QStringLiteral("혼화제인수2"));
    // An empty kind takes the first row (AE제, no limits yet) without a message.
    EXPECT_TRUE(fx.prompter.messages.isEmpty()) << fx.prompter.messages.join(u'\n').toStdString();
    ASSERT_EQ(list(QStringLiteral("혼화제규격"))->count(), 9);

    choose(list(QStringLiteral("혼화제규격")), kRetarding);
    EXPECT_EQ(stored(QStringLiteral("jong")).trimmed(), kRetarding);
    EXPECT_EQ(stored(QStringLiteral("jo")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("jo1")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("jong1")).trimmed(), QStringLiteral("지연형"));
    EXPECT_EQ(list(QStringLiteral("혼화제종류"))->currentText(), QStringLiteral("지연형"));

    EXPECT_EQ(fx.shown(form, QStringLiteral("기준1")), QStringLiteral("6"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준3")), QStringLiteral("+60 ~ +210"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준7")), QStringLiteral("90"));
    const QString P = kPass, F = kFail;
    // 90 min strictly inside 60 to 210 passes, 120 too; every main item passes.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(label(QStringLiteral("판정%1").arg(i)), P) << i;
    EXPECT_EQ(label(QStringLiteral("비중판정")), P);
    EXPECT_EQ(label(QStringLiteral("ph판정")), P);
    EXPECT_EQ(stored(QStringLiteral("판정공기량")).trimmed(), P);
    EXPECT_EQ(stored(QStringLiteral("판정길이변")).trimmed(), P);
    // Slump loss has no limit: not judged, its box disabled, and no word of the copied document.
    EXPECT_FALSE(form.box(QStringLiteral("슬럼프측정"))->isEnabled());
    EXPECT_TRUE(form.box(QStringLiteral("길이변화비측정"))->isEnabled());
    EXPECT_TRUE(form.box(QStringLiteral("공기량기준"))->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("판정슬럼프")).trimmed(), QString());
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), P);
    EXPECT_EQ(fx.shown(form, QStringLiteral("공기량1")), QStringLiteral("4.5"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("길이변화비")), QStringLiteral("120"));

    // Page 1: a length change above its limit fails the document.
    form.pages()->setCurrentIndex(0);
    fx.type(form, QStringLiteral("길이변화비측정"), QStringLiteral("130"));
    EXPECT_EQ(stored(QStringLiteral("길이변화값")).toDouble(), 130.0);
    EXPECT_EQ(fx.shown(form, QStringLiteral("판정길이변")), F);
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), F);
    // A limit box takes no typing: it keeps showing the limit row's (limits change in the editor).
    EXPECT_TRUE(static_cast<QLineEdit *>(form.box(QStringLiteral("길이변화비")))->isReadOnly());
    fx.type(form, QStringLiteral("길이변화비"), QStringLiteral("999"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("길이변화비")), QStringLiteral("120"));
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), F);

    // Main form: the set time on the limit fails; back inside passes again.
    fx.type(form, QStringLiteral("초결기준"), QStringLiteral("60"));
    EXPECT_EQ(label(QStringLiteral("판정3")), F);
    fx.type(form, QStringLiteral("초결기준"), QStringLiteral("-90"));
    EXPECT_EQ(label(QStringLiteral("판정3")), P);
    fx.type(form, QStringLiteral("길이변화비측정"), QStringLiteral("120"));
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), P);

    // Page 2: the mixes. W/B from water and binder; s/a once both densities are in.
    form.pages()->setCurrentIndex(1);
    fx.type(form, QStringLiteral("wat2"), QStringLiteral("180"));
    fx.type(form, QStringLiteral("c2"), QStringLiteral("330"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준wb")), QStringLiteral("54.5"));
    fx.type(form, QStringLiteral("기준wb"), QStringLiteral("40.0"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준wb")), QStringLiteral("54.5"));
    fx.type(form, QStringLiteral("m2"), QStringLiteral("770"));
    fx.type(form, QStringLiteral("j2"), QStringLiteral("990"));
    fx.type(form, QStringLiteral("잔골재밀도"), QStringLiteral("2.60"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준sa")), QString());
    fx.type(form, QStringLiteral("굵은골재밀도"), QStringLiteral("2.65"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준sa")), QStringLiteral("44.2"));
    EXPECT_EQ(pv().var(QStringLiteral("f2")).text(), QStringLiteral("2270"));
    fx.type(form, QStringLiteral("기준공기량"), QStringLiteral("2.7"));
    EXPECT_EQ(stored(QStringLiteral("a1")).toDouble(), 2.7);
    EXPECT_EQ(pv().var(QStringLiteral("a3")).text(), QStringLiteral("2.7"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준공기량")), QStringLiteral("2.7"));

    // The density box refuses a sign, naming the box; a density out of its window fails the
    // document.
    fx.type(form, QStringLiteral("비중값"), QStringLiteral("-1.2"));
    EXPECT_EQ(stored(QStringLiteral("gb25")).toDouble(), 1.04);
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_FALSE(fx.prompter.messages.last().contains(QStringLiteral("비중값"))) << fx.prompter.messages.last().toStdString();
    EXPECT_TRUE(fx.prompter.messages.last().startsWith(QStringLiteral("비중 측정치:"))) << fx.prompter.messages.last().toStdString();
    fx.type(form, QStringLiteral("비중값"), QStringLiteral("1.2"));
    EXPECT_EQ(stored(QStringLiteral("gb25")).toDouble(), 1.2);
    EXPECT_EQ(label(QStringLiteral("비중판정")), F);
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), F);
}

TEST_F(AdrepFormTest, TheTypeListAndTheTwentyEightDayTick)
{
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    doc[QStringLiteral("jong1")] = QStringLiteral("지연형");
    doc[QStringLiteral("jo1")] = QStringLiteral("2");
    doc[QStringLiteral("as28")] = QStringLiteral("80");
    doc[QStringLiteral("bs28")] = QString();
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();

    // Without the tick the 28-day ratio below its limit gets no verdict and does not count.
    EXPECT_EQ(label(QStringLiteral("판정7")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("jp")).text(), QStringLiteral("      "));
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), kPass);
    auto *tick = form.findChild<documents::FieldTickBox *>(QStringLiteral("28일판정"));
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->isChecked());
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
    EXPECT_EQ(stored(QStringLiteral("bs28")), QStringLiteral("1"));
    EXPECT_EQ(label(QStringLiteral("판정7")), kFail);
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), kFail);
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
    EXPECT_EQ(stored(QStringLiteral("bs28")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), kPass);

    // A type chosen changes jong1 only: no code, no recompute (the pending write waits).
    const QString total = stored(QStringLiteral("종합판정"));
    choose(list(QStringLiteral("혼화제종류")), QStringLiteral("촉진형"));
    EXPECT_EQ(form.table().text(u"jong1").trimmed(), QStringLiteral("촉진형"));
    EXPECT_EQ(form.table().text(u"jo1"), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("jong1")).trimmed(), QStringLiteral("지연형"));
    EXPECT_EQ(stored(QStringLiteral("종합판정")), total);
}

TEST_F(AdrepFormTest, AKindWithoutARowIsToldAndJudgesNothingAgainstTheRow)
{
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = QStringLiteral("없는 혼화제");
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_EQ(fx.prompter.messages.last(), QStringLiteral("해당데이타가 항없습니다!\n기준치에서 없는 혼화제를 확인 하세요!"));
    // The single limits show no row and take no typing; the window shows its empty bounds.
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준1")), QString());
    EXPECT_FALSE(form.box(QStringLiteral("기준1"))->isEnabled());
    // Every measured item says it has no limit; density and pH keep their fixed criteria, and
    // the document is not passed.
    for (const char *name : {"판정1", "판정2", "판정3", "판정7"})
        EXPECT_EQ(label(QString::fromUtf8(name)), documents::kNoLimitWord) << name;
    EXPECT_EQ(label(QStringLiteral("비중판정")), kPass);
    EXPECT_FALSE(form.box(QStringLiteral("길이변화비측정"))->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("판정길이변")).trimmed(), documents::kNoLimitWord);
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), QString());
    // Every recompute tells it again.
    const qsizetype told = fx.prompter.messages.size();
    fx.type(form, QStringLiteral("비고"), QStringLiteral("재시험"));
    EXPECT_EQ(fx.prompter.messages.size(), told + 1);
    EXPECT_EQ(stored(QStringLiteral("비고")).trimmed(), QStringLiteral("재시험"));
}

TEST_F(AdrepFormTest, ALimitEditedInTheEditorJudgesAtTheNextRecompute)
{
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    doc[QStringLiteral("길이변화값")] = 130.0;
    fx.addDocument(QStringLiteral("adrep"), doc);
    documents::installLimitEditorHook();
    AdrepForm &form = fx.openAdrep();
    EXPECT_EQ(stored(QStringLiteral("판정길이변")).trimmed(), kFail);

    auto *button = form.findChild<QPushButton *>(QStringLiteral("기준치"));
    ASSERT_NE(button, nullptr);
    button->click();
    documents::LimitEditor *editor = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"혼화제기준치")
            editor = qobject_cast<documents::LimitEditor *>(w);
    ASSERT_NE(editor, nullptr);
    editor->chooseKind(kRetarding);
    QLineEdit *limit = editor->limitBox(QStringLiteral("길이변화비"));
    ASSERT_NE(limit, nullptr);
    limit->setFocus();
    limit->selectAll();
    QTest::keyClicks(limit, QStringLiteral("140"));
    QTest::keyClick(limit, Qt::Key_Return);
    // Nothing changes on the form until its next recompute.
    EXPECT_EQ(stored(QStringLiteral("판정길이변")).trimmed(), kFail);
    fx.type(form, QStringLiteral("비고"), QStringLiteral("기준 변경"));
    EXPECT_EQ(stored(QStringLiteral("판정길이변")).trimmed(), kPass);
    EXPECT_EQ(fx.shown(form, QStringLiteral("길이변화비")), QStringLiteral("140"));
    editor->close();
}

TEST_F(AdrepFormTest, WithoutADocumentNoResultsOfTheLastOneStay)
{
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();
    form.pages()->setCurrentIndex(1);
    fx.type(form, QStringLiteral("wat2"), QStringLiteral("180"));
    fx.type(form, QStringLiteral("c2"), QStringLiteral("330"));
    ASSERT_EQ(label(QStringLiteral("판정1")), kPass);
    ASSERT_EQ(fx.shown(form, QStringLiteral("기준wb")), QStringLiteral("54.5"));

    form.table().remove();
    form.화면계산표시();
    ASSERT_FALSE(form.table().onRow());
    for (const char *name : {"판정1", "판정7", "비중판정", "ph판정"})
        EXPECT_EQ(label(QString::fromUtf8(name)), QString()) << name;
    for (const char *name : {"기준1", "기준3", "길이변화비", "기준wb"})
        EXPECT_EQ(fx.shown(form, QString::fromUtf8(name)), QString()) << name;
    for (const char *name : {"p1", "sx3", "k2", "b5", "길이변화비"})
        EXPECT_EQ(pv().var(QString::fromUtf8(name)).text(), QString()) << name;
}

TEST_F(AdrepFormTest, TheLaunchersOpenTheFormByName)
{
    fx.addDocument(QStringLiteral("adrep"), document());
    installAdmixtureWaterForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("adrep"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->factory));
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    auto *form = dynamic_cast<AdrepForm *>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("ADREP"));
    form->close();
}

TEST_F(AdrepFormTest, TheCertificatePrintsEveryItemWithLimitMeasurementAndVerdict)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("ADREP.json")));
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    doc[QStringLiteral("길이변화값")] = 130.0;
    doc[QStringLiteral("wat1")] = 165.0;
    doc[QStringLiteral("c1")] = 330.0;
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("adrep.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    expectPrinted(text,
                  {"혼화제인수검사성적서", "서류번호2026122601", "제조회사한빛화학", "혼화제품명리타더100",
                   "감수제지연형", "작성검토승인", "비중1.040±0.031.040합격", "pH5±25.00합격", "감수율(%)6이상8합격",
                   "블리딩량(%)100이하60.0합격", "초결(min)+60~+21090합격", "종결(min)+60~+210120합격",
                   "압축강도의비", "3일강도(%)90이상100합격", "28일강도(%)90이상95합격", "공기량(%)4.5±1.5이내4.5합격",
                   "길이변화비(%)120이하130.0불합격", "동결융해에대한저항성80이상90.0합격",
                   "시험콘크리트4.550.0165330495", "종합판정불합격"});
}

// The mixes of page 2 left blank: no figure of 0 in their boxes and no unit mass of 0 on the
// certificate.
TEST_F(AdrepFormTest, MixesNotTypedShowAndPrintNoFigures)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("ADREP.json")));
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    doc.remove(QStringLiteral("a1"));
    doc.remove(QStringLiteral("a2"));
    doc.remove(QStringLiteral("bl1"));
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();
    // The bleeding not measured shows blank, as the certificate prints it.
    EXPECT_EQ(fx.shown(form, QStringLiteral("블리딩기준")), QString());
    form.pages()->setCurrentIndex(1);
    for (const char *name : {"s1", "s2", "기준공기량", "시험공기량", "wat1", "c1", "c2", "m1", "j3", "ad1", "ad4",
                             "잔골재밀도", "굵은골재밀도", "기준wb", "시험sa"})
        EXPECT_EQ(fx.shown(form, QString::fromUtf8(name)), QString()) << name;
    EXPECT_EQ(stored(QStringLiteral("c2")).toDouble(), 0.0);
    for (const char *name : {"f1", "f2", "a5", "b6"})
        EXPECT_EQ(pv().var(QString::fromUtf8(name)).text(), QString()) << name;
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("adrep_nomix.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString dense = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
    for (const char *row : {"기준콘크리트", "시험콘크리트"}) {
        const QString after = dense.section(QString::fromUtf8(row), 1, 1);
        EXPECT_FALSE(after.isEmpty()) << row;
        EXPECT_FALSE(after.startsWith(u'0')) << row << ": " << after.left(40).toStdString();
    }

    // A figure typed shows, and the unit mass follows.
    fx.type(form, QStringLiteral("c2"), QStringLiteral("330"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("c2")), QStringLiteral("330"));
    EXPECT_EQ(pv().var(QStringLiteral("f2")).text(), QStringLiteral(" 330"));
}

TEST_F(AdrepFormTest, TheCertificatePrintsTheTypedTextsAsTheScreenShowsThem)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("ADREP.json")));
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    doc[QStringLiteral("bs28")] = QString();
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();
    // Set-time differences typed in minutes, and a 28-day ratio the tick leaves unjudged.
    fx.type(form, QStringLiteral("초결기준"), QStringLiteral("+30"));
    fx.type(form, QStringLiteral("종결기준"), QStringLiteral("45"));
    fx.type(form, QStringLiteral("강도기준28"), QStringLiteral("93"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("초결기준")), QStringLiteral("+30"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("종결기준")), QStringLiteral("45"));
    EXPECT_EQ(stored(QStringLiteral("as28")), QStringLiteral("93"));
    EXPECT_EQ(label(QStringLiteral("판정7")), QString());
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("adrep_typed.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    expectPrinted(text, {"초결(min)+60~+210+30불합격", "종결(min)+60~+21045불합격", "28일강도(%)90이상93"});
    EXPECT_FALSE(text.contains(QStringLiteral("30:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("45:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("28일강도(%)90이상93합격")));
}

TEST_F(AdrepFormTest, ALimitTypedIntoItsBoxIsKeptInTheKindsRowAndJudges)
{
    fx.setLimits(kRetarding, retardingLimits());
    QVariantMap doc = document();
    doc[QStringLiteral("jong")] = kRetarding;
    fx.addDocument(QStringLiteral("adrep"), doc);
    AdrepForm &form = fx.openAdrep();
    ASSERT_EQ(label(QStringLiteral("판정1")), kPass);
    const auto limit = [&](const char *column) {
        return fx.storedLimit(kRetarding, QString::fromUtf8(column)).trimmed();
    };
    // Water reduction 8 against a typed 10 fails; bleeding 60 against 50; the 28-day ratio
    // 95 against 96. Each stays typed, on screen and in the shared row, and is printed.
    const struct {
        const char *box, *column, *typed, *verdict;
    } cases[] = {{"기준1", "감수율", "10", "판정1"},
                 {"기준2", "블리딩량비", "50", "판정2"},
                 {"기준5", "재령3일", "101", "판정5"},
                 {"기준6", "재령7일", "105", "판정6"},
                 {"기준7", "재령28일", "96", "판정7"}};
    for (const auto &c : cases) {
        fx.type(form, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.shown(form, QString::fromUtf8(c.box)), QString::fromUtf8(c.typed)) << c.box;
        EXPECT_EQ(limit(c.column), QString::fromUtf8(c.typed)) << c.box;
        EXPECT_EQ(label(QString::fromUtf8(c.verdict)), kFail) << c.box;
        EXPECT_EQ(pv().var(QStringLiteral("sx") + QString::fromUtf8(c.box).mid(2)).text(), QString::fromUtf8(c.typed))
            << c.box;
    }
    EXPECT_EQ(stored(QStringLiteral("종합판정")).trimmed(), kFail);
    // A percentage above 100 is refused naming the limit, and the row keeps its limit.
    const qsizetype told = fx.prompter.messages.size();
    fx.type(form, QStringLiteral("기준1"), QStringLiteral("150"));
    EXPECT_EQ(limit("감수율"), QStringLiteral("10"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("기준1")), QStringLiteral("10"));
    EXPECT_EQ(fx.prompter.messages.size(), told + 1);
    // A limit and the reading beside it are named apart, and both refusals read alike.
    const struct {
        const char *box, *typed, *told;
    } refused[] = {
        {"기준5", "-5", "기준치 압축강도비 재령 3일: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"강도기준3", "-5", "3일강도 측정치: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"기준1", "abc", "기준치 감수율: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"감수율기준", "abc", "감 수 율 측정치: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
    };
    for (const auto &r : refused) {
        fx.prompter.messages.clear();
        fx.type(form, QString::fromUtf8(r.box), QString::fromUtf8(r.typed));
        EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(r.told)}) << r.box;
    }
    // The set-time windows are bounds pairs: they stay read-only on the form.
    EXPECT_TRUE(static_cast<QLineEdit *>(form.box(QStringLiteral("기준3")))->isReadOnly());
}

// The quick print's range "인쇄 [부터] ~ [까지]" holds document numbers: letters and signs are
// refused naming the box, which shows the number it held again; a number is kept.
TEST_F(AdrepFormTest, ThePrintRangeTakesDocumentNumbersOnly)
{
    fx.addDocument(QStringLiteral("adrep"), document());
    AdrepForm &form = fx.openAdrep();
    const struct {
        const char *box, *typed, *said;
    } cases[] = {
        {"부터", "abc", "인쇄 부터: 서류번호는 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"까지", "-10", "인쇄 까지: 서류번호는 숫자만 입력할 수 있습니다 (입력한 값 -10)."},
        {"까지", "2026122", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto *box = form.findChild<QLineEdit *>(QString::fromUtf8(c.box));
        ASSERT_NE(box, nullptr);
        const QString before = box->text();
        fx.prompter.messages.clear();
        vmz::test::typeInto(box, QString::fromUtf8(c.typed));
        if (*c.said) {
            EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(c.said)});
            EXPECT_EQ(box->text(), before);
        } else {
            EXPECT_EQ(fx.prompter.messages, QStringList());
            EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        }
    }
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("부터"))->text(), kDoc);
}

}  // namespace
