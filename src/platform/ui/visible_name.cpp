#include "visible_name.h"

#include "title_bar.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextDocumentFragment>

namespace vmz::ui {

namespace {

constexpr char kNameProperty[] = "vmzVisibleName";

// The widget the box's neighbours are looked for in: its page where it sits on a page of a
// tab strip (the other pages' captions are not beside it), else its window.
const QWidget *screenOf(const QWidget *box)
{
    const QWidget *root = box->window();
    for (const QWidget *p = box->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return p;
    return root;
}

QString plainText(const QLabel *label)
{
    const QString text = Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                            : label->text();
    return text.simplified();
}

// A short text without Hangul right after a box is that box's unit ("g", "%", "(kg)"), not
// the caption of the box after it; a sieve's "5 ㎜" before its boxes is a caption.
bool sameRow(const QRect &a, const QRect &b);

bool isUnit(const QString &text, const QRect &at, const QList<QRect> &boxes)
{
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    if (text.size() > 4 || hangul.match(text).hasMatch())
        return false;
    for (const QRect &b : boxes)
        if (sameRow(b, at) && b.right() <= at.left() + 4 && at.left() - b.right() <= 12)
            return true;
    return false;
}

// A caption: a visible label with a text that is no value the form shows there (a named
// label the form fills, framed or showing a number).
bool isCaption(const QLabel *label, const QWidget *root)
{
    if (!label->isVisibleTo(root))
        return false;
    // The window's title names the form, not a group of its boxes.
    for (const QWidget *p = label->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const TitleBar *>(p))
            return false;
    const QString text = plainText(label);
    if (text.isEmpty())
        return false;
    static const QRegularExpression number(QStringLiteral("^[-+]?[\\d.,\\s]*$"));
    return label->objectName().isEmpty() ||
           (label->frameShape() == QFrame::NoFrame && !number.match(text).hasMatch());
}

// A word that says how a box's value is judged or measured ("이상", "이하", "미만", "±",
// "~ +", "-", "℃ 이상"), standing between boxes: it tells the user what the value means, never
// which box it is.
bool isSenseWord(const QString &text)
{
    static const QRegularExpression sense(
        QStringLiteral("^(?:이상|이하|미만|초과|[±~+:%()\\-]|℃|㎜|mm|㎏|kg|g|㎥|m3|㎝|cm)+$"));
    return sense.match(QString(text).remove(u' ')).hasMatch();
}

QRect rectIn(const QWidget *w, const QWidget *root)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

bool sameRow(const QRect &a, const QRect &b)
{
    const int common = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return common >= std::min(a.height(), b.height()) / 2;
}

bool sameColumn(const QRect &heading, const QRect &box)
{
    return heading.left() <= box.center().x() && box.center().x() <= heading.right();
}

}  // namespace

void setVisibleName(QWidget *box, const QString &name)
{
    box->setProperty(kNameProperty, name.isEmpty() ? QVariant() : QVariant(name));
}

QString visibleName(const QWidget *box)
{
    if (!box)
        return {};
    if (const QString own = box->property(kNameProperty).toString().simplified(); !own.isEmpty())
        return own;
    const QWidget *root = screenOf(box);
    const QRect at = rectIn(box, root);
    QList<QRect> boxes;
    for (const QLineEdit *other : root->findChildren<QLineEdit *>())
        if (other != box && other->isVisibleTo(root))
            boxes << rectIn(other, root);
    // A caption with a box right after it in its row names that box, not a column.
    const auto captionOfABox = [&boxes](const QRect &r) {
        for (const QRect &b : boxes)
            if (sameRow(b, r) && b.left() >= r.right() - 4 && b.left() - r.right() <= 24)
                return true;
        return false;
    };
    // A column's heading stands right above it or above the boxes of the column over it;
    // one with an empty stretch between heads nothing here.
    int reach = at.top();
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect &b : boxes)
            if (std::abs(b.center().x() - at.center().x()) < at.width() / 2 && b.bottom() <= reach + 4 &&
                reach - b.bottom() <= at.height() && b.top() < reach) {
                reach = b.top();
                moved = true;
            }
    }
    const QLabel *row = nullptr;
    QRect rowAt;
    const QLabel *heading = nullptr;
    QRect headingAt;
    QList<std::pair<const QLabel *, QRect>> captions;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!isCaption(label, root))
            continue;
        const QRect r = rectIn(label, root);
        captions.append({label, r});
        if (r.right() <= at.left() + 4 && sameRow(r, at) && !isUnit(plainText(label), r, boxes) &&
            !isSenseWord(plainText(label)) && (!row || r.right() > rowAt.right())) {
            row = label;
            rowAt = r;
        }
        if (r.bottom() <= at.top() + 4 && reach - r.bottom() <= at.height() * 3 / 2 && sameColumn(r, at) &&
            (!heading || r.bottom() > headingAt.bottom()) && !captionOfABox(r) && !isSenseWord(plainText(label))) {
            heading = label;
            headingAt = r;
        }
    }
    // A row with other boxes after its caption holds several runs: the run's heading tells
    // them apart. A box after a caption of its own ("시료량 [ ] 조립율 [ ]") is no run of this row.
    const QList<QRect> rowBoxes = QList<QRect>(boxes) << at;
    const auto captionBetween = [&](const QRect &from, const QRect &to) {
        for (const auto &[label, r] : captions)
            if (sameRow(r, at) && r.left() >= from.right() - 4 && r.right() <= to.left() + 4 &&
                !isUnit(plainText(label), r, rowBoxes))
                return true;
        return false;
    };
    bool severalRuns = false;
    if (row)
        for (const QRect &r : boxes)
            if (sameRow(r, at) && r.left() >= rowAt.right() && (r.left() < at.left() || !captionBetween(at, r)))
                severalRuns = true;
    QStringList parts;
    if (!row)
        for (const QWidget *p = box->parentWidget(); p && p != root; p = p->parentWidget())
            if (const auto *group = qobject_cast<const QGroupBox *>(p); group && !group->title().trimmed().isEmpty()) {
                parts << group->title().simplified();
                break;
            }
    if (row) {
        // A row caption another row shows too (the sieve 65 of the rows 80-65 and 65-50) names
        // its row with the captions before it.
        const QString text = plainText(row);
        bool elsewhere = false;
        for (const auto &[label, r] : captions)
            elsewhere = elsewhere || (label != row && !sameRow(r, rowAt) && plainText(label) == text);
        QStringList before;
        for (QRect edge = rowAt; elsewhere;) {
            const QLabel *prev = nullptr;
            QRect prevAt;
            for (const auto &[label, r] : captions)
                if (sameRow(r, rowAt) && r.right() <= edge.left() + 4 && edge.left() - r.right() <= 24 &&
                    !isSenseWord(plainText(label)) && !isUnit(plainText(label), r, boxes) &&
                    (!prev || r.right() > prevAt.right())) {
                    prev = label;
                    prevAt = r;
                }
            if (!prev)
                break;
            before.prepend(plainText(prev));
            edge = prevAt;
        }
        parts << before << text;
    }
    if (heading && (!row || severalRuns)) {
        // A heading over several columns right above the column's own ("7 일 강 도" over
        // "No. 1") tells apart columns of the same name; it spans the column's heading whole (a
        // section's title that ends over a heading heads no column, nor one that spans the row
        // captions too, nor a caption of another box).
        const QLabel *over = nullptr;
        QRect overAt;
        for (const auto &[label, r] : captions)
            if (r.bottom() <= headingAt.top() + 4 && headingAt.top() - r.bottom() <= headingAt.height() &&
                r.left() <= headingAt.left() + 4 && r.right() >= headingAt.right() - 4 && r.width() > headingAt.width() &&
                !captionOfABox(r) && (!row || r.left() >= rowAt.right() - 4) && (!over || r.bottom() > overAt.bottom())) {
                over = label;
                overAt = r;
            }
        if (over)
            parts << plainText(over);
        parts << plainText(heading);
    }
    return parts.join(u' ');
}

QString cellName(const QAbstractItemModel &model, const QModelIndex &cell)
{
    const QString column = model.headerData(cell.column(), Qt::Horizontal).toString().simplified();
    QString row = model.headerData(cell.row(), Qt::Vertical).toString().simplified();
    if (row.isEmpty())
        row = QString::number(cell.row() + 1);
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (number.match(row).hasMatch())
        row += QStringLiteral("행");
    return column.isEmpty() ? row : row + u' ' + column;
}

QString namedAsShown(const QString &message, const QWidget *box)
{
    return box ? namedAsShown(message, box->objectName(), visibleName(box)) : message;
}

QString namedAsShown(const QString &message, const QString &objectName, const QString &name)
{
    // A message that names the box as shown already ("하한 기준 70 이(가) …") stays as it is.
    if (objectName.isEmpty() || name.isEmpty() || name == objectName || message.contains(name))
        return message;
    const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(objectName)),
                                  QRegularExpression::UseUnicodePropertiesOption);
    QString out = message;
    out.replace(word, name);
    return out;
}

}  // namespace vmz::ui
