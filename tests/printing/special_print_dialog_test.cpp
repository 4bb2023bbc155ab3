// The print dialogs of the mix table and the control charts driven offscreen as a user
// drives them: the settings row made at the opening, the exact and the prefix look-up, the
// blank-form count, the mix-code range, the printer choice, the commits at closing, one
// report a press, the dialogs that stay open and the layout that no dialog rewrites.
#include "printing/PageSettingsPanel.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "printing/special_drivers.h"
#include "dialog_test_util.h"
#include "printing_test_util.h"
#include "shell/form_registry.h"
#include "shell/installation.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

struct SeoRow {
    const char *key;
    int prtType, t1, t2, boxes;
    const char *prtmodel;
};

class SpecialDialogTest : public ::testing::Test {
protected:
    SpecialDialogTest() : prompterScope(&prompter)
    {
        installPrinting();
        for (const char *l : {"mdesign", "xrschart", "ga_xrs", "XRS_GRAPH", "XRS_HISTO", "dong1_graph", "sl_graph"}) {
            const QString name = QString::fromUtf8(l);
            QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + name + QStringLiteral(".json"),
                        program.folder.file(QStringLiteral("print/") + name + QStringLiteral(".json")));
        }
        program.kdbf->createTable(store::TableDef(QStringLiteral("MDESIGN"), {C("msx", 3), N("code", 4), C("type", 20)}));
        store::Cursor &mixes =
            shell::session().open(50, *program.kdbf, QStringLiteral("MDESIGN"), {}, store::Buffering::Table);
        for (int code = 1; code <= 9; ++code) {
            mixes.append();
            mixes.setValue(u"msx", QStringLiteral("1"));
            mixes.setValue(u"code", code);
            mixes.setValue(u"type", QStringLiteral("배합%1").arg(code));
        }
        EXPECT_TRUE(mixes.commit().ok());
        pv().mmsx = QStringLiteral("1");
        pv().finame = QStringLiteral("mdesign");
    }
    ~SpecialDialogTest() override
    {
        QList<QPointer<SpecialPrintDialog>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<SpecialPrintDialog *>(w))
                open << d;
        for (const QPointer<SpecialPrintDialog> &d : open)
            delete d.data();
        report::setCurrentPrinterName(QString());
    }

    void settingsRows(std::initializer_list<SeoRow> rows)
    {
        store::Cursor &seo = shell::session().slot(kSettingsSlot);
        for (const SeoRow &r : rows) {
            seo.append();
            seo.setValue(u"seo", QString::fromUtf8(r.key));
            seo.setValue(u"prt_type", r.prtType);
            seo.setValue(u"t1_margin", r.t1);
            seo.setValue(u"t2_margin", r.t2);
            seo.setValue(u"no1", r.boxes);
            seo.setValue(u"man1", QStringLiteral("작성"));
            seo.setValue(u"man2", QStringLiteral("승인"));
            seo.setValue(u"prtmodel", QString::fromUtf8(r.prtmodel));
        }
        ASSERT_TRUE(seo.commit().ok());
    }

    // Opens the dialog by its registered name, as its callers do.
    SpecialPrintDialog &open(const char *name)
    {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(name));
        EXPECT_TRUE(info && info->factory && info->modeless) << name;
        auto *dialog = qobject_cast<SpecialPrintDialog *>(info->factory(nullptr));
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        return *dialog;
    }

    template <typename T = QWidget>
    T *in(QWidget &d, const char *name)
    {
        return controlOf<T>(d, name);
    }
    void typeInto(QLineEdit *box, const QString &text) { typeAndConfirm(box, text); }
    void click(QWidget &d, const char *button) { in<QAbstractButton>(d, button)->click(); }

    // The stored rows, each as its values joined by "|" (numbers in their shortest form).
    QStringList stored(const QString &sql)
    {
        QStringList out;
        for (const QVariantList &row : shell::session().fetch(sql).rows) {
            QStringList values;
            for (const QVariant &v : row)
                values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    QStringList printedMixes(const PrintRun &run) const
    {
        QStringList out;
        for (const QString &t : run.allTexts())
            if (QRegularExpression(QStringLiteral("^배합\\d+$")).match(t).hasMatch())
                out << t;
        return out;
    }

    ProgramFolder program;
    DialogOutput output;
    ScriptedPrompter prompter;
    documents::ScopedDocumentPrompter prompterScope;
};

}  // namespace

