// The specified-mix lookup over MDESIGN in table slot 50: the series by numeric value, the
// first row in the slot's order with the code, the filter left set for the next user.
#include "documents/specified_mix.h"

#include "platform/store/store.h"
#include "test_support.h"

using namespace vmz;
using store::FieldDef;

namespace {

// Seeds a six-row mix table and checks that the lookup stops on the right row and leaves its
// series filter set. SetUp() writes the rows through a cursor of its own, then opens slot 50,
// which the lookup works on. The cases run one after another on that same slot, so each one after
// the first also proves that an earlier filter does not narrow the next search.
class SpecifiedMixLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &mdbf = session.openDatabase(folder.path(), QStringLiteral("ZNQC_MDBF"), store::OpenMode::CreateIfMissing);
        mdbf.createTable(store::TableDef(QStringLiteral("MDESIGN"),
                                         {FieldDef::character("msx", 3), FieldDef::numeric("code", 4),
                                          FieldDef::numeric("water", 7, 1)}));
        store::Cursor c(session.databasePtr(u"ZNQC_MDBF"), QStringLiteral("MDESIGN"));
        const struct {
            const char *msx;
            double code, water;
        } rows[] = {{"1", 3, 170}, {"1", 7, 175}, {"001", 7, 176}, {"2", 7, 180}, {"002", 9, 185}, {"", 4, 190}};
        // Series 1 appears as "1" and "001", and code 7 occurs twice in it with water 175 and 176,
        // so the water value tells which row was found.
        for (const auto &r : rows) {
            c.append();
            c.setValue(u"msx", QString::fromUtf8(r.msx));
            c.setValue(u"code", r.code);
            c.setValue(u"water", r.water);
        }
        session.open(50, QStringLiteral("ZNQC_MDBF"), QStringLiteral("MDESIGN"), QStringLiteral("mdesign"));
    }

    vmz::test::TempFolder folder;
    store::Session session;
};

TEST_F(SpecifiedMixLookupTest, FindsTheFirstRowOfTheSeriesWithTheCode)
{
    const struct {
        const char *name;
        const char *series;
        double code;
        double water;  // 0: none found
        int visible;   // rows of the series left visible
    } cases[] = {
        {"series 1, first of two rows with code 7", "1", 7, 175, 3},
        {"\"001\" is series 1", "001", 3, 170, 3},
        {"series 2 stored as \"2\" and \"002\"", "2", 9, 185, 2},
        {"\"02\" finds series 2", "02", 7, 180, 2},
        {"a code the series does not hold", "1", 9, 0, 3},
        {"an unknown series", "5", 7, 0, 0},
        {"a blank series is series 0", "", 4, 190, 1},
    };
    for (const auto &c : cases) {
        const bool found = documents::findSpecifiedMix(session, QString::fromUtf8(c.series), c.code);
        store::Cursor &slot = documents::specifiedMixes(session);
        EXPECT_EQ(&slot, &session.slot(50)) << c.name;
        if (c.water == 0) {
            // A miss must leave the cursor at its end, not on a row of the series that has another
            // code. Series 1 with code 9 still shows three rows.
            EXPECT_FALSE(found) << c.name;
            EXPECT_TRUE(slot.eof()) << c.name;
        } else {
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(slot.number(u"water"), c.water) << c.name;
        }
        EXPECT_EQ(slot.count(), c.visible) << c.name << ": the filter stays set";
    }
}

TEST_F(SpecifiedMixLookupTest, WithoutMdesignTheLookupIsAnError)
{
    // Closing the slot stands for an unopened table: the lookup throws rather than answering "not
    // found".
    session.close(50);
    EXPECT_THROW(documents::findSpecifiedMix(session, QStringLiteral("1"), 7), store::StoreError);
}

}  // namespace
