// The W/C estimation form's older in-form calculation and exports: db_open, gaesan2,
// 배합설계인쇄, 엑셀 and pr_var.
#include "documents/document_prompts.h"
#include "mix/NasaPrintForms.h"
#include "mix/NasatestForm.h"
#include "mix/StrengthChartView.h"
#include "mix/mix_data.h"
#include "mix/wc_mix_calc.h"
#include "platform/report/chart_paint.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "printing/print_output.h"
#include "shell/pub_var.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <xlsxwriter.h>

namespace vmz::mix {

using shell::pv;

namespace {

constexpr int kMixesSlot = 50;
constexpr int kMdataSlot = 54;
// The same number as kFormulaConstantsSlot in NasatestForm.h; gaesan2 reads through this name, so
// the two have to change together.
constexpr int kConstantsSlot = 30;  // kdbf/nasate1, the per-document formula constants

struct RuleSlot {
    SeriesTable table;
    int slot;
};
// gaesan2 walks this list to hand each open table's rows to wcMixCalc and again to find the slot
// where a returned row is appended. Slot 51 of Dewcip is also written as a plain number where the
// gun flag is stored, so a change here has to be made there too.
constexpr RuleSlot kRuleSlots[] = {{SeriesTable::Mixdata, 55}, {SeriesTable::Bdgs, 53},   {SeriesTable::Fly, 56},
                                   {SeriesTable::Dewcip, 51},  {SeriesTable::Tewcip, 52}, {SeriesTable::Deslw2, 60},
                                   {SeriesTable::Teslw2, 57},  {SeriesTable::Deairon, 58}, {SeriesTable::Teairon, 59}};

// Copies the rows listed by printing::allRows into maps keyed by the field names of the table's
// definition. Values are read by record number, so the cursor is not stepped from row to row here.
QList<QVariantMap> rowsOf(const store::Cursor &c)
{
    QList<QVariantMap> rows;
    const QStringList fields = c.definition().fieldNames();
    for (qint64 recno : printing::allRows(c)) {
        QVariantMap row;
        for (const QString &f : fields)
            row.insert(f, c.valueOf(recno, f));
        rows << row;
    }
    return rows;
}

// A name that was never declared reads as 0.
double global(const QString &name)
{
    const shell::Var *v = pv().find(name);
    return v ? v->number() : 0;
}

// A blank series counts as "1", so db_open and gaesan2 filter by the same value for such a
// document.
QString seriesOf(const store::Cursor &doc)
{
    const QString msx = text::trimBoth(doc.text(u"msx"));
    return msx.isEmpty() ? QStringLiteral("1") : msx;
}

}  // namespace

void NasatestForm::db_open()
{
    store::Cursor &doc = table();
    if (!doc.onRow())
        return;
    store::Session &s = session();
    const QString series = seriesOf(doc);
    pv().mmsx = series;
    for (int slot = kMixesSlot; slot <= 60; ++slot)
        if (s.isOpen(slot))
            setSeriesFilter(s.slot(slot), series);
    if (s.isOpen(kMdataSlot)) {
        store::Cursor &mdata = s.slot(kMdataSlot);
        // The conditions are loaded from this cursor, so it is placed on the series' first row
        // before the call.
        mdata.first();
        loadSeriesConditions(mdata);
    }
    if (s.isOpen(kMixesSlot)) {
        store::Cursor &mixes = s.slot(kMixesSlot);
        const double sno = doc.number(u"sno");
        // With no mix whose code equals sno, gu keeps its value. A match stays the current row of
        // slot 50, the slot whose current row gaesan2 passes on as mixes.pointer.
        if (mixes.locateWhere([sno](const store::Cursor &c) { return c.number(u"code") == sno; })) {
            // A slump of three digits keeps them all: gu has the room.
            const double slump = mixes.number(u"slmp");
            // The slump's width follows its value: 150 is written in width 3, 80 in width 2.
            setField(u"gu", text::trimBoth(mixes.text(u"gmax")) + numberText(mixes.number(u"hcgd"), 3, 0)
                                + numberText(slump, slump >= 100 ? 3 : 2, 0));
        }
    }
    s.select(documents::kWorkSlot);
    // The flags do not exclude each other: with both at 1 both calls are made, and
    // showFormula(false) comes last.
    const FormulaFlags flags = formulaFlags(series);
    if (flags.gun == 1)
        showFormula(true);
    if (flags.tom == 1)
        showFormula(false);
}

// Gathers the document's fields, the globals and the table rows into one WcMixInput, hands it to
// wcMixCalc, then tells the messages and writes back rows, fields and globals. Without a current
// document row it returns before reading anything. The filters set on the way stay on the slots
// afterwards.
bool NasatestForm::gaesan2()
{
    store::Cursor &doc = table();
    if (!doc.onRow())
        return false;
    store::Session &s = session();
    WcMixInput in;
    in.msx = seriesOf(doc);
    in.type = doc.text(u"type");
    in.sno = doc.number(u"sno");
    in.giwa = doc.number(u"giwa");
    in.gisa = doc.number(u"gisa");
    in.chwc = doc.number(u"chwc");
    in.pjpc = doc.number(u"pjpc");
    in.series = conditionsFromGlobals();
    // The globals count from 1 and the arrays from 0: ggjong1 lands at index 0.
    for (int k = 0; k < 4; ++k) {
        in.ggjong[size_t(k)] = global(QStringLiteral("ggjong%1").arg(k + 1));
        in.ggbiju[size_t(k)] = global(QStringLiteral("ggbiju%1").arg(k + 1));
    }
    in.vv = global(QStringLiteral("vvv"));
    for (const RuleSlot &r : kRuleSlots)
        if (s.isOpen(r.slot)) {
            setSeriesFilter(s.slot(r.slot), in.msx);
            in.tables[r.table] = rowsOf(s.slot(r.slot));
        }
    if (s.isOpen(kMixesSlot)) {
        store::Cursor &mixes = s.slot(kMixesSlot);
        setSeriesFilter(mixes, in.msx);
        in.mixes.rows = rowsOf(mixes);
        const std::vector<qint64> order = printing::allRows(mixes);
        // The pointer is a zero-based position in the list, not a record number: with rows 12, 17,
        // 20 and the cursor on 17 it is 1. A cursor on none of them gives 0. The filter comes
        // first, so that rows and positions describe the same list.
        const auto at = std::find(order.begin(), order.end(), mixes.recno());
        in.mixes.pointer = at == order.end() ? 0 : int(at - order.begin());
    }
    if (s.isOpen(kConstantsSlot)) {
        const store::Cursor &constants = s.slot(kConstantsSlot);
        const QString number = text::trimBoth(doc.text(u"docuno"));
        // The first row with the document's number wins and ends the search; with no such row
        // in.constants is left as it was.
        for (qint64 recno : printing::allRows(constants))
            if (text::trimBoth(constants.valueOf(recno, u"docuno").toString()) == number) {
                const auto v = [&](const char *f) { return constants.valueOf(recno, QString::fromUtf8(f)).toDouble(); };
                // The four values are told apart only by their position in the array.
                in.constants = std::array<double, 4>{v("토목a"), v("토목b"), v("분자"), v("분모")};
                break;
            }
    }

    const WcMixResult result = wcMixCalc(in);
    for (const QString &message : result.messages)
        documents::documentPrompter().inform(this, spec().caption, message);

    // The fallback rows and the formula flag, each table through the mix commit step.
    QList<int> touched;
    for (const auto &[t, row] : result.addedRows)
        for (const RuleSlot &r : kRuleSlots)
            if (r.table == t && s.isOpen(r.slot)) {
                store::Cursor &c = s.slot(r.slot);
                c.append();
                // Keys the table has no field for are dropped, and _recno is passed over so that
                // the new row keeps the number its append gave it.
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (c.hasField(it.key()) && it.key().compare(QLatin1String("_recno"), Qt::CaseInsensitive) != 0)
                        c.setValue(it.key(), it.value());
                if (!touched.contains(r.slot))
                    touched << r.slot;
            }
    if (result.gunStored && s.isOpen(51)) {
        store::Cursor &dewcip = s.slot(51);
        // The flag goes on the first row under the series filter; with no row there, nothing is
        // stored and the slot is not marked for a commit.
        if (dewcip.first()) {
            dewcip.setValue(u"gun", 1);
            if (!touched.contains(51))
                touched << 51;
        }
    }
    // Slots are collected without repeats, so a table that received several rows is committed
    // once.
    for (int slot : touched)
        commitMixTable(s.slot(slot), this);
    s.select(documents::kWorkSlot);

    if (result.typeChanged)
        setField(u"type", result.type);
    setField(u"moslmp", result.moslmp);
    setField(u"wcsa", result.wcsa);
    const auto publish = [this](const QString &name, const QVariant &value) {
        // The first run declares the name as a report variable; later runs only replace its value.
        if (!pv().find(name))
            declareReportVariable(name);
        pv().var(name) = value;
    };
    for (const auto &[name, value] : result.values)
        publish(name, value);
    // A result marked ended still has its rows, fields and values written above; it only leaves
    // TTYPE alone and makes the method return false.
    if (!result.ended)
        publish(QStringLiteral("TTYPE"), result.ttype);
    return !result.ended;
}

void NasatestForm::배합설계인쇄(int prt_view)
{
    printDesignPage(prt_view);
}

QString NasatestForm::엑셀()
{
    store::Session &s = session();
    store::Cursor &doc = table();
    if (!s.isOpen(kChartRowsSlot) || !doc.onRow())
        return {};
    store::Cursor &rows = s.slot(kChartRowsSlot);
    // The pairs start at 0, so a chart table with fewer than four rows leaves zeros for the rest.
    std::array<std::pair<double, double>, 4> values{};
    rows.first();
    for (int i = 0; i < 4 && rows.onRow(); ++i, rows.next()) {
        // The target strength is stored in the row before the row is read, so the table, the
        // workbook and the picture carry the same fourth point.
        if (i == 3)
            rows.setValue(u"rr", doc.number(u"mostr"));
        values[size_t(i)] = {rows.number(u"wc"), rows.number(u"rr")};
    }
    if (rows.hasPending())
        rows.commit();
    s.select(documents::kWorkSlot);

    const QString folder = printing::programPath(QStringLiteral("mdbf"));
    QDir().mkpath(folder);
    const QString book = folder + QStringLiteral("/NEW_nasaGR.xlsx");
    lxw_workbook *workbook = workbook_new(QDir::toNativeSeparators(book).toLocal8Bit().constData());
    lxw_worksheet *sheet = workbook ? workbook_add_worksheet(workbook, "sheet1") : nullptr;
    if (sheet) {
        constexpr lxw_col_t kWc = 29, kStrength = 31;  // AD, AF
        // The library counts rows and columns from 0: row 321 with column 29 is cell AD322, so the
        // three points fill AD322 to AD324 and AF322 to AF324.
        for (lxw_row_t row = 0; row < 3; ++row) {
            worksheet_write_number(sheet, 321 + row, kWc, values[row].first, nullptr);
            worksheet_write_number(sheet, 321 + row, kStrength, values[row].second, nullptr);
        }
        // The fourth W/C is repeated in AD325 to AD328, while its strength goes into AF325 only.
        for (lxw_row_t row = 324; row <= 327; ++row)
            worksheet_write_number(sheet, row, kWc, values[3].first, nullptr);
        worksheet_write_number(sheet, 324, kStrength, values[3].second, nullptr);
    }
    // Closing is what writes the file and frees the workbook, so a disk error shows up only here
    // and the pointer must not be used afterwards.
    const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (!sheet || closed != LXW_NO_ERROR) {
        documents::documentPrompter().inform(this, spec().caption,
                                             QStringLiteral("통합문서를 쓸 수 없습니다: ") + book + u'\n'
                                                 + QString::fromUtf8(lxw_strerror(closed)));
        return {};
    }

    // The chart picture the workbook's macros used to export, drawn by the report's painter.
    const ChartPicture picture = chartPicture(values);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in this block alone, because it has to finish before the image is
        // saved and turned into a pixmap.
        QPainter painter(&image);
        // About 52.92 drawing units per pixel: 800 by 600 pixels become a rectangle of 42333 by
        // 31750 units, which the inverse scale fits back onto the image.
        constexpr double kUnitsPerPixel = 25.4 * 200 / 96;
        painter.scale(1 / kUnitsPerPixel, 1 / kUnitsPerPixel);
        report::paintChart(painter, strengthChartRecord(picture),
                           QRect(0, 0, int(800 * kUnitsPerPixel), int(600 * kUnitsPerPixel)), picture.data);
    }
    const QString png = folder + QStringLiteral("/NEW_NASA.png");
    image.save(png);
    // Looked up by object name, so a second export changes the picture in the same window. The
    // form is its parent and deletes it.
    auto *shown = findChild<QLabel *>(QStringLiteral("엑셀그림"));
    if (!shown) {
        shown = new QLabel(this, Qt::Window);
        shown->setObjectName(QStringLiteral("엑셀그림"));
        shown->setWindowTitle(QStringLiteral("W/C 그래프"));
    }
    shown->setPixmap(QPixmap::fromImage(image));
    shown->adjustSize();
    shown->show();
    refresh();
    return book;
}

void NasatestForm::pr_var()
{
    QStringList names = {"APR", "APR1", "APR2", "TWCPR1", "TWCPR2", "LWC1", "LWC2", "TITLE",
                         "prt1011", "PRT1012", "PRT1013", "PRT1014"};
    for (int stem : {100, 200, 300, 400})
        for (int n = 1; n <= 30; ++n)
            names << QStringLiteral("PRT%1").arg(stem + n);
    // The names the live report holds keep their texts.
    for (const QString &name : names)
        if (!pv().find(name))
            declareReportVariable(name);
}

}  // namespace vmz::mix
