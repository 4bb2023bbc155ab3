#include "moisture/SurfaceMoisturePage.h"

#include "documents/DateField.h"
#include "documents/ShipmentGrid.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/page_host.h"
#include "mix/mix_data.h"
#include "moisture/daily_log_calc.h"
#include "platform/store/store.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace vmz::moisture {

using shell::pv;

namespace {

constexpr int kLogSlot = 20;

QList<documents::PlantColumn> logColumns()
{
    return {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80}, {QStringLiteral("일자"), QStringLiteral("tdate"), 80},
            {QStringLiteral("TM1"), QStringLiteral("time1"), 38},       {QStringLiteral("표S1"), QStringLiteral("p1"), 38},
            {QStringLiteral("표S2"), QStringLiteral("p5"), 38},         {QStringLiteral("표G1"), QStringLiteral("gp1"), 38},
            {QStringLiteral("표G2"), QStringLiteral("gp5"), 38},        {QStringLiteral("S1잔"), QStringLiteral("jp1"), 38},
            {QStringLiteral("S2잔"), QStringLiteral("jp3"), 38},        {QStringLiteral("G1통"), QStringLiteral("jp5"), 38},
            {QStringLiteral("G2통"), QStringLiteral("jp7"), 38}};
}

const QString kRecno = QStringLiteral("_recno");

}  // namespace

SurfaceMoisturePage::SurfaceMoisturePage(QWidget *parent) : QWidget(parent), host_(documents::hostForm(parent))
{
    setObjectName(kSurfaceMoisturePage);
    auto *label = new ui::StyledLabel(QStringLiteral("시험일자"), this);
    label->setGeometry(4, 4, 60, 22);
    if (host_) {
        // The class's handlers are off: the box writes cdate and nothing else.
        auto *date = new documents::DateField(documents::DateClass::출하일자, *host_, QStringLiteral("cdate"),
                                              QStringLiteral("출하일자1"), this);
        date->setGeometry(68, 4, 110, 22);
        connect(host_, &documents::TestForm::refreshed, this, [this] { followDay(); });
    }
    grid_ = new documents::PlantGrid(QStringLiteral("표면"), this);
    grid_->showRows(logColumns(), {}, -1);
    int width = 4;
    for (const documents::PlantColumn &c : logColumns())
        width += int(c.width * (pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0));
    gridWidth_ = width + 20;
    grid_->setGeometry(4, 30, gridWidth_, 150);
    grid_->rowChosen = [this](int row) {
        picked_ = row;
        pv().현레코드위치1 = rows_.value(row).value(kRecno).toDouble();
    };
    auto *enter = new QPushButton(QStringLiteral("표면수입력"), this);
    enter->setObjectName(QStringLiteral("표면수입력"));
    enter->setGeometry(grid_->geometry().right() + 8, 30, 96, 28);
    enter_ = enter;
    connect(enter, &QPushButton::clicked, this, &SurfaceMoisturePage::apply);
    // Would fill the grid from the plant's batch records; the link fetches nothing.
    auto *fetch = new QPushButton(QStringLiteral("불러오기"), this);
    fetch->setObjectName(QStringLiteral("불러오기"));
    fetch->setGeometry(enter->geometry().translated(0, 34));
    fetch->hide();
    fetch_ = fetch;
    connect(fetch, &QPushButton::clicked, this, [] { mix::netconn(); });
}

void SurfaceMoisturePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int room = width() - 4 - 8 - 96 - 4;
    grid_->setGeometry(4, 30, std::max(120, std::min(gridWidth_, room)), std::min(150, std::max(60, height() - 34)));
    enter_->move(grid_->geometry().right() + 8, 30);
    fetch_->move(enter_->geometry().translated(0, 34).topLeft());
}

void SurfaceMoisturePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followDay();
}

bool SurfaceMoisturePage::followDay()
{
    if (!host_)
        return false;
    store::Cursor &doc = host_->table();
    const QDate day = doc.onRow() && doc.hasField(u"tdate") ? doc.date(u"tdate") : QDate();
    if (listed_ && day == day_)
        return false;
    listed_ = true;
    day_ = day;
    rows_.clear();
    store::Session &session = host_->session();
    if (session.isOpen(kLogSlot) && day.isValid()) {
        store::Cursor &log = session.slot(kLogSlot);
        // Logs written at another workstation since the last list count too.
        log.refreshIfChanged();
        const qint64 at = log.onRow() ? log.recno() : 0;
        const QStringList fields = log.fieldNames();
        for (bool on = log.first(); on; on = log.next()) {
            if (log.date(u"tdate") != day)
                continue;
            QVariantMap row;
            for (const QString &f : fields)
                row.insert(f.toLower(), log.value(f));
            row.insert(kRecno, log.recno());
            rows_ << row;
        }
        if (at > 0)
            log.go(at);
    }
    session.select(1);
    // Logs of one day keep their document-number order; the last one is picked.
    std::stable_sort(rows_.begin(), rows_.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("docuno")).toString() < b.value(QStringLiteral("docuno")).toString();
    });
    picked_ = int(rows_.size()) - 1;
    grid_->showRows(logColumns(), rows_, picked_);
    pv().현레코드위치1 = picked_ >= 0 ? rows_[picked_].value(kRecno).toDouble() : 0.0;
    return true;
}

void SurfaceMoisturePage::apply()
{
    if (!host_ || followDay())
        return;
    host_->session().select(1);
    store::Cursor &doc = host_->table();
    if (picked_ < 0 || picked_ >= rows_.size() || !doc.onRow())
        return;
    QStringList texts;
    for (const QString &f : mixingTimeFields(host_->spec().name))
        texts << (doc.hasField(f) ? doc.text(f) : QString());
    const std::optional<int> batch = texts.isEmpty() ? std::nullopt : batchMinutes(texts);
    if (!batch) {
        documents::documentPrompter().inform(host_, host_->spec().caption, QStringLiteral("혼합시간이 없습니다."));
        return;
    }
    for (const auto &[field, value] : moistureSettings(rows_[picked_], *batch))
        if (doc.hasField(field))
            documents::setIfChanged(doc, field, value);
    documents::runOnHost(this, QStringLiteral("화면계산표시"));
    if (host_ && host_->grid())
        host_->grid()->setFocus();
}

void registerSurfaceMoisturePage()
{
    ui::RibbonPageRegistry::registerClass(kSurfaceMoisturePage,
                                          [](QWidget *parent) -> QWidget * { return new SurfaceMoisturePage(parent); });
}

}  // namespace vmz::moisture
