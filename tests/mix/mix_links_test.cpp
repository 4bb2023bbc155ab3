/*
 * Exercises the central grid, the replacement of central rows and the customer and MISR imports
 * against SQL databases in a temporary folder. The CentralLink tests change rows through
 * CentralGridModel or replaceCentralRows and read the table back through the peer. The import
 * tests read rows from a peer, hand them to a store function that writes through the session's
 * MDESIGN and MDATA cursors, and check the local tables. A customer import leaves nothing pending,
 * whether it succeeds or fails, while a MISR import waits for commit().
 */
#include "central_peer.h"
#include "mix/central_link.h"
#include "mix/central_mix.h"
#include "mix/import_link.h"
#include "mix_fixture.h"

#include <QSignalSpy>

namespace vmz::test {
namespace {

using mix::CentralGridModel;

// One row as central.keys() returns it. hcgd is part of it, so a changed strength shows in the
// same comparison as a changed key.
QVariantList key(const char *corp, const char *plant, const char *msx, int code, double hcgd)
{
    return {QString::fromUtf8(corp), QString::fromUtf8(plant), QString::fromUtf8(msx), code, hcgd};
}

class CentralLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table must exist before mix() inserts. Three of the four rows belong to corporation
        // 139, and two of those share series and code and differ by plant.
        central.create();
        central.mix("139", "001", "001", 12, 24);
        central.mix("139", "002", "001", 12, 27);  // another plant, same series and code
        central.mix("140", "001", "001", 12, 30);  // another corporation
        central.mix("139", "001", "001", 3, 21);
    }
    // The member order matters: the peer's file lies in folder, and members are destroyed in
    // reverse, so central goes before the folder it lives in.
    TempFolder folder;
    CentralPeer central{folder.file("central.db")};
    MixPrompter prompter;
    // Holds the address of prompter, so it is declared after it and is destroyed first.
    documents::ScopedDocumentPrompter prompterGuard{&prompter};
};

TEST_F(CentralLink, GridShowsTheCorporationsRowsByCode)
{
    CentralGridModel model(central.handle(), "139");
    ASSERT_TRUE(model.reload());
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 29);
    // Code 3 was inserted last but comes first; column 0 is the tick, so the code sits in column
    // 2.
    EXPECT_EQ(model.index(0, 2).data().toString(), "3");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "CODE");
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Rows 1 and 2 both have code 12 and the test does not rely on their order, so the strengths
    // are summed: 24 + 27 = 51 either way.
    EXPECT_EQ(model.index(1, 4).data().toString().toDouble() + model.index(2, 4).data().toString().toDouble(), 51);
}

TEST_F(CentralLink, CellEditChangesOnlyTheKeyedRow)
{
    CentralGridModel model(central.handle(), "139");
    ASSERT_TRUE(model.reload());
    int row = -1;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.row(r).value("공장코드").toString() == "001" && model.row(r).value("code").toInt() == 12)
            row = r;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(model.setData(model.index(row, 4), "25"));  // 강도
    // The next write has to look for code 14; searching for the old 12 would match nothing in this
    // plant. The row also keeps its place in the grid, since the same index is used again.
    ASSERT_TRUE(model.setData(model.index(row, 2), "14"));  // the key itself: later edits follow it
    ASSERT_TRUE(model.setData(model.index(row, 8), "812.5"));  // G1
    EXPECT_EQ(central.keys(), (QList<QVariantList>{key("139", "001", "001", 3, 21), key("139", "001", "001", 14, 25),
                                                   key("139", "002", "001", 12, 27), key("140", "001", "001", 12, 30)}));
    EXPECT_EQ(central.rows("SELECT g25 FROM mdesign WHERE code = 14").first()["g25"].toDouble(), 812.5);
    // A refused cell is told naming its row and column, and the central row keeps its value.
    const struct {
        int column;
        const char *typed;
        const char *told;
    } refusals[] = {
        {4, "abc", "%1행 강도: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {4, "-25", "%1행 강도: 음수는 입력할 수 없습니다 (입력한 값 -25)."},
        {4, "240", "%1행 강도: 240 은(는) 입력할 수 있는 자리수(99.9)를 넘습니다."},
        {8, "-5", "%1행 G1: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {20, "12.5", "%1행 W2: 소수 없이 정수로 입력하십시오 (입력한 값 12.5)."},  // W2 takes whole numbers up to 9999
        {20, "10000", "%1행 W2: 10000 은(는) 입력할 수 있는 자리수(9999)를 넘습니다."},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.typed);
        prompter.told.clear();
        const QString before = model.index(row, r.column).data().toString();
        EXPECT_FALSE(model.setData(model.index(row, r.column), QString::fromUtf8(r.typed)));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(r.told).arg(row + 1)});
        EXPECT_EQ(model.index(row, r.column).data().toString(), before);
    }
    EXPECT_EQ(central.rows("SELECT hcgd, g25 FROM mdesign WHERE code = 14").first()["g25"].toDouble(), 812.5);
    EXPECT_EQ(central.rows("SELECT hcgd FROM mdesign WHERE code = 14").first()["hcgd"].toDouble(), 25);
    // A tick stays local.
    ASSERT_TRUE(model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.tickedRows().size(), 1);
}

