/*
 * Builds one static-load entry page from a StaticLoadPageSpec: a set of blocks, each for one
 * scale, with rows for set load, reading, error and verdict. The j_ha functions prepare the specs
 * with block order and result-box names; the constructor places the blocks and buildBlock() makes
 * the boxes of each. Loads, readings and limits are bound to fields of the host form, while the
 * result boxes are kept in boxes_ by scale code, where errorBox() and verdictBox() find them.
 * Nothing is calculated here.
 */
#include "weighing/StaticLoadPage.h"

#include "documents/page_host.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "weighing/scale_check_calc.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;

constexpr int kBlockHeight = 132;
constexpr int kCellLeft = 78;
constexpr int kCellStep = 52;
constexpr int kCellWidth = 50;
constexpr int kRowHeight = 24;
constexpr int kLimitColumn = 72;  // the permitted error after the steps shown
constexpr int kBlockGap = 6;

// With 5 steps shown a block is 78 + 5 * 52 + 72 = 410 wide.
int blockWidth(int shownSteps)
{
    return kCellLeft + shownSteps * kCellStep + kLimitColumn;
}

// Rows 0 to 3 start at 24, 50, 76 and 102; the last ends at 126, inside kBlockHeight. A fifth row
// would need a taller block.
int rowTop(int row)
{
    return 24 + row * 26;
}

// The code must match exactly, case included; nullptr when no scale has it.
const StaticScale *scaleOf(const QString &code)
{
    for (const StaticScale &s : staticScales())
        if (s.code == code)
            return &s;
    return nullptr;
}

// For result boxes named by a prefix and the step: "C4오차" gives C4오차1 for step 1, C4오차2 for step
// 2.
StaticLoadBlock namedBlock(const QString &scale, const QString &errors, const QString &verdicts)
{
    StaticLoadBlock b{scale, {}, {}};
    for (int k = 1; k <= kStaticSteps; ++k) {
        b.errorBoxes << errors + QString::number(k);
        b.verdictBoxes << verdicts + QString::number(k);
    }
    return b;
}

}  // namespace

// Takes twelve numbers in a row. With first 13 the errors are Text13 to Text18 and the verdicts
// Text19 to Text24, so the first numbers of two blocks on one page must lie at least 12 apart.
StaticLoadBlock numberedBlock(const QString &scale, int first)
{
    StaticLoadBlock b{scale, {}, {}};
    for (int k = 0; k < kStaticSteps; ++k) {
        b.errorBoxes << QStringLiteral("Text%1").arg(first + k);
        b.verdictBoxes << QStringLiteral("Text%1").arg(first + kStaticSteps + k);
    }
    return b;
}

StaticLoadPageSpec j_haSpec()
{
    // The order of the list sets the position on the page, the number only the box names: S3
    // stands last but holds Text37 to Text48, before S1 and S2.
    return {QStringLiteral("j_ha"),
            {numberedBlock(QStringLiteral("G1"), 1), numberedBlock(QStringLiteral("G2"), 13),
             numberedBlock(QStringLiteral("G3"), 25), numberedBlock(QStringLiteral("S1"), 49),
             numberedBlock(QStringLiteral("S2"), 61), numberedBlock(QStringLiteral("S3"), 37)}};
}

StaticLoadPageSpec j_ha1Spec()
{
    // C4 names its boxes by prefix and uses up no numbers, so W1 goes on at 37, right after C3.
    return {QStringLiteral("j_ha1"),
            {numberedBlock(QStringLiteral("C1"), 1), numberedBlock(QStringLiteral("C2"), 13),
             numberedBlock(QStringLiteral("C3"), 25),
             namedBlock(QStringLiteral("C4"), QStringLiteral("C4오차"), QStringLiteral("C4PA")),
             numberedBlock(QStringLiteral("W1"), 37), numberedBlock(QStringLiteral("W2"), 49)}};
}

StaticLoadPageSpec j_ha2Spec()
{
    StaticLoadPageSpec s{QStringLiteral("j_ha2"), {}};
    // AD1 starts at 1, AD2 at 13 and AD6 at 61, which ends at Text72.
    for (int k = 1; k <= 6; ++k)
        s.blocks << numberedBlock(QStringLiteral("AD") + QString::number(k), 1 + (k - 1) * 12);
    return s;
}

StaticLoadPage::StaticLoadPage(const StaticLoadPageSpec &spec, QWidget *parent) : QWidget(parent), spec_(spec)
{
    setObjectName(spec_.name);
    const int width = blockWidth(spec_.shownSteps);
    const int count = int(spec_.blocks.size());
    // The live page fills its two columns row by row; the plain container fills the first
    // column with blocks 1 to 3 and the second with the rest.
    const auto place = [this](int i) { return spec_.plain ? QPoint(i / 3, i % 3) : QPoint(i % 2, i / 2); };
    // Block 4 (the fifth) stands live in column 0, row 2, at y 4 + 2 * 138 = 280; in the plain
    // container in column 1, row 1, at y 142.
    const auto blockAt = [width, &place](int i) {
        const QPoint p = place(i);
        return QPoint(4 + p.x() * (width + kBlockGap), 4 + p.y() * (kBlockHeight + kBlockGap));
    };
    if (spec_.plain) {
        // The plain container frames each column of blocks once.
        for (int first = 0; first < count; first += 3) {
            // The last column may be short: with 5 blocks the second border covers 2 rows, 2 * 138
            // - 6 + 4 = 274 high, 2 beyond the blocks on each side. The borders are made before
            // the blocks so that the blocks stack above them.
            const int rows = std::min(3, count - first);
            auto *border = new QFrame(this);
            border->setFrameShape(QFrame::Box);
            border->setGeometry(QRect(blockAt(first) - QPoint(2, 2),
                                      QSize(width + 4, rows * (kBlockHeight + kBlockGap) - kBlockGap + 4)));
        }
    }
    for (int i = 0; i < spec_.blocks.size(); ++i)
        buildBlock(spec_.blocks[i], blockAt(i));
}

