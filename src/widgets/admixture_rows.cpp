/*
 * Builds blocks of admixture rows whose boxes are bound to numbered document fields. Four column
 * lists describe the screens, and pair() makes two containers from each, one ending at row 22 and
 * one covering rows 23 to 27. createAdmixtureRows() looks up the spec by class name, and the
 * AdmixtureRows constructor walks its rows and columns and asks bindingOf() for the binding of
 * each box. There the column's stem, offset, handlers and mask become a member name, a field name
 * and entry rules. The specs are shared and constant, while the values belong to the host form.
 */
#include "widgets/admixture_rows.h"

#include "documents/TestForm.h"
#include "documents/field_box.h"
#include "documents/limit_rule.h"
#include "platform/text/number_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vmz::widgets {
namespace {

using documents::BoxBinding;

constexpr int kBoxWidth = 64;

// The stem is joined with the row number to make the member name: "설정" in row 19 becomes 설정19. An
// empty field makes a box without a document field, as for the differences and the limits.
RowColumn column(const char *stem, const char *field, RowHandlers handlers, bool embossed = false)
{
    RowColumn c;
    c.stem = QString::fromUtf8(stem);
    c.field = QString::fromUtf8(field);
    c.handlers = handlers;
    c.embossed = embossed;
    return c;
}

// For members whose names do not contain the row number. The names are taken by the line within
// the container, so their order in the list matters.
RowColumn named(QStringList names, const char *field, RowHandlers handlers, bool embossed = false)
{
    RowColumn c = column("", field, handlers, embossed);
    c.names = std::move(names);
    return c;
}

RowColumn reading(RowColumn c)
{
    c.reading = true;
    return c;
}

QList<RowColumn> dongColumns()
{
    RowColumn set = column("설정", "SU", RowHandlers::None);
    set.reading = true;
    set.mask = QStringLiteral("99.99");
    // The picture applies to these four rows only; the other rows of this column take the wide
    // entry limits bindingOf() starts with.
    set.maskRows = {19, 21, 23, 25};
    // The weighed quantity and the upper tolerance name no row: the same five names in each
    // container, row by row.
    RowColumn weighed = named({"Embossedfield7", "Embossedfield6", "Embossedfield9", "Embossedfield8", "Embossedfield1"},
                              "dong.ae", RowHandlers::Convention, true);
    // Row 19 is bound to dong.ae7 and row 27 to dong.ae15. The first container has four rows and
    // uses four of the five names; the fifth serves row 27.
    weighed.offset = -12;
    weighed.mask = QStringLiteral("99.99");
    weighed.reading = true;
    return {set,
            weighed,
            column("오차", "", RowHandlers::None),
            column("오차율", "", RowHandlers::None),
            column("판정", "PA", RowHandlers::None),
            named({"Text99", "Text100", "Text109", "Text110", "Text5"}, "dong1.ar", RowHandlers::FocusOnly)};
}

QList<RowColumn> gongjungColumns()
{
    // The handlers differ on purpose per column: the set value does not recompute, while the
    // standard, the weighed value, the difference and the verdict do.
    return {column("기준", "gongjung.gi", RowHandlers::Convention, true),
            reading(column("설정", "gongjung.sil", RowHandlers::NoRecompute, true)),
            reading(column("계량", "gongjung.sir", RowHandlers::Convention, true)),
            column("오차", "gongjung.oc", RowHandlers::NoFocus, true),
            column("판정", "gongjung.pa", RowHandlers::NoFocus, true)};
}

QList<RowColumn> wconColumns()
{
    RowColumn weighed = column("계량", "wcon.ad", RowHandlers::Convention, true);
    weighed.offset = -13;  // AD1 is ad, AD2 ad1: AD7 (row 19) is ad6
    weighed.reading = true;
    RowColumn lower =
        named({"Embossedfield1", "Embossedfield3", "Embossedfield2", "Embossedfield4"}, "dong1.al", RowHandlers::Convention, true);
    // Four names for the four rows 19 to 22. The second container leaves this column out, so its
    // blocks are one column narrower.
    lower.firstOnly = true;
    return {reading(column("설정", "wcon.ss", RowHandlers::NoFocus, true)),
            weighed,
            column("오차", "", RowHandlers::None),
            column("보정", "wcon.o", RowHandlers::Convention, true),
            column("기준", "wcon.gi", RowHandlers::Convention, true),
            column("판정", "wcon.pan", RowHandlers::None),
            lower};
}

QList<RowColumn> fieldMixColumns()
{
    return {reading(column("시방", "SI", RowHandlers::None)), reading(column("현장", "HJ", RowHandlers::None)),
            column("오차", "AR", RowHandlers::Convention), column("하한", "", RowHandlers::None),
            column("상한", "", RowHandlers::None)};
}

// The host's document in slot 1 is reached under the aliases of its table; only the
// tolerance table is a table of its own.
const QString kToleranceAlias = QStringLiteral("dong1");

// Translates one column and row into the host's binding. place is the line within the container
// and matters only for columns with listed names.
BoxBinding bindingOf(const RowColumn &c, int row, int place)
{
    QString field = c.fieldAt(row);
    QString alias;
    // Splits a qualified field: "dong.ae7" gives the alias dong and the field ae7. A name without
    // a dot, such as SU19, keeps an empty alias. The number must be attached before the split, as
    // fieldAt() does.
    if (const qsizetype dot = field.indexOf(QLatin1Char('.')); dot > 0) {
        alias = field.left(dot);
        field = field.mid(dot + 1);
    }
    // Convention and NoFocus recompute, the others are plain boxes. Together with the next test
    // this gives four cases: NoFocus recomputes unmarked, FocusOnly is marked but does not
    // recompute, Convention does both, and NoRecompute and None do neither.
    const bool recomputes = c.handlers == RowHandlers::Convention || c.handlers == RowHandlers::NoFocus;
    BoxBinding b = recomputes ? BoxBinding::input(field) : BoxBinding::plain(field);
    b.named(c.memberAt(row, place));
    if (c.handlers == RowHandlers::NoFocus || c.handlers == RowHandlers::NoRecompute || c.handlers == RowHandlers::None)
        b.unmarked();
    // An empty row list means the mask holds for all rows of the column.
    const bool masked = !c.mask.isEmpty() && (c.maskRows.isEmpty() || c.maskRows.contains(row));
    if (masked)
        b.withMask(c.mask);
    if (c.reading) {
        b.withoutSign();
        // A quantity kept as text takes what a number box of its picture would: no sign, no
        // letters, no more digits than the picture holds.
        int whole = 9, decimals = 9;
        // With the mask "99.99" the point is at 2, so two whole digits and 5 - 2 - 1 = 2 decimals
        // are accepted. A mask without a point would allow its full length and no decimals.
        // Without a mask the limits stay at 9 and 9.
        if (masked) {
            const qsizetype point = c.mask.indexOf(QLatin1Char('.'));
            whole = int(point < 0 ? c.mask.size() : point);
            decimals = int(point < 0 ? 0 : c.mask.size() - point - 1);
        }
        // The name and limits are copied into the check, because it is called after this function
        // has returned.
        const QString name = b.objectName;
        b.checkedBy([name, whole, decimals](const QString &typed) {
            return text::numberEntryProblem(typed, name, whole, decimals, false, false);
        });
    }
    // The alias is tested first, so dong1.ar and dong1.al are bound to the tolerance table's limit
    // row. The second test compares the column's bare field and therefore matches AR of the field
    // mix alone.
    if (alias == kToleranceAlias)
        b.onLimitRow(alias).limitedBy(documents::LimitRule::percentage());
    else if (c.field.compare(QLatin1String("AR"), Qt::CaseInsensitive) == 0)
        b.limitedBy(documents::LimitRule::percentage());  // the allowed error the document keeps
    return b;
}

QList<AdmixtureRowsSpec> pair(const char *first, const char *second, int firstRow, const QList<RowColumn> &columns)
{
    // Both containers share the column list. The flag marks the first one, and columns with
    // firstOnly depend on it. Starting at 19 the first container has four rows, starting at 18 it
    // has five.
    return {{QString::fromUtf8(first), firstRow, 22, true, columns}, {QString::fromUtf8(second), 23, 27, false, columns}};
}

}  // namespace

