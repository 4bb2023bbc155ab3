/*
 * Runs the X-Rs control chart document: header boxes, a matrix for choosing chart kind and
 * grouping, and a grid over the work copy of the chart's rows. A matrix click is written into the
 * document row by 작업선택(), and compute() reads the row back into state_, which publish() copies to
 * the print variables. 데이타정리() passes state_ to prepareChart() and binds the grid again. state_ is
 * also handed to the work window, so that window has to go before the form's members do. Methods
 * that work on the chart's slots select the document's slot again before they write its fields.
 */
#include "concrete/XrschartForm.h"

#include "concrete/GaXrsWindow.h"
#include "concrete/form_parts.h"
#include "concrete/work_copy_grid.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using text::leadingNumber;
using text::trimBoth;

// The base controls, the save notice and the bottom edge of the grid are all placed from this one
// row, so changing it moves them together.
constexpr int kButtonRow = kFittingButtonRow;

// The values the chart publishes for the print layouts while the form is open.
const QStringList &publishedNames()
{
    // publish() fills these names except his_gra, which is set to 0 at declaration and again
    // before each print.
    static const QStringList names = {"계수1", "계수2", "his_gra", "PPJ", "CCJ",  "MMAN", "HHMAN", "ttno",
                                      "ggi",   "GGU",   "JJA",     "EED", "ggy1", "UUL",  "LLL"};
    return names;
}

documents::FormSpec xrschartSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("xrschart");
    spec.caption = QStringLiteral("X-Rs관리");
    spec.title = QStringLiteral("X-Rs 관리도작성");
    spec.검사종류 = 2;
    spec.mde_use = 0;
    // The row's gen is nonzero while its chart rows are generated ones: importInspections() sets
    // it to 0, and markChartGenerated() sets 1 or 0.
    spec.generatedField = QStringLiteral("gen");
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("품질특성"), QStringLiteral("pj"), 80},
                        {QStringLiteral("검사특성"), QStringLiteral("gy"), 80},
                        {QStringLiteral("기간(시작일)"), QStringLiteral("gg1"), 80},
                        {QStringLiteral("기간(종료일)"), QStringLiteral("gg2"), 80}};
    return spec;
}

// A specification limit: a number, none below 0 (0 is none and shows blank); with both given
// the lower not above the upper.
std::function<QString(const QString &)> limitCheck(documents::TestForm &form, bool upper)
{
    // The returned check gives an empty string for accepted text and the message to show
    // otherwise. It holds the form by reference, so it may not outlive the form, and it reads the
    // opposite limit at the time of the check, not when the box is built.
    return [&form, upper](const QString &typed) -> QString {
        const QString name = upper ? QStringLiteral("상한") : QStringLiteral("하한");
        const QString shown = typed.trimmed();
        // An emptied box is accepted at once; the number test below would refuse it.
        if (shown.isEmpty())
            return {};
        bool ok = false;
        const double value = shown.toDouble(&ok);
        if (!ok)
            return QStringLiteral("%1 에는 숫자만 넣을 수 있습니다: \"%2\"").arg(name, shown);
        if (value < 0)
            return QStringLiteral("%1 은(는) 0 보다 작을 수 없습니다: %2").arg(name, shown);
        // Off a row there is no opposite limit to compare with; 0 stands for that and switches the
        // comparison off.
        const double other = form.table().onRow() ? form.table().number(upper ? u"ll" : u"ul") : 0;
        // Both limits must be above 0 to be compared, and equal ones pass. With a lower limit of
        // 12 stored, an upper of 10 is refused, 12 is accepted, and 0 is accepted as no limit.
        if (value > 0 && other > 0 && (upper ? value < other : value > other))
            return upper ? QStringLiteral("상한 %1 이(가) 하한 %2 보다 작습니다.").arg(shown, text::plainNumber(other))
                         : QStringLiteral("하한 %1 이(가) 상한 %2 보다 큽니다.").arg(shown, text::plainNumber(other));
        return {};
    };
}

}  // namespace

XrschartForm::XrschartForm(store::Session &session, QWidget *parent) : documents::TestForm(xrschartSpec(), session, parent)
{
    buildBoxes();
    buildMatrix(8 + 7 * kLine);
    buildDataGrid(8 + 17 * kLine);
    placeBaseControls(*this, kButtonRow);
    // "출력" opens the chart print instead of the common print dialog.
    if (auto *print = findChild<QPushButton *>(QStringLiteral("출력"))) {
        // This drops every connection of the button's clicked signal, so it has to come before the
        // new connect; afterwards it would remove printChart() too.
        print->disconnect(SIGNAL(clicked(bool)));
        connect(print, &QPushButton::clicked, this, [this] { printChart(); });
    }
    // Stays hidden until showChartSave() is given a result with rows still pending.
    chartNotice_ = new QLabel(QStringLiteral("저장 대기"), body());
    chartNotice_->setObjectName(QStringLiteral("관리도저장대기"));
    chartNotice_->setToolTip(QStringLiteral("관리도 자료가 잠겨 있어 아직 저장되지 않았습니다"));
    chartNotice_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    chartNotice_->setGeometry(kBodyLeft, quickPrintTop(kButtonRow) - 26, 200, 22);
    chartNotice_->hide();
}

