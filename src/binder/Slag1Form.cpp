#include "binder/Slag1Form.h"

#include "binder/slag1_calc.h"
#include "documents/document_life.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

QString u8(const char *s) { return QString::fromUtf8(s); }

// The 19 lines in screen order: caption, the number of a reading line (1-13; 0 for a result
// line) and the index of a result line (0-5).
const struct {
    const char *caption;
    int reading;  // 1-13, or 0 for a result line
    int result;   // 0-5 for a result line
} kLines[19] = {
    {"시료의 질량 (g)", 1, 0},           {"처음광유의 읽기 (cc)", 2, 0},   {"시료와광유의 읽기 (cc)", 3, 0},
    {"밀        도", 0, 0},              {"재령7일   기준압축강도(MPa)", 4, 0}, {"재령7일   시험압축강도(MPa)", 5, 0},
    {"재령7일   활 성 지 수(%)", 0, 1},  {"재령28일 기준압축강도(MPa)", 6, 0}, {"재령28일 시험압축강도(MPa)", 7, 0},
    {"재령28일 활 성 지 수(%)", 0, 2},   {"재령91일 기준압축강도(MPa)", 8, 0}, {"재령91일 시험압축강도(MPa)", 9, 0},
    {"재령91일 활성지수(%)", 0, 3},      {"기준 플로우값(%)", 10, 0},      {"시험 플로우값 (%)", 11, 0},
    {"플로우 값 비 (%)", 0, 4},          {"시료의 질량 (g)", 12, 0},       {"감 량 질 량 (g)", 13, 0},
    {"강 열 감 량 (%)", 0, 5},
};
// The result lines' fields (+ sample number) and boxes (+ sample number).
const char *const kResultFields[6] = {"bij", "st7", "st28", "st91", "flow", "gam"};
const char *const kResultBoxes[6] = {"비중", "재령7", "재령28", "재령91", "플로우", "감열감량"};

QString resultField(int k, int sample) { return u8(kResultFields[k]) + QString::number(sample); }
QString readingField(int line, int sample) { return QStringLiteral("s%1%2").arg(line).arg(sample); }

// The picture of the readings, kept as texts: no reading of the test is negative.
const QString kReadingPicture = QStringLiteral("999999.999");

// Reading line `line` (1-13) of sample `sample` as the user knows its box.
documents::OrderedReading reading(int line, int sample)
{
    for (const auto &l : kLines)
        if (l.reading == line)
            return {readingField(line, sample), QStringLiteral("%1 (시료%2)").arg(u8(l.caption).simplified()).arg(sample), {}};
    return {};
}

QStringList reportVariables()
{
    QStringList v{"JP", "g_mi", "g_st7", "g_st28", "g_st91", "g_flow", "g_gam"};
    for (int i = 1; i <= 19; ++i)
        v << QStringLiteral("p%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        v << QStringLiteral("pan%1").arg(i);
    return v;
}

documents::FrameMember slag1Member()
{
    documents::FrameMember m;
    m.name = QStringLiteral("slag1");
    m.caption = QStringLiteral("슬래그미분말검사");
    m.title = QStringLiteral("고로슬래그미분말검사");
    m.table = slag1TableDef();
    m.reportVariables = reportVariables();
    m.gridWidth3 = 120;
    m.gridWidth4 = 130;
    return m;
}

}  // namespace

store::TableDef slag1TableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    f << FieldDef::numeric("gubun", 1, 0);
    for (int line = 1; line <= 13; ++line)
        for (int c = 1; c <= 3; ++c)
            f << FieldDef::character(readingField(line, c), 10);
    for (int k = 0; k < 6; ++k)
        for (int c = 1; c <= 3; ++c)
            f << FieldDef::numeric(resultField(k, c), 10, kSlag1ResultDecimals[size_t(k)]);
    return documents::testTable(QStringLiteral("SLAG1"), f);
}

