// The lot register pick lists over L_CONTROL and lot_input, driven offscreen over a program
// folder with the masters, the register in slot 6 and a test document in slot 1.
#include "documents/LotList.h"
#include "aggregate/aggregate_forms.h"
#include "documents/document_prompts.h"
#include "newgr5_fixture.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::documents;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

class LotListTest : public ::testing::Test {
protected:
    LotListTest() : fx(folder.path())
    {
        store::Session &s = shell::session();
        store::Database &sdbf = *s.database(tables::kMasterDb);
        s.open(6, sdbf, QStringLiteral("L_CONTROL"), {}, store::Buffering::Table).setOrder(QStringLiteral("코드별"));
        fx.addSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kSandBand);
        fx.addSpec(QStringLiteral("0002"), QStringLiteral("부순모래"), kSandBand);
        // Stored out of order: the last lot by number is RNO 3.
        addLot(2, QStringLiteral("L-002"), QStringLiteral("0001"), QStringLiteral("한빛건설"));
        addLot(3, QStringLiteral("L-003"), QStringLiteral("0002"), QStringLiteral("동해레미콘"));
        addLot(1, QStringLiteral("L-001"), QStringLiteral("0001"), QStringLiteral("서해골재"));
        // A test document: RNO of its own, lot as a number (unlike the register), a field the
        // register lacks.
        store::Database &kdbf = fx.kdbf();
        using store::FieldDef;
        SieveFamilyForm::ensureTable(
            kdbf, store::TableDef(QStringLiteral("LOTDOC"),
                                  {FieldDef::character("docuno", 10), FieldDef::numeric("RNO", 6),
                                   FieldDef::character("nap", 40), FieldDef::character("memo_x", 10),
                                   FieldDef::numeric("lot", 6), FieldDef::character("tno", 20),
                                   FieldDef::date("cdate"), FieldDef::character("nap_code", 4),
                                   FieldDef::character("agg", 40), FieldDef::character("j_code", 4)}));
        store::Cursor &doc = s.open(1, kdbf, QStringLiteral("LOTDOC"), {}, store::Buffering::Table);
        doc.append();
        doc.setValue(u"docuno", QStringLiteral("2026122601"));
        doc.setValue(u"RNO", 77);
        doc.setValue(u"memo_x", QStringLiteral("keep"));
        doc.setValue(u"lot", 12);
        doc.commit();
    }
    ~LotListTest() override { list.reset(); }

    void addLot(int rno, const QString &tno, const QString &jCode, const QString &nap)
    {
        store::Cursor &lots = shell::session().slot(6);
        lots.append();
        lots.setValue(u"RNO", rno);
        lots.setValue(u"tno", tno);
        lots.setValue(u"j_code", jCode);
        lots.setValue(u"agg", QStringLiteral("규격 ") + jCode);
        lots.setValue(u"nap", nap);
        lots.setValue(u"nap_code", QStringLiteral("00%1").arg(rno * 11));
        lots.setValue(u"lot", QStringLiteral("500 m3"));
        lots.setValue(u"cdate", QDate(2026, 12, rno));
        lots.setValue(u"msx", QStringLiteral("1"));
        lots.setValue(u"sl", 18.0);
        lots.commit();
    }
    LotList &openList(LotListKind kind)
    {
        list = std::make_unique<LotList>(kind, shell::session());
        list->show();
        return *list;
    }
    QVariant storedDoc(const QString &field)
    {
        const auto rows = shell::session().fetch(QStringLiteral("SELECT %1 FROM LOTDOC").arg(field), {}).rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    QVariant storedLot(int rno, const QString &field)
    {
        const auto rows =
            shell::session().fetch(QStringLiteral("SELECT %1 FROM L_CONTROL WHERE RNO = ?").arg(field), {rno}).rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    int storedLots() { return shell::session().fetch(QStringLiteral("SELECT RNO FROM L_CONTROL"), {}).rows.size(); }
    void doubleClickLotCell(int row)
    {
        QTableWidget *g = list->grid();
        g->setCurrentCell(row, 0);
        const QPoint at = g->visualItemRect(g->item(row, 0)).center();
        // A double-click is a press, a release and the double-click press, as a hand makes it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }

    vmz::test::TempFolder folder;
    Newgr5Folder fx;
    std::unique_ptr<LotList> list;
};

}  // namespace

TEST_F(LotListTest, ClosingAtOnceCopiesTheLastLotAndNeverTheRowNumber)
{
    openList(LotListKind::Incoming).close();
    lot_input(shell::session());
    EXPECT_EQ(storedDoc(QStringLiteral("tno")).toString().trimmed(), QStringLiteral("L-003"));
    EXPECT_EQ(storedDoc(QStringLiteral("nap")).toString().trimmed(), QStringLiteral("동해레미콘"));
    EXPECT_EQ(storedDoc(QStringLiteral("nap_code")).toString().trimmed(), QStringLiteral("0033"));
    EXPECT_EQ(storedDoc(QStringLiteral("j_code")).toString().trimmed(), QStringLiteral("0002"));
    EXPECT_EQ(storedDoc(QStringLiteral("cdate")).toDate(), QDate(2026, 12, 3));
    EXPECT_EQ(storedDoc(QStringLiteral("RNO")).toDouble(), 77.0);             // never copied
    EXPECT_EQ(storedDoc(QStringLiteral("lot")).toDouble(), 12.0);             // another type
    EXPECT_EQ(storedDoc(QStringLiteral("memo_x")).toString().trimmed(), QStringLiteral("keep"));  // no namesake
    EXPECT_EQ(pv().현레코드위치.number(), double(shell::session().slot(1).recno()));
}

TEST_F(LotListTest, ACopiedLotCarriesItsEighteenFieldsAndTheRegisterIsCommittedOnClose)
{
    LotList &l = openList(LotListKind::Incoming);
    EXPECT_EQ(l.grid()->item(0, 0)->text(), QStringLiteral("L-001"));
    doubleClickLotCell(1);  // L-002
    EXPECT_EQ(l.grid()->rowCount(), 4);
    EXPECT_EQ(shell::session().slot(6).number(u"RNO"), 4.0);
    EXPECT_EQ(storedLots(), 3);  // nothing committed while the list is open
    l.close();
    EXPECT_EQ(storedLots(), 4);
    EXPECT_EQ(storedLot(4, QStringLiteral("tno")).toString().trimmed(), QStringLiteral("L-002"));
    EXPECT_EQ(storedLot(4, QStringLiteral("nap")).toString().trimmed(), QStringLiteral("한빛건설"));
    EXPECT_EQ(storedLot(4, QStringLiteral("cdate")).toDate(), QDate(2026, 12, 2));
    // Fields outside the eighteen stay blank.
    EXPECT_EQ(storedLot(4, QStringLiteral("msx")).toString().trimmed(), QString());
    EXPECT_EQ(storedLot(4, QStringLiteral("sl")).toDouble(), 0.0);
    lot_input(shell::session());
    EXPECT_EQ(storedDoc(QStringLiteral("tno")).toString().trimmed(), QStringLiteral("L-002"));
}

TEST_F(LotListTest, TheDownArrowInTheLotCellAppendsControlXDoesNot)
{
    LotList &l = openList(LotListKind::Incoming);
    l.grid()->setFocus();
    l.grid()->setCurrentCell(0, 0);
    QTest::keyClick(l.grid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(l.grid()->rowCount(), 3);
    QTest::keyClick(l.grid(), Qt::Key_Down);
    EXPECT_EQ(l.grid()->rowCount(), 4);
    EXPECT_EQ(shell::session().slot(6).text(u"tno").trimmed(), QStringLiteral("L-001"));
}

TEST_F(LotListTest, ChoosingASpecificationWritesItsCodeAndTrimmedName)
{
    LotList &l = openList(LotListKind::Incoming);
    auto *combo = qobject_cast<QComboBox *>(l.grid()->cellWidget(0, 1));
    ASSERT_NE(combo, nullptr);
    const int target = combo->findData(QStringLiteral("0002"));
    ASSERT_GT(target, 0);
    combo->setCurrentIndex(target - 1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    store::Cursor &lots = shell::session().slot(6);
    EXPECT_EQ(lots.number(u"RNO"), 1.0);
    EXPECT_EQ(lots.text(u"j_code").trimmed(), QStringLiteral("0002"));
    EXPECT_EQ(lots.text(u"agg"), QStringLiteral("부순모래"));
}

TEST_F(LotListTest, TheGeneralListAppendsABlankRowAtTheRegistersEndAndBothAreRegisteredByName)
{
    LotList &l = openList(LotListKind::General);
    EXPECT_EQ(l.grid()->horizontalHeaderItem(3)->text(), QStringLiteral("종류"));
    doubleClickLotCell(2);  // the last lot
    EXPECT_EQ(l.grid()->rowCount(), 4);
    EXPECT_EQ(shell::session().slot(6).text(u"tno").trimmed(), QString());
    l.close();

    installAggregateForms();
    for (const char *name : {"수입로트리스트검사", "로트리스트_검사"}) {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(name));
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<QWidget> made(info->factory(nullptr));
        EXPECT_NE(qobject_cast<LotList *>(made.get()), nullptr) << name;
    }
}

TEST_F(LotListTest, LeavingTheMixCodeWritesTheMixsSpecificationTextAndTheSeriesFiltersTheMixes)
{
    store::Session &s = shell::session();
    store::Database &mdbf = s.openDatabase(folder.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
    for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
        if (!mdbf.hasTable(spec.def.name))
            mdbf.createTable(spec.def);
    store::Cursor &mixes = s.open(50, mdbf, QStringLiteral("MDESIGN"), QStringLiteral("mdesign"));
    for (const auto &[series, code, strength] : {std::tuple{"1", 3, 24}, std::tuple{"2", 3, 30}, std::tuple{"2", 5, 27}}) {
        mixes.append();
        mixes.setValue(u"msx", QString::fromUtf8(series));
        mixes.setValue(u"code", code);
        mixes.setValue(u"gmax", QStringLiteral("25"));
        mixes.setValue(u"hcgd", strength);
        mixes.setValue(u"slmp", 150);
    }
    mixes.commit();

    LotList &l = openList(LotListKind::General);
    QTableWidget *g = l.grid();
    const int lot = 2;  // L-003
    g->setCurrentCell(lot, 4);  // S.NO
    g->item(lot, 4)->setText(QStringLiteral("3"));
    g->setCurrentCell(lot, 5);  // leaving the cell looks the mix up
    store::Cursor &lots = s.slot(6);
    EXPECT_EQ(lots.text(u"tno").trimmed(), QStringLiteral("L-003"));
    EXPECT_EQ(lots.number(u"sno"), 3.0);
    EXPECT_EQ(lots.text(u"type").trimmed(), QStringLiteral("25- 24-150"));  // the first mix 3 from the top

    // Leaving the series cell ("종류") filters the mixes to the lot's series.
    g->item(lot, 3)->setText(QStringLiteral("002"));
    g->setCurrentCell(lot, 3);
    g->setCurrentCell(lot, 6);
    EXPECT_EQ(mixes.count(), 2);
    EXPECT_EQ(mixes.text(u"msx").trimmed(), QStringLiteral("2"));
}
