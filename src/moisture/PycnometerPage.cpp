#include "moisture/PycnometerPage.h"

#include "documents/reading_checks.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "documents/page_host.h"
#include "moisture/rapid_moisture_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"

#include <QLineEdit>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;

QString n(int i)
{
    return QString::number(i);
}

QString textBox(int i)
{
    return QStringLiteral("Text") + n(i);
}

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

constexpr int kCaptionWidth = 170;
constexpr int kColumn = 70;
constexpr int kBoxWidth = 54;  // room right of a box for the mark of a drawn mass
constexpr int kRow = 23;

QRect cell(int column, int row, int span = 1)
{
    return QRect(kCaptionWidth + 8 + column * kColumn, 6 + row * kRow, kBoxWidth + (span - 1) * kColumn, kRow - 3);
}

void caption(const QString &words, const QRect &at, QWidget *on, Qt::Alignment align = Qt::AlignCenter)
{
    auto *label = new ui::StyledLabel(words, on);
    label->setGeometry(at);
    label->setAlignment(align);
}

void rowCaption(const QString &words, int row, QWidget *on)
{
    caption(words, QRect(4, cell(0, row).y(), kCaptionWidth, kRow - 3), on, Qt::AlignLeft | Qt::AlignVCenter);
}

void put(QWidget *page, const BoxBinding &binding, const QRect &at)
{
    documents::bindOnHost(page, binding)->setGeometry(at);
}

// Times are hours and minutes, as the other moisture logs take them: no sign, no "0900".
BoxBinding timeBox(const QString &field, const QString &name, std::function<void()> typed)
{
    BoxBinding b = BoxBinding::input(field).named(name).checkedBy(documents::clockTextCheck(name));
    if (typed)
        b.whenTyped(std::move(typed));
    return b;
}

QString refusalText(PycnoRefusal why)
{
    switch (why) {
    case PycnoRefusal::NoDensity: return QStringLiteral("잔골재 밀도가 없어 질량을 정할 수 없습니다.");
    case PycnoRefusal::NoSolution: return QStringLiteral("표면수 -100 %로는 질량을 정할 수 없습니다.");
    case PycnoRefusal::OutOfRange: return QStringLiteral("질량이 0에서 9999.9 g 사이를 벗어납니다.");
    }
    return {};
}

}  // namespace

QString pycnoDisplacedBox(int run) { return textBox(run + 3); }
QString pycnoVolumeBox(int run) { return textBox(run + 11); }
QString pycnoP1Box(int run) { return textBox(run + 19); }
QString pycnoP2Box(int run) { return textBox(run + 27); }
QString pycnoSummaryBox(int run) { return textBox(run + 43); }
QString pycnoMeanBox(int test) { return textBox(test + 35); }
QString pycnoSpreadBox(int test) { return textBox(test + 39); }

