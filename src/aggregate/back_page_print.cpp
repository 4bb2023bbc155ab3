#include "aggregate/back_page_print.h"

#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SieveFamilyForm.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YumForm.h"
#include "aggregate/YunsukForm.h"
#include "aggregate/back_pages.h"
#include "aggregate/sieve_sheet.h"
#include "documents/TestForm.h"
#include "documents/document_hooks.h"
#include "platform/store/store.h"
#include "platform/store/table_refill.h"
#include "platform/text/compare_text.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/scratch_tables.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <map>
#include <set>

namespace vmz::aggregate {
namespace {

using shell::pv;

const QString kTestDb = QStringLiteral("ZNQC_KDBF");

// The family's own definition of a test table: the extract's structure while the table
// does not exist here yet.
std::optional<store::TableDef> familyDefinition(const QString &table)
{
    const QString t = table.toUpper();
    if (t == QLatin1String("SAND"))
        return densityTableDef(DensityMethod::Fine);
    if (t == QLatin1String("AGG40"))
        return densityTableDef(DensityMethod::Coarse);
    if (t == QLatin1String("ANJUNG"))
        return soundnessTableDef(SoundKind::Coarse);
    if (t == QLatin1String("ANJUNG2"))
        return soundnessTableDef(SoundKind::Fine);
    const std::pair<const char *, store::TableDef (*)()> plain[] = {
        {"YUHAE", yuhaeTableDef},   {"YUGI", yugiTableDef},     {"YUM", yumTableDef},     {"GUNIT", gunitTableDef},
        {"IPTEST", iptestTableDef}, {"BUSUNIP", busunipTableDef}, {"YUNSUK", yunsukTableDef}, {"LOS", losTableDef},
        {"NO200", no200TableDef},   {"NEWGR5", newgr5TableDef}, {"NEWGR25", newgr25TableDef}, {"JUMTO", jumtoTableDef},
    };
    for (const auto &[name, def] : plain)
        if (t == QLatin1String(name))
            return def();
    return std::nullopt;
}

// The table's name as the database stores it ("busunip" for BUSUNIP); "" when it has none.
QString storedName(store::Database &db, const QString &table)
{
    for (const QString &name : db.tableNames())
        if (text::sameName(name, table))
            return name;
    return {};
}

// One pre-selection of the rows of a test table through the index of the number: an SQL
// condition and its parameters.
struct Selection {
    QString where;
    QVariantList params;
};

// The rows of a test table that `keep` takes, read through index-friendly pre-selections
// (a row is read once, whichever of them selects it), in the table's order or by number.
struct TestRows {
    store::TableDef def;
    QList<QVariantList> rows;
};

TestRows readTestRows(const QString &table, const QList<Selection> &selections,
                      const std::function<bool(const QString &number)> &keep, bool byNumber)
{
    store::Session &s = shell::session();
    TestRows out;
    store::Database *kdbf = s.database(kTestDb);
    const QString stored = kdbf ? storedName(*kdbf, table) : QString();
    if (stored.isEmpty()) {
        out.def = familyDefinition(table).value_or(store::TableDef(table, {store::FieldDef::character("docuno", 10)}));
        return out;
    }
    out.def = kdbf->definition(stored);
    if (out.def.indexOf(u"docuno") < 0)
        return out;
    kdbf->ensureIndex(stored, {QStringLiteral("docuno")});
    // Key: (trimmed number when by number, record number), so equal numbers keep the table's order.
    std::map<std::pair<QString, qint64>, QVariantList> kept;
    for (const Selection &selection : selections) {
        const store::QueryRows found = s.fetch(
            QStringLiteral("SELECT *, _recno AS vmz_recno FROM %1 WHERE %2").arg(store::quoted(stored), selection.where),
            selection.params);
        QList<int> columns;
        for (const store::FieldDef &f : out.def.fields) {
            int at = -1;
            for (int c = 0; c < found.columns.size() && at < 0; ++c)
                if (text::sameName(found.columns[c], f.name))
                    at = c;
            columns << at;
        }
        const int number = columns[out.def.indexOf(u"docuno")];
        const int recno = int(found.columns.indexOf(QStringLiteral("vmz_recno")));
        for (const QVariantList &row : found.rows) {
            const QString docuno = text::trimBoth(row.value(number).toString());
            if (!keep(docuno))
                continue;
            QVariantList values;
            for (int c : columns)
                values << (c >= 0 ? row.value(c) : QVariant());
            kept.emplace(std::make_pair(byNumber ? docuno : QString(), row.value(recno).toLongLong()), values);
        }
    }
    for (auto &[key, values] : kept)
        out.rows << std::move(values);
    return out;
}

// Rewrites the extract of `table` whole with `rows` of the structure `def`. Returns whether
// it holds a row.
bool writeExtract(const QString &table, const TestRows &rows)
{
    store::Session &s = shell::session();
    const QString name = extractName(table);
    QDir().mkpath(extractFolder());
    if (s.isOpen(printing::kExtractSlot) && s.slot(printing::kExtractSlot).alias() == name)
        s.close(printing::kExtractSlot);
    store::Database &db = s.openDatabase(extractFolder(), name, store::OpenMode::CreateIfMissing);
    // Closed again at once: the session queries over every open database.
    const auto close = qScopeGuard([&s, &name] { s.closeDatabase(name); });
    const store::TableDef target(name, rows.def.fields);
    if (db.hasTable(name) && db.definition(name).fields != target.fields)
        db.dropTable(name);
    if (!db.hasTable(name))
        db.createTable(target);
    store::refillTables(db, {store::Refill{name, store::RowSet{rows.def.fields, rows.rows}}});
    return !rows.rows.isEmpty();
}

// The trimmed document numbers of rows read.
QSet<QString> numbersOf(const TestRows &rows)
{
    QSet<QString> out;
    const int at = int(rows.def.indexOf(u"docuno"));
    if (at >= 0)
        for (const QVariantList &row : rows.rows)
            out.insert(text::trimBoth(row.value(at).toString()));
    return out;
}

// The trimmed document numbers an extract holds.
QSet<QString> extractNumbers(const QString &table)
{
    store::Session &s = shell::session();
    const QString name = extractName(table);
    store::Database &db = s.openDatabase(extractFolder(), name, store::OpenMode::CreateIfMissing);
    const auto close = qScopeGuard([&s, &name] { s.closeDatabase(name); });
    QSet<QString> out;
    if (!db.hasTable(name) || db.definition(name).indexOf(u"docuno") < 0)
        return out;
    for (const QVariantList &row : s.fetch(QStringLiteral("SELECT docuno FROM %1").arg(store::quoted(name))).rows)
        out.insert(text::trimBoth(row.value(0).toString()));
    return out;
}

// A fine lot without a YUHAE document prints the clay-lump page of JUMTO in YUHAE's place:
// the JUMTO rows `selections` and `keep` take whose lot is not among `yuhaeLots`.
bool writeClayFallback(const QList<Selection> &selections, const std::function<bool(const QString &)> &keep,
                       const QSet<QString> &yuhaeLots, bool byNumber)
{
    const auto noYuhae = [&](const QString &number) {
        if (!keep(number))
            return false;
        for (const QString &lot : yuhaeLots)
            if (documentNumbersMatch(lot, number))
                return false;
        return true;
    };
    return writeExtract(QStringLiteral("JUMTO"), readTestRows(QStringLiteral("JUMTO"), selections, noYuhae, byNumber));
}

void refill(SummaryKind kind, const QString &from, const QString &to)
{
    const QString low = text::trimBoth(from);
    const QString high = text::trimBoth(to);
    // A superset through the index (numbers followed by blanks included), then the exact rule.
    const QVariantList params{low, high + QChar(0x7f)};
    const auto inRange = [&low, &high](const QString &number) { return low <= number && number <= high; };
    const QList<Selection> range{{QStringLiteral("docuno >= ? AND docuno <= ?"), params}};
    QSet<QString> yuhaeLots;
    for (int slot = 1; slot <= kAttachedSlots; ++slot) {
        const QString table = attachedSlotTable(kind, slot);
        if (table.isEmpty())
            continue;
        const TestRows rows = readTestRows(table, range, inRange, true);
        if (text::sameName(table, u"YUHAE"))
            yuhaeLots = numbersOf(rows);
        writeExtract(table, rows);
    }
    if (kind == SummaryKind::Fine)
        writeClayFallback(range, inRange, yuhaeLots, true);
}

std::set<QString> fixedGlobals()
{
    std::set<QString> out;
    for (const QString &name : pv().fixedNames())
        out.insert(name.toUpper());
    return out;
}

void setGlobal(const QString &name, const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        shell::Var &v = pv().declareArray(name, std::max<int>(10, int(list.size())));
        for (int i = 0; i < list.size(); ++i)
            v.setAt(i + 1, list[i]);
        return;
    }
    shell::Var *v = pv().find(name);
    if (!v)
        v = &pv().declare(name);
    *v = value;
}

// The test's print names, declared empty for its pages; afterwards those the summary had
// declared are declared again, empty (an array with its places), and the others removed.
class PrintNames {
public:
    explicit PrintNames(const QStringList &names) : names_(names)
    {
        const std::set<QString> fixed = fixedGlobals();
        for (const QString &name : names_) {
            if (fixed.count(name.toUpper()))
                continue;
            if (pv().exists(name)) {
                const shell::Var &v = pv().var(name);
                before_.insert(name, v.isArray() ? v.size() : 0);
            }
            pv().declare(name);
        }
    }
    ~PrintNames()
    {
        const std::set<QString> fixed = fixedGlobals();
        for (const QString &name : names_) {
            if (fixed.count(name.toUpper()))
                continue;
            if (!before_.contains(name))
                pv().release(name);
            else if (const int places = before_.value(name); places > 0)
                pv().declareArray(name, places);
            else
                pv().declare(name);
        }
    }
    PrintNames(const PrintNames &) = delete;
    PrintNames &operator=(const PrintNames &) = delete;

private:
    QStringList names_;
    QMap<QString, int> before_;  // name -> places of an array, 0 for a plain global
};

// The test each slot prints for a kind: the slot table's test, "yuhae" and "yugi" by the
// names of their layouts and print-settings rows.
QString slotTest(SummaryKind kind, int slot)
{
    const QString table = attachedSlotTable(kind, slot);
    if (text::sameName(table, u"YUHAE") || text::sameName(table, u"YUGI"))
        return table.toLower();
    return table;
}

bool isGrading(QStringView test)
{
    return text::sameName(test, u"NEWGR5") || text::sameName(test, u"NEWGR25");
}

// The tests a slot prints, in order: the fine summary's clay-lump slot prints YUHAE's pages
// and then those of JUMTO, which stand in for the lots without a YUHAE document.
QStringList slotTests(SummaryKind kind, int slot)
{
    const QString test = slotTest(kind, slot);
    if (test.isEmpty())
        return {};
    if (kind == SummaryKind::Fine && text::sameName(test, u"YUHAE"))
        return {test, fineFallbackTables().constFirst()};
    return {test};
}

QStringList programNames(const QString &test)
{
    if (isGrading(test))
        return gradingPrintNames(text::sameName(test, u"NEWGR25"));
    const BackPageProgram *program = backPageProgram(test);
    return program ? program->printNames : QStringList();
}

// One row's values: the program's, or the grading sheet's with the summary's curve table.
BackPageValues rowValues(const QString &test, const store::Cursor &row)
{
    if (!isGrading(test)) {
        const BackPageProgram *program = backPageProgram(test);
        return program ? program->compute(row) : BackPageValues{};
    }
    const bool coarse = text::sameName(test, u"NEWGR25");
    store::Session &s = shell::session();
    std::optional<SpecRow> spec;
    if (s.isOpen(kSpecSlot))
        spec = lookUpSpec(s.slot(kSpecSlot), row.hasField(u"j_code") ? row.text(u"j_code") : QString()).row;
    store::Cursor *curve = s.isOpen(kCurveSlot) && s.slot(kCurveSlot).hasField(u"체크기") ? &s.slot(kCurveSlot) : nullptr;
    const QList<CurveRow> template_ = coarse ? coarseCurveTemplate() : fineCurveTemplate();
    GradingPage page = gradingBackPage(coarse, row, spec, curve ? curveRows(*curve) : template_);
    if (curve) {
        rewriteCurveRows(*curve, page.result.curve);
        if (page.result.chartData)
            writeChartText(*curve, *page.result.chartData);
    }
    return page.page;
}

// The pre-selections of the search for the document `number`: numbers that begin with it,
// and shorter numbers that begin it.
QList<Selection> documentSelections(const QString &number)
{
    QList<Selection> selections{{QStringLiteral("docuno >= ? AND docuno < ?"), {number, number + QChar(0xFFFF)}}};
    QStringList marks;
    QVariantList prefixes;
    for (int length = 1; length < number.size(); ++length) {
        marks << QStringLiteral("?");
        prefixes << number.left(length);
    }
    if (!prefixes.isEmpty())
        selections.push_back({QStringLiteral("docuno IN (%1)").arg(marks.join(QLatin1Char(','))), prefixes});
    return selections;
}

void markFound(QWidget *dialog, int slot, bool found)
{
    if (!dialog)
        return;
    if (auto *box = dialog->findChild<QAbstractButton *>(QStringLiteral("인수") + QString::number(slot)))
        box->setChecked(found);
}

}  // namespace