TEST_F(SpecialDialogTest, ATypeWithoutARowGetsTheLastRowsPrinterAndNoApprovalBoxes)
{
    settingsRows({{"", 1, 100, 100, 3, ""}, {"NEWGR5", 1, 8000, 3000, 3, ""}, {"WASH", 0, 500, 2500, 3, " 700"}});
    // A customer folder's copy of the layout does not change the print style the work set.
    program.writeLayout(QStringLiteral("print_k"), QStringLiteral("mdesign"), labelledLayout(QStringLiteral("고객")));
    pv().인쇄양식 = 1;
    pv().foldername = QStringLiteral("print");
    SpecialPrintDialog &d = open("인쇄_시방");
    EXPECT_EQ(pv().인쇄양식.integer(), 1);
    EXPECT_EQ(pv().foldername.text(), QStringLiteral("print"));
    EXPECT_EQ(in<QLineEdit>(d, "아래여백")->text(), QStringLiteral("3000")) << "the footer of print/mdesign";
    EXPECT_EQ(d.windowTitle(), QStringLiteral("인쇄"));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(in<QCheckBox>(d, "잉크젯")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(d, "도트")->isChecked());
    EXPECT_EQ(in<QLineEdit>(d, "잉크젯여백")->text(), QStringLiteral("2500"));
    EXPECT_EQ(in<QLineEdit>(d, "도트여백")->text(), QStringLiteral("0"));
    EXPECT_EQ(in<QLineEdit>(d, "좌우여백")->text(), QStringLiteral("0"));
    EXPECT_EQ(pv().top_margin.integer(), 2500);
    EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->text(), QStringLiteral("0"));
    // Nothing is stored before the dialog commits.
    EXPECT_TRUE(stored(QStringLiteral("SELECT seo FROM SEO WHERE trim(seo) = 'mdesign'")).isEmpty());

    click(d, "미리보기");
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_EQ(pv().결재칸수.integer(), 0);
    EXPECT_FALSE(output.runs[0].allTexts().contains(QStringLiteral("결\n\n재"))) << "no approval boxes";
    EXPECT_EQ(printedMixes(output.runs[0]).size(), 9);
    EXPECT_TRUE(d.isVisible());

    d.close();
    const auto rows = stored(QStringLiteral("SELECT trim(seo), prt_type, t1_margin, t2_margin, no1 FROM SEO ORDER BY _recno"));
    ASSERT_EQ(rows.size(), 3) << "the blank-key row is gone";
    EXPECT_EQ(rows[2], QStringLiteral("mdesign|0|500|2500|0"));
    EXPECT_EQ(shell::session().selected(), kWorkSlot);
}

