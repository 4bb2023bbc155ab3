#include "aggregate/form_parts.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>

namespace vmz::aggregate {

QList<store::FieldDef> aggregateHeaderFields()
{
    using store::FieldDef;
    return {FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
            FieldDef::date("ndate"),           FieldDef::date("ndate1"),         FieldDef::character("tno", 20),
            FieldDef::character("lot", 20),    FieldDef::character("agg", 40),   FieldDef::character("j_code", 4),
            FieldDef::character("nap", 40),    FieldDef::character("nap_code", 4), FieldDef::character("sanji", 40),
            FieldDef::character("sa_code", 4), FieldDef::character("man", 20),   FieldDef::character("m_code", 3),
            FieldDef::character("hman", 20),   FieldDef::character("h_code", 3), FieldDef::character("cman", 20),
            FieldDef::character("c_code", 3)};
}

QList<documents::GridColumn> aggregateGridColumns(int napWidth, int aggWidth)
{
    return {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
            {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
            {QStringLiteral("납품처"), QStringLiteral("nap"), napWidth},
            {QStringLiteral("규격명"), QStringLiteral("agg"), aggWidth}};
}

void placeBaseControls(documents::TestForm &form, int gridHeight, int buttonRow, QPoint notice)
{
    form.grid()->setGeometry(8, 8, 472, gridHeight);
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), buttonRow);
    if (auto *w = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        w->move(notice);
}

QLabel *placeCaption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    auto *label = new ui::StyledLabel(text, parent);
    label->setGeometry(at);
    label->setAlignment(align);
    return label;
}

void frameResult(QLabel *label, const QRect &at, bool centred)
{
    label->setGeometry(at);
    label->setAlignment(centred ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
}

int placeAggregateHeader(documents::TestForm &form, const std::function<QWidget *(const documents::BoxBinding &)> &bind,
                         int left, int right, int top, const HeaderOptions &options)
{
    using documents::BoxBinding;
    using documents::HeaderPicker;
    using documents::PickerClass;
    QWidget *b = form.body();
    const auto line = [top](int i) { return top + i * 28; };
    const int boxA = left + 74;
    const int boxB = right + 74;
    const auto text = [&](const char *field, const char *name, const QString &caption, int row, int width) {
        placeCaption(caption, QRect(left, line(row), 70, 24), b);
        QWidget *w = bind(BoxBinding::input(QString::fromUtf8(field)).named(QString::fromUtf8(name)));
        w->setGeometry(boxA, line(row), width, 24);
    };
    int l = 0;
    text("docuno", "서류번호", QStringLiteral("서류번호"), l++, 120);
    text("tno", "tno", QStringLiteral("로트번호"), l++, 180);
    text("lot", "lot", QStringLiteral("로트크기"), l++, 180);
    if (options.plant)
        text("chae", "chae", QStringLiteral("생산공장"), l++, 180);
    const auto picker = [&](PickerClass kind, const QString &caption, int row, int x, int width) {
        placeCaption(caption, QRect(x, line(row), 70, 24), b);
        (new HeaderPicker(kind, form))->setGeometry(x + 74, line(row), width, 24);
    };
    if (options.grade)
        picker(PickerClass::규격명, QStringLiteral("골재규격"), l++, left, 270);
    picker(PickerClass::현장명, options.customerCaption, l++, left, 270);
    picker(PickerClass::채취장소, QStringLiteral("채취장소"), l++, left, 270);

    int r = 0;
    if (options.receiving) {
        placeCaption(QStringLiteral("입고일자"), QRect(right, line(r), 70, 24), b);
        (new documents::DateField(QStringLiteral("ndate"), QStringLiteral("입고일자1"), form))
            ->setGeometry(boxB, line(r), 100, 24);
        placeCaption(QStringLiteral("부터"), QRect(boxB + 102, line(r), 32, 24), b);
        (new documents::DateField(QStringLiteral("ndate1"), QStringLiteral("입고일자2"), form))
            ->setGeometry(boxB + 136, line(r), 100, 24);
        placeCaption(QStringLiteral("까지"), QRect(boxB + 238, line(r), 32, 24), b);
        ++r;
        placeCaption(QStringLiteral("채취일자"), QRect(right, line(r), 70, 24), b);
        (new documents::DateField(QStringLiteral("cdate"), QStringLiteral("채취일자1"), form))
            ->setGeometry(boxB, line(r), 100, 24);
        ++r;
    }
    placeCaption(QStringLiteral("시험일자"), QRect(right, line(r), 70, 24), b);
    (new documents::DateField(documents::DateClass::시험일자, form))->setGeometry(boxB, line(r), 100, 24);
    ++r;
    picker(PickerClass::시험자, QStringLiteral("시 험 자"), r++, right, 290);
    picker(PickerClass::확인자, QStringLiteral("확 인 자"), r++, right, 290);
    picker(PickerClass::채취자, QStringLiteral("채 취 자"), r++, right, 290);
    return line(std::max(l, r));
}

WaterDensityGrid::WaterDensityGrid(QWidget *parent) : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("_grid1"));
    setHorizontalHeaderLabels({QStringLiteral("온도"), QStringLiteral("밀도")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    verticalHeader()->hide();
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
}

void WaterDensityGrid::fill(const QList<WaterDensityRow> &rows, const QList<qint64> &recnos, double ratio)
{
    recnos_ = recnos;
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto *t = new QTableWidgetItem(QString::number(rows[row].ondo, 'f', 1));
        auto *d = new QTableWidgetItem(QString::number(rows[row].unit_wt, 'f', 5));
        t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        d->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, 0, t);
        setItem(row, 1, d);
    }
    setColumnWidth(0, int(180 * ratio));
    setColumnWidth(1, int(270 * ratio));
}

void WaterDensityGrid::rowClicked(int row)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int col = 0; col < 2; ++col)
            if (QTableWidgetItem *cell = item(r, col))
                cell->setBackground(r == row ? QColor(0, 255, 255) : QColor(255, 255, 255));
    if (row >= 0 && row < recnos_.size())
        shell::pv().현레코드위치1 = double(recnos_[row]);
}

}  // namespace vmz::aggregate
