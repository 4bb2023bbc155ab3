#include "platform/ui/styled_widgets.h"

#include "platform/ui/ribbon_settings.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vmz::ui {

void paintBox(QLineEdit *box, const QColor &background)
{
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(%1, %2, %3); }")
                           .arg(background.red())
                           .arg(background.green())
                           .arg(background.blue()));
}

void colourText(QWidget *widget, const QColor &colour)
{
    const QString kind = qobject_cast<QLineEdit *>(widget) ? QStringLiteral("QLineEdit") : QStringLiteral("QLabel");
    widget->setStyleSheet(
        QStringLiteral("%1 { color: rgb(%2, %3, %4); }").arg(kind).arg(colour.red()).arg(colour.green()).arg(colour.blue()));
}

StyledLabel *caption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align, bool wrap)
{
    auto *label = new StyledLabel(text, parent);
    label->setGeometry(at);
    label->setAlignment(align);
    label->setWordWrap(wrap);
    return label;
}

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void LinkLabel::setHot(bool hot)
{
    hot_ = hot;
    QFont f = font();
    f.setUnderline(hot);
    setFont(f);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    setHot(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setHot(false);
    QLabel::leaveEvent(event);
}

Tile::Tile(const QString &caption, QWidget *parent) : QFrame(parent), caption_(caption)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    box->setSpacing(4);
    auto *head = new QHBoxLayout;
    large_ = new QLabel(this);
    large_->setObjectName(QStringLiteral("largePicture"));
    small_ = new QLabel(this);
    small_->setObjectName(QStringLiteral("smallPicture"));
    title_ = new QLabel(caption, this);
    title_->setObjectName(QStringLiteral("caption"));
    QFont tf = title_->font();
    tf.setPointSize(13);
    tf.setBold(true);
    title_->setFont(tf);
    head->addWidget(large_);
    head->addWidget(title_, 1);
    head->addWidget(small_, 0, Qt::AlignTop);
    box->addLayout(head);
    linkBox_ = new QVBoxLayout;
    linkBox_->setSpacing(2);
    linkBox_->setContentsMargins(6, 4, 0, 0);
    box->addLayout(linkBox_);
    box->addStretch(1);
}

void Tile::setPictures(const QPixmap &large, const QPixmap &small)
{
    large_->setPixmap(large);
    small_->setPixmap(small);
}

void Tile::setLinks(const QStringList &links)
{
    for (LinkLabel *l : std::as_const(links_))
        delete l;
    links_.clear();
    for (const QString &text : links) {
        auto *l = new LinkLabel(text, this);
        l->setObjectName(QStringLiteral("link%1").arg(links_.size() + 1));
        linkBox_->addWidget(l);
        links_ << l;
    }
}

QStringList Tile::links() const
{
    QStringList out;
    for (const LinkLabel *l : links_)
        out << l->text();
    return out;
}

void Tile::click()
{
    emit clicked();
}

void Tile::mouseReleaseEvent(QMouseEvent *event)
{
    // The numbered entries are part of the tile: a click on one opens what the tile opens.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void Tile::enterEvent(QEnterEvent *event)
{
    hot_ = true;
    update();
    QFrame::enterEvent(event);
}

void Tile::leaveEvent(QEvent *event)
{
    hot_ = false;
    update();
    QFrame::leaveEvent(event);
}

void Tile::paintEvent(QPaintEvent *)
{
    const StyleValues &s = RibbonSettings::instance()->style();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, hot_ ? s.selection1 : s.gradient1);
    g.setColorAt(1, hot_ ? s.selection2 : s.gradient2);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(path, g);
    p.setPen(s.lines);
    p.drawPath(path);
}

}  // namespace vmz::ui
