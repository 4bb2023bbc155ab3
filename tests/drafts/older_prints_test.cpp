// The older back-page and mix-table prints beside insu_backprt and prt_mdes, on a program
// folder with the tests' shipped layouts: which test each slot prints for either summary, the
// extracts it writes for this lot, the summary's approval boxes, the return to the summary's
// document, and the mix table's preview.
#include "../aggregate/newgr5_fixture.h"
#include "../printing/printing_test_util.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/back_page_print.h"
#include "drafts/older_prints.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/special_drivers.h"

#include <QFile>

namespace vmz::test {
namespace {

using namespace aggregate;
using printing::global;
using shell::pv;

// The tests play the two lots against each other: openSummary leaves the summary on the second, so
// a page or cursor found on the first shows that the older print followed o_docuno and not the
// summary's position.
const QString kLot1 = QStringLiteral("2016010101");
const QString kLot2 = QStringLiteral("2016010102");

using SummaryForm = printing::testing::SmallForm;

// The arrays are indexed by the slot number itself, so entry 0 covers the number below the first
// slot. Fine and coarse differ in slots 1 and 5 only: SAND against AGG40, and ANJUNG2 against
// ANJUNG.
TEST(OlderSlots, EachSlotsTestForEitherSummary)
{
    const char *fine[] = {"", "SAND", "jumto", "yugi", "YUM", "ANJUNG2", "GUNIT", "IPTEST", "", "", "", ""};
    const char *coarse[] = {"", "AGG40", "jumto", "yugi", "YUM", "ANJUNG", "GUNIT", "IPTEST", "", "", "", ""};
    for (int slot = 0; slot <= 11; ++slot) {
        EXPECT_EQ(drafts::olderSlotTest(QStringLiteral("GRADE5"), slot), QString::fromUtf8(fine[slot])) << slot;
        EXPECT_EQ(drafts::olderSlotTest(QStringLiteral("GRADE25"), slot), QString::fromUtf8(coarse[slot])) << slot;
    }
    // Slot 2 has a test under both summaries, so the empty answer here comes from JUMTO not being
    // one of the two summary types.
    EXPECT_TRUE(drafts::olderSlotTest(QStringLiteral("JUMTO"), 2).isEmpty());
}

class OlderBackPages : public ::testing::Test {
protected:
    OlderBackPages() : fx(folder.path())
    {
        // QFile::copy makes no directories, so print has to exist before the layouts are copied
        // into it.
        QDir().mkpath(folder.file(QStringLiteral("print")));
        for (const char *layout : {"JUMTO", "IPTEST", "LOS"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(QString::fromUtf8(layout)),
                                    folder.file(QStringLiteral("print/%1.json").arg(QString::fromUtf8(layout)))));
        printing::installPrinting();
        installBackPages();
        pv().인쇄양식 = 1;
        // The array needs its 11 elements before tick, which writes elements 1 to 11 by index.
        pv().인수.dimension(11);
        add(jumtoTableDef(), {{"docuno", kLot1}, {"gswt1", 200.0}, {"gcsw1", 199.1}, {"jbi", 1.0}});
        add(jumtoTableDef(), {{"docuno", kLot2}, {"gswt1", 100.0}, {"gcsw1", 90.0}});
        add(iptestTableDef(), {{"docuno", kLot1}, {"IPAN1", 57.0}, {"IPAN2", 58.0}, {"ip", 55.0}});
        add(iptestTableDef(), {{"docuno", kLot2}, {"IPAN1", 52.1}, {"IPAN2", 53.4}, {"ip", 55.0}});
        add(losTableDef(), {{"docuno", kLot1}, {"DUNG", QStringLiteral("E")}, {"GSWT01", 5000.0}, {"GCSW1", 4000.0}});
    }
    // Runs before any member is destroyed. The handler that openSummary installs captures this
    // fixture and appends to recomputed, and recomputed, declared after fx, would otherwise be
    // gone before fx and its form.
    ~OlderBackPages() override { fx.form.reset(); }

