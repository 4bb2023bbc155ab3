#include "aggregate/SieveFamilyForm.h"

#include "aggregate/GradingCurve.h"

#include "aggregate/form_parts.h"
#include "aggregate/sieve_sheet.h"
#include "documents/FramedTestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"

#include <QDir>
#include <QEvent>
#include <cmath>
#include <QLineEdit>

namespace vmz::aggregate {

QList<store::FieldDef> SieveFamilyForm::lotHeaderFields()
{
    return documents::FramedTestForm::commonFields();
}

void SieveFamilyForm::ensureTable(store::Database &database, const store::TableDef &def)
{
    documents::FramedTestForm::ensureTable(database, def);
}

documents::HeaderLayout SieveFamilyForm::lotHeaderLayout(int left, int columnWidth)
{
    documents::HeaderLayout layout;
    layout.left = left;
    layout.right = left + columnWidth;
    layout.lotNumberBox = QStringLiteral("Ribbontextbox1");
    layout.lotSizeBox = QStringLiteral("Ribbontextbox50");
    layout.originBox = QStringLiteral("Ribbontextbox2");
    layout.leftPickerWidth = 250;
    layout.rightPickerWidth = 250;
    return layout;
}

void SieveFamilyForm::placeLotHeader(const documents::HeaderLayout &layout)
{
    documents::placeTestHeader(*this, [this](const documents::BoxBinding &b) { return bind(b); }, layout);
}

void SieveFamilyForm::openCurveTable(int slot, const QString &alias, const QList<double> &sizes)
{
    store::Session &s = session();
    if (const int open = s.slotOf(alias))
        s.close(open);
    // Each curve table is a database of its own: those no slot holds any more are closed, so
    // that a form opened without the close of the one before holds only its own.
    for (const char *other : {"SA_CURVE", "GR_CURVE", "hap_cuv", "hap_cuv1", "hap_cuv2", "Ghap_cuv", "Ghap_cuv0",
                              "Ghap_cuv1", "Ghap_cuv2"}) {
        const QString name = QString::fromUtf8(other);
        if (s.database(name) && s.slotOf(name) == 0)
            s.closeDatabase(name);
    }
    if (s.database(alias))
        s.closeDatabase(alias);
    const QString folder = shell::scratchFolder(QStringLiteral("GRDBF"));
    QDir().mkpath(folder);
    store::Database &db = s.openDatabase(folder, alias, store::OpenMode::CreateIfMissing);
    if (!db.hasTable(alias)) {
        using store::FieldDef;
        db.createTable(store::TableDef(alias, {FieldDef::numeric(QStringLiteral("체크기"), 6, 2),
                                               FieldDef::numeric(QStringLiteral("상한"), 5, 1),
                                               FieldDef::numeric(QStringLiteral("하한"), 5, 1),
                                               FieldDef::numeric(QStringLiteral("통과율"), 5, 1),
                                               FieldDef::memo(QStringLiteral("gen1"))}));
        store::Cursor &seed = s.open(slot, db, alias, alias, store::Buffering::None);
        for (double size : sizes) {
            seed.append();
            seed.setValue(u"체크기", size);
        }
    }
    s.open(slot, db, alias, alias, store::Buffering::None);
}

QList<CurveRow> curveRows(const store::Cursor &c)
{
    QList<CurveRow> rows;
    for (int pos = 0; pos < c.count(); ++pos) {
        const qint64 r = c.recnoAt(pos);
        rows.push_back({c.valueOf(r, u"체크기").toDouble(), c.valueOf(r, u"상한").toDouble(),
                        c.valueOf(r, u"하한").toDouble(), c.valueOf(r, u"통과율").toDouble()});
    }
    return rows;
}

void rewriteCurveRows(store::Cursor &c, const QList<CurveRow> &rows)
{
    c.first();
    for (const CurveRow &row : rows) {
        if (!c.onRow())
            c.append();
        documents::setIfChanged(c, u"체크기", row.체크기);
        documents::setIfChanged(c, u"상한", row.상한);
        documents::setIfChanged(c, u"하한", row.하한);
        documents::setIfChanged(c, u"통과율", row.통과율);
        c.next();
    }
    while (c.onRow())
        c.remove();  // moves on to the next row
}

void writeChartText(store::Cursor &c, const QString &data)
{
    if (c.first())
        documents::setIfChanged(c, u"gen1", data);
}

QList<CurveRow> SieveFamilyForm::readCurveTable(int slot, const QList<CurveRow> &fallback) const
{
    store::Session &s = const_cast<SieveFamilyForm *>(this)->session();
    return s.isOpen(slot) ? curveRows(s.slot(slot)) : fallback;
}

void SieveFamilyForm::writeCurveTable(int slot, const QList<CurveRow> &rows)
{
    if (session().isOpen(slot))
        rewriteCurveRows(session().slot(slot), rows);
}

void SieveFamilyForm::writeChartData(int slot, const QString &data)
{
    if (session().isOpen(slot))
        writeChartText(session().slot(slot), data);
}

documents::BoxBinding SieveFamilyForm::limitBox(int row, bool upper, std::function<qint64()> specRecno,
                                                const QString &picture)
{
    const QString field = (upper ? QStringLiteral("SA") : QStringLiteral("HA")) + QString::number(row);
    const QString other = (upper ? QStringLiteral("HA") : QStringLiteral("SA")) + QString::number(row);
    const QString boxName = (upper ? QStringLiteral("상한") : QStringLiteral("하한")) + QString::number(row);
    // The specification row the box shows, current in slot 4; nullptr without one.
    const auto specRow = [this, specRecno]() -> store::Cursor * {
        store::Session &s = session();
        const qint64 recno = specRecno();
        if (recno == 0 || !s.isOpen(kSpecSlot) || !s.slot(kSpecSlot).go(recno))
            return nullptr;
        return &s.slot(kSpecSlot);
    };
    // The row is every document's specification: a wrong limit is never written into it. A
    // limit is a percentage passing, one bound of its sieve's pair (the shared limit rule).
    const QString otherBox = (upper ? QStringLiteral("하한") : QStringLiteral("상한")) + QString::number(row);
    documents::LimitRule rule = documents::LimitRule::percentage();
    if (upper)
        rule.upperOf(other);
    else
        rule.lowerOf(other);
    const auto check = [this, specRow, field, boxName, otherBox, rule](const QString &typed) {
        store::Cursor *jong = specRow();
        QString problem = jong ? documents::limitEntryProblem(*jong, field, rule, boxName, typed, otherBox)
                               : QStringLiteral("골재규격이 없어 기준값을 넣을 수 없습니다. 골재규격을 먼저 고르세요.");
        session().select(documents::kWorkSlot);
        return problem;
    };
    const auto write = [this, specRow, field, boxName] {
        store::Cursor *jong = specRow();
        if (jong) {
            documents::setIfChanged(*jong, field, shownNumber(boxName));
            sj_save(session());
            // The box shows the limit as stored (one decimal), as the other limit boxes do.
            if ((jong = specRow()))
                showText(boxName, one(jong->number(field)));
        }
        session().select(documents::kWorkSlot);
    };
    return documents::BoxBinding::backCalc(QString(), write)
        .named(boxName)
        .withMask(picture)
        .withoutSign()
        .checkedBy(check);
}

void SieveFamilyForm::showAndBufferLimit(int position, bool upper, double value)
{
    showText((upper ? QStringLiteral("상한") : QStringLiteral("하한")) + QString::number(position), one(value));
    store::Session &s = session();
    if (!s.isOpen(kSpecSlot))
        return;
    store::Cursor &jong = s.slot(kSpecSlot);
    const QString field = (upper ? QStringLiteral("SA") : QStringLiteral("HA")) + QString::number(position);
    if (jong.onRow() && jong.hasField(field))
        documents::setIfChanged(jong, field, value);
}

ui::StyledLabel *SieveFamilyForm::caption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    return ui::caption(text, at, parent, align, false);
}

