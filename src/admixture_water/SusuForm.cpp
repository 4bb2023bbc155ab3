#include "admixture_water/SusuForm.h"

#include "admixture_water/form_parts.h"
#include "admixture_water/specimen_calc.h"
#include "admixture_water/water_calc.h"
#include "documents/document_life.h"
#include "documents/limit_rule.h"
#include "documents/DateField.h"
#include "documents/FieldChoice.h"
#include "documents/HeaderPicker.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::admixture_water {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kRowHeight = 26;
constexpr int kRunsTop = 200;
constexpr int kButtonRow = 660;

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

documents::FormSpec susuSpec()
{
    documents::FormSpec spec = familySpec(QStringLiteral("susu"), QStringLiteral("회수수농도"),
                                          QStringLiteral("회수수 농도 측정 시험"), 2, 0);
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("채취장소"), QStringLiteral("sanji"), 130},
                        {QStringLiteral("시험자"), QStringLiteral("man"), 140}};
    return spec;
}

// The fields of one run: a, b, c, W₁, B.
struct RunFields {
    const char *container, *withWater, *dried, *water, *binder;
};
const RunFields kRuns[] = {{"pot1", "sl1", "sl2", "water1", "cem1"},
                           {"pot2", "ssl1", "ssl2", "water2", "cem2"},
                           {"pot3", "sl11", "sl22", "water3", "cem11"},
                           {"pot4", "ssl11", "ssl22", "water4", "cem22"}};

// The result labels of runs 1 and 2: S, W, C₁, S₁, P.
const char *const kLabels[2][5] = {{"건조후무게1", "슬러지수질량1", "농도", "고형량", "고형"},
                                   {"건조후무게2", "슬러지수질량2", "농도1", "고형량1", "고형1"}};

// The three weighings of run `run` (0 or 1) as the user knows their boxes. The container
// weighs least; the sludge left after drying weighs no more than the sludge water it came from.
struct Weighings {
    documents::OrderedReading container, withWater, dried;
};
Weighings weighings(int run)
{
    const RunFields &f = kRuns[run];
    const QString n = QStringLiteral(" (%1회)").arg(run + 1);
    const QString g = QStringLiteral("g");
    return {{u8(f.container), QStringLiteral("ⓐ 용기의 질량") + n, g},
            {u8(f.withWater), QStringLiteral("ⓑ 용기 + 슬러지수 질량") + n, g},
            {u8(f.dried), QStringLiteral("ⓒ 건조 후 용기 + 슬러지 질량") + n, g}};
}

// The check of each weighing box of a run against the other two: field -> check.
QHash<QString, documents::ReadingCheck> weighingChecks(documents::TestForm &form, int run)
{
    const Weighings w = weighings(run);
    const documents::OrderedPair filled = documents::orderedPair(form, w.container, w.withWater);
    const documents::OrderedPair dried = documents::orderedPair(form, w.container, w.dried);
    const documents::OrderedPair left = documents::orderedPair(form, w.dried, w.withWater);
    return {{w.container.field, documents::allChecks({filled.low, dried.low})},
            {w.withWater.field, documents::allChecks({filled.high, left.high})},
            {w.dried.field, documents::allChecks({dried.high, left.low})}};
}

const QStringList &familyValues()
{
    static const QStringList names = {"sam1", "sam2", "py",   "sam11", "sam22",   "py1",     "GO1",    "GO2",
                                      "GO11", "GO22", "ss_qty1", "ss_qty2", "ss_qty3", "ss_qty4"};
    return names;
}

const QStringList &ownValues()
{
    static const QStringList names = {"cal1", "cal2", "cal3", "GOP", "GOP1", "s_pan1", "s_pan2"};
    return names;
}

}  // namespace

store::TableDef susuTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::character("tno", 20), FieldDef::date("tdate"),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20), FieldDef::character("sanji", 40),
                      FieldDef::character("jong", 20),   FieldDef::character("bp1", 20), FieldDef::character("time1", 5),
                      FieldDef::character("bp2", 20),    FieldDef::character("time2", 5)};
    for (const RunFields &r : kRuns)
        for (const char *field : {r.container, r.withWater, r.dried})
            f << FieldDef::numeric(field, 8, 1);
    for (const RunFields &r : kRuns)
        f << FieldDef::numeric(r.water, 7, 1) << FieldDef::numeric(r.binder, 7, 1);
    f << FieldDef::numeric("gijun", 5, 1) << FieldDef::character("bigo1", 60) << FieldDef::character("bigo2", 60)
      << FieldDef::character("bigo3", 60);
    return documents::testTable(QStringLiteral("susu"), f);
}

void ensureSusuTable(store::Database &database)
{
    database.ensureTable(susuTableDef());
}

const QStringList &SusuForm::resultNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const auto &run : kLabels)
            for (const char *label : run)
                out << u8(label);
        out << QStringLiteral("농평1") << QStringLiteral("고평1");
        return out;
    }();
    return names;
}

SusuForm::SusuForm(store::Session &session, QWidget *parent)
    : WaterFamilyForm(susuSpec(), susuTableDef, familyValues() + ownValues() + resultNames(), session, parent)
{
    resize(1180, 740);
    buildHeader();
    buildRuns();
    moveBaseButtons(*this, kButtonRow);
}

