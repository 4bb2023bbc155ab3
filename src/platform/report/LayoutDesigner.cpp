#include "platform/report/LayoutDesigner.h"

#include "platform/report/renderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vmz::report {

namespace {

constexpr int kHandlePixels = 8;
constexpr int kNudge = 100; // 0.5 mm

QString bandName(int code)
{
    switch (code) {
    case kPageHeader:
        return QStringLiteral("페이지 머리");
    case kColumnHeader:
        return QStringLiteral("열 머리");
    case kGroupHeader:
        return QStringLiteral("그룹 머리");
    case kDetail:
        return QStringLiteral("본문");
    case kGroupFooter:
        return QStringLiteral("그룹 바닥");
    case kPageFooter:
        return QStringLiteral("페이지 바닥");
    case kSummary:
        return QStringLiteral("요약");
    default:
        return QStringLiteral("영역 %1").arg(code);
    }
}

QString kindName(const Record &r)
{
    switch (r.objtype) {
    case kSettings:
        return QStringLiteral("양식 설정");
    case kBand:
        return bandName(r.objcode);
    case kLabel:
        return QStringLiteral("라벨");
    case kLine:
        return QStringLiteral("선");
    case kBox:
        return QStringLiteral("상자");
    case kPicture:
        return QStringLiteral("그림");
    case kChart:
        return QStringLiteral("차트");
    case kField:
        return QStringLiteral("필드");
    default:
        return QStringLiteral("기록 %1").arg(r.objtype);
    }
}

QString sampleText(const Record &r)
{
    switch (r.objtype) {
    case kField:
        return QStringLiteral("{%1}").arg(r.expr);
    case kChart:
        return QStringLiteral("차트 {%1}").arg(r.expr);
    case kPicture:
        return QStringLiteral("그림 %1").arg(r.expr);
    default:
        return r.expr;
    }
}

}  // namespace

DesignCanvas::DesignCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

void DesignCanvas::setLayoutModel(Layout *layout)
{
    layout_ = layout;
    selected_ = -1;
    refresh();
}

void DesignCanvas::select(int record)
{
    if (!layout_ || record < 0 || record >= static_cast<int>(layout_->records.size()))
        record = -1;
    if (record == selected_)
        return;
    selected_ = record;
    update();
    emit selectionChanged(selected_);
}

double DesignCanvas::scale() const
{
    return zoom_ * logicalDpiX() / (kUnitsPerCm * 2.54);
}

void DesignCanvas::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.1, 4.0);
    refresh();
}

QPoint DesignCanvas::toWidget(int hpos, int vpos) const
{
    return QPoint(qRound(hpos * scale()), qRound(vpos * scale()));
}

QPoint DesignCanvas::toUnits(const QPoint &p) const
{
    return QPoint(qRound(p.x() / scale()), qRound(p.y() / scale()));
}

int DesignCanvas::bandTop(int record) const
{
    int top = 0;
    for (int i = 0; layout_ && i < static_cast<int>(layout_->records.size()); ++i) {
        const Record &r = layout_->records[i];
        if (!r.isBand())
            continue;
        if (i == record)
            return top;
        top += std::max(0, r.height);
    }
    return top;
}

QRect DesignCanvas::unitRect(const Record &r) const
{
    if (r.isBand()) {
        const int index = static_cast<int>(&r - layout_->records.data());
        return QRect(0, bandTop(index), layout_->paperWidth(), std::max(0, r.height));
    }
    return QRect(r.hpos, r.vpos, r.width, r.height).normalized();
}

void DesignCanvas::refresh()
{
    if (layout_) {
        const int height = std::max(layout_->paperHeight(), bandTop(-1));
        setFixedSize(qRound(layout_->paperWidth() * scale()) + 1, qRound(height * scale()) + 1);
    }
    update();
}

