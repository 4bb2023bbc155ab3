#include "moisture/PanelPages.h"

#include "documents/BatchPage.h"
#include "documents/DateField.h"
#include "documents/ShipmentGrid.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/page_host.h"
#include "moisture/MoisturePages.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace vmz::moisture {
namespace {

using documents::PlantColumn;
using shell::pv;

// The slots the two lists stay open in while the log is open.
constexpr int kSurfaceListSlot = 81;
constexpr int kGradingListSlot = 82;

QString n(int i)
{
    return QString::number(i);
}

struct Kind {
    const char *page;
    const char *grid;
    const char *list;
    const char *title;
    int slot;
    QStringList materials;
    QStringList runs;
    QList<PlantColumn> columns;
};

Kind kindOf(PanelKind kind)
{
    const auto col = [](const char *header, const char *field, int width) {
        return PlantColumn{QString::fromUtf8(header), QString::fromUtf8(field), width};
    };
    const QList<PlantColumn> head = {col("선택", "chk", 1), col("일자", "date", 70), col("번호", "bno", 40),
                                     col("시간", "time", 40)};
    if (kind == PanelKind::SurfaceMoisture)
        return {"판넬표면수", "표면", "tbp12_data", "표면수", kSurfaceListSlot,
                {QStringLiteral("G1표면수"), QStringLiteral("G2표면수"), QStringLiteral("S1표면수"),
                 QStringLiteral("S2표면수"), QStringLiteral("S3표면수")},
                {QStringLiteral("1회시험"), QStringLiteral("2회시험"), QStringLiteral("3회시험"), QStringLiteral("4회시험")},
                head + QList<PlantColumn>{col("S1표", "sms1", 45), col("S2표", "sms2", 45), col("S3표", "sms3", 45),
                                          col("G1표", "smg1", 45), col("G2표", "smg2", 45)}};
    return {"판넬입도율", "입도", "tbp1_data1", "잔류/통과율", kGradingListSlot,
            {QStringLiteral("S1잔류율"), QStringLiteral("S2잔류율"), QStringLiteral("S3잔류율"), QStringLiteral("G1통과율"),
             QStringLiteral("G2통과율")},
            {QStringLiteral("1회시험"), QStringLiteral("2회시험")},
            head + QList<PlantColumn>{col("S1잔", "s1g1", 45), col("S2잔", "s2g2", 45), col("S3잔", "s3g3", 45),
                                      col("G1통", "g1s1", 45), col("G2통", "g2s2", 45)}};
}

// Where a copy goes: the time field, the value fields, the column it comes from, and the
// entry whose back-calculation then runs.
struct CopyTarget {
    QString timeField;
    QStringList valueFields;
    QString source;
    QString page;
    QString box;
};

std::optional<CopyTarget> surfaceTarget(const QString &material, int run)
{
    if (run < 1 || run > 4)
        return std::nullopt;
    const auto coarse = [run](int first, const char *source) {
        const int k = first + run - 1;
        return CopyTarget{QStringLiteral("gtime") + n(k), {QStringLiteral("gp") + n(k), QStringLiteral("ghy") + n(k)},
                          QString::fromUtf8(source), coarsePageOf(k), coarseMoistureBox(k)};
    };
    const auto fine = [run](int first, const char *source) {
        const int k = first + run - 1;
        return CopyTarget{QStringLiteral("time") + n(k), {QStringLiteral("p") + n(k), QStringLiteral("hy") + n(k)},
                          QString::fromUtf8(source), finePageOf(k), fineMoistureBox(k)};
    };
    if (material.contains(u"G1"))
        return coarse(1, "smg1");
    if (material.contains(u"G2"))
        return coarse(5, "smg2");
    if (material.contains(u"S1"))
        return fine(1, "sms1");
    if (material.contains(u"S2"))
        return fine(5, "sms2");
    if (material.contains(u"S3"))
        return fine(9, "sms3");
    return std::nullopt;
}

std::optional<CopyTarget> gradingTarget(const QString &material, int run)
{
    if (run < 1 || run > 2)
        return std::nullopt;
    const auto item = [run](int first, const char *source) {
        const int k = first + run - 1;
        return CopyTarget{QStringLiteral("jtime") + n(k), {QStringLiteral("jp") + n(k)}, QString::fromUtf8(source),
                          kFiveMmPage, fiveMmPercentBox(k)};
    };
    if (material.contains(u"S1"))
        return item(1, "s1g1");
    if (material.contains(u"S2"))
        return item(3, "s2g2");
    if (material.contains(u"S3"))
        return item(9, "s3g3");
    if (material.contains(u"G1"))
        return item(5, "g1s1");
    if (material.contains(u"G2"))
        return item(7, "g2s2");
    return std::nullopt;
}

// "0835" -> "08:35": the first two and the last two characters of the trimmed time.
QString runTime(const QString &batchTime)
{
    const QString t = batchTime.trimmed();
    return t.left(2) + u':' + t.right(2);
}

}  // namespace

