#include "mix/mix_data.h"

#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "shell/app_error.h"
#include "shell/calc_log_page.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace vmz::mix {

using shell::pv;
using store::Cursor;

namespace {

constexpr int kMixSlot = 50;
constexpr int kMdataSlot = 54;
constexpr int kWcsaSlot = 61;

void publish(const QString &name, const QVariant &value)
{
    shell::Var *v = pv().find(name);
    if (!v)
        v = &pv().declare(name);
    *v = value;
}

double global(const QString &name)
{
    const shell::Var *v = pv().find(name);
    return v ? v->number() : 0.0;
}

QString nameN(const char *stem, int n)
{
    return n == 0 ? QString::fromLatin1(stem) : QString::fromLatin1(stem) + QString::number(n);
}

QVariantMap rowValues(const Cursor &table, const QStringList &fields)
{
    QVariantMap row;
    for (const QString &f : fields)
        row.insert(f, table.onRow() ? table.number(f) : 0.0);
    return row;
}

void showWaiting(QWidget *window, bool waiting)
{
    if (window) {
        if (auto *label = window->findChild<QLabel *>(QStringLiteral("저장대기")))
            label->setVisible(waiting);
    }
    if (waiting)
        shell::statusNotice(QStringLiteral("저장 대기"));
}

// Looks one rule table up; a miss adds the fallback rows under the table's lock and repeats
// the lookup (MIXDATA: reads the last added row).
RuleValues lookUp(RuleTable table, const QString &msx1, const QString &ggm, double hc)
{
    Cursor &c = shell::session().slot(ruleTableSlot(table));
    shell::session().select(ruleTableSlot(table));
    const QStringList fields = ruleValueFields(table);
    if (findRuleRow(c, msx1, ggm, hc))
        return RuleValues::fromRow(true, true, rowValues(c, fields));

    QList<qint64> added;
    for (const QVariantMap &row : fallbackRows(table, msx1, ggm)) {
        added << c.append();
        for (auto it = row.begin(); it != row.end(); ++it)
            c.setValue(it.key(), it.value());
    }
    const CommitOutcome stored = commitMixTable(c, nullptr);
    if (stored != CommitOutcome::Done) {
        for (qint64 recno : added)
            c.revert(recno);
        c.last();
        c.next();
        return RuleValues::fromRow(false, false, {});
    }
    if (table == RuleTable::Mixdata) {
        // Four equal rows without values: the last of them reads as zeros.
        return RuleValues::fromRow(false, true, {});
    }
    const bool again = findRuleRow(c, msx1, ggm, hc);
    return RuleValues::fromRow(false, again, rowValues(c, fields));
}

// The flag of the series' first row of DEWCIP (gun) or TEWCIP (tom).
double firstRowFlag(int slot, const QString &msx, const QString &field, bool *hasRow = nullptr)
{
    Cursor &c = shell::session().slot(slot);
    setSeriesFilter(c, msx);
    const bool row = c.first();
    if (hasRow)
        *hasRow = row;
    return row ? c.number(field) : 0.0;
}

// The rule rows of one series as a series recompute reads them: each table's rows of the
// series once, in the table's order (pending edits as the cursor gives them), found again in
// memory for each mix by the lookup's own key. A table whose rows the run changes (fallback
// rows added, the gravel split filled) is read again at its next lookup. Reading and
// re-filtering every table for every mix was most of the recompute's time.
class SeriesRules {
public:
    struct Row {
        qint64 recno = 0;
        double size = 0, ihgd = 0, mhgd = 0;
        QVariantMap values;  // the table's value columns
    };

    explicit SeriesRules(QString msx) : msx_(std::move(msx)) {}

    const QString &series() const { return msx_; }

