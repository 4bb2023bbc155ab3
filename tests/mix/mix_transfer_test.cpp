#include "mix/mix_transfer.h"
#include "transfer_peers.h"

#include <QFile>

namespace vmz::test {
namespace {

using mix::MixRow;

const QDate kDay(2026, 12, 27);

MixRow mix(double code, const char *gmax, double hcgd, double slmp, QVariantMap more = {})
{
    MixRow row{{"msx", "001"}, {"code", code}, {"gmax", QString::fromUtf8(gmax)}, {"hcgd", hcgd}, {"slmp", slmp},
               {"type", "25-24.0-150"}, {"mname", "보통"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

class ServerTransfer : public ::testing::Test {
protected:
    TempFolder folder;
    OdbcPeer sales{folder.file("sales.db")};
    OdbcPeer quality{folder.file("quality.db")};

    mix::ServerLink link() const { return {sales.handle(), quality.handle(), {"139", "001", "001"}, "pw;9"}; }
};

TEST_F(ServerTransfer, SalesRowsAreInsertedRenamedOrKeptAndCodesStoredAsNumbersFound)
{
    createPlantTables(sales, quality);
    sales.exec("INSERT INTO ksms140 (d14_code, d14_name) VALUES ('0012', '25-24-150 (A)')");  // kept
    sales.exec("INSERT INTO ksms140 (d14_code, d14_name) VALUES ('0013', '25-21-150')");      // renamed
    sales.exec("INSERT INTO ksms140 (d14_code, d14_name) VALUES ('14', ' 25-21-150')");       // renamed, 0014
    sales.exec("INSERT INTO ksms140 (d14_code, d14_name) VALUES ('0140', '25-27-150')");      // another code

    const mix::TransferOutcome out = mix::sendToServers(
        {mix(12, "25", 24, 150), mix(13, "25", 24, 150), mix(14, "25", 24, 150), mix(7, "", 24, 150)}, link(), kDay);
    ASSERT_TRUE(out.ok) << out.errorTitle.toStdString() << out.error.lines().join('|').toStdString();
    EXPECT_EQ(out.salesSent, 4);
    EXPECT_EQ(out.qualitySent, 4);

    const QList<QVariantMap> rows = sales.rows("SELECT d14_code, d14_name, s_date, pp FROM ksms140 ORDER BY d14_code");
    ASSERT_EQ(rows.size(), 5);
    auto row = [&rows](const char *code) {
        for (const QVariantMap &r : rows)
            if (r["d14_code"].toString() == code)
                return r;
        return QVariantMap();
    };
    EXPECT_EQ(row("0012")["d14_name"].toString(), "25-24-150 (A)");
    EXPECT_EQ(row("0013")["d14_name"].toString(), "25-24-150");
    EXPECT_EQ(row("0014")["d14_name"].toString(), "25-24-150");
    EXPECT_EQ(row("0140")["d14_name"].toString(), "25-27-150");
    EXPECT_EQ(row("0007")["d14_name"].toString(), "몰탈1:150");
    EXPECT_EQ(row("0007")["s_date"].toDate(), kDay);
    EXPECT_EQ(row("0007")["pp"].toInt(), 0);
}

TEST_F(ServerTransfer, QualityRowReplacesTheMixOfTheSeriesAndCorporationOnly)
{
    createPlantTables(sales, quality);
    quality.exec("INSERT INTO mdesign (법인코드, 공장코드, msx, code, type, g25) VALUES ('139', '002', '1', 12, 'old', 1)");
    quality.exec("INSERT INTO mdesign (법인코드, 공장코드, msx, code, type) VALUES ('139', '001', '002', 12, 'series 2')");
    quality.exec("INSERT INTO mdesign (법인코드, 공장코드, msx, code, type) VALUES ('200', '001', '001', 12, 'other corp')");

    const MixRow row = mix(12, "25", 24, 150, {{"g25", 800}, {"g13", 300}, {"sand4", 120}, {"utw", 2350},
                                                {"type", ""}, {"ks_gu", "KS"}, {"adm6", 3}});
    const mix::TransferOutcome out = mix::sendToServers({row}, link(), kDay);
    ASSERT_TRUE(out.ok) << out.error.lines().join('|').toStdString();

    const QList<QVariantMap> rows = quality.rows("SELECT *, 공장코드 AS plant FROM mdesign ORDER BY 법인코드, msx");
    ASSERT_EQ(rows.size(), 3);
    const QVariantMap &sent = rows[0];
    EXPECT_EQ(sent["msx"].toString(), "001");
    EXPECT_EQ(sent["plant"].toString(), "001");  // (Hangul column names do not read back)
    EXPECT_EQ(sent["code"].toDouble(), 12);
    EXPECT_EQ(sent["type"].toString(), "25-24-150");  // empty type: the built designation
    EXPECT_EQ(sent["mname"].toString(), "25-24-150");
    EXPECT_EQ(sent["g25"].toDouble(), 800);
    EXPECT_EQ(sent["g13"].toDouble(), 120);
    EXPECT_EQ(sent["utw"].toDouble(), 0);
    EXPECT_EQ(sent["adm6"].toDouble(), 0);
    EXPECT_EQ(sent["ks_gu"].toString(), "S");
    EXPECT_EQ(rows[1]["type"].toString(), "series 2");
    EXPECT_EQ(rows[2]["type"].toString(), "other corp");
}

TEST_F(ServerTransfer, TheDesignationSentKeepsAFractionalStrengthAtOneDecimal)
{
    createPlantTables(sales, quality);
    const struct {
        double code, hcgd;
        const char *name;
    } cases[] = {{21, 24, "25-24-150"},   {22, 24.0, "25-24-150"}, {23, 23.96, "25-24.0-150"},
                 {24, 24.5, "25-24.5-150"}, {25, 18, "25-18-150"},  {26, 0, "25-0-150"}};
    QList<MixRow> rows;
    for (const auto &c : cases)
        rows << mix(c.code, "25", c.hcgd, 150, {{"type", ""}});
    const mix::TransferOutcome out = mix::sendToServers(rows, link(), kDay);
    ASSERT_TRUE(out.ok) << out.errorTitle.toStdString() << out.error.lines().join('|').toStdString();

    const QList<QVariantMap> names = sales.rows("SELECT d14_code, d14_name FROM ksms140 ORDER BY d14_code");
    const QList<QVariantMap> types = quality.rows("SELECT code, type, mname FROM mdesign ORDER BY code");
    ASSERT_EQ(names.size(), std::size(cases));
    ASSERT_EQ(types.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].hcgd);
        EXPECT_EQ(names[int(i)]["d14_name"].toString(), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(types[int(i)]["type"].toString(), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(types[int(i)]["mname"].toString(), QString::fromUtf8(cases[i].name));
    }
}

TEST_F(ServerTransfer, AFailingInsertStopsThereAndKeepsTheFormerQualityRow)
{
    createPlantTables(sales, quality, "CHECK (code <> 13 OR g25 < 5000)");
    quality.exec("INSERT INTO mdesign (법인코드, msx, code, type) VALUES ('139', '001', 13, 'former 13')");
    const mix::TransferOutcome out = mix::sendToServers(
        {mix(12, "25", 24, 150), mix(13, "25", 24, 150, {{"g25", 9000}}), mix(14, "25", 24, 150)}, link(), kDay);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.errorTitle, "배합전송에러2");
    EXPECT_EQ(out.salesSent, 3);
    EXPECT_EQ(out.qualitySent, 1);
    EXPECT_EQ(out.error.number, 1526);
    EXPECT_EQ(out.error.handle, quality.handle());
    EXPECT_FALSE(out.error.driverMessage.isEmpty());
    const QList<QVariantMap> rows = quality.rows("SELECT code, type FROM mdesign ORDER BY code");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["code"].toInt(), 12);
    EXPECT_EQ(rows[1]["type"].toString(), "former 13");
}

TEST_F(ServerTransfer, FailuresOfTheSalesPhaseSendNoQualityRow)
{
    // No ksms140 on the sales server: the read fails.
    quality.createTable("mdesign", mix::qualityRow({}, {}));
    mix::TransferOutcome out = mix::sendToServers({mix(12, "25", 24, 150)}, link(), kDay);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.notice, "기존 규격을 불러오는데 실패했습니다. 작업을 중지합니다.");
    EXPECT_EQ(out.errorTitle, "기존규격 조회 실패");
    EXPECT_TRUE(quality.rows("SELECT * FROM mdesign").isEmpty());

    // A list without some columns the row needs: the insert fails.
    sales.exec("CREATE TABLE ksms140 (d14_code TEXT, d14_name TEXT)");
    out = mix::sendToServers({mix(12, "25", 24, 150)}, link(), kDay);
    EXPECT_EQ(out.errorTitle, "규격입력 실패");
    EXPECT_TRUE(out.notice.isEmpty());

    // A connection start-up failed to open: the first statement fails.
    mix::ServerLink closed = link();
    closed.sales = 0;
    out = mix::sendToServers({mix(12, "25", 24, 150)}, closed, kDay);
    EXPECT_EQ(out.errorTitle, "기존규격 조회 실패");
    EXPECT_TRUE(quality.rows("SELECT * FROM mdesign").isEmpty());
}

TEST_F(ServerTransfer, ErrorItemsMaskThePassword)
{
    QSqlError error("driver said PWD={pw;9}", "login pw;9 refused", QSqlError::ConnectionError, "28000");
    const mix::ErrorDetails d = mix::errorDetails(error, 7, "pw;9");
    const QString all = d.lines().join('\n');
    EXPECT_FALSE(all.contains("pw;9")) << all.toStdString();
    EXPECT_EQ(d.lines().size(), 6);
    EXPECT_EQ(d.sqlState, "28000");
    EXPECT_EQ(d.lines().last(), "7");
}

class PanelTransfer : public ::testing::Test {
protected:
    TempFolder folder;
    QString file = folder.file("QXBhp.mdb");
    QStringList captions;
    QDateTime now{QDate(2026, 12, 27), QTime(9, 30, 5)};

