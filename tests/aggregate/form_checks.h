#pragma once

// What a test form of the aggregate families keeps to whatever document it shows, looked at
// on the live form: it lies inside the main window's work area, none of its visible boxes,
// labels, buttons or grids lies over another, a document without readings shows no verdict,
// and its print shows none either.
#include "platform/ui/ribbon_window.h"
#include "platform/ui/title_bar.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>

#include <algorithm>

namespace vmz::aggregate::test {

// The main window's work area on a 1920 x 1080 screen: the window spans x 237..1682 and
// y 50..1030, and work forms open at (vleft, vtop + 80) = (230, 230).
inline const QRect kWorkArea(QPoint(230, 150), QPoint(1682, 1030));

// Where the main window places `form` on a 1920 x 1080 screen: at (230, 230), or higher (never
// above y 150) when it would run past the window's bottom.
inline QRect placedOnAFullHdScreen(const QWidget &form)
{
    const QSize size = form.frameGeometry().size();
    const int y = std::max(kWorkArea.top(), std::min(230, kWorkArea.bottom() - size.height() + 1));
    return QRect(QPoint(230, y), size);
}

// Where `w` lies on `form`, in the form's own coordinates.
inline QRect placeOn(const QWidget &w, const QWidget &form)
{
    return QRect(w.mapTo(&form, QPoint(0, 0)), w.size());
}

// The visible pieces of `form` a user reads or clicks: boxes, labels with a text or a frame,
// buttons, lists and grids, page frames. What lies inside one of them (a grid's cells, a
// page's own boxes, the title bar's parts) counts as part of the page, not apart.
inline QList<QWidget *> visiblePieces(QWidget &form)
{
    QList<QWidget *> pieces;
    QWidget *title = nullptr;
    if (auto *window = qobject_cast<ui::RibbonWindow *>(&form))
        title = window->titleBar();
    const auto inside = [&](const QWidget *w, const QWidget *container) {
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (p == container)
                return true;
        return false;
    };
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || w == title || (title && inside(w, title)))
            continue;
        bool piece = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                     || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w)
                     || qobject_cast<QGroupBox *>(w);
        if (auto *label = qobject_cast<QLabel *>(w))
            piece = !label->text().trimmed().isEmpty() || label->frameShape() != QFrame::NoFrame || !label->pixmap().isNull();
        if (piece)
            pieces << w;
    }
    // A piece inside another (a combo's box, a grid's parts, the buttons of an option group, a
    // page of a page frame) belongs to it.
    QList<QWidget *> top;
    for (QWidget *w : pieces) {
        bool contained = false;
        for (QWidget *other : pieces)
            contained = contained || (other != w && inside(w, other));
        if (!contained)
            top << w;
    }
    return top;
}

inline QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return QStringLiteral("label \"%1\"").arg(label->text().simplified());
    return QString::fromLatin1(w->metaObject()->className());
}

// Every pair of visible pieces that lie over each other: "a / b".
inline QStringList overlapsOn(QWidget &form)
{
    const QList<QWidget *> pieces = visiblePieces(form);
    QStringList out;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        for (qsizetype j = i + 1; j < pieces.size(); ++j) {
            const QRect common = placeOn(*pieces[i], form).intersected(placeOn(*pieces[j], form));
            if (common.width() > 0 && common.height() > 0)
                out << nameOf(pieces[i]) + QStringLiteral(" / ") + nameOf(pieces[j]);
        }
    return out;
}

// Whether a text names a verdict ("합  격", "불합격", "적  합", "부적합"), blanks aside.
inline bool holdsVerdict(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text.contains(QStringLiteral("합격")) || text.contains(QStringLiteral("불합")) || text.contains(QStringLiteral("적합"));
}

// The texts of the visible boxes and labels of `form` that hold a verdict.
inline QStringList verdictsShown(QWidget &form)
{
    QStringList out;
    for (QLineEdit *e : form.findChildren<QLineEdit *>())
        if (e->isVisible() && holdsVerdict(e->text()))
            out << e->objectName() + QStringLiteral(": ") + e->text();
    for (QLabel *l : form.findChildren<QLabel *>())
        if (l->isVisible() && holdsVerdict(l->text()) && !l->objectName().isEmpty())
            out << l->objectName() + QStringLiteral(": ") + l->text();
    return out;
}

// Whether a printed page (its text without blanks) shows a verdict word; the layouts' notes
// that say when a test passes ("...일 때 합격으로 판정함", "...이면 합격입니다") are no verdict.
inline bool printsAVerdict(QString dense)
{
    dense.remove(QRegularExpression(QStringLiteral("합격(으로|입니다)")));
    return holdsVerdict(dense);
}

// The error logs the program folder `folder` holds (edbf/*.err).
inline QStringList errorLogsIn(const QString &folder)
{
    return QDir(folder + QStringLiteral("/edbf")).entryList({QStringLiteral("*.err")}, QDir::Files);
}

// The sum of the row revisions of `table`: it grows with every stored change.
inline qint64 revisionsOf(const QString &table)
{
    const auto rows = shell::session().fetch(QStringLiteral("SELECT coalesce(sum(_rev), 0) FROM %1").arg(table)).rows;
    return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
}

}  // namespace vmz::aggregate::test
