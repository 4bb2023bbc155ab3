#include "platform/ui/title_bar.h"

#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace vmz::ui {

TitleBar::TitleBar(QWidget *parent, int quickButtons) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleBar"));
    setFixedHeight(34);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 1, 4, 1);
    row->setSpacing(4);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setPixmap(picture({}, 24, QStringLiteral("Q")));
    row->addWidget(logo_);
    if (quickButtons & StyleFileButtons) {
        row->addWidget(
            addPictureButton(QStringLiteral("defaultStyle"), QStringLiteral("D"), QStringLiteral("기본 스타일")));
        row->addWidget(addPictureButton(QStringLiteral("open"), QStringLiteral("O"), QStringLiteral("열기")));
    }
    if (quickButtons & SaveButtons) {
        row->addWidget(addPictureButton(QStringLiteral("save"), QStringLiteral("S"), QStringLiteral("저장")));
        row->addWidget(addPictureButton(QStringLiteral("saveAs"), QStringLiteral("A"), QStringLiteral("다른 이름으로 저장")));
    }
    if (quickButtons & PropertiesButton)
        row->addWidget(
            addPictureButton(QStringLiteral("properties"), QStringLiteral("P"), QStringLiteral("스타일 속성")));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("title"));
    QFont f = title_->font();
    f.setBold(true);
    f.setPointSize(11);
    title_->setFont(f);
    row->addWidget(title_, 1);
    QToolButton *min = addButton(QStringLiteral("minimise"), QStringLiteral("─"), QStringLiteral("최소화"));
    QToolButton *max = addButton(QStringLiteral("maximise"), QStringLiteral("□"), QStringLiteral("최대화"));
    QToolButton *close = addButton(QStringLiteral("close"), QStringLiteral("✕"), QStringLiteral("닫기"));
    row->addWidget(min);
    row->addWidget(max);
    row->addWidget(close);
    connect(min, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(max, &QToolButton::clicked, this,
            [this] { window()->isMaximized() ? window()->showNormal() : window()->showMaximized(); });
    connect(close, &QToolButton::clicked, this, &TitleBar::closeClicked);
    if (QToolButton *b = button(QStringLiteral("properties")))
        connect(b, &QToolButton::clicked, this, &TitleBar::propertiesClicked);
    if (QToolButton *b = button(QStringLiteral("save")))
        connect(b, &QToolButton::clicked, this, &TitleBar::saveClicked);
    if (QToolButton *b = button(QStringLiteral("defaultStyle")))
        connect(b, &QToolButton::clicked, this, &TitleBar::defaultStyleClicked);
    if (QToolButton *b = button(QStringLiteral("open")))
        connect(b, &QToolButton::clicked, this, &TitleBar::openClicked);
    if (QToolButton *b = button(QStringLiteral("saveAs")))
        connect(b, &QToolButton::clicked, this, &TitleBar::saveAsClicked);
}

QToolButton *TitleBar::addButton(const QString &name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton *TitleBar::addPictureButton(const QString &name, const QString &mark, const QString &tip)
{
    QToolButton *b = addButton(name, {}, tip);
    b->setIcon(QIcon(picture({}, 16, mark, QColor(21, 66, 139))));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

void TitleBar::setTitle(const QString &title)
{
    title_->setText(title);
}

QString TitleBar::title() const
{
    return title_->text();
}

void TitleBar::setTitleFont(const QString &family, int pointSize)
{
    QFont f = title_->font();
    f.setFamily(family);
    f.setPointSize(pointSize);
    title_->setFont(f);
}

void TitleBar::setLogo(const QPixmap &picture)
{
    logo_->setPixmap(picture);
}

void TitleBar::addTrailingWidget(QWidget *widget)
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->insertWidget(row->indexOf(title_) + 1, widget);
}

QToolButton *TitleBar::button(const QString &name) const
{
    return findChild<QToolButton *>(name, Qt::FindDirectChildrenOnly);
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !window()->isMaximized()) {
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - dragOffset_);
    QWidget::mouseMoveEvent(event);
}

void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        window()->isMaximized() ? window()->showNormal() : window()->showMaximized();
    QWidget::mouseDoubleClickEvent(event);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    const StyleValues &s = RibbonSettings::instance()->style();
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, s.gradient1);
    g.setColorAt(1, s.ribbonBackground);
    p.fillRect(rect(), g);
    p.setPen(s.lines);
    p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace vmz::ui
