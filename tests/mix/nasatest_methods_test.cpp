// The W/C estimation form's older methods, called by name as the program would: the series
// load, the in-form mix calculation over the stored rule rows, the print of page 1 and the
// workbook export with its chart picture.
#include "mix/NasatestForm.h"

#include "nasatest_fixture.h"
#include "platform/ui/form_methods.h"
#include "report_capture.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>

namespace vmz::test {
namespace {

class NasatestMethodsTest : public NasatestFormTest {
protected:
    void call(const char *method) { ASSERT_TRUE(ui::callFormMethod(form.get(), QString::fromUtf8(method))) << method; }
    int rowsOf(const QString &table, double size)
    {
        return stored(QStringLiteral("SELECT count(*) FROM %1 WHERE vmz_val(msx) = 1 AND size = ?").arg(table), {size})
            .first()
            .first()
            .toInt();
    }
    // The text of a cell of the workbook's first sheet (its <v> value), "" when absent.
    static QString cell(const QString &book, const QString &ref)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, zipfile, re\n"
                                "x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
                                "m = re.search(r'<c r=\"%1\"[^>]*><v>([^<]*)</v>', x)\n"
                                "print(m.group(1) if m else '')")
                     .arg(ref),
                 book});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

TEST_F(NasatestMethodsTest, SeriesLoadAndTheInFormCalculation)
{
    // A document without a spec text of mix 2, of a size the series has no rules for.
    rows("MDESIGN", {{{"msx", "001"}, {"code", 2}, {"gmax", "20"}, {"hcgd", 24}, {"slmp", 150}}});
    QVariantMap fields = design();
    fields.insert("type", "");
    fields.insert("sno", 2);
    addDocument(fields);
    mix::NasatestForm &f = open();
    call("db_open");
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));
    f.s_save();
    EXPECT_EQ(saved("gu").toString().trimmed(), QStringLiteral("20 24150"));  // slump 150 keeps its 3 digits
    EXPECT_TRUE(f.findChild<QRadioButton *>(QStringLiteral("건축공식"))->isChecked());

    prompter.told.clear();
    EXPECT_FALSE(f.gaesan2());
    // In the order met; no gravel-share row of size 20 ends it before the air and temperature.
    const QString band = QStringLiteral("20mm골재-강도 24의 ");
    EXPECT_EQ(prompter.told, (QStringList{QStringLiteral("[S/A,물]에서") + band + QStringLiteral("DATA입력를 확인 하십시오 "),
                                          band + QStringLiteral("할증계수입력을 확인 하십시오 "),
                                          band + QStringLiteral("C2,C3사용량을 확인 하십시오 "),
                                          band + QStringLiteral("SLUMP보정을 확인 하십시오 ")}));
    // The fallback rows are stored: copies of size 25 and the formula row of the size alone.
    EXPECT_EQ(rowsOf(QStringLiteral("MIXDATA"), 20), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("DESLW2"), 20), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("DEWCIP"), 20), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("TESLW2"), 20), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("DEAIRON"), 20), 0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT pwc FROM MIXDATA WHERE size = 20")).first().first().toDouble(), 55);
    f.s_save();
    EXPECT_EQ(saved("type").toString().trimmed(), QStringLiteral("20-  24-150"));
    EXPECT_DOUBLE_EQ(saved("moslmp").toDouble(), 150);  // the slump in mm
    EXPECT_DOUBLE_EQ(saved("wcsa").toDouble(), 2.9);

    // Over its own size it runs to its end; the design copy has no gravel kind of 25.
    session().slot(1).setValue(u"type", QStringLiteral("25-24-150"));
    prompter.told.clear();
    EXPECT_TRUE(f.gaesan2());
    EXPECT_EQ(prompter.told,
              QStringList{QStringLiteral("25mm에 대한 밀도이 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!! ")});
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("BGADO")).number(), 27.6);
    EXPECT_EQ(pv().var(QStringLiteral("TTYPE")).text(), QStringLiteral("25- 24-150"));
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("WCP")).number(), 0);  // the document has no nasate1 constants

    // The form holds the workstation's constants in slot 30: the document's row gives the
    // building formula its terms.
    ASSERT_TRUE(session().isOpen(mix::kFormulaConstantsSlot));
    store::Cursor &constants = session().slot(mix::kFormulaConstantsSlot);
    constants.append();
    constants.setValue(u"docuno", kDoc);
    constants.setValue(u"분자", 20.0);
    constants.setValue(u"분모", 0.5);
    ASSERT_EQ(constants.commit().status, store::CommitStatus::Done);
    session().select(1);
    EXPECT_TRUE(f.gaesan2());
    EXPECT_GT(pv().var(QStringLiteral("WCP")).number(), 0);
}

