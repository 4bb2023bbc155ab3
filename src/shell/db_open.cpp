#include "shell/db_open.h"

#include "shell/installation.h"

#include "platform/store/file_check.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "shell/app_error.h"
#include "shell/close_steps.h"
#include "shell/config.h"
#include "shell/error_trap.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/scratch_tables.h"
#include "shell/status_notice.h"
#include "shell/tables/start_tables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace vmz::shell {

using store::Buffering;
using store::Database;
using store::OpenMode;
using tables::TableSpec;

namespace {

QString programFolder()
{
    return QDir::currentPath();
}

QString dataFolder()
{
    return QDir::current().absoluteFilePath(pv().sha_d.text());
}

// Creates `folder` when it is missing but its parent exists: a new installation's data
// folder. A folder whose parent is missing too (an unmounted share) is not made up on the
// local disk: the databases would then live on one workstation only.
void ensureFolder(const QString &folder)
{
    QDir dir(folder);
    if (dir.exists())
        return;
    const QFileInfo info(folder);
    if (!info.dir().exists() || !QDir().mkdir(folder))
        throw AppError(error_number::kFileAccess, QStringLiteral("폴더를 만들 수 없습니다: %1").arg(folder));
}

void writeSeedRows(const std::shared_ptr<Database> &db, const TableSpec &spec)
{
    if (spec.seedRows.isEmpty())
        return;
    store::Cursor cursor(db, spec.def.name, spec.def.name, Buffering::Table);
    for (const QVariantMap &row : spec.seedRows) {
        cursor.append();
        for (auto it = row.begin(); it != row.end(); ++it)
            cursor.setValue(it.key(), it.value());
    }
    const store::CommitResult result = cursor.commit();
    if (!result.ok())
        throw AppError(error_number::kOther,
                       QStringLiteral("%1: 시작 행을 쓰지 못했습니다 %2").arg(spec.def.name, result.error));
}

// Creates a missing table with its seed rows; adds to an existing one the fields its
// definition has and it lacks.
void ensureTable(const std::shared_ptr<Database> &db, const TableSpec &spec)
{
    if (!db->hasTable(spec.def.name)) {
        db->ensureTable(spec.def);
        writeSeedRows(db, spec);
        return;
    }
    // Only a table that lacks something takes the write lock: every workstation runs this
    // at its start while the others work.
    const store::TableDef stored = db->definition(spec.def.name);
    for (const store::FieldDef &field : spec.def.fields) {
        const store::FieldDef *have = stored.field(field.name);
        if (!have || (field.type == store::FieldType::Character && have->width < field.width)) {
            db->ensureTable(spec.def);
            return;
        }
    }
}

// The shared databases go to the data server when the installation says so (never in test
// mode); the workstation's own databases stay files.
bool onDataServer(const QString &name)
{
    const QStringList shared{tables::kMasterDb, tables::kTestDb, tables::kMixDb, tables::kPrintDb};
    return installation().dataOnServer() && !testMode() && shared.contains(name, Qt::CaseInsensitive);
}

store::ServerSettings dataServer()
{
    const InstallationSettings &s = installation();
    store::ServerSettings server;
    server.host = s.dataHost;
    server.port = s.dataPort;
    server.database = s.dataDatabase;
    server.user = s.dataUser;
    server.password = s.dataPassword;
    server.sslmode = s.dataSslMode;
    server.connectTimeoutSeconds = s.dataConnectTimeoutSeconds;
    return server;
}

// Opens a shared database of the start-up in the session, creating a missing file. A file
// that is there but cannot serve (empty, damaged, not a database) is reported like an
// unreachable database, by name, and left as it is: nothing is created or seeded in it.
// The shared databases whose opening failed at the start (told then), upper case.
QSet<QString> &notOpenedAtStart()
{
    static QSet<QString> names;
    return names;
}

// An unreachable data server is reported the same way.
void openShared(const QString &folder, const QString &name)
{
    if (onDataServer(name)) {
        const store::ServerSettings server = dataServer();
        try {
            session().openServerDatabase(server, name, OpenMode::CreateIfMissing);
        } catch (const store::StoreError &e) {
            notOpenedAtStart().insert(name.toUpper());
            throw AppError(error_number::kFileAccess,
                           QStringLiteral("데이터베이스를 열 수 없습니다: %1 (%2:%3/%4)\n%5")
                               .arg(name, server.host)
                               .arg(server.port)
                               .arg(server.database, e.message()),
                           e.message());
        }
        return;
    }
    ensureFolder(folder);
    try {
        session().openDatabase(folder, name, OpenMode::CreateIfMissing);
    } catch (const store::StoreError &e) {
        notOpenedAtStart().insert(name.toUpper());
        throw AppError(error_number::kFileAccess,
                       QStringLiteral("데이터베이스를 열 수 없습니다: %1\n%2")
                           .arg(QDir(folder).filePath(name + QStringLiteral(".db")), e.message()),
                       e.message());
    }
}

// Tells the user once which file SQLite found damaged and where the backups are; the
// engine writes nothing more to it in this run. The check of the shared files finds damage
// on a thread of its own: the notice then goes to the UI thread.
void watchForDamage()
{
    const QString backups = QDir::cleanPath(QDir(dataFolder()).filePath(QStringLiteral("KDBF")));
    store::setDamageNotice([backups](const QString &path) {
        const QString text =
            QStringLiteral("데이터베이스 파일이 손상되었습니다: %1 — 이번 실행에서는 이 파일에 쓰지 않습니다. 백업: %2")
                .arg(QDir::cleanPath(path), backups);
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(app, [text] { statusNotice(text); }, Qt::QueuedConnection);
        else
            statusNotice(text);
    });
}

// The check of the shared databases after start-up, off the UI thread.
std::unique_ptr<store::FileCheck> g_fileCheck;

void checkSharedFiles()
{
    QStringList files;
    for (const QString &name : {tables::kMasterDb, tables::kPrintDb, tables::kTestDb, tables::kMixDb}) {
        if (const store::Database *db = session().database(name); db && !db->filePath().isEmpty())
            files << db->filePath();
    }
    g_fileCheck.reset();
    g_fileCheck = std::make_unique<store::FileCheck>(files);
    addCloseStep(QStringLiteral("file check"), [] { g_fileCheck.reset(); });
}

// Opens a database of the start-up in the session, creating it and its tables when missing.
void openStartDatabase(const QString &folder, const QString &name)
{
    guardAction(name, [&] { openShared(folder, name); });
    const std::shared_ptr<Database> db = session().databasePtr(name);
    if (!db)
        return;
    for (const TableSpec &spec : tables::databaseTables(name))
        guardAction(name + QLatin1Char('.') + spec.def.name, [&] { ensureTable(db, spec); });
}

void openSlot(int slot, const QString &database, const QString &table, Buffering buffering,
              const QString &order = {})
{
    guardAction(QStringLiteral("%1 (%2)").arg(table).arg(slot), [&] {
        store::Cursor &cursor = session().open(slot, database, table, table, buffering);
        if (!order.isEmpty())
            cursor.setOrder(order);
    });
}

void removeDatabaseFile(const QString &path)
{
    QFile::remove(path);
    // A journal left beside a file must never be applied to another file of the same name.
    QFile::remove(path + QStringLiteral("-journal"));
}

// Adds the tick column chk to MDESIGN once, when testx.txt asks for it. The marker is
// erased only after the column is there.
void addMarkedColumn()
{
    if (!markerFile(QStringLiteral("testx.txt")))
        return;
    guardAction(QStringLiteral("testx"), [] {
        Database *db = session().database(tables::kMixDb);
        if (!db)
            throw AppError(error_number::kOther, QStringLiteral("%1 이(가) 열려 있지 않습니다").arg(tables::kMixDb));
        const QString table = QStringLiteral("MDESIGN");
        if (!db->definition(table).field(QStringLiteral("chk")))
            db->addField(table, store::FieldDef::logical(QStringLiteral("chk")));
        prompter().inform(QString(), QStringLiteral("추가함"), Prompter::Icon::None);
        if (!QFile::remove(QDir::current().filePath(QStringLiteral("testx.txt"))))
            throw AppError(error_number::kFileAccess, QStringLiteral("testx.txt 를 지울 수 없습니다"));
    });
}

}  // namespace