Slag1Form::Slag1Form(store::Session &session, QWidget *parent) : BinderForm(slag1Member(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const int rowHeight = 24;
    const auto col = [](int c) { return 196 + c * 72; };  // 0 limit, 1-3 samples, 4 mean, 5 verdict

    addPages(QRect(x0, top + 14 * rowHeight + 4, 700, 110), {QStringLiteral("플로우값"), QStringLiteral("강열감량")},
             {QStringLiteral("&A:플로우값비"), QStringLiteral("&B:강열감량")});
    const char *const heads[] = {"기준치", "측정치1", "측정치2", "측정치3", "평  균", "판  정"};
    addLabel(QStringLiteral("검 사 항 목"), QRect(x0, top, 192, 22), Qt::AlignCenter);
    for (int c = 0; c < 6; ++c)
        addLabel(u8(heads[c]), QRect(x0 + col(c), top, 70, 22), Qt::AlignCenter);

    for (int line = 0; line < 19; ++line) {
        QWidget *on = line < 13 ? nullptr : page(line < 16 ? QStringLiteral("플로우값") : QStringLiteral("강열감량"));
        const int left = on ? 4 : x0;
        const int y = on ? 4 + ((line - 13) % 3) * 26 : top + (line + 1) * rowHeight;
        const auto at = [&](int c) { return QRect(left + col(c), y, 70, 22); };
        addLabel(u8(kLines[line].caption), QRect(left, y, 192, 22), Qt::AlignLeft | Qt::AlignVCenter, on);
        for (int c = 1; c <= 3; ++c) {
            const int n = kLines[line].reading;
            if (!n) {
                // Results and means are the computation's: they take no typing.
                // A sample not tested has no result: its 0 shows blank, as the print leaves it.
                place(BoxBinding::result(resultField(kLines[line].result, c))
                          .named(u8(kResultBoxes[kLines[line].result]) + QString::number(c))
                          .blankWhenZero(),
                      at(c), on);
                continue;
            }
            // The oil with the sample stands above the oil alone; the mass lost on ignition
            // does not exceed the sample's mass.
            std::vector<documents::ReadingCheck> checks{documents::numberTextCheck(reading(n, c).name, kReadingPicture)};
            if (n == 2 || n == 3) {
                const documents::OrderedPair oil = documents::orderedPair(*this, reading(2, c), reading(3, c));
                checks.push_back(n == 2 ? oil.low : oil.high);
            } else if (n == 12 || n == 13) {
                const documents::OrderedPair ignition = documents::orderedPair(*this, reading(13, c), reading(12, c));
                checks.push_back(n == 13 ? ignition.low : ignition.high);
            }
            place(BoxBinding::input(readingField(n, c)).checkedBy(documents::allChecks(checks)), at(c), on);
        }
        place(BoxBinding::result({}).named(QStringLiteral("평균%1").arg(line + 1)), at(4), on);
        if (!kLines[line].reading) {
            const int k = kLines[line].result;
            valueLabelOn(on, QStringLiteral("판정%1").arg(k + 1), at(5));
            if (k >= 1 && k <= 4) {
                const QString names[] = {QStringLiteral("재령7"), QStringLiteral("재령28"), QStringLiteral("재령91"),
                                         QStringLiteral("플로우")};
                valueLabelOn(on, names[k - 1], at(0));
            } else if (k == 5) {
                addLabel(QStringLiteral("3.0 이하"), at(0), Qt::AlignCenter, on);
            } else {
                // The density limit and the overall verdict stand on the screen as the
                // certificate prints them; the boxes keep no field.
                place(BoxBinding::result({}).named(QStringLiteral("밀도기준")), at(0), on);
            }
        }
    }
    const int below = top + 14 * rowHeight + 4 + 110 + 6;
    addLabel(QStringLiteral("종 합 판 정"), QRect(x0 + col(4), below, 70, 22), Qt::AlignCenter);
    place(BoxBinding::result({}).named(QStringLiteral("종합판정")), QRect(x0 + col(5), below, 70, 22));
}

void Slag1Form::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    // No stale results: a failing step leaves the verdicts empty, never another document's.
    clearVerdicts(QStringLiteral("pan"), 6);
    g.var(QStringLiteral("JP")) = QString();

    const Slag1Limits limits = slag1Limits(c.number(u"gubun"));
    setField(u"gubun", limits.grade);
    g.var(QStringLiteral("g_mi")) = limits.density;
    g.var(QStringLiteral("g_st7")) = limits.st7;
    g.var(QStringLiteral("g_st28")) = limits.st28;
    g.var(QStringLiteral("g_st91")) = limits.st91;
    g.var(QStringLiteral("g_flow")) = limits.flow;
    g.var(QStringLiteral("g_gam")) = limits.gam;
    showText(QStringLiteral("밀도기준"), text::fixedNumber(limits.density, 4, 2) + QStringLiteral(" 이상"));
    showText(QStringLiteral("종합판정"), QString());
    setLabelText(QStringLiteral("재령7"), limits.st7Text);
    setLabelText(QStringLiteral("재령28"), limits.st28Text);
    setLabelText(QStringLiteral("재령91"), limits.st91Text);
    setLabelText(QStringLiteral("플로우"), limits.flowText);

    Slag1Readings readings{};
    for (int line = 0; line < 13; ++line)
        for (int s = 0; s < 3; ++s)
            readings[size_t(line)][size_t(s)] = text::leadingNumber(c.text(readingField(line + 1, s + 1)));
    const Slag1Result r = judgeSlag1(readings, limits);
    for (int k = 0; k < 6; ++k)
        for (int s = 0; s < 3; ++s)
            setField(resultField(k, s + 1), r.results[size_t(k)][size_t(s)]);
    for (int line = 0; line < 19; ++line) {
        // A line with no sample has no mean: blank on the sheet and the certificate.
        const double mean = r.means[size_t(line)];
        g.var(QStringLiteral("p%1").arg(line + 1)) = mean > 0 ? QVariant(mean) : QVariant(QString());
        showText(QStringLiteral("평균%1").arg(line + 1), mean <= 0      ? QString()
                                                        : line == 3 ? text::fixedNumber(mean, 4, 2)
                                                                    : text::fixedNumber(mean, 6, 1));
    }
    showVerdicts(QStringLiteral("pan"), QList<QString>(r.verdicts.begin(), r.verdicts.end()));
    g.var(QStringLiteral("JP")) = r.overall;
    showText(QStringLiteral("종합판정"), r.overall);
}

}  // namespace vmz::binder