void SusuForm::buildHeader()
{
    QWidget *b = body();
    grid()->setGeometry(8, 8, 470, 180);
    const HeaderRows h{b};
    const int x1 = h.kLeft, x2 = h.kRight;
    h.putBox(x1, 0, QStringLiteral("서류번호"),
             bind(BoxBinding::plain(QStringLiteral("docuno")).named(QStringLiteral("서류번호"))), 120);
    h.putBox(x2, 0, QStringLiteral("로트번호"),
             bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호"))), 160);
    h.put(x1, 1, QStringLiteral("시험일자"), new documents::DateField(documents::DateClass::시험일자, *this), 110);
    h.put(x2, 1, QStringLiteral("시 험 자"), new documents::HeaderPicker(documents::PickerClass::시험자, *this), 220);

    documents::ListBinding kind;
    kind.field = QStringLiteral("jong");
    kind.objectName = QStringLiteral("시멘트규격");
    kind.items = {QStringLiteral("회 수 수"), QStringLiteral("슬러지수")};
    kind.visibleRows = 2;
    h.put(x1, 2, QStringLiteral("시료종류"), new documents::FieldListBox(kind, *this), 120);
    documents::ListBinding line;
    line.field = QStringLiteral("bp1");
    line.objectName = QStringLiteral("BP호기");
    line.items = {QStringLiteral("1호기"), QStringLiteral("2호기"), QStringLiteral("1,2호기")};
    line.visibleRows = 3;
    h.put(x2, 2, QStringLiteral("B/P호기"), new documents::FieldListBox(line, *this), 120);

    h.putBox(x1, 3, QStringLiteral("측  정  시  간"),
             bind(BoxBinding::input(QStringLiteral("time1"))
                      .named(QStringLiteral("측정시간"))
                      .checkedBy(documents::clockTextCheck(QStringLiteral("측정시간")))),
             70);
    auto *limit = h.putBox(x2, 3, QStringLiteral("판정기준"),
                           bind(BoxBinding::input(QStringLiteral("gijun"))
                                    .withoutSign()
                                    .blankWhenZero()
                                    .limitedBy(documents::LimitRule::percentage())),
                           70);
    limit->setAlignment(Qt::AlignRight);
    // The mean passes strictly below the limit, as the certificate says.
    caption(QStringLiteral("% 미만"), QRect(x2 + 158, h.y(3), 50, 24), b);
}

void SusuForm::buildRuns()
{
    QWidget *b = body();
    const int top = kRunsTop;
    const int labelX = 8, run1X = 440, run2X = 560;
    caption(QStringLiteral("시     험     내     역"), QRect(labelX, top, 420, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("측     정     치"), QRect(run1X, top, 230, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("시   험   결 과 치"), QRect(run2X + 140, top, 200, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("1 회"), QRect(run1X, top + 24, 110, 20), b, Qt::AlignCenter);
    caption(QStringLiteral("2 회"), QRect(run2X, top + 24, 110, 20), b, Qt::AlignCenter);
    struct Row {
        const char *caption;
        const char *fields[2];  // entry: fields; result: nullptr
        const char *boxes[2];   // entry box names (nullptr: the field's)
        int result;             // index into kLabels, -1 entry, -2 mean concentration, -3 mean ratio
    };
    const Row rows[] = {
        {"ⓐ 용기의 질량   (g)", {"pot1", "pot2"}, {nullptr, nullptr}, -1},
        {"ⓑ 용기 + 슬러지수 질량   (g)", {"sl1", "ssl1"}, {"슬러지수무게", "슬러지수무게1"}, -1},
        {"ⓒ 건조 후 용기 + 슬러지 질량 (g)", {"sl2", "ssl2"}, {"건조무게", "건조무게1"}, -1},
        {"ⓓ 건조 후 슬러지 질량  [S] = ⓒ - ⓐ", {}, {}, 0},
        {"ⓔ 슬러지수 질량  [W] = ⓑ - ⓐ", {}, {}, 1},
        {"ⓕ 슬러지의 농도  [C₁] = (S/W*100) - 0.2 (%)", {}, {}, 2},
        {"평  균", {}, {}, -2},
        {"ⓗ 1㎥배합에 사용하는 슬러지수의 질량 [W₁]   (kg)", {"water1", "water2"}, {nullptr, nullptr}, -1},
        {"ⓘ 슬러지고형분량  [S₁] = W₁*C₁/ 100", {}, {}, 3},
        {"ⓙ 단위 결합재 량  [B] (kg)", {"cem1", "cem2"}, {nullptr, nullptr}, -1},
        {"ⓚ 단위 슬러지 고형분율 [P] = S₁/B * 100  (%)", {}, {}, 4},
        {"평  균", {}, {}, -3},
    };
    const auto resultLabel = [&](const QString &name, int x, int y, int width) {
        placeResult(bindLabel(name), QRect(x, y, width, 24));
    };
    const QHash<QString, documents::ReadingCheck> checks[] = {weighingChecks(*this, 0), weighingChecks(*this, 1)};
    int i = 0;
    for (const Row &r : rows) {
        const int y = top + 48 + i++ * kRowHeight;
        caption(u8(r.caption), QRect(labelX, y, 420, 24), b);
        if (r.result == -1) {
            for (int run = 0; run < 2; ++run) {
                BoxBinding binding = BoxBinding::input(u8(r.fields[run])).withoutSign();
                if (const auto check = checks[run].find(u8(r.fields[run])); check != checks[run].end())
                    binding.checkedBy(*check);
                if (r.boxes[run])
                    binding.named(u8(r.boxes[run]));
                auto *e = static_cast<QLineEdit *>(bind(binding));
                e->setGeometry(run == 0 ? run1X : run2X, y, 110, 24);
                e->setAlignment(Qt::AlignRight);
            }
        } else if (r.result >= 0) {
            resultLabel(u8(kLabels[0][r.result]), run1X, y, 110);
            resultLabel(u8(kLabels[1][r.result]), run2X, y, 110);
        } else {
            resultLabel(r.result == -2 ? QStringLiteral("농평1") : QStringLiteral("고평1"), run1X, y, 230);
        }
    }
    const int y = top + 48 + i * kRowHeight + 8;
    caption(QStringLiteral("판    정"), QRect(labelX, y, 420, 24), b);
    placeResult(bindLabel(QStringLiteral("판정1")), QRect(run1X, y, 230, 24), Qt::AlignCenter);

    // The remarks stand right of the runs, so that the form keeps within its place.
    const int remarksX = 700, remarksY = top + 48 + 7 * kRowHeight;
    caption(QStringLiteral("특     기     사     항"), QRect(remarksX, remarksY, 200, 24), b);
    caption(QStringLiteral("비"), QRect(remarksX, remarksY + 26, 20, 24), b);
    caption(QStringLiteral("고"), QRect(remarksX, remarksY + 52, 20, 24), b);
    for (int line = 0; line < 3; ++line) {
        auto *remark = static_cast<QLineEdit *>(bind(BoxBinding::input(QStringLiteral("bigo%1").arg(line + 1))));
        remark->setGeometry(remarksX + 30, remarksY + 26 + line * kRowHeight, 440, 24);
        remark->setMaxLength(60);
    }

    // Runs 3 and 4, bp2 and time2: bound, never shown.
    for (int run = 2; run < 4; ++run)
        for (const char *field :
             {kRuns[run].container, kRuns[run].withWater, kRuns[run].dried, kRuns[run].water, kRuns[run].binder})
            bind(BoxBinding::input(u8(field)))->hide();
    bind(BoxBinding::plain(QStringLiteral("bp2")))->hide();
    bind(BoxBinding::plain(QStringLiteral("time2")))->hide();
}

void SusuForm::compute()
{
    store::Cursor &c = table();
    SludgeResult results[4];
    for (int run = 0; run < 4; ++run) {
        const RunFields &f = kRuns[run];
        results[run] = sludgeRun({c.number(u8(f.container)), c.number(u8(f.withWater)), c.number(u8(f.dried)),
                                  c.number(u8(f.water)), c.number(u8(f.binder))});
    }
    const auto show = [this](const QString &name, const QString &text) {
        pv().var(name) = text;
        if (auto *label = findChild<QLabel *>(name))
            label->setText(text);
    };
    for (int run = 0; run < 2; ++run) {
        const SludgeResult &r = results[run];
        const std::optional<double> values[] = {r.S, r.W, r.C1, r.S1, r.P};
        for (int i = 0; i < 5; ++i)
            show(u8(kLabels[run][i]), sludgeLabel(values[i]));
    }
    setDateTexts(QStringLiteral("cal"), c.date(u"tdate"));
    show(QStringLiteral("농평1"), sludgeLabel(sludgeMean(results[0].C1, results[1].C1)));
    const std::optional<double> mean = sludgeMean(results[0].P, results[1].P);
    show(QStringLiteral("고평1"), sludgeLabel(mean));
    const double limit = c.number(u"gijun");
    const auto ratio = [](const std::optional<double> &p) { return p ? QVariant(*p) : QVariant(QString()); };
    pv().var(QStringLiteral("GOP")) = ratio(results[0].P);
    pv().var(QStringLiteral("GOP1")) = ratio(results[1].P);
    pv().var(QStringLiteral("s_pan1")) = sludgeVerdict(mean, limit);
    pv().var(QStringLiteral("s_pan2")) = sludgeVerdict(sludgeMean(results[2].P, results[3].P), limit);
    if (auto *label = findChild<QLabel *>(QStringLiteral("판정1")))
        label->setText(pv().var(QStringLiteral("s_pan1")).text());
}

void SusuForm::clearResults()
{
    for (const QString &name : ownValues())
        pv().var(name) = QString();
    for (const QString &name : resultNames()) {
        pv().var(name) = QString();
        if (auto *label = findChild<QLabel *>(name))
            label->clear();
    }
    if (auto *label = findChild<QLabel *>(QStringLiteral("판정1")))
        label->clear();
}

}  // namespace vmz::admixture_water
