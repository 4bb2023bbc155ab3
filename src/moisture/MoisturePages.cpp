#include "moisture/MoisturePages.h"

#include "documents/reading_checks.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "documents/page_host.h"
#include "moisture/daily_log_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;

QString n(int i)
{
    return QString::number(i);
}

QString text(int i)
{
    return QStringLiteral("Text") + n(i);
}

void caption(const QString &words, const QRect &at, QWidget *on, Qt::Alignment align = Qt::AlignCenter)
{
    auto *label = new ui::StyledLabel(words, on);
    label->setGeometry(at);
    label->setAlignment(align);
}

void put(QWidget *page, const BoxBinding &binding, const QRect &at)
{
    documents::bindOnHost(page, binding)->setGeometry(at);
}

// A time is hours and minutes, as the other moisture logs take it: no sign, no "0900".
BoxBinding timeBox(const QString &field, const QString &name)
{
    return BoxBinding::input(field).checkedBy(documents::clockTextCheck(name));
}

BoxBinding massBox(const QString &field, std::function<void()> typed)
{
    return BoxBinding::input(field).withMask(QStringLiteral("99999.9")).withoutSign().whenTyped(std::move(typed));
}

// Masses typed over drawn ones are measured again: the run's mark goes, then the recompute.
void measured(QWidget *page, int bit)
{
    if (documents::TestForm *form = documents::hostForm(page); form && form->table().onRow()) {
        store::Cursor &c = form->table();
        const qint64 mask = qint64(c.number(kGeneratedMask));
        if (mask & (qint64(1) << bit))
            documents::setIfChanged(c, kGeneratedMask, double(mask & ~(qint64(1) << bit)));
    }
    documents::runOnHost(page, QStringLiteral("화면계산표시"));
}

void markDrawn(store::Cursor &c, int bit)
{
    documents::setIfChanged(c, kGeneratedMask, double(qint64(c.number(kGeneratedMask)) | (qint64(1) << bit)));
}

// A back-calculation run by another page (a panel copy) that cannot draw is told, as a typed
// value would be refused: "S1 2회 표면수: ...".
void tellUndrawn(documents::TestForm &host, const QString &run, const QString &problem)
{
    documents::documentPrompter().inform(&host, host.spec().caption, run + problem);
}

QString runName(const QString &material, int run)
{
    return material + u' ' + n((run - 1) % 4 + 1) + QStringLiteral("회 ");
}

// Lays out the run pages: title, "구      분" and the four columns "1회" ... "4회".
constexpr int kCaptionWidth = 120;
constexpr int kColumn = 84;
constexpr int kRowHeight = 26;
QRect cell(int column, int row)
{
    // room right of each box for the mark of a drawn reading
    return QRect(kCaptionWidth + 8 + column * kColumn, 56 + row * kRowHeight, kColumn - 18, kRowHeight - 3);
}