XrschartForm::~XrschartForm()
{
    // The work window was given this form and state_. Deleting it here, while the members still
    // exist, keeps it from outliving them until the base class deletes its child widgets.
    delete work_.data();
}

void XrschartForm::buildBoxes()
{
    QWidget *b = body();
    // Box line n starts n * kLine below the first one, which sits 8 pixels from the top.
    const auto y = [](int line) { return 8 + line * kLine; };
    const int x1 = kBodyLeft, x2 = kBodyLeft + 300, x3 = kBodyLeft + 560;
    const auto at = [](QWidget *w, int x, int top, int width) {
        w->setGeometry(x, top, width, 24);
        return w;
    };
    // A click in one of these boxes recomputes the form, which brings the row's current values
    // into state_ and the print variables.
    const auto recomputeOnClick = [this] { 화면계산표시(); };
    caption(QStringLiteral("서 류 번 호"), QRect(x1, y(0), 80, 24), b);
    at(bind(BoxBinding::documentNumber()), x1 + 84, y(0), 110);
    caption(QStringLiteral("품 질 특 성"), QRect(x2, y(0), 80, 24), b);
    at(bind(BoxBinding::input(QStringLiteral("pj")).named(QStringLiteral("품질특성")).clicked(recomputeOnClick)), x2 + 84, y(0),
       120);
    caption(QStringLiteral("측 정 단 위"), QRect(x3, y(0), 80, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("cj")).named(QStringLiteral("측정단위"))), x3 + 84, y(0), 70);
    caption(QStringLiteral("검사 항목"), QRect(x1, y(1), 80, 24), b);
    // choose() and compute() look this box up by the name 제품검사, so the name is part of the code
    // and not just a label; 품질특성 above is used by choose() in the same way.
    at(bind(BoxBinding::input(QStringLiteral("gy")).named(QStringLiteral("제품검사"))), x1 + 84, y(1), 140);
    caption(QStringLiteral("상        한"), QRect(x2, y(1), 80, 24), b);
    // Zero means no limit, so it shows as blank here and publish() prints it as blank too. The
    // flag true tells the check that this box is the upper limit and must be compared with ll.
    at(bind(BoxBinding::input(QStringLiteral("ul")).named(QStringLiteral("상한")).withMask(QStringLiteral("9999.99"))
                .withoutSign().blankWhenZero().checkedBy(limitCheck(*this, true))),
       x2 + 84, y(1), 80);
    caption(QStringLiteral("하        한"), QRect(x3, y(1), 80, 24), b);
    at(bind(BoxBinding::input(QStringLiteral("ll")).named(QStringLiteral("하한")).withMask(QStringLiteral("9999.99"))
                .withoutSign().blankWhenZero().checkedBy(limitCheck(*this, false))),
       x3 + 84, y(1), 80);
    caption(QStringLiteral("로트 번호"), QRect(x1, y(2), 80, 24), b);
    at(bind(BoxBinding::input(QStringLiteral("tno")).named(QStringLiteral("Embossedfield3")).clicked(recomputeOnClick)),
       x1 + 84, y(2), 180);
    // The lot and sample sizes are counts kept as the text typed: a sign is refused, any other
    // text is the tester's own.
    const auto noSign = [](const QString &box) {
        // Only text beginning with a minus sign goes on to the number check. "-5" is examined
        // there, while "25-21-120" starts with a digit and passes untouched.
        return [box](const QString &typed) {
            return typed.trimmed().startsWith(u'-') ? text::numberEntryProblem(typed, box, 19, 0, false) : QString();
        };
    };
    caption(QStringLiteral("로트 크기"), QRect(x2, y(2), 80, 24), b);
    at(bind(BoxBinding::input(QStringLiteral("gi"))
                .named(QStringLiteral("기준"))
                .clicked(recomputeOnClick)
                .checkedBy(noSign(QStringLiteral("로트 크기")))),
       x2 + 84, y(2), 120);
    caption(QStringLiteral("시료 크기"), QRect(x3, y(2), 80, 24), b);
    at(bind(BoxBinding::input(QStringLiteral("sk"))
                .named(QStringLiteral("크기"))
                .clicked(recomputeOnClick)
                .checkedBy(noSign(QStringLiteral("시료 크기")))),
       x3 + 84, y(2), 100);
    caption(QStringLiteral("시료 간격"), QRect(x1, y(3), 80, 24), b);
    at(bind(BoxBinding::input(QStringLiteral("sg")).named(QStringLiteral("간격")).clicked(recomputeOnClick)), x1 + 84, y(3),
       100);
    caption(QStringLiteral("계수(X/Rs)"), QRect(x2, y(3), 80, 24), b);
    // The first coefficient reaches the chart at a click or the next recompute, not on leaving.
    at(bind(BoxBinding::plain(QStringLiteral("gesu1")).named(QStringLiteral("계수1")).withMask(QStringLiteral("9.99"))
                .withoutSign().clicked(recomputeOnClick)),
       x2 + 84, y(3), 56);
    at(bind(BoxBinding::input(QStringLiteral("gesu2")).named(QStringLiteral("계수2")).withMask(QStringLiteral("9.99"))
                .withoutSign().clicked(recomputeOnClick)),
       x2 + 144, y(3), 56);
    caption(QStringLiteral("부      터"), QRect(x1, y(4), 80, 24), b);
    at(new documents::DateField(QStringLiteral("gg1"), QStringLiteral("기간11"), *this), x1 + 84, y(4), 110);
    caption(QStringLiteral("까      지"), QRect(x2, y(4), 80, 24), b);
    at(new documents::DateField(QStringLiteral("gg2"), QStringLiteral("기간21"), *this), x2 + 84, y(4), 110);
    caption(QStringLiteral("시  험  자"), QRect(x1, y(5), 80, 24), b);
    at(new documents::HeaderPicker(documents::PickerClass::시험자, *this), x1 + 84, y(5), 200);
    caption(QStringLiteral("확  인  자"), QRect(x2, y(5), 80, 24), b);
    at(new documents::HeaderPicker(documents::PickerClass::확인자, *this), x2 + 84, y(5), 200);

    caption(QStringLiteral("현재작업은"), QRect(x1, y(6), 80, 24), b);
    // showStatus() finds this label and the one below by the object names Text1 and Text2: the
    // first shows the chart kind, the second the grouping or the notice that the pair is
    // impossible.
    frameResult(bindLabel(QStringLiteral("Text1")), QRect(x1 + 84, y(6), 150, 24), true);
    caption(QStringLiteral("의"), QRect(x1 + 240, y(6), 20, 24), b);
    frameResult(bindLabel(QStringLiteral("Text2")), QRect(x1 + 262, y(6), 150, 24), true);
    caption(QStringLiteral("작업 입니다.!!"), QRect(x1 + 418, y(6), 120, 24), b);

    const struct {
        const char *name, *text;
        std::function<void()> run;
        // A button with shown false is still created and connected, and it keeps its place in the
        // row of buttons.
        bool shown;
    } buttons[] = {{"Help", "Help", [this] { openWorkWindow(); }, true},
                   {"제품검사1", "제품검사1", [this] { importInspections(); }, true},
                   {"중간검사", "중간검사", [this] { importIntermediate(); }, false}};
    int n = 0;
    for (const auto &d : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(d.text), b);
        button->setObjectName(QString::fromUtf8(d.name));
        button->setAutoDefault(false);
        button->setGeometry(x3 + 90 * n, y(4), 86, 28);
        button->setVisible(d.shown);
        connect(button, &QPushButton::clicked, this, d.run);
        ++n;
    }
}

