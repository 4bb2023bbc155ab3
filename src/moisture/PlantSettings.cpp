#include "moisture/PlantSettings.h"

#include "documents/BatchPage.h"
#include "documents/ShipmentGrid.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "shell/pub_var.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

namespace vmz::moisture {
namespace {

using documents::PlantColumn;
using shell::pv;
using store::FieldDef;

// The batch list's work table stays open here while the form is open.
constexpr int kBatchListSlot = 83;
constexpr int kCustomerSlot = 2;

PlantColumn col(const char *header, const char *field, int width)
{
    return PlantColumn{QString::fromUtf8(header), QString::fromUtf8(field), width};
}

QList<PlantColumn> columnsOf(PlantSettingsFrame::List list)
{
    const QList<PlantColumn> moisture = {col("PS1", "ps1", 40), col("PS2", "ps2", 40), col("PG1", "pg1", 40),
                                         col("PG2", "pg2", 40)};
    switch (list) {
    case PlantSettingsFrame::Batches:
        return {col("선택", "chk", 30), col("일자", "date", 70), col("시간", "time", 40), col("규격", "type", 90),
                col("PS1", "sms1", 40),  col("PS2", "sms2", 40), col("PG1", "smg1", 40), col("PG2", "smg2", 40)};
    case PlantSettingsFrame::Invoices:
        return {col("일자", "date", 70), col("차번", "cno", 40),  col("시간", "time", 40), col("코드", "bcode", 35),
                col("규격", "bhap", 80), col("루베", "lube", 40), col("납품", "nap", 75),  col("현장", "hjang", 70)};
    case PlantSettingsFrame::FieldMixes:
        return QList<PlantColumn>{col("일자", "jdate", 70), col("거래", "nap", 75), col("현장", "hjang", 70),
                                  col("규격", "type", 80), col("시간", "time", 40)} +
               moisture;
    case PlantSettingsFrame::Weighings:
        return QList<PlantColumn>{col("", "_blank", 10), col("일자", "tdate", 70), col("시간", "ti", 40),
                                  col("규격", "type", 80)} +
               moisture;
    }
    return {};
}

store::TableDef workDef(PlantSettingsFrame::List list)
{
    const QList<FieldDef> moisture = {FieldDef::numeric("ps1", 5, 2), FieldDef::numeric("ps2", 5, 2),
                                      FieldDef::numeric("pg1", 5, 2), FieldDef::numeric("pg2", 5, 2)};
    switch (list) {
    case PlantSettingsFrame::Invoices:
        return store::TableDef("t1_chul", {FieldDef::date("date"), FieldDef::character("cno", 10),
                                           FieldDef::character("time", 5), FieldDef::character("bcode", 10),
                                           FieldDef::character("bhap", 30), FieldDef::numeric("lube", 7, 2),
                                           FieldDef::character("nap", 40), FieldDef::character("hjang", 40)});
    case PlantSettingsFrame::FieldMixes:
        return store::TableDef("t_hjb", QList<FieldDef>{FieldDef::date("jdate"), FieldDef::character("nap", 40),
                                                        FieldDef::character("hjang", 40), FieldDef::character("sno", 10),
                                                        FieldDef::character("type", 30), FieldDef::character("time", 4)} +
                                            moisture);
    case PlantSettingsFrame::Weighings:
        return store::TableDef("t_dong", QList<FieldDef>{FieldDef::date("tdate"), FieldDef::character("ti", 5),
                                                         FieldDef::character("type", 30)} +
                                             moisture);
    case PlantSettingsFrame::Batches:
        break;
    }
    return documents::batchWorkTableDef();
}

// Rewrites the work table of `def` (its own database file in `folder`) with `rows` in their
// order and gives the rows as stored.
QList<QVariantMap> rewriteWorkTable(store::Session &session, const QString &folder, const store::TableDef &def,
                                    const QList<QVariantMap> &rows)
{
    QDir().mkpath(folder);
    const QString name = def.name;
    store::Database *db = session.database(name);
    if (!db || QFileInfo(db->filePath()) != QFileInfo(QDir(folder).filePath(name + QStringLiteral(".db")))) {
        if (db)
            session.closeDatabase(name);
        db = &session.openDatabase(folder, name, store::OpenMode::CreateIfMissing);
    }
    db->ensureTable(def);
    db->emptyTable(name);
    store::Cursor table(session.databasePtr(name), name, {}, store::Buffering::Table);
    for (const QVariantMap &row : rows) {
        table.append();
        for (const FieldDef &f : def.fields)
            if (row.contains(f.name))
                table.setValue(f.name, row.value(f.name));
    }
    const store::CommitResult done = table.commit();
    if (!done.ok())
        throw store::StoreError(name + QStringLiteral(": ") + done.error);
    QList<QVariantMap> stored;
    for (table.first(); table.onRow(); table.next()) {
        QVariantMap row;
        for (const FieldDef &f : def.fields)
            row.insert(f.name, table.value(f.name));
        stored << row;
    }
    return stored;
}

// The month of `day` as bound bounds.
QVariantList monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// The rows of a month from a table of the test-record database, or a notice when it is missing.
QList<QVariantMap> monthRows(store::Session &session, const QString &table, const QString &dateField,
                             const QStringList &fields, const QDate &day, QString *notice)
{
    if (!session.slotOf(table) || !day.isValid()) {
        if (!day.isValid())
            return {};
        *notice = table + QStringLiteral(" 자료가 없습니다.");
        return {};
    }
    store::QueryRows found;
    try {
        found = session.fetch(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ? ORDER BY %3, _recno")
                                  .arg(fields.join(QStringLiteral(", ")), table, dateField),
                              monthOf(day));
    } catch (const store::StoreError &) {
        // A table of another shape: the list stays empty and says so.
        *notice = table + QStringLiteral(" 자료를 읽지 못했습니다.");
        return {};
    }
    QList<QVariantMap> rows;
    for (const QVariantList &r : found.rows) {
        QVariantMap row;
        for (qsizetype i = 0; i < found.columns.size() && i < r.size(); ++i)
            row.insert(found.columns[i].toLower(), r[i]);
        rows << row;
    }
    return rows;
}

// The batch list's ticks: a click ticks; a ticked box stays ticked.
class TickRows : public documents::BatchRowsModel {
public:
    TickRows(QObject *parent, QList<PlantColumn> columns) : BatchRowsModel(parent, std::move(columns)) {}
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role == Qt::CheckStateRole && value.toInt() != Qt::Checked)
            return false;
        return BatchRowsModel::setData(index, value, role);
    }
};

