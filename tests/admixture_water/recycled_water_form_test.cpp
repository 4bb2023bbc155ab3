// The recycled-water certificate `회수수` driven offscreen, with the recycled-water limits 3,
// 350, 60, 60 and 90: verdicts stored by every recompute, typed verdicts judged over, the
// total while the 28-day ratio is not in, limit boxes on the shared row, and the certificate.
#include "family_form_test.h"

#include <QTableView>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
// The pass is stored with two blanks inside. trimmed() takes blanks from the ends only, so this
// still equals the trimmed field, and the boxes must show it the same way.
const QString kPass = QStringLiteral("합  격");
const QString kFail = QStringLiteral("불합격");

class RecycledWaterFormTest : public FamilyFormTest {
protected:
    // The limits go in before any form is opened, because opening already judges the document
    // against them. The first four are upper limits; the last is a lower one, shared by the 7-day
    // and 28-day ratios.
    RecycledWaterFormTest()
    {
        fx.setWaterLimits({{"고형분율H", "3"}, {"염소이온H", "350"}, {"초결H", "60"}, {"종결H", "60"}, {"강도비H", "90"}});
    }

    // Every result lies within its limit (2.0 of 3, 100 of 350, 30 of 60, 95 over 90), so a test
    // that changes one field changes only the verdict it is after.
    static QVariantMap base()
    {
        return {{"docuno", kDoc},           {"시험기관", "한국건설시험원"}, {"접수번호", "R-2026-118"},
                        {"접수일자", QDate(2026, 12, 1)}, {"발급일자", QDate(2026, 12, 20)}, {"고형분율", 2.0},
                        {"염소이온량", 100},        {"초결", 30},                  {"종결", 30},
                        {"몰탈7일", 95},            {"몰탈28일", 95}};
    }
    // `fields` overrides base() before the document is saved; the form then opens on it as its
    // only document.
    RecycledWaterForm &open(const QVariantMap &fields = {})
    {
        QVariantMap doc = base();
        fx.addDocument(QStringLiteral("회수수"), overlaid(doc, fields));
        return fx.openWater<RecycledWaterForm>();
    }
    QString stored(const char *field)
    {
        return fx.stored(QStringLiteral("회수수"), kDoc, QString::fromUtf8(field)).toString().trimmed();
    }
};

TEST_F(RecycledWaterFormTest, EveryEditStoresTheVerdicts)
{
    RecycledWaterForm &form = open();
    EXPECT_EQ(form.objectName(), QStringLiteral("회수수"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("회수수시험"));
    EXPECT_EQ(pv().인쇄양식.integer(), 3);
    // The document was added without verdicts, so this pass was already judged and stored by the
    // opening, before any edit.
    EXPECT_EQ(stored("총합부"), kPass.trimmed());
    // The steps run on one form and build on each other. Each value that fails is followed by one
    // that passes in the same box, otherwise the total would stay failed in the later steps. The
    // values sit on the limits: 3.0, 350, 60 and 90 still pass, while 3.1, 351, 61 and 89 fail.
    struct Step {
        const char *box, *typed, *verdictField;
        QString verdict, total;
    } steps[] = {
        {"단위슬러지고형분율", "3.0", "고형분율합", kPass, kPass},
        {"단위슬러지고형분율", "3.1", "고형분율합", kFail, kFail},
        {"단위슬러지고형분율", "2.0", "고형분율합", kPass, kPass},
        {"염소이온량", "351", "염소이온합", kFail, kFail},
        {"염소이온량", "350", "염소이온합", kPass, kPass},
        {"시멘트초결", "61", "초결합부", kFail, kFail},
        {"시멘트초결", "-5", "초결합부", kPass, kPass},
        {"시멘트종결", "61", "종결합부", kFail, kFail},
        {"시멘트종결", "60", "종결합부", kPass, kPass},
        {"몰탈7일강도", "89", "몰탈7일합", kFail, kFail},
        // A ratio not in yet: no verdict, and the certificate waits for it.
        {"몰탈7일강도", "0", "몰탈7일합", QString(), QString()},
        {"몰탈7일강도", "90", "몰탈7일합", kPass, kPass},
        {"몰탈28일강도", "89", "몰탈28일합", kFail, kFail},
        {"몰탈28일강도", "90", "몰탈28일합", kPass, kPass},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.box) + " " + s.typed);
        fx.type(form, QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        EXPECT_EQ(stored(s.verdictField), s.verdict.trimmed());
        EXPECT_EQ(stored("총합부"), s.total.trimmed());
    }
    // The sign is kept: a negative setting time is stored as typed and passes, being below 60.
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("회수수"), kDoc, QStringLiteral("초결")).toDouble(), -5);
    // The boxes show the stored words with their inner blanks.
    EXPECT_EQ(fx.shown(form, QStringLiteral("고형분율합부")), kPass);
}

TEST_F(RecycledWaterFormTest, AVerdictBoxTakesNoTyping)
{
    // Starts from a failed verdict (3.1 over 3), so that both the box and the record hold a word
    // that typing could change.
    RecycledWaterForm &form = open({{"고형분율", 3.1}});
    ASSERT_EQ(stored("고형분율합"), kFail);
    // The verdicts are the recompute's: their boxes are read-only, so no verdict typed over is
    // shown or put back unsaid, and the stored one stays.
    for (const char *name : {"고형분율합부", "시멘트초결합부", "몰탈28일합부", "총합부"}) {
        auto *box = form.findChild<QLineEdit *>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isReadOnly()) << name;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("OK"));
        // Return would commit an entry in an ordinary box, so the attempt covers storing as well
        // as typing.
        QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_EQ(fx.shown(form, QStringLiteral("고형분율합부")), kFail);
    EXPECT_EQ(stored("고형분율합"), kFail);
    EXPECT_EQ(stored("총합부"), kFail);
}

