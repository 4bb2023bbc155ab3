#include "concrete/chart_work.h"

#include "concrete/chart_rows.h"
#include "platform/store/bulk_read.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "shell/scratch_tables.h"
#include "shell/tables/start_tables.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace vmz::concrete {

using store::FieldDef;
using text::leadingNumber;
using text::trimBoth;

namespace {

const QString kTestDb = QStringLiteral("ZNQC_KDBF");

bool sameStructure(const store::TableDef &a, const store::TableDef &b)
{
    if (a.fields.size() != b.fields.size())
        return false;
    for (const FieldDef &f : b.fields) {
        const FieldDef *have = a.field(f.name);
        if (!have || have->type != f.type || have->width != f.width || have->decimals != f.decimals)
            return false;
    }
    return true;
}

// The chart's scratch tables live in one database of this running copy's PDBF folder: every
// database open in the session is attached to each query, and SQLite attaches at most ten.
const QString kScratchDb = QStringLiteral("XRS_WORK");

// This running copy's scratch table made with `def`; one of another structure (an older
// program's) is made anew: it holds scratch rows only.
store::Database &scratchTable(store::Session &s, const store::TableDef &def)
{
    const QString folder = shell::scratchFolder(QStringLiteral("PDBF"));
    QDir().mkpath(folder);
    store::Database &db = s.openDatabase(folder, kScratchDb, store::OpenMode::CreateIfMissing);
    if (db.hasTable(def.name) && !sameStructure(db.definition(def.name), def))
        db.replaceStructure(def);
    db.ensureTable(def);
    return db;
}

store::TableDef templateDef(const QString &name)
{
    if (const tables::TableSpec *spec = tables::tableSpec(name))
        return spec->def;
    return store::TableDef(name, {FieldDef::memo(QStringLiteral("gen1"))});
}

store::TableDef printBufferDef()
{
    store::TableDef def = xbarTableDef();
    def.fields << FieldDef::numeric(QStringLiteral("no"), 4) << FieldDef::numeric(QStringLiteral("rr"), 8, 2);
    def.orders.clear();
    return def;
}

store::TableDef raveDef()
{
    return store::TableDef(QStringLiteral("RAVE"),
                           {FieldDef::numeric("rr", 8, 2), FieldDef::numeric("xave", 7, 2), FieldDef::numeric("xcnt", 4),
                            FieldDef::character("docuno", 10), FieldDef::numeric("bbn", 5, 2)});
}

store::TableDef graveDef()
{
    return store::TableDef(QStringLiteral("GRAVE"),
                           {FieldDef::character("go_ggy", 20), FieldDef::numeric("xave", 7, 2),
                            FieldDef::numeric("bbn", 5, 2), FieldDef::numeric("xcnt", 4), FieldDef::character("docuno", 10),
                            FieldDef::numeric("G_UUU", 7, 2), FieldDef::numeric("G_LLL", 7, 2)});
}

store::TableDef gubsuDef()
{
    return store::TableDef(QStringLiteral("GUBSU"), {FieldDef::numeric("no", 4)});
}

}  // namespace

void inOneCommit(store::Cursor &local, const std::function<void()> &edits)
{
    const store::Buffering was = local.buffering();
    local.setBuffering(store::Buffering::Table);
    edits();
    local.commit();
    local.setBuffering(was);
}

namespace {

void emptyCursor(store::Cursor &c)
{
    inOneCommit(c, [&c] {
        c.first();
        while (c.onRow())
            c.remove();
    });
    c.first();
}

store::Cursor &openScratch(store::Session &s, int slot, const store::TableDef &def, const QString &alias)
{
    if (s.isOpen(slot))
        s.close(slot);
    if (const int other = s.slotOf(alias))
        s.close(other);
    store::Database &db = scratchTable(s, def);
    return s.open(slot, db, def.name, alias, store::Buffering::None);
}

// The place of `field` among the found columns, -1 when it is not there.
int columnOf(const store::QueryRows &rows, QStringView field)
{
    for (int i = 0; i < rows.columns.size(); ++i)
        if (text::sameName(rows.columns[i], field))
            return i;
    return -1;
}

// normalisedSpecification of the few specifications that a period's thousands of rows repeat.
class Specifications {
public:
    const QString &of(const QString &type)
    {
        auto it = known_.constFind(type);
        if (it == known_.cend())
            it = known_.insert(type, normalisedSpecification(type));
        return *it;
    }

private:
    QHash<QString, QString> known_;
};

// A condition for the chart rows whose number trimmed of spaces is `docuno` (trimmed), in
// terms the index on docuno serves: those starting with the number (spaces after it) and
// those starting with a space. A scan of every row, deleted ones included, grows with the
// table until it is packed.
struct Condition {
    QString sql;
    QVariantList params;
};
Condition numberIs(const QString &docuno)
{
    if (docuno.isEmpty())
        return {QStringLiteral("vmz_trim(docuno) = ?"), {docuno}};
    return {QStringLiteral("(_deleted = 0 AND docuno >= ? AND docuno < ? OR _deleted = 0 AND docuno >= ' ' AND docuno < '!')"
                           " AND vmz_trim(docuno) = ?"),
            {docuno, QString(docuno + u'!'), docuno}};
}

// `condition` over `table` as a condition of a write: the record numbers found first, from
// the index on docuno, then the rows written. Written as one condition, the rows that two
// index ranges find would each be read from the table to be tested.
QString foundFirst(const QString &table, const QString &condition)
{
    return QStringLiteral("_recno IN (SELECT _recno FROM %1 WHERE %2)").arg(store::quoted(table), condition);
}

// The chart row fields the preparation reads (the specification first) and those it writes.
constexpr const char *kReadings[] = {"g",  "s281", "s282", "s283", "sl", "s1", "s2", "s3",
                                     "air", "a1",  "a2",   "a3",   "fm1", "fm2", "fm3"};
constexpr const char *kResults[] = {"xave", "ss281", "ss282", "ss283", "xxave"};

template <size_t N>
QStringList namesOf(const char *const (&names)[N])
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromUtf8(n);
    return out;
}