QString extractName(const QString &table)
{
    for (const SummaryKind kind : {SummaryKind::Fine, SummaryKind::Coarse})
        for (int slot = 1; slot <= kAttachedSlots; ++slot)
            if (text::sameName(attachedSlotTable(kind, slot), table))
                return QStringLiteral("in_") + attachedSlotTable(kind, slot);
    // A test table named in another case ("jumto") has its one extract.
    if (const std::optional<store::TableDef> def = familyDefinition(table))
        return QStringLiteral("in_") + def->name;
    return QStringLiteral("in_") + table;
}

QString extractFolder()
{
    // A print dialog of another running copy may hold its extracts open: each copy keeps its own.
    return shell::scratchFolder(QStringLiteral("kdbf"), printing::programPath(QString()));
}

void make_insudbf(QWidget *pform, int prtform)
{
    auto &g = pv();
    const std::optional<SummaryKind> kind = summaryKindOf(g.finame.text());
    if (!g.인수.isArray() || g.인수.size() < kAttachedSlots)
        g.인수.dimension(kAttachedSlots);
    for (int slot = 1; slot <= kAttachedSlots; ++slot)
        g.인수.setAt(slot, 0);
    QWidget *dialog = prtform == 1 ? pform : nullptr;
    if (dialog) {
        if (auto *note = dialog->findChild<QWidget *>(QStringLiteral("인수")))
            note->show();
        for (int slot = 1; slot <= kAttachedSlots; ++slot) {
            if (auto *box = dialog->findChild<QAbstractButton *>(QStringLiteral("인수") + QString::number(slot))) {
                box->show();
                box->setChecked(false);
            }
        }
    }
    if (!kind)
        return;
    const QString number = text::trimBoth(g.ddocuno.text());
    const QList<Selection> selections = documentSelections(number);
    const auto matches = [&number](const QString &stored) { return documentNumbersMatch(stored, number); };
    bool yuhaeFound = false;
    for (int slot = 1; slot <= kAttachedSlots; ++slot) {
        if (!attachedSlotSearched(*kind, slot))
            continue;
        const QString table = attachedSlotTable(*kind, slot);
        const bool found = writeExtract(table, readTestRows(table, selections, matches, false));
        yuhaeFound = yuhaeFound || (found && text::sameName(table, u"YUHAE"));
        g.인수.setAt(slot, found ? 1 : 0);
        markFound(dialog, slot, found);
    }
    if (*kind != SummaryKind::Fine)
        return;
    // Without a YUHAE document the lot's clay lumps and 0.08 mm are the JUMTO and NO200 tests:
    // their pages print in the clay-lump slot and the 0.08 mm slot.
    const int claySlot = attachedSlotOf(*kind, u"YUHAE");
    const int washSlot = attachedSlotOf(*kind, u"NO200");
    const bool clay = writeClayFallback(selections, matches, yuhaeFound ? QSet<QString>{number} : QSet<QString>{}, false);
    if (clay) {
        g.인수.setAt(claySlot, 1);
        markFound(dialog, claySlot, true);
    }
    if (!yuhaeFound &&
        writeExtract(QStringLiteral("NO200"), readTestRows(QStringLiteral("NO200"), selections, matches, false))) {
        g.인수.setAt(washSlot, 1);
        markFound(dialog, washSlot, true);
    }
}