    const std::vector<Row> &rows(RuleTable table)
    {
        auto it = rows_.find(table);
        if (it != rows_.end())
            return it->second;
        std::vector<Row> read;
        Cursor &c = shell::session().slot(ruleTableSlot(table));
        setSeriesFilter(c, msx_);
        const QStringList fields = ruleValueFields(table);
        for (bool on = c.first(); on && c.onRow(); on = c.next()) {
            Row r;
            r.recno = c.recno();
            r.size = c.number(QStringLiteral("size"));
            r.ihgd = c.number(QStringLiteral("ihgd"));
            r.mhgd = c.number(QStringLiteral("mhgd"));
            r.values = rowValues(c, fields);
            read.push_back(std::move(r));
        }
        return rows_.emplace(table, std::move(read)).first->second;
    }

    // The first row of the series whose size and strength band hold the mix, as
    // findRuleRow finds it; nullptr when none does.
    const Row *find(RuleTable table, const QString &ggm, double strength)
    {
        const double size = seriesNumber(ggm);
        for (const Row &r : rows(table)) {
            if (r.size == size && r.ihgd <= strength && strength < r.mhgd)
                return &r;
        }
        return nullptr;
    }

    // The flag gun or tom of the series' first row.
    double firstRowFlag(RuleTable table, const QString &field)
    {
        const std::vector<Row> &all = rows(table);
        return all.empty() ? 0.0 : all.front().values.value(field).toDouble();
    }

    double slsa()
    {
        if (!slsa_) {
            Cursor &wcsa = shell::session().slot(kWcsaSlot);
            slsa_ = wcsa.first() ? wcsa.number(QStringLiteral("slsa")) : 0.0;
        }
        return *slsa_;
    }

    void forget(RuleTable table) { rows_.erase(table); }

private:
    QString msx_;
    std::map<RuleTable, std::vector<Row>> rows_;
    std::optional<double> slsa_;
};

// The rules of the series recompute that is running; nullptr outside one.
SeriesRules *runRules = nullptr;

}  // namespace

struct SeriesRulesScope::Rules {
    explicit Rules(const QString &msx) : rules(msx) {}
    SeriesRules rules;
    SeriesRules *previous = nullptr;
};

SeriesRulesScope::SeriesRulesScope(const QString &msx) : rules_(std::make_unique<Rules>(msx))
{
    rules_->previous = runRules;
    runRules = &rules_->rules;
}

SeriesRulesScope::~SeriesRulesScope()
{
    runRules = rules_->previous;
}

// --- log ----------------------------------------------------------------------------------

MixLog::MixLog(const QString &path) : path_(path), file_(path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw shell::AppError(shell::error_number::kFileAccess,
                              QStringLiteral("계산 기록 파일을 만들 수 없습니다: ") + path, file_.errorString());
}

MixLog::~MixLog()
{
    close();
}

void MixLog::append(const QString &line)
{
    if (!file_.isOpen())
        return;
    file_.seek(file_.size());
    QByteArray bytes = text::toCp949(line);
    bytes.append('\n');
    bytes.append('\r');
    if (file_.write(bytes) != bytes.size())
        throw shell::AppError(shell::error_number::kFileAccess,
                              QStringLiteral("계산 기록 파일을 쓸 수 없습니다: ") + path_, file_.errorString());
    file_.flush();
    ++lines_;
}

void MixLog::close()
{
    if (file_.isOpen())
        file_.close();
}

QString seriesLogPath()
{
    return shell::calcLogFile();
}

// --- lookups -----------------------------------------------------------------------------

void setSeriesFilter(Cursor &table, const QString &msx)
{
    table.setFilter(seriesCondition(), {seriesNumber(msx)});
}

bool findRuleRow(Cursor &table, const QString &msx, const QString &ggm, double strength)
{
    setSeriesFilter(table, msx);
    return table.locate(QStringLiteral("size = ? AND ihgd <= ? AND ? < mhgd"),
                        {seriesNumber(ggm), strength, strength});
}

// --- commit step -------------------------------------------------------------------------