// Draws four chart kinds as rows against seven groupings as columns. The heading buttons of rows
// and columns have no action; a choice is made only with an O mark, which carries both numbers to
// choose().
void XrschartForm::buildMatrix(int top)
{
    QWidget *b = body();
    const int x = kBodyLeft, cell = 92, first = kBodyLeft + 128;
    caption(QStringLiteral("작업종류선택"), QRect(x, top, 120, 24), b);
    for (int n = 1; n <= 7; ++n) {
        auto *column = new QPushButton(groupingInfo(n)->column, b);
        column->setObjectName(QStringLiteral("관리특성%1").arg(n));
        column->setAutoDefault(false);
        column->setGeometry(first + (n - 1) * cell, top, cell - 2, 24);
    }
    const char *rows[] = {"슬럼프관리도", "공기량관리도", "조립율관리도", "강 도 관리도"};
    for (int k = 1; k <= 4; ++k) {
        const int y = top + k * 26;
        auto *row = new QPushButton(QString::fromUtf8(rows[k - 1]), b);
        row->setObjectName(QStringLiteral("관리도종류%1").arg(k));
        row->setAutoDefault(false);
        row->setGeometry(x, y, 120, 24);
        for (int n = 1; n <= 7; ++n) {
            // A barred pair gets a grey X that is not connected. choose() tests the pair again, so
            // a call from elsewhere cannot store it either.
            const bool barred = chartPairBarred(k, n);
            auto *mark = new QPushButton(barred ? QStringLiteral("X") : QStringLiteral("O"), b);
            mark->setObjectName(QStringLiteral("선택%1_%2").arg(k).arg(n));
            mark->setAutoDefault(false);
            // Mark (k, n) lies under heading n and beside row k: for k = 2, n = 3 it is 184 pixels
            // right of the first column and 52 below the headings.
            mark->setGeometry(first + (n - 1) * cell, y, cell - 2, 24);
            if (barred)
                mark->setStyleSheet(QStringLiteral("color: rgb(160, 160, 160);"));
            else
                connect(mark, &QPushButton::clicked, this, [this, k, n] { choose(k, n); });
        }
    }
    // The example row comes straight after the four kind rows, at 26 pixels a row.
    const int ey = top + 5 * 26;
    caption(QStringLiteral("검사항목예"), QRect(x, ey, 120, 24), b);
    for (int n = 1; n <= 7; ++n)
        caption(groupingInfo(n)->example, QRect(first + (n - 1) * cell, ey, cell - 2, 24), b, Qt::AlignCenter);
    // The numbered help of the choice, in two columns where the lines are short.
    const struct {
        const char *text;
        int left, line, width;
    } help[] = {{"O=관리도 작성 가능!", 0, 0, 146},
                {"X =관리도 작성 불가!", 150, 0, 146},
                {"원하는 작업중 O표기 된것을 누르세요.", 300, 0, 500},
                {"1. 좌측의 관리도 종류를 선택합니다 (버튼 클릭)", 0, 1, 396},
                {"2. 관리특성에서 작성할 특성을 선택합니다 (버튼 클릭)", 400, 1, 400},
                {"해당 관리특성의 O,X 표시는 작업가능/불가 여부를 의미합니다.", 0, 2, 396},
                {"위의 단추를 누르면 관련작업에서 해당 데이타를 입력합니다", 400, 2, 400},
                {"예를 들어 [강도관리도]는 모든 관리특성이 작업 가능 하고 [조립율관리도]는 골재만 가능합니다", 0, 3, 800},
                {"예시)  강도 관리도를 규격별로 작성할 경우 관리도종류는 [강도관리도]를 선택하고", 0, 4, 800},
                {"검사항목은 [규격별]을 선택한 뒤 화면상단의 [검사 항목]에 25-21-120과 같이 규격을 입력합니다", 0, 5, 800}};
    for (const auto &h : help) {
        QLabel *line = caption(QString::fromUtf8(h.text), QRect(x + h.left, ey + 26 + h.line * 20, h.width, 20), b);
        QFont small = line->font();
        small.setPointSize(9);
        line->setFont(small);
    }
}