// The preparation's results (kResults, as their fields hold them) for a row whose stored
// readings (kReadings) `reading` gives; `now` holds the row's present results, which the
// preparation keeps where it charts nothing.
template <typename Reading>
QVariantList preparedResults(const ChartState &state, const Reading &reading, const QList<const FieldDef *> &resultFields,
                             const QVariantList &now)
{
    const auto n = [&reading](int k) { return reading(k).toDouble(); };
    ChartRowReadings in;
    in.g = reading(0).toString();
    in.s281 = n(1), in.s282 = n(2), in.s283 = n(3);
    in.sl = n(4), in.s1 = n(5), in.s2 = n(6), in.s3 = n(7);
    in.air = n(8), in.a1 = n(9), in.a2 = n(10), in.a3 = n(11);
    in.fm1 = n(12), in.fm2 = n(13), in.fm3 = n(14);
    const PreparedChartRow p = prepareChartRow(state.kind, state.preparedGrouping, in);
    QVariantList wanted{resultFields[0]->normalize(p.xave)};
    for (int k = 0; k < 3; ++k)
        wanted << (p.charted ? resultFields[k + 1]->normalize((*p.charted)[size_t(k)]) : now[k + 1]);
    wanted << (p.charted ? resultFields[4]->normalize(p.xxave) : now[4]);
    return wanted;
}

// The preparation's first step: a row without a number belongs to no chart.
void removeNumberless(store::Database &db, const QString &table)
{
    db.removeWhere(table, foundFirst(table, QStringLiteral("_deleted = 0 AND (docuno IS NULL OR docuno >= '') AND vmz_val(docuno) = 0")));
}

// The first record number of the `count` rows of chart `docuno` (as stored) just appended
// in the open transaction, which marked the chart's earlier rows deleted: 0 unless they hold
// record numbers one after another (the work copy then takes them in the order appended).
qint64 appendedFrom(store::Cursor &rows, const QVariant &docuno, qint64 count)
{
    store::Backend &b = rows.database().backend();
    auto st = b.prepare(QStringLiteral("SELECT min(_recno), max(_recno), count(*) FROM %1 WHERE _deleted = 0 AND docuno = ?")
                            .arg(b.tableRef(store::quoted(rows.tableName()))));
    st->bind(1, docuno);
    if (!st->step())
        return 0;
    const qint64 first = st->column(0).toLongLong(), last = st->column(1).toLongLong();
    return st->column(2).toLongLong() == count && last - first + 1 == count ? first : 0;
}