TEST_F(SpecialDialogTest, LowerCaseMdesignFindsOnlyItsOwnRowWhileGulAcceptsTheCapitals)
{
    settingsRows({{"MDESIGN", 1, 7000, 0, 2, "  300"}, {"WASH", 0, 0, 2500, 3, ""}});
    SpecialPrintDialog &d = open("인쇄_시방");
    EXPECT_EQ(in<QLineEdit>(d, "좌우여백")->text(), QStringLiteral("0")) << "not the MDESIGN row's";
    EXPECT_TRUE(in<QCheckBox>(d, "잉크젯")->isChecked());
    typeInto(in<QLineEdit>(d, "좌우여백"), QStringLiteral("400"));
    click(d, "미리보기");
    EXPECT_EQ(pv().결재칸수.integer(), 2) << "gul takes the MDESIGN row";
    d.close();
    const auto rows = stored(QStringLiteral("SELECT trim(seo), prtmodel FROM SEO ORDER BY _recno"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("MDESIGN|  300"));
    EXPECT_EQ(rows[2], QStringLiteral("mdesign|  400"));
}

TEST_F(SpecialDialogTest, TypeClicksGoToThePrefixRowAndTypedMarginsToTheExactOne)
{
    // The prefix way finds mdesign2 first; the exact way mdesign.
    settingsRows({{"mdesign2", 1, 6000, 1000, 0, ""}, {"mdesign", 0, 4000, 1000, 0, ""}});
    SpecialPrintDialog &d = open("인쇄_시방");
    EXPECT_TRUE(in<QCheckBox>(d, "잉크젯")->isChecked()) << "type from the exact row";
    click(d, "잉크젯");
    typeInto(in<QLineEdit>(d, "잉크젯여백"), QStringLiteral("1200"));
    d.close();
    const auto rows = stored(QStringLiteral("SELECT trim(seo), prt_type, t2_margin FROM SEO ORDER BY _recno"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("mdesign2|0|1000")) << "the click's row";
    EXPECT_EQ(rows[1], QStringLiteral("mdesign|0|1200")) << "the typed margin's row";
}

TEST_F(SpecialDialogTest, BlankFormCountPrintsOneBlankTableAndTheCodeRangeIsClearedAfter)
{
    settingsRows({{"mdesign", 1, 8000, 0, 3, ""}});
    SpecialPrintDialog &d = open("인쇄_시방");
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    typeInto(in<QLineEdit>(d, "시작코드"), QStringLiteral("3"));
    typeInto(in<QLineEdit>(d, "종료코드"), QStringLiteral("7"));
    click(d, "미리보기");
    click(d, "미리보기");  // the range went with the first table
    typeInto(in<QLineEdit>(d, "빈양식매수"), QStringLiteral("3"));
    click(d, "인쇄");
    ASSERT_EQ(output.runs.size(), 3u);
    EXPECT_EQ(printedMixes(output.runs[0]), (QStringList{"배합3", "배합4", "배합5", "배합6", "배합7"}));
    EXPECT_EQ(printedMixes(output.runs[1]).size(), 9);
    EXPECT_TRUE(printedMixes(output.runs[2]).isEmpty()) << "a blank form";
    EXPECT_EQ(output.runs[2].request.prtView, kPrinter);
    EXPECT_EQ(pv().빈양식인쇄매수.integer(), 3);
    EXPECT_EQ(global(QStringLiteral("p_copy")).integer(), 3);
}

TEST_F(SpecialDialogTest, APrinterChoiceIsTheNextStartsPrinterAndCommitsThePendingRow)
{
    settingsRows({{"NEWGR5", 1, 8000, 0, 3, " 250"}});
    SpecialPrintDialog &d = open("인쇄_시방");
    output.printer = QStringLiteral("현장프린터");
    click(d, "프린터변경");
    EXPECT_EQ(pv().lq1551.text(), QStringLiteral("현장프린터"));
    EXPECT_EQ(report::currentPrinterName(), QStringLiteral("현장프린터"));
    EXPECT_EQ(shell::loadInstallation(program.folder.path()).printer, QStringLiteral("현장프린터"));
    const auto rows = stored(QStringLiteral("SELECT trim(seo), prtmodel FROM SEO ORDER BY _recno"));
    ASSERT_EQ(rows.size(), 2) << "committed on the choice";
    EXPECT_EQ(rows[0], QStringLiteral("NEWGR5| 250")) << "the first row's left margin stays";
    EXPECT_EQ(rows[1], QStringLiteral("mdesign|"));
}

TEST_F(SpecialDialogTest, ARefusedLockOnClosingIsToldAndTheRowStaysPending)
{
    settingsRows({{"NEWGR5", 1, 8000, 0, 3, ""}});
    SpecialPrintDialog &d = open("인쇄_gxrs");
    store::Session other({.retries = 1, .retrySleepMs = 1});
    store::Database &tdbf = other.openDatabase(program.folder.path(), QStringLiteral("ZNQC_TDBF"));
    ASSERT_EQ(tdbf.backend().beginWrite(), store::LockResult::Granted);
    d.close();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("저장하지 못했습니다")));
    EXPECT_TRUE(shell::session().slot(kSettingsSlot).hasPending());
    tdbf.backend().rollback();
}