void XrschartForm::buildDataGrid(int top)
{
    dataGrid_ = new QTableView(body());
    dataGrid_->setObjectName(QStringLiteral("Grid1"));
    // The model receives the chart kind through a callback, so it gets the present state_.kind
    // each time it asks and need not be rebuilt when another kind is chosen.
    dataModel_ = new WorkCopyGridModel([this] { return state_.kind; },
                                       [this] {
                                           // Typed values exist only in the work copy until it is
                                           // prepared again. This flag stops a click on the grid
                                           // from preparing it, and an open work window rereads
                                           // the copy so that both show the same values.
                                           state_.workTyped = true;
                                           if (work_)
                                               work_->rereadWorkCopy();
                                       },
                                       dataGrid_);
    dataGrid_->setModel(dataModel_);
    dataGrid_->verticalHeader()->hide();
    // The grid ends 30 pixels above the quick print controls, which leaves room for the
    // pending-save notice placed 26 above them.
    dataGrid_->setGeometry(kBodyLeft, top, 800, quickPrintTop(kButtonRow) - 30 - top);
    gridGenerated_ = new QLabel(QStringLiteral("※ 생성값"), body());
    gridGenerated_->setObjectName(QStringLiteral("생성값Grid1"));
    gridGenerated_->setToolTip(QStringLiteral("생성값: 측정값이 아닙니다"));
    ui::colourText(gridGenerated_, ui::kWarningText);
    gridGenerated_->setGeometry(kBodyLeft + 800 - 90, top - 22, 90, 20);  // over the grid's right end
    gridGenerated_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridGenerated_->hide();
    // A click on the grid prepares the chart's rows again, unless the work copy holds points
    // generated or moved in the work window, or values typed: those would be gone unseen.
    connect(dataGrid_, &QTableView::pressed, this, [this] {
        if (!state_.workGenerated && !state_.workTyped)
            데이타정리();
    });
}

