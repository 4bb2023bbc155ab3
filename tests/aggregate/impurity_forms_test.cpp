// The forms on the test-form frame together: what a form shows and prints belongs to the
// document it shows, so deleting that document leaves none of its results on the screen or
// for a print (the labels, the boxes the form fills itself, the print values); on a first-run
// folder a new document shows and prints no verdict, and a user tabbing and clicking through
// the form changes nothing stored; every form fits the main window with nothing lying over
// anything else.
//
// Documents are those of each form's own test (see there for the worked values).
#include "aggregate/GyongForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/No200Form.h"
#include "aggregate/SuktanForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YumForm.h"
#include "aggregate/YunsukForm.h"
#include "form_checks.h"
#include "impurity_fixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

// The number is all digits, so it also fits the number pattern of the print comparison below,
// which has to leave it out by name. The tests that store filled documents reuse it for each form,
// which works because each form has its own table.
const QString kDoc = QStringLiteral("2026122601");

// Both titration runs W 500, C 500, D 100, A 4.28, B 0, and the five sizes of the soft-stone
// example in both runs.
QVariantMap yumDocument()
{
    // use_chk true makes the form work from the titration fields filled below. The electrode case
    // in the last test sets it to false and gives ion1 and ion3 instead.
    QVariantMap v{{"KIJUN", 0.04}, {"use_chk", true}};
    const char *const names[] = {"wtest", "ctest", "dtest", "atest", "btest"};
    const double run[] = {500, 500, 100, 4.28, 0};
    // Each name gets the suffix 1 and 2 with the same value, so wtest1 and wtest2 are both 500 and
    // atest1 and atest2 both 4.28: ten fields in all.
    for (int i = 0; i < 5; ++i)
        for (const char *k : {"1", "2"})
            v.insert(QString::fromUtf8(names[i]) + QString::fromUtf8(k), run[i]);
    return v;
}

// Builds field names from a prefix and a sieve size: n40 is 1000, nn40 is 500, w40 is 20. The
// prefixes n, nn and w belong to run 1 and c, cc and l to run 2, with equal masses in both. The
// last test takes run 2 out by those prefixes, so a renamed prefix has to change there too.
QVariantMap yunsukDocument()
{
    QVariantMap v{{"gijun", 5.0}};
    const char *const sizes[] = {"40", "25", "19", "10", "4"};
    const double before[] = {1000, 400, 1500, 1500, 600}, tested[] = {500, 200, 700, 700, 300},
                 soft[] = {20, 10, 30, 15, 6};
    // Only the first element spells out std::pair; it fixes the element type, and the braces after
    // it convert to that type. The arrays decay to pointers there, so masses[k] reads the array of
    // the prefix. Five sizes by six prefixes give 30 masses.
    for (int k = 0; k < 5; ++k)
        for (const auto &[prefix, masses] : {std::pair{"n", before}, {"nn", tested}, {"w", soft}, {"c", before},
                                             {"cc", tested}, {"l", soft}})
            v.insert(QString::fromUtf8(prefix) + QString::fromUtf8(sizes[k]), masses[k]);
    return v;
}