TEST_F(CentralLink, EditOfARowGoneElsewhereFailsAndKeepsTheCell)
{
    CentralGridModel model(central.handle(), "139");
    ASSERT_TRUE(model.reload());
    // The row disappears behind the model's back. An UPDATE that matches no row is not an error in
    // SQL, yet the edit must fail and the cell keep 21.
    central.exec("DELETE FROM mdesign WHERE code = 3");
    QSignalSpy failed(&model, &CentralGridModel::writeFailed);
    EXPECT_FALSE(model.setData(model.index(0, 4), "30"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(model.index(0, 4).data().toString(), "21");
}

TEST_F(CentralLink, AddAndDeleteUseTheRowsKey)
{
    CentralGridModel model(central.handle(), "139");
    ASSERT_TRUE(model.reload());
    QSqlError error;
    // The arguments are series, then plant; the corporation comes from the model. The new row
    // starts with code 0, and a negative result means failure.
    const int added = model.addRow("002", "001", &error);
    ASSERT_GE(added, 0) << error.text().toStdString();
    EXPECT_EQ(model.row(added).value("code").toInt(), 0);
    EXPECT_EQ(model.row(added).value("msx").toString(), "002");
    EXPECT_EQ(model.rowCount(), 4);
    int twelve = -1;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.row(r).value("code").toInt() == 12 && model.row(r).value("공장코드").toString() == "001")
            twelve = r;
    ASSERT_TRUE(model.deleteRow(twelve, &error));
    EXPECT_EQ(model.rowCount(), 3);
    // Code 12 of plant 002 remains: the delete goes by the row's key, not by the code alone.
    EXPECT_EQ(central.keys(), (QList<QVariantList>{key("139", "001", "001", 3, 21), key("139", "001", "002", 0, 0),
                                                   key("139", "002", "001", 12, 27), key("140", "001", "001", 12, 30)}));
}

TEST_F(CentralLink, ReplaceSwapsThisPlantsRowsInOneTransaction)
{
    // The first mix brings its own texts; the second has none and takes the built 25-22.5-150 for
    // both.
    const QList<QVariantList> rows{
        mix::centralUploadValues({{"code", 1}, {"gmax", "25"}, {"hcgd", 18}, {"type", "a"}, {"mname", "b"}}, "139",
                                 "001", "1", ""),
        mix::centralUploadValues({{"code", 2}, {"gmax", "25"}, {"hcgd", 22.5}, {"slmp", 150}}, "139", "001", "1",
                                 "25-22.5-150")};
    QSqlError error;
    ASSERT_TRUE(mix::replaceCentralRows(central.handle(), "139", "001", rows, &error)) << error.text().toStdString();
    // The former rows of plant 001 are gone, codes 3 and 12 alike, although they carried series
    // 001 and the new ones carry 1. Plant 002 and corporation 140 keep theirs.
    EXPECT_EQ(central.keys(), (QList<QVariantList>{key("139", "001", "1", 1, 18), key("139", "001", "1", 2, 22.5),
                                                   key("139", "002", "001", 12, 27), key("140", "001", "001", 12, 30)}));
    const QVariantMap two = central.rows("SELECT type, mname FROM mdesign WHERE code = 2").first();
    EXPECT_EQ(two["type"].toString(), "25-22.5-150");
    EXPECT_EQ(two["mname"].toString(), "25-22.5-150");

    // A refused insert rolls the whole replacement back.
    central.exec("CREATE TRIGGER refuse BEFORE INSERT ON mdesign WHEN NEW.code = 99 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Code 5 comes before 99 in the list, so the refusal strikes when the replacement is partly
    // done and there is something to undo.
    const QList<QVariantList> failing{
        mix::centralUploadValues({{"code", 5}, {"type", "a"}, {"mname", "b"}}, "139", "001", "1", ""),
        mix::centralUploadValues({{"code", 99}, {"type", "a"}, {"mname", "b"}}, "139", "001", "1", "")};
    const QList<QVariantList> before = central.keys();
    EXPECT_FALSE(mix::replaceCentralRows(central.handle(), "139", "001", failing, &error));
    EXPECT_TRUE(error.text().contains("refused")) << error.text().toStdString();
    EXPECT_EQ(central.keys(), before);
}

// --- imports ------------------------------------------------------------------------------

class Imports : public MixTables {
protected:
    void SetUp() override
    {
        // The override replaces the base version, which therefore has to be called by name.
        MixTables::SetUp();
        customer.exec("CREATE TABLE md_raw_materials (mix_no INTEGER, SCODE INTEGER, spec_completed TEXT, "
                      "spec_size NUMERIC, spec_fck TEXT, spec_slump NUMERIC, Wb NUMERIC, sa NUMERIC, g40 NUMERIC, "
                      "g25 NUMERIC, g20 NUMERIC, s1 NUMERIC, s2 NUMERIC, s3 NUMERIC, c1 NUMERIC, c2 NUMERIC, "
                      "c3 NUMERIC, c4 NUMERIC, w1 NUMERIC, w2 NUMERIC, w3 NUMERIC, AD1 NUMERIC, AD2 NUMERIC, "
                      "AD1NO TEXT, AD2NO TEXT, other TEXT)");
        // Series 004 is the target of the imports; 005 must come through unchanged. s_man is
        // filled in for 004 so that a new series row, where it is empty, differs from a merely
        // renamed one.
        rows("MDESIGN", {{{"msx", "004"}, {"code", 1}, {"type", "old"}},
                         {{"msx", "004"}, {"code", 2}, {"type", "old"}},
                         {{"msx", "005"}, {"code", 1}, {"type", "other series"}}});
        rows("MDATA", {{{"msx", "004"}, {"mname", "옛 배합"}, {"s_man", "김설계"}}, {{"msx", "005"}, {"mname", "5"}}});
    }
    void customerMix(int mixNo, int code, double g25, double g40, const QVariant &w1 = 160)
    {
        // The values go by column position, and the table has g40 before g25, the reverse of this
        // function's parameters. Slots '2' and '1' put 1.5 into adm1 and 3.0 into adm.
        customer.exec("INSERT INTO md_raw_materials VALUES (?, ?, '25-24-150', 25, '24', 150, 48, 47, ?, ?, 300, "
                      "800, 0, 0, 320, 0, 0, 0, ?, 0, 0, 1.5, 3.0, '2', '1', 'x')",
                      {mixNo, code, g40, g25, w1});
    }
    QList<QVariantList> series4()
    {
        return stored("SELECT code, g25, g40, water, adm, adm1, mname, type FROM MDESIGN "
                      "WHERE msx = '004' AND _deleted = 0 ORDER BY code");
    }
    // The session's own cursors are used, so hasPending() shows whether an import left edits
    // behind.
    store::Cursor &mdesign() { return shell::session().slot(50); }
    store::Cursor &mdata() { return shell::session().slot(54); }

    OdbcPeer customer{folder.file("kestrin.db")};
};

TEST_F(Imports, OneCustomerMixReplacesTheSeriesAndItsName)
{
    customerMix(10003, 7, 500, 400);
    customerMix(10003, 5, 510, 410, QVariant());  // a null quantity reads 0
    customerMix(10003, 7, 520, 420);              // a repeated SCODE overwrites the row it made
    customerMix(3, 9, 1, 1);                      // the simple variant of the same number
    customerMix(10003, 10001, 1, 1);              // codes of 10000 and above are not mixes
    QList<QVariantMap> read;
    QSqlError error;
    // Asks for 10003, so the row of mix 3 is not read. With code 10001 left out as well, three of
    // the five rows remain.
    ASSERT_TRUE(mix::readCustomerRows(customer.handle(), mix::customerMixNumber(3, mix::CustomerMixKind::Standard),
                                      &read, &error))
        << error.text().toStdString();
    ASSERT_EQ(read.size(), 3);
    const mix::ImportWrite w = mix::storeCustomerMixes(mdesign(), mdata(), read, "4", 3,
                                                       mix::CustomerMixKind::Standard, mix::CustomerImport::OneMix);
    ASSERT_EQ(w.status, mix::ImportWrite::Status::Done) << w.error.toStdString();
    const QList<QVariantList> rows = series4();
    ASSERT_EQ(rows.size(), 2);
    // g25 and g40 crossed; the admixtures by their slots.
    EXPECT_EQ(rows[0], (QVariantList{5, 410.0, 510.0, 0.0, 3.0, 1.5, "3", "25-24-150"}));
    // The later of the two rows with code 7 wins: its 520 and 420 go in crossed, as g25 420 and
    // g40 520.
    EXPECT_EQ(rows[1], (QVariantList{7, 420.0, 520.0, 160.0, 3.0, 1.5, "3", "25-24-150"}));
    EXPECT_EQ(countOf("MDESIGN", "5"), 1);
    // The name keeps "4" as passed, while the row's key is 004. The empty s_man shows that the old
    // series row was replaced.
    EXPECT_EQ(stored("SELECT msx, mname, s_man FROM MDATA WHERE _deleted = 0 ORDER BY msx"),
              (QList<QVariantList>{{"004", "표준배합 4", ""}, {"005", "5", ""}}));
    EXPECT_FALSE(mdesign().hasPending());
}

TEST_F(Imports, AllCustomerMixesEachGetARow)
{
    customerMix(10001, 7, 500, 400);
    customerMix(2, 7, 510, 410);  // another mix with the same code: a row of its own
    QList<QVariantMap> read;
    ASSERT_TRUE(mix::readCustomerRows(customer.handle(), std::nullopt, &read, nullptr));
    ASSERT_EQ(read.size(), 2);
    const mix::ImportWrite w = mix::storeCustomerMixes(mdesign(), mdata(), read, "004", 1,
                                                       mix::CustomerMixKind::Simple, mix::CustomerImport::AllMixes);
    ASSERT_EQ(w.status, mix::ImportWrite::Status::Done);
    const QList<QVariantList> rows = series4();
    ASSERT_EQ(rows.size(), 2);
    // The two rows share code 7, so the sum is compared and their order does not matter: 500 + 510
    // = 1010. Crossed gravels would give 810.
    EXPECT_EQ(rows[0][1].toDouble() + rows[1][1].toDouble(), 1010);  // g25 as the customer has it
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '004' AND _deleted = 0"),
              (QList<QVariantList>{{"배합 종합"}}));
}

TEST_F(Imports, NoRowBackStillRenamesTheSeries)
{
    QList<QVariantMap> read;
    // No customer row has mix number 10004. An empty read is a success, and the import must not
    // clear the series for it, only change the name.
    ASSERT_TRUE(mix::readCustomerRows(customer.handle(), 10004, &read, nullptr));
    ASSERT_TRUE(read.isEmpty());
    const mix::ImportWrite w = mix::storeCustomerMixes(mdesign(), mdata(), read, "4", 4, mix::CustomerMixKind::Simple,
                                                       mix::CustomerImport::OneMix);
    ASSERT_EQ(w.status, mix::ImportWrite::Status::Done);
    EXPECT_EQ(series4().size(), 2);  // the old mixes stay
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '004' AND _deleted = 0"),
              (QList<QVariantList>{{"간편배합 4"}}));
}