void ReadRows::take(Cursor &table)
{
    // Rows still pending keep the revision their edits were made over.
    QHash<qint64, qint64> kept;
    for (qint64 recno : table.pendingRecords())
        if (revisions_.contains(recno))
            kept.insert(recno, revisions_.value(recno));
    revisions_.clear();
    auto st = table.database().backend().prepare(
        QStringLiteral("SELECT _recno, _rev FROM %1 WHERE _deleted = 0").arg(store::quoted(table.tableName())));
    while (st->step())
        revisions_.insert(st->column(0).toLongLong(), st->column(1).toLongLong());
    st.reset();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        revisions_.insert(it.key(), it.value());
    // The rows are shown as read after the revisions: a store in between shows as a
    // conflict at the next commit, never as an unseen overwrite.
    table.refresh();
}

QList<qint64> ReadRows::changedSince(Cursor &table) const
{
    QList<qint64> changed;
    if (revisions_.isEmpty())
        return changed;
    auto st = table.database().backend().prepare(
        QStringLiteral("SELECT _rev, _deleted FROM %1 WHERE _recno = ?").arg(store::quoted(table.tableName())));
    for (qint64 recno : table.pendingRecords()) {
        const auto read = revisions_.constFind(recno);
        if (recno <= 0 || read == revisions_.cend())
            continue;
        st->bind(1, recno);
        if (!st->step() || st->column(1).toInt() != 0 || st->column(0).toLongLong() != *read)
            changed << recno;
        st->reset();
    }
    return changed;
}

namespace {

void tellConflict(QWidget *window)
{
    documents::documentPrompter().inform(
        window, QStringLiteral("저장"),
        QStringLiteral("다른 곳에서 먼저 고친 자료가 있어 그 자료를 다시 읽었습니다. 나머지는 저장합니다."));
}

}  // namespace

CommitOutcome commitMixTable(Cursor &table, QWidget *window, ReadRows *read)
{
    // A commit with nothing to store says nothing of edits another cursor keeps waiting.
    const bool storing = table.hasPending();
    bool conflict = false;
    if (read) {
        // Rows changed elsewhere after the page showed them: the edit was made over what the
        // other workstation replaced, so it is dropped and the row read again.
        const QList<qint64> changed = read->changedSince(table);
        if (!changed.isEmpty()) {
            for (qint64 recno : changed)
                table.revert(recno);
            table.refresh();
            conflict = true;
        }
    }
    store::CommitResult r = table.commit();
    if (r.status == store::CommitStatus::Conflict) {
        for (qint64 recno : r.conflicts)
            table.revert(recno);
        table.refresh();
        conflict = true;
        r = table.commit();
    }
    if (conflict)
        tellConflict(window);
    if (r.ok()) {
        if (read)
            read->take(table);
        if (storing)
            showWaiting(window, false);
        return conflict ? CommitOutcome::Conflict : CommitOutcome::Done;
    }
    showWaiting(window, true);
    return r.status == store::CommitStatus::Conflict ? CommitOutcome::Conflict : CommitOutcome::Waiting;
}

// --- series rows ----------------------------------------------------------------------------