// Called after the slots are opened and after each preparation of the rows. The model is bound
// even when the work copy slot is closed; only the column widths and the generated mark are then
// skipped.
void XrschartForm::bindDataGrid()
{
    store::Session &s = session();
    dataModel_->bindWorkCopy(s, QStringLiteral("규격"));
    if (!s.isOpen(kWorkCopySlot))
        return;
    // A ratio that is unset, zero or negative counts as 1, so the columns cannot shrink to
    // nothing. At ratio 1 a width of 68 becomes int(68 * 1.3) = 88.
    const double ratio = pv().var(QStringLiteral("v_gridratio")).number() > 0 ? pv().var(QStringLiteral("v_gridratio")).number() : 1;
    const int widths[] = {30, 68, 74, 72, 48, 48, 48, 48};
    for (int i = 0; i < 8; ++i)
        dataGrid_->setColumnWidth(i, int(widths[i] * ratio * 1.3));
    showGridGenerated();
}

// For changes to rows of the copy already bound: the model rereads them, and the generated mark is
// set anew because state_.workGenerated may have changed with them.
void XrschartForm::workCopyChanged()
{
    dataModel_->rowsReread();
    showGridGenerated();
}

void XrschartForm::showGridGenerated()
{
    // Slot 1 holds this form's table only while the form has it open.
    const bool stored = session().isOpen(documents::kWorkSlot) && table().hasField(u"gen") && table().onRow()
                        && table().number(u"gen") != 0;
    // Either source is enough: points generated in the work copy but not yet recorded in the
    // document, or a document whose stored gen says so.
    gridGenerated_->setVisible(state_.workGenerated || stored);
}

void XrschartForm::declareReportVariables()
{
    for (const QString &name : publishedNames())
        declareReportVariable(name);
    pv().var(QStringLiteral("his_gra")) = 0;
}

// Opens the chart's slots for the last document before any recompute has filled state_, so kind
// and grouping are first taken from a direct query.
void XrschartForm::openAuxiliaryTables()
{
    // The table has to exist before the query below reads from it.
    ensureOwnTable(*this, ensureXrschartTable);
    // The work copy shows the rows of the last chart, as they were last prepared.
    QString last;
    if (store::Database *db = session().database(spec().database)) {
        // Document numbers are compared as trimmed text, so the last document is the greatest in
        // text order. An empty table leaves last empty, and the chart tables are opened with that.
        const store::QueryRows rows = session().fetch(
            QStringLiteral("SELECT docuno, nnum1, nnum2 FROM XRSCHART ORDER BY vmz_trim(docuno) DESC LIMIT 1"));
        if (!rows.rows.isEmpty()) {
            const QVariantList &row = rows.rows.first();
            last = trimBoth(row.value(0).toString());
            // Its rows are shown by the kind and grouping the recompute will give the state.
            if (chartKindInfo(row.value(1).toInt()))
                state_.kind = row.value(1).toInt();
            // A stored number that matches no known grouping leaves the default in state_, as with
            // the kind above.
            if (groupingInfo(row.value(2).toInt()))
                state_.preparedGrouping = row.value(2).toInt();
        }
        Q_UNUSED(db);
    }
    openChartTables(session(), last, state_.kind, state_.preparedGrouping);
    state_.docuno = last;
    // These limits serve only until the first recompute, when compute() replaces them with ul and
    // ll of the document row.
    if (session().isOpen(kParameterSlot)) {
        store::Cursor &grave = session().slot(kParameterSlot);
        state_.upper = grave.number(u"G_UUU");
        state_.lower = grave.number(u"G_LLL");
    }
    // Opening the other tables may have left another slot selected; the form's own work goes on in
    // this one.
    session().select(documents::kWorkSlot);
    bindDataGrid();
}

void XrschartForm::releaseAuxiliaryTables()
{
    // Users go before the tables: first the work window, then the grid model's binding, and only
    // then are the slots closed. In another order either could still read a closed table.
    delete work_.data();
    dataModel_->bind(nullptr, {});
    closeChartTables(session());
}

QVariantMap XrschartForm::firstDocumentValues() const
{
    return {{QStringLiteral("gesu1"), kDefaultCoefficient1}, {QStringLiteral("gesu2"), kDefaultCoefficient2}};
}

// Chart rows still pending get one more attempt at saving. If they remain pending the tester
// decides, and any answer but Yes keeps the form open; No is the default.
void XrschartForm::closeEvent(QCloseEvent *event)
{
    store::Session &s = session();
    if (s.isOpen(kChartRowsSlot) && s.slot(kChartRowsSlot).hasPending()) {
        const documents::SaveResult saved = documents::saveTable(s.slot(kChartRowsSlot));
        showChartSave(saved);
        if (saved.pendingLeft
            && documents::documentPrompter().ask(this, QStringLiteral("닫기"),
                                                 QStringLiteral("관리도 자료가 다른 작업자 때문에 저장되지 않았습니다.\n"
                                                                "저장하지 않고 닫을까요?"),
                                                 documents::Answer::No)
                   != documents::Answer::Yes) {
            // Returning here leaves the work window alive too, so a refused close changes nothing
            // on the screen but the save notice.
            event->ignore();
            return;
        }
    }
    // The work window is removed before the base class handles the close, while the form and its
    // tables are still there for it.
    delete work_.data();
    documents::TestForm::closeEvent(event);
}

