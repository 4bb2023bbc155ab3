/*
 * Connects the older mix engine to the stored tables of a series. db_mix1 comes first: it fetches
 * the copies, opens them in fixed session slots and records the series and gravel columns. A run
 * then reads those slots and the global variables into an OlderInput, calls the pure engine,
 * appends its fallback rows to the copies and publishes its values by name. Only runGaesan11 also
 * writes the mix row. The session slots and the globals are shared state, so both the order of
 * calls and the slot left selected matter.
 */
#include "mix/series_copies.h"

#include "documents/document_prompts.h"
#include "mix/mix_data.h"
#include "platform/store/store.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/installation.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"
#include "shell/tables/start_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vmz::mix {

namespace {

// Falls back to the current directory when there are no ribbon settings yet or they name no
// folder.
QString programFolder()
{
    const QString folder = ui::RibbonSettings::instance() ? ui::RibbonSettings::instance()->programFolder() : QString();
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

// Takes the fields from the mix database's table of the same base name, ignoring case, and gives
// them the copy's name. A table not listed there yields a definition without fields.
store::TableDef copyDefinition(const QString &table, const QString &msx)
{
    for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
        if (spec.def.name.compare(table, Qt::CaseInsensitive) == 0)
            return store::TableDef(seriesCopyName(table, msx), spec.def.fields);
    return store::TableDef(seriesCopyName(table, msx), {});
}

// The shared copy replaces the local file whole: written beside it, then renamed over it, so
// that a failed copy leaves the local file as it was.
bool replaceFromShared(const QString &shared, const QString &local)
{
    QFile source(shared);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    // An empty or unreadable shared file counts as a failure, so it cannot replace a filled local
    // copy.
    if (bytes.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(local).path());
    const QString temporary = local + QStringLiteral(".new");
    QFile target(temporary);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(bytes) != bytes.size()) {
        target.remove();
        return false;
    }
    target.close();
    // QFile::rename does not overwrite an existing file, so the old one has to be removed before
    // the new one takes its name.
    QFile::remove(local);
    return QFile::rename(temporary, local);
}

}  // namespace

const std::vector<SeriesCopyTable> &seriesCopyTables()
{
    // The slot numbers are repeated in olderInputFromCopies and in the select calls of the run
    // functions, so a change here must be made there too. Slot 22 is not used by this list.
    static const std::vector<SeriesCopyTable> tables = {
        {"MDATA", 11},  {"MIXDATA", 12}, {"BDGS", 13},   {"FLY", 14},     {"MDESIGN", 15}, {"DEWCIP", 16},
        {"TEWCIP", 17}, {"DESLW2", 18},  {"TESLW2", 19}, {"DEAIRON", 20}, {"TEAIRON", 21}, {"WCSA", 23}};
    return tables;
}