PycnometerPage::PycnometerPage(const PycnoPageMember &member, QWidget *parent)
    : QWidget(parent), member_(member), host_(documents::hostForm(parent))
{
    setObjectName(u8(member.className));
    const QString material = u8(member.material);
    const auto recompute = [this] { documents::runOnHost(this, u8(member_.recompute)); };

    for (int k = 1; k <= 4; ++k)
        caption(material + QStringLiteral("(%1회)").arg(k), cell(2 * k - 2, 0, 2), this);
    caption(QStringLiteral("   구         분"), QRect(4, cell(0, 1).y(), kCaptionWidth, kRow - 3), this);
    const char *const rows[] = {"측정시간",
                                "A.용기+표시선 물질량(g)",
                                "B.시료의 질량(g)",
                                "C.용기+표시선물+시료(g)",
                                "D. Vs = A + B - C(g)",
                                "E. Vd = B / 밀도",
                                "P1=(D-E)/(B-D)x100(%)",
                                "P2=(D-E)/(B-E)x100(%)",
                                "P1:표  면 수 (%)",
                                "P1:시험 오차 (R)",
                                "P1:평 균  치 (X)"};
    for (int row = 0; row < int(std::size(rows)); ++row)
        rowCaption(u8(rows[row]), row + 2, this);

    for (int run = 1; run <= 8; ++run) {
        const int col = run - 1;
        const QString r = n(member.runBase + run);
        caption(run % 2 ? QStringLiteral("X1") : QStringLiteral("X2"), cell(col, 1), this);
        const auto typedMass = [this, run] { measured(run); };
        const auto mass = [](const QString &field, const QString &name) {
            return BoxBinding::input(field).named(name).withMask(QStringLiteral("9999.9")).withoutSign();
        };
        put(this, timeBox(QStringLiteral("time") + r, QStringLiteral("시간") + r, {}), cell(col, 2));
        put(this, mass(QStringLiteral("ax") + r, QStringLiteral("용기물") + r).whenTyped(recompute), cell(col, 3));
        put(this, mass(QStringLiteral("bx") + r, QStringLiteral("시료") + r).whenTyped(typedMass), cell(col, 4));
        put(this, mass(QStringLiteral("cx") + r, QStringLiteral("용기시료") + r).whenTyped(typedMass), cell(col, 5));
        put(this, BoxBinding::plain({}).named(pycnoDisplacedBox(run)), cell(col, 6));
        put(this, BoxBinding::plain({}).named(pycnoVolumeBox(run)), cell(col, 7));
        put(this, BoxBinding::plain({}).named(pycnoP1Box(run)), cell(col, 8));
        put(this, BoxBinding::plain({}).named(pycnoP2Box(run)), cell(col, 9));
        put(this, BoxBinding::plain({}).named(pycnoSummaryBox(run)), cell(col, 10));
    }
    for (int k = 1; k <= 4; ++k) {
        // A spread may be negative: the second run then comes out below the mean.
        put(this, BoxBinding::plain({}).named(pycnoSpreadBox(k)).withMask(QStringLiteral("999.9")),
            cell(2 * k - 2, 11, 2));
        // Left, typed or not, the mean box decides itself whether anything was typed.
        BoxBinding mean = BoxBinding::plain({}).named(pycnoMeanBox(k)).withMask(QStringLiteral("999.9"));
        mean.kind = documents::BoxKind::Action;
        mean.trigger = [this, k] { backCalculate(k); };
        put(this, mean, cell(2 * k - 2, 12, 2));
    }

    rowCaption(QStringLiteral("J.신속표면측정기"), 13, this);
    caption(QStringLiteral("오  전"), cell(0, 13, 2), this);
    caption(QStringLiteral("오  후"), cell(2, 13, 2), this);
    rowCaption(QStringLiteral("측정시간"), 14, this);
    rowCaption(QStringLiteral("K.측 정 치"), 15, this);
    rowCaption(QStringLiteral("L.시험오차"), 16, this);
    rowCaption(QStringLiteral("M.평균치"), 17, this);
    for (int half = 0; half < 2; ++half)
        put(this, timeBox(u8(member.meterTimes[size_t(half)]), u8(member.meterTimeBoxes[size_t(half)]), recompute),
            cell(2 * half, 14, 2));
    for (int i = 0; i < 4; ++i)
        put(this,
            BoxBinding::input(u8(member.readings[size_t(i)]))
                .named(u8(member.readingBoxes[size_t(i)]))
                .withMask(QStringLiteral("99.99"))
                .withoutSign()
                .whenTyped(recompute),
            cell(i, 15));
    for (int i = 0; i < 4; ++i) {
        auto *label = new ui::StyledLabel(QString(), this);
        label->setObjectName(u8(member.meterLabels[size_t(i)]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setGeometry(cell(2 * (i % 2), 16 + i / 2, 2));
    }
    caption(QStringLiteral("잔골재 밀도") + material + u':', cell(5, 15, 2), this, Qt::AlignRight | Qt::AlignVCenter);
    put(this,
        // The displaced volumes and moistures follow the density at once, as they follow a mass.
        BoxBinding::plain(u8(member.density))
            .named(u8(member.densityBox))
            .withMask(QStringLiteral("9.999"))
            .withoutSign()
            .whenTyped(recompute),
        cell(7, 15));
}

QLineEdit *PycnometerPage::edit(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void PycnometerPage::measured(int run)
{
    // Masses typed over drawn ones are measured again: the run's mark goes.
    if (host_ && host_->table().onRow()) {
        store::Cursor &c = host_->table();
        const qint64 mask = qint64(c.number(kPyoGeneratedMask));
        const qint64 bit = qint64(1) << (member_.firstBit + run - 1);
        if (mask & bit)
            documents::setIfChanged(c, kPyoGeneratedMask, double(mask & ~bit));
    }
    documents::runOnHost(this, u8(member_.recompute));
}

void PycnometerPage::backCalculate(int test)
{
    QLineEdit *mean = edit(pycnoMeanBox(test));
    QLineEdit *spread = edit(pycnoSpreadBox(test));
    if (!mean || !spread || !host_ || !host_->table().onRow())
        return;
    // Only a typed mean or spread rewrites measured masses; a focus passing through does not.
    if (!mean->isModified() && !spread->isModified())
        return;
    if (mean->text().trimmed().isEmpty())
        return;
    const double X = text::leadingNumber(mean->text());
    const double R = text::leadingNumber(spread->text());
    store::Cursor &c = host_->table();
    std::array<PycnoRunIn, 2> runs;
    std::array<double, 2> draws{0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString r = n(member_.runBase + 2 * test - 1 + i);
        runs[size_t(i)] = {c.number(QStringLiteral("ax") + r), c.number(QStringLiteral("bx") + r),
                           !timeIsEmpty(c.text(QStringLiteral("time") + r))};
        if (runs[size_t(i)].timed)
            draws[size_t(i)] = documents::uniformRandom();
    }
    const PycnoBack b = backPycnoTest(runs, c.number(u8(member_.density)), X, R, draws);
    if (b.refused) {
        documents::documentPrompter().inform(host_, host_->spec().caption,
                                             u8(member_.material) + QStringLiteral("(%1회) 평균: ").arg(test)
                                                 + refusalText(*b.refused));
        return;
    }
    qint64 mask = qint64(c.number(kPyoGeneratedMask));
    for (int i = 0; i < 2; ++i) {
        const int run = 2 * test - 1 + i;
        const QString r = n(member_.runBase + run);
        documents::setIfChanged(c, QStringLiteral("bx") + r, b.runs[size_t(i)].B);
        documents::setIfChanged(c, QStringLiteral("cx") + r, b.runs[size_t(i)].C);
        mask |= qint64(1) << (member_.firstBit + run - 1);
    }
    documents::setIfChanged(c, kPyoGeneratedMask, double(mask));
    documents::runOnHost(this, u8(member_.recompute));
}

void registerPycnometerPages()
{
    for (const PycnoPageMember &m : kPycnoPages)
        ui::RibbonPageRegistry::registerClass(u8(m.className),
                                              [&m](QWidget *parent) -> QWidget * { return new PycnometerPage(m, parent); });
}

}  // namespace vmz::moisture
