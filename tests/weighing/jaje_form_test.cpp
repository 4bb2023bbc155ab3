// The material usage check jaje driven offscreen: the day's binders judged against the
// document's bands, the lot pick over a fixture lot register, the report buttons and the
// prints of the document and of the daily and monthly reports read back.
#include "documents/DateField.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "form_steps.h"
#include "modal_driver.h"
#include "platform/store/store.h"
#include "platform/ui/ribbon_settings.h"
#include "printing/print_dispatch.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "test_support.h"
#include "weighing/JajeForm.h"
#include "weighing/weighing_forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::weighing;
using shell::pv;

namespace {

const QDate kDay(2026, 12, 26);

class JajeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::RibbonSettings::Options look;
        look.programFolder = dir.path();
        ui::RibbonSettings::create(look);
        // The lot register in slot 6, as the program keeps it open: one lot of 부순모래.
        store::Session &s = shell::session();
        store::Cursor &lots = s.open(6, *s.database(tables::kMasterDb), QStringLiteral("L_CONTROL"), {},
                                     store::Buffering::Table);
        lots.setOrder(QStringLiteral("코드별"));
        lots.append();
        for (const auto &[field, value] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"RNO", 1}, {"tno", "L-002"}, {"agg", "부순모래"}, {"j_code", "0002"}, {"nap_code", "0007"},
                 {"nap", "동해레미콘"}, {"man", "김시험"}, {"cdate", QDate(2026, 12, 20)}})
            lots.setValue(QString::fromLatin1(field), value);
        ASSERT_TRUE(lots.commit().ok());
        for (const char *layout : {"JAJE.json", "JAJE1.json", "JAJEM.json"})
            ASSERT_TRUE(program.installLayout(QStringLiteral("print"), QString::fromLatin1(layout)));
        installWeighingForms();
        printing::installPrinting();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        ui::RibbonSettings::destroy();
    }
    JajeForm &open()
    {
        form = std::make_unique<JajeForm>(shell::session());
        form->setToday([] { return kDay; });
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    QString shown(const QString &box) { return boxText(*form, box).trimmed(); }
    // A day's document: binder `binder` received 100, used 40, counted `counted`; the bands.
    void day(int binder, const QString &counted, const QString &gi2, const QString &gi4 = QStringLiteral("1"))
    {
        form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        for (const auto &[box, text] : {std::pair{QStringLiteral("gi1"), QStringLiteral("2")},
                                        {QStringLiteral("gi2"), gi2},
                                        {QStringLiteral("gi3"), QStringLiteral("2")},
                                        {QStringLiteral("gi4"), gi4},
                                        {QStringLiteral("ice%1").arg(binder), QStringLiteral("100")},
                                        {QStringLiteral("ce%1").arg(binder), QStringLiteral("40")},
                                        {QStringLiteral("sce%1").arg(binder), counted}})
            typeAndEnter(*form, box, text);
    }
    void rightClick(const QString &button)
    {
        auto *b = form->findChild<QPushButton *>(button);
        ASSERT_NE(b, nullptr);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4));
        QApplication::sendEvent(b, &e);
    }

    TempFolder dir;
    ProgramFolder program{dir.path()};
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<JajeForm> form;
};

}  // namespace

// Received 100, used 40, counted 59: a difference of 1 and 1.0 %; gi2 1 passes it, 0.5 fails
// it; the other binders, not counted, have no verdict.
TEST_F(JajeTest, TheDaysBindersAgainstTheDocumentsBands)
{
    JajeForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(pv().var(QStringLiteral("J_PA")).text(), QString()) << "nothing counted, nothing judged";
    day(1, QStringLiteral("59"), QStringLiteral("1"));
    EXPECT_EQ(shown(QStringLiteral("ocha1")), QStringLiteral("1.0"));
    EXPECT_EQ(shown(QStringLiteral("er1")), QStringLiteral("1.0"));
    EXPECT_EQ(f.table().text(u"pa1"), QStringLiteral("합  격"));
    EXPECT_EQ(f.table().text(u"pa2"), QStringLiteral("      "));
    EXPECT_EQ(pv().var(QStringLiteral("J_PA")).text(), QStringLiteral("합  격"));
    typeAndEnter(f, QStringLiteral("gi2"), QStringLiteral("0.5"));
    EXPECT_EQ(f.table().text(u"pa1"), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("J_PA")).text(), QStringLiteral("불합격"));

    // Binder 3 is held against the bands of the other binders.
    day(3, QStringLiteral("59"), QStringLiteral("9"), QStringLiteral("0.5"));
    EXPECT_EQ(f.table().text(u"pa3"), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("J_PA")).text(), QStringLiteral("불합격"));

    // A band is a percentage without a sign.
    typeAndEnter(f, QStringLiteral("gi4"), QStringLiteral("-1"));
    typeAndEnter(f, QStringLiteral("gi3"), QStringLiteral("150"));
    EXPECT_EQ(f.table().number(u"gi4"), 0.5);
    EXPECT_EQ(f.table().number(u"gi3"), 2);
    typeAndEnter(f, QStringLiteral("sce3"), QStringLiteral("-59"));
    EXPECT_EQ(f.table().number(u"sce3"), 59) << "a counted stock takes no sign";

    // A band keeps one decimal: a second one is refused as what it is, never as a number
    // wider than the band, and the band stays as it was.
    prompter.messages.clear();
    const double band = f.table().number(u"gi2");
    typeAndEnter(f, QStringLiteral("gi2"), QStringLiteral("2.65"));
    EXPECT_EQ(f.table().number(u"gi2"), band);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].endsWith(QStringLiteral(": 소수점 아래는 1자리까지 입력할 수 있습니다 (입력한 값 2.65).")))
        << prompter.messages[0].toStdString();
    typeAndEnter(f, QStringLiteral("gi2"), QStringLiteral("2.6"));
    EXPECT_EQ(f.table().number(u"gi2"), 2.6);
}