bool seriesNamesFiles(const QString &msx)
{
    if (msx.trimmed().isEmpty())
        return false;
    // Allowing only digits and blanks keeps path separators and dots out of the file names built
    // from the series.
    for (QChar c : msx)
        if (!(c == u' ' || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// Blanks become underscores, so table MDATA of series " 7" is MDATA_7. The result names the file,
// the database and the table inside it alike.
QString seriesCopyName(const QString &table, const QString &msx)
{
    return table + QString(msx).replace(u' ', u'_');
}

QString seriesCopyFile(const QString &folder, const QString &table, const QString &msx)
{
    return QDir(folder).filePath(QStringLiteral("MDBF/") + seriesCopyName(table, msx) + QStringLiteral(".db"));
}

SeriesLoad db_mix1(const QString &msx)
{
    SeriesLoad load;
    // Refused before a file, a slot or the current series is touched, so the series loaded earlier
    // stays in place. The caller has to check the refused flag.
    if (!seriesNamesFiles(msx)) {
        load.refused = true;
        load.message = QStringLiteral("배합계열 \"%1\"은(는) 파일 이름이 될 수 없습니다.").arg(msx);
        documents::documentPrompter().inform(nullptr, QString(), load.message);
        return load;
    }
    store::Session &s = shell::session();
    const QString folder = programFolder();
    const QString mdbf = QDir(folder).filePath(QStringLiteral("MDBF"));
    QDir().mkpath(mdbf);
    const QString path2 = shell::installation().path2.trimmed();
    for (const SeriesCopyTable &t : seriesCopyTables()) {
        const QString name = seriesCopyName(t.table, msx);
        // Without a shared folder the local copies are opened as they are.
        if (!path2.isEmpty()) {
            // The file is replaced whole: the slot and the database let it go first.
            if (s.database(name))
                s.closeDatabase(name);
            // A failed fetch does not stop the load: the copy is noted for one joint notice after
            // the loop, and whatever local file exists is opened.
            if (!replaceFromShared(seriesCopyFile(path2, t.table, msx), seriesCopyFile(folder, t.table, msx)))
                load.missingShared << seriesCopyFile(path2, t.table, msx);
        }
        store::Database &db = s.openDatabase(mdbf, name, store::OpenMode::CreateIfMissing);
        // A copy that did not exist becomes an empty table, which the engine can handle through
        // its fallback rows.
        if (!db.hasTable(name))
            db.createTable(copyDefinition(t.table, msx));
        s.open(t.slot, db, name, name, store::Buffering::Table).first();
        if (t.slot == 11)
            loadSeriesConditions(s.slot(11));
    }
    if (!load.missingShared.isEmpty())
        shell::statusNotice(QStringLiteral("공유 배합표 없음: ") + load.missingShared.join(QStringLiteral(", ")));
    // Set only after the copies are open, because runGaesan11 and runGaesan2 take the series from
    // this variable and its tables from the slots.
    shell::pv().msx = msx;

    // The copies' own column map: the live chg1..chg4 stay as start-up set them.
    load.chg = {shell::pv().chg1.integer(), shell::pv().chg2.integer(), shell::pv().chg3.integer(),
                shell::pv().chg4.integer()};
    const QString mapFolder = path2.isEmpty() ? folder : path2;
    // Tested first so that a missing master is simply skipped. A store error while reading it is
    // swallowed as well, since the columns already have usable starting values.
    if (QFileInfo::exists(QDir(mapFolder).filePath(tables::kMasterDb + QStringLiteral(".db")))) {
        try {
            auto master = store::Database::open(mapFolder, tables::kMasterDb);
            if (master->hasTable(u"PP")) {
                store::Cursor pp(master, QStringLiteral("PP"));
                if (pp.first())
                    for (int k = 0; k < 4; ++k)
                        load.chg[size_t(k)] = int(pp.number(QStringLiteral("g%1").arg(k + 1)));
            }
        } catch (const store::StoreError &) {
        }
    }
    return load;
}

OlderInput olderInputFromCopies(const QString &msx, const QString &ggm, double hc, double sslmp)
{
    store::Session &s = shell::session();
    OlderInput in;
    in.msx = msx;
    in.ggm = ggm;
    in.hc = hc;
    in.sslmp = sslmp;
    in.series = conditionsFromGlobals();
    // A variable that was never declared reads as 0.
    const auto global = [](const QString &name) {
        const shell::Var *v = shell::pv().find(name);
        return v ? v->number() : 0.0;
    };
    for (int k = 0; k < 4; ++k) {
        in.ggjong[size_t(k)] = global(QStringLiteral("ggjong%1").arg(k + 1));
        in.ggbiju[size_t(k)] = global(QStringLiteral("ggbiju%1").arg(k + 1));
    }
    const std::pair<SeriesTable, int> copies[] = {
        {SeriesTable::Mixdata, 12}, {SeriesTable::Bdgs, 13},    {SeriesTable::Fly, 14},
        {SeriesTable::Dewcip, 16},  {SeriesTable::Tewcip, 17},  {SeriesTable::Deslw2, 18},
        {SeriesTable::Teslw2, 19},  {SeriesTable::Deairon, 20}, {SeriesTable::Teairon, 21},
        {SeriesTable::Wcsa, 23}};
    for (const auto &[table, slot] : copies) {
        // A table whose slot is closed stays out of the map, and the engine then treats it as
        // empty.
        if (!s.isOpen(slot))
            continue;
        store::Cursor &c = s.slot(slot);
        // Reading moves the shared cursor through the whole table, so its record number is kept
        // and restored afterwards. The value 0 means it was not on a row and there is nothing to
        // return to.
        const qint64 at = c.onRow() ? c.recno() : 0;
        QList<QVariantMap> rows;
        const QStringList fields = c.definition().fieldNames();
        for (bool on = c.first(); on; on = c.next()) {
            QVariantMap row;
            // Keys are lower-cased because the engine asks for names such as "pwa" and map keys
            // are case-sensitive.
            for (const QString &f : fields)
                row.insert(f.toLower(), c.value(f));
            rows << row;
        }
        if (at)
            c.go(at);
        in.tables[table] = rows;
    }
    return in;
}

namespace {

// Finds the slot through the table's name, so the names in seriesTableName and seriesCopyTables
// must match exactly.
int slotOf(SeriesTable table)
{
    for (const SeriesCopyTable &t : seriesCopyTables())
        if (t.table == seriesTableName(table))
            return t.slot;
    return 0;
}

// The fallback rows stay in the series' copies; the values go out by name.
void storeAndPublish(const OlderResult &r)
{
    store::Session &s = shell::session();
    for (const auto &[table, row] : r.addedRows) {
        store::Cursor &c = s.slot(slotOf(table));
        c.append();
        // Keys that the table has no column for are passed over, so a row made by the band look-up
        // fits tables with fewer fields.
        for (auto it = row.begin(); it != row.end(); ++it)
            if (c.hasField(it.key()))
                c.setValue(it.key(), it.value());
        c.commit();
    }
    for (const auto &[name, value] : r.result.values) {
        // An existing variable is updated and an unknown one declared first, so every result can
        // be found by name afterwards.
        shell::Var *v = shell::pv().find(name);
        (v ? *v : shell::pv().declare(name)) = value;
    }
}

}  // namespace

OlderResult runGaesan11(const SeriesLoad &load, const QString &ggm, double hc, double sslmp)
{
    store::Session &s = shell::session();
    const QString msx = shell::pv().msx.text();
    const OlderResult r = gaesan11(olderInputFromCopies(msx, ggm, hc, sslmp));
    storeAndPublish(r);
    if (r.formulaSwitched) {
        // Runs after storeAndPublish, so a DEWCIP table that was empty already holds its added row
        // and first() finds it. With gun stored as 1, the next run sees the formula as switched
        // on.
        store::Cursor &c = s.slot(slotOf(SeriesTable::Dewcip));
        if (c.first()) {
            c.setValue(QStringLiteral("gun"), 1);
            c.commit();
        }
    }
    store::Cursor &mix = s.slot(kSeriesMixSlot);
    // Without a matching gravel there is no mix to write: the mix cursor moves on one record,
    // unless it is already at the end, and the caller finds slot 23 selected.
    if (!r.gravelMatched) {
        if (!mix.eof())
            mix.next();
        s.select(23);
        return r;
    }
    if (mix.onRow()) {
        const QStringList columns = mix.definition().fieldNames();
        for (size_t k = 0; k < 4; ++k)
            if (load.chg[k] >= 1 && load.chg[k] <= columns.size())
                mix.setValue(columns[load.chg[k] - 1], r.result.gravels[k]);
        // Written by name after the positional gravels, so if both address one column the named
        // value stays.
        for (const auto &[column, value] : r.result.mixRow)
            if (mix.hasField(column))
                mix.setValue(column, value);
        mix.commit();
    }
    s.select(kSeriesMixSlot);
    return r;
}

// Size and strength come from the globals ggm and hc, and only the slump is passed in. Fallback
// rows and values are stored as for runGaesan11, but neither the mix row nor the gun flag is
// written.
OlderResult runGaesan2(double baseWater, double baseSandRatio, double slump)
{
    store::Session &s = shell::session();
    shell::PubVar &g = shell::pv();
    const auto text = [&g](const char *name) {
        const shell::Var *v = g.find(QString::fromLatin1(name));
        return v ? v->text().trimmed() : QString();
    };
    const shell::Var *hc = g.find(QStringLiteral("hc"));
    PromptedSettings settings;
    settings.baseWater = baseWater;
    settings.baseSandRatio = baseSandRatio;
    // The prompt line shows the last prompt only: each replaces the one before.
    settings.prompt = [](const QString &line) { shell::statusNotice(line); };
    OlderInput in = olderInputFromCopies(g.msx.text(), text("ggm"), hc ? hc->number() : 0, slump);
    in.tables.erase(SeriesTable::Wcsa);
    const OlderResult r = gaesan2(in, settings);
    storeAndPublish(r);
    // Moves the mix cursor on as runGaesan11 does, but leaves slot 21 selected instead of 23.
    if (!r.gravelMatched) {
        store::Cursor &mix = s.slot(kSeriesMixSlot);
        if (!mix.eof())
            mix.next();
        s.select(21);
        return r;
    }
    s.select(kSeriesMixSlot);
    return r;
}

}  // namespace vmz::mix
