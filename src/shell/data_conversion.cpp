#include "shell/data_conversion.h"

#include "platform/store/store.h"
#include "platform/store/xbase_table.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "shell/MainWindow.h"
#include "shell/app_error.h"
#include "shell/error_trap.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace vmz::shell {

namespace {

Q_LOGGING_CATEGORY(lcConversion, "vmz.conversion")

constexpr int kRows = 30;
constexpr int kColumns = 80;
constexpr int kColumn = 10;

std::function<void()> &conversionEnd()
{
    static std::function<void()> end;
    return end;
}

void endAfterConversion()
{
    if (conversionEnd()) {
        conversionEnd()();
        return;
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<MainWindow *>(w)) {
            // The run's tables are closed: the program ends even when a form stays open.
            if (!main->close())
                KillVmz();
            return;
        }
    }
    KillVmz();
}

// Copies the database file beside itself under a dated name that is never taken twice.
void backupDatabase(const store::Database &db)
{
    const QFileInfo file(db.filePath());
    const QString stamp =
        file.completeBaseName() + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = stamp;
    for (int n = 2; QFileInfo::exists(file.dir().filePath(name + QStringLiteral(".db"))); ++n)
        name = stamp + QLatin1Char('_') + QString::number(n);
    const QString backup = file.dir().filePath(name + QStringLiteral(".db"));
    if (!QFile::copy(file.filePath(), backup))
        throw AppError(error_number::kFileAccess, QStringLiteral("%1 을(를) %2 에 복사할 수 없습니다").arg(file.filePath(), backup));
}