TEST_F(SpecialDialogTest, EachPressRunsOneReportAndOnlyTheGraphDialogStaysOpen)
{
    settingsRows({{"XRSCHART", 1, 8000, 0, 3, ""}});
    pv().finame = QStringLiteral("XRSCHART");
    program.workTable(store::TableDef(QStringLiteral("XRSCHART"), {C("docuno", 12)}),
                      {{{"docuno", QStringLiteral("X1")}}, {{"docuno", QStringLiteral("X2")}}});
    program.kdbf->createTable(store::TableDef(QStringLiteral("XBAR"), {C("docuno", 12), store::FieldDef::date(QStringLiteral("tdate"))}));
    shell::session().open(8, *program.kdbf, QStringLiteral("XBAR"));
    pv().ddocuno = QStringLiteral("X2");
    pv().빈양식인쇄매수 = 2;

    struct Case {
        const char *dialog, *caption;
        bool staysOpen;
    };
    for (const Case c : {Case{"인쇄_gxrs", "인쇄", false}, Case{"인쇄_gxgr", "Form1", true}, Case{"인쇄_XGRA", "관리도인쇄", false}}) {
        SCOPED_TRACE(c.dialog);
        output.runs.clear();
        global(QStringLiteral("his_gra")) = 1;
        SpecialPrintDialog &d = open(c.dialog);
        in<QCheckBox>(d, "PDF저장")->setChecked(false);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
        if (auto *copies = d.findChild<QComboBox *>(QStringLiteral("몇장씩"))) {
            EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("몇번부터"))->currentText(), QStringLiteral("X2"));
            copies->setCurrentIndex(2);
            EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->text(), QStringLiteral("2"));
        } else {
            EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->text(), QStringLiteral("0"));
            EXPECT_NE(d.findChild<QRadioButton *>(QStringLiteral("발송용")), nullptr);
        }
        QPointer<SpecialPrintDialog> alive(&d);
        click(d, "인쇄");
        EXPECT_EQ(output.runs.size(), 1u);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!alive.isNull() && alive->isVisible(), c.staysOpen);
        if (alive && alive->isVisible()) {
            click(*alive, "미리보기");
            EXPECT_EQ(output.runs.size(), 2u) << "the same graph again";
            alive->close();
        }
        pv().빈양식인쇄매수 = 2;
    }
}