const char *const kTabs[] = {"판넬계량데이타", "출하현황", "현장배합", "동하중"};

}  // namespace

PlantSettingsFrame::PlantSettingsFrame(documents::TestForm &host, QWidget *parent)
    : QTabWidget(parent), host_(host), programFolder_(QDir::currentPath())
{
    setObjectName(QStringLiteral("설정페이지"));
    for (int i = 0; i < 4; ++i) {
        const auto which = List(i);
        QTableView *view = nullptr;
        if (which == Batches) {
            view = new QTableView(this);
            auto *model = new TickRows(view, columnsOf(Batches));
            view->setModel(model);
            view->verticalHeader()->hide();
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            documents::applyGridLook(view, model->columns());
            connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [model](const QModelIndex &at) {
                        if (!at.isValid() || !model->cursor())
                            return;
                        model->setMarked(at.row());
                        pv().현레코드위치1 = double(model->cursor()->recnoAt(at.row()));
                    });
            auto *notice = new QLabel(view);
            notice->setObjectName(QStringLiteral("알림"));
            notice->setGeometry(4, 28, 420, 22);
            notice->hide();
        } else {
            auto *grid = new documents::PlantGrid(QString::fromUtf8(kTabs[i]), this);
            grid->showRows(columnsOf(which), {}, -1);
            shell::Var &position = which == Invoices ? pv().현레코드위치2 : which == FieldMixes ? pv().현레코드위치4
                                                                                                 : pv().현레코드위치3;
            grid->rowChosen = [&position](int row) { position = double(row + 1); };
            if (which == Invoices || which == FieldMixes)
                grid->viewport()->installEventFilter(this);
            view = grid;
        }
        view->setObjectName(QString::fromUtf8(kTabs[i]));
        addTab(view, QString::fromUtf8(kTabs[i]));
    }
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            fill(List(index));
    });
}

bool PlantSettingsFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A right click on a row's "일자" cell of the invoices or field mixes.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        for (List which : {Invoices, FieldMixes})
            if (watched == list(which)->viewport()) {
                const QModelIndex cell = list(which)->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                if (cell.isValid() && cell.column() == 0)
                    enterCustomer(which, cell.row());
                return true;
            }
    return QTabWidget::eventFilter(watched, event);
}

QTableView *PlantSettingsFrame::list(List which) const
{
    return qobject_cast<QTableView *>(widget(int(which)));
}

QString PlantSettingsFrame::notice(List which) const
{
    if (which == Batches) {
        auto *l = list(Batches)->findChild<QLabel *>(QStringLiteral("알림"));
        return l->isHidden() ? QString() : l->text();
    }
    return static_cast<documents::PlantGrid *>(list(which))->notice();
}

void PlantSettingsFrame::release()
{
    static_cast<TickRows *>(list(Batches)->model())->bind(nullptr);
    if (host_.session().isOpen(kBatchListSlot))
        host_.session().close(kBatchListSlot);
}

void PlantSettingsFrame::fillAll()
{
    for (int i = 0; i < 4; ++i)
        fill(List(i));
}

