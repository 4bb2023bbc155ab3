#include "documents/BatchPage.h"

#include "documents/ShipmentGrid.h"
#include "documents/document_life.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"

#include "documents/DateField.h"

#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace vmz::documents {

using shell::pv;

BatchInputHooks &batchInputHooks()
{
    static BatchInputHooks hooks;
    return hooks;
}

// --- model ------------------------------------------------------------------------------

QList<PlantColumn> batchPageColumns()
{
    return {{QStringLiteral("선택"), QStringLiteral("chk"), 30}, {QStringLiteral("일자"), QStringLiteral("date"), 70},
            {QStringLiteral("시간"), QStringLiteral("time"), 40},  {QStringLiteral("코드"), QStringLiteral("sno"), 40},
            {QStringLiteral("규격"), QStringLiteral("type"), 90},  {QStringLiteral("차번"), QStringLiteral("cno"), 45},
            {QStringLiteral("루베"), QStringLiteral("m3"), 40}};
}

BatchRowsModel::BatchRowsModel(QObject *parent, QList<PlantColumn> columns)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

void BatchRowsModel::bind(store::Cursor *cursor)
{
    beginResetModel();
    cursor_ = cursor;
    marked_ = -1;
    endResetModel();
}

void BatchRowsModel::setMarked(int row)
{
    const int old = marked_;
    marked_ = row;
    for (int r : {old, marked_})
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, int(columns_.size()) - 1), {Qt::BackgroundRole});
}

int BatchRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !cursor_ ? 0 : cursor_->count();
}

int BatchRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant BatchRowsModel::data(const QModelIndex &index, int role) const
{
    if (!cursor_ || !index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::BackgroundRole)
        return index.row() == marked_ ? markedRowColour() : QColor(Qt::white);
    const qint64 recno = cursor_->recnoAt(index.row());
    const QString &field = columns_[index.column()].field;
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return cursor_->valueOf(recno, field).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const QVariant v = cursor_->valueOf(recno, field);
    if (v.typeId() == QMetaType::QDate)
        return text::dateText(v.toDate());
    if (v.typeId() == QMetaType::Double)
        return text::plainNumber(v.toDouble());
    return text::trimRight(text::textOf(v));
}

bool BatchRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!cursor_ || !index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    const qint64 keep = cursor_->recno();
    if (!cursor_->go(cursor_->recnoAt(index.row())))
        return false;
    cursor_->setValue(u"chk", value.toInt() == Qt::Checked);
    cursor_->go(keep);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags BatchRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant BatchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].header;
    return {};
}

// --- page --------------------------------------------------------------------------------

BatchPage::BatchPage(store::Session &session, QWidget *parent)
    : QWidget(parent)
    , session_(session)
    , programFolder_(QDir::currentPath())
{
    setObjectName(QStringLiteral("계량데이타"));
    auto *label = new QLabel(QStringLiteral("생산일자"), this);
    label->setGeometry(8, 8, 60, 22);
    date_ = new DateBox(this);
    date_->setObjectName(QStringLiteral("출하일자1"));
    date_->setGeometry(70, 8, 110, 22);
    date_->installEventFilter(this);
    connect(date_, &QDateEdit::dateChanged, this, [this] {
        if (filling_ || !session_.isOpen(kWorkSlot))
            return;
        store::Cursor &c = session_.slot(kWorkSlot);
        if (c.onRow() && c.hasField(u"tdate"))
            setIfChanged(c, u"tdate", date_->dateValue());
    });

    auto *load = new QPushButton(QStringLiteral("불러오기"), this);
    load->setObjectName(QStringLiteral("Command1"));
    load->setGeometry(190, 6, 80, 26);
    connect(load, &QPushButton::clicked, this, [this] { 불러오기(); });
    auto *input = new QPushButton(QStringLiteral("계량값입력"), this);
    input->setObjectName(QStringLiteral("입력"));
    input->setGeometry(275, 6, 90, 26);
    connect(input, &QPushButton::clicked, this, [this] { 계량값입력(); });
    auto *note = new QLabel(QStringLiteral("일회입력시 차량단위로 선택 입력"), this);
    note->setGeometry(375, 8, 200, 22);
    note->setWordWrap(true);
    note_ = note;

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("표면"));
    grid_->setGeometry(8, 38, 470, 200);
    grid_->verticalHeader()->hide();  // no delete mark
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = new BatchRowsModel(this);
    grid_->setModel(model_);
    applyGridLook(grid_, model_->columns());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        if (filling_ || !at.isValid() || !model_->cursor())
            return;
        model_->setMarked(at.row());
        pv().현레코드위치3 = double(model_->cursor()->recnoAt(at.row()));
    });
    notice_ = new QLabel(grid_);
    notice_->setObjectName(QStringLiteral("표면_notice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setGeometry(0, 24, 470, 40);
    notice_->hide();
}

void BatchPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    note_->setGeometry(375, 2, std::max(60, std::min(200, width() - 375 - 4)), 34);
    grid_->setGeometry(8, 38, std::max(120, std::min(470, width() - 16)), std::max(60, std::min(200, height() - 42)));
}

