/*
 * Runs the window in which a control-chart set is generated, corrected by pressing on the drawing,
 * and stored as a chart document. The set lives in the work-copy table; the state object shared
 * with the chart form keeps the typed inputs, the last statistics and the drawing's geometry.
 * 히스토데이타() turns the work copy into statistics and class counts, and drawChart() turns those into
 * a list of shapes that the surface paints. 관리도그래프작성() checks the inputs, renumbers the rows and
 * then runs both. Inputs must be in the state before that, through takeInputs() or the boxes' own
 * callbacks.
 */
#include "concrete/GaXrsWindow.h"

#include "concrete/XrschartForm.h"
#include "concrete/work_copy_grid.h"
#include "documents/DocumentGridModel.h"
#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "platform/store/store.h"
#include "platform/ui/visible_name.h"
#include "platform/ui/work_area.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace vmz::concrete {
namespace {

using shell::pv;
using text::fixedNumber;
using text::leadingNumber;
using text::roundHalfAway;
using text::trimBoth;

// The surface the chart is drawn on, under the window's controls: presses that miss every
// control reach it.
class Surface : public QWidget {
public:
    // Keeps a reference to the window's picture, not a copy: the window changes the picture and
    // then calls update(). The picture must therefore exist as long as the surface can paint.
    Surface(const ChartPicture &picture, std::function<void(QPointF)> pressed, QWidget *parent)
        : QWidget(parent), picture_(picture), pressed_(std::move(pressed))
    {
        setObjectName(QStringLiteral("관리도"));
        // Qt fills the background with the palette's white before each paint event, so
        // paintEvent() starts on a blank sheet and shapes dropped from the picture disappear.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    // The order of the loops is the stacking order: bars at the bottom, then lines, then the
    // marks, and the texts on top so that they stay readable.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF &bar : picture_.bars)
            painter.fillRect(bar, kBarColour);
        for (const ChartPicture::Line &l : picture_.lines) {
            painter.setPen(QPen(l.colour, 1));
            painter.drawLine(l.line);
        }
        for (const ChartPicture::Circle &c : picture_.circles) {
            painter.setPen(QPen(c.colour, 1));
            painter.setBrush(c.colour);
            painter.drawEllipse(c.centre, c.radius, c.radius);
        }
        painter.setBrush(Qt::NoBrush);
        QFont f = font();
        f.setPointSize(8);
        painter.setFont(f);
        for (const ChartPicture::Text &t : picture_.texts) {
            painter.setPen(t.colour);
            painter.drawText(t.at, t.text);
        }
    }
    void mousePressEvent(QMouseEvent *event) override { pressed_(event->position()); }

private:
    const ChartPicture &picture_;
    std::function<void(QPointF)> pressed_;
};

// A missing box counts as 0, and 0 is also what the callers take as not entered.
double boxNumber(const QLineEdit *box)
{
    return box ? leadingNumber(box->text()) : 0;
}

}  // namespace