// Appends the found rows (those the chart takes) to slot 7 after marking the chart's own rows
// deleted; `dateOf` gives a row's tdate.
ChartImport replaceChartRows(store::Session &s, ChartState &state, const store::QueryRows &found,
                             const std::function<QVariant(const QVariantList &)> &dateOf)
{
    store::Cursor &rows = s.slot(kChartRowsSlot);
    const QString docuno = trimBoth(state.docuno);
    ChartImport out;
    state.imported.reset();
    QList<int> columns;  // the found columns XBAR has, beside docuno, tdate and g
    for (int i = 0; i < found.columns.size(); ++i) {
        const QString &name = found.columns[i];
        if (rows.hasField(name) && !text::sameName(name, u"docuno") && !text::sameName(name, u"tdate")
            && !text::sameName(name, u"g"))
            columns << i;
    }
    int typeColumn = -1;
    for (int i = 0; i < found.columns.size(); ++i)
        if (text::sameName(found.columns[i], u"type"))
            typeColumn = i;
    if (!rows.hasPending()) {
        // The chart's earlier rows marked deleted and the taken ones appended in one
        // transaction of grouped statements, not row by row through the cursor.
        QList<FieldDef> fields{*rows.definition().field(u"docuno"), *rows.definition().field(u"tdate"),
                               *rows.definition().field(u"g")};
        for (int i : columns)
            fields << *rows.definition().field(found.columns[i]);
        // The rows go in prepared (as the preparation that follows an import would leave
        // them), so that it finds nothing to write.
        const QStringList results = namesOf(kResults);
        QList<int> resultAt, readingAt;
        QList<const FieldDef *> resultFields;
        for (const QString &name : results) {
            int at = -1;
            for (int k = 0; k < fields.size(); ++k)
                if (text::sameName(fields[k].name, name))
                    at = int(k);
            if (at < 0) {
                fields << *rows.definition().field(name);
                at = int(fields.size()) - 1;
            }
            resultAt << at;
        }
        for (int k : resultAt)
            resultFields << &fields[k];
        for (const char *name : kReadings) {
            int at = -1;
            for (int k = 0; k < fields.size(); ++k)
                if (text::sameName(fields[k].name, QString::fromUtf8(name)))
                    at = int(k);
            readingAt << at;
        }
        // The work copy's fields among them, for the rows kept for the preparation.
        const std::array<int, 7> workAt{0, 1, 2, resultAt[1], resultAt[2], resultAt[3], resultAt[4]};
        auto workRows = std::make_shared<std::vector<WorkCopyRow>>();
        std::vector<QVariantList> taken;
        taken.reserve(size_t(found.rows.size()));
        Specifications specifications;
        const QVariant stored = fields[0].normalize(docuno);  // the number as the rows hold it
        QVariantList now(resultAt.size());
        for (const QVariantList &row : found.rows) {
            const QString g = specifications.of(typeColumn >= 0 ? row.value(typeColumn).toString() : QString());
            // Values as the fields hold them (a field the found rows lack blank).
            QVariantList values;
            values.reserve(fields.size());
            values << stored << fields[1].normalize(dateOf(row)) << fields[2].normalize(g);
            for (qsizetype k = 0; k < columns.size(); ++k)
                values << fields[k + 3].normalize(row.value(columns[k]));
            for (qsizetype k = values.size(); k < fields.size(); ++k)
                values << fields[k].blank();
            for (qsizetype k = 0; k < resultAt.size(); ++k)
                now[k] = values[resultAt[k]];
            const QVariantList wanted = preparedResults(
                state, [&](int k) { return readingAt[k] >= 0 ? values[readingAt[k]] : QVariant(); }, resultFields, now);
            for (int k = 0; k < resultAt.size(); ++k)
                values[resultAt[k]] = wanted[k];
            WorkCopyRow &w = workRows->emplace_back();
            for (size_t k = 0; k < w.size(); ++k)
                w[k] = values[workAt[k]];
            taken.push_back(std::move(values));
        }
        store::Database &db = rows.database();
        try {
            qint64 firstRecno = 0;
            db.writeTransaction([&] {
                const Condition earlier = numberIs(docuno);
                db.removeWhere(rows.tableName(), foundFirst(rows.tableName(), earlier.sql), earlier.params);
                size_t next = 0;
                db.appendRows(rows.tableName(), fields, [&](QVariantList &row) {
                    if (next == taken.size())
                        return false;
                    row = std::move(taken[next++]);
                    return true;
                });
                if (!taken.empty())
                    firstRecno = appendedFrom(rows, stored, qint64(taken.size()));
                removeNumberless(db, rows.tableName());
            });
            state.imported = ChartState::Prepared{docuno, state.kind, state.preparedGrouping, db.dataVersion(), db.localVersion(),
                                                  firstRecno > 0 || taken.empty() ? workRows : nullptr, firstRecno};
            rows.refresh();
            rows.last();
            out.taken = int(taken.size());
            return out;
        } catch (const store::StoreError &) {
            // The lock refused or a write failed: nothing is written, and the same edits made
            // through the cursor below stay pending and are told as a save's are.
        }
    }
    // One pass in the table's order: the chart's earlier rows are marked deleted.
    rows.first();
    while (rows.onRow()) {
        if (trimBoth(rows.text(u"docuno")) == docuno)
            rows.remove();  // moves on to the next row
        else
            rows.next();
    }
    for (const QVariantList &row : found.rows) {
        const QString g = normalisedSpecification(typeColumn >= 0 ? row.value(typeColumn).toString() : QString());
        rows.append();
        rows.setValue(u"docuno", docuno);
        rows.setValue(u"tdate", dateOf(row));
        rows.setValue(u"g", g);
        for (int i : columns)
            rows.setValue(found.columns[i], row.value(i));
        ++out.taken;
    }
    out.save = documents::saveTable(rows);
    rows.last();
    return out;
}

}  // namespace