// For each form the test stores one document, opens the form on it, proves that the listed texts
// are filled, deletes the document through the buttons and then expects the same texts to be
// empty.
TEST(ImpurityForms, ADeletedDocumentLeavesNoneOfItsResultsShownOrForAPrint)
{
    vmz::test::TempFolder folder;
    ImpurityFolder fx(folder.path());
    NoticeLog notices;
    // Deleting also asks a yes or no question, and this answer has to be set before the first
    // delete click.
    notices.answer = documents::Answer::Yes;  // "삭제 합니까?"
    const struct {
        const char *form;
        store::TableDef table;
        QVariantMap values;
        // open<Form>() is a template call, so each case wraps its own in a std::function to let
        // one table hold different form types. The lambdas capture fx by reference, so fx has to
        // be declared before the table and outlive it.
        std::function<void()> open;
        QStringList labels;  // labels the form fills
        QStringList boxes;   // boxes without a field the form fills
        QStringList printValues;
    } cases[] = {
        {"jumto", jumtoTableDef(),
         {{"gswt1", 500.0}, {"gcsw1", 490.0}, {"gswt2", 400.0}, {"gcsw2", 392.0}, {"jbi", 2.0}},
         [&] { fx.open<JumtoForm>(); }, {"점토평"}, {"Text1", "Text2", "Text4", "Text5"}, {"v_G1", "P3", "PAN"}},
        {"no200", no200TableDef(),
         {{"GSWT1", 2000.0}, {"GCSW1", 1983.0}, {"GSWT2", 2000.0}, {"GCSW2", 1980.0}, {"JAN1", 5.5}, {"JAN2", 6.5},
          {"GIBIJU", 1.0}},
         [&] { fx.open<No200Form>(); }, {"손실1", "통과평균", "잔재백분1"}, {"Text1", "Text2", "Text4"}, {"v_G1", "P4", "PAN"}},
        {"yuhae", yuhaeTableDef(),
         {{"gswt1", 1000.0}, {"gcsw1", 979.96}, {"gswt3", 500.0}, {"gcsw3", 488.33}, {"nhub", 3.0}, {"gihub", 3.0}},
         [&] { fx.open<YuhaeForm>(); }, {"통과평균", "점토평"}, {"Text11", "Text9", "Text1"}, {"PPAN", "PAN"}},
        {"yugi", yugiTableDef(), {{"yugi1", "1"}, {"yugi2", "1"}}, [&] { fx.open<YugiForm>(); }, {"판정"}, {}, {"pan3"}},
        {"los", losTableDef(),
         {{"DUNG", "D"}, {"WEA1", 5000}, {"W_O1", 10}, {"GSWT01", 5000.0}, {"GCSW1", 4000.0}, {"GIBIJU", 40.0}},
         [&] { fx.open<LosForm>(); }, {"손실1", "시험전무게"}, {"Text3"}, {"v_G1", "PAN"}},
        {"suktan", suktanTableDef(), {{"건조질량1", 0.6}, {"남은시료1", 200.0}, {"건조질량2", 1.4}, {"남은시료2", 200.0}},
         [&] { fx.open<SuktanForm>(); }, {"백분율1", "백분율2", "평균치", "판정"}, {}, {"kk", "pan1"}},
        {"gyong", gyongTableDef(), {{"gswt1", 12.3}, {"dswt1", 2500.0}, {"gswt2", 10.0}, {"dswt2", 2400.0}},
         [&] { fx.open<GyongForm>(); }, {"평균"}, {"백분율1", "백분율2"}, {"kk"}},
        {"yum", yumTableDef(), yumDocument(), [&] { fx.open<YumForm>(); }, {"평균6", "판정"}, {}, {"p1", "p6", "HAPBU"}},
        {"yunsuk", yunsukTableDef(), yunsukDocument(), [&] { fx.open<YunsukForm>(); }, {"판정", "판정1"},
         {"v_G1", "T1", "tt1", "A2", "TOT_WT"}, {"h5", "F1"}},
    };
    // The cases share one folder and one fixture, so each one has to end with its form closed and
    // released before the next opens.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        fx.addDocument(c.table, kDoc, c.values);
        c.open();
        documents::FramedTestForm &form = *fx.form;
        // These three loops give the checks after the deletion their meaning: a text that was
        // blank from the start would pass those without proving anything. Texts are trimmed here
        // so that padding alone does not count as a result.
        for (const QString &name : c.labels)
            ASSERT_NE(form.labelText(name).trimmed(), QString()) << name.toStdString();
        for (const QString &name : c.boxes)
            ASSERT_NE(fx.shown(name).trimmed(), QString()) << name.toStdString();
        for (const QString &name : c.printValues)
            ASSERT_NE(pv().var(name).text().trimmed(), QString()) << name.toStdString();

        // The user deletes the shown document, the only one, through the delete dialog.
        QTimer::singleShot(0, [] {
            // Queued before the click below because the modal dialog holds up that click until it
            // is closed; the timer fires while the dialog is waiting. If no dialog is up, nothing
            // is pressed here and the row count check below fails.
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        });
        form.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        // Stops the test if the deletion did not go through, since the texts would then rightly
        // still be filled.
        ASSERT_EQ(form.table().count(), 0);

        // Compared without trimming, unlike the checks before the deletion, so leftover padding
        // blanks fail as well. A null QString equals an empty one, so either passes.
        for (const QString &name : c.labels)
            EXPECT_EQ(form.labelText(name), QString()) << name.toStdString();
        for (const QString &name : c.boxes)
            EXPECT_EQ(fx.shown(name), QString()) << name.toStdString();
        for (const QString &name : c.printValues)
            EXPECT_EQ(pv().var(name).text(), QString()) << name.toStdString();
        form.close();
        // The reference form refers to the object released here and must not be used after this
        // line.
        fx.form.reset();
    }
}

