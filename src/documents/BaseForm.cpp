#include "documents/BaseForm.h"

#include "documents/DateField.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "shell/pub_var.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>

#include <stdexcept>

namespace vmz::documents {

BaseForm::BaseForm(store::Session &session, QWidget *parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("기초폼"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
}

MixBrowGrid::MixBrowGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("mixbrow"));
    setModel(new QStandardItemModel(0, 20, this));
}

SengsanGrid::SengsanGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("sengsan"));
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("서류번호"), QStringLiteral("작성일자")});
    setModel(model_);
}

void SengsanGrid::fill(store::Session &session)
{
    model_->removeRows(0, model_->rowCount());
    if (!session.isOpen(kWorkSlot))
        return;
    store::Cursor &c = session.slot(kWorkSlot);
    for (int i = 0; i < c.count(); ++i) {
        const qint64 r = c.recnoAt(i);
        model_->appendRow({new QStandardItem(text::trimBoth(c.valueOf(r, u"docuno").toString())),
                           new QStandardItem(text::dateText(c.valueOf(r, u"tdate").toDate()))});
    }
}

GradingGraphFrame::GradingGraphFrame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("골재입도그래프"));
    setMinimumSize(320, 240);
}

QStringList GradingGraphFrame::sieveMarks()
{
    return {QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("20"),
            QStringLiteral("13"), QStringLiteral("10"), QStringLiteral("5.0"), QStringLiteral("2.5")};
}

void GradingGraphFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect plot = rect().adjusted(48, 28, -16, -40);
    p.drawText(QRect(0, 4, width(), 20), Qt::AlignCenter, QStringLiteral("입도그래프"));
    p.drawRect(plot);
    for (int v = 0; v <= 100; v += 10) {
        const int y = plot.bottom() - plot.height() * v / 100;
        p.drawLine(plot.left() - 4, y, plot.left(), y);
        p.drawText(QRect(0, y - 8, plot.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    const QStringList marks = sieveMarks();
    for (int i = 0; i < marks.size(); ++i) {
        const int x = plot.left() + plot.width() * i / int(marks.size() - 1);
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
        p.drawText(QRect(x - 20, plot.bottom() + 4, 40, 16), Qt::AlignCenter, marks[i]);
    }
    p.drawText(QRect(0, height() - 18, width(), 16), Qt::AlignCenter, QStringLiteral("체크기(mm)"));
    p.save();
    p.translate(12, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-40, -8, 80, 16), Qt::AlignCenter, QStringLiteral("통과율%"));
    p.restore();
}

InitialFinder::InitialFinder(TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form)
{
    setObjectName(QStringLiteral("찾기1"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    const QStringList names = syllables();
    for (int i = 0; i < names.size(); ++i) {
        auto *b = new QPushButton(names[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { find(i); });
    }
}

QStringList InitialFinder::syllables()
{
    return {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다"), QStringLiteral("라"),
            QStringLiteral("마"), QStringLiteral("바"), QStringLiteral("사"), QStringLiteral("아"),
            QStringLiteral("자"), QStringLiteral("차"), QStringLiteral("카"), QStringLiteral("파"),
            QStringLiteral("타"), QStringLiteral("하")};
}

bool InitialFinder::find(int index)
{
    store::Session &s = form_.session();
    if (index < 0 || index >= syllables().size() || !s.isOpen(kWorkSlot))
        return false;
    store::Cursor &c = s.slot(kWorkSlot);
    c.setOrder(store::Order::byFields({QStringLiteral("nap")}));
    const QString syllable = syllables()[index];
    const bool found = c.locateWhere([&](const store::Cursor &row) { return text::prefixEquals(row.text(u"nap"), syllable); });
    shell::pv().현레코드위치 = double(c.recno());
    refreshFormFields(form_);
    update();
    form_.grid()->setFocus();
    return found;
}

LibraryDateFields::LibraryDateFields(const QString &className, TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body())
{
    struct Kind {
        const char16_t *name;
        const char16_t *label;
        QStringList fields;
    };
    const QList<Kind> kinds{
        {u"공시체제조일", u"공시체제조일", {QStringLiteral("tdate")}},
        {u"제작일", nullptr, {QStringLiteral("cdate")}},
        {u"작성일자", u"작성 일자", {QStringLiteral("jdate")}},
        {u"채취일자", u"채취 일자", {QStringLiteral("cdate")}},
        {u"발급일자", u"발급 일자", {QStringLiteral("bdate")}},
        {u"입고일자", u"입고 일자", {QStringLiteral("ndate"), QStringLiteral("ndate1")}},
    };
    const Kind *kind = nullptr;
    for (const Kind &k : kinds)
        if (className == QString::fromUtf16(k.name))
            kind = &k;
    if (!kind)
        throw std::invalid_argument("no date class of that name");
    setObjectName(className + QStringLiteral("1"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (kind->label)
        row->addWidget(new QLabel(QString::fromUtf16(kind->label), this));
    for (const QString &f : kind->fields) {
        auto *box = new DateField(f, f, form, this);
        boxes_ << box;
        row->addWidget(box);
    }
}

}  // namespace vmz::documents