NewSeries addSeries(Cursor &mdata, const QVariantMap &values)
{
    NewSeries out;
    store::Backend &b = mdata.database().backend();
    const QString table = store::quoted(mdata.tableName());
    try {
        if (b.inTransaction() || b.beginWrite() == store::LockResult::Refused) {
            out.status = NewSeries::Status::LockRefused;
            return out;
        }
        double highest = 0;
        auto st = b.prepare(QStringLiteral("SELECT msx FROM %1 WHERE _deleted = 0").arg(table));
        while (st->step())
            highest = std::max(highest, seriesNumber(st->column(0).toString()));
        st.reset();
        const QString msx = seriesText(int(highest) + 1);
        QStringList cols{QStringLiteral("msx")}, marks{QStringLiteral("?")};
        QVariantList params{msx};
        const store::TableDef &def = mdata.definition();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const store::FieldDef *f = def.field(it.key());
            if (!f || f->name.compare(QStringLiteral("msx"), Qt::CaseInsensitive) == 0)
                continue;
            cols << store::quoted(f->name);
            marks << QStringLiteral("?");
            params << f->normalize(it.value());
        }
        b.execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, cols.join(u','), marks.join(u',')),
                  params);
        const qint64 recno = b.lastInsertId();
        if (b.commit() == store::LockResult::Refused) {
            out.status = NewSeries::Status::LockRefused;
            return out;
        }
        out.msx = msx;
        mdata.database().noteLocalWrite();
        mdata.refresh();
        mdata.go(recno);
    } catch (const store::StoreError &e) {
        b.rollback();
        out.status = NewSeries::Status::Failed;
        out.error = e.message();
    }
    return out;
}

// --- formula option ----------------------------------------------------------------------

FormulaFlags formulaFlags(const QString &msx)
{
    FormulaFlags f;
    f.gun = firstRowFlag(ruleTableSlot(RuleTable::Dewcip), msx, QStringLiteral("gun"), &f.hasBuildingRow);
    f.tom = firstRowFlag(ruleTableSlot(RuleTable::Tewcip), msx, QStringLiteral("tom"), &f.hasCivilRow);
    return f;
}

void setFormula(const QString &msx, Formula formula, QWidget *window)
{
    const bool building = formula == Formula::Building;
    for (auto [table, field, value] : {std::tuple{RuleTable::Dewcip, "gun", building ? 1 : 0},
                                      std::tuple{RuleTable::Tewcip, "tom", building ? 0 : 1}}) {
        Cursor &c = shell::session().slot(ruleTableSlot(table));
        setSeriesFilter(c, msx);
        if (!c.first())
            continue;
        c.setValue(QString::fromLatin1(field), value);
        commitMixTable(c, window);
    }
}

// --- series load ---------------------------------------------------------------------------

const QStringList &seriesConditionNames()
{
    static const QStringList names = [] {
        QStringList n{"ssdate", "cal1", "cal2", "cal3", "ss_man"};
        for (int i = 1; i <= 4; ++i)
            n << nameN("ggjong", i);
        for (int i = 1; i <= 4; ++i)
            n << nameN("ggbiju", i);
        n << "ssbiju" << "ssbiju1" << "ssbiju2" << "ssbiju3";
        n << "ccbij" << "ccbij2" << "ccbij3" << "ccbij4";
        for (int i = 0; i <= 9; ++i)
            n << nameN("aadq", i);
        for (int i = 0; i <= 9; ++i)
            n << nameN("mmult", i);
        n << "ssfm" << "ss1fm" << "ss2fm" << "ss3fm" << "ss1pro" << "ss2pro" << "ss3pro";
        n << "vvv" << "v_vv" << "ssv" << "ww2" << "yyj" << "ext_ck";
        return n;
    }();
    return names;
}

