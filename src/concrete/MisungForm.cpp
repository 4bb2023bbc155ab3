#include "concrete/MisungForm.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "concrete/mixer_uniformity_calc.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;
constexpr int kSheetTop = 256;
constexpr int kRow = 26;
constexpr int kItemX = 8, kItemWidth = 250;
constexpr int kFirstX = 266, kLastX = 566, kCell = 140, kLimitX = 866;

documents::FormSpec misungSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("misung");
    spec.caption = QStringLiteral("믹서혼합성능");
    spec.title = QStringLiteral("믹서혼합성능");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    return spec;
}

// The label names of a sample's texts, in the order of UniformitySampleTexts, and their
// report values for the first and the last sample.
struct SampleName {
    const char *label;
    const char *first, *last;  // report values; nullptr: the screen only
};
const SampleName kSampleNames[] = {
    {"공기용적", "A3", "A4"},          {nullptr, nullptr, nullptr} /* F */, {nullptr, nullptr, nullptr} /* C */,
    {"남은골재용적", "J1", "J2"},      {"몰탈중량", "E11", "E12"},        {"몰탈용적", "K1", "K2"},
    {"용적", "T_Y1", "T_Y2"},          {"단위용적중량", "L1", "L2"},       {"굵은골재량", "O1", "O2"},
};

QStringList sampleTexts(const UniformitySampleTexts &t)
{
    return {t.airVolume,    t.withoutAir,   t.mass,   t.retainedVolume, t.mortarMass,
            t.mortarVolume, t.volume,       t.mortarUnitMass, t.coarseContent};
}

}  // namespace

store::TableDef misungTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                      FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4),
                      FieldDef::character("type", 40),   FieldDef::character("m_code", 3),
                      FieldDef::character("man", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),    FieldDef::character("h", 20),
                      FieldDef::numeric("t", 3),         FieldDef::numeric("stt", 4),
                      FieldDef::numeric("st1", 4),       FieldDef::numeric("s", 6, 3)};
    for (const char *n : {"1", "2"}) {
        const QString i = QString::fromLatin1(n);
        f << FieldDef::numeric("v" + i, 7, 3) << FieldDef::numeric("a" + i, 5, 1)
          << FieldDef::numeric("c" + i, 8, 3) << FieldDef::numeric("b" + i, 8, 3);
    }
    f << FieldDef::numeric("sl", 3) << FieldDef::numeric("sl2", 3);
    return documents::testTable(QStringLiteral("misung"), f);
}

void ensureMisungTable(store::Database &database)
{
    database.ensureTable(misungTableDef());
}

const QStringList &MisungForm::reportValueNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const SampleName &n : kSampleNames)
            if (n.first)
                out << QString::fromUtf8(n.first) << QString::fromUtf8(n.last);
        out << QStringLiteral("P1") << QStringLiteral("P2") << QStringLiteral("P");
        return out;
    }();
    return names;
}

MisungForm::MisungForm(store::Session &session, QWidget *parent) : documents::TestForm(misungSpec(), session, parent)
{
    resize(1280, kButtonRow + 80);
    grid()->setGeometry(8, 8, 470, kSheetTop - 16);
    buildHeader();
    buildSheet();
    placeBaseButtons(*this, kButtonRow);
    recomputeAfterPrint(*this);
}

void MisungForm::buildHeader()
{
    using C = HeaderControl;
    const auto bindBox = [this](const BoxBinding &b) { return bind(b); };
    placeHeader(*this, bindBox,
                {{0, 0, "서류 번호", C::DocumentNumber},
                 {0, 1, "시 험  일 자", C::TestDate, nullptr, nullptr, 110},
                 {1, 0, "규  격  명", C::Mix, nullptr, nullptr, 560},
                 {2, 0, "시   험   자", C::Tester, nullptr, nullptr, 290},
                 {3, 0, "혼  합  량", C::Plain, "h", "혼합량", 160}});
    // The mixing time and its window recompute when left; without the window boxes it could
    // never be set.
    const struct {
        int row, column;
        const char *caption, *field, *name, *mask;
    } times[] = {{3, 1, "혼 합  시 간  ", "t", "혼합시간", "99"},
                 {4, 0, "표준혼합시간", "stt", "표준혼합시간", "999"},
                 {4, 1, "허용차 ±", "st1", "허용차", "999"}};
    // The window stt ± st1 has no negative end: the tolerance does not exceed the standard time.
    const OrderedReadings window{QStringLiteral("st1"), QStringLiteral("허용차 ±"), QStringLiteral("stt"),
                                 QStringLiteral("표준혼합시간"), QString(), 0};
    for (const auto &t : times) {
        const int x = t.column == 0 ? 496 : 880, y = headerRowTop(t.row);
        label(QString::fromUtf8(t.caption), QRect(x, y, 90, 24), body());
        BoxBinding binding = BoxBinding::input(QString::fromUtf8(t.field))
                                 .named(QString::fromUtf8(t.name))
                                 .withMask(QString::fromUtf8(t.mask))
                                 .withoutSign()
                                 .blankWhenZero();  // a time not taken and a window not given show blank
        if (binding.field == window.smallField)
            binding.limitedBy(documents::LimitRule()).checkedBy(smallerReadingCheck(*this, window));
        else if (binding.field == window.largeField)
            binding.limitedBy(documents::LimitRule()).checkedBy(largerReadingCheck(*this, window));
        bind(binding)->setGeometry(x + 94, y, 60, 24);
    }
}