store::TableDef xrschartTableDef()
{
    return documents::testTable(
        QStringLiteral("XRSCHART"),
        {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("pj", 20),
         FieldDef::character("cj", 10), FieldDef::character("gy", 20), FieldDef::numeric("ul", 7, 2),
         FieldDef::numeric("ll", 7, 2), FieldDef::character("tno", 20), FieldDef::character("gi", 20),
         FieldDef::character("sk", 20), FieldDef::character("sg", 20), FieldDef::numeric("gesu1", 4, 2),
         FieldDef::numeric("gesu2", 4, 2), FieldDef::date("gg1"), FieldDef::date("gg2"), FieldDef::numeric("nnum1", 1),
         FieldDef::numeric("nnum2", 1), FieldDef::character("m_code", 3), FieldDef::character("man", 20),
         FieldDef::character("h_code", 3), FieldDef::character("hman", 20), FieldDef::character("ed", 20),
         FieldDef::character("gu", 20), FieldDef::character("ja", 20), FieldDef::numeric("gen", 1)});
}

void ensureXrschartTable(store::Database &database)
{
    database.ensureTable(xrschartTableDef());
}

store::TableDef gaXbarTableDef()
{
    return documents::testTable(QStringLiteral("GA_XBAR"),
                                {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("g", 20),
                                 FieldDef::numeric("ss281", 8, 2), FieldDef::numeric("ss282", 8, 2),
                                 FieldDef::numeric("ss283", 8, 2)});
}

void openChartTables(store::Session &s, const QString &docuno, int kind, int grouping)
{
    store::Database *kdbf = s.database(kTestDb);
    if (!kdbf)
        throw store::StoreError(QStringLiteral("database %1 is not open").arg(kTestDb));
    ensureXbarTable(*kdbf);
    kdbf->ensureTable(gaXbarTableDef());
    for (int slot : {kChartRowsSlot, kGeneratedRowsSlot})
        if (s.isOpen(slot))
            s.close(slot);
    for (const char *alias : {"XBAR1", "GA_XBAR"})
        if (const int other = s.slotOf(QString::fromUtf8(alias)))
            s.close(other);
    store::Cursor &rows = s.open(kChartRowsSlot, *kdbf, QStringLiteral("XBAR"), QStringLiteral("XBAR1"), store::Buffering::Table);
    rows.setOrder(QStringLiteral("XRS_IDX"));
    s.open(kGeneratedRowsSlot, *kdbf, QStringLiteral("GA_XBAR"), QStringLiteral("GA_XBAR"), store::Buffering::None);

    emptyCursor(openScratch(s, kChartPrintSlot, printBufferDef(), QStringLiteral("XBAR")));
    openScratch(s, kWorkCopySlot, templateDef(QStringLiteral("im_xbar")), QStringLiteral("IM_XBAR"));
    openScratch(s, kDeviationSlot, raveDef(), QStringLiteral("RAVE"));
    store::Cursor &grave = openScratch(s, kParameterSlot, graveDef(), QStringLiteral("GRAVE"));
    if (!grave.first())
        grave.append();
    openScratch(s, kClassSlot, gubsuDef(), QStringLiteral("GUBSU"));
    const struct {
        int slot;
        const char *name;
    } charts[] = {{kXGraphSlot, "XRGRAPH"}, {kHistoSlot, "HISTO"}, {kRGraphSlot, "RGRAPH"}};
    for (const auto &c : charts) {
        store::Cursor &chart = openScratch(s, c.slot, templateDef(QString::fromUtf8(c.name)), QString::fromUtf8(c.name));
        if (!chart.first())
            chart.append();
    }
    refillWorkCopyAsStored(s, docuno, kind, grouping);
}

void closeChartTables(store::Session &s)
{
    const struct {
        int slot;
        const char *alias;
    } held[] = {{kChartRowsSlot, "XBAR1"}, {kChartPrintSlot, "XBAR"},   {kGeneratedRowsSlot, "GA_XBAR"},
                {kWorkCopySlot, "IM_XBAR"}, {kDeviationSlot, "RAVE"},  {kParameterSlot, "GRAVE"},
                {kClassSlot, "GUBSU"},     {kXGraphSlot, "XRGRAPH"}, {kHistoSlot, "HISTO"},
                {kRGraphSlot, "RGRAPH"}};
    for (const auto &h : held)
        if (s.isOpen(h.slot) && text::sameName(s.slot(h.slot).alias(), QString::fromUtf8(h.alias)))
            s.close(h.slot);
    s.closeDatabase(kScratchDb);
}