PanelPage::PanelPage(PanelKind kind, QWidget *parent)
    : QWidget(parent), kind_(kind), host_(documents::hostForm(parent)), programFolder_(QDir::currentPath())
{
    const Kind k = kindOf(kind);
    setObjectName(QString::fromUtf8(k.page));
    const auto label = [this](const QString &text, const QRect &at) {
        auto *l = new ui::StyledLabel(text, this);
        l->setGeometry(at);
    };
    label(QStringLiteral("생산일자"), QRect(4, 6, 60, 24));
    if (host_) {
        auto *day = new documents::DateField(documents::DateClass::출하일자, *host_, QStringLiteral("*"), {}, this);
        day->setGeometry(66, 6, 110, 24);
        day->installEventFilter(this);
        day_ = day;
    }
    label(QString::fromUtf8(k.title), QRect(4, 36, 120, 22));
    grid_ = new QTableView(this);
    grid_->setObjectName(QString::fromUtf8(k.grid));
    grid_->setGeometry(4, 60, 462, 300);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = new documents::BatchRowsModel(this, k.columns);
    grid_->setModel(model_);
    documents::applyGridLook(grid_, model_->columns());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        if (!at.isValid() || !model_->cursor())
            return;
        model_->setMarked(at.row());
        pv().현레코드위치3 = double(model_->cursor()->recnoAt(at.row()));
    });
    notice_ = new ui::StyledLabel(QString(), this);
    notice_->setObjectName(QStringLiteral("알림"));
    notice_->setGeometry(4, 364, 462, 22);
    notice_->hide();

    label(QStringLiteral("입력할 항목을 선택"), QRect(4, 392, 130, 24));
    material_ = new QComboBox(this);
    material_->setObjectName(QStringLiteral("Combo1"));
    material_->addItems(k.materials);
    material_->setCurrentIndex(kind == PanelKind::SurfaceMoisture ? 2 : 0);
    material_->setGeometry(138, 392, 100, 24);
    run_ = new QComboBox(this);
    run_->setObjectName(QStringLiteral("Combo2"));
    run_->addItems(k.runs);
    run_->setGeometry(242, 392, 90, 24);
    auto *load = new QPushButton(QStringLiteral("불러오기"), this);
    load->setObjectName(QStringLiteral("Command1"));
    load->setGeometry(336, 390, 64, 28);
    connect(load, &QPushButton::clicked, this, [this] { dataload(); });
    auto *input = new QPushButton(QStringLiteral("입력"), this);
    input->setObjectName(QStringLiteral("Command2"));
    input->setGeometry(402, 390, 64, 28);
    connect(input, &QPushButton::clicked, this, [this] { copy(); });
}

bool PanelPage::eventFilter(QObject *watched, QEvent *event)
{
    // The entry step runs as the box takes the focus, before the user types a day.
    if (watched == day_ && event->type() == QEvent::FocusIn)
        dayEntered();
    return QWidget::eventFilter(watched, event);
}

void PanelPage::dayEntered()
{
    if (!host_)
        return;
    store::Cursor &log = host_->table();
    const QDate day = day_->dateValue();
    int line = 0;
    if (log.onRow()) {
        documents::setIfChanged(log, QStringLiteral("tdate"), day);
        line = int(log.number(u"bp"));
        // One commit under the lock; refused, the day waits with the other edits ("저장 대기").
        host_->s_save();
    }
    // The list shown was of another day: nothing is listed until the next load.
    model_->bind(nullptr);
    documents::applyGridLook(grid_, model_->columns());
    pv().v_date = day;
    pv().v_bp = line;
}