// The old table file of `table` in `folder`, if any (any letter case of the name).
const LegacyTable *findLegacy(const QList<LegacyTable> &tables, const QString &table)
{
    for (const LegacyTable &t : tables) {
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

void settle()
{
    if (qApp)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

ConversionScreen::ConversionScreen(QWidget *parent) : QWidget(parent), view_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("data_con"));
    setWindowTitle(QStringLiteral("데이타 변환"));
    for (int i = 0; i < kRows; ++i)
        lines_ << QString();
    view_->setObjectName(QStringLiteral("screen"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *box = new QVBoxLayout(this);
    box->addWidget(view_);
    const QFontMetrics m(view_->font());
    resize(m.horizontalAdvance(QLatin1Char('0')) * (kColumns + 4), m.lineSpacing() * (kRows + 2));
}

void ConversionScreen::say(int row, int column, const QString &text)
{
    if (row < 0 || row >= kRows)
        return;
    const QString head = text::padRightBytes(lines_[row], column);
    lines_[row] = text::leftBytes(head + text, kColumns);
    view_->setPlainText(lines_.join(QLatin1Char('\n')));
    settle();
}

QString ConversionScreen::line(int row) const
{
    QString l = lines_.value(row);
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

QString childFolder(const QString &parent, const QString &name)
{
    const QDir dir(parent);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

QList<LegacyTable> legacyTables(const QString &folder)
{
    QList<LegacyTable> tables;
    const QDir dir(folder);
    // Our own files first, so that a name held by both kinds of file is taken as ours.
    for (const bool xbase : {false, true}) {
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name)) {
            const QString suffix = f.suffix();
            const bool match = xbase ? suffix.compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0
                                     : suffix == QLatin1String("db");
            if (match && !findLegacy(tables, f.completeBaseName()))
                tables << LegacyTable{f.completeBaseName(), f.filePath(), xbase};
        }
    }
    std::sort(tables.begin(), tables.end(),
              [](const LegacyTable &a, const LegacyTable &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return tables;
}

store::RowSet readLegacyTable(const LegacyTable &table)
{
    if (table.xbase) {
        store::XbaseTable x = store::readXbaseTable(table.path);
        return {x.fields, x.rows};
    }
    if (!store::isValidName(table.name))
        throw store::StoreError(QStringLiteral("%1: not a table name").arg(table.name));
    const std::shared_ptr<store::Database> db =
        store::Database::open(QFileInfo(table.path).path(), table.name, store::OpenMode::Existing);
    QString inside = table.name;
    if (!db->hasTable(inside)) {
        const QStringList names = db->tableNames();
        if (names.size() != 1)
            throw store::StoreError(QStringLiteral("%1: no table %2 in it").arg(table.path, table.name));
        inside = names.first();
    }
    return store::readRows(*db, inside);
}

void data_app(const QString &oldFolder, store::Database &target, int row, ConversionScreen &screen)
{
    const QString folderName = QFileInfo(oldFolder).fileName().toUpper();
    const QList<LegacyTable> tables = legacyTables(oldFolder);
    QList<store::Refill> refills;
    for (int k = 1; k <= tables.size(); ++k) {
        screen.say(row, kColumn,
                   folderName + QStringLiteral(" (작업 진행율:")
                       + text::fixedNumber(100.0 * k / static_cast<double>(tables.size()), 4, 0) + QStringLiteral("%) "));
        const LegacyTable &t = tables[k - 1];
        // A table that only one side has is left alone.
        if (target.hasTable(t.name))
            refills << store::Refill{target.definition(t.name).name, readLegacyTable(t)};
    }
    if (!refills.isEmpty())
        store::refillTables(target, refills, [&] { backupDatabase(target); });
    screen.say(row + 1, kColumn, QStringLiteral(" 파일입력 완료"));
}

QStringList convertedMixTables()
{
    return {QStringLiteral("DEWCIP"), QStringLiteral("TEWCIP"), QStringLiteral("DESLW2"), QStringLiteral("TESLW2"),
            QStringLiteral("FLY"),    QStringLiteral("BDGS"),   QStringLiteral("TEAIRON"), QStringLiteral("DEAIRON"),
            QStringLiteral("WCWA"),   QStringLiteral("WCSA"),   QStringLiteral("MDESIGN"), QStringLiteral("MIXDATA")};
}

void mdata_app(const QString &oldFolder, store::Database &target, ConversionScreen &screen)
{
    const QList<LegacyTable> old = legacyTables(oldFolder);
    const QStringList names = convertedMixTables();
    QStringList lines;
    QList<store::Refill> refills;
    for (const QString &name : names) {
        if (!target.hasTable(name)) {
            lines << name + QStringLiteral(" (테이블 없음)");
            continue;
        }
        const store::TableDef def = target.definition(name);
        // Only a mix table laid out as the program expects takes old rows; there is no
        // structure editor to put another one right first.
        if (def.fields.isEmpty() || !def.fields.first().name.startsWith(QLatin1String("msx"), Qt::CaseInsensitive)) {
            lines << name + QStringLiteral(" (첫 열이 msx 가 아니라 변환하지 않음)");
            continue;
        }
        lines << name;
        if (const LegacyTable *t = findLegacy(old, name))
            refills << store::Refill{def.name, readLegacyTable(*t)};
    }
    if (!refills.isEmpty())
        store::refillTables(target, refills, [&] { backupDatabase(target); });
    for (int i = 0; i < lines.size(); ++i)
        screen.say(17 + i, kColumn, lines[i]);
}

void data_con()
{
    const QString dataFolder = QDir::cleanPath(QDir::current().absoluteFilePath(pv().sha_d.text()));
    const QString share = QDir::cleanPath(QDir::current().absoluteFilePath(installation().serverShare()));
    if (dataFolder == share
        || (QFileInfo::exists(share) && QFileInfo(dataFolder).canonicalFilePath() == QFileInfo(share).canonicalFilePath())) {
        prompter().inform(QStringLiteral("데이타 변환"),
                          QStringLiteral("데이타 변환은 데이타 서버 PC 에서만 할 수 있습니다."), Prompter::Icon::Warning);
        return;
    }
    if (!prompter().askYesNo(QStringLiteral("데이타 변환"), QStringLiteral("데이타 변환 작업 시작 합니까?")))
        return;

    // The open work form closes as the user would close it: it stores its edits or asks.
    if (auto *work = qobject_cast<QWidget *>(pv().form_name.object()); work && work->isVisible()) {
        work->close();
        if (work->isVisible())
            return;
    }
    store::Session &s = session();
    for (int slot : s.openSlots()) {
        store::Cursor &c = s.slot(slot);
        if (c.hasPending() && !c.commit().ok()) {
            prompter().inform(QStringLiteral("데이타 변환"),
                              QStringLiteral("저장되지 않은 변경이 있어 데이타 변환을 할 수 없습니다."),
                              Prompter::Icon::Warning);
            return;
        }
    }
    closeSession();

    auto *screen = new ConversionScreen;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    settle();

    const QString fileFolder = childFolder(QDir::currentPath(), QStringLiteral("FILE"));
    const struct {
        const char *folder;
        const QString &database;
        int row;
    } folders[] = {{"KDBF", tables::kTestDb, 5}, {"SDBF", tables::kMasterDb, 9}, {"TDBF", tables::kPrintDb, 13}};
    for (const auto &f : folders) {
        const QString name = QString::fromLatin1(f.folder);
        guardAction(QStringLiteral("data_app ") + name, [&] {
            const std::shared_ptr<store::Database> target = store::Database::open(dataFolder, f.database);
            data_app(childFolder(fileFolder, name), *target, f.row, *screen);
        });
    }
    guardAction(QStringLiteral("mdata_app"), [&] {
        const std::shared_ptr<store::Database> target = store::Database::open(dataFolder, tables::kMixDb);
        mdata_app(childFolder(fileFolder, QStringLiteral("MDBF")), *target, *screen);
    });
    qCInfo(lcConversion) << "legacy data converted into" << dataFolder;

    prompter().inform(QString(), QStringLiteral("데이타변환완료"), Prompter::Icon::None);
    endAfterConversion();
}

void setConversionEnd(std::function<void()> end)
{
    conversionEnd() = std::move(end);
}

}  // namespace vmz::shell