void prt_data5(const QString &v_ss_docu, const QString &v_ll_docu)
{
    refill(SummaryKind::Fine, v_ss_docu, v_ll_docu);
}

void prt_data25(const QString &v_ss_docu, const QString &v_ll_docu)
{
    refill(SummaryKind::Coarse, v_ss_docu, v_ll_docu);
}

void flagFilledSlots(SummaryKind kind)
{
    auto &g = pv();
    if (!g.인수.isArray() || g.인수.size() < kAttachedSlots)
        g.인수.dimension(kAttachedSlots);
    store::Session &s = shell::session();
    for (int slot = 1; slot <= kAttachedSlots; ++slot) {
        if (!attachedSlotSearched(kind, slot))
            continue;
        const QString name = extractName(attachedSlotTable(kind, slot));
        store::Database &db = s.openDatabase(extractFolder(), name, store::OpenMode::CreateIfMissing);
        const bool filled = db.hasTable(name) && db.count(name) > 0;
        s.closeDatabase(name);
        g.인수.setAt(slot, filled ? 1 : 0);
    }
    if (kind != SummaryKind::Fine)
        return;
    // A lot of the range without a YUHAE document prints its JUMTO and NO200 pages.
    const QSet<QString> yuhaeLots = extractNumbers(QStringLiteral("YUHAE"));
    if (!extractNumbers(QStringLiteral("JUMTO")).isEmpty())
        g.인수.setAt(attachedSlotOf(kind, u"YUHAE"), 1);
    for (const QString &lot : extractNumbers(QStringLiteral("NO200")))
        if (!yuhaeLots.contains(lot))
            g.인수.setAt(attachedSlotOf(kind, u"NO200"), 1);
}