void runPageFrame(QWidget *page, const QString &title, const QStringList &rows)
{
    caption(title, QRect(4, 2, 400, 24), page, Qt::AlignLeft | Qt::AlignVCenter);
    caption(QStringLiteral("구      분"), QRect(4, 30, kCaptionWidth, 23), page);
    for (int k = 0; k < 4; ++k)
        caption(n(k + 1) + QStringLiteral("회"), QRect(cell(k, 0).x(), 30, kColumn - 6, 23), page);
    for (int row = 0; row < rows.size(); ++row)
        caption(rows[row], QRect(4, cell(0, row).y(), kCaptionWidth, kRowHeight - 3), page,
                Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

QString fineDisplacedBox(int run)
{
    const FinePageMember &m = kFinePages[size_t((run - 1) / 4)];
    return text(m.firstDisplacedBox + run - m.firstRun);
}

QString fineMoistureBox(int run)
{
    const FinePageMember &m = kFinePages[size_t((run - 1) / 4)];
    return text(m.firstMoistureBox + run - m.firstRun);
}

QString coarseMoistureBox(int run)
{
    const CoarsePageMember &m = kCoarsePages[size_t((run - 1) / 4)];
    return text(m.firstMoistureBox + run - m.firstRun);
}

QString fiveMmPassingBox(int item)
{
    return item <= 8 ? text(16 + item) : text(item == 9 ? 41 : 44);
}

QString fiveMmResidueBox(int item)
{
    return item <= 8 ? text(28 + item) : text(item == 9 ? 42 : 43);
}

QString fiveMmPercentBox(int item)
{
    return itemIsSand(item) ? fiveMmResidueBox(item) : fiveMmPassingBox(item);
}

QString finePageOf(int run)
{
    return QString::fromUtf8(kFinePages[size_t((run - 1) / 4)].className);
}

QString coarsePageOf(int run)
{
    return QString::fromUtf8(kCoarsePages[size_t((run - 1) / 4)].className);
}

QString entryMethod(const QString &page, const QString &box)
{
    return page + u'.' + box;
}

int fineBit(int run)
{
    return run - 1;
}
int coarseBit(int run)
{
    return 11 + run;
}
int fiveMmBit(int item)
{
    return 19 + item;
}

// --- fine runs -------------------------------------------------------------------------------

FineMoisturePage::FineMoisturePage(const FinePageMember &member, QWidget *parent)
    : QWidget(parent), host_(documents::hostForm(parent))
{
    const QString page = QString::fromUtf8(member.className);
    setObjectName(page);
    runPageFrame(this, QString::fromUtf8(member.title),
                 {QStringLiteral("측 정 시 간"), QStringLiteral("신속측정표면수"), QStringLiteral("물+용기+시료(g)"),
                  QStringLiteral("물+용기  (g)"), QStringLiteral("시료무게 (g)"), QStringLiteral("배제된 물의양"),
                  QStringLiteral("표 건 밀 도"), QStringLiteral("표  면   수   "), QStringLiteral("현장배합설정값")});
    const QString material = page.right(2).toUpper();
    for (int k = 0; k < 4; ++k) {
        const int run = member.firstRun + k;
        const QString name = material + u' ' + n(k + 1) + QStringLiteral("회 ");
        const auto typed = [this, run] { measured(this, fineBit(run)); };
        put(this, timeBox(QStringLiteral("time") + n(run), name + QStringLiteral("측정 시간")), cell(k, 0));
        put(this, BoxBinding::input(QStringLiteral("ax") + n(run)).withMask(QStringLiteral("999.9")), cell(k, 1));
        put(this, massBox(QStringLiteral("dx") + n(run), typed), cell(k, 2));
        put(this, massBox(QStringLiteral("cx") + n(run), typed), cell(k, 3));
        put(this, massBox(QStringLiteral("bx") + n(run), typed), cell(k, 4));
        put(this, BoxBinding::result({}).named(fineDisplacedBox(run)), cell(k, 5));
        put(this, BoxBinding::input(QStringLiteral("bi") + n(run)).withMask(QStringLiteral("9.999")).withoutSign(),
            cell(k, 6));
        const QString box = fineMoistureBox(run);
        put(this,
            BoxBinding::backCalc(QStringLiteral("p") + n(run), [this, run] { backCalculate(run); })
                .named(box)
                .withMask(QStringLiteral("999.9"))
                .checkedBy([this, run, name](const QString &t) {
                    const QString problem = check(run, t);
                    return problem.isEmpty() ? problem : name + QStringLiteral("표면수: ") + problem;
                }),
            cell(k, 7));
        put(this, BoxBinding::input(QStringLiteral("hy") + n(run)).withMask(QStringLiteral("999.9")), cell(k, 8));
        if (host_)
            ui::setFormMethod(host_, entryMethod(page, box), [this, run] { backCalculate(run); });
    }
}

QString FineMoisturePage::check(int, const QString &typed) const
{
    const int hon = host_ && host_->table().onRow() ? int(host_->table().number(u"hon")) : 0;
    if (hon == 1 && text::roundHalfAway(text::leadingNumber(typed), 1) == -100)
        return QStringLiteral("표건 기준으로 -100 %는 시료무게를 정할 수 없습니다.");
    return {};
}

void FineMoisturePage::backCalculate(int run)
{
    if (host_ && host_->table().onRow()) {
        store::Cursor &c = host_->table();
        const double r1 = documents::uniformRandom();
        const double r2 = documents::uniformRandom();
        const auto b = backFine(c.number(QStringLiteral("cx") + n(run)), c.number(QStringLiteral("bi") + n(run)),
                                c.number(QStringLiteral("p") + n(run)), int(c.number(u"hon")), r1, r2);
        if (b) {
            documents::setIfChanged(c, QStringLiteral("bx") + n(run), b->B);
            documents::setIfChanged(c, QStringLiteral("cx") + n(run), b->C);
            documents::setIfChanged(c, QStringLiteral("dx") + n(run), b->W);
            markDrawn(c, fineBit(run));
        } else {
            tellUndrawn(*host_, runName(objectName().right(2).toUpper(), run) + QStringLiteral("표면수: "),
                        check(run, QString::number(c.number(QStringLiteral("p") + n(run)))));
        }
    }
    documents::runOnHost(this, QStringLiteral("화면계산표시"));
}

// --- coarse runs -----------------------------------------------------------------------------

CoarseMoisturePage::CoarseMoisturePage(const CoarsePageMember &member, QWidget *parent)
    : QWidget(parent), host_(documents::hostForm(parent))
{
    const QString page = QString::fromUtf8(member.className);
    setObjectName(page);
    runPageFrame(this, QString::fromUtf8(member.title),
                 {QStringLiteral("측 정 시 간"), QStringLiteral("신속측정표면수"), QStringLiteral("시료무게 (g)"),
                  QStringLiteral("시료수중무게 (g)"), QStringLiteral("표 건 밀 도"), QStringLiteral("표  면   수   "),
                  QStringLiteral("현장배합설정값")});
    const QString material = page.right(2).toUpper();
    for (int k = 0; k < 4; ++k) {
        const int run = member.firstRun + k;
        const QString name = material + u' ' + n(k + 1) + QStringLiteral("회 ");
        const auto typed = [this, run] { measured(this, coarseBit(run)); };
        put(this, timeBox(QStringLiteral("gtime") + n(run), name + QStringLiteral("측정 시간")), cell(k, 0));
        put(this, BoxBinding::input(QStringLiteral("gax") + n(run)).withMask(QStringLiteral("999.9")), cell(k, 1));
        put(this, massBox(QStringLiteral("gbx") + n(run), typed), cell(k, 2));
        put(this, massBox(QStringLiteral("gcx") + n(run), typed), cell(k, 3));
        put(this, BoxBinding::input(QStringLiteral("gdx") + n(run)).withMask(QStringLiteral("9.999")).withoutSign(),
            cell(k, 4));
        const QString box = coarseMoistureBox(run);
        put(this,
            BoxBinding::backCalc(QStringLiteral("gp") + n(run), [this, run] { backCalculate(run); })
                .named(box)
                .withMask(QStringLiteral("999.9"))
                .checkedBy([this, run, name](const QString &t) {
                    const QString problem = check(run, t);
                    return problem.isEmpty() ? problem : name + QStringLiteral("표면수: ") + problem;
                }),
            cell(k, 5));
        put(this, BoxBinding::input(QStringLiteral("ghy") + n(run)).withMask(QStringLiteral("999.9")), cell(k, 6));
        if (host_)
            ui::setFormMethod(host_, entryMethod(page, box), [this, run] { backCalculate(run); });
    }
}

QString CoarseMoisturePage::check(int run, const QString &typed) const
{
    if (!host_ || !host_->table().onRow())
        return {};
    if (host_->table().number(QStringLiteral("gdx") + n(run)) == 0)
        return QStringLiteral("표건밀도가 없어 시료무게를 정할 수 없습니다.");
    if (text::leadingNumber(typed) <= -100)
        return QStringLiteral("-100 % 이하로는 시료무게를 정할 수 없습니다.");
    return {};
}

void CoarseMoisturePage::backCalculate(int run)
{
    if (host_ && host_->table().onRow()) {
        store::Cursor &c = host_->table();
        const auto b = backCoarse(c.number(QStringLiteral("gdx") + n(run)), c.number(QStringLiteral("gp") + n(run)),
                                  documents::uniformRandom());
        if (b) {
            documents::setIfChanged(c, QStringLiteral("gbx") + n(run), b->gbx);
            documents::setIfChanged(c, QStringLiteral("gcx") + n(run), b->gcx);
            markDrawn(c, coarseBit(run));
        } else {
            tellUndrawn(*host_, runName(objectName().right(2).toUpper(), run) + QStringLiteral("표면수: "),
                        check(run, QString::number(c.number(QStringLiteral("gp") + n(run)))));
        }
    }
    documents::runOnHost(this, QStringLiteral("화면계산표시"));
}

// --- 5 mm items ------------------------------------------------------------------------------

FiveMmPage::FiveMmPage(QWidget *parent) : QWidget(parent), host_(documents::hostForm(parent))
{
    setObjectName(kFiveMmPage);
    caption(QStringLiteral("5mm체 통과율 및 잔류율입력"), QRect(4, 2, 400, 22), this, Qt::AlignLeft | Qt::AlignVCenter);
    const int xs[] = {4, 48, 116, 196, 276, 356};
    const int widths[] = {40, 64, 62, 62, 62, 62};
    const char *const heads[] = {"항목", "시간", "통과량", "잔류량", "통과율", "잔류율"};
    const auto at = [&](int column, int row) { return QRect(xs[column], 50 + row * 25, widths[column], 22); };
    for (int column = 0; column < 6; ++column)
        caption(QString::fromUtf8(heads[column]), QRect(xs[column], 26, widths[column], 22), this);
    // Screen order: S1 S1 S2 S2 G1 G1 G2 G2 S3 S3 (items 1-10).
    const char *const labels[] = {"S1", "S1", "S2", "S2", "G1", "G1", "G2", "G2", "S3", "S3"};
    for (int item = 1; item <= kFiveMmItems; ++item) {
        const int row = item - 1;
        const QString name = QString::fromUtf8(labels[row]) + u' ' + n(2 - item % 2) + QStringLiteral("회 ");
        caption(QString::fromUtf8(labels[row]), at(0, row), this);
        const auto typed = [this, item] { measured(this, fiveMmBit(item)); };
        BoxBinding time = timeBox(QStringLiteral("jtime") + n(item), name + QStringLiteral("시간"));
        // The first S3 time takes the focus plainly: no colour, no selection.
        if (item == 9)
            time.unmarked();
        put(this, time, at(1, row));
        put(this, massBox(QStringLiteral("jax") + n(item), typed), at(2, row));
        put(this, massBox(QStringLiteral("jbx") + n(item), typed), at(3, row));
        const QString bound = fiveMmPercentBox(item);
        const BoxBinding percent =
            BoxBinding::backCalc(QStringLiteral("jp") + n(item), [this, item] { backCalculate(item); })
                .named(bound)
                .withMask(QStringLiteral("999.9"))
                .withoutSign()
                .checkedBy([name](const QString &t) {
                    const double v = text::leadingNumber(t);
                    return v >= 0 && v <= 100 ? QString() : name + QStringLiteral("백분율은 0에서 100 사이입니다.");
                });
        const bool sand = itemIsSand(item);
        put(this, sand ? BoxBinding::result({}).named(fiveMmPassingBox(item)) : percent, at(4, row));
        put(this, sand ? percent : BoxBinding::result({}).named(fiveMmResidueBox(item)), at(5, row));
        if (host_)
            ui::setFormMethod(host_, entryMethod(kFiveMmPage, bound), [this, item] { backCalculate(item); });
    }
}

void FiveMmPage::backCalculate(int item)
{
    if (host_ && host_->table().onRow()) {
        store::Cursor &c = host_->table();
        const auto b = backFiveMm(item, c.number(QStringLiteral("jp") + n(item)), documents::uniformRandom());
        if (b) {
            documents::setIfChanged(c, QStringLiteral("cho") + n(item), b->cho);
            // the retained mass first, then the passing, as the sample was split
            documents::setIfChanged(c, QStringLiteral("jbx") + n(item), b->jbx);
            documents::setIfChanged(c, QStringLiteral("jax") + n(item), b->jax);
            markDrawn(c, fiveMmBit(item));
        } else {
            tellUndrawn(*host_, QStringLiteral("5mm %1번: ").arg(item), QStringLiteral("백분율은 0에서 100 사이입니다."));
        }
    }
    documents::runOnHost(this, QStringLiteral("화면계산표시"));
}

void registerMoisturePages()
{
    for (const FinePageMember &m : kFinePages)
        ui::RibbonPageRegistry::registerClass(QString::fromUtf8(m.className),
                                              [&m](QWidget *parent) -> QWidget * { return new FineMoisturePage(m, parent); });
    for (const CoarsePageMember &m : kCoarsePages)
        ui::RibbonPageRegistry::registerClass(QString::fromUtf8(m.className), [&m](QWidget *parent) -> QWidget * {
            return new CoarseMoisturePage(m, parent);
        });
    ui::RibbonPageRegistry::registerClass(kFiveMmPage, [](QWidget *parent) -> QWidget * { return new FiveMmPage(parent); });
}

}  // namespace vmz::moisture