ChartImport importInspections(store::Session &s, ChartState &state, QDate from, QDate to)
{
    const bool strength = state.kind == kStrengthChart;
    if (state.storedGrouping == 2)
        state.item = normalisedSpecification(trimBoth(state.item));
    if (state.storedGrouping >= 2 && state.storedGrouping != 3)
        state.rule = matchRuleOf(state.storedGrouping);
    const std::optional<MatchRule> rule = state.rule;
    const QString item = state.item;
    const QString dateField = strength ? QStringLiteral("date28") : QStringLiteral("cdate");
    store::QueryRows found;
    store::Database *kdbf = s.database(kTestDb);
    // A laboratory that never wrote a product inspection has none of the period.
    if (kdbf && kdbf->hasTable(QStringLiteral("RCHK"))) {
        // The fields the chart rows take (those XBAR has), the specification and the date: the
        // other fields of a period's thousands of inspections would be read and converted for
        // nothing, and so would the values of a row the rule does not take.
        const store::Cursor &rows = s.slot(kChartRowsSlot);
        int typeAt = -1, strengthAt = -1;
        Specifications specifications;
        // Every rule but the first strength's looks at the specification alone.
        const bool byStrength = rule == MatchRule::FirstStrength;
        QHash<QString, bool> takenByType;
        for (const FieldDef &f : kdbf->definition(QStringLiteral("RCHK")).fields) {
            if (text::sameName(f.name, u"type"))
                typeAt = int(found.columns.size());
            else if (text::sameName(f.name, u"s281"))
                strengthAt = int(found.columns.size());
            // docuno, tdate and g of a chart row are its chart's and its own, not the
            // inspection's: they are not read.
            const bool replaced = text::sameName(f.name, u"docuno") || text::sameName(f.name, u"tdate")
                                  || text::sameName(f.name, u"g");
            if ((rows.hasField(f.name) && !replaced) || text::sameName(f.name, u"type") || text::sameName(f.name, dateField))
                found.columns << f.name;
        }
        store::readRows(*kdbf, QStringLiteral("RCHK"), found.columns, store::quoted(dateField) + QStringLiteral(" BETWEEN ? AND ?"),
                       {from, to}, [&](const store::StoredRow &row) {
                           if (!rule)
                               return;
                           const QString type = typeAt >= 0 ? row.value(typeAt).toString() : QString();
                           const QString &g = specifications.of(type);
                           if (byStrength) {
                               if (!resultMatches(*rule, g, strengthAt >= 0 ? row.value(strengthAt).toDouble() : 0, item))
                                   return;
                           } else {
                               auto known = takenByType.constFind(type);
                               if (known == takenByType.cend())
                                   known = takenByType.insert(type, resultMatches(*rule, g, 0, item));
                               if (!*known)
                                   return;
                           }
                           QVariantList values;
                           values.reserve(found.columns.size());
                           for (int i = 0; i < found.columns.size(); ++i)
                               values << row.value(i);
                           found.rows << values;
                       });
    }
    const int dateColumn = columnOf(found, dateField);
    return replaceChartRows(s, state, found,
                            [dateColumn](const QVariantList &row) { return dateColumn >= 0 ? row.value(dateColumn) : QVariant(); });
}

ChartImport importIntermediate(store::Session &s, ChartState &state, QDate from, QDate to)
{
    store::QueryRows found;
    store::Database *kdbf = s.database(kTestDb);
    if (kdbf && kdbf->hasTable(QStringLiteral("RCHK3")))
        found = s.fetch(QStringLiteral("SELECT * FROM RCHK3 WHERE tdate BETWEEN ? AND ? ORDER BY _recno"), {from, to});
    int dateColumn = -1;
    for (int i = 0; i < found.columns.size(); ++i)
        if (text::sameName(found.columns[i], u"tdate"))
            dateColumn = i;
    return replaceChartRows(s, state, found,
                            [dateColumn](const QVariantList &row) { return dateColumn >= 0 ? row.value(dateColumn) : QVariant(); });
}

namespace {

// The chart rows' stored rows for which `condition` (over one bound value) holds: the record
// number, then `fields` (their definitions in `typed`), in record order.
std::unique_ptr<store::Statement> readStoredRows(store::Cursor &rows, const QStringList &fields, const Condition &condition,
                                                 QList<const FieldDef *> &typed)
{
    QStringList cols{QStringLiteral("_recno")};
    typed.clear();
    for (const QString &f : fields) {
        cols << store::quoted(f);
        typed << rows.definition().field(f);
    }
    store::Backend &b = rows.database().backend();
    auto st = b.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0 AND %3 ORDER BY _recno")
                            .arg(cols.join(u','), b.tableRef(store::quoted(rows.tableName())), condition.sql));
    st->bindAll(condition.params);
    return st;
}