void loadSeriesConditions(Cursor &mdata)
{
    const QDate sdate = mdata.date(QStringLiteral("sdate"));
    publish(QStringLiteral("ssdate"), sdate);
    publish(QStringLiteral("cal1"), sdate.isValid() ? text::fixedNumber(sdate.year(), 5, 0) : QString());
    publish(QStringLiteral("cal2"), sdate.isValid() ? text::fixedNumber(sdate.month(), 2, 0) : QString());
    publish(QStringLiteral("cal3"), sdate.isValid() ? text::fixedNumber(sdate.day(), 2, 0) : QString());
    publish(QStringLiteral("ss_man"), mdata.text(QStringLiteral("s_man")));
    auto copy = [&](const QString &global, const QString &field) { publish(global, mdata.number(field)); };
    for (int i = 1; i <= 4; ++i) {
        copy(nameN("ggjong", i), nameN("gjong", i));
        copy(nameN("ggbiju", i), nameN("gbiju", i));
    }
    copy("ssbiju", "sbiju");
    for (int i = 1; i <= 3; ++i) {
        copy(nameN("ssbiju", i), nameN("sbiju", i));
        copy(QStringLiteral("ss%1fm").arg(i), QStringLiteral("s%1fm").arg(i));
        copy(QStringLiteral("ss%1pro").arg(i), QStringLiteral("s%1pro").arg(i));
    }
    copy("ccbij", "cbij");
    for (int i = 2; i <= 4; ++i)
        copy(nameN("ccbij", i), nameN("cbij", i));
    for (int i = 0; i <= 9; ++i) {
        copy(nameN("aadq", i), nameN("adq", i));
        copy(nameN("mmult", i), nameN("mult", i));
    }
    copy("ssfm", "sfm");
    copy("vvv", "vv");
    copy("v_vv", "vv");
    copy("ssv", "sv");
    copy("ww2", "water2");
    copy("yyj", "yj");
    publish(QStringLiteral("ext_ck"), 0);
}

void db_mix(const QString &msx1)
{
    store::Session &s = shell::session();
    s.select(kMdataSlot);
    Cursor &mdata = s.slot(kMdataSlot);
    setSeriesFilter(mdata, msx1);
    mdata.first();
    loadSeriesConditions(mdata);
    pv().msx = msx1;

    for (const QString &name : resultNames())
        if (!pv().exists(name))
            pv().declare(name);

    for (int slot : {55, 56, 52, 60, 58, 59, 57, 50, 61})
        setSeriesFilter(s.slot(slot), msx1);
    s.select(kWcsaSlot);
}

SeriesConditions conditionsFromGlobals()
{
    SeriesConditions c;
    c.ggbiju1 = global("ggbiju1");
    c.ssbiju = global("ssbiju");
    for (int i = 0; i < 3; ++i) {
        c.ssbijuN[size_t(i)] = global(nameN("ssbiju", i + 1));
        c.sspro[size_t(i)] = global(QStringLiteral("ss%1pro").arg(i + 1));
    }
    c.ccbij[0] = global("ccbij");
    for (int i = 1; i < 4; ++i)
        c.ccbij[size_t(i)] = global(nameN("ccbij", i + 1));
    for (int i = 0; i < 10; ++i) {
        c.aadq[size_t(i)] = global(nameN("aadq", i));
        c.mmult[size_t(i)] = global(nameN("mmult", i));
    }
    c.ssfm = global("ssfm");
    c.ww2 = global("ww2");
    c.yyj = global("yyj");
    return c;
}

// --- engine ------------------------------------------------------------------------------

namespace {

// A refused calculation: its log lines go out, the results read empty (no earlier mix's
// results are left to be shown or printed beside this mix), nothing is written. The series
// conditions among the result names (ssbiju, ccbij, vvv) stay: the next mix reads them.
MixResult refused(const MixResult &r, int gubun, MixLog *log)
{
    if (log) {
        for (const QString &line : r.log)
            log->append(line);
    }
    for (const QString &name : resultNames())
        if (name != u"ggjong1" && !seriesConditionNames().contains(name, Qt::CaseInsensitive))
            publish(name, QVariant(false));
    shell::session().select(gubun == 1 ? kMixSlot : kWcsaSlot);
    return r;
}

}  // namespace