// Every form of the family, opened as the menus open it, with its report layout.
struct FamilyForm {
    // The layout and the table are kept apart because their spelling can differ: the layout SUKTAN
    // goes with the table suktan, and GYONG with gyong. The name only labels failures.
    const char *name;
    const char *layout;
    const char *table;
    std::function<documents::FramedTestForm &(ImpurityFolder &)> open;
};

// Turns fx.open<Form>() into a callable of one common type, so that kFamily can hold all the
// forms. The lambda needs its written return type: without it the form would be returned by value,
// and a QObject cannot be copied.
template <class Form>
std::function<documents::FramedTestForm &(ImpurityFolder &)> opener()
{
    return [](ImpurityFolder &fx) -> documents::FramedTestForm & { return fx.open<Form>(); };
}

// This table is built before main runs and so before there is a QApplication. It may hold only
// callables; the widgets are created when a test calls open.
const FamilyForm kFamily[] = {
    {"jumto", "JUMTO", "JUMTO", opener<JumtoForm>()},    {"yuhae", "YUHAE", "YUHAE", opener<YuhaeForm>()},
    {"no200", "NO200", "NO200", opener<No200Form>()},    {"yugi", "YUGI", "YUGI", opener<YugiForm>()},
    {"yum", "YUM", "YUM", opener<YumForm>()},            {"suktan", "SUKTAN", "suktan", opener<SuktanForm>()},
    {"yunsuk", "YUNSUK", "YUNSUK", opener<YunsukForm>()}, {"los", "LOS", "LOS", opener<LosForm>()},
    {"gyong", "GYONG", "gyong", opener<GyongForm>()},
};

TEST(ImpurityForms, EveryFormFitsTheMainWindowWithNothingLyingOverAnythingElse)
{
    for (const FamilyForm &f : kFamily) {
        SCOPED_TRACE(f.name);
        // A new folder for each form keeps one form's files from reaching the next. It is declared
        // before the fixture so that it is destroyed after it.
        vmz::test::TempFolder folder;
        ImpurityFolder fx(folder.path());
        documents::FramedTestForm &form = f.open(fx);
        // contains() asks for the whole rectangle to lie inside the work area, so a form that
        // sticks out on one side fails, and the frame size is printed with the failure.
        EXPECT_TRUE(kWorkArea.contains(placedOnAFullHdScreen(form)))
            << form.frameGeometry().width() << "x" << form.frameGeometry().height();
        EXPECT_EQ(overlapsOn(form), QStringList());
        form.close();
    }
}

