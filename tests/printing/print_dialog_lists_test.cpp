// The print dialog's list, range, copies, approval copy and lot filter.
#include "print_dialog_fixture.h"

using namespace vmz;
using namespace vmz::printing;

namespace {

// Checks what the print dialog shows and sets before anything reaches paper. Two plain tests call
// the rule functions directly, with tables of inputs and expected results. The others use the
// fixture: they open a form, press its print button, change controls and compare the widgets with
// the globals behind pv(). Since those globals outlive a dialog, several tests first plant a
// leftover value and then check whether opening keeps or resets it.
TEST(PrintList, TheFirstRuleThatFitsGivesTheColumns)
{
    // The expected columns carry the rule's own spelling: this list has AGG, yet SAND still
    // expects agg. NEWGR25 and SAND share these fields but get rules 2 and 4, so the type decides
    // between them.
    const QStringList aggTable{"docuno", "tdate", "AGG", "nap", "lot"};
    const QStringList typeTable{"docuno", "tdate", "type", "nap"};
    // An empty source means that the rule names no other table to list. Rule 0 stands for no
    // match. The field lists matter as well as the type: WASH gets a date column with tdate among
    // its fields and just the number without it.
    const struct {
        const char *type;
        QStringList fields;
        int rule;
        QStringList columns;  // header:field
        const char *source;
        // Whether the rule asks for mde_use to be switched off. JUNG and PYUN have the same fields
        // and columns and differ in the rule number and in this flag.
        bool mdeOff;
    } cases[] = {
        {"MDESIGN", {"code"}, 1, {"코드:code", "규격:type", "W/B%:wc", "S/a%:sa"}, "", false},
        {"newgr5", aggTable, 2, {"서류번호:docuno", "로트크기:lot"}, "", false},
        {"NEWGR25", aggTable, 2, {"서류번호:docuno", "로트크기:lot"}, "", false},
        {"JAJE1", {"docuno"}, 3, {"서류번호:docuno", "시험일자:tdate", "규격명:agg", "납품처:nap"}, "jaje", true},
        {"JAJEM", {"docuno"}, 3, {"서류번호:docuno", "시험일자:tdate", "규격명:agg", "납품처:nap"}, "jaje", true},
        {"SAND", aggTable, 4, {"서류번호:docuno", "시험일자:tdate", "규격명:agg", "납품처:nap"}, "", true},
        {"JUNG", {"docuno", "tdate", "man"}, 5, {"서류번호:docuno", "시험일자:tdate", "시험자:man"}, "", true},
        {"CMPT", typeTable, 6, {"서류번호:docuno", "시험일자:tdate", "규격명:type", "납품처:nap"}, "", false},
        {"STTEST", {"docuno", "jdate"}, 7, {"서류번호:docuno", "시험일자:jdate"}, "", true},
        {"SUKTAN", {"docuno", "tdate"}, 7, {"서류번호:docuno", "시험일자:tdate"}, "", true},
        {"GCRE", {"docuno", "CDATE"}, 8, {"서류번호:docuno", "시험일자:CDATE"}, "", false},
        {"회수수", {"docuno"}, 9, {"서류번호:docuno", "시험일자:접수일자", "발급일자:발급일자", "시험기관:시험기관"}, "", false},
        {"PYUN", {"docuno", "tdate", "man"}, 10, {"서류번호:docuno", "시험일자:tdate", "시험자:man"}, "", false},
        {"BLTEST", {"docuno", "tdate", "type", "sanji", "man"}, 11,
         {"서류번호:docuno", "시험일자:tdate", "채취장소:sanji", "시험자:man"}, "", false},
        {"wpt", {"docuno", "tdate", "man", "sugu"}, 11, {"서류번호:docuno", "시험일자:tdate", "시험자:man", "사용수구분:sugu"}, "", false},
        {"UWAT", {"docuno", "tdate", "sanji", "sugu"}, 11,
         {"서류번호:docuno", "시험일자:tdate", "채취장소:sanji", "사용수구분:sugu"}, "", false},
        {"susu", {"docuno", "tdate", "sanji", "man"}, 11, {"서류번호:docuno", "시험일자:tdate", "채취장소:sanji", "시험자:man"}, "", false},
        {"ADREP", {"docuno", "tdate", "com", "pm", "type", "msx"}, 11,
         {"서류번호:docuno", "시험일자:tdate", "제조회사:com", "제품명:pm"}, "", false},
        // No rule: the number and the date where the table has them.
        {"WASH", {"docuno", "tdate", "x"}, 0, {"서류번호:docuno", "시험일자:tdate"}, "", false},
        {"WASH", {"docuno"}, 0, {"서류번호:docuno"}, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const ListRule r = listRuleFor(QString::fromUtf8(c.type), c.fields);
        EXPECT_EQ(r.rule, c.rule);
        QStringList columns;
        // Header and field are joined into one string, so a single list comparison covers the
        // order, the captions and the fields.
        for (const ListColumn &col : r.columns)
            columns << col.header + QLatin1Char(':') + col.field;
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(r.source, QString::fromUtf8(c.source));
        EXPECT_EQ(r.mdeUseOff, c.mdeOff);
    }
}

TEST(PageSettings, FooterFollowsTheTypeOnlyWhenItChanges)
{
    // The last two arguments, 8000 and 5000, differ by 3000. Going from type 0 to 1 adds that to
    // the footer of 12000 and gives 15000, going back takes it off and gives 9000, and a click on
    // the type already chosen leaves 12000.
    const struct {
        int before, after, expected;
    } cases[] = {{0, 1, 12000 + 3000}, {1, 0, 12000 - 3000}, {1, 1, 12000}, {0, 0, 12000}};
    for (const auto &c : cases)
        EXPECT_EQ(footerAfterTypeClick(12000, c.before, c.after, 8000, 5000), c.expected) << c.before << c.after;

    // An empty name means that there is no special layout. Style 1 with h 2 gives hjbhap1 and with
    // h 3 hjbhap2, while h 1 gives a name for NHJBHAP but not for HJBHAP. The type matches in
    // either case of letters.
    const struct {
        const char *type;
        int style, h;
        const char *layout;
    } designer[] = {{"HJBHAP", 1, 2, "hjbhap1"}, {"hjbhap", 1, 3, "hjbhap2"}, {"HJBHAP", 1, 1, ""},
                    {"NHJBHAP", 1, 1, "nhjbhap"}, {"NHJBHAP", 1, 3, "nhjbhap2"}, {"NHJBHAP", 2, 1, ""},
                    {"NEWGR5", 1, 2, ""}};
    for (const auto &c : designer)
        EXPECT_EQ(fieldMixDesignerLayout(QString::fromUtf8(c.type), c.style, c.h), QString::fromUtf8(c.layout))
            << c.type << c.style << c.h;
}

}  // namespace

namespace print_dialog_tests {

TEST_F(PrintDialogTest, OpensOverItsFormWithThePresets)
{
    SmallForm &f = openForm(QStringLiteral("WASH"), kThree, {store::FieldDef::date("tdate")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    // The blank form count is carried over from the last print, unlike the number of copies, which
    // starts at 1 again.
    pv().빈양식인쇄매수 = 2;  // left by the last print
    PrintDialog &d = pressPrint();

    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("인쇄정보"));
    EXPECT_EQ(d.titleText(), QStringLiteral("인쇄정보"));
    EXPECT_EQ(d.windowModality(), Qt::WindowModal);
    EXPECT_EQ(d.pos(), QPoint(350, 150));
    EXPECT_EQ(d.parentWidget(), &f);
    EXPECT_EQ(in<QComboBox>(d, "인쇄매수")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(in<QComboBox>(d, "인쇄매수")->count(), 10);
    EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->text(), QStringLiteral("2"));
    // Both ends of the range start on the form's current document, so printing at once gives just
    // that one.
    EXPECT_EQ(in<QComboBox>(d, "몇번부터")->currentText(), QStringLiteral("2016010103"));
    EXPECT_EQ(in<QComboBox>(d, "몇번까지")->currentText(), QStringLiteral("2016010103"));
    EXPECT_FALSE(in(d, "엑셀출력")->isVisible());
    EXPECT_EQ(in<QAbstractButton>(d, "인쇄")->text(), QStringLiteral("P:인 쇄"));
    EXPECT_EQ(in<QAbstractButton>(d, "미리보기")->text(), QStringLiteral("B:미리보기"));
    EXPECT_EQ(in<QAbstractButton>(d, "종료")->text(), QStringLiteral("X:종 료"));
    // No nap and no hjang: the customer section stays disabled.
    EXPECT_FALSE(in(d, "납품처번호")->isEnabled());
    // The flag is 1 while the dialog is open; the end of this test checks that closing puts it
    // back to 0.
    EXPECT_EQ(pv().인쇄작업.integer(), 1);

    // The list: the table's documents in number order, standing on the current one.
    auto *list = in<QTableView>(d, "_grid1");
    // Fatal, because the lines below index into these rows.
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("서류번호"));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("시험일자"));
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(in<QLabel>(d, "_panel2title")->text(), QStringLiteral("인쇄 List"));