TEST_F(SpecialDialogTest, NoDialogRewritesTheLayoutButThePrinterSetupBoxIsAnEdit)
{
    settingsRows({{"mdesign", 1, 8000, 1000, 3, ""}});
    const QString path = program.folder.file(QStringLiteral("print/mdesign.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    pv().lq1551 = QStringLiteral("어떤프린터");
    SpecialPrintDialog &d = open("인쇄_시방");
    click(d, "도트");  // on the type already ticked: the footer stays
    EXPECT_EQ(in<QLineEdit>(d, "아래여백")->text(), QStringLiteral("3000"));
    click(d, "잉크젯");
    EXPECT_EQ(in<QLineEdit>(d, "아래여백")->text(), QStringLiteral("-4000"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    auto *setup = in<QPlainTextEdit>(d, "프린터설정문");
    EXPECT_EQ(setup->toPlainText(), QStringLiteral("DEVICE=\nORIENTATION=0"));
    setup->setFocus();
    setup->selectAll();
    QTest::keyClicks(setup, QStringLiteral("DEVICE=X"));
    d.close();
    EXPECT_EQ(report::Layout::load(path)->printerSetup(), QStringLiteral("DEVICE=X"));
}

TEST_F(SpecialDialogTest, DefaultPositionsSaveAndRestoreTheWholeLayout)
{
    settingsRows({{"mdesign", 1, 8000, 0, 3, ""}});
    SpecialPrintDialog &d = open("인쇄_시방");
    prompter.answers = {documents::Answer::Yes};
    QTest::mouseClick(in<QLabel>(d, "물결"), Qt::LeftButton);
    EXPECT_EQ(prompter.told.value(0), QStringLiteral("현재값을 저장 하시겠습니까?"));
    QFile saved(program.folder.file(QStringLiteral("print/default/mdesign.json")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile layout(program.folder.file(QStringLiteral("print/mdesign.json")));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), layout.readAll());
    // A "no" copies nothing.
    saved.close();
    layout.close();
    QFile::remove(saved.fileName());
    QTest::mouseClick(in<QLabel>(d, "물결"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(saved.fileName()));

    // The restore (a hidden label) copies the saved file back whole.
    prompter.answers = {documents::Answer::Yes};
    QTest::mouseClick(in<QLabel>(d, "물결"), Qt::LeftButton);
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
    layout.write("{\"records\": []}");
    layout.close();
    auto *restore = in<QLabel>(d, "기본값복원");
    EXPECT_FALSE(restore->isVisible());
    restore->show();
    prompter.told.clear();
    prompter.answers = {documents::Answer::Yes};
    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_EQ(prompter.told.value(0), QStringLiteral("원래값을 복원 하시겠습니까?"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_EQ(layout.readAll(), saved.readAll());
}

TEST_F(SpecialDialogTest, CaptionsOfTheSmallDialogs)
{
    settingsRows({{"mdesign", 1, 8000, 0, 3, ""}});
    struct Case {
        const char *dialog, *topTip;
        bool adjustLabels;
    };
    for (const Case c : {Case{"인쇄_시방", "2000씩 증가 하면 1Cm 씩 윗여백이 줄어듭니다!!!", false},
                         Case{"인쇄_gxrs", "2000씩 증가 하면 1Cm 씩 윗여백이 줄어듭니다!!!", true},
                         Case{"인쇄_XGRA", "2000씩 증가 하면 10 미리씩 윗여백이 줄어듭니다!!!", true}}) {
        SCOPED_TRACE(c.dialog);
        SpecialPrintDialog &d = open(c.dialog);
        EXPECT_EQ(in<QCheckBox>(d, "도트")->text(), QStringLiteral("도 트"));
        EXPECT_EQ(in<QLabel>(d, "도트여백라벨")->text(), QStringLiteral("윗여백"));
        EXPECT_EQ(in<QLabel>(d, "아래여백라벨")->text(), QStringLiteral("하단여백"));
        EXPECT_EQ(in<QLabel>(d, "좌우여백라벨")->text(), QStringLiteral("좌측여백"));
        EXPECT_EQ(in<QLineEdit>(d, "잉크젯여백")->toolTip(), QString::fromUtf8(c.topTip));
        EXPECT_EQ(in<QLineEdit>(d, "아래여백")->toolTip(), QStringLiteral("20씩 증가 하면 1 미리씩 하단여백이 줄어듭니다!!!"));
        EXPECT_FALSE(in(d, "인쇄양식1")->isVisible());
        EXPECT_FALSE(in(d, "도트여백스핀")->isVisible());
        EXPECT_TRUE(in(d, "프린터목록")->isVisible());
        QStringList labels;
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->isVisible())
                labels << l->text();
        EXPECT_EQ(labels.contains(QStringLiteral("조    정")), c.adjustLabels);
        EXPECT_EQ(labels.contains(QStringLiteral("프린터선택")), QString::fromUtf8(c.dialog) == u"인쇄_시방");
        d.close();
    }
}

TEST_F(SpecialDialogTest, TheMixTableDialogSendsOtherNamesToTheirDrivers)
{
    settingsRows({{"XRSCHART", 1, 8000, 0, 3, ""}, {"MDESIG1", 1, 8000, 0, 3, ""}});
    program.writeLayout(QStringLiteral("print"), QStringLiteral("MDESIG1"),
                        labelledLayout(QStringLiteral("두번째 배합표"), {QStringLiteral("type")}));
    program.kdbf->createTable(store::TableDef(QStringLiteral("XBAR"), {C("docuno", 12), store::FieldDef::date(QStringLiteral("tdate"))}));
    shell::session().open(8, *program.kdbf, QStringLiteral("XBAR"));

    pv().finame = QStringLiteral("XRSCHART");
    SpecialPrintDialog &a = open("인쇄_시방");
    click(a, "미리보기");
    a.close();
    pv().finame = QStringLiteral("MDESIG1");
    SpecialPrintDialog &b = open("인쇄_시방");
    click(b, "미리보기");
    b.close();
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_TRUE(output.runs[0].allTexts().contains(QStringLiteral("X - R 관 리 도")));
    EXPECT_TRUE(output.runs[1].allTexts().contains(QStringLiteral("두번째 배합표")));
    EXPECT_EQ(printedMixes(output.runs[1]).size(), 9);
}

TEST_F(SpecialDialogTest, ARightClickOnAChartDialogOpensItsLayout)
{
    settingsRows({{"XRSCHART", 1, 8000, 0, 3, ""}});
    QStringList opened;
    auto saved = layoutDesignerOpener();
    layoutDesignerOpener() = [&](const QString &path, QWidget *) { opened << QFileInfo(path).fileName(); };
    pv().finame = QStringLiteral("XRSCHART");
    SpecialPrintDialog &a = open("인쇄_gxgr");
    QTest::mouseClick(&a, Qt::RightButton, {}, QPoint(2, 2));
    a.close();
    global(QStringLiteral("his_gra")) = 1;
    SpecialPrintDialog &b = open("인쇄_XGRA");
    QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(2, 2));
    b.close();
    layoutDesignerOpener() = saved;
    EXPECT_EQ(opened, (QStringList{"xrschart.json", "XRS_HISTO.json"}));
}

TEST_F(SpecialDialogTest, TheOpenFunctionShowsOneModelessDialogAndRaisesItAgain)
{
    settingsRows({{"mdesign", 1, 8000, 0, 3, ""}});
    SpecialPrintDialog *first = open인쇄_시방();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
    EXPECT_EQ(first->variant(), SpecialPrint::MixTable);
    EXPECT_EQ(open인쇄_시방(), first);
    SpecialPrintDialog *chart = openSpecialPrintDialog(SpecialPrint::ChartXgra);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->objectName(), QStringLiteral("인쇄_XGRA"));
    EXPECT_NE(chart, first);
}

// The dynamic-load chart's dialog: opened as 동하중인쇄 with finame dong1_graph.
class DongDialogTest : public SpecialDialogTest {
protected:
    DongDialogTest()
    {
        pv().finame = QStringLiteral("dong1_graph");
        program.workTable(store::TableDef(QStringLiteral("im_dong1"), {N("no", 4), N("w1ave", 6, 1)}),
                          {{{"no", 1}, {"w1ave", 0.8}}});
        for (const char *v : {"wavr_val", "wcnt1", "wSTD_VAL", "wmax_val", "wmin_val", "cavr_val", "ccnt1",
                              "cSTD_VAL", "cmax_val", "cmin_val"})
            pv().declare(QString::fromUtf8(v)) = 0.0;
        pv().var(QStringLiteral("wavr_val")) = 0.8765;
        pv().var(QStringLiteral("wcnt1")) = 30;
    }
    QByteArray layoutBytes(const char *name)
    {
        QFile f(program.folder.file(QStringLiteral("print/%1.json").arg(QString::fromUtf8(name))));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    bool printed(const PrintRun &run, const QString &text) const { return run.allTexts().contains(text); }
};

TEST_F(DongDialogTest, OpensOnTheSendingCopyAndATypeClickMovesTheFooterOnlyWhenTheTypeChanges)
{
    settingsRows({{"dong1_graph", 0, 8000, 1000, 3, ""}});
    pv().결재용 = 1;
    pv().발송용 = 0;
    SpecialPrintDialog &d = open("동하중인쇄");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("관리도인쇄"));
    // The plain windows' look: Arial and white flat text boxes.
    EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(in<QLineEdit>(d, "빈양식매수")->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));
    EXPECT_TRUE(in<QRadioButton>(d, "발송용")->isChecked());
    EXPECT_EQ(pv().발송용.integer(), 1);
    EXPECT_EQ(pv().결재칸수.integer(), 0);
    EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->toolTip(), QStringLiteral("빈 양식 인쇄 매수가 1장 이상일 때만 빈양식이 인쇄 됩니다!!"));
    EXPECT_EQ(in<QLineEdit>(d, "아래여백")->toolTip(), QStringLiteral("2000씩 증가 하면 10 미리씩 윗여백이 줄어듭니다!!!"));
    EXPECT_EQ(in<QLineEdit>(d, "좌우여백")->toolTip(), QStringLiteral("2000씩 증가 하면 1Cm 씩 좌측여백이 줄어듭니다!!!"));
    const int footer = in<QLineEdit>(d, "아래여백")->text().toInt();
    EXPECT_EQ(footer, 3000) << "the layout's footer band";
    const QByteArray before = layoutBytes("dong1_graph");
    click(d, "도트");
    click(d, "도트");
    EXPECT_EQ(in<QLineEdit>(d, "아래여백")->text().toInt(), footer + 7000) << "moved once";
    click(d, "잉크젯");
    EXPECT_EQ(in<QLineEdit>(d, "아래여백")->text().toInt(), footer);
    d.close();
    EXPECT_EQ(layoutBytes("dong1_graph"), before) << "the source layout is never written";
}

// A chart layout without a page footer: the type clicks have no footer to move and store 0.
TEST_F(DongDialogTest, ATypeClickOnALayoutWithoutAFooterStoresNoFooterHeight)
{
    report::Layout chart = labelledLayout(QStringLiteral("동하중"));
    std::erase_if(chart.records,
                  [](const report::Record &r) { return r.objtype == report::kBand && r.objcode == report::kPageFooter; });
    ASSERT_FALSE(chart.pageFooterHeight());
    program.writeLayout(QStringLiteral("print"), QStringLiteral("dong1_graph"), chart);
    settingsRows({{"dong1_graph", 0, 8000, 3000, 3, ""}});
    SpecialPrintDialog &d = open("동하중인쇄");
    for (const char *type : {"도트", "잉크젯", "도트"}) {
        SCOPED_TRACE(type);
        click(d, type);
        EXPECT_EQ(in<QLineEdit>(d, "아래여백")->text().toInt(), 0);
        EXPECT_EQ(shell::session().slot(kSettingsSlot).text(u"prtname").trimmed(), QStringLiteral("0"));
    }
}

TEST_F(DongDialogTest, PrintsTheChartWithItsStatisticsOrBlankFormsAndSetsTheChartFlag)
{
    settingsRows({{"dong1_graph", 1, 0, 0, 3, ""}});
    const QByteArray dong = layoutBytes("dong1_graph");
    const QByteArray sl = layoutBytes("sl_graph");
    SpecialPrintDialog *d = &open("동하중인쇄");
    in<QCheckBox>(*d, "PDF저장")->setChecked(false);
    click(*d, "미리보기");
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_EQ(pv().dong_prin.integer(), 1);
    EXPECT_TRUE(printed(output.runs[0], QStringLiteral("동하중 일평균 오차율 관리도")));
    EXPECT_TRUE(printed(output.runs[0], QStringLiteral("0.88"))) << output.runs[0].allTexts().join(u'|').toStdString();
    EXPECT_TRUE(printed(output.runs[0], QStringLiteral("30")));

    d = &open("동하중인쇄");
    in<QCheckBox>(*d, "PDF저장")->setChecked(false);
    typeInto(in<QLineEdit>(*d, "빈양식매수"), QStringLiteral("3"));
    click(*d, "인쇄");
    ASSERT_EQ(output.runs.size(), 4u) << "three blank forms";
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(printed(output.runs[i], QStringLiteral("동하중 일평균 오차율 관리도")));
        EXPECT_FALSE(printed(output.runs[i], QStringLiteral("0.88")));
        EXPECT_EQ(output.runs[i].request.prtView, kPrinter);
    }
    EXPECT_EQ(layoutBytes("dong1_graph"), dong);
    EXPECT_EQ(layoutBytes("sl_graph"), sl);

    // Any other type prints the other chart and clears the flag.
    pv().finame = QStringLiteral("XRSCHART");
    d = &open("동하중인쇄");
    in<QCheckBox>(*d, "PDF저장")->setChecked(false);
    click(*d, "미리보기");
    ASSERT_EQ(output.runs.size(), 5u);
    EXPECT_EQ(pv().dong_prin.integer(), 0);
    EXPECT_TRUE(printed(output.runs[4], QStringLiteral("관 리 도 그 래 프")));
}

TEST_F(DongDialogTest, AHeldLockAtClosingIsToldAndARightClickOpensTheTypesLayout)
{
    settingsRows({{"dong1_graph", 1, 8000, 0, 3, ""}});
    SpecialPrintDialog &d = open("동하중인쇄");
    QString opened;
    auto saved = layoutDesignerOpener();
    layoutDesignerOpener() = [&opened](const QString &path, QWidget *) { opened = path; };
    QTest::mouseClick(&d, Qt::RightButton, {}, QPoint(2, 2));
    layoutDesignerOpener() = saved;
    EXPECT_TRUE(opened.endsWith(QStringLiteral("print/dong1_graph.json"))) << opened.toStdString();
    typeInto(in<QLineEdit>(d, "도트여백"), QStringLiteral("6000"));
    store::Session other({.retries = 1, .retrySleepMs = 1});
    store::Database &tdbf = other.openDatabase(program.folder.path(), QStringLiteral("ZNQC_TDBF"));
    ASSERT_EQ(tdbf.backend().beginWrite(), store::LockResult::Granted);
    d.close();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("저장하지 못했습니다")));
    EXPECT_TRUE(shell::session().slot(kSettingsSlot).hasPending());
    tdbf.backend().rollback();
}