TEST(ImpurityForms, OnAFirstRunFolderANewDocumentShowsAndPrintsNoVerdictAndTabbingThroughChangesNothing)
{
    for (const FamilyForm &f : kFamily) {
        SCOPED_TRACE(f.name);
        vmz::test::TempFolder folder;
        ImpurityFolder fx(folder.path());
        NoticeLog notices;
        documents::FramedTestForm &form = f.open(fx);
        // Adds the blank document that the rest of the loop works on; the folder starts with none,
        // hence the count of exactly 1.
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        ASSERT_EQ(form.table().count(), 1);
        EXPECT_EQ(verdictsShown(form), QStringList());
        const QString printed = fx.printedText(QString::fromUtf8(f.layout), folder.file(QStringLiteral("new.pdf")));
        EXPECT_FALSE(printsAVerdict(printed)) << printed.toStdString();
        EXPECT_EQ(errorLogsIn(folder.path()), QStringList());

        // The user clicks into every box and tabs on, typing nothing.
        const qint64 stored = revisionsOf(QString::fromUtf8(f.table));
        // The revision count above is taken after the new document was added and printed, so the
        // writes of those steps do not count as changes. Boxes that are hidden, disabled or
        // read-only are passed over because a user could not type in them.
        for (QLineEdit *box : form.findChildren<QLineEdit *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            // The click puts the focus in the box and Tab takes it out again. Leaving a box is the
            // moment when an untouched blank could be stored as a zero or raise a message.
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(revisionsOf(QString::fromUtf8(f.table)), stored);
        // The revision count covers what was written to the table; this covers an edit that is
        // still held back and not yet stored.
        EXPECT_FALSE(form.table().hasPending());
        EXPECT_EQ(verdictsShown(form), QStringList());
        EXPECT_EQ(notices.told, QStringList());
        EXPECT_EQ(errorLogsIn(folder.path()), QStringList());
        form.close();
    }
}

}  // namespace