QString SieveFamilyForm::one(double v)
{
    return QString::number(text::roundHalfAway(v, 1), 'f', 1);
}

void SieveFamilyForm::reopenTable()
{
    s_save();
    form_load();
    initGrid();
    refreshForm();
}

double SieveFamilyForm::shownNumber(const QString &objectName) const
{
    const auto *e = qobject_cast<const QLineEdit *>(box(objectName));
    return e ? text::leadingNumber(e->text()) : 0.0;
}

void SieveFamilyForm::showMass(int box, const QString &field, double grams)
{
    showText(QStringLiteral("남은량") + QString::number(box), one(grams));
    if (table().onRow())
        setField(field, grams);
}

std::optional<SieveFamilyForm::GradingRead> SieveFamilyForm::readGrading(GradingSheet sheet, const QString &prefix,
                                                                         int masses, const QList<CurveRow> &fallback)
{
    store::Session &s = session();
    s.select(documents::kWorkSlot);
    store::Cursor &c = table();
    const auto at = qint64(shell::pv().현레코드위치.number());
    if (at != 0 && c.recno() != at)
        c.go(at);
    if (!c.onRow())
        return std::nullopt;
    GradingRead read;
    read.in.sheet = sheet;
    for (int i = 1; i <= masses; ++i)
        read.in.jr << c.number(prefix + QString::number(i));
    read.in.agg = c.text(u"agg");
    if (s.isOpen(kSpecSlot)) {
        store::Cursor &jong = s.slot(kSpecSlot);
        read.spec = lookUpSpec(jong, c.text(u"j_code"));
        if (read.spec.recno != 0)
            jong.go(read.spec.recno);
    }
    read.in.spec = read.spec.row;
    read.in.curve = readCurveTable(kCurveSlot, fallback);
    s.select(documents::kWorkSlot);
    return read;
}