TEST_F(Imports, RefusedLockStoresNothing)
{
    customerMix(10003, 7, 500, 400);
    QList<QVariantMap> read;
    ASSERT_TRUE(mix::readCustomerRows(customer.handle(), 10003, &read, nullptr));
    // Another workstation holds the write lock of the mix database.
    auto other = store::Database::open(folder.path(), tables::kMixDb);
    // The lock is taken through a second connection and held until rollback() below, across the
    // whole import.
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    const mix::ImportWrite w = mix::storeCustomerMixes(mdesign(), mdata(), read, "4", 3,
                                                       mix::CustomerMixKind::Standard, mix::CustomerImport::OneMix);
    other->backend().rollback();
    EXPECT_EQ(w.status, mix::ImportWrite::Status::LockRefused);
    EXPECT_FALSE(mdesign().hasPending());
    EXPECT_EQ(series4().size(), 2);
    EXPECT_EQ(series4()[0][7].toString(), "old");
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '004' AND _deleted = 0"), (QList<QVariantList>{{"옛 배합"}}));
}

TEST_F(Imports, ASeriesRowThatCannotBeWrittenStoresNoneOfTheMixesEither)
{
    customerMix(10003, 7, 500, 400);
    QList<QVariantMap> read;
    ASSERT_TRUE(mix::readCustomerRows(customer.handle(), 10003, &read, nullptr));
    // Another workstation's database refuses every new series row: the mixes are written
    // first in the import, and must not stay without their series row.
    auto other = store::Database::open(folder.path(), tables::kMixDb);
    // The trigger is stored in the database, not in the connection, so it also fires for the
    // session's insert.
    other->backend().execute("CREATE TRIGGER refuse_series BEFORE INSERT ON MDATA "
                             "BEGIN SELECT RAISE(ABORT, 'series row refused'); END");
    const mix::ImportWrite w = mix::storeCustomerMixes(mdesign(), mdata(), read, "4", 3,
                                                       mix::CustomerMixKind::Standard, mix::CustomerImport::OneMix);
    EXPECT_EQ(w.status, mix::ImportWrite::Status::Failed);
    EXPECT_TRUE(w.error.contains("series row refused")) << w.error.toStdString();
    EXPECT_EQ(series4().size(), 2);
    EXPECT_EQ(series4()[0][7].toString(), "old");
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '004' AND _deleted = 0"), (QList<QVariantList>{{"옛 배합"}}));
    // Edits left pending could be written by a later commit() and bring back the refused import.
    EXPECT_FALSE(mdesign().hasPending());
    EXPECT_FALSE(mdata().hasPending());
}