QString BatchPage::notice() const
{
    return notice_->isHidden() ? QString() : notice_->text();
}

void BatchPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showDocumentDate();
}

void BatchPage::showDocumentDate()
{
    filling_ = true;
    if (session_.isOpen(kWorkSlot) && session_.slot(kWorkSlot).hasField(u"tdate")) {
        const QDate d = session_.slot(kWorkSlot).date(u"tdate");
        if (d.isValid())
            date_->setDateValue(d);
    }
    filling_ = false;
}

PlantRead BatchPage::불러오기()
{
    model_->bind(nullptr);
    return dataload();
}

PlantRead BatchPage::dataload()
{
    session_.select(kWorkSlot);
    QDate day;
    int line = 0;
    if (session_.isOpen(kWorkSlot)) {
        store::Cursor &c = session_.slot(kWorkSlot);
        if (c.hasField(u"tdate"))
            day = c.date(u"tdate");
        if (c.hasField(u"bp"))
            line = int(text::leadingNumber(text::textOf(c.value(u"bp"))));
    }
    pv().v_date = day;
    pv().v_bp = line;
    QList<QVariantMap> rows;
    const PlantRead read = readBatchRecords(pv().nhnd1.integer(), pv().V_법인코드.text(), day, line, &rows);
    notice_->setText(read.notice);
    notice_->setVisible(!read.notice.isEmpty());
    if (session_.isOpen(kBatchWorkSlot))
        session_.close(kBatchWorkSlot);
    writeBatchWorkTable(session_, programFolder_, rows);
    store::Cursor &work = session_.open(kBatchWorkSlot, kBatchWorkTable, kBatchWorkTable, kBatchWorkTable);
    work.setOrder(store::Order::byFields({QStringLiteral("time")}));
    session_.select(kWorkSlot);
    if (!work.first() || work.date(u"date") != day)
        return read;
    filling_ = true;
    model_->bind(&work);
    model_->setMarked(0);
    grid_->selectionModel()->setCurrentIndex(model_->index(0, 1),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    filling_ = false;
    pv().현레코드위치3 = double(work.recno());
    return read;
}

void BatchPage::계량값입력()
{
    QObject *form = pv().form_name.object();
    if (!form)
        return;
    if (!shell::prompter().askYesNo(QStringLiteral("입력"), QStringLiteral("재료량을 입력 합니까?")))
        return;
    session_.select(kWorkSlot);
    QDate day;
    if (session_.isOpen(kWorkSlot) && session_.slot(kWorkSlot).hasField(u"tdate"))
        day = session_.slot(kWorkSlot).date(u"tdate");
    const BatchInputHooks &hooks = batchInputHooks();
    const auto &input = pv().finame.text().startsWith(QLatin1String("WCON"), Qt::CaseInsensitive) ? hooks.계량데이타입력
                                                                                                  : hooks.동하중데이타입력;
    if (input)
        input(day);
    session_.select(kWorkSlot);
    ui::callFormMethod(form, QStringLiteral("initGrid"));
    ui::callFormMethod(form, QStringLiteral("화면계산표시"));
    validateMixCode(form);
    if (model_->cursor()) {
        model_->cursor()->refresh();
        model_->bind(model_->cursor());
    }
}

void BatchPage::dateBoxLeft()
{
    if (!session_.isOpen(kWorkSlot))
        return;
    store::Cursor &c = session_.slot(kWorkSlot);
    if (c.onRow() && c.hasField(u"tdate")) {
        setIfChanged(c, u"tdate", date_->dateValue());
        saveTable(c);  // a refused lock leaves the edit pending for the next save
    }
}

bool BatchPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == date_ && event->type() == QEvent::FocusOut)
        dateBoxLeft();
    return QWidget::eventFilter(watched, event);
}

}  // namespace vmz::documents