TEST_F(RecycledWaterFormTest, TheTotalWaitsForEveryResultAndFailsOnAnyFailure)
{
    // A failure outweighs a missing result: with the 28-day ratio at 0 the total stays empty only
    // as long as nothing else has failed. Chloride counts in the total although no box shows its
    // verdict, hence five passes beside a failed total.
    struct Case {
        const char *name;
        QVariantMap fields;
        QStringList shown;  // the five verdict boxes
        QString total;
    } cases[] = {
        {"28 days not in, the rest within", {{"몰탈28일", 0}}, {kPass, kPass, kPass, kPass, ""}, ""},
        {"28 days not in, solids failed", {{"몰탈28일", 0}, {"고형분율", 3.1}}, {kFail, kPass, kPass, kPass, ""}, kFail},
        {"chloride failed, no box for it", {{"염소이온량", 351}}, {kPass, kPass, kPass, kPass, kPass}, kFail},
    };
    // One document per case; choosing its grid row judges it.
    for (int i = 0; i < 3; ++i) {
        QVariantMap doc = base();
        // Two digits padded with a zero: 2026122601 to 2026122603, in the order of the cases.
        doc[QStringLiteral("docuno")] = QStringLiteral("20261226%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        for (auto it = cases[i].fields.begin(); it != cases[i].fields.end(); ++it)
            doc[it.key()] = it.value();
        fx.addDocument(QStringLiteral("회수수"), doc);
    }
    RecycledWaterForm &form = fx.openWater<RecycledWaterForm>();
    for (int i = 0; i < 3; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        form.grid()->selectRow(i);
        const QString docuno = QStringLiteral("20261226%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Makes sure that grid row i really is the document of case i before its verdicts are
        // compared.
        ASSERT_EQ(pv().ddocuno.text(), docuno);
        // In the same order as Case::shown, since the two are matched by index.
        const char *boxes[] = {"고형분율합부", "시멘트초결합부", "시멘트종결합부", "몰탈7일합부", "몰탈28일합부"};
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(fx.shown(form, QString::fromUtf8(boxes[b])), c.shown[b]) << boxes[b];
        EXPECT_EQ(fx.stored(QStringLiteral("회수수"), docuno, QStringLiteral("총합부")).toString().trimmed(), c.total);
        EXPECT_EQ(fx.shown(form, QStringLiteral("총합부")), c.total);
    }
}

TEST_F(RecycledWaterFormTest, ALimitBoxWritesTheSharedRow)
{
    // 2.5 passes under the limit of 3 and fails under 2.4, so the verdict can change through the
    // limit alone.
    RecycledWaterForm &form = open({{"고형분율", 2.5}});
    EXPECT_EQ(fx.shown(form, QStringLiteral("고형분율H")), QStringLiteral("3"));
    fx.type(form, QStringLiteral("고형분율H"), QStringLiteral("2.4"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("고형분율H")), QStringLiteral("2.4"));
    EXPECT_EQ(stored("고형분율합"), kFail);
    // The second box for the strength ratio writes the same limit as the first, so the first must
    // follow. Both ratios are 95 and fail together against 96.
    fx.type(form, QStringLiteral("강도비H2"), QStringLiteral("96"));
    EXPECT_EQ(fx.storedWaterLimit(QStringLiteral("강도비H")), QStringLiteral("96"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("강도비H")), QStringLiteral("96"));
    EXPECT_EQ(stored("몰탈7일합"), kFail);
    EXPECT_EQ(stored("몰탈28일합"), kFail);
}

TEST_F(RecycledWaterFormTest, TheCertificatePrintsResultsLimitsAndVerdicts)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("회수수.json")));
    // One result failed and one not in: the total must print as failed, and the 28-day line needs
    // only its limit.
    RecycledWaterForm &form = open({{"염소이온량", 351}, {"몰탈28일", 0}, {"비고", "정기 시험"}});
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("hoesu.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // The cells of a row follow one another as item, limit, result and verdict: "3이하", "2.0", "합격"
    // for the solids. The result keeps its decimal when printed.
    expectPrinted(text,
                  {"회수수시험성적서", "서류번호2026122601", "R-2026-118", "한국건설시험원", "2026.12.01", "2026.12.20",
                   "단위슬러지고형분율(%)3이하2.0합격", "(mg/L)350이하351불합격", "초결(분)60이하30합격",
                   "7일(%)90이상95합격", "28일(%)90이상", "종합판정불합격", "비고정기시험", "작성"});
}

TEST_F(RecycledWaterFormTest, TheLaunchersOpenTheFormByName)
{
    // The document holds nothing but its number, so the form also has to open when every result is
    // empty.
    fx.addDocument(QStringLiteral("회수수"), {{"docuno", kDoc}});
    AdmixtureFolder::expectOpensByName<RecycledWaterForm>(QStringLiteral("회수수"), QStringLiteral("회수수"), true);
}

}  // namespace