void runBackPageProgram(const QString &finame, int prt_view)
{
    if (!isGrading(finame) && !backPageProgram(finame))
        return;
    store::Session &s = shell::session();
    const QString name = extractName(finame);
    QDir().mkpath(extractFolder());
    store::Database &db = s.openDatabase(extractFolder(), name, store::OpenMode::CreateIfMissing);
    const auto close = qScopeGuard([&s, &name] {
        if (s.isOpen(printing::kExtractSlot))
            s.close(printing::kExtractSlot);
        s.closeDatabase(name);
    });
    if (!db.hasTable(name))
        return;
    store::Cursor &extract = s.open(printing::kExtractSlot, db, name);
    if (!extract.hasField(u"docuno"))
        return;
    extract.first();
    while (extract.onRow()) {
        if (text::trimBoth(extract.text(u"docuno")).isEmpty())
            extract.remove();  // moves on
        else
            extract.next();
    }
    // Row by row from the first, whatever position a printed report leaves.
    for (const qint64 recno : printing::allRows(extract)) {
        if (!extract.go(recno))
            continue;
        const BackPageValues values = rowValues(finame, extract);
        for (auto it = values.values.begin(); it != values.values.end(); ++it)
            setGlobal(it.key(), it.value());
        for (auto it = values.rowFields.begin(); it != values.rowFields.end(); ++it)
            extract.setValue(it.key(), it.value());
        printing::prt_docu1(prt_view, extract.text(u"docuno"));
    }
}