void MisungForm::buildSheet()
{
    QWidget *b = body();
    const int top = kSheetTop;
    label(QStringLiteral("항          목"), QRect(kItemX, top, kItemWidth, 48), b, Qt::AlignCenter);
    label(QStringLiteral("처음 측정치"), QRect(kFirstX, top, 2 * kCell + 8, 22), b, Qt::AlignCenter);
    label(QStringLiteral("마지막 측정치"), QRect(kLastX, top, 2 * kCell + 8, 22), b, Qt::AlignCenter);
    label(QStringLiteral("기준치"), QRect(kLimitX, top, 120, 48), b, Qt::AlignCenter);
    for (int x : {kFirstX, kLastX}) {
        label(QStringLiteral("용 적"), QRect(x, top + 24, kCell, 22), b, Qt::AlignCenter);
        label(QStringLiteral("질 량"), QRect(x + kCell + 8, top + 24, kCell, 22), b, Qt::AlignCenter);
    }
    const auto y = [top](int r) { return top + 50 + r * kRow; };
    // Column 0 the volume column of a sample, 1 its mass column.
    const auto at = [&](int sample, int column, int r) {
        return QRect((sample == 0 ? kFirstX : kLastX) + column * (kCell + 8), y(r), kCell, 24);
    };
    const auto entry = [&](int r, int column, const char *field1, const char *name1, const char *field2,
                           const char *name2, const char *mask, bool recompute) {
        const char *fields[] = {field1, field2};
        const char *names[] = {name1, name2};
        for (int sample = 0; sample < 2; ++sample) {
            BoxBinding binding = recompute ? BoxBinding::input(QString::fromUtf8(fields[sample]))
                                           : BoxBinding::plain(QString::fromUtf8(fields[sample]));
            binding.named(QString::fromUtf8(names[sample])).withMask(QString::fromUtf8(mask)).withoutSign();
            // The aggregate retained on the 5 mm sieve may not outweigh the concrete it was
            // washed out of.
            const QString n = QString::number(sample + 1), which = sample == 0 ? QStringLiteral("처음") : QStringLiteral("마지막");
            const OrderedReadings retained{QStringLiteral("b") + n, which + QStringLiteral(" 5㎜ 잔류 골재 질량"),
                                           QStringLiteral("c") + n, which + QStringLiteral(" 콘크리트 질량"),
                                           QStringLiteral("kg"), 3};
            if (binding.field == retained.smallField)
                binding.checkedBy(smallerReadingCheck(*this, retained));
            else if (binding.field == retained.largeField)
                binding.checkedBy(largerReadingCheck(*this, retained));
            bind(binding)->setGeometry(at(sample, column, r));
        }
    };
    const auto result = [&](int r, int column, const char *name) {
        const QString n = QString::fromUtf8(name);
        resultCell(bindLabel(n), at(0, column, r));
        resultCell(bindLabel(n + u'1'), at(1, column, r));
    };
    const auto item = [&](int r, const char *text) {
        label(QString::fromUtf8(text), QRect(kItemX, y(r), kItemWidth, 24), b);
    };

    item(0, "ⓐ공기량 시험용기 용적(V)");
    entry(0, 0, "v1", "용기용적", "v2", "용기용적1", "99.999", true);
    item(1, "ⓑ공 기 량 과 슬 럼 프 ");
    entry(1, 0, "a1", "공기중량", "a2", "공기중량1", "99.9", true);
    entry(1, 1, "sl", "슬럼프", "sl2", "슬럼프2", "999", false);
    item(2, "ⓒ공  기  용  적    (ℓ)");
    result(2, 0, "공기용적");
    item(3, "ⓓ질량과 공기량 제외용적");
    entry(3, 1, "c1", "CA제외용적", "c2", "CA제외용적1", "999.999", true);
    result(3, 0, "용적");
    item(4, "ⓔ5㎜ 잔류 골재 질량과 용적");
    entry(4, 1, "b1", "남은골재량", "b2", "남은골재량1", "999.999", true);
    result(4, 0, "남은골재용적");
    item(5, "ⓕ모르터의질량 및 용적 ");
    result(5, 1, "몰탈중량");
    result(5, 0, "몰탈용적");
    item(6, "ⓖ모르터의 단위 용적 질량");
    result(6, 1, "단위용적중량");
    item(7, "ⓗ단위 굵은 골재량   ");
    result(7, 1, "굵은골재량");
    item(8, "ⓘ굵은 골재의 표건 밀도");
    // One field shown twice; neither recomputes.
    bind(BoxBinding::plain(QStringLiteral("s")).named(QStringLiteral("밀도")).withMask(QStringLiteral("9.999")).withoutSign())
        ->setGeometry(at(0, 1, 8));
    bind(BoxBinding::plain(QStringLiteral("s")).named(QStringLiteral("밀도2")).withMask(QStringLiteral("9.999")).withoutSign())
        ->setGeometry(at(1, 1, 8));

    const int dy = y(9) + 10;
    label(QStringLiteral("ⓙ단위용적의 질량 변화율"), QRect(kItemX, dy, kItemWidth, 24), b);
    label(QStringLiteral(" (M1-M2)÷(M1+M2)X100 =                       %"), QRect(kFirstX, dy, 440, 24), b);
    resultCell(bindLabel(QStringLiteral("중량차")), QRect(kFirstX + 450, dy, 100, 24));
    label(QStringLiteral("0.8 이하"), QRect(kLimitX, dy, 120, 24), b, Qt::AlignCenter);
    label(QStringLiteral("ⓚ단위 굵은 골재량의 변화율"), QRect(kItemX, dy + kRow, kItemWidth, 24), b);
    label(QStringLiteral(" (G1-G2)÷(G1+G2)X100 =                        %"), QRect(kFirstX, dy + kRow, 440, 24), b);
    resultCell(bindLabel(QStringLiteral("골재량차")), QRect(kFirstX + 450, dy + kRow, 100, 24));
    label(QStringLiteral("5.0 이하"), QRect(kLimitX, dy + kRow, 120, 24), b, Qt::AlignCenter);
    label(QStringLiteral("종   합    판   정"), QRect(kItemX, dy + 2 * kRow, kItemWidth, 24), b);
    resultCell(bindLabel(QStringLiteral("판정")), QRect(kFirstX, dy + 2 * kRow, 160, 24), Qt::AlignCenter);
}

void MisungForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void MisungForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureMisungTable);
}

void MisungForm::clearResults()
{
    for (const QString &name : reportValueNames())
        pv().var(name) = QString();
    for (QLabel *l : findChildren<QLabel *>()) {
        for (const SampleName &n : kSampleNames)
            if (n.label && (l->objectName() == QString::fromUtf8(n.label) || l->objectName() == QString::fromUtf8(n.label) + u'1'))
                l->clear();
    }
    for (const char *name : {"중량차", "골재량차", "판정"})
        if (auto *l = findChild<QLabel *>(QString::fromUtf8(name)))
            l->clear();
}

void MisungForm::compute()
{
    store::Cursor &c = table();
    std::array<UniformitySample, 2> samples;
    for (size_t i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        samples[i] = {c.number(QStringLiteral("v") + n), c.number(QStringLiteral("a") + n), c.number(QStringLiteral("c") + n), c.number(QStringLiteral("b") + n)};
    }
    const UniformityResult r =
        mixerUniformity(samples, c.number(u"s"), {c.number(u"t"), c.number(u"stt"), c.number(u"st1")});
    for (size_t i = 0; i < 2; ++i) {
        const QStringList texts = sampleTexts(r.samples[i]);
        for (size_t k = 0; k < std::size(kSampleNames); ++k) {
            const SampleName &n = kSampleNames[k];
            if (!n.label)
                continue;
            pv().var(QString::fromUtf8(i == 0 ? n.first : n.last)) = texts[qsizetype(k)];
            if (auto *l = findChild<QLabel *>(QString::fromUtf8(n.label) + (i == 0 ? QString() : QStringLiteral("1"))))
                l->setText(texts[qsizetype(k)]);
        }
    }
    pv().var(QStringLiteral("P1")) = r.P1;
    pv().var(QStringLiteral("P2")) = r.P2;
    pv().var(QStringLiteral("P")) = r.P;
    findChild<QLabel *>(QStringLiteral("중량차"))->setText(r.P1);
    findChild<QLabel *>(QStringLiteral("골재량차"))->setText(r.P2);
    findChild<QLabel *>(QStringLiteral("판정"))->setText(r.P);
}

}  // namespace vmz::concrete