    mix::PanelOutcome send(const QList<MixRow> &rows, int line = 1, const QString &driver = "SQLite3")
    {
        return mix::sendToPanel(rows, {line, driver, file}, [this](const QString &c) { captions << c; },
                                [this] { return now; });
    }
};

TEST_F(PanelTransfer, InsertsNewCodesAndUpdatesHeldOnesKeepingTmAndDam)
{
    {
        OdbcPeer panel(file);
        createPanelTable(panel);
        panel.exec("INSERT INTO B VALUES (12, 'x', 'x', '5', 'old', '20200101000000', 'kept', '9', 'own')");
    }
    const mix::PanelOutcome out = send({mix(12, "25", 24, 80, {{"g25", 912.6}, {"adm", 4.84}}),
                                        mix(5, "25", 27, 150), mix(5, "25", 30, 150)});
    ASSERT_EQ(out.status, mix::PanelOutcome::Status::Done) << out.message.toStdString();
    EXPECT_EQ(out.message, "전송작업종료");
    EXPECT_EQ(out.inserted, 1);
    EXPECT_EQ(out.updated, 2);  // code 5 inserted once, then updated
    EXPECT_EQ(captions, (QStringList{"        12전송중...", "         5전송중...", "         5전송중...", "1호기 완료"}));

    OdbcPeer panel(file);
    const QList<QVariantMap> rows = panel.rows("SELECT * FROM B ORDER BY Sn");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["Sn"].toInt(), 5);
    EXPECT_EQ(rows[0]["Na"].toString(), "25-30.0-150");
    EXPECT_EQ(rows[0]["Tm"].toString(), "20261227093005");
    EXPECT_EQ(rows[0]["Dam"].toString(), "");
    EXPECT_EQ(rows[1]["Na"].toString(), "25-24.0- 80");
    EXPECT_EQ(rows[1]["Tp"].toString(), "25-24.0- 80");
    EXPECT_EQ(rows[1]["SoJa"].toString().left(5), "00913");
    EXPECT_EQ(rows[1]["SoJa"].toString().mid(100, 5), "04.84");
    EXPECT_EQ(rows[1]["MTm"].toString(), "0");
    EXPECT_EQ(rows[1]["Wr"].toString(), "0");
    EXPECT_EQ(rows[1]["Tm"].toString(), "20200101000000");
    EXPECT_EQ(rows[1]["Dam"].toString(), "kept");
    EXPECT_EQ(rows[1]["Own"].toString(), "own");
}

TEST_F(PanelTransfer, LineTwoWritesTheSlumpDigitsAlone)
{
    {
        OdbcPeer panel(file);
        createPanelTable(panel);
    }
    const mix::PanelOutcome out = send({mix(3, "25", 24, 80)}, 2);
    ASSERT_EQ(out.status, mix::PanelOutcome::Status::Done);
    EXPECT_EQ(captions.last(), "2호기 완료");
    OdbcPeer panel(file);
    EXPECT_EQ(panel.rows("SELECT Na FROM B").value(0)["Na"].toString(), "25-24.0-80");
}

TEST_F(PanelTransfer, FailuresStopBeforeAnythingIsWritten)
{
    // A missing file names the path.
    mix::PanelOutcome out = send({mix(1, "25", 24, 150)}, 2);
    EXPECT_EQ(out.status, mix::PanelOutcome::Status::NoFile);
    EXPECT_EQ(out.message, "생산판넬 연결실패 : 파일없음. " + file);
    EXPECT_TRUE(captions.isEmpty());

    {
        OdbcPeer panel(file);
        createPanelTable(panel);
    }
    // A driver that cannot open the file: the line's connect message.
    out = send({mix(1, "25", 24, 150)}, 1, "No Such Driver");
    EXPECT_EQ(out.status, mix::PanelOutcome::Status::ConnectFailed);
    EXPECT_EQ(out.message, "1호기 생산 판넬에 연결할 수 없습니다.");
    EXPECT_EQ(mix::panelConnectMessage(2), "2호기 생산 판넬에 연결할 수 없습니다.");

    // An amount its slot cannot hold refuses the transfer, naming the code and the material.
    out = send({mix(1, "25", 24, 150), mix(2, "25", 24, 150, {{"adm2", 100}})});
    EXPECT_EQ(out.status, mix::PanelOutcome::Status::Misfit);
    EXPECT_TRUE(out.message.contains("코드 2") && out.message.contains("A3")) << out.message.toStdString();

    OdbcPeer panel(file);
    EXPECT_TRUE(panel.rows("SELECT * FROM B").isEmpty());

    // No table B: the list read fails with its box title.
    panel.exec("DROP TABLE B");
    out = send({mix(1, "25", 24, 150)});
    EXPECT_EQ(out.status, mix::PanelOutcome::Status::ListFailed);
    EXPECT_EQ(out.errorTitle, "판넬배합 조회 실패. 작업취소");
}

TEST_F(PanelTransfer, AFailedInsertStopsThereWithThePanelListAndNoRowsEndsAsDone)
{
    {
        OdbcPeer panel(file);
        panel.exec("CREATE TABLE B (Sn INTEGER, Na TEXT, Tp TEXT, MTm TEXT, SoJa TEXT, Tm TEXT, Dam TEXT, "
                   "Wr TEXT, CHECK (Sn <> 2))");
        panel.exec("INSERT INTO B (Sn, Na, Tp) VALUES (9, '25-24.0-150', '25-24.0-150')");
    }
    mix::PanelOutcome out = send({mix(1, "25", 24, 150), mix(2, "25", 24, 150), mix(3, "25", 24, 150)});
    EXPECT_EQ(out.status, mix::PanelOutcome::Status::InsertFailed);
    EXPECT_EQ(out.errorTitle, "배합입력 실패");
    ASSERT_EQ(out.panelRows.size(), 1);
    EXPECT_EQ(out.panelRows[0].na, "25-24.0-150");
    EXPECT_EQ(out.inserted, 1);

    captions.clear();
    out = send({});
    EXPECT_EQ(out.status, mix::PanelOutcome::Status::Done);
    EXPECT_EQ(out.message, "전송작업종료");
    EXPECT_EQ(captions, QStringList{"1호기 완료"});
}

}  // namespace
}  // namespace vmz::test