// Creates all controls once, and open() fills them later. Controls are looked up by object name
// throughout the class, so a renamed box must be renamed in each findChild() call as well.
GaXrsWindow::GaXrsWindow(XrschartForm &form, ChartState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), form_(form), state_(state)
{
    setObjectName(QStringLiteral("ga_xrs"));
    setWindowTitle(QStringLiteral("관리도작업"));
    setFixedSize(1320, 800);
    // Created before the other controls because later siblings lie above earlier ones in Qt. Made
    // afterwards, the surface would cover the boxes and buttons and catch their mouse presses.
    surface_ = new Surface(picture_, [this](QPointF p) { pressAt(p); }, this);
    surface_->setGeometry(0, 0, width(), height());

    const auto label = [this](const QString &text, int x, int y, int w) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    auto *title1 = label({}, 820, 8, 230);
    title1->setObjectName(QStringLiteral("제목1"));
    auto *title2 = label({}, 1060, 8, 230);
    title2->setObjectName(QStringLiteral("제목2"));
    for (QLabel *t : {title1, title2}) {
        QFont f = t->font();
        f.setPointSize(12);
        f.setBold(true);
        t->setFont(f);
    }

    // The parameter area (GRAVE), kept from one opening to the next; the numbers as wide as
    // their fields hold them.
    parameterBox("규격명", "go_ggy", QStringLiteral("규 격 명"), 10, 185);
    // The pair gives the digits before and after the point: {4, 2} admits up to 9999.99. A box
    // without such a pair, like the specification, is taken as text.
    parameterBox("평균값", "xave", QStringLiteral("평 균 값"), 10, 211, {4, 2});
    parameterBox("변동계수", "bbn", QStringLiteral("변동계수"), 10, 237, {2, 2});
    parameterBox("데이타수", "xcnt", QStringLiteral("데이타수"), 10, 263, {4, 0});
    // The chart number goes to the shared variable and to the state in addition to the parameter
    // table, so the document form and store() work with the same number.
    QLineEdit *number = parameterBox("시험번호", "docuno", QStringLiteral("시험번호"), 260, 185, {}, [this] {
        const QString typed = trimBoth(findChild<QLineEdit *>(QStringLiteral("시험번호"))->text());
        pv().ddocuno = typed;
        state_.docuno = typed;
    });
    // Lets eventFilter() refill the box with the current chart number when it gains the focus.
    number->installEventFilter(this);
    // A lower limit above the upper one gives no chart: refused naming both.
    const auto limits = [this](bool upper) {
        // Gives the range check for one of the two limits, each compared with what the other box
        // shows. A value of 0 on either side means there is nothing to compare yet. With a lower
        // limit of 30, an upper limit of 30 passes and one of 28 is refused.
        return [this, upper](double value) -> QString {
            const double other = boxNumber(findChild<QLineEdit *>(upper ? QStringLiteral("관리하한") : QStringLiteral("관리상한")));
            if (value <= 0 || other <= 0 || (upper ? value >= other : value <= other))
                return {};
            return upper ? QStringLiteral("관리상한 %1 이(가) 관리하한 %2 보다 작습니다.").arg(text::plainNumber(value), text::plainNumber(other))
                         : QStringLiteral("관리하한 %1 이(가) 관리상한 %2 보다 큽니다.").arg(text::plainNumber(value), text::plainNumber(other));
        };
    };
    parameterBox("관리상한", "G_UUU", QStringLiteral("관리상한"), 260, 211, {4, 2, limits(true)},
                 [this] { state_.upper = boxNumber(findChild<QLineEdit *>(QStringLiteral("관리상한"))); });
    parameterBox("관리하한", "G_LLL", QStringLiteral("관리하한"), 260, 237, {4, 2, limits(false)},
                 [this] { state_.lower = boxNumber(findChild<QLineEdit *>(QStringLiteral("관리하한"))); });

    // Marking and the generator's targets.
    const auto small = [this, &label](const char *name, const QString &caption, int x, int y, const QString &text) {
        label(caption, x, y, 110);
        auto *box = new QLineEdit(text, this);
        box->setObjectName(QString::fromUtf8(name));
        box->setGeometry(x + 112, y, 60, 22);
        return box;
    };
    // The marked range takes what its picture 999.9 holds.
    checkNumber(small("수정할이상", QStringLiteral("수정할 DATA(이상)"), 520, 185, {}), {3, 1});
    QLineEdit *below = small("수정할미만", QStringLiteral("수정할 DATA(미만)"), 520, 211, {});
    below->setToolTip(QStringLiteral("여기를 더블클릭 하거나 데이타를 입력하고 엔터를 치면 해당 데이타가 표시 됩니다!!!"));
    below->installEventFilter(this);
    // Marking needs no step of its own: drawChart() circles the points inside the range whenever
    // it draws, so redrawing is enough.
    const auto mark = [this] {
        히스토데이타();
        관리도그래프작성();
    };
    checkNumber(below, {3, 1}, mark);
    // Enter on the range as it stands marks it again.
    connect(below, &QLineEdit::returnPressed, this, [below, mark] {
        // Enter emits returnPressed before editingFinished. A changed text is still flagged as
        // modified here and is left to checkNumber(), which checks it first; handling it here too
        // would draw twice and skip the check.
        if (!below->isModified())
            mark();
    });
    // The two targets start with usable values because generate() reads them straight from the
    // boxes, and they are not among the inputs checked before drawing.
    checkNumber(small("목표표준편차", QStringLiteral("표준편차"), 520, 237, QStringLiteral("1.20")), {2, 2});
    checkNumber(small("공정지수", QStringLiteral("공정지수"), 520, 263, QStringLiteral("1.02")), {1, 2});

    // Results.
    resultBox("CL", QStringLiteral("C.L"), 820, 70);
    resultBox("UCL", QStringLiteral("U.C.L"), 820, 96);
    resultBox("LCL", QStringLiteral("L.C.L"), 820, 122);
    resultBox("표준편차", QStringLiteral("표준편차"), 820, 148);
    resultBox("변동계수결과", QStringLiteral("변동계수"), 1060, 70);
    resultBox("공정능력", QStringLiteral("공정능력"), 1060, 96, 60);
    resultBox("공정능력판정", QString(), 1060, 122, 160)->move(1060, 122);
    resultBox("할증계수", QStringLiteral("할증계수"), 1060, 148);
    QLineEdit *classes = resultBox("구간수", QStringLiteral("구간수"), 1060, 174, 60);
    // The class count is the one result that may be overwritten, so the read-only setting of
    // resultBox() is taken back.
    classes->setReadOnly(false);
    // The chart holds at most 30 classes.
    const auto classRange = [](double typed) -> QString {
        if (typed >= 1 && typed <= 30)
            return {};
        return QStringLiteral("구간수: 1 부터 30 까지 입력할 수 있습니다 (입력한 값 %1).").arg(text::plainNumber(typed));
    };
    // An emptied box passes the check without a look at its range, so the callback has to sort out
    // the 0 itself. A valid count redoes the statistics with that many classes and redraws,
    // without going through the input checks.
    checkNumber(classes, {2, 0, classRange}, [this, classes] {
        const int typed = int(leadingNumber(classes->text()));
        if (typed <= 0)
            return;
        히스토데이타(typed);
        drawChart();
    });

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // The kind is asked for through a function because it can change after the model has been
    // made. The second function runs on a typed value: it notes that the work copy was edited by
    // hand and tells the chart form.
    model_ = new WorkCopyGridModel([this] { return state_.kind; }, [this] {
        state_.workTyped = true;
        form_.workCopyChanged();
    }, grid_);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setGeometry(10, 305, 505, 445);
    generatedMark_ = new QLabel(QStringLiteral("※ 생성값"), this);
    generatedMark_->setObjectName(QStringLiteral("생성값Grid1"));
    generatedMark_->setToolTip(QStringLiteral("생성값: 측정값이 아닙니다"));
    generatedMark_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    generatedMark_->setGeometry(10, 290, 120, 14);
    generatedMark_->hide();

    // One table for the five buttons; the position in it sets the place on the row, 104 pixels
    // apart.
    const struct {
        const char *name, *tip;
        std::function<void()> run;
    } buttons[] = {{"그래프표시", "", [this] {
                        takeInputs();
                        히스토데이타();
                        관리도그래프작성();
                    }},
                   {"데이타만듬", "관리도 데이타를 신규로 작성 합니다.!!!", [this] { generate(); }},
                   {"데이타넘김", "확정된 데이타를 인쇄할 관리도에 저장 합니다.!!!", [this] { store(); }},
                   {"데이타삭제", "확정된 데이타를 삭제  합니다.!!!", [this] { deleteGenerated(); }},
                   {"종  료", "", [this] { finish(); }}};
    int n = 0;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.name), this);
        // The spaces that widen a caption are dropped from the object name, so the last button is
        // named 종료.
        button->setObjectName(QString::fromUtf8(b.name).remove(u' '));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setAutoDefault(false);
        button->setGeometry(10 + n * 104, 762, 100, 30);
        connect(button, &QPushButton::clicked, this, b.run);
        ++n;
    }
}