    store::Database &kdbf() { return *shell::session().database(u"ZNQC_KDBF"); }
    void add(const store::TableDef &def, const QVariantMap &values)
    {
        // ensureTable lets add be called again for a table that an earlier call has made, as the
        // constructor does for both lots. Slot 30 is used for the append and closed again, so slot
        // 1 stays free for the summary.
        kdbf().ensureTable(def);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, kdbf(), def.name, QStringLiteral("fixture_test"));
        c.append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            c.setValue(it.key(), it.value());
        s.close(30);
    }
    // The summary form of `type` over both lots, standing on the second.
    SummaryForm &openSummary(const QString &type)
    {
        kdbf().createTable(store::TableDef(type, {store::FieldDef::character("docuno", 10)}));
        // This cursor is local and uses none of the session's slots. Its rows are committed before
        // the form opens, so the form finds both lots stored.
        store::Cursor c(shell::session().databasePtr(u"ZNQC_KDBF"), type);
        for (const QString &n : {kLot1, kLot2}) {
            c.append();
            c.setValue(u"docuno", n);
        }
        c.commit();
        SummaryForm &form = fx.open<SummaryForm>(type);
        // Stands in for the form's recompute: each call notes the lot in ddocuno at that moment,
        // which lets a test check on which lot the last recompute ran.
        ui::setFormMethod(&form, QStringLiteral("화면계산표시"), [this] { recomputed << pv().ddocuno.text(); });
        return form;
    }
    void tick(std::initializer_list<int> ticked)
    {
        // Clears all 11 slots first, so the ticked set is exactly the list given, whatever an
        // earlier call left.
        for (int slot = 1; slot <= 11; ++slot)
            pv().인수.setAt(slot, 0);
        for (int slot : ticked)
            pv().인수.setAt(slot, 1);
    }
    // What each run printed: its title and the lot on it.
    static QStringList pages(const printing::testing::CapturingOutput &output)
    {
        QStringList out;
        for (const auto &run : output.runs) {
            // A later match replaces an earlier one, so the last text holding 성적서 becomes the
            // title. A run without such a text still gives an entry, a blank followed by the lot,
            // and so is not lost from the count.
            QString title;
            for (const QString &t : run.allTexts())
                if (t.contains(QStringLiteral("성적서")))
                    title = t;
            out << title + u' ' + run.p_docu;
        }
        return out;
    }
    QStringList extract(const QString &table)
    {
        // Reads the extract back from its own folder, in record order, with the padding of the
        // character field trimmed. The database is closed again so that the helper leaves nothing
        // open between checks.
        store::Session &s = shell::session();
        const QString name = extractName(table);
        s.openDatabase(extractFolder(), name);
        QStringList out;
        for (const QVariantList &r : s.fetch(QStringLiteral("SELECT docuno FROM %1 ORDER BY _recno").arg(name)).rows)
            out << r.value(0).toString().trimmed();
        s.closeDatabase(name);
        return out;
    }