// prepareChart in one transaction: the stored rows read at once, the changed ones written
// by record number. False, with nothing written, when the write fails (the lock refused).
bool prepareStoredRows(store::Cursor &rows, const ChartState &state, const QString &docuno)
{
    const QStringList read = namesOf(kReadings);
    const QStringList written = namesOf(kResults);
    store::Database &db = rows.database();
    struct Change {
        qint64 recno;
        QVariantList values;
    };
    std::vector<Change> changes;
    {
        QList<const FieldDef *> typed;
        auto st = readStoredRows(rows, read + written, numberIs(docuno), typed);
        const QList<const FieldDef *> resultFields = typed.mid(read.size());
        const int first = int(read.size()) + 1;  // the results' first column
        while (st->step()) {
            QVariantList now;
            for (int k = 0; k < 5; ++k)
                now << resultFields[k]->normalize(st->column(first + k));
            const QVariantList wanted =
                preparedResults(state, [&st](int k) { return st->column(k + 1); }, resultFields, now);
            if (wanted != now)
                changes.push_back({st->column(0).toLongLong(), wanted});
        }
    }
    try {
        db.writeTransaction([&] {
            removeNumberless(db, rows.tableName());
            size_t next = 0;
            db.updateRows(rows.tableName(), written, [&](qint64 &recno, QVariantList &values) {
                if (next == changes.size())
                    return false;
                recno = changes[next].recno;
                values = changes[next++].values;
                return true;
            });
        });
    } catch (const store::StoreError &) {
        return false;
    }
    rows.refresh();
    return true;
}

}  // namespace

namespace {

// A row for the work copy and its record number (negative: still pending).
struct ChosenRow {
    qint64 recno;
    WorkCopyRow values;
};

const char *const kWorkFields[] = {"docuno", "tdate", "g", "ss281", "ss282", "ss283", "xxave"};

// The stored rows of the chart rows whose number has the value `number`, at once, for which
// `also` (SQL over the table's fields, values bound from `params`) holds.
void readChosen(store::Cursor &rows, double number, const QString &also, const QVariantList &params,
                std::vector<ChosenRow> &chosen)
{
    QStringList names;
    for (const char *f : kWorkFields)
        names << QString::fromUtf8(f);
    QList<const FieldDef *> typed;
    // (A text column holds texts or nothing: every row with a number is in the index.)
    auto st = readStoredRows(rows, names,
                             {QStringLiteral("_deleted = 0 AND docuno > ''%1 AND vmz_val(docuno) = ?").arg(also),
                              QVariantList(params) << number},
                             typed);
    while (st->step()) {
        ChosenRow row{st->column(0).toLongLong(), {}};
        for (size_t i = 0; i < row.values.size(); ++i)
            row.values[i] = typed[qsizetype(i)]->normalize(st->column(int(i) + 1));
        chosen.push_back(std::move(row));
    }
}

// The work copy made again with `chosen` (values of the chart rows' fields `from`) in stored
// order (the order in which the rows were appended), no = 1..n.
void fillWorkCopy(store::Cursor &work, const store::TableDef &from, std::vector<ChosenRow> &chosen)
{
    const auto before = [](const ChosenRow &x, const ChosenRow &y) {
        const qint64 a = x.recno, b = y.recno;
        // Rows still pending (negative numbers) follow the stored ones in the order made.
        if ((a < 0) != (b < 0))
            return a > 0;
        return a < 0 ? a > b : a < b;
    };
    // Read in record order they are in order already: tens of thousands of rows are not
    // moved for nothing.
    if (!std::is_sorted(chosen.begin(), chosen.end(), before))
        std::stable_sort(chosen.begin(), chosen.end(), before);
    if (chosen.empty() && !work.hasPending() && work.count() == 0) {
        work.first();  // empty already, and left as it is
        return;
    }
    // The work copy is this running copy's own: it is made again with the rows at once
    // rather than emptied and appended to row by row.
    QList<FieldDef> filled;
    // The values go in as they are where the chart rows' fields hold them as the work copy's
    // do (tens of thousands of rows are converted once, when read).
    bool asHeld = true;
    for (const char *f : {"no", "rr", "docuno", "tdate", "g", "ss281", "ss282", "ss283", "xxave"}) {
        const FieldDef *field = work.definition().field(QString::fromUtf8(f));
        if (!field)
            throw store::StoreError(QStringLiteral("%1: no field %2").arg(work.alias(), QString::fromUtf8(f)));
        filled << *field;
        if (filled.size() > 2) {
            const FieldDef *source = from.field(field->name);
            asHeld = asHeld && source && source->type == field->type && source->width == field->width
                     && source->decimals == field->decimals;
        }
    }
    const FieldDef no = filled[0], range = filled[1];
    size_t next = 0;
    double previousMean = 0;
    work.revert();
    work.database().fillTable(
        work.tableName(), filled,
        [&](QVariantList &row) {
            if (next == chosen.size())
                return false;
            ChosenRow &r = chosen[next];
            // The moving range beside the previous row's mean, as the statistics set it: the
            // R chart of a print made before any statistics ran is the chart's own.
            const double mean = r.values[6].toDouble();
            row[1] = range.normalize(next == 0 ? 0.0 : std::abs(mean - previousMean));
            previousMean = mean;
            row[0] = no.normalize(qint64(++next));
            for (size_t i = 0; i < r.values.size(); ++i)
                row[qsizetype(i) + 2] = asHeld ? std::move(r.values[i]) : filled[qsizetype(i) + 2].normalize(r.values[i]);
            return true;
        },
        store::Database::GivenValues::AsHeld);
    work.refresh();
    work.first();
}

// The work copy filled from the rows the import wrote and still holds (the stored table as
// its commit left it): only the other rows of the same number are read.
void refillFromImport(store::Session &s, std::vector<WorkCopyRow> &appended, qint64 firstRecno, const QString &docuno)
{
    store::Cursor &rows = s.slot(kChartRowsSlot);
    std::vector<ChosenRow> chosen;
    const double number = leadingNumber(docuno);
    if (number != 0) {
        // The chart's own rows are those appended; an earlier one was marked deleted.
        readChosen(rows, number, QStringLiteral(" AND NOT (_recno BETWEEN ? AND ?)"),
                   {firstRecno, firstRecno + qint64(appended.size()) - 1}, chosen);
        chosen.reserve(chosen.size() + appended.size());
        qint64 recno = firstRecno;
        for (WorkCopyRow &row : appended)
            chosen.push_back({recno++, std::move(row)});
    }
    fillWorkCopy(s.slot(kWorkCopySlot), s.slot(kChartRowsSlot).definition(), chosen);
}

}  // namespace