namespace {

// One test's pages in the dispatcher: finame the test, its print names declared for them,
// the settings of its pages and its approval boxes.
void printSlotTest(const QString &test, int prt_view, bool ownApprovalBoxes)
{
    auto &g = pv();
    using printing::global;
    g.finame = test;
    const PrintNames names(programNames(test));
    g.검사종류 = text::sameName(test, u"IPTEST") ? 2 : 1;
    g.prt_jong = 1;
    g.mde_use = text::sameName(test, u"YUM") ? 1 : 0;
    if (text::sameName(test, u"YUM"))
        global(QStringLiteral("type")) = QString();
    if (text::sameName(test, u"NEWGR5"))
        global(QStringLiteral("체개수")) = 7;
    if (text::sameName(test, u"NEWGR25"))
        global(QStringLiteral("체개수")) = 9;
    if (ownApprovalBoxes && g.발송용.number() != 1)
        printing::gul();
    runBackPageProgram(test, prt_view);
}

}  // namespace

void printAttachedTest(const QString &test, int prt_view, bool ownApprovalBoxes)
{
    printSlotTest(test, prt_view, ownApprovalBoxes);
}

bool writeDocumentExtract(const QString &table, const QString &number)
{
    const QString trimmed = text::trimBoth(number);
    const auto matches = [&trimmed](const QString &stored) { return documentNumbersMatch(stored, trimmed); };
    return writeExtract(table, readTestRows(table, documentSelections(trimmed), matches, false));
}