void declareDocumentOrders(Database &db)
{
    for (const QString &name : db.tableNames()) {
        const store::TableDef stored = db.definition(name);
        const store::TableDef wanted = tables::withDocumentOrder(stored);
        if (wanted.orders.size() != stored.orders.size())
            guardAction(QStringLiteral("idx_") + name, [&] { db.ensureTable(wanted); });
    }
}

QStringList refreshedTestTables()
{
    return {QStringLiteral("회수수"), QStringLiteral("adrep"),  QStringLiteral("flyas"),
            QStringLiteral("cereport"), QStringLiteral("slag"), QStringLiteral("pyo"),
            QStringLiteral("misung"), QStringLiteral("suktan"), QStringLiteral("strep"),
            QStringLiteral("dongsin"), QStringLiteral("gang")};
}

namespace {

// Whether the empty template at `path` has the structure of `spec` (a program folder made by
// an older program keeps its templates, whose fields may have changed since).
bool templateCurrent(const QString &path, const TableSpec &spec)
{
    const QFileInfo file(path);
    const std::shared_ptr<Database> db = Database::open(file.absolutePath(), file.completeBaseName(), OpenMode::Existing);
    if (!db->hasTable(spec.def.name))
        return false;
    const store::TableDef stored = db->definition(spec.def.name);
    for (const store::FieldDef &f : spec.def.fields) {
        const store::FieldDef *have = stored.field(f.name);
        if (!have || have->type != f.type || have->width != f.width || have->decimals != f.decimals)
            return false;
    }
    return true;
}

}  // namespace