// Makes a captioned box tied to a field of the parameter table. On an accepted entry the field is
// written first and the extra callback runs after it. Numbers go through checkNumber(), while a
// picture with no integer digits means a text taken as it stands.
QLineEdit *GaXrsWindow::parameterBox(const char *name, const char *field, const QString &caption, int x, int y,
                                     const NumberPicture &picture, const std::function<void()> &then)
{
    auto *l = new QLabel(caption, this);
    l->setGeometry(x, y, 70, 22);
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x + 72, y, 150, 22);
    const QString f = QString::fromUtf8(field);
    const auto taken = [this, box, f, then] {
        writeParameter(box, f);
        if (then)
            then();
    };
    if (picture.intDigits > 0) {
        checkNumber(box, picture, taken);
    } else {
        // editingFinished also comes when the focus merely leaves the box. The modified flag keeps
        // an unchanged text from being written again.
        connect(box, &QLineEdit::editingFinished, this, [box, taken] {
            if (box->isModified()) {
                box->setModified(false);
                taken();
            }
        });
    }
    return box;
}

// Guards a number box: an entry is either accepted and passed to the callback, or refused with a
// message and replaced by the last accepted text, which taken_ remembers per box.
void GaXrsWindow::checkNumber(QLineEdit *box, const NumberPicture &picture, const std::function<void()> &taken)
{
    taken_.insert(box, box->text());
    connect(box, &QLineEdit::editingFinished, this, [this, box, picture, taken] {
        if (!box->isModified())
            return;
        const QString typed = box->text().trimmed();
        QString problem = text::numberEntryProblem(typed, ui::visibleName(box), picture.intDigits, picture.decimals, false);
        // The range is asked only for a well-formed number. An empty box is accepted here, so
        // callbacks must expect it.
        if (problem.isEmpty() && !typed.isEmpty() && picture.range)
            problem = picture.range(leadingNumber(typed));
        // Cleared before the message appears, because the message can take the focus and set off
        // editingFinished again. The second call then ends at the first test and does not repeat
        // the message.
        box->setModified(false);
        if (!problem.isEmpty()) {
            // Nothing is taken: the box shows what it held.
            box->setText(taken_.value(box));
            documents::documentPrompter().inform(this, windowTitle(), problem);
            return;
        }
        // Remembered before the callback runs, so that a later refusal returns to this entry and
        // not to the one before.
        taken_.insert(box, box->text());
        if (taken)
            taken();
    });
}

// For texts set by the program. Without updating the memory, a refused entry would bring back a
// text older than the one last shown. Boxes not registered with checkNumber() are just given the
// text.
void GaXrsWindow::showTaken(QLineEdit *box, const QString &text)
{
    box->setText(text);
    if (taken_.contains(box))
        taken_.insert(box, text);
}

void GaXrsWindow::rereadWorkCopy()
{
    model_->rowsReread();
}

// Makes a read-only box. With a caption it starts 72 pixels further right to leave room for it,
// without one it starts at x itself.
QLineEdit *GaXrsWindow::resultBox(const char *name, const QString &caption, int x, int y, int width)
{
    if (!caption.isEmpty()) {
        auto *l = new QLabel(caption, this);
        l->setGeometry(x, y, 70, 22);
    }
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    box->setGeometry(caption.isEmpty() ? x : x + 72, y, width, 22);
    return box;
}

// Fetches the cursor from the session on each call and keeps none, so the window holds no
// reference to a table that may have been reopened meanwhile.
store::Cursor &GaXrsWindow::work()
{
    return form_.session().slot(kWorkCopySlot);
}

// The parameter table is used as a single row: the first is taken, and an empty table gets one.
// When the table is not open the entry is not kept for the next opening, but the box and the state
// still work.
void GaXrsWindow::writeParameter(QLineEdit *box, const QString &field)
{
    store::Session &s = form_.session();
    if (!s.isOpen(kParameterSlot))
        return;
    store::Cursor &grave = s.slot(kParameterSlot);
    if (!grave.first())
        grave.append();
    grave.setValue(field, box->text().trimmed());
}