// compute() sets documentShown_, so the recompute here happens at the first showing only and not
// each time the form is shown again.
void XrschartForm::showEvent(QShowEvent *event)
{
    documents::TestForm::showEvent(event);
    // The boxes of the sample size and interval recompute the last document as the form
    // comes up: the chart state holds it before anything else runs.
    if (!documentShown_ && table().onRow())
        화면계산표시();
}

// A null string leaves its label alone, while an empty but non-null one clears it. Callers pass {}
// for the half they don't want to change.
void XrschartForm::showStatus(const QString &kindText, const QString &groupingText)
{
    if (!kindText.isNull())
        findChild<QLabel *>(QStringLiteral("Text1"))->setText(kindText);
    if (!groupingText.isNull())
        findChild<QLabel *>(QStringLiteral("Text2"))->setText(groupingText);
}

// Coefficients and dates come from state_, the limits and texts from the row, so compute() must
// fill state_ before calling this.
void XrschartForm::publish()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    g.var(QStringLiteral("계수1")) = state_.coefficient1;
    g.var(QStringLiteral("계수2")) = state_.coefficient2;
    // The limits as the form shows them: one not given prints blank, never 0.00.
    const auto limit = [&g, &c](const char *name, const char16_t *field) {
        const double value = c.onRow() ? c.number(field) : 0;
        if (value != 0)
            g.var(QString::fromUtf8(name)) = value;
        else
            g.var(QString::fromUtf8(name)) = QString();
    };
    limit("UUL", u"ul");
    limit("LLL", u"ll");
    const struct {
        const char *name, *field;
    } copies[] = {{"PPJ", "pj"}, {"CCJ", "cj"}, {"MMAN", "man"}, {"HHMAN", "hman"}, {"ttno", "tno"},
                  {"ggi", "gi"}, {"GGU", "gu"}, {"JJA", "ja"},   {"EED", "ed"},     {"ggy1", "gy"}};
    for (const auto &copy : copies)
        g.var(QString::fromUtf8(copy.name)) = text::trimRight(c.text(QString::fromUtf8(copy.field)));
    // importIntermediate() takes its period from these two shared dates, so they matter beyond the
    // print.
    g.start_date = state_.from;
    g.end_date = state_.to;
    g.var(QStringLiteral("g1")) = text::dateText(state_.from);
    g.var(QStringLiteral("g2")) = text::dateText(state_.to);
}

// Loads the row into state_, publishes it, refreshes the marks, and prepares the chart rows when
// another document has come up. It runs at each recompute, so the costly part at the end depends
// on the document number having changed.
void XrschartForm::compute()
{
    store::Cursor &c = table();
    state_.coefficient1 = c.number(u"gesu1");
    state_.coefficient2 = c.number(u"gesu2");
    state_.docuno = trimBoth(c.text(u"docuno"));
    state_.from = c.date(u"gg1");
    state_.to = c.date(u"gg2");
    state_.item = trimBoth(c.text(u"gy"));
    state_.upper = c.number(u"ul");
    state_.lower = c.number(u"ll");
    const int kind = int(c.number(u"nnum1"));
    const int grouping = int(c.number(u"nnum2"));
    state_.grouping = kind;
    // Holds nnum2 as stored, even when it names no known grouping; importInspections() uses it to
    // choose the status text.
    state_.storedGrouping = grouping;
    // A row without a known kind, such as one where nothing has been chosen yet, keeps the kind
    // state_ already had, and the label stays as it is.
    if (const std::optional<ChartKindInfo> info = chartKindInfo(kind)) {
        state_.kind = kind;
        showStatus(info->status, {});
    }
    // preparedGrouping and the match rule change together and only for a known grouping, so they
    // always describe the same one.
    if (const std::optional<GroupingInfo> info = groupingInfo(grouping)) {
        state_.grouping = state_.preparedGrouping = grouping;
        state_.rule = matchRuleOf(grouping);
        showStatus({}, info->status);
    }
    publish();
    markGenerated(QStringLiteral("제품검사"), c.number(u"gen") != 0);
    showGridGenerated();
    // Opening on document A gives changed and first, and nothing is prepared. Moving to B gives
    // changed without first, so B's rows are prepared. Another recompute on B gives neither.
    const bool changed = !documentShown_ || state_.docuno != shownDocuno_;
    const bool first = !documentShown_;
    // Both members are set before the calls below, so a recompute reached from within them finds
    // the document already shown and does not enter the branch again.
    documentShown_ = true;
    shownDocuno_ = state_.docuno;
    // The first document shown at opening keeps its work copy as last prepared.
    if (changed && !first) {
        // The choice is settled first because it sets the grouping and match rule in state_ that
        // 데이타정리() hands to prepareChart().
        작업선택();
        데이타정리();
    }
}