void resetChartTables(const QString &folder)
{
    const QDir prog(folder);
    const QString templates = prog.filePath(QStringLiteral("GRDBF/IMSI"));
    for (const TableSpec &spec : tables::chartTemplates()) {
        const QString name = spec.def.name;
        guardAction(QStringLiteral("chart ") + name, [&] {
            QDir().mkpath(templates);
            const QString source = QDir(templates).filePath(name + QStringLiteral(".db"));
            if (QFileInfo::exists(source) && !templateCurrent(source, spec))
                removeDatabaseFile(source);
            if (!QFileInfo::exists(source)) {
                removeDatabaseFile(source);
                const std::shared_ptr<Database> db = Database::open(templates, name, OpenMode::CreateIfMissing);
                ensureTable(db, spec);
            }
            // This running copy's own folder: another copy started from the same program
            // folder keeps its open tables.
            const QString target = scratchFolder(name.compare(QLatin1String("im_xbar"), Qt::CaseInsensitive) == 0
                                                     ? QStringLiteral("PDBF")
                                                     : QStringLiteral("GRDBF"),
                                                 folder);
            QDir().mkpath(target);
            const QString copy = QDir(target).filePath(name + QStringLiteral(".db"));
            removeDatabaseFile(copy);
            if (!QFile::copy(source, copy))
                throw AppError(error_number::kFileAccess,
                               QStringLiteral("%1 을(를) %2 에 복사할 수 없습니다").arg(source, copy));
        });
    }
}

void sdbf_open()
{
    const QString sdbf = tables::kMasterDb;
    openSlot(88, sdbf, QStringLiteral("PP"), Buffering::Table);
    openSlot(2, sdbf, QStringLiteral("GORAE"), Buffering::Table, QStringLiteral("거래처별"));
    openSlot(3, sdbf, QStringLiteral("MAN"), Buffering::Table, QStringLiteral("이름별"));
    openSlot(4, sdbf, QStringLiteral("JONG"), Buffering::Table, QStringLiteral("이름별"));
    openSlot(5, sdbf, QStringLiteral("SANJI"), Buffering::Table, QStringLiteral("이름별"));
    openSlot(6, sdbf, QStringLiteral("L_CONTROL"), Buffering::Table, QStringLiteral("코드별"));

    openStartDatabase(dataFolder(), tables::kPrintDb);
    openSlot(40, tables::kPrintDb, QStringLiteral("SEO"), Buffering::Table);
    session().select(40);
    guardAction(QStringLiteral("lq1551"), [] {
        store::Cursor &seo = session().slot(40);
        seo.first();
        // The printer this workstation chose in the print dialog comes first; the first
        // row's prtmodel may hold that row's left margin rather than a printer.
        const QString chosen = text::trimBoth(installation().printer);
        pv().lq1551 = chosen.isEmpty() ? text::trimBoth(seo.text(QStringLiteral("prtmodel"))) : chosen;
    });
}

void mdbf_open()
{
    const QStringList names = tables::mixSlotTables();
    for (int i = 0; i < names.size(); ++i)
        openSlot(50 + i, tables::kMixDb, names[i], i == 0 ? Buffering::Row : Buffering::Table);
}