// A filled document printed: every number its certificate prints is a text its screen shows
// (at the screen's decimals, rounded alike), and every verdict the certificate prints stands
// on the screen with its blanks.
TEST(ImpurityForms, EveryPrintedNumberAndVerdictIsTheScreens)
{
    vmz::test::TempFolder folder;
    ImpurityFolder fx(folder.path());
    // Anchored at both ends, so only a text that is a number and nothing else is compared: 1,513
    // and -0.5 match, while 55.0 followed by a word does not.
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    // Accepts any number of blanks between the syllables, so both 합격 and 합  격 are found. 기준없음 is
    // not matched and so is not compared here.
    static const QRegularExpression verdictWord(QStringLiteral("^(합 *격|불 *합 *격|적 *합|부적합)$"));
    const struct {
        const char *form, *layout;
        store::TableDef table;
        QVariantMap values;
        std::function<void()> open;
    } cases[] = {
        {"jumto", "JUMTO", jumtoTableDef(),
         {{"gswt1", 500.0}, {"gcsw1", 490.0}, {"gswt2", 400.0}, {"gcsw2", 392.0}, {"jbi", 2.0}},
         [&] { fx.open<JumtoForm>(); }},
        {"no200", "NO200", no200TableDef(),
         {{"GSWT1", 2000.0}, {"GCSW1", 1983.0}, {"GSWT2", 2000.0}, {"GCSW2", 1980.0}, {"JAN1", 5.5}, {"JAN2", 6.5},
          {"GIBIJU", 1.0}},
         [&] { fx.open<No200Form>(); }},
        {"yuhae", "YUHAE", yuhaeTableDef(),
         {{"gswt1", 1000.0}, {"gcsw1", 979.96}, {"gswt3", 500.0}, {"gcsw3", 488.33}, {"nhub", 3.0}, {"gihub", 3.0}},
         [&] { fx.open<YuhaeForm>(); }},
        {"yugi", "YUGI", yugiTableDef(), {{"yugi1", "1"}, {"yugi2", "1"}}, [&] { fx.open<YugiForm>(); }},
        {"suktan", "SUKTAN", suktanTableDef(), {{"건조질량1", 0.6}, {"남은시료1", 200.0}, {"건조질량2", 1.4}, {"남은시료2", 200.0}},
         [&] { fx.open<SuktanForm>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        fx.addDocument(c.table, kDoc, c.values);
        c.open();
        documents::FramedTestForm &form = *fx.form;
        // Collected before printing, so that nothing the print might change on the form can make a
        // printed text match.
        QStringList shown;
        for (QLineEdit *e : form.findChildren<QLineEdit *>())
            shown << e->text().trimmed();
        for (QLabel *l : form.findChildren<QLabel *>())
            shown << l->text().trimmed();
        ImpurityPdf output(folder.file(QStringLiteral("certificate.pdf")));
        fx.quickPrint(output, QString::fromUtf8(c.layout));
        // Without this check a print that never ran would leave no texts, and both loops below
        // would pass without comparing anything.
        ASSERT_EQ(output.runs, 1);
        for (const QString &printed : std::as_const(output.texts)) {
            const QString t = printed.trimmed();
            if (t == kDoc || t.startsWith(u"2026") || !number.match(t).hasMatch())
                continue;  // the document number and the dates are the header's
            // The comparison is of text, not of value: 2.0 on the certificate does not match 2.00
            // on the screen, which is how a difference in decimals or rounding shows up.
            EXPECT_TRUE(shown.contains(t)) << "printed " << t.toStdString() << " is on no box";
        }
        for (const QString &printed : std::as_const(output.texts))
            if (verdictWord.match(printed).hasMatch()) {
                // The printed verdict is compared as it stands, so the blanks inside it count: 합
                // 격 with two blanks is not the same as 합 격 with one.
                EXPECT_TRUE(shown.contains(printed)) << "verdict '" << printed.toStdString() << "' is not on the screen";
            }
        form.close();
        fx.form.reset();
    }
}

// A limit left blank, a run not made and a reading not taken show and print nothing (no 0.0,
// no "0 ± 0"), the item measured against a blank limit says "기준없음", and a mean is the mean
// of the readings taken: on the screen, in the stored row and on the certificate.
TEST(ImpurityForms, ABlankLimitOrARunNotMadeShowsAndPrintsNothing)
{
    vmz::test::TempFolder folder;
    ImpurityFolder fx(folder.path());
    QVariantMap yunsukRunOne = yunsukDocument();
    yunsukRunOne.remove(QStringLiteral("gijun"));
    // Removes the 15 masses of run 2 and leaves the 15 of run 1. The keys are taken out, not set
    // to 0, so the document says nothing about that run.
    for (const char *size : {"40", "25", "19", "10", "4"})
        for (const char *prefix : {"c", "cc", "l"})
            yunsukRunOne.remove(QString::fromUtf8(prefix) + QString::fromUtf8(size));
    // An empty list checks nothing, so a case fills only what applies to it. Worked numbers: los
    // loses 1000 of 5000, which is 20.0; yum averages 0.010 and 0.020 to 0.0150, where dividing by
    // all five readings would give 0.0060.
    const struct {
        const char *form, *layout;
        store::TableDef table;
        QVariantMap values;
        std::function<void()> open;
        QStringList blankBoxes;                   // boxes that show nothing
        QList<std::pair<QString, QString>> shown;  // boxes or labels and what they show
        QList<std::pair<QString, double>> stored;  // fields of the stored row
        QStringList printed;                      // texts the certificate prints
    } cases[] = {
        {"jumto: the limit blank", "JUMTO", jumtoTableDef(),
         {{"gswt1", 500.0}, {"gcsw1", 490.0}, {"gswt2", 400.0}, {"gcsw2", 392.0}},
         [&] { fx.open<JumtoForm>(); }, {"Text3"}, {{"Text4", "기준없음"}}, {{"jbi", 0}}, {"기준없음"}},
        {"no200: the limit blank, no residue weighed for the check", "NO200", no200TableDef(),
         {{"GSWT1", 2000.0}, {"GCSW1", 1983.0}, {"GSWT2", 2000.0}, {"GCSW2", 1980.0}},
         [&] { fx.open<No200Form>(); }, {"Text3", "잔재1", "잔재2"},
         {{"Text4", "기준없음"}, {"잔재백분1", ""}, {"잔재백분2", ""}, {"잔재평균", ""}, {"잔재백분평", ""}}, {{"GIBIJU", 0}},
         {"기준없음"}},
        {"los: no class and the limit blank", "LOS", losTableDef(), {{"GSWT01", 5000.0}, {"GCSW1", 4000.0}},
         [&] { fx.open<LosForm>(); }, {"Text2", "시료무게1", "O1", "시료무게9", "O9"},
         {{"Text1", "20.0"}, {"Text3", "기준없음"}, {"시료무게", ""}, {"Label50", ""}}, {{"LOS1", 20.0}}, {"20.0", "기준없음"}},
        {"yunsuk: run 2 not made and the limit blank", "YUNSUK", yunsukTableDef(), yunsukRunOne,
         [&] { fx.open<YunsukForm>(); }, {"gijun", "YUNSUK1", "T11"}, {{"판정", "기준없음"}, {"판정1", ""}},
         {{"YUNSUK1", 0}}, {"기준없음"}},
        {"gyong: no remark", "GYONG", gyongTableDef(), {{"gswt1", 12.3}, {"dswt1", 2500.0}, {"gswt2", 10.0}, {"dswt2", 2400.0}},
         [&] { fx.open<GyongForm>(); }, {"비고"}, {}, {{"gibiju", 0}}, {}},
        {"yum: electrode readings 1 and 3 of five", "YUM", yumTableDef(),
         {{"use_chk", false}, {"ion1", 0.010}, {"ion3", 0.020}, {"KIJUN", 0.04}},
         [&] { fx.open<YumForm>(); }, {"측정값2", "측정값4", "측정값5"}, {{"측정값평균", "0.0150"}}, {}, {"0.0150"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        fx.addDocument(c.table, kDoc, c.values);
        c.open();
        documents::FramedTestForm &form = *fx.form;
        for (const QString &box : c.blankBoxes)
            EXPECT_EQ(fx.shown(box).trimmed(), QString()) << box.toStdString();
        for (const auto &[name, text] : c.shown) {
            // A name may be a box or a label: the box is asked first, and the label is read when
            // there is no box of that name.
            const QString on = fx.edit(name) ? fx.shown(name) : form.labelText(name);
            EXPECT_EQ(on.trimmed(), text) << name.toStdString();
        }
        for (const auto &[field, value] : c.stored)
            EXPECT_EQ(fx.stored(kDoc, field).toDouble(), value) << field.toStdString();
        ImpurityPdf output(folder.file(QStringLiteral("certificate.pdf")));
        fx.quickPrint(output, QString::fromUtf8(c.layout));
        ASSERT_EQ(output.runs, 1);
        QStringList texts;
        // Runs of blanks shrink to one and the ends are cut, so a padded zero is still found
        // below; expected texts must therefore be written with single blanks.
        for (const QString &t : std::as_const(output.texts))
            texts << t.simplified();
        // contains() on the list compares whole texts, so 20.0 does not count as a printed 0.0.
        // Each number of decimals has to be listed on its own.
        for (const QString &zero : {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                                    QStringLiteral("0.0000")})
            EXPECT_FALSE(texts.contains(zero)) << "printed " << zero.toStdString() << "\n"
                                               << texts.join(u'|').toStdString();
        for (const QString &want : c.printed)
            EXPECT_TRUE(texts.contains(want)) << want.toStdString() << "\n" << texts.join(u'|').toStdString();
        form.close();
        fx.form.reset();
    }
}
