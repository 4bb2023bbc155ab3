// The older field-mix correction beside the correction in use, on the same fixtures: each of
// its differences as one assertion next to the live result, then the cases the older copy
// is known for, with its driver over a document of slot 1 and its mix among MDESIGN.
#include "documents/field_mix.h"
#include "drafts/field_mix_drafts.h"
#include "platform/text/number_text.h"
#include "program_folder.h"
#include "shell/db_open.h"
#include "shell/scratch_tables.h"
#include "test_support.h"

#include <QFile>

namespace vmz::test {
namespace {

using namespace documents::fieldmix;
using shell::pv;
using shell::session;

// Ten characters, the full width of the docuno field in the DONG table made below. The tests find
// their mix by msx and sno, so one document number serves them all.
const QString kDoc = QStringLiteral("2026030501");

// S1 800, G1 1000, a 3.0, b 5.0, ps 4.0, pg 1.0, W1 170 (the worked pair of the live stage:
// G1 1028.3 and S1 771.7 on the linear stage).
Input onePair()
{
    // With 3.0 and 5.0 the divisor is 100 - 8 = 92: G1 is (100 x 1000 - 3 x 1800) / 92 = 1028.26
    // and S1 is (100 x 800 - 5 x 1800) / 92 = 771.74. The total stays 1800, so a change to either
    // mass or either fraction moves nearly every expected text below.
    Input in;
    in.mix.sand[0] = 800;
    in.mix.gravel[0] = 1000;
    in.mix.water = 170;
    in.settings.a[0][0] = 3.0;
    in.settings.b[0][0] = 5.0;
    in.settings.ps[0] = 4.0;
    in.settings.pg[0] = 1.0;
    in.stage = Stage::Linear;
    return in;
}

Result linearWith(void (*set)(Input &), Input in = onePair())
{
    // The input arrives by value, so a setter changes its own copy and the comparisons cannot
    // disturb each other. A plain function pointer accepts only lambdas without captures; nullptr
    // leaves the pair as it is.
    if (set)
        set(in);
    return compute(in);
}

// Each difference of the older linear stage alone, beside the live stage on the same pair.
TEST(DraftLinearStage, EachDifferenceBesideTheLiveStage)
{
    // The reference for every comparison on the plain pair. Each variant result below starts from
    // a fresh pair and turns on a single flag, so a difference from this one can come from that
    // flag alone.
    const Result live = linearWith(nullptr);

    const Result traced = linearWith([](Input &in) { in.variant.labelledTrace = true; });
    // Asserted rather than expected, because the lines after it index into the trace.
    ASSERT_EQ(traced.trace.size(), 7);
    EXPECT_EQ(live.trace[0], QStringLiteral("1 1028.260870 1028.3"));
    // The live line ends with the unrounded solution and then the rounded one. The labelled line
    // prints the rounded 1028.3 padded to 15 places with eight decimals, so the digits after the
    // first decimal are zeros there.
    EXPECT_EQ(traced.trace[0].left(8), QStringLiteral("전   1 : "));
    EXPECT_TRUE(traced.trace[0].endsWith(QStringLiteral(",  후 : ") + text::fixedNumber(1028.3, 15, 8)))
        << traced.trace[0].toStdString();

    const Result whole = linearWith([](Input &in) { in.variant.wholeWetGravels = true; });
    // 1028.3 x 1.01 = 1038.58, which gives 1038.6 live and 1039 in whole kilograms. The older text
    // shows 1028, yet 1028 x 1.01 = 1038.28 would round to 1038: the mass still comes from the
    // tenths, so it cannot be recomputed from the printed text.
    EXPECT_EQ(live.p_sujung_g[0], 1038.6);
    EXPECT_EQ(whole.p_sujung_g[0], 1039);
    EXPECT_EQ(live.g_fom_py[0], QStringLiteral("G1:1028.3 x (  1.0% + 100 ) / 100 "));
    EXPECT_EQ(whole.g_fom_py[0], QStringLiteral("G1:  1028 x (  1.0% + 100 ) / 100 "));

    const Result balance = linearWith([](Input &in) { in.variant.balanceInGText = true; });
    // 1800 - 771.7 = 1028.3, the corrected G1. The live stage puts this text in g1_balance and "0"
    // in g_balance; the flag moves it to g_balance and leaves the texts of the single gravels
    // empty.
    const QString g1Balance = QStringLiteral("( 800+   0+1000) - ( 771.7+   0.0)");
    EXPECT_EQ(live.g_balance, QStringLiteral("0"));
    EXPECT_EQ(live.g1_balance, g1Balance);
    EXPECT_EQ(balance.g_balance, g1Balance);
    EXPECT_TRUE(balance.g1_balance.isEmpty() && balance.g2_balance.isEmpty());

    // Clearing the sand makes each share 0 of 0, and clearing the settings makes the fractions
    // 0.0. The live stage must still produce a readable text here, while the older variant leaves
    // it empty, as the edge cases below check.
    const auto noSand = [](Input &in) {
        in.mix.sand = {};
        in.settings = {};
    };
    EXPECT_EQ(linearWith(noSand).g_grading_den, QStringLiteral("100- {( 0.0x0.00)+( 0.0x0.00)+( 0.0x0.00)}"))
        << "live: the shares of no sand read 0";

    // The lone gravel has a ratio of 1.00, so dropping it changes the text and not the value it
    // stands for.
    const Result noRatio = linearWith([](Input &in) { in.variant.sandGradingWithoutRatio = true; });
    EXPECT_EQ(live.s_grading_num[0], QStringLiteral("100x 800- 5.0x ( 800+1000x1.00)"));
    EXPECT_EQ(noRatio.s_grading_num[0], QStringLiteral("100x 800- 5.0x ( 800+1000)"));
    EXPECT_EQ(noRatio.g_grading_num, live.g_grading_num) << "the gravel text keeps its ratios";

    // Basis 2, both waters (160 + 15): wet S1 804, G1 1038.7, the aggregates carry 42.7, the
    // water before the split 132.3; W1's share 160/175 rounded to 0.9 gives 119.1, exact 121.0.
    const auto basis2 = [](Input &in) {
        // Basis 2 divides by the dry part where the default basis multiplies: 772 / (1 - 0.04) =
        // 804.2 gives 804, and 1028.3 / (1 - 0.01) = 1038.69 gives 1038.7, against 1038.6 above.
        // The water carried is (804 - 771.7) + (1038.7 - 1028.3) = 42.7.
        in.basis = 2;
        in.mix.water = 160;
        in.mix.water2 = 15;
    };
    const Result liveBasis2 = linearWith(basis2);
    Input exact = onePair();
    basis2(exact);
    // Combined by hand because linearWith takes one setter. basis2 leaves the variant alone, so
    // the order of the two does not matter.
    exact.variant.exactW1Share = true;
    const Result exactShare = compute(exact);
    EXPECT_EQ(liveBasis2.p_sujung_s[0], 804);
    EXPECT_EQ(liveBasis2.p_sujung_g[0], 1038.7);
    EXPECT_EQ(liveBasis2.h1_sibang[11], 119.1);
    // W2 is what W1 leaves of the 132.3: 132.3 - 119.1 = 13.2 here and 132.3 - 121.0 = 11.3 with
    // the exact share. Rounding the share therefore moves 1.9 kg between the waters and keeps
    // their sum.
    EXPECT_EQ(liveBasis2.h1_sibang[12], 13.2);
    EXPECT_EQ(exactShare.h1_sibang[11], 121.0);
    EXPECT_EQ(exactShare.h1_sibang[12], 11.3);
    EXPECT_EQ(liveBasis2.s_fom_py[0], QStringLiteral("S1:   772 / ( 1 -  4.0%/100 )"));
}

// The edge cases of the older stage and the guards it has where it had none.
TEST(DraftLinearStage, EdgeCases)
{
    const Variant older = drafts::modisuip170623Variant();
    // A case changes a fresh worked pair through set and inspects the computed result through
    // check; its name appears in the failure message through SCOPED_TRACE.
    struct Case {
        const char *name;
        std::function<void(Input &)> set;
        std::function<void(const Result &)> check;
    };
    const std::vector<Case> cases = {
        {"no cross fraction: every corrected quantity is the specified one",
         [](Input &in) { in.settings = {}; },
         [](const Result &r) {
             EXPECT_EQ(r.sujung_s[0], 800);
             EXPECT_EQ(r.sujung_g[0], 1000);
         }},
        {"G1 absent, G2 present: the grading texts use G2's shares, the gravel text the sand ratios",
         [](Input &in) {
             in.mix.gravel = {0, 1000, 0, 0};
             // This drops the 3.0 and 5.0 that the pair keeps at [0][0], so the same numbers in
             // the expected texts can come only from the entries at [1][0].
             in.settings = {};
             in.settings.a[1][0] = 3.0;
             in.settings.b[1][0] = 5.0;
         },
         [](const Result &r) {
             EXPECT_EQ(r.s_grading_den[0], QStringLiteral("100 - ( 3.0+ 5.0)"));
             EXPECT_EQ(r.s_grading_num[0], QStringLiteral("100x 800- 5.0x ( 800+1000)"));
             EXPECT_TRUE(r.g_grading_num.contains(QStringLiteral("1000x1.00"))) << r.g_grading_num.toStdString();
         }},
        {"G1 and G2 both present: the G1 shares, no ratio",
         [](Input &in) {
             in.mix.gravel = {1000, 500, 0, 0};
             // A value that must not show: the text below still reads 3.0, taken from the first
             // gravel.
             in.settings.a[1][0] = 7.0;
         },
         [](const Result &r) {
             EXPECT_EQ(r.s_grading_den[0], QStringLiteral("100 - ( 3.0+ 5.0)"));
             EXPECT_FALSE(r.g_grading_num.contains(u'x' + text::fixedNumber(1.0, 4, 2)));
         }},
        {"a mix without water: W1 = W2 = 0 and no water notes",
         [](Input &in) { in.mix.water = 0; },
         [](const Result &r) {
             // The moistures 4.0 and 1.0 are still set, yet the water they carry is not taken from
             // a mix that has none. Both slots stay 0 instead of turning negative.
             EXPECT_EQ(r.h1_sibang[11], 0);
             EXPECT_EQ(r.h1_sibang[12], 0);
             EXPECT_TRUE(r.note1.isEmpty() && r.note2.isEmpty());
         }},
        {"a dilution factor 0 counts as 1; 1.5 on 2.0 kg adds 1 kg",
         [](Input &in) {
             in.mix.admixture[0] = 2.0;
             in.mix.admixture[1] = 3.0;
             // The first admixture adds 2.0 x (1.5 - 1) = 1 and the second, its factor read as 1,
             // adds nothing. Used as stored, the 0 would add 3.0 x (0 - 1) = -3 and boad would be
             // -2.
             in.settings.hmult = {1.5, 0};
         },
         [](const Result &r) {
             EXPECT_EQ(r.used.hmult[1], 1);
             EXPECT_EQ(r.boad, 1);
         }},
        {"five admixtures: four in the texts, all in the dilution water",
         [](Input &in) {
             for (int k = 0; k < 5; ++k) {
                 in.mix.admixture[size_t(k)] = 2.0;
                 in.settings.hmult[size_t(k)] = 2.0;
             }
         },
         [](const Result &r) {
             // Each admixture adds 2.0 x (2.0 - 1) = 2, so five give 10. A sum that stopped at the
             // four shown in the texts would give 8.
             EXPECT_EQ(r.boad, 10);
             EXPECT_EQ(r.pp_ad[3], 2.0);
             EXPECT_EQ(r.im2.count(QStringLiteral(" 2.00x(2.0-1)")), 2) << r.im2.toStdString();
         }},
        {"a zero pivot leaves the masses uncorrected",
         [](Input &in) { in.settings.b[0][0] = 100; },
         [](const Result &r) {
             // 3.0 and 100 add up to 103, so this is not the pair summing to 100 of the next case
             // but a pivot met while the linear stage solves. The caller learns of it from
             // zeroPivot; the masses come back as specified and no trace line is written.
             EXPECT_TRUE(r.zeroPivot);
             EXPECT_EQ(r.sujung_g[0], 1000);
             EXPECT_TRUE(r.trace.isEmpty());
         }},
        {"t + p at 100: the pair corrects nothing",
         [](Input &in) {
             in.settings.a[0][0] = 40;
             in.settings.b[0][0] = 60;
         },
         [](const Result &r) {
             // 100 - (40 + 60) = 0 would be the divisor, so the correction is skipped and the
             // specified 800 and 1000 come back.
             EXPECT_EQ(r.S[0][0], 800);
             EXPECT_EQ(r.G[0][0], 1000);
         }},
        {"basis 2 with 100 % moisture: that sand is not corrected for it and has no text",
         [](Input &in) {
             in.basis = 2;
             in.settings.ps[0] = 100;
         },
         [](const Result &r) {
             // The divisor 1 - 100/100 is 0, so the sand keeps its corrected 771.7, rounded to
             // 772. The finite check on W1 shows that no quotient by zero has reached the water.
             EXPECT_EQ(r.p_sujung_s[0], 772);
             EXPECT_EQ(r.h1_sibang[5], 772);
             EXPECT_TRUE(r.s_fom_py[0].isEmpty());
             EXPECT_TRUE(std::isfinite(r.h1_sibang[11]));
         }},
        {"a mix without sand or without G1-G3: no grading texts, no number that is not one",
         [](Input &in) {
             in.mix.sand = {};
             in.settings = {};
         },
         [](const Result &r) {
             EXPECT_TRUE(r.g_grading_den.isEmpty() && r.g_grading_num.isEmpty() && r.s_grading_num[0].isEmpty());
             EXPECT_TRUE(std::isfinite(r.h1_sibang[11]));
         }},
        {"G4 alone counts as no gravel for the shares",
         [](Input &in) {
             // The shares are taken over G1 to G3, whose total is 0 here although the mix holds
             // 1000 kg of gravel.
             in.mix.gravel = {0, 0, 0, 1000};
             in.settings = {};
         },
         [](const Result &r) { EXPECT_TRUE(r.s_grading_den[0].isEmpty()); }},
        {"a number too wide for its text shows asterisks",
         [](Input &in) { in.mix.gravel[0] = 1234567; },
         [](const Result &r) { EXPECT_TRUE(r.g_fom_py[0].startsWith(QStringLiteral("G1:******"))); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The variant goes in before the case's own change, and each case starts from a new pair,
        // so the cases do not depend on their order.
        Input in = onePair();
        in.variant = older;
        c.set(in);
        c.check(compute(in));
    }
}

// The drivers over a document of slot 1 and its mix in slot 50.
class DraftDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables must exist before mdbf_open, and slot 50 can be asked for its columns only
        // after it.
        store::Database &db = session().openDatabase(dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            db.createTable(spec.def);
        shell::mdbf_open();
        const QStringList columns = session().slot(50).definition().fieldNames();
        // chg1 to chg4 hold column positions counted from 1, hence the + 1 on indexOf. They make
        // g25 the G1 of these tests, g40 G2, g19 G3 and g13 G4; a name not in the table would give
        // 0.
        pv().chg1 = int(columns.indexOf("g25")) + 1;
        pv().chg2 = int(columns.indexOf("g40")) + 1;
        pv().chg3 = int(columns.indexOf("g19")) + 1;
        pv().chg4 = int(columns.indexOf("g13")) + 1;
        QList<store::FieldDef> fields{store::FieldDef::character("docuno", 10), store::FieldDef::character("msx", 3),
                                      store::FieldDef::numeric("sno", 4)};
        for (const QString &f : documents::crossFractionFields())
            fields << store::FieldDef::numeric(f, 5, 1);
        for (const char *f : {"ps1", "ps2", "ps3", "pg1", "pg2", "pg3", "pg4", "bp", "m3", "wc", "sa", "utw", "hmult"})
            fields << store::FieldDef::numeric(QString::fromUtf8(f), 8, 2);
        for (int k = 1; k <= 9; ++k)
            fields << store::FieldDef::numeric(QStringLiteral("hmult") + QString::number(k), 8, 2);
        program.kdbf().createTable(store::TableDef(QStringLiteral("DONG"), fields));
        pv().declare(QStringLiteral("p_sujung_g1"));  // as a host declares its report variables
    }

    void mix(const QVariantMap &row)
    {
        // The given fields are set last, so a test can replace code 1 by 2 and keep two mixes of
        // the same series side by side.
        store::Cursor c(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        c.append();
        c.setValue(u"msx", QStringLiteral("001"));
        c.setValue(u"code", 1);
        for (auto it = row.begin(); it != row.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        // Slot 50 is a cursor of its own on this table and is refreshed after the commit so that
        // the drivers find the new row.
        session().slot(50).refresh();
    }
    // The document in slot 1, as a host holds it.
    store::Cursor &document(const QVariantMap &fields)
    {
        // With table buffering the appended record stays uncommitted. The tests read what a driver
        // wrote into that buffer through the returned reference, which is the cursor of slot 1
        // itself.
        store::Cursor &c =
            session().open(1, program.kdbf(), QStringLiteral("DONG"), QStringLiteral("DONG"), store::Buffering::Table);
        c.append();
        c.setValue(u"docuno", kDoc);
        // The mix row stores the same series as "001", so the lookup has to match the two
        // spellings.
        c.setValue(u"msx", QStringLiteral("1"));
        c.setValue(u"sno", 1);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        return c;
    }

    // Declared before program, which is built from its path; members are made in this order and
    // destroyed in reverse, so the folder outlives the tables in it.
    TempFolder dir;
    ProgramFolder program{dir.path()};
};

// The four differences of the older driver, each beside hsujung on the same document.
TEST_F(DraftDriver, EachDifferenceBesideTheLiveDriver)
{
    // Each odd field provokes one difference: a W1 of 0 beside a water3, an S3 beside a G3 (g19),
    // and below a bp of 3 against a bbp of 7.
    mix({{"sand", 800}, {"sand3", 200}, {"g25", 1000}, {"g19", 300}, {"water", 0}, {"water2", 15}, {"water3", 160}});
    store::Cursor &doc = document({{"g1s1", 3.0}, {"s1g1", 5.0}, {"g1s3", 2.0}, {"ps3", 3.0}, {"bp", 3}});
    pv().H_양식 = 1;
    pv().bbp = 7;
    pv().hoysu = 0;

    // The live driver has to run first: the older one clears the S3 fractions in the shared
    // document and overwrites bbp, which would spoil the live expectations.
    const Result live = documents::hsujung(session());
    EXPECT_EQ(live.o_sibang[11], 160) << "live: water3 stands in for a missing W1";
    EXPECT_EQ(live.o_sibang[7], 200) << "live: S3 whatever G3";
    EXPECT_EQ(doc.number(u"g1s3"), 2.0);
    EXPECT_EQ(pv().bbp.number(), 7) << "live: bbp as the caller set it";
    // Whole kilograms mark the closed form, since the linear stage would leave tenths.
    EXPECT_EQ(live.sujung_g[0], std::round(live.sujung_g[0])) << "live: the closed form on layout 1";

    const Result older = drafts::hsujung_170623(session());
    EXPECT_EQ(older.o_sibang[11], 0) << "W1 the mix's water as stored";
    EXPECT_EQ(older.o_sibang[7], 0) << "no S3 in a mix with G3";
    EXPECT_EQ(doc.number(u"g1s3"), 0) << "and its fractions cleared in the document";
    EXPECT_EQ(doc.number(u"ps3"), 0);
    EXPECT_EQ(pv().bbp.number(), 3) << "bbp the document's bp";
    EXPECT_FALSE(older.trace.isEmpty()) << "layout 1 runs the linear stage";
    EXPECT_EQ(pv().var(QStringLiteral("p_sujung_g1")).number(), older.p_sujung_g[0]) << "published by name";

    // The recycled-water split is the live driver's alone.
    mix({{"code", 2}, {"sand", 800}, {"g25", 1000}, {"water", 160}, {"water2", 15}});
    // The document follows to the mix with code 2; without this both drivers would still read the
    // first mix.
    doc.setValue(u"sno", 2);
    pv().hoysu = 30;
    // 30 % of both waters together is 0.30 x 175 = 52.5, rounded to 53.
    EXPECT_EQ(documents::hsujung(session()).o_sibang[12], 53);
    const Result stored = drafts::hsujung_170623(session());
    EXPECT_EQ(stored.o_sibang[11], 160);
    EXPECT_EQ(stored.o_sibang[12], 15);
}

TEST_F(DraftDriver, LayoutsChooseTheStage)
{
    // Two sands and three gravels (G1, G2 and G4), so that the counts published by the linear
    // layouts and by layout 2 differ.
    mix({{"sand", 800}, {"sand2", 300}, {"g25", 1000}, {"g40", 500}, {"g13", 200}, {"water", 170}});
    document({{"g1s1", 3.0}, {"s1g1", 5.0}});
    const struct {
        int layout;
        bool linear;
        int gol_no, sand_no, special;
    } cases[] = {
        {1, true, 1, 1, 0},
        {2, false, 3, 0, 1},
        {3, true, 1, 1, 0},
    };
    for (const auto &c : cases) {
        pv().H_양식 = c.layout;
        const Result r = drafts::hsujung_170623(session());
        EXPECT_EQ(!r.trace.isEmpty(), c.linear) << "layout " << c.layout;
        EXPECT_EQ(pv().gol_no.integer(), c.gol_no) << "layout " << c.layout;
        EXPECT_EQ(pv().sand_no.integer(), c.sand_no) << "layout " << c.layout;
        EXPECT_EQ(pv().특별양식.integer(), c.special) << "layout " << c.layout;
    }
    // Another layout runs no correction: the published layout and sand count stay as they were.
    for (const int special : {0, 1}) {
        pv().특별양식 = special;
        // None of the layouts above publishes a 2, so finding it again shows that nothing was
        // written. The special flag is tried with both of its values for the same reason.
        pv().sand_no = 2;
        pv().H_양식 = 4;
        const Result r = drafts::hsujung_170623(session());
        EXPECT_TRUE(r.trace.isEmpty()) << "layout 4";
        EXPECT_EQ(pv().특별양식.integer(), special) << "layout 4";
        EXPECT_EQ(pv().sand_no.integer(), 2) << "layout 4";
    }
    // One sand: sand_no 0.
    mix({{"code", 2}, {"sand", 800}, {"g25", 1000}, {"water", 170}});
    // Changed in the buffered record of slot 1, which the driver reads without a commit.
    session().slot(1).setValue(u"sno", 2);
    pv().H_양식 = 1;
    drafts::hsujung_170623(session());
    EXPECT_EQ(pv().sand_no.integer(), 0);
}

TEST_F(DraftDriver, SeriesHostCopiesAndTrace)
{
    mix({{"sand", 800}, {"g25", 1000}, {"water", 170}});
    pv().H_양식 = 1;
    for (const char *msx : {"", "0"}) {
        // The given msx replaces the "1" that the helper sets first. The driver has to put the
        // series back into the document as well as into mmsx.
        store::Cursor &doc = document({{"msx", QString::fromUtf8(msx)}});
        drafts::hsujung_170623(session());
        EXPECT_EQ(doc.text(u"msx").trimmed(), QStringLiteral("1")) << "msx '" << msx << "'";
        EXPECT_EQ(pv().mmsx.text(), QStringLiteral("1"));
    }

    store::Cursor &doc = document({{"g1s1", 3.0}});
    pv().입도계산안함 = 1;
    for (const QString &f : documents::crossFractionFields())
        pv().var(f.at(0) + f) = 0.0;
    // A copy's name is the field's with its first letter doubled, g1s1 giving gg1s1. All copies
    // were set to 0 above, since the driver takes the whole set from the caller.
    pv().var(QStringLiteral("gg1s1")) = 4.0;
    drafts::hsujung_170623(session());
    EXPECT_EQ(doc.number(u"g1s1"), 4.0) << "the caller's copies replace the document's";
    // The request holds for one run: the driver resets it, and a caller must set it again for the
    // next.
    EXPECT_EQ(pv().입도계산안함.integer(), 0);

    // The trace keeps its seven lines, in this copy's own scratch folder.
    QFile trace(QDir(shell::scratchFolder(QStringLiteral("PDBF"))).filePath(QStringLiteral("REPORT1.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // Empty parts are skipped so that a line end after the last line does not count as an eighth.
    const QStringList lines = QString::fromUtf8(trace.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 7);
    EXPECT_FALSE(lines.value(0).startsWith(QStringLiteral("전 "))) << "the driver runs the live linear stage";
}

// modisuip_170623 over what the older driver left: the same stage, run from the globals.
TEST_F(DraftDriver, TheOlderStageRunsFromTheDriversGlobals)
{
    mix({{"sand", 800}, {"g25", 1000}, {"water", 170}, {"adm", 2.0}});
    store::Cursor &doc = document({{"g1s1", 3.0}, {"s1g1", 5.0}, {"ps1", 4.0}, {"pg1", 1.0}, {"hmult", 0}});
    pv().H_양식 = 2;  // the closed form: the globals hold the specified slots and the copies
    // Declared by hand, as a host would, because the stage called below takes its slots from this
    // global and not from the driver's result.
    pv().declareArray(QStringLiteral("o_sibang"), 25);
    drafts::hsujung_170623(session());
    // A value that the mix, with its one gravel, would not give; it shows whether the stage
    // touches the driver's count.
    pv().gol_no = 5;  // the driver's own results stay as they are
    pv().declare(QStringLiteral("w1_fom1")) = QStringLiteral("before");

    const Result r = drafts::modisuip_170623(session());
    // The masses are worked out afresh from the specified slots, so the closed form run before
    // does not lead to a second correction of corrected values.
    EXPECT_EQ(r.sujung_g[0], 1028.3);
    EXPECT_EQ(r.p_sujung_g[0], 1039) << "whole kilograms";
    EXPECT_EQ(pv().var(QStringLiteral("p_sujung_g1")).number(), 1039);
    EXPECT_EQ(pv().gol_no.integer(), 5);
    EXPECT_EQ(pv().var(QStringLiteral("G_골재보정식")).text(), QStringLiteral("( 800+   0+1000) - ( 771.7+   0.0)"));
    // The document began with a factor of 0. The 1 is written to the record but not committed, so
    // saving or dropping it is left to whoever holds the document.
    EXPECT_EQ(doc.number(u"hmult"), 1) << "the repaired factor waits in the buffer";
    EXPECT_TRUE(doc.isPending(doc.recno()));
    EXPECT_EQ(session().selected(), 1);
    EXPECT_NE(pv().var(QStringLiteral("w1_fom1")).text(), QStringLiteral("before"));
    QFile trace(QDir(shell::scratchFolder(QStringLiteral("PDBF"))).filePath(QStringLiteral("REPORT1.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(trace.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Layout 2 yields no trace of its own, so these lines come from the stage called directly.
    ASSERT_EQ(lines.size(), 7) << "the seven lines stay";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("전   1 : "))) << "the older stage's own trace lines";
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",  후 : ") + text::fixedNumber(1028.3, 15, 8)));

    // Without water the water texts keep what the earlier run left.
    const QString before = pv().var(QStringLiteral("w1_fom1")).text();
    // Slot 11 is W1 and the stage reads it from the global, so emptying it there is enough to take
    // the water away.
    pv().var(QStringLiteral("o_sibang")).setAt(11, 0);
    drafts::modisuip_170623(session());
    EXPECT_EQ(pv().var(QStringLiteral("w1_fom1")).text(), before);
}

}  // namespace
}  // namespace vmz::test