// Prepares the window for one showing: titles, the remembered parameters, the grid, the mark for
// generated values and the position. The kind and grouping for the titles come from the current
// chart document, or from the state when there is no current row.
void GaXrsWindow::open()
{
    const store::Cursor &doc = form_.table();
    const int kind = doc.onRow() ? int(doc.number(u"nnum1")) : state_.kind;
    const int grouping = doc.onRow() ? int(doc.number(u"nnum2")) : state_.grouping;
    const std::optional<ChartKindInfo> k = chartKindInfo(kind);
    const std::optional<GroupingInfo> g = groupingInfo(grouping);
    findChild<QLabel *>(QStringLiteral("제목1"))->setText(k ? k->title : QString());
    findChild<QLabel *>(QStringLiteral("제목2"))->setText(g ? g->title : QString());
    // store() acts on the first call after this point, so each opening allows one transfer.
    state_.stores = 0;
    store::Session &s = form_.session();
    if (s.isOpen(kParameterSlot)) {
        store::Cursor &grave = s.slot(kParameterSlot);
        if (!grave.first())
            grave.append();
        const struct {
            const char *name, *field;
        } boxes[] = {{"규격명", "go_ggy"}, {"평균값", "xave"},  {"변동계수", "bbn"}, {"데이타수", "xcnt"},
                     {"시험번호", "docuno"}, {"관리상한", "G_UUU"}, {"관리하한", "G_LLL"}};
        // Goes through showTaken() so that the loaded values also become the texts a refused entry
        // falls back to. Numeric fields are shown as plain numbers, the others as trimmed text.
        for (const auto &b : boxes) {
            const QVariant v = grave.value(QString::fromUtf8(b.field));
            showTaken(findChild<QLineEdit *>(QString::fromUtf8(b.name)),
                      v.typeId() == QMetaType::Double ? text::plainNumber(v.toDouble()) : trimBoth(v.toString()));
        }
    }
    // A chart number never typed is the current chart's, as the box takes it on gaining the
    // focus: a set made before the box was visited carries it too.
    if (QLineEdit *number = findChild<QLineEdit *>(QStringLiteral("시험번호")); number->text().isEmpty())
        number->setText(trimBoth(pv().ddocuno.text()));
    model_->bindWorkCopy(s, QStringLiteral(" 규 격"));
    // A generated set can still be in the work copy from an earlier showing, so the mark follows
    // the state and not what happened in this one.
    generatedMark_->setVisible(state_.workGenerated);
    move(int(pv().var(QStringLiteral("vleft")).number()), int(pv().var(QStringLiteral("vtop")).number()) + 80);
    // Placed below the ribbon it would reach over the status bar; Escape leaves it as its close does.
    ui::keepInWorkArea(*this);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// Copies all the boxes into the state at once, without judging them: an empty box arrives as 0 or
// as an empty text, and 관리도그래프작성() then asks for it by name.
void GaXrsWindow::takeInputs()
{
    const auto box = [this](const char *name) { return findChild<QLineEdit *>(QString::fromUtf8(name)); };
    state_.upper = boxNumber(box("관리상한"));
    state_.lower = boxNumber(box("관리하한"));
    state_.docuno = trimBoth(box("시험번호")->text());
    state_.targetMean = boxNumber(box("평균값"));
    state_.subgroups = int(boxNumber(box("데이타수")));
    state_.variation = boxNumber(box("변동계수"));
    state_.specification = trimBoth(box("규격명")->text());
    state_.inputsTaken = true;
}

// Calculates the statistics of the work copy, writes the ranges back to its rows, refills the
// class table and shows the results. A positive typedClasses fixes the number of classes,
// otherwise the calculation chooses it. Without points it returns early and the earlier statistics
// stay in force.
void GaXrsWindow::히스토데이타(int typedClasses)
{
    store::Session &s = form_.session();
    if (!s.isOpen(kWorkCopySlot))
        return;
    const std::vector<WorkPoint> points = workPoints(work());
    if (points.empty())
        return;
    // The means are collected in the order of the points, so that ranges[i] belongs to points[i]
    // when written back.
    std::vector<double> means;
    for (const WorkPoint &p : points)
        means.push_back(p.mean);
    const ChartLimits limits{state_.upper, state_.lower, state_.coefficient1, state_.coefficient2};
    const ChartStatistics stats = chartStatistics(state_.kind, means, limits, typedClasses);
    store::Cursor &w = work();
    // Starts at the second point, because a range needs a predecessor. The rr of the first row is
    // left as it is.
    inOneCommit(w, [&] {
        for (size_t i = 1; i < points.size(); ++i)
            if (w.go(points[i].recno))
                documents::setIfChanged(w, u"rr", stats.ranges[i]);
    });
    if (s.isOpen(kClassSlot)) {
        store::Cursor &classes = s.slot(kClassSlot);
        // The old counts are removed completely before the new ones go in, since the number of
        // classes may differ. The loop relies on remove() moving the cursor on and leaving no
        // current row at the end.
        inOneCommit(classes, [&] {
            classes.first();
            while (classes.onRow())
                classes.remove();
            for (int count : stats.counts) {
                classes.append();
                classes.setValue(u"no", count);
            }
        });
    }
    state_.stats = stats;
    // With a typed class count the box is not written, so the user's number stays in it.
    showResults(stats, typedClasses <= 0);
}

void GaXrsWindow::showResults(const ChartStatistics &stats, bool classes)
{
    const auto show = [this](const char *name, const QString &text) {
        findChild<QLineEdit *>(QString::fromUtf8(name))->setText(text);
    };
    // Rounds halves away from zero before formatting: a mean of 24.125 is shown as 24.13.
    const auto num = [](double v, int decimals) { return QString::number(roundHalfAway(v, decimals), 'f', decimals); };
    show("CL", num(stats.mean, 2));
    show("UCL", num(stats.shownUcl, 2));
    show("LCL", num(stats.shownLcl, 2));
    show("표준편차", num(stats.deviation, 3));
    // The variation, the capability and the premium may have no value. Their boxes are then blank,
    // which also removes the figure of an earlier set.
    show("변동계수결과", stats.variation ? num(*stats.variation, 1) : QString());
    show("공정능력", stats.cp ? num(*stats.cp, 2) : QString());
    show("공정능력판정", stats.cpText);
    show("할증계수", stats.premium ? num(*stats.premium, 4) : QString());
    if (classes)
        showTaken(findChild<QLineEdit *>(QStringLiteral("구간수")), QString::number(stats.classes));
}

// Replaces the drawing with a message and remembers the box to be filled in. The window takes the
// focus itself so that the next key reaches keyPressEvent(), which ends the message. Until then
// pressAt() ignores the mouse.
void GaXrsWindow::drawMessage(const QString &message, QLineEdit *focus)
{
    picture_ = {};
    picture_.texts.push_back({QPointF(200, 60), message, Qt::red});
    picture_.texts.push_back({QPointF(200, 80), QStringLiteral("ENTER 키를 치십시오"), Qt::red});
    waitingFocus_ = focus;
    setFocus();
    surface_->update();
}

// The full drawing run: check the inputs, number the rows, refresh their means, then statistics
// and picture. It works from the state and does not read the parameter boxes.
void GaXrsWindow::관리도그래프작성()
{
    picture_ = {};
    waitingFocus_ = nullptr;
    const auto box = [this](const char *name) { return findChild<QLineEdit *>(QString::fromUtf8(name)); };
    // Checked from top to bottom, and the first failure alone is reported, so the user is led
    // through the missing inputs one by one. One of the two limits is enough; the message comes
    // when both are 0.
    const struct {
        bool failed;
        const char *message, *focus;
    } checks[] = {
        {state_.upper == 0 && state_.lower == 0, "상한값이나 하한값을 입력 하세요!!", "관리하한"},
        {state_.targetMean == 0, "평균값을 입력 하세요!!", "평균값"},
        {state_.subgroups == 0, "데이타개수를 입력 하세요!!", "데이타수"},
        {state_.variation == 0, "변동계수를 입력 하세요!!", "변동계수"},
        {state_.specification.isEmpty(), "규격명을 입력 하세요!!", "규격명"},
        {state_.docuno.isEmpty(), "시험번호를 입력 하세요!!", "시험번호"},
    };
    for (const auto &c : checks) {
        if (c.failed) {
            drawMessage(QString::fromUtf8(c.message), box(c.focus));
            return;
        }
    }
    store::Session &s = form_.session();
    // Without data there is nothing to draw. The picture was emptied above, so the update clears
    // an older chart or message from the surface.
    if (!s.isOpen(kWorkCopySlot) || work().count() == 0) {
        surface_->update();
        return;
    }
    // Step 1: numbers and the means of the values above 0, the mean of the preparation.
    store::Cursor &w = work();
    const std::vector<WorkPoint> points = workPoints(w);
    // Numbers the rows from 1 without gaps, which pressAt() depends on to find the row of a
    // pressed point. Where drawnMean() gives no value the stored mean stays.
    inOneCommit(w, [&] {
        int no = 0;
        for (const WorkPoint &p : points) {
            if (!w.go(p.recno))
                continue;
            documents::setIfChanged(w, u"no", ++no);
            if (const std::optional<double> mean = drawnMean(state_.kind, p.values))
                documents::setIfChanged(w, u"xxave", *mean);
        }
    });
    // Keeps a class count typed by the user: when the last statistics have 7 classes and the box
    // reads 9, then 9 is passed on. When both read 7 the value is 0, and the count is calculated
    // afresh.
    const QLineEdit *classes = box("구간수");
    const int typed = state_.stats && classes && int(leadingNumber(classes->text())) != state_.stats->classes
                          ? int(leadingNumber(classes->text()))
                          : 0;
    히스토데이타(typed);
    drawChart();
}

// Builds the picture from the last statistics and the work copy, without checking inputs or
// recalculating, so 히스토데이타() has to run first after any change of data. The chart box spans 10 to
// 790 across and 10 to 150 down, with the centre line at 80.
void GaXrsWindow::drawChart()
{
    picture_ = {};
    if (!state_.stats || state_.stats->n == 0) {
        surface_->update();
        return;
    }
    const ChartStatistics &stats = *state_.stats;
    const ChartGeometry g = chartGeometry(stats, state_.coefficient1);
    // Kept so that pressAt() translates a mouse position with the same scale the visible chart was
    // drawn with.
    state_.geometry = g;
    picture_.lines.push_back({QLineF(10, 10, 790, 10), Qt::black});
    picture_.lines.push_back({QLineF(10, 150, 790, 150), Qt::black});
    for (int k = 1; k <= g.points; ++k) {
        // The first point stands on the left edge. With a step of 20, point 3 lies at 10 + 2 * 20
        // = 50.
        const double x = 10 + (k - 1) * g.step;
        picture_.lines.push_back({QLineF(x, 10, x, 150), QColor(210, 210, 210)});
        picture_.texts.push_back({QPointF(x - 5, 170), QString::number(k)});
    }
    picture_.lines.push_back({QLineF(10, 80, 790, 80), kCentreColour});
    // A distance in pixels, applied upwards and downwards from the centre line, so both limits lie
    // equally far from it.
    const double offset = limitOffset(g, state_.coefficient1, stats.rBar);
    picture_.lines.push_back({QLineF(10, 80 - offset, 790, 80 - offset), kLimitColour});
    picture_.lines.push_back({QLineF(10, 80 + offset, 790, 80 + offset), kLimitColour});
    // The vertical scale inside the box's left edge, the limits' values at its right end.
    for (const ScaleMark &m : scaleMarks(g, state_.kind))
        picture_.texts.push_back({QPointF(12, m.y <= 10 ? m.y + 12 : m.y - 2), m.value, Qt::darkGray});
    // Turns the pixel distance back into the unit of the data for the captions. An offset of 40 at
    // a scale of 20 is 2, so a mean of 25 gives UCL 27.00 and LCL 23.00.
    const double limit = offset / g.scale;
    const int decimals = state_.kind == kFinenessChart ? 3 : 2;
    picture_.texts.push_back({QPointF(720, 80 - offset - 2), QStringLiteral("UCL ") + QString::number(g.mean + limit, 'f', decimals)});
    picture_.texts.push_back({QPointF(720, 80 + offset - 2), QStringLiteral("LCL ") + QString::number(g.mean - limit, 'f', decimals)});
    const std::vector<WorkPoint> points = workPoints(work());
    // Bounded by the geometry as well as by the rows, because the geometry belongs to the last
    // statistics and the work copy is read anew here.
    for (int k = 1; k <= g.points && k <= int(points.size()); ++k)
        picture_.points.push_back(chartPixel(g, k, points[size_t(k - 1)].mean));
    for (size_t k = 1; k < picture_.points.size(); ++k)
        picture_.lines.push_back({QLineF(picture_.points[k - 1], picture_.points[k]), kDataColour});
    for (const HistogramRow &row : histogramRows(state_.kind, stats)) {
        picture_.texts.push_back({QPointF(530, row.y + 10), row.midpoint});
        picture_.texts.push_back({QPointF(565, row.y + 10), row.count});
        if (row.barLength > 0)
            picture_.bars.push_back(QRectF(600, row.y, row.barLength, 10));
    }
    // The marked range includes its lower value and excludes its upper one: from 20 to 22 marks a
    // mean of 20.0 and 21.9 but not 22.0.
    const double from = leadingNumber(findChild<QLineEdit *>(QStringLiteral("수정할이상"))->text());
    const double below = leadingNumber(findChild<QLineEdit *>(QStringLiteral("수정할미만"))->text());
    for (size_t k = 0; k < picture_.points.size(); ++k)
        if (from <= points[k].mean && points[k].mean < below)
            picture_.circles.push_back({picture_.points[k], 3, kMarkColour});
    // Part of the picture itself, so a chart with generated values carries the notice wherever it
    // is drawn.
    if (state_.workGenerated)
        picture_.texts.push_back({QPointF(700, 190), documents::kGeneratedNotice, Qt::red});
    surface_->update();
}

// To be called after rows were changed by the program: the grid, the chart form and the mark for
// generated values are brought up to date together.
void GaXrsWindow::rereadGrid()
{
    model_->rowsReread();
    form_.workCopyChanged();
    generatedMark_->setVisible(state_.workGenerated);
}

// Moves a point to the pressed height. The pixel is translated into a point number and a mean, the
// row with that number gets three new values for that mean, and everything is calculated and drawn
// again.
void GaXrsWindow::pressAt(QPointF pixel)
{
    if (waitingFocus_)
        return;
    // There is no geometry before the first chart has been drawn, and so nothing to press on.
    if (!state_.geometry)
        return;
    const std::optional<PressedPoint> hit = pressedPoint(*state_.geometry, pixel);
    if (!hit)
        return;
    store::Cursor &w = work();
    const std::vector<WorkPoint> points = workPoints(w);
    int row = -1;
    // The search moves the cursor through all the rows and leaves it on the last one, which is why
    // the row found has to be visited again before it is written.
    for (size_t i = 0; i < points.size(); ++i)
        if (w.go(points[i].recno) && int(w.number(u"no")) == hit->point)
            row = int(i);
    if (row >= 0 && w.go(points[size_t(row)].recno)) {
        // The three values are drawn with the random source, so the mean is taken from the result
        // and not from the pressed height.
        const ChartValues moved = movedPointValues(state_.kind, hit->mean, documents::uniformSource());
        for (int i = 0; i < 3; ++i)
            w.setValue(QStringLiteral("ss28%1").arg(i + 1), moved.values[size_t(i)]);
        w.setValue(u"xxave", moved.mean);
        // One moved point is enough for the whole set to count as generated on the screen, in the
        // drawing and in print.
        state_.workGenerated = true;
    }
    히스토데이타();
    drawChart();
    // Added after drawChart(), which starts with an empty picture and would drop it. The circle
    // marks the press and vanishes with the next drawing.
    picture_.circles.push_back({pixel, 3, kPressColour});
    surface_->update();
    rereadGrid();
    if (row >= 0) {
        // Selected after rereadGrid(), so that the selection is made on the refreshed rows.
        grid_->selectRow(row);
        grid_->setFocus();
    }
}

// Replaces the whole work copy with a generated set for the typed mean, count, variation and
// limits, then draws it. Rows present before are removed.
void GaXrsWindow::generate()
{
    takeInputs();
    store::Session &s = form_.session();
    // Without a count or a mean nothing is generated and the old set stays. The drawing run is
    // called for its checks, which name the missing input.
    if (!s.isOpen(kWorkCopySlot) || state_.subgroups <= 0 || state_.targetMean == 0) {
        관리도그래프작성();
        return;
    }
    const ChartLimits limits{state_.upper, state_.lower, state_.coefficient1, state_.coefficient2};
    const GeneratedChart made = generateChart(
        state_.kind, state_.targetMean, state_.subgroups, state_.variation, limits,
        leadingNumber(findChild<QLineEdit *>(QStringLiteral("목표표준편차"))->text()),
        leadingNumber(findChild<QLineEdit *>(QStringLiteral("공정지수"))->text()), documents::uniformSource());
    if (s.isOpen(kDeviationSlot)) {
        store::Cursor &rave = s.slot(kDeviationSlot);
        // One row per deviation. The parameters the set was made with are written once, on the
        // first row.
        inOneCommit(rave, [&] {
            rave.first();
            while (rave.onRow())
                rave.remove();
            for (size_t i = 0; i < made.deviations.size(); ++i) {
                rave.append();
                rave.setValue(u"rr", made.deviations[i]);
                if (i == 0) {
                    rave.setValue(u"xave", state_.targetMean);
                    rave.setValue(u"xcnt", state_.subgroups);
                    rave.setValue(u"docuno", state_.docuno);
                    rave.setValue(u"bbn", state_.variation);
                }
            }
        });
    }
    store::Cursor &w = work();
    // Removal and refilling share one commit, so that the work copy is not left half replaced
    // between the two.
    inOneCommit(w, [&] {
        w.first();
        while (w.onRow())
            w.remove();
        int no = 0;
        for (const ChartValues &row : made.set) {
            w.append();
            w.setValue(u"no", ++no);
            w.setValue(u"docuno", state_.docuno);
            w.setValue(u"tdate", state_.from);
            w.setValue(u"g", state_.specification);
            for (int i = 0; i < 3; ++i)
                w.setValue(QStringLiteral("ss28%1").arg(i + 1), row.values[size_t(i)]);
            w.setValue(u"xxave", row.mean);
            // Starts at 0 and is filled by 히스토데이타() below from the second row on; the first row
            // keeps its 0.
            w.setValue(u"rr", 0);
        }
    });
    w.first();
    state_.workGenerated = true;
    // The set is taken over in either case; the message appears only when the generator reports it
    // as accepted.
    if (made.accepted)
        documents::documentPrompter().inform(this, QStringLiteral("데이타만듬"), QStringLiteral("데이타생성완료!!"));
    rereadGrid();
    히스토데이타();
    관리도그래프작성();
    grid_->setFocus();
}

// Transfers the work copy into the printable chart: the limits go to the chart document, and the
// rows stored under its number are replaced by the current ones. It acts on the first call after
// open() and ignores further ones.
void GaXrsWindow::store()
{
    if (++state_.stores != 1)
        return;
    store::Session &s = form_.session();
    if (!s.isOpen(kChartRowsSlot) || !s.isOpen(kWorkCopySlot))
        return;
    const QString number = trimBoth(state_.docuno);
    if (number.isEmpty())
        return;
    // The chart document takes the limits; a number that names none makes one.
    store::Cursor &doc = form_.table();
    // An existing document keeps its coefficients and gets new limits. Default coefficients are
    // given just to a newly added one.
    if (!doc.locateWhere([&](const store::Cursor &c) { return trimBoth(c.text(u"docuno")) == number; })) {
        doc.append();
        doc.setValue(u"docuno", number);
        doc.setValue(u"gesu1", kDefaultCoefficient1);
        doc.setValue(u"gesu2", kDefaultCoefficient2);
    }
    doc.setValue(u"ll", state_.lower);
    doc.setValue(u"ul", state_.upper);
    doc.setValue(u"gen", 1);
    // The shared number and record position follow the document just written, so closeEvent() and
    // the chart form stand on it.
    pv().ddocuno = number;
    pv().현레코드위치 = double(doc.recno());

    store::Cursor &rows = s.slot(kChartRowsSlot);
    // The record numbers are gathered first and removed in a second pass, because removing while
    // counting through positions would shift the rows that follow and skip some.
    QList<qint64> own;
    for (int pos = 0; pos < rows.count(); ++pos) {
        const qint64 r = rows.recnoAt(pos);
        if (trimBoth(rows.valueOf(r, u"docuno").toString()) == number)
            own << r;
    }
    for (qint64 r : own)
        if (rows.go(r))
            rows.remove();
    // Start of the field names for the kind, completed with 1 to 3: a strength chart fills s281 to
    // s283, a slump chart s1 to s3, an air chart a1 to a3, and the remaining kind fm1 to fm3.
    const char *stem = state_.kind == kStrengthChart ? "s28" : state_.kind == kSlumpChart ? "s" : state_.kind == kAirChart ? "a" : "fm";
    for (const WorkPoint &p : workPoints(work())) {
        rows.append();
        rows.setValue(u"docuno", number);
        // A specification in the state applies to all rows; without one each row keeps its own.
        rows.setValue(u"g", state_.specification.isEmpty() ? work().valueOf(p.recno, u"g") : QVariant(state_.specification));
        rows.setValue(u"tdate", state_.from);
        for (int i = 0; i < 3; ++i) {
            rows.setValue(QString::fromUtf8(stem) + QString::number(i + 1), p.values[size_t(i)]);
            // As charted: the chart shown again shows the set as it was stored.
            rows.setValue(QStringLiteral("ss28%1").arg(i + 1), p.values[size_t(i)]);
        }
        rows.setValue(u"xxave", p.mean);
        // Strength rows also carry an average of the single values, to one decimal: 24.1, 25.0 and
        // 24.6 give 24.6. When the second value is 0 the row holds a single measurement, and
        // dividing by three would falsify it, so the first value is used.
        if (state_.kind == kStrengthChart)
            rows.setValue(u"xave", p.values[1] != 0 ? roundHalfAway((p.values[0] + p.values[1] + p.values[2]) / 3, 1)
                                                    : p.values[0]);
    }
    form_.showChartSave(documents::saveTable(rows));
    s.select(documents::kWorkSlot);
    form_.s_save();
    form_.refreshForm();
}

// Shows the generated rows in a modal list and deletes a whole set. The row the cursor stands on
// when the list closes gives the number, and after the question all rows with that number go. It
// works on the generated rows table and leaves the work copy alone.
void GaXrsWindow::deleteGenerated()
{
    store::Session &s = form_.session();
    if (!s.isOpen(kGeneratedRowsSlot))
        return;
    store::Cursor &stored = s.slot(kGeneratedRowsSlot);
    stored.last();
    QDialog browse(this);
    browse.setObjectName(QStringLiteral("GA_XBAR"));
    browse.setWindowTitle(QStringLiteral(" >   Xrs 관리 도 DATA       < "));
    auto *layout = new QVBoxLayout(&browse);
    auto *view = new QTableView(&browse);
    auto *model = new documents::DocumentGridModel(view);
    model->bind(&stored, {{QStringLiteral(" 서류번호 "), QStringLiteral("docuno")},
                          {QStringLiteral(" 시험일자 "), QStringLiteral("tdate")},
                          {QStringLiteral(" 규 격 "), QStringLiteral("g")},
                          {QStringLiteral(" 데이타1 "), QStringLiteral("ss281")},
                          {QStringLiteral(" 데이타2 "), QStringLiteral("ss282")},
                          {QStringLiteral(" 데이타3 "), QStringLiteral("ss283")}});
    view->setModel(model);
    layout->addWidget(view);
    browse.resize(620, 400);
    if (stored.count() > 0)
        view->selectRow(stored.count() - 1);
    // Keeps the table's cursor on the row selected in the list, since the number is read from the
    // cursor afterwards. Tied to the dialog as its context, the connection ends together with it.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, &browse,
            [&stored](const QModelIndex &now) {
                if (now.isValid())
                    stored.goPosition(now.row());
            });
    browse.exec();
    if (!stored.onRow())
        return;
    const QString number = trimBoth(stored.text(u"docuno"));
    // Any answer other than Yes leaves the rows as they are.
    if (documents::documentPrompter().ask(this, QStringLiteral("삭제"), QStringLiteral("삭제하시겠습니까?"),
                                          documents::Answer::No)
        != documents::Answer::Yes)
        return;
    // Collected before removing, for the same reason as in store(): positions shift with each
    // removal.
    QList<qint64> chosen;
    for (int pos = 0; pos < stored.count(); ++pos) {
        const qint64 r = stored.recnoAt(pos);
        if (trimBoth(stored.valueOf(r, u"docuno").toString()) == number)
            chosen << r;
    }
    for (qint64 r : chosen)
        if (stored.go(r))
            stored.remove();
}

