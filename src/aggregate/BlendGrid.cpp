/*
 * Lays out one sieve-analysis panel as a grid of labels and edit boxes, driven by a BlendGridInfo
 * that holds names, row count, masks and hooks. The constructor describes each box as a
 * BoxBinding, lets the caller's bind function turn it into a widget, then adopts and places that
 * widget. No grading is computed here: typed masses and passing percentages call methods of the
 * host by name, or a supplied callback. The accessors later find the boxes again by object name,
 * so the names given during construction and those built in the accessors must stay the same.
 */
#include "aggregate/BlendGrid.h"

#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vmz::aggregate {
namespace {

// This is the row pitch, not the box height: widgets are made kRowHeight - 1 high, which leaves
// one pixel between rows.
constexpr int kRowHeight = 21;
constexpr int kCaptionWidth = 56;
constexpr int kCellWidth = 58;

// Row n shows entry n - 1, so the order here fixes which sieve a numbered box belongs to, with the
// pan in the last row.
const QStringList kSandRows = {QStringLiteral("10mm"),   QStringLiteral("5mm"),    QStringLiteral("2.5mm"),
                               QStringLiteral("1.25mm"), QStringLiteral("0.60mm"), QStringLiteral("0.30mm"),
                               QStringLiteral("0.15mm"), QStringLiteral("PAN")};
const QStringList kGravelRows = {QStringLiteral("50mm"), QStringLiteral("40mm"),   QStringLiteral("25mm"),
                                 QStringLiteral("20mm"), QStringLiteral("13mm"),   QStringLiteral("10mm"),
                                 QStringLiteral("5mm"),  QStringLiteral("2.5mm"),  QStringLiteral("1.25mm"),
                                 QStringLiteral("PAN")};

QLabel *label(const QString &text, const QRect &at, QWidget *parent)
{
    return ui::caption(text, at, parent, Qt::AlignCenter, false);
}

}  // namespace

// The method names are called by string at run time, so renaming one in a host without changing it
// here is not caught by the compiler.
BlendGridInfo blendGridInfo(BlendGridClass kind)
{
    switch (kind) {
    case BlendGridClass::hap:
        return {QStringLiteral("hap1"), 8, true, QStringLiteral("JR"), QStringLiteral("99999.9"),
                QStringLiteral("화면계산표시"), QStringLiteral("GA_HAP"), QStringLiteral("통과율8")};
    case BlendGridClass::hap1:
        return {QStringLiteral("Hap11"), 8, false, QStringLiteral("JAN"), QStringLiteral("99999.9"),
                QStringLiteral("화면계산표시1"), QStringLiteral("GA_HAP1"), QStringLiteral("통과율8")};
    case BlendGridClass::golhap:
        return {QStringLiteral("GOLHAP1"), 10, true, QStringLiteral("JR"), QStringLiteral("99999.9"),
                QStringLiteral("골재그래프표시"), QStringLiteral("GA_HAP"), QStringLiteral("통과율10")};
    case BlendGridClass::golhap1:
        // Leaves the switch for the return below, which also gives the function a result on every
        // path.
        break;
    }
    return {QStringLiteral("Golhap11"), 10, false, QStringLiteral("JAN"), QStringLiteral("99999.9"),
            QStringLiteral("골재그래프표시1"), QStringLiteral("GA_HAP1"), QStringLiteral("통과율10")};
}

BlendGrid::BlendGrid(BlendGridClass kind, QObject *host, const Bind &bind, QWidget *parent)
    : BlendGrid(blendGridInfo(kind), host, bind, parent)
{
}