    // A row chosen: ddocuno and the range follow, the record of slot 1 stays.
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2016010101"));
    EXPECT_EQ(in<QComboBox>(d, "몇번부터")->currentText(), QStringLiteral("2016010101"));
    EXPECT_EQ(in<QComboBox>(d, "몇번까지")->currentText(), QStringLiteral("2016010101"));
    EXPECT_EQ(text::trimBoth(f.table().text(u"docuno")), QStringLiteral("2016010103"));

    click(d, "종료");
    // The closed dialog is removed by a deferred delete. Without handing out that event here,
    // findChild would still return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.findChild<PrintDialog *>(), nullptr);
    EXPECT_EQ(pv().인쇄작업.integer(), 0);
}

TEST_F(PrintDialogTest, TheListsOfTheTypesThatReadAnotherTableOrDate)
{
    // JAJE1 and JAJEM list the material table jaje, whatever their report.
    program.kdbf->createTable(store::TableDef(QStringLiteral("jaje"),
                                              {C("docuno", 10), store::FieldDef::date("tdate"), C("agg", 20), C("nap", 20)}));
    // Slot 31, because openForm uses slot 30 for its own filling and closes it again.
    store::Cursor &j = shell::session().open(31, *program.kdbf, QStringLiteral("jaje"), QStringLiteral("j"));
    for (const char *n : {"2016020101", "2016020102"}) {
        j.append();
        j.setValue(u"docuno", QString::fromUtf8(n));
    }
    ASSERT_TRUE(j.commit().ok());
    // The form's own table holds one document and jaje two, so the row count of 2 below shows
    // which table the list was read from.
    openForm(QStringLiteral("JAJE1"), {QStringLiteral("2016010101")});
    // Set to 1 beforehand, so that the 0 checked below can come only from opening the dialog.
    pv().mde_use = 1;
    PrintDialog &d = pressPrint();
    auto *list = in<QTableView>(d, "_grid1");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("2016020102"));
    EXPECT_EQ(list->model()->columnCount(), 4);
    EXPECT_EQ(pv().mde_use.integer(), 0);
    d.close();
    form.reset();