void XrschartForm::clearResults()
{
    // QString("") is empty but not null, so both labels are cleared; QString() would leave the old
    // texts standing.
    showStatus(QString(""), QString(""));
}

// Works in the opposite direction to compute(): it writes the kind and grouping held in state_
// into the document row, with the name and unit that belong to the kind.
void XrschartForm::작업선택()
{
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    session().select(documents::kWorkSlot);
    if (const std::optional<ChartKindInfo> info = chartKindInfo(state_.kind)) {
        setField(u"nnum1", state_.kind);
        setField(u"pj", info->name);
        setField(u"cj", info->unit);
        showStatus(info->status, {});
    }
    if (const std::optional<GroupingInfo> info = groupingInfo(state_.grouping)) {
        setField(u"nnum2", state_.grouping);
        state_.preparedGrouping = state_.grouping;
        state_.rule = matchRuleOf(state_.grouping);
        showStatus({}, info->status);
        // Grouping 1 works with a fixed item, so its example is stored as gy; with the others the
        // tester enters the item. importInspections() likewise asks for gy only when nnum2 is not
        // 1.
        if (state_.grouping == 1)
            setField(u"gy", info->example);
    }
    // Comes last so that the notice replaces the grouping text set just above.
    if (chartPairBarred(state_.kind, state_.grouping))
        showStatus({}, QStringLiteral("작업이 불가능!!!"));
}

// Answers a click on an O mark. Without a row, or for a barred or unknown pair, it returns before
// anything is changed.
void XrschartForm::choose(int kind, int grouping)
{
    if (!table().onRow() || chartPairBarred(kind, grouping))
        return;
    const std::optional<GroupingInfo> g = groupingInfo(grouping);
    const std::optional<ChartKindInfo> k = chartKindInfo(kind);
    if (!g || !k)
        return;
    state_.grouping = grouping;
    // The example fills the item box as a pattern and replaces what was there; the tester then
    // types the real item over it.
    setField(u"gy", g->example);
    state_.kind = kind;
    setField(u"pj", k->name);
    for (const char *name : {"제품검사", "품질특성"})
        if (QWidget *w = box(QString::fromUtf8(name))) {
            QFont f = w->font();
            f.setPointSizeF(f.pointSizeF() * 1.2);
            f.setBold(true);
            w->setFont(f);
            w->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        }
    // The choice must be in the row before the recompute, because compute() reloads state_ from
    // nnum1 and nnum2 and would otherwise bring back the previous choice.
    작업선택();
    화면계산표시();
}

// Rebuilds the work copy from the chart rows according to state_, then binds the grid to the
// result. Points generated or typed in the old copy are lost, which is why the grid's click
// handler tests the two flags first.
void XrschartForm::데이타정리()
{
    store::Session &s = session();
    if (!s.isOpen(kChartRowsSlot))
        return;
    // The document is the one named by the shared ddocuno, not read from the row, so
    // importInspections() sets that variable before it comes here.
    state_.docuno = trimBoth(pv().ddocuno.text());
    showChartSave(prepareChart(s, state_));
    // The copy has just been prepared from the chart rows, so neither flag holds any longer and a
    // click on the grid may prepare it again.
    state_.workGenerated = false;
    state_.workTyped = false;
    s.select(documents::kWorkSlot);
    bindDataGrid();
}