TEST_F(Imports, FailedReadNamesTheError)
{
    // Without the table the query itself fails, which differs from an empty read: the result is
    // false and the error is set.
    customer.exec("DROP TABLE md_raw_materials");
    QList<QVariantMap> read;
    QSqlError error;
    EXPECT_FALSE(mix::readCustomerRows(customer.handle(), 10003, &read, &error));
    EXPECT_TRUE(error.isValid());
}

TEST_F(Imports, MisrMixesWithTheirDesignations)
{
    OdbcPeer misr(folder.file("misr.db"));
    misr.exec("CREATE TABLE 시방배합 (코드 TEXT, 배합구분 INTEGER, g1 NUMERIC, g2 NUMERIC, g3 NUMERIC, s1 NUMERIC, "
              "s2 NUMERIC, s3 NUMERIC, c1 NUMERIC, hn1 NUMERIC, hn2 NUMERIC, w1 NUMERIC, w2 NUMERIC, ad1 NUMERIC, "
              "ad2 NUMERIC, ad3 NUMERIC)");
    misr.exec("CREATE TABLE 규격 (코드 TEXT, 규격 TEXT)");
    misr.exec("INSERT INTO 시방배합 VALUES ('10', 1, 500, 400, 300, 800, 0, 0, 300, 40, 30, 20, 160, 1.5, 0, 0)");
    misr.exec("INSERT INTO 시방배합 VALUES ('9', 1, 510, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    misr.exec("INSERT INTO 시방배합 VALUES ('8', 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");  // another kind
    misr.exec("INSERT INTO 규격 VALUES ('10', '25-24-15'), ('10', '25-24-15'), ('9', '25-0-15')");
    QList<QVariantMap> read;
    QSqlError error;
    ASSERT_TRUE(mix::readMisrRows(misr.handle(), &read, &error)) << error.text().toStdString();
    ASSERT_EQ(read.size(), 3);  // code 10 twice through the pairing
    // As text "10" sorts before "9", and it was inserted first, yet 9 is read first.
    EXPECT_EQ(read[0]["코드"].toString(), "9");
    // The result counts mixes, not rows read: the second row of code 10 falls on the one already
    // stored, so three rows give 2.
    EXPECT_EQ(mix::storeMisrMixes(mdesign(), read, "4"), 2);
    EXPECT_TRUE(mdesign().hasPending());  // stored like the form's cell edits
    // Unlike the customer import, the store function does not commit; the edits reach the table
    // here, before it is read back.
    ASSERT_TRUE(mdesign().commit().ok());
    // The earlier codes 1 and 2 of series 004 are gone. Code 9 has strength 0, so its slump stays
    // 15, and its NULL g2 reads 0; for code 10, w2 gives water 160 and w1 gives water3 20.
    EXPECT_EQ(stored("SELECT code, gmax, hcgd, slmp, type, g25, g40, water, water3, cement2 FROM MDESIGN "
                     "WHERE msx = '004' AND _deleted = 0 ORDER BY code"),
              (QList<QVariantList>{{9, "25", 0.0, 15.0, "25-0-15", 510.0, 0.0, 0.0, 0.0, 0.0},
                                   {10, "25", 24.0, 150.0, "25-24-150", 500.0, 400.0, 160.0, 20.0, 40.0}}));
    EXPECT_EQ(countOf("MDESIGN", "5"), 1);
}

}  // namespace
}  // namespace vmz::test
