// The print-settings row: its key, the row gul finds or creates, the globals it publishes,
// the browse window of brows.txt, the printer offsets and the layout folder of a style.
#include "printing/SeoBrowseDialog.h"
#include "printing/print_settings.h"
#include "printing_test_util.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTimer>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

TEST(PrintSettingsKey, AggregateTypesAreKeyedBySizeCode)
{
    const struct {
        const char *finame;
        const char *agg;
        const char *key;
    } cases[] = {
        {"GRADE25", "25-19", "GRADE25"},      // first two bytes of the specification
        {"GRADE25", "40mm", "GRADE40"},
        {"NEWGR25", "25mm", "NEWGR25"},
        {"GRADE25", "", "GRADE"},             // no specification: the bare five letters
        {"NEWGR25", "", "NEWGR"},
        {"AGG40", "25mm", "AGG25"},
        {"AGG40", "", "AGG"},
        {"GRADE5", "잔골재", "GRADE505"},      // fine aggregate
        {"GRADE5", "  잔골재", "GRADE505"},    // leading blanks do not hide the letter
        {"GRADE5", "부순모래", "GRADE5051"},    // crushed sand
        {"NEWGR5", "부순모래", "NEWGR5051"},
        {"GUNIT", "25mm", "GUNIT25"},
        {"NO200", " 25mm", "NO200 2"},        // otherwise the bytes as stored, blanks included
        {"SAND", "골재", "SAND골"},            // one Hangul letter is two bytes
        {"JUMTO", "2잔", "JUMTO2"},           // a Hangul letter that would be cut is left out
        {"LOS", "", "LOS"},
        {"JNO", "40", "JNO40"},
        {"ANJUNG", "잔", "ANJUNG05"},
        {"YUNSUK", "부", "YUNSUK051"},
        {"YUHAE", "19", "YUHAE19"},
        {"IPTEST", "13mm", "IPTEST13"},
        {"yuhae", "잔골재", "yuhae"},          // other letter case: the type itself
        {"Grade5", "잔골재", "Grade5"},
        {"GRADE5A", "잔골재", "GRADE5A"},      // not one of the fifteen
        {"DONG", "25mm", "DONG"},
        {"HJBHAP", "", "HJBHAP"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printSettingsKey(QString::fromUtf8(c.finame), QString::fromUtf8(c.agg)), QString::fromUtf8(c.key))
            << c.finame << " / " << c.agg;
}

TEST(PrintSettingsKey, StoredKeysServeWithoutBlanksAndLetterCase)
{
    EXPECT_TRUE(settingsKeyMatches(u"grade505   ", u"GRADE505"));
    EXPECT_TRUE(settingsKeyMatches(u"  DONG", u"dong"));
    EXPECT_FALSE(settingsKeyMatches(u"GRADE5051", u"GRADE505"));  // whole keys, not prefixes
    EXPECT_FALSE(settingsKeyMatches(u"GRADE50", u"GRADE505"));
}

TEST(ApprovalCaptions, FirstCaptionLandsInTheHighestGlobalOfItsSet)
{
    pv().reset();
    const std::array<QString, 5> captions{QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"),
                                          QStringLiteral("라"), QStringLiteral("마")};
    const struct {
        int no1;
        std::vector<std::pair<const char *, const char *>> set;
    } cases[] = {
        {1, {{"결재11", "가"}}},
        {2, {{"결재22", "가"}, {"결재21", "나"}}},
        {3, {{"결재33", "가"}, {"결재32", "나"}, {"결재31", "다"}}},
        {4, {{"결재44", "가"}, {"결재43", "나"}, {"결재42", "다"}, {"결재41", "라"}}},
        {5, {{"결재55", "가"}, {"결재54", "나"}, {"결재53", "다"}, {"결재52", "라"}, {"결재51", "마"}}},
    };
    for (const auto &c : cases) {
        for (int n = 1; n <= 5; ++n)
            for (int k = 1; k <= n; ++k)
                pv().var(approvalCaptionGlobal(n, k)) = QStringLiteral("전");
        publishApprovalCaptions(c.no1, captions);
        int changed = 0;
        for (int n = 1; n <= 5; ++n)
            for (int k = 1; k <= n; ++k)
                changed += pv().var(approvalCaptionGlobal(n, k)).text() != QStringLiteral("전");
        EXPECT_EQ(changed, c.no1) << "other sets keep what earlier jobs gave them, no1 " << c.no1;
        for (const auto &[global, caption] : c.set)
            EXPECT_EQ(pv().var(QString::fromUtf8(global)).text(), QString::fromUtf8(caption)) << global;
    }
    EXPECT_EQ(approvalCaptionGlobal(3, 1), QStringLiteral("결재31"));
}

class GulTest : public ::testing::Test {
protected:
    store::Cursor &seo() { return shell::session().slot(40); }

    void addRow(const QVariantMap &row)
    {
        seo().append();
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            seo().setValue(it.key(), it.value());
        ASSERT_TRUE(seo().commit().ok());
    }

    // An open aggregate form's table in slot 1 on a document of specification `agg`.
    void aggregateDocument(const QString &type, const QString &agg)
    {
        program.workTable(store::TableDef(type, {C("docuno", 10), C("agg", 20)}),
                          {{{"docuno", "2016010101"}, {"agg", agg}}});
        pv().finame = type;
    }

    ProgramFolder program;
};

TEST_F(GulTest, FirstPrintOfATypeCreatesTheDefaultRow)
{
    pv().finame = QStringLiteral("DONG");
    gul();
    EXPECT_EQ(shell::session().selected(), 40);
    ASSERT_TRUE(seo().onRow());
    EXPECT_TRUE(seo().hasPending()) << "the new row waits for the next commit of slot 40";
    EXPECT_EQ(seo().text(u"seo"), QStringLiteral("DONG"));
    EXPECT_EQ(seo().number(u"no1"), 3);
    EXPECT_EQ(seo().text(u"man1"), QStringLiteral("작  성"));
    EXPECT_EQ(seo().text(u"man2"), QStringLiteral("검  토"));
    EXPECT_EQ(seo().text(u"man3"), QStringLiteral("승  인"));
    EXPECT_EQ(seo().text(u"man4"), QString());
    EXPECT_EQ(seo().text(u"seono"), QString());
    EXPECT_EQ(seo().number(u"prt_type"), 0);
    EXPECT_EQ(seo().number(u"t1_margin"), 0);
    EXPECT_EQ(seo().number(u"t2_margin"), 0);
    EXPECT_EQ(pv().결재칸수.integer(), 3);
    EXPECT_EQ(pv().결재33.text(), QStringLiteral("작  성"));
    EXPECT_EQ(pv().결재32.text(), QStringLiteral("검  토"));
    EXPECT_EQ(pv().결재31.text(), QStringLiteral("승  인"));
    EXPECT_EQ(pv().yang1.text(), QString());

    gul();  // the buffered row is found again, not appended twice
    EXPECT_EQ(seo().count(), 1);
}

TEST_F(GulTest, StoredRowWithBlanksAndOtherCaseServesTheKey)
{
    addRow({{"seo", "DONG"}, {"no1", 1}, {"man1", "담당"}});
    addRow({{"seo", "grade505   "}, {"no1", 2}, {"man1", "작성"}, {"man2", "승인"}, {"seono", "KS-05"}});
    addRow({{"seo", "GRADE505"}, {"no1", 4}, {"seono", "둘째"}});  // a second row of the key: the first wins
    aggregateDocument(QStringLiteral("GRADE5"), QStringLiteral("잔골재"));
    gul();
    EXPECT_EQ(seo().count(), 3) << "no row added";
    EXPECT_EQ(text::trimBoth(seo().text(u"seo")), QStringLiteral("grade505"));
    EXPECT_EQ(pv().finame1.text(), QStringLiteral("GRADE505"));
    EXPECT_EQ(pv().yang1.text(), QStringLiteral("KS-05"));
    EXPECT_EQ(pv().결재칸수.integer(), 2);
    EXPECT_EQ(pv().결재22.text(), QStringLiteral("작성"));
    EXPECT_EQ(pv().결재21.text(), QStringLiteral("승인"));
}

TEST_F(GulTest, AggregateRowsBySizeCode)
{
    addRow({{"seo", "GRADE25"}, {"no1", 1}, {"man1", "25용"}});
    addRow({{"seo", "GRADE40"}, {"no1", 1}, {"man1", "40용"}});
    aggregateDocument(QStringLiteral("GRADE25"), QStringLiteral("40-25-150"));
    gul();
    EXPECT_EQ(pv().결재11.text(), QStringLiteral("40용"));
    EXPECT_EQ(pv().finame1.text(), QStringLiteral("GRADE40"));
}

TEST_F(GulTest, OtherTypesLeaveFiname1Alone)
{
    pv().finame = QStringLiteral("yuhae");
    pv().finame1 = QStringLiteral("yuhae");
    program.workTable(store::TableDef(QStringLiteral("yuhae"), {C("docuno", 10), C("agg", 20)}),
                      {{{"docuno", "2016010101"}, {"agg", "잔골재"}}});
    gul();
    EXPECT_EQ(text::trimBoth(seo().text(u"seo")), QStringLiteral("yuhae"));
    EXPECT_EQ(pv().finame1.text(), QStringLiteral("yuhae"));
}

TEST_F(GulTest, SendingCopyPrintsNoBoxesButKeepsCaptionsAndFormNumber)
{
    addRow({{"seo", "DONG"}, {"no1", 2}, {"man1", "작성"}, {"man2", "승인"}, {"seono", "QF-7"}});
    pv().finame = QStringLiteral("DONG");
    pv().발송용 = 1;
    gul();
    EXPECT_EQ(pv().결재칸수.integer(), 0);
    EXPECT_EQ(pv().yang1.text(), QStringLiteral("QF-7"));
    EXPECT_EQ(pv().결재22.text(), QStringLiteral("작성"));
}

TEST_F(GulTest, NoBoxesSetsNoCaption)
{
    addRow({{"seo", "DONG"}, {"no1", 0}, {"man1", "작성"}});
    pv().finame = QStringLiteral("DONG");
    pv().결재11 = QStringLiteral("앞서");
    gul();
    EXPECT_EQ(pv().결재칸수.integer(), 0);
    EXPECT_EQ(pv().결재11.text(), QStringLiteral("앞서"));
}

TEST_F(GulTest, BrowseWindowOfBrowsTxtEditsTheRowOfThisJob)
{
    addRow({{"seo", "AIR"}, {"no1", 1}});
    addRow({{"seo", "DONG"}, {"no1", 1}, {"seono", "구번호"}});
    QFile marker(program.folder.file(QStringLiteral("brows.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    pv().finame = QStringLiteral("DONG");

    int shownOnRow = -1;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<SeoBrowseDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTableView *grid = dialog->grid();
        shownOnRow = grid->currentIndex().row();
        QAbstractItemModel *m = grid->model();
        const int seono = seo().fieldNames().indexOf(QStringLiteral("seono"));
        EXPECT_TRUE(m->setData(m->index(1, seono), QStringLiteral("새번호")));
        // The user wanders to another row before closing.
        EXPECT_TRUE(m->setData(m->index(0, seono), QStringLiteral("AIR번호")));
        dialog->accept();
    });
    gul();
    EXPECT_EQ(shownOnRow, 1) << "the window opens on the row of the job";
    EXPECT_EQ(pv().yang1.text(), QStringLiteral("새번호")) << "edits take effect in the same print job";
    EXPECT_EQ(text::trimBoth(seo().text(u"seo")), QStringLiteral("DONG"));
    EXPECT_TRUE(seo().hasPending()) << "edits go into the table buffer";
}

TEST_F(GulTest, PrinterOffsetsOfTheRow)
{
    const struct {
        int prtType;
        double t1, t2;
        const char *prtmodel;
        double top, left;
    } cases[] = {
        {1, 300, 100, "  250", 300, 250},  // dot-matrix: t1_margin
        {0, 300, 100, "-120 ", 100, -120}, // ink-jet: t2_margin; the left offset may be negative
        {0, 0, 0, "LQ-1550", 0, 0},        // a printer model name in the first row: no offset
        {1, 50, 0, "150LQ", 50, 150},      // a name beginning with digits: those digits
        {0, 0, 0, "", 0, 0},
    };
    for (const auto &c : cases) {
        addRow({{"seo", "X"}, {"prt_type", c.prtType}, {"t1_margin", c.t1}, {"t2_margin", c.t2},
                {"prtmodel", QString::fromUtf8(c.prtmodel)}});
        seo().last();
        const PrinterOffsets o = printerOffsets(seo());
        EXPECT_EQ(o.top, c.top) << c.prtmodel;
        EXPECT_EQ(o.left, c.left) << c.prtmodel;
    }
}

TEST(PrintLoad, LayoutFolderOfTheStyle)
{
    pv().reset();
    const struct {
        int style;
        const char *folder;
    } cases[] = {{1, "print"}, {2, "print_j"}, {3, "print_k"}, {0, "print"}, {4, "print"}};
    for (const auto &c : cases) {
        pv().인쇄양식 = c.style;
        pv().인쇄작업 = 0;
        print_load();
        EXPECT_EQ(pv().foldername.text(), QString::fromUtf8(c.folder));
        EXPECT_EQ(pv().인쇄작업.integer(), 1);
    }
}

}  // namespace