// The body reads info_ and not info, which has been moved from by the time it runs.
BlendGrid::BlendGrid(BlendGridInfo info, QObject *host, const Bind &bind, QWidget *parent)
    : QFrame(parent), info_(std::move(info))
{
    using documents::BoxBinding;
    setObjectName(info_.member);
    setFrameShape(QFrame::NoFrame);  // the hosts set the border width to 0
    const int left = info_.captions ? kCaptionWidth + 2 : 0;
    // Left edge of a zero-based column, with a gap of two pixels. With captions, left is 58, so
    // column 0 starts at 58 and column 1 at 118; without them they start at 0 and 60.
    const auto x = [left](int column) { return left + column * (kCellWidth + 2); };
    // A titled panel stands one row lower under its title.
    const int top = info_.title.isEmpty() ? 0 : kRowHeight;
    if (top)
        label(info_.title, QRect(0, 0, x(info_.limitBox && info_.computedColumns ? 6 : 4), kRowHeight - 1), this);
    if (info_.captions)
        label(QStringLiteral("체크기"), QRect(0, top, kCaptionWidth, kRowHeight - 1), this);
    // Columns: mass, (retained, through,) passing, (upper, lower).
    const int passingColumn = info_.computedColumns ? 3 : 1;
    // With computed columns, passing is column 3, and limits bring the total to 6; with neither,
    // passing is column 1 and the total is 2.
    const int columns = passingColumn + 1 + (info_.limitBox ? 2 : 0);
    const QStringList heads = info_.computedColumns
                                  ? QStringList{info_.massHeading.isEmpty() ? QStringLiteral("잔류량") : info_.massHeading,
                                                QStringLiteral("잔류율%"), QStringLiteral("통과량g"), QStringLiteral("통과율%")}
                                  : QStringList{QStringLiteral("잔류량 (g)"), QStringLiteral("통과율(%)")};
    for (int c = 0; c < heads.size(); ++c)
        label(heads[c], QRect(x(c), top, kCellWidth, kRowHeight - 1), this)
            ->setToolTip(info_.computedColumns && c == 1 ? info_.boxTip : QString());
    if (info_.limitBox) {
        const QString tip = QStringLiteral("통과율 기준치를 입력 합니다!!");
        label(QStringLiteral("상한(%)"), QRect(x(passingColumn + 1), top, kCellWidth, kRowHeight - 1), this)->setToolTip(tip);
        label(QStringLiteral("하한(%)"), QRect(x(passingColumn + 2), top, kCellWidth, kRowHeight - 1), this)->setToolTip(tip);
    }

    // Reparenting makes the box a direct child, which member() relies on. setParent() also hides a
    // widget, hence the show(). The result is null if the widget is not a QLineEdit.
    const auto take = [this](QWidget *w, const QRect &at) {
        w->setParent(this);
        w->setGeometry(at);
        w->show();
        return qobject_cast<QLineEdit *>(w);
    };
    // The closure keeps the bare host pointer, so the host must still exist whenever a box fires.
    const auto runHost = [host](const QString &method) { return [host, method] { ui::callFormMethod(host, method); }; };

    // Explicit sizes win; otherwise 8 rows select the sand list and any other count the gravel
    // list. The chosen list needs at least as many entries as there are rows, since it is indexed
    // by row - 1.
    const QStringList &captions = !info_.sizes.isEmpty() ? info_.sizes : info_.rows == 8 ? kSandRows : kGravelRows;
    for (int row = 1; row <= info_.rows; ++row) {
        // Rows count from 1 because the headings occupy row 0: without a title, row 1 stands at y
        // = 21.
        const int y = top + row * kRowHeight;
        const QString n = QString::number(row);
        if (info_.captions)
            label(captions[row - 1], QRect(0, y, kCaptionWidth, kRowHeight - 1), this);
        BoxBinding mass = BoxBinding::input(info_.massPrefix + n).whenTyped(runHost(info_.massMethod));
        // The hook may adjust the binding before the name, mask and tip are applied below.
        if (info_.massBox)
            info_.massBox(row, mass);
        take(bind(mass.named(QStringLiteral("남은량") + n)
                      .withMask(row == info_.rows && !info_.panMask.isEmpty() ? info_.panMask : info_.mask)
                      .tip(info_.boxTip)
                      .withoutSign()),
             QRect(x(0), y, kCellWidth, kRowHeight - 1));
        if (info_.computedColumns) {
            take(bind(BoxBinding::result(QString()).named(QStringLiteral("잔류율") + n)),
                 QRect(x(1), y, kCellWidth, kRowHeight - 1));
            take(bind(BoxBinding::result(QString()).named(QStringLiteral("통과량") + n)),
                 QRect(x(2), y, kCellWidth, kRowHeight - 1));
        }
        // The last row takes its name from the info; passing() repeats this choice, so change both
        // together.
        const QString passingName = row == info_.rows ? info_.lastPassing : QStringLiteral("통과율") + n;
        const std::function<void()> runPassing =
            info_.passingRun ? std::function<void()>([run = info_.passingRun, row] { run(row); })
                             : std::function<void()>(runHost(info_.passingMethod));
        // A click hands over only what the tester typed into the box, never the percentages the
        // host put there: those would rewrite the measured masses from rounded values.
        const auto clicked = [this, passingName, runPassing] {
            // The box is looked up at click time because it does not exist yet when this closure
            // is built. QLineEdit clears isModified() on setText(), so a value written by code
            // does not count as typed.
            if (QLineEdit *e = member(passingName); e && e->isModified())
                runPassing();
        };
        BoxBinding passingBox = BoxBinding::backCalc(QString(), runPassing)
                                    .named(passingName)
                                    .tip(info_.boxTip)
                                    .withMask(QStringLiteral("999.9"))
                                    .withoutSign();
        if (info_.passingClicks)
            passingBox.clicked(clicked);
        take(bind(passingBox), QRect(x(passingColumn), y, kCellWidth, kRowHeight - 1));
        if (info_.limitBox) {
            take(bind(info_.limitBox(row, true)), QRect(x(passingColumn + 1), y, kCellWidth, kRowHeight - 1));
            take(bind(info_.limitBox(row, false)), QRect(x(passingColumn + 2), y, kCellWidth, kRowHeight - 1));
        }
    }
    // Leaves room for the heading row and all sieve rows: 8 rows without a title give 9 * 21 + 2 =
    // 191.
    const int bottom = top + (info_.rows + 1) * kRowHeight + 2;
    label(QStringLiteral("시료량"), QRect(x(0), bottom, kCellWidth, kRowHeight - 1), this);
    // The sample mass is read by the back-calculation from the box: leaving it runs nothing.
    take(bind(BoxBinding::plain(QString())
                  .tinted(false)
                  .named(QStringLiteral("시료량"))
                  .withMask(QStringLiteral("99999.9"))
                  .withoutSign()),
         QRect(x(1), bottom, kCellWidth, kRowHeight - 1));
    label(QStringLiteral("조립율"), QRect(x(2), bottom, kCellWidth, kRowHeight - 1), this);
    // This result is a label, so member(), which searches for QLineEdit, does not find it; it is
    // reached through fm_.
    fm_ = label(QString(), QRect(x(3), bottom, kCellWidth, kRowHeight - 1), this);
    fm_->setObjectName(QStringLiteral("조립율"));
    // The bottom line fills four cells, so a panel with only two columns must still be four wide.
    resize(x(std::max(columns, 4)), bottom + kRowHeight);
}

QLineEdit *BlendGrid::member(const QString &name) const
{
    // Searching direct children only keeps equal names in other panels apart. A name without a box
    // gives null, which callers must check.
    return findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
}

QLineEdit *BlendGrid::mass(int row) const
{
    return member(QStringLiteral("남은량") + QString::number(row));
}

QLineEdit *BlendGrid::passing(int row) const
{
    return member(row == info_.rows ? info_.lastPassing : QStringLiteral("통과율") + QString::number(row));
}

QLineEdit *BlendGrid::through(int row) const
{
    // These boxes exist only with computed columns; otherwise the result is null, as it is for
    // retained().
    return member(QStringLiteral("통과량") + QString::number(row));
}

QLineEdit *BlendGrid::retained(int row) const
{
    return member(QStringLiteral("잔류율") + QString::number(row));
}

QLineEdit *BlendGrid::sample() const
{
    return member(QStringLiteral("시료량"));
}

QLineEdit *BlendGrid::limit(int row, bool upper) const
{
    // The host's limitBox hook supplies these bindings, so the lookup works only if it names them
    // with this prefix and row number.
    return member((upper ? QStringLiteral("상한") : QStringLiteral("하한")) + QString::number(row));
}

}  // namespace vmz::aggregate