QString RowColumn::memberAt(int row, int place) const
{
    // value() gives an empty name when the place is beyond the list, so a list that is too short
    // leaves boxes that member() cannot find by name.
    return names.isEmpty() ? stem + QString::number(row) : names.value(place);
}

QString RowColumn::fieldAt(int row) const
{
    return field.isEmpty() ? QString() : field + QString::number(row + offset);
}

const QList<AdmixtureRowsSpec> &admixtureRowsSpecs()
{
    // Built once at the first call and left unchanged, so the pointers admixtureRowsSpec() returns
    // remain valid.
    static const QList<AdmixtureRowsSpec> all = pair("dong_ad", "dong_ad1", 19, dongColumns())
                                                + pair("gong_ad", "gong_ad1", 19, gongjungColumns())
                                                + pair("wcon_ad", "wcon_ad1", 19, wconColumns())
                                                + pair("nhj_ad", "nhj_ad1", 18, fieldMixColumns());
    return all;
}

const AdmixtureRowsSpec *admixtureRowsSpec(const QString &className)
{
    for (const AdmixtureRowsSpec &s : admixtureRowsSpecs())
        if (s.className == className)
            return &s;
    return nullptr;
}

AdmixtureRows::AdmixtureRows(const AdmixtureRowsSpec &spec, documents::TestForm &host, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    for (int row = spec.firstRow; row <= spec.lastRow; ++row) {
        const int line = row - spec.firstRow;
        // The caption is the row number less 12, so row 19 reads AD7 and row 27 AD15.
        grid->addWidget(new QLabel(QStringLiteral("AD%1").arg(row - 12), this), line, 0);
        int at = 1;
        for (const RowColumn &c : spec.columns) {
            // Skipped before the column counter moves, so a column left out leaves no gap in the
            // grid.
            if (c.firstOnly && !spec.first)
                continue;
            QWidget *cell = this;
            if (c.embossed) {
                // The embossed boxes stand raised in a frame of their own.
                auto *frame = new QFrame(this);
                frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
                frame->setLineWidth(2);
                auto *inside = new QHBoxLayout(frame);
                inside->setContentsMargins(2, 2, 2, 2);
                cell = frame;
            }
            // The box is created inside its frame or directly in this widget, and must then go
            // into the layout of that same parent.
            QWidget *box = host.bindOnPage(cell, bindingOf(c, row, line));
            box->setFixedWidth(kBoxWidth);
            if (cell != this) {
                cell->layout()->addWidget(box);
                grid->addWidget(cell, line, at++);
            } else {
                grid->addWidget(box, line, at++);
            }
        }
    }
}

QLineEdit *AdmixtureRows::member(const QString &name) const
{
    // The search goes through all levels below this widget, which it must, since embossed boxes
    // are children of their frames.
    return findChild<QLineEdit *>(name);
}

AdmixtureRows *createAdmixtureRows(const QString &className, documents::TestForm &host, QWidget *parent)
{
    // An unknown class name returns nullptr before anything is created or the host is refreshed.
    const AdmixtureRowsSpec *spec = admixtureRowsSpec(className);
    if (!spec)
        return nullptr;
    auto *rows = new AdmixtureRows(*spec, host, parent ? parent : host.body());
    // The placed object is named after its class with a 1 added: gong_ad becomes gong_ad1, and the
    // class gong_ad1 becomes gong_ad11.
    rows->setObjectName(className + QStringLiteral("1"));
    host.refreshForm();  // the new boxes show the document the host stands on
    return rows;
}

}  // namespace vmz::widgets