    // Must stay ahead of fx, whose constructor takes the path of this folder.
    TempFolder folder;
    aggregate::test::Newgr5Folder fx;
    QStringList recomputed;
    const QString kLumps = QStringLiteral("점토덩어리 함유량 시험 성적서");
    const QString kShape = QStringLiteral("굵은골재 입자모양 판정 실적률 시험 성적서");
};

// A fine summary with the clay-lump and particle-shape slots ticked, beside insu_backprt: the
// older program prints JUMTO and IPTEST pages of this lot, whatever the extracts held.
TEST_F(OlderBackPages, AFineSummaryPrintsThisLotsClayLumpsAndParticleShape)
{
    SummaryForm &form = openSummary(QStringLiteral("GRADE5"));
    Q_UNUSED(form);
    // A stale extract for the second lot: if the older print reused it, the particle-shape page
    // would be for the wrong lot. The extract check further down expects the first lot alone.
    writeDocumentExtract(QStringLiteral("IPTEST"), kLot2);  // a coarse search of the other lot
    tick({2, 7});
    // The chosen lot now differs from the one the summary stands on, and this is what separates
    // the two prints: the live one gives a page of the second lot, the older one pages of the
    // first.
    global(QStringLiteral("o_docuno")) = kLot1;
    pv().결재칸수 = 7;

    {
        // The inner block ends this capture before the next one is made, so the live pages cannot
        // be counted among the older ones.
        printing::testing::CapturingOutput live;
        pv().finame = QStringLiteral("GRADE5");
        insu_backprt(QStringLiteral("GRADE5"), printing::kPreview);
        // The summary's save searched the lot it stands on; slot 7 is BUSUNIP's, not found.
        EXPECT_EQ(pages(live), QStringList({kLumps + u' ' + kLot2})) << "live: the lot the search left";
    }
    // Set again so that the later check for 7 depends on the older print alone, whatever the live
    // run did to the value.
    pv().결재칸수 = 7;
    printing::testing::CapturingOutput output;
    drafts::insu_backprt_org(shell::session(), QStringLiteral("GRADE5"), printing::kPreview);
    // The pages come in slot order: slot 2 is jumto, the clay-lump page, and slot 7 is IPTEST, the
    // particle-shape page.
    EXPECT_EQ(pages(output), QStringList({kLumps + u' ' + kLot1, kShape + u' ' + kLot1}));
    // Print settings are keyed with case: the clay-lump page prints as the older type.
    QStringList types;
    for (const auto &run : output.runs)
        types << run.finame;
    EXPECT_EQ(types, QStringList({QStringLiteral("jumto"), QStringLiteral("IPTEST")}));
    EXPECT_EQ(extract(QStringLiteral("JUMTO")), QStringList({kLot1}));
    EXPECT_EQ(extract(QStringLiteral("IPTEST")), QStringList({kLot1})) << "not the other lot's page";
    EXPECT_EQ(pv().결재칸수.integer(), 7) << "the summary's approval boxes on every page";

    // The end: the summary's table again in slot 1 on the lot, recomputed.
    store::Cursor &summary = shell::session().slot(1);
    // The summary stood on the second lot when the print began, so finding the first lot here
    // proves that the cursor was moved.
    EXPECT_EQ(summary.text(u"docuno").trimmed(), kLot1);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    EXPECT_EQ(pv().ddocuno.text(), kLot1);
    // Only the last recompute is fixed, so others may come before it. last() needs a list with at
    // least one entry, hence at least one recompute must have happened.
    EXPECT_EQ(recomputed.last(), kLot1);
    EXPECT_EQ(pv().검사종류.integer(), 1);
    EXPECT_EQ(global(QStringLiteral("체개수")).integer(), 7);
}

// A coarse summary: the clay-lump slot prints JUMTO too, and slots 8 to 11 print nothing.
TEST_F(OlderBackPages, ACoarseSummaryPrintsClayLumpsAndNothingBeyondSlotSeven)
{
    openSummary(QStringLiteral("GRADE25"));
    // Slot 9 is ticked below while a LOS extract, layout and table row are all in place, so its
    // silence comes from the empty slot name and not from missing data.
    writeDocumentExtract(QStringLiteral("LOS"), kLot1);
    tick({2, 9});
    global(QStringLiteral("o_docuno")) = kLot2;
    printing::testing::CapturingOutput output;
    drafts::insu_backprt_org(shell::session(), QStringLiteral("GRADE25"), printing::kPreview);
    EXPECT_EQ(pages(output), QStringList({kLumps + u' ' + kLot2}));
    EXPECT_EQ(shell::session().slot(1).text(u"docuno").trimmed(), kLot2);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE25"));
}

class OlderMixTable : public ::testing::Test {
protected:
    printing::testing::ProgramFolder program;
    printing::testing::CapturingOutput output;
};

TEST_F(OlderMixTable, PreviewWithoutZoomOfTheSameMixes)
{
    // The target is a relative path, so the copy goes under the current directory, where a print
    // folder must already stand. QFile::copy also fails when the target exists.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/mdesign.json"), QStringLiteral("print/mdesign.json")));
    program.kdbf->createTable(store::TableDef(
        QStringLiteral("MDESIGN"), {store::FieldDef::character("msx", 5), store::FieldDef::numeric("code", 5),
                                    store::FieldDef::character("type", 10)}));
    store::Cursor &mixes = shell::session().open(50, *program.kdbf, QStringLiteral("MDESIGN"));
    // Stored as 7, 3, 12 on purpose out of order. With bounds 3 to 7 the print must leave out 12
    // and give 3 before 7, so both the range and the sorting by code are seen.
    for (const auto &[code, type] : {std::pair{7, "보통7"}, std::pair{3, "보통3"}, std::pair{12, "보통12"}}) {
        mixes.append();
        mixes.setValue(u"msx", QStringLiteral("1"));
        mixes.setValue(u"code", code);
        mixes.setValue(u"type", QString::fromUtf8(type));
    }
    ASSERT_TRUE(mixes.commit().ok());
    pv().mmsx = QStringLiteral("1");
    const auto typesOf = [](const printing::testing::PrintRun &run) {
        QStringList out;
        for (const QString &t : run.allTexts())
            if (t.startsWith(QStringLiteral("보통")))
                out << t;
        return out;
    };
    pv().st_mde = 3;
    pv().ed_mde = 7;
    printing::prt_mdes(printing::kPreview);
    // The bounds are given again because a print may clear them: after the older one both read 0,
    // as the last two checks show. Without this the two runs might not cover the same mixes.
    pv().st_mde = 3;
    pv().ed_mde = 7;
    drafts::prt_mdes_170522(printing::kPreview);
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_TRUE(output.runs[0].request.zoom) << "live";
    EXPECT_FALSE(output.runs[1].request.zoom);
    EXPECT_EQ(typesOf(output.runs[1]), QStringList({"보통3", "보통7"}));
    EXPECT_EQ(typesOf(output.runs[1]), typesOf(output.runs[0]));
    EXPECT_EQ(pv().st_mde.number(), 0);
    EXPECT_EQ(pv().ed_mde.number(), 0);
}

}  // namespace
}  // namespace vmz::test
