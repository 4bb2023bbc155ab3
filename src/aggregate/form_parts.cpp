#include "aggregate/form_parts.h"

#include "documents/TestForm.h"
#include "documents/test_header.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>

namespace vmz::aggregate {

QList<documents::GridColumn> aggregateGridColumns(int napWidth, int aggWidth)
{
    return {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
            {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
            {QStringLiteral("납품처"), QStringLiteral("nap"), napWidth},
            {QStringLiteral("규격명"), QStringLiteral("agg"), aggWidth}};
}

void placeBaseControls(documents::TestForm &form, int gridHeight, int buttonRow, QPoint notice, int gridWidth)
{
    form.grid()->setGeometry(8, 8, gridWidth, gridHeight);
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), buttonRow);
    if (auto *w = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        w->move(notice);
}

QLabel *placeCaption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    return ui::caption(text, at, parent, align, false);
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
    using documents::HeaderLine;
    documents::HeaderLayout layout;
    layout.left = left;
    layout.right = right;
    layout.top = top;
    layout.customerCaption = options.customerCaption;
    layout.leftLines = {HeaderLine::DocumentNumber, HeaderLine::LotNumber, HeaderLine::LotSize};
    if (options.plant)
        layout.leftLines << HeaderLine::Plant;
    if (options.grade)
        layout.leftLines << HeaderLine::Grade;
    layout.leftLines << HeaderLine::Customer << HeaderLine::SamplingPlace;
    if (options.receiving)
        layout.rightLines << HeaderLine::Receiving << HeaderLine::Sampling;
    layout.rightLines << HeaderLine::TestDate << HeaderLine::Tester << HeaderLine::Confirmer << HeaderLine::Sampler;
    return documents::placeTestHeader(form, bind, layout);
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
