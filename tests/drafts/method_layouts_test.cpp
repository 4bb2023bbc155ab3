// The older driver's method layouts against the live layouts they come from: YUM1 and
// CONJIL1 print the titration block of YUM and CONJIL, YUM2 and CONJIL2 the ion-electrode
// block, each without its condition; every other record is the live layout's, in its order.
#include "platform/report/layout.h"
#include "test_support.h"

namespace vmz::test {
namespace {

report::Layout shipped(const char *name)
{
    QString error;
    const auto layout = report::Layout::load(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(QString::fromUtf8(name)), &error);
    EXPECT_TRUE(layout.has_value()) << error.toStdString();
    return layout.value_or(report::Layout::blank());
}

TEST(MethodLayouts, OneMethodBlockPrintedUnconditionallyTheRestAsLive)
{
    const struct {
        const char *variant, *live, *condition, *method;
    } cases[] = {
        {"YUM1", "YUM", "use_titr", "1"},
        {"YUM2", "YUM", "use_titr", "0"},
        {"CONJIL1", "CONJIL", "use_chk", "true"},
        {"CONJIL2", "CONJIL", "use_chk", "false"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant);
        const report::Layout variant = shipped(c.variant);
        const report::Layout live = shipped(c.live);
        const QString condition = QString::fromUtf8(c.condition);
        std::size_t at = 0;
        int block = 0;
        for (const report::Record &record : live.records) {
            report::Record expected = record;
            if (record.printWhen.name == condition) {
                if (record.printWhen.equals != QString::fromUtf8(c.method))
                    continue;  // the other method's block is left out
                expected.printWhen = {};
                ++block;
            }
            ASSERT_LT(at, variant.records.size()) << "missing: " << record.expr.toStdString();
            EXPECT_EQ(variant.records[at], expected) << "record " << at << " " << record.expr.toStdString();
            ++at;
        }
        EXPECT_EQ(at, variant.records.size()) << "no record of its own";
        EXPECT_GT(block, 10) << "the method's block is there";
    }
}

}  // namespace
}  // namespace vmz::test