documents::SaveResult prepareChart(store::Session &s, ChartState &state)
{
    store::Cursor &rows = s.slot(kChartRowsSlot);
    const QString docuno = trimBoth(state.docuno);
    if (!rows.hasPending() && state.imported && state.imported->docuno == docuno && state.imported->kind == state.kind
        && state.imported->grouping == state.preparedGrouping && state.imported->data == rows.database().dataVersion()
        && state.imported->local == rows.database().localVersion()) {
        // The import that has just written the chart's rows wrote them prepared.
        if (const std::shared_ptr<std::vector<WorkCopyRow>> kept = std::exchange(state.imported->rows, nullptr))
            refillFromImport(s, *kept, state.imported->firstRecno, state.docuno);
        else
            refillWorkCopy(s, state.docuno);
        return {};
    }
    if (!rows.hasPending() && prepareStoredRows(rows, state, docuno)) {
        refillWorkCopy(s, state.docuno);
        return {};
    }
    const auto n = [&rows](const char *field) { return rows.number(QString::fromUtf8(field)); };
    // One pass in the table's order (a chart's rows follow one another).
    rows.first();
    while (rows.onRow()) {
        const QString number = rows.text(u"docuno");
        if (leadingNumber(number) == 0) {
            rows.remove();  // moves on to the next row
            continue;
        }
        if (trimBoth(number) == docuno) {
            ChartRowReadings in;
            in.g = rows.text(u"g");
            in.s281 = n("s281"), in.s282 = n("s282"), in.s283 = n("s283");
            in.sl = n("sl"), in.s1 = n("s1"), in.s2 = n("s2"), in.s3 = n("s3");
            in.air = n("air"), in.a1 = n("a1"), in.a2 = n("a2"), in.a3 = n("a3");
            in.fm1 = n("fm1"), in.fm2 = n("fm2"), in.fm3 = n("fm3");
            const PreparedChartRow p = prepareChartRow(state.kind, state.preparedGrouping, in);
            documents::setIfChanged(rows, u"xave", p.xave);
            if (p.charted) {
                documents::setIfChanged(rows, u"ss281", (*p.charted)[0]);
                documents::setIfChanged(rows, u"ss282", (*p.charted)[1]);
                documents::setIfChanged(rows, u"ss283", (*p.charted)[2]);
                documents::setIfChanged(rows, u"xxave", p.xxave);
            }
        }
        rows.next();
    }
    const documents::SaveResult saved = documents::saveTable(rows);
    refillWorkCopy(s, state.docuno);
    return saved;
}

