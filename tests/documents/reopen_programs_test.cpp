#include "documents/document_hooks.h"
#include "documents/reopen_programs.h"
#include "shell/db_open.h"
#include "../shell/shell_db_fixture.h"
#include "shipment_fixtures.h"

using namespace vmz;
using namespace vmz::documents;
using shell::pv;

namespace {

// A started program (databases and master slots open) with a small test table `jumto` of
// two documents in the test database.
class ReopenPrograms : public test::ShellFolders {
protected:
    void SetUp() override
    {
        test::ShellFolders::SetUp();
        shell::DB_OPEN();
        store::Database &kdbf = *shell::session().database(QStringLiteral("ZNQC_KDBF"));
        using store::FieldDef;
        kdbf.createTable(store::TableDef(QStringLiteral("jumto"),
                                         {FieldDef::character("docuno", 10), FieldDef::date("tdate")}));
        store::Cursor &c = shell::session().open(7, kdbf, QStringLiteral("jumto"), {}, store::Buffering::Table);
        for (const char *no : {"2026122601", "2026122602"}) {
            c.append();
            c.setValue(u"docuno", QString::fromLatin1(no));
            c.setValue(u"tdate", test::kShipDay);
        }
        ASSERT_TRUE(c.commit().ok());
        shell::session().close(7);
        pv().finame = QStringLiteral("jumto");
        for (int slot = 2; slot <= 6; ++slot)
            shell::session().close(slot);
    }
    void TearDown() override
    {
        documentHooks().printSettings = nullptr;
        test::ShellFolders::TearDown();
    }
};

TEST_F(ReopenPrograms, Form1LoadReopensTheTableOnItsLastDocument)
{
    int printSettingsRuns = 0;
    documentHooks().printSettings = [&] { ++printSettingsRuns; };
    form1_load(shell::session());

    store::Cursor &c = shell::session().slot(1);
    EXPECT_EQ(c.alias(), QStringLiteral("jumto"));
    EXPECT_EQ(c.buffering(), store::Buffering::Table);
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));
    EXPECT_EQ(pv().현레코드위치.number(), double(c.recno()));
    EXPECT_EQ(printSettingsRuns, 1);
    EXPECT_EQ(shell::session().selected(), 1);
    for (int slot = 2; slot <= 6; ++slot)
        EXPECT_TRUE(shell::session().isOpen(slot)) << "master slot " << slot;
}

TEST_F(ReopenPrograms, InvoicesOfTheDocumentDateAndTheNoticeWithoutAServer)
{
    form1_load(shell::session());
    test::PlantServer server(root_.file(QStringLiteral("plant.db")));
    server.invoice("139", test::kShipDay, "1234", "0930", 6, 0);
    server.invoice("139", test::kShipDay, "5678", "0815", 6, 1);  // state 1 is left out
    server.invoice("139", test::kShipDay.addDays(1), "9999", "0700", 6, 0);
    pv().V_법인코드 = QStringLiteral("139");

    pv().nhnd = double(server.handle());
    ASSERT_TRUE(form_출하현황(shell::session()).ok());
    ASSERT_EQ(invoiceCursor().size(), 1);
    EXPECT_EQ(invoiceCursor()[0].cno, QStringLiteral("1234"));

    pv().nhnd = 0.0;
    const PlantRead read = form_출하현황(shell::session());
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.notice.isEmpty());
    EXPECT_TRUE(invoiceCursor().isEmpty());
}

}  // namespace