void SieveFamilyForm::writeGradingValues(const GradingResult &r, int rows, const QString &headingName)
{
    constexpr int kSeriesPlaces = 10;  // t1-t10, CH_* and the coordinate arrays
    shell::PubVar &g = shell::pv();
    const QVariantMap values = gradingPrintValues(r, rows, headingName);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantList) {
            g.var(it.key()) = it.value();
            continue;
        }
        // The series fill the form's arrays, their places beyond the walked rows 0.
        const QVariantList series = it.value().toList();
        for (int k = 1; k <= kSeriesPlaces; ++k)
            g.var(it.key()).setAt(k, k <= series.size() ? series[k - 1] : QVariant(0.0));
    }
    for (int i = 1; i <= rows; ++i) {
        g.var(QStringLiteral("UPP")).setAt(i, values.value(QStringLiteral("UPP") + QString::number(i)));
        g.var(QStringLiteral("LOW")).setAt(i, values.value(QStringLiteral("LOW") + QString::number(i)));
    }
    g.var(QStringLiteral("조립율기준")) = r.fmCriterion;
}

void SieveFamilyForm::writeCurveValues(const GradingCurve &curve)
{
    constexpr int kSeriesPlaces = 10;
    shell::PubVar &g = shell::pv();
    const CurveMapping &m = curve.mapping();
    g.var(QStringLiteral("P1_Y")) = m.top();
    g.var(QStringLiteral("Y축한눈금크기")) = m.nominalHeight();
    g.var(QStringLiteral("Y축체한눈금크기")) = m.span();
    const QList<QPair<const char *, QList<double>>> arrays = {
        {"전체체의X축환산좌표", curve.sieveLineX()}, {"시험결과X축환산좌표", curve.pointX()},
        {"시험결과Y축환산좌표", curve.pointY()},    {"상한Y축환산좌표", curve.upperY()},
        {"하한Y축환산좌표", curve.lowerY()}};
    for (const auto &[name, values] : arrays)
        for (int k = 1; k <= kSeriesPlaces; ++k)
            g.var(QString::fromUtf8(name)).setAt(k, values.value(k - 1));
}

// --- the graded sieve screens ---------------------------------------------------------------

SieveSheetScreen::SieveSheetScreen(documents::FormSpec spec, store::Session &session, QWidget *parent,
                                   QString massPrefix)
    : SieveFamilyForm(std::move(spec), session, parent),
      ratio_(shell::pv().v_gridratio.number() > 0 ? shell::pv().v_gridratio.number() : 1.0),
      massPrefix_(std::move(massPrefix))
{
    ui::setFormMethod(this, QStringLiteral("그래프인쇄"), [this] { 그래프인쇄(); });
    ui::setFormMethod(this, QStringLiteral("redraw"), [this] { curve_->update(); });
}

QLineEdit *SieveSheetScreen::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

void SieveSheetScreen::그래프인쇄()
{
    if (!last_.chartData)
        return;
    shell::pv().var(QStringLiteral("gen1")) = *last_.chartData;
    writeChartData(kCurveSlot, *last_.chartData);
}

double SieveSheetScreen::shownSampleMass() const
{
    return shownNumber(QStringLiteral("시료량"));
}

std::optional<double> SieveSheetScreen::shownPassing(int row) const
{
    const QLineEdit *e = edit(QStringLiteral("통과율") + QString::number(row));
    if (!e || e->text().trimmed().isEmpty())
        return std::nullopt;
    return text::leadingNumber(e->text());
}

double SieveSheetScreen::storedMass(int box) const
{
    store::Cursor &c = const_cast<SieveSheetScreen *>(this)->table();
    const QString field = massPrefix_ + QString::number(box);
    return c.onRow() && c.hasField(field) ? c.number(field) : 0.0;
}

void SieveSheetScreen::writeLimit(const LimitEdit &limit)
{
    showAndBufferLimit(limit.position, limit.upper, limit.value);
}

void SieveSheetScreen::writeMass(int box, double grams)
{
    showMass(box, massPrefix_ + QString::number(box), grams);
}

void SieveSheetScreen::placeButtonRow(int gridWidth, int buttonRow, int refreshX)
{
    placeBaseControls(*this, 600, buttonRow, QPoint(8, 616), gridWidth);
    if (auto *limits = findChild<QWidget *>(QStringLiteral("기준치")))
        limits->move(limits->x(), buttonRow);
    auto *refresh = new ui::StyledButton(QStringLiteral("새로고침"), body());
    refresh->setObjectName(QStringLiteral("새로고침"));
    refresh->setAutoDefault(false);
    refresh->setGeometry(refreshX, buttonRow, 72, 28);
    connect(refresh, &QPushButton::clicked, this, [this] { reopenTable(); });
}

void SieveSheetScreen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && curve_)
        curve_->update();
    documents::TestForm::changeEvent(event);
}

}  // namespace vmz::aggregate