MixResult gaesan1(const QString &msx1, double cchwc, const QString &ggm, double hc, double sslmp, int gubun,
                  MixLog *log)
{
    store::Session &s = shell::session();
    publish(QStringLiteral("ggjong1"), seriesNumber(ggm));

    MixInput in;
    in.msx1 = msx1;
    in.cchwc = cchwc;
    in.ggm = ggm;
    in.hc = hc;
    in.sslmp = sslmp;
    in.gubun = gubun;
    in.series = conditionsFromGlobals();
    if (pv().ft1.isSet())
        in.ft1 = pv().ft1.number();
    if (pv().ft2.isSet())
        in.ft2 = pv().ft2.number();
    if (pv().ft3.isSet())
        in.ft3 = pv().ft3.number();
    if (gubun != 1) {
        // The base values come from the caller's document record; without one (or without the
        // field) they are absent, and the engine refuses before any rule row is looked up.
        Cursor *doc = s.isOpen(1) ? &s.slot(1) : nullptr;
        auto field = [&](const char *name) -> std::optional<double> {
            if (!doc || !doc->onRow() || !doc->hasField(QString::fromLatin1(name)))
                return std::nullopt;
            return doc->number(QString::fromLatin1(name));
        };
        in.giwc = field("giwc");
        in.gisa = field("gisa");
        in.giwa = field("giwa");
        in.pjpc1 = global("pjpc1");
        if (!in.giwc || !in.gisa || !in.giwa)
            return refused(proportion(in), gubun, log);
    }

    SeriesRules *rules = runRules && runRules->series() == msx1 ? runRules : nullptr;
    std::optional<qint64> splitRow;  // the gravel-split row a run's lookup found
    for (RuleTable table : ruleTablesInOrder()) {
        if (table == RuleTable::Dewcip) {
            in.gun = rules ? rules->firstRowFlag(table, QStringLiteral("gun"))
                           : firstRowFlag(ruleTableSlot(table), msx1, QStringLiteral("gun"));
            if (in.gun != 1)
                continue;
        }
        if (table == RuleTable::Tewcip) {
            in.tom = rules ? rules->firstRowFlag(table, QStringLiteral("tom"))
                           : firstRowFlag(ruleTableSlot(table), msx1, QStringLiteral("tom"));
            if (in.tom != 1)
                continue;
        }
        const SeriesRules::Row *found = rules ? rules->find(table, ggm, hc) : nullptr;
        if (found) {
            in.rules[table] = RuleValues::fromRow(true, true, found->values);
            if (table == RuleTable::Teslw2)
                splitRow = found->recno;
        } else {
            in.rules[table] = lookUp(table, msx1, ggm, hc);
            if (rules)
                rules->forget(table);  // the miss added the fallback rows
        }
    }
    if (rules) {
        in.slsa = rules->slsa();
        s.select(kWcsaSlot);
    } else {
        Cursor &wcsa = s.slot(kWcsaSlot);
        s.select(kWcsaSlot);
        in.slsa = wcsa.first() ? wcsa.number(QStringLiteral("slsa")) : 0.0;
    }

    MixResult r = proportion(in);
    if (r.refused())
        return refused(r, gubun, log);

    if (r.teslw2Full) {
        // The lookup left the gravel-split row current (a run's lookup names it).
        Cursor &split = s.slot(ruleTableSlot(RuleTable::Teslw2));
        if (splitRow)
            split.go(*splitRow);
        if (split.onRow()) {
            split.setValue(QStringLiteral("aa"), 100);
            commitMixTable(split, nullptr);
        }
        if (rules)
            rules->forget(RuleTable::Teslw2);
    }
    if (log) {
        for (const QString &line : r.log)
            log->append(line);
    }
    for (const auto &[name, value] : r.values)
        publish(name, value);

    if (gubun == 1) {
        s.select(kMixSlot);
        Cursor &mix = s.slot(kMixSlot);
        const QStringList columns = mix.definition().fieldNames();
        const shell::Var *positions[4] = {&pv().chg1, &pv().chg2, &pv().chg3, &pv().chg4};
        for (int i = 0; i < 4; ++i) {
            const int at = positions[i]->integer();
            if (at >= 1 && at <= columns.size())
                mix.setValue(columns[at - 1], r.gravels[size_t(i)]);
        }
        for (const auto &[column, value] : r.mixRow)
            mix.setValue(column, value);
    } else {
        Cursor *doc = s.isOpen(1) ? &s.slot(1) : nullptr;
        if (r.documentAair && doc && doc->hasField(QStringLiteral("aair")) && doc->onRow())
            doc->setValue(QStringLiteral("aair"), *r.documentAair);
        s.select(kWcsaSlot);
    }
    return r;
}