// A new document's bands are blank: a counted binder is shown and printed without a verdict,
// and 종합판정 waits for a band; the first band typed judges it.
TEST_F(JajeTest, BlankBandsGiveNoVerdictOnScreenOrPrint)
{
    JajeForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    for (const auto &[box, text] : {std::pair{QStringLiteral("ice1"), QStringLiteral("100")},
                                    {QStringLiteral("ce1"), QStringLiteral("40")},
                                    {QStringLiteral("sce1"), QStringLiteral("59")}})
        typeAndEnter(f, box, text);
    EXPECT_EQ(shown(QStringLiteral("er1")), QStringLiteral("1.0"));
    EXPECT_EQ(f.table().text(u"pa1").trimmed(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("J_PA")).text(), QString());
    // The bands show blank, not "- 0.0 ~ + 0.0"; the binders not counted have no difference
    // nor error.
    for (const char *band : {"gi1", "gi2", "gi3", "gi4"})
        EXPECT_EQ(shown(QString::fromLatin1(band)), QString()) << band;
    for (int binder = 2; binder <= 5; ++binder) {
        EXPECT_EQ(shown(QStringLiteral("ocha%1").arg(binder)), QString()) << binder;
        EXPECT_EQ(shown(QStringLiteral("er%1").arg(binder)), QString()) << binder;
    }
    PdfOutput blank(dir.file(QStringLiteral("blank.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, blank, &failure)) << failure.toStdString();
    QString text = densePdfText(blank.path());
    EXPECT_TRUE(text.contains(QStringLiteral("종합판정"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("시멘트:-~+혼화재료:-~+"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("불합격"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("합격"))) << text.toStdString();

    EXPECT_EQ(shown(QStringLiteral("J_PA")), QString());

    // The document's verdict the print gives under the binders stands on the screen too.
    typeAndEnter(f, QStringLiteral("gi2"), QStringLiteral("0.5"));
    EXPECT_EQ(f.table().text(u"pa1"), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("J_PA")).text(), QStringLiteral("불합격"));
    EXPECT_EQ(shown(QStringLiteral("J_PA")), QStringLiteral("불합격"));
    PdfOutput judged(dir.file(QStringLiteral("judged.pdf")));
    ASSERT_TRUE(quickPrintInto(f, judged, &failure)) << failure.toStdString();
    text = densePdfText(judged.path());
    EXPECT_TRUE(text.contains(QStringLiteral("종합판정불합격"))) << text.toStdString();
    typeAndEnter(f, QStringLiteral("gi2"), QStringLiteral("1"));
    EXPECT_EQ(shown(QStringLiteral("J_PA")), QStringLiteral("합  격"));
}

// A double click on 생산량(㎥) opens the incoming lot list; the lot it closes on is copied into
// the document, its customer written; the lot number and the dates follow the document number
// again at the next recompute.
TEST_F(JajeTest, ADoubleClickOnTheProductionPicksALot)
{
    JajeForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const QString docuno = f.table().text(u"docuno").trimmed();
    QString listed;
    whenModal([&listed](QDialog *d) {
        listed = d->metaObject()->className();
        d->close();
    });
    QTest::mouseDClick(f.findChild<QLineEdit *>(QStringLiteral("생산량")), Qt::LeftButton);
    EXPECT_EQ(listed, QStringLiteral("vmz::documents::LotList"));
    EXPECT_EQ(f.table().text(u"nap").trimmed(), QStringLiteral("동해레미콘"));
    EXPECT_EQ(f.table().text(u"nap_code").trimmed(), QStringLiteral("0007"));
    EXPECT_EQ(f.table().text(u"agg").trimmed(), QStringLiteral("부순모래"));
    EXPECT_EQ(f.table().text(u"man").trimmed(), QStringLiteral("김시험"));
    EXPECT_EQ(f.table().text(u"tno").trimmed(), QStringLiteral("L-002")) << "no recompute";
    EXPECT_EQ(f.table().date(u"cdate"), QDate(2026, 12, 20));
    f.화면계산표시();
    EXPECT_EQ(f.table().text(u"tno").trimmed(), docuno.left(8) + QStringLiteral("-002"));
    EXPECT_EQ(f.table().date(u"cdate"), kDay);
}

// A report button opens the print dialog on the JAJE documents for its report; cancelling it
// leaves the form on its own table. An end of the period before its start is refused.
TEST_F(JajeTest, AReportButtonOpensTheDialogAndACancelGivesTheTableBack)
{
    JajeForm &f = open();
    day(1, QStringLiteral("59"), QStringLiteral("1"));
    day(2, QStringLiteral("59"), QStringLiteral("1"));
    EXPECT_EQ(f.periodStart()->dateValue(), kDay);
    EXPECT_EQ(f.periodEnd()->dateValue(), kDay);
    f.findChild<QPushButton *>(QStringLiteral("일자별자재일보"))->click();
    auto *dialog = f.findChild<QWidget *>(QStringLiteral("인쇄대화상자"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE1"));
    EXPECT_EQ(dialog->findChild<QTableView *>(QStringLiteral("_grid1"))->model()->rowCount(), 2) << "the JAJE documents";
    dialog->findChild<QAbstractButton *>(QStringLiteral("종료"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("인쇄대화상자")), nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE"));
    EXPECT_EQ(pv().var(QStringLiteral("S_TDATE")).value().toDate(), kDay);

    f.periodEnd()->setDateValue(kDay.addDays(-1));
    const qsizetype told = prompter.messages.size();
    f.findChild<QPushButton *>(QStringLiteral("자재월보"))->click();
    ASSERT_EQ(prompter.messages.size(), told + 1);
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("인쇄기간2")));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE"));
}

// The document prints its binders, limits and verdicts; a right click on a report button marks
// that report for the next quick print only, which prints it for the period last set.
TEST_F(JajeTest, TheDocumentAndBothReportsPrint)
{
    JajeForm &f = open();
    day(1, QStringLiteral("59"), QStringLiteral("0.5"));
    PdfOutput document(dir.file(QStringLiteral("jaje.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, document, &failure)) << failure.toStdString();
    QString text = densePdfText(document.path());
    EXPECT_TRUE(text.contains(QStringLiteral("자재사용량검사"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("불합격")), 2) << "C1 and the document:\n" << text.toStdString();

    rightClick(QStringLiteral("자재월보"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE")) << "a mark changes nothing the form's steps read";
    f.화면계산표시();
    PdfOutput month(dir.file(QStringLiteral("jajem.pdf")));
    ASSERT_TRUE(quickPrintInto(f, month, &failure)) << failure.toStdString();
    text = densePdfText(month.path());
    EXPECT_TRUE(text.contains(QStringLiteral("불합격"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026.12.26"))) << "today to today:\n" << text.toStdString();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE"));
    EXPECT_TRUE(f.markedReport().isEmpty());

    rightClick(QStringLiteral("일자별자재일보"));
    PdfOutput daily(dir.file(QStringLiteral("jaje1.pdf")));
    ASSERT_TRUE(quickPrintInto(f, daily, &failure)) << failure.toStdString();
    EXPECT_TRUE(densePdfText(daily.path()).contains(QStringLiteral("2026.12.26")));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE"));
}

// The bands read "시 멘 트 : - [lower] ~ + [upper]": a refusal names each bound by its
// material and side, never by the caption of the lower bound or the "~ +" between them.
TEST_F(JajeTest, ABandsBoundIsNamedByItsMaterialAndSide)
{
    JajeForm &f = open();
    day(1, QStringLiteral("59"), QStringLiteral("1"));
    const struct {
        const char *box, *typed, *said;
    } cases[] = {
        {"gi1", "-1", "시멘트 하한: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"gi2", "-1", "시멘트 상한: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"gi3", "abc", "혼화재료 하한: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"gi4", "150", "기준치 혼화재료 상한: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const QString field = QString::fromLatin1(c.box);
        const double before = f.table().number(field);
        prompter.messages.clear();
        typeAndEnter(f, field, QString::fromUtf8(c.typed));
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_EQ(prompter.messages.last(), QString::fromUtf8(c.said));
        f.s_save();
        EXPECT_EQ(f.table().number(field), before);
        EXPECT_EQ(shown(field), QString::number(before, 'f', 1)) << "the box shows the stored band again";
    }
}