void StaticLoadPage::buildBlock(const StaticLoadBlock &block, const QPoint &at)
{
    const StaticScale *scale = scaleOf(block.scale);
    // An unknown code leaves its place empty and makes no entry in boxes_, so errorBox() and
    // verdictBox() give nullptr for it.
    if (!scale)
        return;
    const int width = blockWidth(spec_.shownSteps);
    const bool plain = spec_.plain;
    auto *frame = new QFrame(this);
    frame->setFrameShape(plain ? QFrame::NoFrame : QFrame::StyledPanel);
    frame->setGeometry(QRect(at, QSize(width, kBlockHeight)));
    const auto label = [frame, plain](const QString &text, const QRect &r, Qt::Alignment align = Qt::AlignCenter) {
        if (plain) {
            auto *l = new QLabel(text, frame);
            l->setGeometry(r);
            l->setAlignment(align);
        } else {
            ui::caption(text, r, frame, align, false);
        }
    };
    label(scale->caption, QRect(6, 2, 200, 20), Qt::AlignLeft | Qt::AlignVCenter);
    // This heading spans the two load rows: 2 * 24 plus the gap of 2 between them.
    label(QStringLiteral("하   중"), QRect(2, rowTop(0), 34, 2 * kRowHeight + 2));
    label(QStringLiteral("설 정"), QRect(36, rowTop(0), 40, kRowHeight));
    label(QStringLiteral("측 정"), QRect(36, rowTop(1), 40, kRowHeight));
    label(QStringLiteral("오 차 율"), QRect(2, rowTop(2), 74, kRowHeight));
    label(QStringLiteral("판"), QRect(2, rowTop(3), 34, kRowHeight));
    label(QStringLiteral("정"), QRect(36, rowTop(3), 40, kRowHeight));

    // The empty field name keeps a result box off the record; it is known by its object name
    // alone.
    const auto result = [plain](const QString &name) {
        BoxBinding b = BoxBinding::plain(QString()).named(name);
        return plain ? b.unmarked() : b;
    };
    Boxes &boxes = boxes_[block.scale];
    // Steps beyond shownSteps are made like the others and then hidden, so their fields stay bound
    // and boxes_ holds a box for each step.
    for (int k = 1; k <= kStaticSteps; ++k) {
        const int x = kCellLeft + (k - 1) * kCellStep;
        const bool shown = k <= spec_.shownSteps;
        const auto place = [&](const BoxBinding &b, int row) {
            auto *box = qobject_cast<QLineEdit *>(documents::bindOnHost(frame, b));
            box->setGeometry(x, rowTop(row), kCellWidth, kRowHeight);
            box->setVisible(shown);
            return box;
        };
        const QString set = scale->setPrefix + QString::number(k);
        const QString read = scale->readPrefix + QString::number(k);
        // Every block has the same rows and no step headings: a message names the scale and step.
        // A step not loaded shows blank, as the certificate prints it.
        ui::setVisibleName(place(BoxBinding::input(set).named(set).withoutSign().blankWhenZero(), 0),
                           QStringLiteral("%1 설정 하중 %2").arg(scale->caption).arg(k));
        ui::setVisibleName(place(BoxBinding::input(read).named(read).withoutSign().blankWhenZero(), 1),
                           QStringLiteral("%1 측정 하중 %2").arg(scale->caption).arg(k));
        // value() gives an empty name, not a failure, when a block lists fewer than six names.
        boxes.error[size_t(k - 1)] = place(result(block.errorBoxes.value(k - 1)), 2);
        boxes.verdict[size_t(k - 1)] = place(result(block.verdictBoxes.value(k - 1)), 3);
        boxes.error[size_t(k - 1)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes.verdict[size_t(k - 1)]->setAlignment(Qt::AlignCenter);
    }
    // The permitted error stands after the steps shown (where hidden ones would be).
    const int lx = kCellLeft + spec_.shownSteps * kCellStep;
    // With 5 steps shown lx is 338, the same x as the hidden sixth step; showing that step without
    // raising shownSteps would lay it over this column.
    label(QStringLiteral("기준"), QRect(lx, rowTop(0), width - lx - 4, kRowHeight));
    label(QStringLiteral("오차"), QRect(lx, rowTop(1), width - lx - 4, kRowHeight));
    auto *limit = documents::bindOnHost(frame, BoxBinding::input(scale->limitField).named(scale->limitField).withoutSign().blankWhenZero());
    limit->setGeometry(lx, rowTop(2), kCellStep, kRowHeight);
    // It stands in the error-rate row under "기준"/"오차": a message names its scale's block.
    ui::setVisibleName(limit, scale->caption + QStringLiteral(" 기준 오차"));
}

QLineEdit *StaticLoadPage::errorBox(const QString &scale, int step) const
{
    // Looks up without adding an entry. The step is tested before it becomes an index, since step
    // 0 would wrap to a huge size_t.
    const auto it = boxes_.find(scale);
    return it == boxes_.end() || step < 1 || step > kStaticSteps ? nullptr : it->error[size_t(step - 1)];
}

QLineEdit *StaticLoadPage::verdictBox(const QString &scale, int step) const
{
    // Same lookup and limits as errorBox().
    const auto it = boxes_.find(scale);
    return it == boxes_.end() || step < 1 || step > kStaticSteps ? nullptr : it->verdict[size_t(step - 1)];
}

}  // namespace vmz::weighing