int DesignCanvas::hitTest(const QPoint &units) const
{
    if (!layout_)
        return -1;
    const int tolerance = qRound(4 / scale());
    for (int i = static_cast<int>(layout_->records.size()) - 1; i >= 0; --i) {
        const Record &r = layout_->records[i];
        if (r.isBand() || r.objtype == kSettings)
            continue;
        if (unitRect(r).adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(units))
            return i;
    }
    for (int i = 0; i < static_cast<int>(layout_->records.size()); ++i) {
        const Record &r = layout_->records[i];
        if (r.isBand() && unitRect(r).contains(units))
            return i;
    }
    return -1;
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!layout_)
        return;
    painter.save();
    painter.scale(scale(), scale());
    QPen bandPen(QColor(150, 150, 220));
    bandPen.setCosmetic(true);
    bandPen.setStyle(Qt::DashLine);
    QFont bandFont(QStringLiteral("NanumGothic"));
    bandFont.setPixelSize(qRound(7 * kUnitsPerPoint));
    for (int i = 0; i < static_cast<int>(layout_->records.size()); ++i) {
        const Record &r = layout_->records[i];
        if (!r.isBand())
            continue;
        const QRect band = unitRect(r);
        painter.setPen(bandPen);
        painter.drawLine(band.left(), band.top() + band.height(), band.left() + band.width(),
                         band.top() + band.height());
        painter.setFont(bandFont);
        painter.setPen(QColor(120, 120, 200));
        painter.drawText(QRect(band.left() + 100, band.top() + band.height() - 700, 10000, 700),
                         Qt::AlignLeft | Qt::AlignVCenter, bandName(r.objcode));
    }
    for (const auto &r : layout_->records) {
        if (r.isBand() || r.objtype == kSettings)
            continue;
        const QRect box = unitRect(r);
        if (r.objtype == kPicture || r.objtype == kChart) {
            QPen frame(Qt::darkGray);
            frame.setCosmetic(true);
            painter.setPen(frame);
            painter.drawRect(box);
            Record asText = r;
            asText.objtype = kLabel;
            asText.align = HAlign::Center;
            paintRecord(painter, asText, box, sampleText(r));
        } else {
            paintRecord(painter, r, QRect(r.hpos, r.vpos, r.width, r.height), sampleText(r));
        }
    }
    painter.restore();
    if (selected_ >= 0 && selected_ < static_cast<int>(layout_->records.size())) {
        const Record &r = layout_->records[selected_];
        if (r.objtype != kSettings) {
            const QRect u = unitRect(r);
            const QRect w(toWidget(u.left(), u.top()), toWidget(u.right(), u.bottom()));
            QPen sel(QColor(0, 120, 215));
            sel.setStyle(Qt::DashLine);
            painter.setPen(sel);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(w);
            painter.fillRect(QRect(w.bottomRight() - QPoint(kHandlePixels / 2, kHandlePixels / 2),
                                   QSize(kHandlePixels, kHandlePixels)),
                             QColor(0, 120, 215));
        }
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    if (!layout_ || event->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPoint units = toUnits(event->position().toPoint());
    drag_ = Drag::None;
    dragged_ = false;
    if (selected_ >= 0) {
        const QRect u = unitRect(layout_->records[selected_]);
        const QPoint corner = toWidget(u.right(), u.bottom());
        if ((event->position().toPoint() - corner).manhattanLength() <= kHandlePixels)
            drag_ = Drag::Resize;
    }
    if (drag_ == Drag::None) {
        select(hitTest(units));
        if (selected_ >= 0 && !layout_->records[selected_].isBand())
            drag_ = Drag::Move;
    }
    if (drag_ != Drag::None) {
        dragStart_ = units;
        dragOrigin_ = layout_->records[selected_];
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!layout_ || drag_ == Drag::None || selected_ < 0)
        return;
    const QPoint delta = toUnits(event->position().toPoint()) - dragStart_;
    Record &r = layout_->records[selected_];
    if (drag_ == Drag::Move) {
        r.hpos = dragOrigin_.hpos + delta.x();
        r.vpos = dragOrigin_.vpos + delta.y();
    } else if (r.isBand()) {
        r.height = std::max(0, dragOrigin_.height + delta.y());
    } else {
        r.width = dragOrigin_.width + delta.x();
        r.height = dragOrigin_.height + delta.y();
        // Boxes and texts keep a size; lines may run in any direction.
        if (r.objtype != kLine) {
            r.width = std::max(r.width, 100);
            r.height = std::max(r.height, 100);
        }
    }
    dragged_ = true;
    refresh();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool edited = dragged_ && selected_ >= 0;
    drag_ = Drag::None;
    dragged_ = false;
    if (edited)
        emit recordEdited(selected_);
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    if (!layout_ || selected_ < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Record &r = layout_->records[selected_];
    const bool object = !r.isBand() && r.objtype != kSettings;
    switch (event->key()) {
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!object)
            break;
        r.hpos += event->key() == Qt::Key_Left ? -kNudge : event->key() == Qt::Key_Right ? kNudge : 0;
        r.vpos += event->key() == Qt::Key_Up ? -kNudge : event->key() == Qt::Key_Down ? kNudge : 0;
        refresh();
        emit recordEdited(selected_);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

namespace {

QPushButton *button(const QString &text, const char *name, QWidget *parent, QBoxLayout *row)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

QSpinBox *unitSpin(const char *name, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(-200000, 200000);
    s->setSingleStep(100);
    s->setKeyboardTracking(false);
    return s;
}

}  // namespace

LayoutDesigner::LayoutDesigner(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    resize(1200, 1000);
    auto *outer = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    outer->addLayout(bar);
    connect(button(QStringLiteral("열기"), "openButton", this, bar), &QPushButton::clicked, this,
            &LayoutDesigner::chooseAndOpen);
    connect(button(QStringLiteral("저장"), "saveButton", this, bar), &QPushButton::clicked, this,
            &LayoutDesigner::saveLayout);
    bar->addSpacing(16);
    const struct {
        const char *text;
        const char *name;
        int objtype;
    } adds[] = {{"라벨", "addLabelButton", kLabel},   {"필드", "addFieldButton", kField},
                {"선", "addLineButton", kLine},       {"상자", "addBoxButton", kBox},
                {"그림", "addPictureButton", kPicture}, {"차트", "addChartButton", kChart}};
    for (const auto &a : adds) {
        const int objtype = a.objtype;
        connect(button(QString::fromUtf8(a.text), a.name, this, bar), &QPushButton::clicked, this,
                [this, objtype] { addObject(objtype); });
    }
    connect(button(QStringLiteral("삭제"), "deleteButton", this, bar), &QPushButton::clicked,
            this, &LayoutDesigner::deleteSelected);
    bar->addStretch();
    connect(button(QStringLiteral("닫기"), "closeButton", this, bar), &QPushButton::clicked,
            this, &LayoutDesigner::reject);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new DesignCanvas(scroll_);
    scroll_->setWidget(canvas_);
    body->addWidget(scroll_, 1);

    auto *panel = new QWidget(this);
    panel->setFixedWidth(300);
    auto *form = new QFormLayout(panel);
    kindLabel_ = new QLabel(panel);
    kindLabel_->setObjectName(QStringLiteral("kindLabel"));
    form->addRow(QStringLiteral("종류"), kindLabel_);
    exprEdit_ = new QLineEdit(panel);
    exprEdit_->setObjectName(QStringLiteral("exprEdit"));
    exprEdit_->setToolTip(QStringLiteral("라벨은 글자, 필드와 차트는 값의 이름, 그림은 파일 이름"));
    form->addRow(QStringLiteral("내용"), exprEdit_);
    fontEdit_ = new QLineEdit(panel);
    fontEdit_->setObjectName(QStringLiteral("fontEdit"));
    form->addRow(QStringLiteral("글꼴"), fontEdit_);
    fontSizeSpin_ = new QDoubleSpinBox(panel);
    fontSizeSpin_->setObjectName(QStringLiteral("fontSizeSpin"));
    fontSizeSpin_->setRange(1, 200);
    fontSizeSpin_->setDecimals(1);
    fontSizeSpin_->setKeyboardTracking(false);
    form->addRow(QStringLiteral("크기(pt)"), fontSizeSpin_);
    boldCheck_ = new QCheckBox(QStringLiteral("굵게"), panel);
    boldCheck_->setObjectName(QStringLiteral("boldCheck"));
    italicCheck_ = new QCheckBox(QStringLiteral("기울임"), panel);
    italicCheck_->setObjectName(QStringLiteral("italicCheck"));
    auto *styles = new QHBoxLayout;
    styles->addWidget(boldCheck_);
    styles->addWidget(italicCheck_);
    form->addRow(QString(), styles);
    alignCombo_ = new QComboBox(panel);
    alignCombo_->setObjectName(QStringLiteral("alignCombo"));
    alignCombo_->addItem(QStringLiteral("왼쪽"), static_cast<int>(HAlign::Left));
    alignCombo_->addItem(QStringLiteral("가운데"), static_cast<int>(HAlign::Center));
    alignCombo_->addItem(QStringLiteral("오른쪽"), static_cast<int>(HAlign::Right));
    form->addRow(QStringLiteral("정렬"), alignCombo_);
    hposSpin_ = unitSpin("hposSpin", panel);
    vposSpin_ = unitSpin("vposSpin", panel);
    widthSpin_ = unitSpin("widthSpin", panel);
    heightSpin_ = unitSpin("heightSpin", panel);
    form->addRow(QStringLiteral("가로 위치"), hposSpin_);
    form->addRow(QStringLiteral("세로 위치"), vposSpin_);
    form->addRow(QStringLiteral("너비"), widthSpin_);
    form->addRow(QStringLiteral("높이"), heightSpin_);
    decimalsSpin_ = new QSpinBox(panel);
    decimalsSpin_->setObjectName(QStringLiteral("decimalsSpin"));
    decimalsSpin_->setRange(-1, 9);
    decimalsSpin_->setSpecialValueText(QStringLiteral("없음"));
    decimalsSpin_->setKeyboardTracking(false);
    form->addRow(QStringLiteral("소수 자리"), decimalsSpin_);
    dateFormEdit_ = new QLineEdit(panel);
    dateFormEdit_->setObjectName(QStringLiteral("dateFormEdit"));
    dateFormEdit_->setPlaceholderText(QStringLiteral("yyyy.MM.dd"));
    form->addRow(QStringLiteral("날짜 형식"), dateFormEdit_);
    printWhenNameEdit_ = new QLineEdit(panel);
    printWhenNameEdit_->setObjectName(QStringLiteral("printWhenNameEdit"));
    printWhenNameEdit_->setToolTip(QStringLiteral("이 이름의 값이 아래 값과 같을 때만 인쇄합니다 (비우면 항상)"));
    form->addRow(QStringLiteral("인쇄 조건"), printWhenNameEdit_);
    printWhenValueEdit_ = new QLineEdit(panel);
    printWhenValueEdit_->setObjectName(QStringLiteral("printWhenValueEdit"));
    form->addRow(QStringLiteral("조건 값"), printWhenValueEdit_);
    form->addRow(new QLabel(QStringLiteral("단위: 1/2000 cm (2000 = 1 cm)"), panel));
    body->addWidget(panel);

    // The user edited the panel: write the record.
    connect(exprEdit_, &QLineEdit::editingFinished, this, &LayoutDesigner::applyPanel);
    connect(fontEdit_, &QLineEdit::editingFinished, this, &LayoutDesigner::applyPanel);
    connect(fontSizeSpin_, &QDoubleSpinBox::valueChanged, this, &LayoutDesigner::applyPanel);
    connect(boldCheck_, &QCheckBox::toggled, this, &LayoutDesigner::applyPanel);
    connect(italicCheck_, &QCheckBox::toggled, this, &LayoutDesigner::applyPanel);
    for (QLineEdit *e : {dateFormEdit_, printWhenNameEdit_, printWhenValueEdit_})
        connect(e, &QLineEdit::editingFinished, this, &LayoutDesigner::applyPanel);
    connect(alignCombo_, &QComboBox::currentIndexChanged, this, &LayoutDesigner::applyPanel);
    for (QSpinBox *s : {hposSpin_, vposSpin_, widthSpin_, heightSpin_, decimalsSpin_})
        connect(s, &QSpinBox::valueChanged, this, &LayoutDesigner::applyPanel);

    // The record changed underneath (mouse, keys): refresh the panel.
    connect(canvas_, &DesignCanvas::selectionChanged, this, &LayoutDesigner::showRecord);
    connect(canvas_, &DesignCanvas::recordEdited, this, [this](int record) {
        markModified();
        showRecord(record);
    });
    connect(canvas_, &DesignCanvas::deleteRequested, this, &LayoutDesigner::deleteSelected);

    layout_ = Layout::blank();
    canvas_->setLayoutModel(&layout_);
    showRecord(-1);
    updateTitle();
}

bool LayoutDesigner::openLayout(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        layout_ = Layout::blank();
        layout_.folder = QFileInfo(path).absolutePath();
    } else {
        QString error;
        auto loaded = Layout::load(path, &error);
        if (!loaded) {
            QMessageBox::warning(this, QStringLiteral("양식 열기"), error);
            return false;
        }
        layout_ = std::move(*loaded);
    }
    path_ = path;
    modified_ = false;
    canvas_->setLayoutModel(&layout_);
    showRecord(-1);
    updateTitle();
    return true;
}

bool LayoutDesigner::saveLayout()
{
    if (path_.isEmpty()) {
        const QString chosen = QFileDialog::getSaveFileName(
            this, QStringLiteral("양식 저장"), QString(), QStringLiteral("보고서 양식 (*.json)"));
        if (chosen.isEmpty())
            return false;
        return saveLayoutAs(chosen);
    }
    return saveLayoutAs(path_);
}

bool LayoutDesigner::saveLayoutAs(const QString &path)
{
    QString error;
    if (!layout_.save(path, &error)) {
        QMessageBox::warning(this, QStringLiteral("양식 저장"), error);
        return false;
    }
    path_ = path;
    modified_ = false;
    updateTitle();
    return true;
}

int LayoutDesigner::selectedRecord() const
{
    return canvas_->selected();
}

void LayoutDesigner::selectRecord(int record)
{
    canvas_->select(record);
}

int LayoutDesigner::addObject(int objtype)
{
    Record r;
    r.objtype = objtype;
    // In the middle of the part of the paper the user sees.
    const QPoint topLeft = canvas_->toUnits(
        QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value()));
    const QPoint size =
        canvas_->toUnits(QPoint(scroll_->viewport()->width(), scroll_->viewport()->height()));
    const QPoint centre = topLeft + size / 2;
    r.hpos = std::clamp(centre.x() - 2000, 0, std::max(0, layout_.paperWidth() - 4000));
    r.vpos = std::clamp(centre.y() - 500, 0, std::max(0, layout_.paperHeight() - 1000));
    switch (objtype) {
    case kLabel:
        r.expr = QStringLiteral("라벨");
        r.width = 4000;
        r.height = 800;
        break;
    case kField:
        r.expr = QStringLiteral("name");
        r.width = 4000;
        r.height = 800;
        break;
    case kLine:
        r.width = 6000;
        r.height = 0;
        break;
    case kPicture:
    case kChart:
        r.width = 8000;
        r.height = 6000;
        break;
    default:
        r.width = 4000;
        r.height = 2000;
        break;
    }
    layout_.records.push_back(r);
    const int index = static_cast<int>(layout_.records.size()) - 1;
    markModified();
    canvas_->refresh();
    canvas_->select(index);
    return index;
}

void LayoutDesigner::deleteSelected()
{
    const int index = canvas_->selected();
    if (index < 0 || layout_.records[index].objtype == kSettings)
        return;
    canvas_->select(-1);
    layout_.records.erase(layout_.records.begin() + index);
    markModified();
    canvas_->refresh();
}

bool LayoutDesigner::confirmDiscard()
{
    if (!modified_)
        return true;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("양식 설계"), QStringLiteral("변경된 양식을 저장하시겠습니까?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    return answer == QMessageBox::No || saveLayout();
}

void LayoutDesigner::reject()
{
    if (confirmDiscard())
        QDialog::reject();
}

void LayoutDesigner::showRecord(int record)
{
    loading_ = true;
    const bool valid = record >= 0 && record < static_cast<int>(layout_.records.size());
    const Record r = valid ? layout_.records[record] : Record{};
    const bool object = valid && !r.isBand() && r.objtype != kSettings;
    const bool text = object && (r.objtype == kLabel || r.objtype == kField || r.objtype == kChart);
    kindLabel_->setText(valid ? kindName(r) : QString());
    exprEdit_->setText(valid ? r.expr : QString());
    exprEdit_->setEnabled(valid && r.objtype != kLine && r.objtype != kBox);
    fontEdit_->setText(r.font);
    fontSizeSpin_->setValue(r.fontSize);
    boldCheck_->setChecked(r.bold);
    italicCheck_->setChecked(r.italic);
    alignCombo_->setCurrentIndex(alignCombo_->findData(static_cast<int>(r.align)));
    for (QWidget *w : {static_cast<QWidget *>(fontEdit_), static_cast<QWidget *>(fontSizeSpin_),
                       static_cast<QWidget *>(boldCheck_), static_cast<QWidget *>(italicCheck_),
                       static_cast<QWidget *>(alignCombo_)})
        w->setEnabled(text);
    hposSpin_->setValue(r.hpos);
    vposSpin_->setValue(r.vpos);
    widthSpin_->setValue(r.width);
    heightSpin_->setValue(r.height);
    hposSpin_->setEnabled(object);
    vposSpin_->setEnabled(object);
    widthSpin_->setEnabled(object);
    heightSpin_->setEnabled(object || (valid && r.isBand()));
    decimalsSpin_->setValue(r.format.decimals);
    decimalsSpin_->setEnabled(object && r.objtype == kField);
    dateFormEdit_->setText(r.format.dateForm);
    dateFormEdit_->setEnabled(object && r.objtype == kField);
    printWhenNameEdit_->setText(r.printWhen.name);
    printWhenValueEdit_->setText(r.printWhen.equals);
    printWhenNameEdit_->setEnabled(object);
    printWhenValueEdit_->setEnabled(object);
    loading_ = false;
}

void LayoutDesigner::applyPanel()
{
    if (loading_)
        return;
    const int index = canvas_->selected();
    if (index < 0 || index >= static_cast<int>(layout_.records.size()))
        return;
    Record &r = layout_.records[index];
    const Record before = r;
    if (exprEdit_->isEnabled())
        r.expr = exprEdit_->text();
    if (fontEdit_->isEnabled()) {
        r.font = fontEdit_->text().trimmed();
        r.fontSize = fontSizeSpin_->value();
        r.bold = boldCheck_->isChecked();
        r.italic = italicCheck_->isChecked();
        r.align = static_cast<HAlign>(alignCombo_->currentData().toInt());
    }
    if (hposSpin_->isEnabled()) {
        r.hpos = hposSpin_->value();
        r.vpos = vposSpin_->value();
        r.width = widthSpin_->value();
    }
    if (heightSpin_->isEnabled())
        r.height = heightSpin_->value();
    if (decimalsSpin_->isEnabled()) {
        r.format.decimals = decimalsSpin_->value();
        r.format.dateForm = dateFormEdit_->text().trimmed();
    }
    if (printWhenNameEdit_->isEnabled()) {
        r.printWhen.name = printWhenNameEdit_->text().trimmed();
        r.printWhen.equals = printWhenValueEdit_->text().trimmed();
    }
    if (r == before)
        return;
    markModified();
    canvas_->refresh();
}

void LayoutDesigner::markModified()
{
    if (modified_)
        return;
    modified_ = true;
    updateTitle();
}

void LayoutDesigner::updateTitle()
{
    const QString name = path_.isEmpty() ? QStringLiteral("새 양식") : QFileInfo(path_).completeBaseName();
    setWindowTitle(QStringLiteral("보고서 양식 설계 - %1%2").arg(name, modified_ ? QStringLiteral(" *") : QString()));
}

void LayoutDesigner::chooseAndOpen()
{
    if (!confirmDiscard())
        return;
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("양식 열기"), layout_.folder, QStringLiteral("보고서 양식 (*.json)"));
    if (!chosen.isEmpty())
        openLayout(chosen);
}

void openLayoutDesigner(const QString &path, QWidget *parent)
{
    LayoutDesigner designer(parent);
    if (designer.openLayout(path))
        designer.exec();
}

}  // namespace vmz::report