// --- series recompute --------------------------------------------------------------------

QString noMixesMessage()
{
    return QStringLiteral(" 먼저 규격명을 등록 하십시요!!!");
}

QString cleanRunMessage()
{
    return QStringLiteral("시방배합표 계산이 정상적으로 완료 되었습니다");
}

QString failedRunMessage()
{
    return QStringLiteral("시방계산 미완료!,설계조건을 확인 하십시요!");
}

QString refusedMixesLines(const RunResult &run)
{
    if (run.refused == 0)
        return {};
    return QStringLiteral("\n계산하지 못한 배합 %1개는 저장하지 않았습니다(에러내용 참조).\n").arg(run.refused)
           + run.firstRefusal;
}

QString conmixLogPath()
{
    return QFileInfo(seriesLogPath()).dir().filePath(QStringLiteral("CON_GAESAN.TXT"));
}

SpecifiedMixRun recomputeSpecifiedMix(const QString &msx, double code, const QString &logPath, QWidget *window)
{
    shell::PubVar &g = pv();
    g.ssno = code;
    db_mix(msx);
    Cursor &mixes = shell::session().slot(kMixSlot);
    mixes.setOrder(QStringLiteral("코드순"));
    SpecifiedMixRun run;
    // No mix to derive: the engine would write into whatever row is current.
    if (!mixes.locateWhere([code](const Cursor &c) { return c.number(u"code") == code; }))
        return run;
    run.found = true;
    const qint64 recno = mixes.recno();
    run.code = mixes.number(u"code");
    run.gmax = text::trimBoth(mixes.text(u"gmax"));
    run.hcgd = mixes.number(u"hcgd");
    run.slmp = mixes.number(u"slmp");
    run.type = mixes.text(u"type");
    const bool manual = mixes.number(u"gol4") == 1;
    g.ssno = run.code;
    publish(QStringLiteral("GGM"), run.gmax);
    publish(QStringLiteral("HC"), run.hcgd);
    publish(QStringLiteral("SSLMP"), run.slmp);

    // The log holds this recompute's lines only; without it they are dropped.
    std::unique_ptr<MixLog> log;
    try {
        log = std::make_unique<MixLog>(logPath);
    } catch (const shell::AppError &) {
    }

    // What the user typed stays: the row's own code, specification, strength and slump, and
    // the whole of a hand-entered mix.
    const QStringList columns = mixes.definition().fieldNames();
    const bool wasPending = mixes.isPending(recno);
    QVariantMap before;
    for (const QString &column : columns)
        before.insert(column, mixes.value(column));
    run.result = gaesan1(msx, 0, run.gmax, run.hcgd, run.slmp, 1, log.get());
    if (log)
        log->close();
    mixes.go(recno);
    const QStringList kept = manual ? columns
                                    : QStringList{QStringLiteral("msx"), QStringLiteral("code"), QStringLiteral("gmax"),
                                                  QStringLiteral("hcgd"), QStringLiteral("slmp"), QStringLiteral("type")};
    if (manual && !wasPending) {
        mixes.revert(recno);
    } else {
        for (const QString &column : kept)
            if (mixes.value(column) != before.value(column))
                mixes.setValue(column, before.value(column));
    }
    if (!manual && mixes.isPending(recno))
        commitMixTable(mixes, window);
    shell::session().select(kMixSlot);
    return run;
}

