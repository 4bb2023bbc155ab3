#include "shell/std_resizer.h"

#include "shell/pub_var.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <cmath>

namespace vmz::shell {

namespace {

const char *const kWidth = "nOriginalWidth";
const char *const kHeight = "nOriginalHeight";
const char *const kTop = "nOriginalTop";
const char *const kLeft = "nOriginalLeft";
const char *const kFontSize = "nOriginalFontSize";
const char *const kColumnWidths = "nOriginalColumnWidths";

void recordOnce(QObject *o, const char *name, const QVariant &value)
{
    if (!o->property(name).isValid())
        o->setProperty(name, value);
}

bool isListBox(const QObject *o)
{
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QListView *>(o);
}

bool isGrid(const QObject *o)
{
    return qobject_cast<const QTableView *>(o);
}

bool isEditBox(const QObject *o)
{
    return qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QTextEdit *>(o);
}

// The controls a control holds: the pages of a page frame, the controls of a page or a
// container. A grid's or a list's own parts are not controls of the form.
QList<QWidget *> heldControls(QObject *control)
{
    if (auto *frame = qobject_cast<QTabWidget *>(control)) {
        QList<QWidget *> pages;
        for (int i = 0; i < frame->count(); ++i)
            pages << frame->widget(i);
        return pages;
    }
    if (qobject_cast<QAbstractItemView *>(control) || qobject_cast<QComboBox *>(control) || isEditBox(control))
        return {};
    return control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

int rounded(double v)
{
    return static_cast<int>(std::lround(v));
}

}  // namespace

stdResizer::stdResizer(QWidget *host, QSize screen) : QObject(host), host_(host)
{
    if (!screen.isValid()) {
        QScreen *scr = host->screen() ? host->screen() : QGuiApplication::primaryScreen();
        screen = scr ? scr->geometry().size() : QSize(1920, 1080);
    }
    PubVar &g = pv();
    g.declare(QStringLiteral("v_wt")) = screen.width();
    g.declare(QStringLiteral("v_ht")) = screen.height();
    recordOnce(host, kHeight, host->height());
    recordOnce(host, kWidth, host->width());
    if (host->minimumWidth() == 0)
        host->setMinimumWidth(host->width() / 2);
    if (host->minimumHeight() == 0)
        host->setMinimumHeight(host->height() / 2);
    for (QWidget *control : heldControls(host))
        saveoriginaldimensions(control);
}

void stdResizer::saveoriginaldimensions(QObject *control)
{
    auto *w = qobject_cast<QWidget *>(control);
    if (!w)
        return;  // carries no place, size or font
    recordOnce(w, kWidth, w->width());
    recordOnce(w, kHeight, w->height());
    recordOnce(w, kTop, w->y());
    recordOnce(w, kLeft, w->x());
    recordOnce(w, kFontSize, w->font().pointSizeF());
    if (isListBox(w))
        recordOnce(w, kColumnWidths, w->property("ColumnWidths").toString());
    for (QWidget *held : heldControls(w))
        saveoriginaldimensions(held);
}

void stdResizer::adjustcontrols(QObject *target)
{
    QObject *object = target ? target : host_;
    if (!host_->property(kWidth).isValid() || !host_->property(kHeight).isValid())
        return;
    PubVar &g = pv();
    const double width = g.var(QStringLiteral("v_wt")).number() - g.vleft.number();
    const double height = g.var(QStringLiteral("v_ht")).number() - g.vtop.number() - 40;
    const double widthRatio = width / host_->property(kWidth).toDouble();
    const double heightRatio = height / host_->property(kHeight).toDouble();
    host_->setGeometry(g.vleft.integer(), g.vtop.integer(), rounded(width), rounded(height));
    const bool updates = host_->updatesEnabled();
    host_->setUpdatesEnabled(false);
    for (QWidget *control : heldControls(object))
        resizecontrols(control, widthRatio, heightRatio);
    host_->setUpdatesEnabled(updates);
}

void stdResizer::resizecontrols(QObject *control, double widthRatio, double heightRatio)
{
    auto *w = qobject_cast<QWidget *>(control);
    if (!w)
        return;
    auto recorded = [w](const char *name, int now) {
        const QVariant v = w->property(name);
        return v.isValid() ? v.toDouble() : static_cast<double>(now);
    };
    auto has = [w](const char *name) { return w->property(name).isValid(); };
    const int left = has(kLeft) ? rounded(recorded(kLeft, w->x()) * widthRatio) : w->x();
    const int top = has(kTop) ? rounded(recorded(kTop, w->y()) * heightRatio) : w->y();
    const int width = has(kWidth) ? rounded(recorded(kWidth, w->width()) * widthRatio) : w->width();
    const int height = has(kHeight) ? rounded(recorded(kHeight, w->height()) * heightRatio) : w->height();
    w->setGeometry(left, top, width, height);
    if (has(kFontSize) && !isGrid(w) && !isEditBox(w) && !qobject_cast<QListView *>(w)) {
        QFont f = w->font();
        // The whole part, at least 1: fonts follow the width ratio and are cut, not rounded.
        f.setPointSize(std::max(1, static_cast<int>(std::floor(recorded(kFontSize, 0) * widthRatio))));
        w->setFont(f);
    }
    if (isListBox(w) && has(kColumnWidths)) {
        const QString widths = w->property(kColumnWidths).toString();
        const int columns = w->property("ColumnCount").toInt();
        w->setProperty("ColumnWidths", columns < 2 ? QString::number(width) : scaledColumnWidths(widths, widthRatio));
    }
    for (QWidget *held : heldControls(w))
        resizecontrols(held, widthRatio, heightRatio);
}

QString stdResizer::scaledColumnWidths(const QString &widths, double ratio)
{
    QStringList out;
    for (const QString &part : widths.split(u',', Qt::SkipEmptyParts))
        out << QString::number(rounded(part.trimmed().toDouble() * ratio));
    return out.join(u',');
}

}  // namespace vmz::shell