    // STTEST without tdate dates its documents by jdate.
    openForm(QStringLiteral("STTEST"), {QStringLiteral("2016030101")}, {store::FieldDef::date("jdate")},
             {{{"jdate", QDate(2016, 3, 1)}}});
    PrintDialog &s = pressPrint();
    auto *dated = in<QTableView>(s, "_grid1");
    // The caption is the same as for tdate; only the field behind it changes to jdate.
    EXPECT_EQ(dated->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("시험일자"));
    EXPECT_TRUE(dated->model()->index(0, 1).data().toString().contains(QStringLiteral("2016")));
}

TEST_F(PrintDialogTest, RangeCopiesAndBlankFormsAsThePrintTakesThem)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    // The box starts ticked on a machine without a printer, so it is cleared here to get the same
    // path everywhere.
    in<QCheckBox>(d, "PDF저장")->setChecked(false);  // to the printer of the run
    auto *from = in<QComboBox>(d, "몇번부터");
    auto *to = in<QComboBox>(d, "몇번까지");

    // Each change of the first number reaches the second; not the other way.
    from->lineEdit()->selectAll();
    QTest::keyClicks(from->lineEdit(), QStringLiteral("2016010102"));
    EXPECT_EQ(to->currentText(), QStringLiteral("2016010102"));
    to->lineEdit()->selectAll();
    QTest::keyClicks(to->lineEdit(), QStringLiteral("2016010101"));
    EXPECT_EQ(from->currentText(), QStringLiteral("2016010102"));

    // Typed in reverse, printed ascending, each once.
    click(d, "인쇄");
    // The boxes hold 2016010102 to 2016010101 at this point. The print turns the range round and
    // takes both documents, lower number first.
    EXPECT_EQ(printed(), QStringList({"2016010101", "2016010102"}));
    // ss_docu takes the lower number of the range after it was turned round, not the one standing
    // in the first box.
    EXPECT_EQ(global(QStringLiteral("ss_docu")).text(), QStringLiteral("2016010101"));
    for (const PrintRun &r : output.runs)
        EXPECT_EQ(r.request.prtView, kPrinter);

    // Copies: a typed count of 1 to 99 counts, anything else one.
    const struct {
        const char *typed;
        int copies;
    } counts[] = {{"3", 3}, {"12", 12}, {"0", 1}, {"", 1}};
    for (const auto &c : counts) {
        auto *copies = in<QComboBox>(d, "인쇄매수");
        copies->lineEdit()->selectAll();
        // Typing an empty string sends no keys, so the old count has to be deleted explicitly for
        // the last case to leave the box empty.
        QTest::keyClick(copies->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(copies->lineEdit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(d.copyCount(), c.copies) << c.typed;
    }

    // Two blank forms with five copies: two blank forms per document.
    auto *copies = in<QComboBox>(d, "인쇄매수");
    // Index 4 is the fifth entry of the list, five copies.
    copies->setCurrentIndex(4);
    typeInto(in<QLineEdit>(d, "빈양식매수"), QStringLiteral("2"));
    EXPECT_EQ(pv().빈양식인쇄매수.integer(), 2);
    typeRange(d, QStringLiteral("2016010103"), QStringLiteral("2016010103"));
    // printed() reads the collected runs, so those of the first print must go before the next one
    // is counted.
    output.runs.clear();
    click(d, "인쇄");
    // The blank form count takes the place of the copies: 2, neither 5 nor 5 times 2.
    EXPECT_EQ(printing::copies(), 2);
    EXPECT_EQ(printed(), QStringList({"2016010103", "2016010103"}));
    // The run still knows which document it belongs to, as printed() shows, but the number must
    // not appear among the texts on the page.
    for (const PrintRun &r : output.runs)
        EXPECT_FALSE(r.allTexts().contains(QStringLiteral("2016010103"))) << "a blank form prints no number";
}

TEST_F(PrintDialogTest, FieldMixTableOpensOnTheSendingCopyEveryOtherTypeOnTheApprovalCopy)
{
    // The number of approval boxes goes with the copy: 3 on the approval copy and 0 on the sending
    // copy, both at opening and after a click on the other button.
    const struct {
        const char *type;
        bool approval;
        int boxes;
    } cases[] = {{"HJBHAP", false, 0}, {"NHJBHAP", true, 3}, {"WASH", true, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        openForm(QString::fromUtf8(c.type), {QStringLiteral("2016010101")});
        PrintDialog &d = pressPrint();
        EXPECT_EQ(in<QRadioButton>(d, "결재용양식")->isChecked(), c.approval);
        EXPECT_EQ(in<QRadioButton>(d, "발송용양식")->isChecked(), !c.approval);
        EXPECT_EQ(pv().결재용.integer(), c.approval ? 1 : 0);
        EXPECT_EQ(pv().결재칸수.integer(), c.boxes);
        // The other copy, chosen by the user.
        click(d, c.approval ? "발송용양식" : "결재용양식");
        EXPECT_EQ(pv().결재칸수.integer(), c.approval ? 0 : 3);
        EXPECT_EQ(pv().발송용.integer(), c.approval ? 1 : 0);
        // Closed before the form goes, so that the next pass starts with a new dialog over a new
        // form.
        d.close();
        form.reset();
    }
}

TEST_F(PrintDialogTest, ANewTypeGetsItsSettingsRowWithThreeBoxesKeptWhenTheDialogCloses)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    PrintDialog &d = pressPrint();
    // Opening the dialog has added the row for this type and left the cursor of slot 40 on it; the
    // reads below depend on that position.
    ASSERT_TRUE(seo().onRow());
    EXPECT_EQ(text::trimBoth(seo().text(u"seo")), QStringLiteral("WASH"));
    EXPECT_EQ(seo().number(u"no1"), 3);
    EXPECT_EQ(pv().결재33.text(), QStringLiteral("작  성"));
    EXPECT_EQ(pv().결재31.text(), QStringLiteral("승  인"));
    EXPECT_EQ(in<QLineEdit>(d, "도트여백")->text(), QStringLiteral("0"));
    EXPECT_EQ(in<QLineEdit>(d, "잉크젯여백")->text(), QStringLiteral("0"));
    EXPECT_TRUE(in<QCheckBox>(d, "잉크젯")->isChecked());
    EXPECT_FALSE(storedSeo(QStringLiteral("WASH"), "no1").isValid()) << "only in the buffer while open";
    d.close();
    // Closing commits the buffered row, so the same query that found nothing a moment ago now
    // returns 3.
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "no1").toInt(), 3);
}