void PlantSettingsFrame::fill(List which)
{
    store::Session &session = host_.session();
    const store::Cursor &doc = host_.table();
    const QDate day = doc.onRow() ? doc.date(u"tdate") : QDate();
    const QString kdbf = QDir(programFolder_).filePath(QStringLiteral("kdbf"));
    QList<QVariantMap> rows;
    QString notice;
    switch (which) {
    case Batches: {
        const int line = doc.onRow() ? doc.text(u"ku").trimmed().toInt() : 0;
        pv().v_date = day;
        pv().v_bp = line;
        const documents::PlantRead read =
            documents::readBatchRecords(pv().nhnd1.integer(), pv().V_법인코드.text(), day, line, &rows);
        auto *model = static_cast<TickRows *>(list(Batches)->model());
        model->bind(nullptr);
        if (session.isOpen(kBatchListSlot))
            session.close(kBatchListSlot);
        documents::writeBatchWorkTable(session, programFolder_, rows);
        store::Cursor &work = session.open(kBatchListSlot, documents::kBatchWorkTable, documents::kBatchWorkTable,
                                           documents::kBatchWorkTable);
        session.select(1);
        model->bind(&work);
        auto *label = list(Batches)->findChild<QLabel *>(QStringLiteral("알림"));
        label->setText(read.notice);
        label->setVisible(!read.notice.isEmpty());
        if (work.first()) {
            model->setMarked(0);
            list(Batches)->selectionModel()->setCurrentIndex(
                model->index(0, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            pv().현레코드위치1 = double(work.recno());
        }
        return;
    }
    case Invoices: {
        QList<documents::InvoiceRow> invoices;
        notice = documents::readInvoices(pv().nhnd.integer(), pv().V_법인코드.text(), day, &invoices).notice;
        for (const documents::InvoiceRow &r : std::as_const(invoices))
            rows << QVariantMap{{"date", r.date}, {"cno", r.cno},   {"time", r.time}, {"bcode", r.bcode},
                                {"bhap", r.bhap}, {"lube", r.lube}, {"nap", r.nap},   {"hjang", r.hjang}};
        break;
    }
    case FieldMixes:
        rows = monthRows(session, QStringLiteral("HJBHAP"), QStringLiteral("jdate"),
                         {"jdate", "nap", "hjang", "sno", "type", "t_hh", "t_mm", "ps1", "ps2", "pg1", "pg2"}, day,
                         &notice);
        for (QVariantMap &r : rows)
            r.insert(QStringLiteral("time"), text::textOf(r.value("t_hh")).trimmed() + text::textOf(r.value("t_mm")).trimmed());
        break;
    case Weighings:
        rows = monthRows(session, QStringLiteral("DONG"), QStringLiteral("tdate"),
                         {"tdate", "ti", "type", "ps1", "ps2", "pg1", "pg2"}, day, &notice);
        break;
    }
    const QString folder = which == Weighings ? QDir(programFolder_).filePath(QStringLiteral("pdbf")) : kdbf;
    show(which, rewriteWorkTable(session, folder, workDef(which), rows), notice);
    session.select(1);
}

void PlantSettingsFrame::show(List which, const QList<QVariantMap> &rows, const QString &notice)
{
    auto *grid = static_cast<documents::PlantGrid *>(list(which));
    grid->showRows(columnsOf(which), rows, rows.isEmpty() ? -1 : 0);
    grid->setNotice(notice);
    if (!rows.isEmpty() && grid->rowChosen)
        grid->rowChosen(0);
}

void PlantSettingsFrame::enterCustomer(List which, int row)
{
    auto *grid = static_cast<documents::PlantGrid *>(list(which));
    if (row < 0 || row >= grid->rows()->rowCount())
        return;
    const QString title = QStringLiteral("현장명 입력");
    if (documents::documentPrompter().ask(&host_, title, QStringLiteral("현장명을 입력 합니까?"), documents::Answer::No) !=
        documents::Answer::Yes)
        return;
    const auto cell = [&](const char *field) {
        for (int c = 0; c < grid->rows()->columnCount(); ++c)
            if (grid->rows()->columns()[c].field == QString::fromUtf8(field))
                return grid->rows()->data(grid->rows()->index(row, c), Qt::DisplayRole).toString().trimmed();
        return QString();
    };
    const QString nap = cell("nap");
    const QString hjang = cell("hjang");
    store::Session &session = host_.session();
    if (nap.isEmpty()) {
        documents::documentPrompter().inform(&host_, title, QStringLiteral("거래처명이 없습니다."));
        return;
    }
    if (!session.isOpen(kCustomerSlot) || !host_.table().onRow())
        return;
    const documents::CustomerResult found =
        documents::거래처등록(session.slot(kCustomerSlot), nap, hjang, documents::CustomerRule::NameKept);
    session.select(1);
    if (found.status == documents::CustomerResult::Status::LockRefused || found.code.isEmpty()) {
        documents::documentPrompter().inform(&host_, title,
                                             QStringLiteral("다른 작업자가 거래처를 저장 중입니다. 거래처가 입력되지 않았습니다."));
        return;
    }
    QVariantMap fields{{QStringLiteral("nap_code"), found.code}, {QStringLiteral("nap"), nap}};
    if (which == Invoices)
        fields.insert(QStringLiteral("hjang"), hjang);
    if (writeDocument)
        writeDocument(fields);
}

}  // namespace vmz::moisture