void adaremove_tabletodbc(const QString &folder, const QString &table)
{
    const QDir delivered(QDir::current().filePath(folder));
    const QString deliveredFile = delivered.filePath(table + QStringLiteral(".db"));
    if (!QFileInfo::exists(deliveredFile))
        return;

    Database *kdb = session().database(tables::kTestDb);
    if (!kdb)
        throw AppError(error_number::kOther, QStringLiteral("%1 이(가) 열려 있지 않습니다").arg(tables::kTestDb));

    store::TableDef def;
    {
        const std::shared_ptr<Database> source = Database::open(delivered.path(), table, OpenMode::Existing);
        def = source->definition(table);
    }
    // The delivered structure keeps the document order, so the replace makes its index.
    def.name = table;
    def = tables::withDocumentOrder(def);

    if (kdb->hasTable(table)) {
        const QString backups = QDir(dataFolder()).filePath(QStringLiteral("KDBF"));
        if (!QDir().mkpath(backups))
            throw AppError(error_number::kFileAccess, QStringLiteral("폴더를 만들 수 없습니다: %1").arg(backups));
        // A backup is never overwritten: a name already taken gets a further number.
        const QString stamp = table + QLatin1Char('_')
                              + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        QString backupName = stamp;
        for (int n = 2; QFileInfo::exists(QDir(backups).filePath(backupName + QStringLiteral(".db"))); ++n)
            backupName = stamp + QLatin1Char('_') + QString::number(n);
        const std::shared_ptr<Database> backup = Database::open(backups, backupName, OpenMode::CreateIfMissing);
        backup->createTable(kdb->definition(table));
        backup->appendFrom(table, *kdb, table);
        kdb->replaceStructure(def);
    } else {
        kdb->createTable(def);
    }

    if (!QFile::remove(deliveredFile))
        throw AppError(error_number::kFileAccess, QStringLiteral("%1 을(를) 지울 수 없습니다").arg(deliveredFile));
    QFile::remove(deliveredFile + QStringLiteral("-journal"));
}

void writeColumnMap()
{
    store::Session &s = session();
    if (!s.isOpen(88) || !s.isOpen(50))
        throw AppError(error_number::kOther, QStringLiteral("PP 또는 MDESIGN 이(가) 열려 있지 않습니다"));
    store::Cursor &pp = s.slot(88);
    const QStringList columns = s.slot(50).definition().fieldNames();

    if (!pp.first())
        pp.append();
    for (int n = 1; n <= columns.size(); ++n) {
        const QString field = tables::columnMapField(columns[n - 1]);
        if (field.isEmpty())
            continue;
        guardAction(QStringLiteral("PP.") + field, [&] {
            if (!pp.hasField(field))
                throw AppError(error_number::kOther, QStringLiteral("PP 에 %1 열이 없습니다").arg(field));
            pp.setValue(field, n);
        });
    }

    pp.first();
    PubVar &g = pv();
    g.chg1 = pp.number(QStringLiteral("g1"));
    g.chg2 = pp.number(QStringLiteral("g2"));
    g.chg3 = pp.number(QStringLiteral("g3"));
    g.chg4 = pp.number(QStringLiteral("g4"));

    // Every workstation writes the same numbers for the same MDESIGN: a refused commit
    // loses nothing.
    if (!pp.commit().ok())
        pp.revert();
}

void waitForFileCheck()
{
    if (g_fileCheck)
        g_fileCheck->wait();
}

void DB_OPEN()
{
    resetChartTables(programFolder());
    guardAction(QStringLiteral("sha_d"), [] { forceServerShare(); });
    watchForDamage();

    openStartDatabase(programFolder(), tables::kShippingDb);
    openStartDatabase(dataFolder(), tables::kMasterDb);
    sdbf_open();

    // The one-off column and the refresh change structures before the slots on them open.
    openStartDatabase(dataFolder(), tables::kMixDb);
    addMarkedColumn();
    guardAction(tables::kTestDb, [] { openShared(dataFolder(), tables::kTestDb); });
    for (const QString &table : refreshedTestTables())
        guardAction(QStringLiteral("adaremove_tabletodbc ") + table,
                    [&] { adaremove_tabletodbc(QStringLiteral("kdbf"), table); });
    if (Database *kdb = session().database(tables::kTestDb))
        declareDocumentOrders(*kdb);

    pv().mmsx = "1";
    mdbf_open();
    guardAction(QStringLiteral("PP"), [] { writeColumnMap(); });

    addCloseStep(QStringLiteral("databases"), [] { closeSession(); });
    checkSharedFiles();
}

bool failedToOpenAtStart(const QString &database)
{
    return notOpenedAtStart().contains(database.toUpper());
}

}  // namespace vmz::shell