void refillWorkCopy(store::Session &s, const QString &docuno)
{
    store::Cursor &rows = s.slot(kChartRowsSlot);
    const double number = leadingNumber(docuno);
    std::vector<ChosenRow> chosen;
    if (number != 0 && !rows.hasPending()) {
        readChosen(rows, number, {}, {}, chosen);
    } else if (number != 0) {
        rows.first();
        for (; rows.onRow(); rows.next()) {
            if (leadingNumber(rows.text(u"docuno")) != number)
                continue;
            ChosenRow row{rows.recno(), {}};
            for (size_t i = 0; i < row.values.size(); ++i)
                row.values[i] = rows.value(QString::fromUtf8(kWorkFields[i]));
            chosen.push_back(std::move(row));
        }
    }
    fillWorkCopy(s.slot(kWorkCopySlot), s.slot(kChartRowsSlot).definition(), chosen);
}

void refillWorkCopyAsStored(store::Session &s, const QString &docuno, int kind, int grouping)
{
    store::Cursor &rows = s.slot(kChartRowsSlot);
    const double number = leadingNumber(docuno);
    if (number == 0 || rows.hasPending())
        return refillWorkCopy(s, docuno);
    // The work fields (docuno, tdate, g, the charted values, their mean), then the readings
    // after g and xave: a row whose charted values are all 0 was stored without them.
    QStringList names;
    for (const char *f : kWorkFields)
        names << QString::fromUtf8(f);
    const QStringList readings = namesOf(kReadings).mid(1);
    names << readings << QStringLiteral("xave");
    QList<const FieldDef *> typed;
    auto st = readStoredRows(rows, names, {QStringLiteral("_deleted = 0 AND docuno > '' AND vmz_val(docuno) = ?"), {number}},
                             typed);
    const QList<const FieldDef *> resultFields{typed[qsizetype(names.size()) - 1], typed[3], typed[4], typed[5], typed[6]};
    ChartState by;
    by.kind = kind;
    by.preparedGrouping = grouping;
    std::vector<ChosenRow> chosen;
    const int work = int(std::size(kWorkFields));
    while (st->step()) {
        ChosenRow row{st->column(0).toLongLong(), {}};
        for (size_t i = 0; i < row.values.size(); ++i)
            row.values[i] = typed[qsizetype(i)]->normalize(st->column(int(i) + 1));
        if (row.values[3].toDouble() == 0 && row.values[4].toDouble() == 0 && row.values[5].toDouble() == 0
            && row.values[6].toDouble() == 0) {
            // Reading k: g is the work fields' third, the others follow them.
            const QVariantList prepared = preparedResults(
                by, [&](int k) { return k == 0 ? st->column(3) : st->column(work + k); }, resultFields,
                {QVariant(), row.values[3], row.values[4], row.values[5], row.values[6]});
            for (int k = 0; k < 4; ++k)
                row.values[size_t(k) + 3] = prepared[k + 1];
        }
        chosen.push_back(std::move(row));
    }
    st.reset();
    fillWorkCopy(s.slot(kWorkCopySlot), s.slot(kChartRowsSlot).definition(), chosen);
}

bool followValues(store::Cursor &work, int kind, int at)
{
    if (at < 0 || at >= work.count())
        return false;
    const qint64 recno = work.recnoAt(at);
    std::array<double, 3> values{};
    for (int i = 0; i < 3; ++i)
        values[size_t(i)] = work.valueOf(recno, QStringLiteral("ss28%1").arg(i + 1)).toDouble();
    const double mean = drawnMean(kind, values).value_or(0);
    const auto meanAt = [&work](int pos) { return work.valueOf(work.recnoAt(pos), u"xxave").toDouble(); };
    bool changed = false;
    inOneCommit(work, [&] {
        if (!work.go(recno))
            return;
        changed |= documents::setIfChanged(work, u"xxave", mean);
        if (at > 0)
            changed |= documents::setIfChanged(work, u"rr", std::abs(mean - meanAt(at - 1)));
        if (at + 1 < work.count() && work.go(work.recnoAt(at + 1)))
            changed |= documents::setIfChanged(work, u"rr", std::abs(meanAt(at + 1) - mean));
    });
    work.go(recno);
    return changed;
}

std::vector<WorkPoint> workPoints(store::Cursor &work)
{
    std::vector<WorkPoint> points;
    for (int pos = 0; pos < work.count(); ++pos) {
        const qint64 r = work.recnoAt(pos);
        WorkPoint p;
        p.recno = r;
        for (int i = 0; i < 3; ++i)
            p.values[size_t(i)] = work.valueOf(r, QStringLiteral("ss28%1").arg(i + 1)).toDouble();
        p.mean = work.valueOf(r, u"xxave").toDouble();
        points.push_back(p);
    }
    return points;
}

}  // namespace vmz::concrete