TEST_F(NasatestMethodsTest, PrintOfPageOneFiveTimes)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("NASATEST1.json")));
    addDocument(design());
    open();
    PdfOutput output(program->path(QStringLiteral("page1.pdf")));
    call("배합설계인쇄");
    EXPECT_EQ(output.runs, 5);
    EXPECT_TRUE(output.ok) << output.error.toStdString();
    EXPECT_TRUE(output.texts.contains(kDoc));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
}

TEST_F(NasatestMethodsTest, WorkbookAndChartPicture)
{
    QVariantMap fields = design();
    for (const auto &[name, value] : {std::pair{"wc1", 45.0}, {"wc2", 50.0}, {"wc3", 55.0}, {"s11", 36.0}, {"s12", 36.0},
                                      {"s13", 36.0}, {"s21", 31.0}, {"s22", 31.0}, {"s23", 31.0}, {"s31", 27.0},
                                      {"s32", 27.0}, {"s33", 27.0}})
        fields.insert(QString::fromLatin1(name), value);
    addDocument(fields);
    mix::NasatestForm &f = open();
    f.화면계산표시();
    const double mostr = saved("mostr").toDouble();
    ASSERT_GT(mostr, 0);
    const QString book = f.엑셀();
    ASSERT_FALSE(book.isEmpty());
    EXPECT_TRUE(book.endsWith(QStringLiteral("mdbf/NEW_nasaGR.xlsx")));
    store::Cursor &rows = session().slot(mix::kChartRowsSlot);
    rows.first();
    for (int i = 0; i < 3; ++i)
        rows.next();
    EXPECT_DOUBLE_EQ(rows.number(u"rr"), mostr);  // row 4 takes the target strength
    const double targetWc = rows.number(u"wc");
    EXPECT_EQ(cell(book, QStringLiteral("AD322")), QStringLiteral("45"));
    EXPECT_EQ(cell(book, QStringLiteral("AD324")), QStringLiteral("55"));
    EXPECT_EQ(cell(book, QStringLiteral("AF323")), QStringLiteral("31"));
    for (const char *ref : {"AD325", "AD328"})
        EXPECT_DOUBLE_EQ(cell(book, QString::fromLatin1(ref)).toDouble(), targetWc) << ref;
    EXPECT_DOUBLE_EQ(cell(book, QStringLiteral("AF325")).toDouble(), mostr);
    EXPECT_TRUE(cell(book, QStringLiteral("AD329")).isEmpty());
    const QImage picture(program->path(QStringLiteral("mdbf/NEW_NASA.png")));
    EXPECT_EQ(picture.size(), QSize(800, 600));
    auto *shown = f.findChild<QLabel *>(QStringLiteral("엑셀그림"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->pixmap().size(), QSize(800, 600));
}

TEST_F(NasatestMethodsTest, DeclaringTheOlderReportNamesKeepsTheLiveTexts)
{
    addDocument(design());
    mix::NasatestForm &f = open();
    f.화면계산표시();
    const QString fcr = pv().var(QStringLiteral("PRT103")).text();
    ASSERT_FALSE(fcr.isEmpty());
    ASSERT_FALSE(pv().find(QStringLiteral("PRT430")));
    call("pr_var");
    EXPECT_TRUE(pv().find(QStringLiteral("PRT430")));
    EXPECT_TRUE(pv().find(QStringLiteral("TWCPR2")));
    EXPECT_EQ(pv().var(QStringLiteral("PRT103")).text(), fcr);
}

}  // namespace
}  // namespace vmz::test