// Refills the print table from the work copy and opens the print form over this window. The points
// are read before the buffer is emptied, and the field names are the same in both tables, so
// values are copied by name.
void GaXrsWindow::자료인쇄()
{
    store::Session &s = form_.session();
    if (!s.isOpen(kChartPrintSlot) || !s.isOpen(kWorkCopySlot))
        return;
    store::Cursor &buffer = s.slot(kChartPrintSlot);
    const std::vector<WorkPoint> points = workPoints(work());
    inOneCommit(buffer, [&] {
        buffer.first();
        while (buffer.onRow())
            buffer.remove();
        for (const WorkPoint &p : points) {
            buffer.append();
            for (const char *field : {"no", "docuno", "tdate", "g", "ss281", "ss282", "ss283", "xxave", "rr"})
                buffer.setValue(QString::fromUtf8(field), work().valueOf(p.recno, QString::fromUtf8(field)));
        }
        // Whole pages of 31 rows; the rows that fill them carry the period's start to be printed.
        const int filled = points.empty() ? 31 : int((points.size() + 30) / 31 * 31);
        // The integer division rounds up to full pages: 31 points give 31 rows and 32 give 62. An
        // empty set would give 0, so it is set to one blank page.
        for (int i = int(points.size()); i < filled; ++i) {
            buffer.append();
            buffer.setValue(u"tdate", state_.from);
        }
    });
    // Set on each print, also to an empty text, so that the notice of an earlier generated set
    // does not appear on a measured one.
    pv().var(documents::kGeneratedVariable) = state_.workGenerated ? documents::kGeneratedNotice : QString();
    shell::openFormOver(QStringLiteral("인쇄_gxrs"), this);
}

