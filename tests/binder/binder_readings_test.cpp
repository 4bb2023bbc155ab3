// What every binder form does with what it was given: a new document shows and prints no
// verdict and logs nothing, and readings that contradict each other or are no readings are
// refused with a message naming the boxes, nothing stored.
#include "binder/BunmalForm.h"
#include "binder/CemetimeForm.h"
#include "binder/CereportForm.h"
#include "binder/CmptForm.h"
#include "binder/FlyasForm.h"
#include "binder/GangForm.h"
#include "binder/GorocmntForm.h"
#include "binder/Slag1Form.h"
#include "binder/SlagForm.h"
#include "binder_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using aggregate::test::ImpurityFolder;

namespace {

// The refusal tests file their one document under this number; the new-document test takes the
// number the form itself gives.
const QString kDoc = QStringLiteral("2026122601");

// A binder form on a program folder of its own, with the shipped limit seeds.
struct BinderProgram {
    // The seed folder is set in the body, so fx is already built, but before a caller opens a form
    // on it. The forms that show limits need the seeds by then.
    BinderProgram() : fx(folder.path()) { documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed")); }
    // The seed folder is set through a free function and would outlast this object, so the
    // destructor puts it back to empty for the next program or test.
    ~BinderProgram()
    {
        // The form is closed while its program folder and the seed setting are still there;
        // members are destroyed only after this body has run.
        fx.form.reset();
        documents::setLimitSeedFolder({});
    }
    // Must stay declared before fx: members are built in declaration order and fx takes this
    // folder's path. Destruction runs in reverse, so the folder also outlives fx.
    vmz::test::TempFolder folder;
    ImpurityFolder fx;
    // Collects the messages told to the user, so that a refusal can be checked by its wording.
    NoticeLog notices;
};

using Opener = std::function<documents::FramedTestForm &(ImpurityFolder &)>;
// Wraps fx.open for one form class behind a common signature, so that a single case table can mix
// forms of different types. The reference it gives is good only as long as fx holds the form.
template <class Form>
Opener opener()
{
    // The return type is spelled out because a deduced one would drop the reference and try to
    // copy the form.
    return [](ImpurityFolder &fx) -> documents::FramedTestForm & { return fx.open<Form>(); };
}

// The verdicts the form shows: its verdict labels and boxes that hold a text.
QStringList shownVerdicts(const QWidget &form)
{
    // Gathers name=text pairs instead of a yes or no, so a failed comparison with the empty list
    // tells which verdict appeared and what it said.
    QStringList shown;
    // 종합판정 does not begin with 판정, so the overall label needs its own test beside the prefix that
    // catches 판정1, 판정2 and so on. Text of blanks only counts as no verdict.
    for (const QLabel *l : form.findChildren<QLabel *>())
        if ((l->objectName().startsWith(u"판정") || l->objectName() == u"종합판정") && !l->text().trimmed().isEmpty())
            shown << l->objectName() + u'=' + l->text();
    // The overall verdict can also be a line edit, which the label search above would miss.
    for (const QLineEdit *e : form.findChildren<QLineEdit *>())
        if (e->objectName() == u"종합판정" && !e->text().trimmed().isEmpty())
            shown << e->objectName() + u'=' + e->text();
    return shown;
}

// Runs the same first-document path on each listed form: open on an empty folder, press the
// button, then look at the screen, the printout and the log folder.
TEST(BinderForms, ANewDocumentShowsAndPrintsNoVerdictAndLogsNothing)
{
    const struct {
        const char *form, *layout;
        Opener open;
    } cases[] = {
        {"cereport", "CEREPORT", opener<CereportForm>()}, {"gorocmnt", "GOROCMNT", opener<GorocmntForm>()},
        {"flyas", "FLYAS", opener<FlyasForm>()},          {"gang", "GANG", opener<GangForm>()},
        {"slag", "SLAG", opener<SlagForm>()},             {"slag1", "SLAG1", opener<Slag1Form>()},
        {"bunmal", "BUNMAL", opener<BunmalForm>()},       {"cmpt", "CMPT", opener<CmptForm>()},
        {"cemetime", "CEMETIME", opener<CemetimeForm>()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // A new program for each form: documents, limits, notices and log files of one case cannot
        // reach the next.
        BinderProgram program;
        documents::FramedTestForm &form = c.open(program.fx);
        // A first-run folder: the user's first document is the one "입력" makes.
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        // One click must make exactly one document. The fatal check also stops before printing
        // when there is no document to print.
        ASSERT_EQ(form.table().count(), 1);
        EXPECT_EQ(shownVerdicts(form), QStringList());
        // The printout must carry the document's number. Without that check an empty printout
        // would pass the search for absent words below.
        const QString printed = program.fx.printedText(QString::fromUtf8(c.layout), program.folder.file(QStringLiteral("new.pdf")));
        EXPECT_TRUE(printed.contains(form.table().text(u"docuno").trimmed())) << printed.toStdString();
        // 불합격 contains 합격, so a failing verdict would trip both words; 기준없음 would show that an
        // unmeasured item had been judged against a blank limit.
        for (const char *word : {"합격", "불합격", "기준없음"})
            EXPECT_FALSE(printed.contains(QString::fromUtf8(word))) << word << "\n" << printed.toStdString();
        // An edbf folder that was not created lists as empty too, so this holds whether or not the
        // folder exists.
        EXPECT_EQ(QDir(program.fx.path(QStringLiteral("edbf"))).entryList(QDir::Files), QStringList());
    }
}

TEST(BinderForms, ContradictingReadingsAreRefusedNamingBothBoxes)
{
    // The expected wording quotes the new value as typed and the other as the form holds it: 61
    // typed for the cell stays "61 g", while the stored 60.0 reads "60.0000 g".
    const struct {
        const char *name;
        store::TableDef table;
        QVariantMap document;
        Opener open;
        // The box's object name and the table field it fills often differ, as 방랭무게1 and BWEI1 do,
        // so a case gives both.
        const char *box, *typed, *field;
        QStringList named;  // what the message must name
    } cases[] = {
        {"a mass after an ignition above the mass before it", gangTableDef(),
         {{"GWEI1", 1.0}, {"BWEI1", 0.97}}, opener<GangForm>(), "방랭무게1", "1.0200", "BWEI1",
         {"강열 후 시료의 질량 (F) 1회 1.0200", "강열 전 시료의 질량 (E) 1회 1.0000"}},
        {"a mass before an ignition below the mass after it", gangTableDef(),
         {{"GWEI2", 0.97}, {"BWEI2", 0.9695}}, opener<GangForm>(), "강열무게2", "0.9600", "GWEI2",
         {"강열 후 시료의 질량 (F) 2회 0.9695", "강열 전 시료의 질량 (E) 2회 0.9600"}},
        {"a first after-mass below the second, which it starts", gangTableDef(),
         {{"GWEI1", 1.0}, {"BWEI2", 0.9695}}, opener<GangForm>(), "방랭무게1", "0.9600", "BWEI1",
         {"강열 후 시료의 질량 (F) 2회 0.9695", "강열 후 시료의 질량 (F) 1회 0.9600"}},
        {"a cell heavier than the cell with its bed", bunmalTableDef(), {{"cell1", 50.0}, {"cime1", 60.0}},
         opener<BunmalForm>(), "셀1", "61", "cell1", {"① 셀의 질량 (1회) 61 g", "④ (셀 + 시료)의 질량 (1회) 60.0000 g"}},
        {"the bed with mercury lighter than the bed", bunmalTableDef(), {{"cime1", 60.0}, {"scime1", 150.0}},
         opener<BunmalForm>(), "시멘1", "151", "cime1", {"④ (셀 + 시료)의 질량 (1회) 151 g", "⑤ (셀 + 시료 + 수은)의 질량 (1회) 150.0000 g"}},
        {"the oil with the sample below the oil alone", slag1TableDef(), {{"s21", "20.4"}}, opener<Slag1Form>(), "s31",
         "0.4", "s31", {"처음광유의 읽기 (cc) (시료1) 20.4", "시료와광유의 읽기 (cc) (시료1) 0.4"}},
        {"more mass lost on ignition than the sample had", slag1TableDef(), {{"s121", "50"}}, opener<Slag1Form>(),
         "s131", "51", "s131", {"감 량 질 량 (g) (시료1) 51", "시료의 질량 (g) (시료1) 50"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BinderProgram program;
        program.fx.addDocument(c.table, kDoc, c.document);
        documents::FramedTestForm &form = c.open(program.fx);
        // Taken after opening and before typing, so anything the form writes on opening is already
        // in the baseline. The expected value is therefore not always a case's own number: BWEI1
        // is absent from the third document.
        const QVariant before = program.fx.stored(kDoc, QString::fromUtf8(c.field));
        program.fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(program.fx.stored(kDoc, QString::fromUtf8(c.field)), before);
        // A refused value must not wait as a pending change either, or the next save would store
        // it after all.
        EXPECT_FALSE(form.table().hasPending());
        EXPECT_NE(program.fx.shown(QString::fromUtf8(c.box)).trimmed(), QString::fromUtf8(c.typed));
        // Fatal, because last() on an empty list is not allowed.
        ASSERT_FALSE(program.notices.told.isEmpty());
        for (const QString &named : c.named)
            EXPECT_TRUE(program.notices.told.last().contains(named))
                << named.toStdString() << " in: " << program.notices.told.last().toStdString();
    }
}

// These readings are wrong in themselves, without a second one to compare: letters, a minus sign,
// too many digits or a wrong time form. The document starts blank, so whatever is found in the
// field afterwards came from the refused entry.
TEST(BinderForms, AReadingKeptAsTextIsRefusedWhenItIsNoReadingOfItsBox)
{
    // What is allowed depends on the box. Typing 1:30 is refused for 응결시간초결, which takes plain
    // minutes, whereas 05:75 is refused for 응결시간종결 because its minutes pass 59. 4O.5 holds the
    // letter O, and 1234.5 is over 999.99.
    const struct {
        const char *name;
        store::TableDef table;
        Opener open;
        const char *box, *typed, *field, *named;
    } cases[] = {
        {"letters for a strength", cereportTableDef(), opener<CereportForm>(), "압축강도281", "4O.5", "str281",
         "압축강도 (MPa) 28 일"},
        {"a strength wider than its picture", cereportTableDef(), opener<CereportForm>(), "압축강도31", "1234.5", "str31",
         "999.99"},
        {"a negative fineness", cereportTableDef(), opener<CereportForm>(), "분말도", "-3400", "bipyo", "음수"},
        {"minutes past 59 in the final set", cereportTableDef(), opener<CereportForm>(), "응결시간종결", "05:75", "jong",
         "시:분"},
        {"an initial set that is no number of minutes", gorocmntTableDef(), opener<GorocmntForm>(), "응결시간초결", "1:30",
         "cho", "응결시간 초결 (분)"},
        {"a negative slag content", gorocmntTableDef(), opener<GorocmntForm>(), "무게", "-20", "wt", "음수"},
        {"letters for an oil reading", slag1TableDef(), opener<Slag1Form>(), "s21", "x", "s21", "숫자만"},
        {"a setting time that is no time", cemetimeTableDef(), opener<CemetimeForm>(), "초결시간1", "5h30", "초결시간1",
         "시:분"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BinderProgram program;
        program.fx.addDocument(c.table, kDoc, {});
        documents::FramedTestForm &form = c.open(program.fx);
        program.fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(program.fx.stored(kDoc, QString::fromUtf8(c.field)).toString().trimmed(), QString());
        // The form's own row is checked beside the store, since a value could be held there
        // without having been saved.
        EXPECT_EQ(form.table().text(QString::fromUtf8(c.field)).trimmed(), QString());
        ASSERT_FALSE(program.notices.told.isEmpty());
        EXPECT_TRUE(program.notices.told.last().contains(QString::fromUtf8(c.named)))
            << program.notices.told.last().toStdString();
    }
}

// A reading stands in a row "item [limit] 이하 [reading]" (on the fly-ash pages "item [reading]
// [limit] 이하"): a refusal names it by its item and the column "측 정 치", never by the sense
// word beside it ("이하: 숫자만 …"); nothing is stored.
TEST(BinderForms, AReadingIsNamedByItsItemAndColumnNeverByItsSenseWord)
{
    // The whole message is given, not a fragment, because a wrong word in front of the right item
    // would slip through a search for part of it.
    const struct {
        store::TableDef table;
        Opener open;
        int page;  // the fly-ash page the box stands on, -1 for none
        const char *box, *typed, *field, *said;
    } cases[] = {
        {cereportTableDef(), opener<CereportForm>(), -1, "mgo", "abc", "m",
         "MgO (%) 측 정 치: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {cereportTableDef(), opener<CereportForm>(), -1, "so31", "-5", "c",
         "삼산화황(%) SO₃ 측 정 치: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {cereportTableDef(), opener<CereportForm>(), -1, "so32", "abc", "a",
         "르샤틀리에 (mm) 측 정 치: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {cereportTableDef(), opener<CereportForm>(), -1, "감열감량", "-5", "k",
         "강 열 감 량 (%) 측 정 치: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {flyasTableDef(), opener<FlyasForm>(), -1, "밀도", "abc", "bij1", "밀 도 측 정 치: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {flyasTableDef(), opener<FlyasForm>(), -1, "수분", "-5", "sub1", "수 분 (%) 측 정 치: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {flyasTableDef(), opener<FlyasForm>(), 2, "클레이브", "abc", "클레이브값",
         "오토클레이브 팽창도 측 정 치: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {flyasTableDef(), opener<FlyasForm>(), 0, "유리측정", "-5", "유리측정값", "유리 (CaO) 측 정 치: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        BinderProgram program;
        program.fx.addDocument(c.table, kDoc, {});
        documents::FramedTestForm &form = c.open(program.fx);
        // A box on a tab page that is not current is hidden and cannot take the focus, so its page
        // is turned up before typing.
        if (c.page >= 0)
            form.findChild<QTabWidget *>()->setCurrentIndex(c.page);
        program.fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        ASSERT_FALSE(program.notices.told.isEmpty());
        EXPECT_EQ(program.notices.told.last(), QString::fromUtf8(c.said));
        // An explicit save gives a value wrongly left pending its chance to reach the store before
        // the store is read.
        form.s_save();
        // Read as a number, a blank text, a null and a zero all give 0, so one check serves text
        // and number fields alike.
        EXPECT_EQ(program.fx.stored(kDoc, QString::fromUtf8(c.field)).toDouble(), 0.0);
        EXPECT_NE(program.fx.shown(QString::fromUtf8(c.box)).trimmed(), QString::fromUtf8(c.typed));
    }
}

// The fly-ash pages carry the main block's column headings over their rows.
TEST(BinderForms, TheFlyAshPagesCarryTheColumnHeadings)
{
    BinderProgram program;
    program.fx.addDocument(flyasTableDef(), kDoc, {});
    FlyasForm &form = program.fx.open<FlyasForm>();
    for (const char *page : {"혼화재인수1", "혼화재인수2", "혼화재인수3"}) {
        QStringList captions;
        // The labels are searched below each page separately, so headings on the main block or on
        // another page cannot satisfy the check.
        for (const QLabel *l : form.findChild<QWidget *>(QString::fromUtf8(page))->findChildren<QLabel *>())
            captions << l->text();
        // The list is searched for whole captions, so the two blanks in "판  정" count.
        for (const char *heading : {"검 사 항 목", "측 정 치", "기 준 치", "판  정"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(heading))) << page << " " << heading;
    }
}

}  // namespace