void insu_backprt(const QString &o_finame, int prt_view)
{
    auto &g = pv();
    const std::optional<SummaryKind> kind = summaryKindOf(o_finame);
    if (!kind)
        return;
    using printing::global;
    const auto restore = qScopeGuard([&g, &o_finame, kind] {
        if (*kind == SummaryKind::Fine) {
            for (const char *flag : {"조립사용", "밀도사용", "흡수사용", "안정사용", "N200사용", "유기사용", "염화사용"})
                global(QString::fromUtf8(flag)) = 1;
            for (const char *flag : {"입자사용", "알칼리사용"})
                global(QString::fromUtf8(flag)) = 0;
        }
        g.prt_jong = 1;
        global(QStringLiteral("체개수")) = 7;
        g.검사종류 = 1;
        store::Session &s = shell::session();
        if (*kind == SummaryKind::Coarse && s.isOpen(printing::kWorkSlot)) {
            const auto at = qint64(g.현레코드위치.number());
            if (at != 0)
                s.slot(printing::kWorkSlot).go(at);
        }
        s.select(printing::kWorkSlot);
        g.finame = o_finame;
        if (auto *form = qobject_cast<documents::TestForm *>(g.form_name.object()))
            if (QTableView *grid = form->grid())
                grid->setFocus();
    });
    for (int slot = 1; slot <= kAttachedSlots; ++slot) {
        if (!g.인수.isArray() || slot > g.인수.size() || g.인수.numberAt(slot) != 1)
            continue;
        // A slot without a test of this kind prints nothing: its extract is another kind's.
        for (const QString &test : slotTests(*kind, slot))
            printSlotTest(test, prt_view, true);
    }
}

void installBackPages()
{
    printing::PrintDrivers &d = printing::printDrivers();
    d.prt_data5 = prt_data5;
    d.prt_data25 = prt_data25;
    d.insu_backprt = insu_backprt;
    d.make_insudbf = make_insudbf;
    d.flagFilledSlots = [](const QString &summaryType) {
        if (const std::optional<SummaryKind> kind = summaryKindOf(summaryType))
            flagFilledSlots(*kind);
    };
    documents::documentHooks().gatherAttachedTests = [](documents::TestForm &form) { make_insudbf(&form, 0); };
}

}  // namespace vmz::aggregate