void GaXrsWindow::finish()
{
    close();
}

// When the current number names no document, the recorded position stays and the form is not
// refreshed. The window closes in either case.
void GaXrsWindow::closeEvent(QCloseEvent *event)
{
    // The chart documents stand on the current chart number, so the document form shows it.
    store::Cursor &doc = form_.table();
    const QString number = trimBoth(pv().ddocuno.text());
    if (doc.locateWhere([&](const store::Cursor &c) { return trimBoth(c.text(u"docuno")) == number; })) {
        pv().현레코드위치 = double(doc.recno());
        form_.refreshForm();
    }
    QWidget::closeEvent(event);
}

// Adds two reactions to boxes that have this filter: the chart number is refreshed on gaining the
// focus, and a double click on the upper end of the marked range draws again. Both events are then
// passed on, so the boxes behave as usual.
bool GaXrsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Setting the text this way leaves the box unmodified, so leaving it without typing writes
    // nothing back.
    if (event->type() == QEvent::FocusIn && watched->objectName() == QStringLiteral("시험번호"))
        static_cast<QLineEdit *>(watched)->setText(trimBoth(pv().ddocuno.text()));
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QStringLiteral("수정할미만")) {
        히스토데이타();
        관리도그래프작성();
    }
    return QWidget::eventFilter(watched, event);
}

// While a message is shown, the key that arrives here ends it: the surface is cleared and the box
// named by the message gets the focus. The key is used up by this and not passed on.
void GaXrsWindow::keyPressEvent(QKeyEvent *event)
{
    if (waitingFocus_) {
        // Copied before the member is cleared, because the cleared member is what makes the
        // surface react to presses again.
        QLineEdit *focus = waitingFocus_;
        waitingFocus_ = nullptr;
        picture_ = {};
        surface_->update();
        activateWindow();
        focus->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vmz::concrete