TEST_F(PrintDialogTest, TheLotTextIsEmptyAtEveryOpeningAndStaysInLotprintAfterClosing)
{
    openForm(QStringLiteral("NEWGR25"), kThree, {C("lot", 20)});
    PrintDialog &d = pressPrint();
    auto *lot = in<QLineEdit>(d, "로트규격");
    EXPECT_TRUE(lot->isVisible());
    EXPECT_EQ(lot->toolTip(), QStringLiteral("인쇄할 로트구분을 적어주세요 (예 : S3)"));
    // Typed with blanks on both sides, which are trimmed before the text reaches lotprint.
    typeInto(lot, QStringLiteral(" S3 "));
    EXPECT_EQ(pv().lotprint.text(), QStringLiteral("S3"));
    d.close();
    EXPECT_EQ(pv().lotprint.text(), QStringLiteral("S3"));

    PrintDialog &again = pressPrint();
    EXPECT_TRUE(in<QLineEdit>(again, "로트규격")->text().isEmpty());
    // Opening clears the global together with the box, so a lot text from an earlier print cannot
    // narrow the next one unseen.
    EXPECT_TRUE(pv().lotprint.text().isEmpty());
    again.close();
    form.reset();

    openForm(QStringLiteral("WASH"), kThree);
    PrintDialog &other = pressPrint();
    EXPECT_FALSE(in<QLineEdit>(other, "로트규격")->isVisible()) << "only the sieve analyses filter by lot";
}


}  // namespace print_dialog_tests
