// The attached-test slots and the two number rules, as tables of cases.
#include "aggregate/attached_tests.h"

#include <gtest/gtest.h>

using namespace vmz::aggregate;

namespace {

// Checks the fixed lookups behind the attached tests as plain function calls, with no database or
// form. A slot number from 1 to 11 leads to a title, a name and, for each summary kind, a table
// and a searched flag; a table name leads back to its slot. The summary kind that picks the column
// is itself read from a document type. The last test covers how a test's number is paired with a
// summary's number.
TEST(AttachedSlots, EachSlotNamesItsTitleAndTheTableOfEachSummaryKind)
{
    const struct {
        int slot;
        const char *title, *name, *fine, *coarse;
        bool fineSearched, coarseSearched;
    } cases[] = {
        {1, "밀도/흡수율", "sand", "SAND", "AGG40", true, true},
        {2, "점토덩어리", "yuhae", "YUHAE", "", true, false},
        {3, "유기불순물", "yugi", "YUGI", "", true, false},
        {4, "염화물량", "yum", "YUM", "", true, false},
        {5, "안정성시험", "anjung", "ANJUNG2", "ANJUNG", true, true},
        {6, "단위질량", "gunit", "", "GUNIT", false, true},
        {7, "입자모양실적", "iptest", "BUSUNIP", "IPTEST", true, true},
        {8, "연석량 ", "yunsuk", "", "YUNSUK", false, true},  // the title keeps its blank
        {9, "마모율", "los", "", "LOS", false, true},
        {10, "0.08mm", "no200", "NO200", "NO200", false, true},  // fine: printed only when ticked
        {11, "입도시험", "newgr5", "NEWGR5", "NEWGR25", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(attachedSlotTitle(c.slot), QString::fromUtf8(c.title));
        EXPECT_EQ(attachedSlotName(c.slot), QString::fromUtf8(c.name));
        // An empty expected name means the kind has no table in that slot. Having a table does not
        // imply being searched: slot 10 of the fine kind has NO200 but a false flag.
        EXPECT_EQ(attachedSlotTable(SummaryKind::Fine, c.slot), QString::fromUtf8(c.fine));
        EXPECT_EQ(attachedSlotTable(SummaryKind::Coarse, c.slot), QString::fromUtf8(c.coarse));
        EXPECT_EQ(attachedSlotSearched(SummaryKind::Fine, c.slot), c.fineSearched);
        EXPECT_EQ(attachedSlotSearched(SummaryKind::Coarse, c.slot), c.coarseSearched);
        // Slots without a table are left out, because an empty name leads back to 0 and not to the
        // slot. The lower-case name shows that the lookup ignores case: "sand" must still give 1.
        if (*c.fine) {
            EXPECT_EQ(attachedSlotOf(SummaryKind::Fine, QString::fromUtf8(c.fine).toLower()), c.slot);
        }
        if (*c.coarse) {
            EXPECT_EQ(attachedSlotOf(SummaryKind::Coarse, QString::fromUtf8(c.coarse)), c.slot);
        }
    }
    // The nearest numbers outside 1 to 11 and a negative one must give empty or false results.
    for (int outside : {0, 12, -1}) {
        EXPECT_TRUE(attachedSlotTitle(outside).isEmpty());
        EXPECT_TRUE(attachedSlotTable(SummaryKind::Coarse, outside).isEmpty());
        EXPECT_FALSE(attachedSlotSearched(SummaryKind::Fine, outside));
    }
    // Tables gathered but never printed have no slot.
    EXPECT_EQ(attachedSlotOf(SummaryKind::Fine, u"SUKTAN"), 0);
    // The fine kind gathers from IPTEST, but its slot 7 holds BUSUNIP, so the name finds no slot.
    EXPECT_EQ(attachedSlotOf(SummaryKind::Fine, u"IPTEST"), 0);
    EXPECT_EQ(attachedSlotOf(SummaryKind::Coarse, u"JUMTO"), 0);
    // An empty name must not match the empty coarse entries of slots 2 to 4.
    EXPECT_EQ(attachedSlotOf(SummaryKind::Coarse, u""), 0);
}

TEST(AttachedSlots, TheGatheringReadsItsOwnListOfTables)
{
    // List equality also compares order, so reordering the tables fails here.
    EXPECT_EQ(gatheredTables(SummaryKind::Fine),
              QStringList({"SAND", "YUHAE", "ANJUNG2", "YUM", "YUGI", "IPTEST", "SUKTAN", "NEWGR5"}));
    EXPECT_EQ(gatheredTables(SummaryKind::Coarse),
              QStringList({"AGG40", "GUNIT", "JUMTO", "NO200", "ANJUNG", "LOS", "YUNSUK", "IPTEST", "NEWGR25"}));
}

TEST(AttachedSlots, TheSummaryKindComesFromTheDocumentType)
{
    EXPECT_EQ(summaryKindOf(u"GRADE5"), SummaryKind::Fine);
    EXPECT_EQ(summaryKindOf(u"grade505"), SummaryKind::Fine);
    EXPECT_EQ(summaryKindOf(u"GRADE25"), SummaryKind::Coarse);
    // The type is found inside longer text and in mixed case.
    EXPECT_EQ(summaryKindOf(u"xGrade25"), SummaryKind::Coarse);
    EXPECT_FALSE(summaryKindOf(u"NEWGR5").has_value());
    EXPECT_FALSE(summaryKindOf(u"").has_value());
}

TEST(AttachedSlots, NumbersMatchByTheirRules)
{
    const struct {
        const char *test, *summary;
        bool match;    // back pages: the shorter a prefix of the longer
        bool belongs;  // gathering: the test number begins with the summary number
    } cases[] = {
        {"2026122701", "2026122701", true, true},
        {"2026122701  ", "  2026122701", true, true},  // trimmed on both sides
        {"2026122702", "2026122701", false, false},
        {"2026122701", "20261227", true, true},         // a short summary number
        {"20261227", "2026122701", true, false},        // a short test number
        {"", "2026122701", false, false},  // an empty number belongs to no lot
        {"2026122701", "", false, false},
        {"2026122701", "   ", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.test) + " / " + c.summary);
        EXPECT_EQ(documentNumbersMatch(QString::fromUtf8(c.test), QString::fromUtf8(c.summary)), c.match);
        // Swapping the arguments must not change the match, whereas belonging runs one way:
        // "20261227" matches "2026122701" but does not belong to it.
        EXPECT_EQ(documentNumbersMatch(QString::fromUtf8(c.summary), QString::fromUtf8(c.test)), c.match);
        EXPECT_EQ(testNumberBelongs(QString::fromUtf8(c.test), QString::fromUtf8(c.summary)), c.belongs);
    }
}

}  // namespace