QString PanelPage::notice() const
{
    return notice_->isHidden() ? QString() : notice_->text();
}

documents::PlantRead PanelPage::dataload()
{
    if (!host_)
        return {};
    const Kind k = kindOf(kind_);
    store::Session &session = host_->session();
    QDate day;
    int line = 0;
    if (host_->table().onRow()) {
        day = host_->table().date(u"tdate");
        line = int(host_->table().number(u"bp"));
    }
    pv().v_date = day;
    pv().v_bp = line;
    QList<QVariantMap> records;
    const documents::PlantRead read =
        documents::readBatchRecords(pv().nhnd1.integer(), pv().V_법인코드.text(), day, line, &records);
    notice_->setText(read.notice);
    notice_->setVisible(!read.notice.isEmpty());
    if (kind_ == PanelKind::Grading && read.ok() && records.isEmpty()) {
        documents::documentPrompter().inform(host_, host_->spec().caption,
                                             day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("일 자") +
                                                 n(line) + QStringLiteral("호기 데이타가 없습니다!"));
        return read;
    }
    // One row per batch time; the last record of a time stands for it.
    QList<QVariantMap> rows;
    QHash<QString, qsizetype> ofTime;
    for (const QVariantMap &r : std::as_const(records)) {
        const QString time = text::textOf(r.value(QStringLiteral("time"))).trimmed();
        if (const auto it = ofTime.constFind(time); it != ofTime.constEnd()) {
            rows[*it] = r;
        } else {
            ofTime.insert(time, rows.size());
            rows << r;
        }
    }
    model_->bind(nullptr);
    if (session.isOpen(k.slot))
        session.close(k.slot);
    const QString list = QString::fromUtf8(k.list);
    documents::writeBatchWorkTable(session, programFolder_, rows, list);
    store::Cursor &work = session.open(k.slot, list, list, list);
    work.setOrder(store::Order::byFields({QStringLiteral("time")}));
    session.select(documents::kWorkSlot);
    model_->bind(&work);
    if (work.first()) {
        model_->setMarked(0);
        grid_->selectionModel()->setCurrentIndex(model_->index(0, 1),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        pv().현레코드위치3 = double(work.recno());
    }
    return read;
}

void PanelPage::copy()
{
    store::Cursor *list = model_->cursor();
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    if (!host_ || !host_->table().onRow() || !list || !current.isValid())
        return;
    const int run = int(text::leadingNumber(run_->currentText()));
    const auto target = kind_ == PanelKind::SurfaceMoisture ? surfaceTarget(material_->currentText(), run)
                                                            : gradingTarget(material_->currentText(), run);
    if (!target)
        return;
    const qint64 recno = list->recnoAt(current.row());
    store::Cursor &log = host_->table();
    const QString logDay = log.text(u"docuno").trimmed().left(8);
    if (list->valueOf(recno, u"date").toDate().toString(QStringLiteral("yyyyMMdd")) != logDay) {
        documents::documentPrompter().inform(host_, host_->spec().caption,
                                             QStringLiteral("일지 날짜와 생산일자가 다릅니다."));
        return;
    }
    documents::setIfChanged(log, target->timeField, runTime(text::textOf(list->valueOf(recno, u"time"))));
    const double value = list->valueOf(recno, target->source).toDouble();
    for (const QString &field : target->valueFields)
        documents::setIfChanged(log, field, value);
    // The copied value counts as typed: the run's entry draws its readings and recomputes.
    ui::callFormMethod(host_, entryMethod(target->page, target->box));
}

void registerPanelPages()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("판넬표면수"), [](QWidget *parent) -> QWidget * {
        return new PanelPage(PanelKind::SurfaceMoisture, parent);
    });
    ui::RibbonPageRegistry::registerClass(QStringLiteral("판넬입도율"), [](QWidget *parent) -> QWidget * {
        return new PanelPage(PanelKind::Grading, parent);
    });
}

}  // namespace vmz::moisture