RunResult gaesan(QWidget *form, const Progress &progress, const QString &mmsx2, const QVariant &s_code)
{
    Q_UNUSED(s_code);
    store::Session &s = shell::session();
    RunResult result;
    s.select(kMixSlot);
    Cursor &mix = s.slot(kMixSlot);
    setSeriesFilter(mix, mmsx2);
    result.rows = mix.count();
    if (result.rows == 0) {
        documents::documentPrompter().inform(form, QString(), noMixesMessage());
        return result;
    }

    const store::Buffering previous = mix.buffering();
    mix.setBuffering(store::Buffering::Table);
    MixLog log(seriesLogPath());
    SeriesRules rules(mmsx2);
    const QScopedValueRollback running(runRules, &rules);
    try {
        mix.first();
        for (int done = 0; done < result.rows && mix.onRow(); ++done) {
            if (progress)
                progress(int(round15(done * 100.0 / result.rows, 0)), 100);
            const QString gmax = mix.text(QStringLiteral("gmax"));
            double hcgd = mix.number(QStringLiteral("hcgd"));
            if (hcgd >= 100) {
                hcgd = hcgd / 10;
                mix.setValue(QStringLiteral("hcgd"), hcgd);
                hcgd = mix.number(QStringLiteral("hcgd"));
            }
            if (mix.number(QStringLiteral("slmp")) < 25)
                mix.setValue(QStringLiteral("slmp"), mix.number(QStringLiteral("slmp")) * 10);
            if (hcgd > 0 && mix.number(QStringLiteral("gol4")) != 1) {
                const MixResult r = gaesan1(mmsx2, 0, gmax, hcgd, mix.number(QStringLiteral("slmp")), 1, &log);
                result.errors += r.err_flag;
                if (r.refused() && result.refused++ == 0)
                    result.firstRefusal = r.refusal;
            }
            s.select(kMixSlot);
            mix.next();
        }
    } catch (...) {
        mix.revert();
        mix.setBuffering(previous);
        log.close();
        throw;
    }
    result.commit = commitMixTable(mix, form);
    mix.setBuffering(previous);
    log.close();
    result.outcome = result.errors == 0 ? RunOutcome::Clean : RunOutcome::WithErrors;
    documents::documentPrompter().inform(form, QString(),
                                         result.errors == 0 ? cleanRunMessage()
                                                            : failedRunMessage() + refusedMixesLines(result));
    return result;
}

// --- names -------------------------------------------------------------------------------

void releaseMixNames()
{
    for (const QString &name : resultNames())
        pv().release(name);
    for (const QString &name : seriesConditionNames())
        pv().release(name);
}

void netconn()
{
}

store::Cursor &batchRecords()
{
    store::Session &s = shell::session();
    if (store::Cursor *open = s.find(u"tbp1_dong"))
        return *open;
    return s.query(s.freeSlot(), QStringLiteral("tbp1_dong"),
                   QStringLiteral("SELECT date('2000-01-01') AS date, '0000' AS time, 0 AS bno, 0 AS sno, "
                                  "'                    ' AS type, '          ' AS cno, 0.0 AS m3, 0.0 AS sms1, "
                                  "0.0 AS sms2, 0.0 AS sms3, 0.0 AS smg1, 0.0 AS smg2, 0.0 AS g1s1, 0.0 AS g2s2, "
                                  "0.0 AS s1g1, 0.0 AS s2g2, 0.0 AS s3g3 WHERE 0"));
}

SpecParts con_type(const QString &spec)
{
    shell::PubVar &g = shell::pv();
    const QString names[] = {QStringLiteral("STYPE_골재크기"), QStringLiteral("STYPE_강도"), QStringLiteral("STYPE_N강도"),
                             QStringLiteral("STYPE_슬럼프")};
    for (const QString &name : names)
        g.declare(name) = QString();
    const SpecParts parts = conType(spec);
    g.var(names[0]) = parts.size;
    g.var(names[1]) = parts.strength;
    g.var(names[2]) = parts.plainStrength;
    g.var(names[3]) = parts.slump;
    return parts;
}

}  // namespace vmz::mix