// Checks the period, the pair and the item in turn and tells the tester the first thing that is
// missing. Nothing is written before all the checks have passed.
void XrschartForm::importInspections()
{
    store::Session &s = session();
    s.select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (!c.onRow() || !s.isOpen(kChartRowsSlot))
        return;
    const QDate from = c.date(u"gg1"), to = c.date(u"gg2");
    const auto refuse = [this](const QString &text) {
        documents::documentPrompter().inform(this, QStringLiteral("제품검사1"), text);
    };
    if (!from.isValid())
        return refuse(QStringLiteral("기간 [부      터]를 입력 하세요."));
    if (!to.isValid())
        return refuse(QStringLiteral("기간 [까      지]를 입력 하세요."));
    // Equal dates pass, so a period of a single day can be imported.
    if (to < from)
        return refuse(QStringLiteral("기간 [까      지] %1 이(가) [부      터] %2 보다 앞섭니다.")
                          .arg(text::dateText(to), text::dateText(from)));
    // The pair in state_ must be possible and the row itself must hold a known grouping; a
    // document where nothing was chosen yet fails the second test.
    if (chartPairBarred(state_.kind, state_.grouping) || !groupingInfo(int(c.number(u"nnum2"))))
        return refuse(QStringLiteral("작업종류선택에서 작업이 가능한(O) 관리도 종류와 관리특성을 먼저 고르세요."));
    if (int(c.number(u"nnum2")) != 1 && trimBoth(c.text(u"gy")).isEmpty())
        return refuse(QStringLiteral("[검사 항목]을 입력 하세요."));
    pv().start_date = from;
    pv().end_date = to;
    state_.docuno = trimBoth(c.text(u"docuno"));
    pv().ddocuno = state_.docuno;
    const ChartImport done = concrete::importInspections(s, state_, from, to);
    showChartSave(done.save);
    if (std::optional<GroupingInfo> g = groupingInfo(state_.storedGrouping); g && state_.storedGrouping != 1 && state_.storedGrouping != 3)
        showStatus({}, g->status);
    if (!s.database(spec().database)->hasTable(QStringLiteral("RCHK")))
        shell::statusNotice(QStringLiteral("제품검사 성적서(RCHK)가 없어 가져온 자료가 없습니다."));
    else
        shell::statusNotice(QStringLiteral("제품검사 자료 %1건을 가져왔습니다.").arg(done.taken));
    s.select(documents::kWorkSlot);
    // Cleared before 데이타정리(), whose binding of the grid reads gen again to decide whether the
    // generated mark shows.
    setField(u"gen", 0);  // the rows are measured ones again
    데이타정리();
    화면계산표시();
}

void XrschartForm::importIntermediate()
{
    // Unlike importInspections(), this takes the period from the shared dates that publish() last
    // set, and it checks neither the period nor the item.
    store::Session &s = session();
    s.select(documents::kWorkSlot);
    if (!table().onRow() || !s.isOpen(kChartRowsSlot))
        return;
    state_.docuno = trimBoth(table().text(u"docuno"));
    showChartSave(concrete::importIntermediate(s, state_, pv().start_date.date(), pv().end_date.date()).save);
    s.select(documents::kWorkSlot);
    데이타정리();
}

void XrschartForm::printChart()
{
    store::Session &s = session();
    // The print carries what the form shows now: a limit the work window stored, a
    // coefficient confirmed without a click.
    if (table().onRow())
        화면계산표시();
    if (s.isOpen(kChartRowsSlot)) {
        store::Cursor &rows = s.slot(kChartRowsSlot);
        const QString docuno = trimBoth(pv().ddocuno.text());
        // Puts the chart rows on the document to be printed. If it has no row there, the last row
        // is used.
        if (!rows.locateWhere([&](const store::Cursor &r) { return trimBoth(r.text(u"docuno")) == docuno; }))
            rows.last();
    }
    pv().var(QStringLiteral("his_gra")) = 0;
    // The notice is printed when the stored document or the present work copy is generated.
    // Otherwise the variable is set to an empty text, so a notice from an earlier print does not
    // stay.
    const bool generated = (table().onRow() && table().number(u"gen") != 0) || state_.workGenerated;
    pv().var(documents::kGeneratedVariable) = generated ? documents::kGeneratedNotice : QString();
    s.select(documents::kWorkSlot);
    // The chart form is modal: its print dialog is its own window, over it and modal to it.
    shell::openFormOver(QStringLiteral("인쇄_XGRA"), this);
}

// One work window exists at a time. It deletes itself on closing, after which work_ tests as null
// and the next press makes a new one; one still up is opened again and raised.
GaXrsWindow *XrschartForm::openWorkWindow()
{
    if (!work_) {
        work_ = new GaXrsWindow(*this, state_, this);
        work_->setAttribute(Qt::WA_DeleteOnClose);
    }
    work_->open();
    work_->show();
    work_->raise();
    return work_;
}

void XrschartForm::showChartSave(const documents::SaveResult &result)
{
    // The notice follows the latest result, so a later save that leaves nothing pending hides it
    // again.
    chartNotice_->setVisible(result.pendingLeft);
    if (result.status == documents::SaveResult::Status::Conflict)
        documents::documentPrompter().inform(this, QStringLiteral("저장"),
                                             QStringLiteral("다른 작업자가 같은 관리도 자료를 고쳤습니다.\n"
                                                            "그 자료를 다시 읽었습니다: 확인한 뒤 다시 하십시오."));
}

void XrschartForm::markChartGenerated(bool generated)
{
    if (!table().onRow())
        return;
    session().select(documents::kWorkSlot);
    // gen is written before the recompute, because compute() reads it to set the marks on the item
    // box and the grid.
    setField(u"gen", generated ? 1 : 0);
    화면계산표시();
}

}  // namespace vmz::concrete
