#include "documents/limit_tables.h"

#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vmz::documents {
namespace {

using store::FieldDef;

LimitField F(const char *name, const char *caption, const char *unit, const char *direction, const char *format)
{
    LimitField f{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(unit),
                 QString::fromUtf8(direction), QString::fromUtf8(format), true, {}};
    f.rule.number = !f.format.isEmpty();
    f.rule.grouped = f.format.contains(QLatin1Char(','));
    return f;
}

// A share of a sample in per cent (a content, a loss, a residue), never above 100. Ratios
// (activity index, flow ratio, strength ratio) may exceed 100 and are plain numbers.
LimitField pct(LimitField f)
{
    f.rule.percent = true;
    return f;
}

// The lower bound of the pair whose upper bound is `upper`, and the other way round.
LimitField lowerOf(LimitField f, const char *upper)
{
    f.rule.lowerOf(QString::fromUtf8(upper));
    return f;
}

LimitField upperOf(LimitField f, const char *lower)
{
    f.rule.upperOf(QString::fromUtf8(lower));
    return f;
}

LimitField withSign(LimitField f)
{
    f.rule.withSign();
    return f;
}

// A field the table holds but no editor box shows.
LimitField hidden(const char *name)
{
    LimitField f;
    f.name = QString::fromUtf8(name);
    f.inEditor = false;
    return f;
}

LimitTable aggregate()
{
    LimitTable t{QStringLiteral("골재기준치"), QStringLiteral("AG기준치"), QStringLiteral("골재종류"),
                 QStringLiteral("골재종류"), QStringLiteral("골재기준치"), QStringLiteral("골재시험 기준치"),
                 QStringLiteral("골재시험 기준치"), QStringLiteral("limits_aggregate.json"), {}};
    t.fields = {
        F("절건밀도", "절건밀도", "(g/㎠) 이상", "", "X.XX"),
        F("표건밀도", "표건밀도", "(g/㎠) 이상", "", "X.XX"),
        pct(F("흡수율", "흡수율", "(%)이하", "", "X.XX")),
        pct(F("체008미리", "0.08mm통과량", "(%)이하", "", "X.X")),
        pct(F("점토함유량", "점토덩어리", "(%)이하", "", "X.XX")),
        pct(F("염화물", "염화물(NaCl환산량)", "(%)이하", "", "X.XXX")),
        pct(F("석탄갈탄", "석탄 및 갈탄", "(%)이하", "", "X.X")),
        pct(F("연한석편", "연한석편", "(%)이하", "", "X.X")),
        pct(F("마모율", "마모율", "(%)이하", "", "XX.X")),
        pct(F("안정성", "안정성", "(%)이하", "", "XX")),
        pct(F("실적율", "실적율", "(%)이상", "", "XX")),
        pct(F("입자모양", "입자 모양 판정 실적율", "(%)이상", "", "XX")),
        F("단위용적", "단위용적질량", "(kg/L)이상", "", "X,XXX"),
        F("이온전극기", "이온 전극법 기기명", "", "", ""),
    };
    return t;
}

LimitTable cement()
{
    LimitTable t{QStringLiteral("시멘트기준치"), QStringLiteral("C기준치"), QStringLiteral("종류"),
                 QStringLiteral("시멘트종류"), QStringLiteral("시멘트기준치"), QStringLiteral("시멘트기준치"),
                 QStringLiteral("시멘트기준치"), QStringLiteral("limits_cement.json"), {}};
    t.fields = {
        F("초결", "초 결(분)", "", "이상", "XXX"),
        F("종결", "종 결(시간)", "", "이하", "XXX"),
        F("강도1일", "재령 1일(MPa)", "", "이상", "XX.X"),
        F("강도3일", "재령 3일(MPa)", "", "이상", "XX.X"),
        F("강도7일", "재령 7일(MPa)", "", "이상", "XX.X"),
        F("강도28일", "재령28일(MPa)", "", "이상", "XX.X"),
        F("강도91일", "재령91일(MPa)", "", "이상", "XX.X"),
        F("비표면적", "분말도", " (㎠/g)", "이상", "XXXX"),
        pct(F("안정도", "안정도", " (%)", "이하", "X.X")),
        pct(F("MGO", "산화마그네슘(MgO)", " (%)", "이하", "X.X")),
        pct(F("So3", "삼산화황(So3)", " (%)", "이하", "X.X")),
        pct(F("강열감량", "강열감량", " (%)", "이하", "X.X")),
        pct(F("c3s", "C3S", " (%)", "이하", "XXX")),
        pct(F("c2s", "C2S", " (%)", "이상", "XXX")),
        pct(F("c3a", "C3A", " (%)", "이하", "XXX")),
        F("수화열7일", "7일(J/g)", "", "이하", "XXX"),
        F("수화열28일", "28일(J/g)", "", "이하", "XXX"),
        // The cement acceptance report judges its Le Chatelier item against this limit.
        F("르샤틀리에", "르샤틀리에", "(mm)", "이하", "XX"),
    };
    return t;
}

LimitTable flyAsh()
{
    LimitTable t{QStringLiteral("플라이애시기준치"), QStringLiteral("F기준치"), QStringLiteral("혼화재종류"),
                 QStringLiteral("혼화재종류"), QStringLiteral("혼화재기준치"), QStringLiteral("혼화재 기준치"),
                 QStringLiteral("혼화재 기준치"), QStringLiteral("limits_flyash.json"), {}};
    t.fields = {
        pct(F("이산화규소", "이산화규소(%)", "", "이상", "XX.X")),
        pct(F("수분", "수         분(%)", "", "이하", "X.X")),
        pct(F("강열감량", "강 열 감 량(%)", "", "이하", "X.X")),
        F("밀도", "밀         도((g/㎤)", "", "이상", "X.XX"),
        pct(F("체잔분45", "45㎛체 잔분(망체법)(%)", "", "이하", "XX")),
        F("비표면적", "비표면적(브레인방법) (㎠/g)", "", "이상", "XXXX"),
        F("플로우값", "플로값비 (%)", "", "이상", "XXX"),
        F("활성28", "재령28일(%)", "", "이상", "XXX"),
        F("활성91", "재령91일(%)", "", "이상", "XXX"),
        pct(F("SO3", "So3(%)", "", "이하", "X.X")),
        pct(F("MGO", "MgO(%)", "", "이하", "X.X")),
        pct(F("반응성", "반응성 CaO(%)", "", "이하", "XX")),
        pct(F("유리", "유 리 CaO(%)", "", "이하", "X.X")),
        pct(F("총인산염", "총 인산염(P2O5)(%)", "", "이하", "X.X")),
        pct(F("수용인산염", "수용성 인산염(P2O5)(%)", "", "이하", "XXX")),
        pct(F("안정도", "오토클레이브 팽창도(%)", "", "이하", "X.X")),
        F("르샤틀리에", "르샤틀리에(Lechatelier)(%)", "", "이하", "XX"),
        pct(F("알카리", "총알칼리 (%)", "", "이하", "X.X")),
        pct(F("염화물", "염화물(Cl)  %", "", "이하", "X.XX")),
    };
    return t;
}

LimitTable slagPowder()
{
    LimitTable t{QStringLiteral("고로미분말"), QStringLiteral("S기준치"), QStringLiteral("종류"),
                 QStringLiteral("시료 종류"), QStringLiteral("고로미분말기준치"), QStringLiteral("고로슬래그 미분말기준치"),
                 QStringLiteral("고로슬래그 미분말기준치"), QStringLiteral("limits_slag_powder.json"), {}};
    t.fields = {
        F("밀도", "밀 도", "", "이상", "X.XX"),
        lowerOf(F("비표면적1", "비표면적", " (㎠/g)", "이상", "XXXX"), "비표면적2"),
        upperOf(F("비표면적2", "~", " (㎠/g)", "이하", "XXXXX"), "비표면적1"),
        F("활성7일", "재령7일(%)", "", "이상", "XXX"),
        F("활성28일", "재령28일(%)", "", "이상", "XXX"),
        F("활성91일", "재령91일(%)", "", "이상", "XXX"),
        F("플로우값", "플로값비", " (%)", "이상", "XXX"),
        pct(F("mgo", "산화마그네슘(MgO)", " (%)", "이하", "XX.X")),
        pct(F("SO3", "삼산화황(So3)", " (%)", "이하", "X.X")),
        pct(F("강열감량", "강열감량", " (%)", "이하", "X.X")),
        pct(F("염화물", "염화물이온", "(%)", "이하", "X.XX")),
        F("염기도", "고로 수쇄 슬래그의\n염기도 시험값", "", "이상", "X.XX"),
    };
    return t;
}

LimitTable water()
{
    LimitTable t{QStringLiteral("사용수기준치"), QStringLiteral("W기준치"), QString(), QString(),
                 QStringLiteral("사용수기준"), QStringLiteral("사용수 기준치"), QStringLiteral("사용수기준치"),
                 QStringLiteral("limits_water.json"), {}};
    t.fields = {
        F("현탁물질N", "현탁물질의 양", "(g/L)", "이하", "XXXX"),
        F("잔유물량N", "용해성 증발 잔유물의 양", "(g/L)", "이하", "X.X"),
        F("염소이온N", "염소이온의 양", "(mg/L)", "이하", "XXX"),
        F("초결N", "초 결(분)", "", "이내", "XXX"),
        F("종결N", "종 결(분)", "", "이내", "XXX"),
        pct(F("강도비N", "몰탈의  압축강도비", " (%)", "이상", "XXX")),
        pct(F("고형분율H", "단위 슬러지 고형분율 ", " (%)", "이하", "X.X")),
        F("염소이온H", "염소이온의 양", "(mg/L)", "이하", "XXX"),
        F("초결H", "초 결(분)", "", "이내", "XXX"),
        F("종결H", "종 결(분)", "", "이내", "XXX"),
        pct(F("강도비H", "몰탈의  압축강도비", " (%)", "이상", "XXX")),
    };
    return t;
}

LimitTable slagCement()
{
    LimitTable t{QStringLiteral("고로슬래그기준치"), QStringLiteral("G기준치"), QStringLiteral("종류"),
                 QStringLiteral("시멘트종류"), QStringLiteral("고로슬래그기준치"), QStringLiteral("고로슬래그기준치"),
                 QStringLiteral("고로슬래그기준치"), QStringLiteral("limits_slag_cement.json"), {}};
    t.fields = {
        F("초결", "초 결(분)", "", "이상", "XXX"),
        F("종결", "종 결(시간)", "", "이하", "XXX"),
        F("강도3일", "재령 3일(MPa)", "", "이상", "XX.X"),
        F("강도7일", "재령 7일(MPa)", "", "이상", "XX.X"),
        F("강도28일", "재령28일(MPa)", "", "이상", "XX.X"),
        F("비표면적", "분말도", " (㎠/g)", "이상", "XXXX"),
        pct(F("안정도", "안정도", " (%)", "이하", "X.X")),
        pct(F("MGO", "산화마그네슘(MgO)", " (%)", "이하", "X.X")),
        pct(F("So3", "삼산화황(So3)", " (%)", "이하", "X.X")),
        pct(F("강열감량", "강열감량", " (%)", "이하", "X.X")),
        F("수화열7일", "7일(J/g)", "", "이하", "XXX"),
        F("수화열28일", "28일(J/g)", "", "이하", "XXX"),
        pct(F("몰탈공기량", "몰탈공기량", " (%)", "이하", "X.X")),
        hidden("총함유량1"),
        hidden("총함유량2"),
    };
    return t;
}

// The admixture readers' sixteen limits; the setting-time bounds may carry a sign.
LimitTable admixture()
{
    LimitTable t{QStringLiteral("기준치"), QStringLiteral("기준치"), QStringLiteral("ad종류"),
                 QStringLiteral("혼화제종류"), QStringLiteral("혼화제기준치"), QStringLiteral("혼화제 기준치"),
                 QStringLiteral("혼화제기준치"), QStringLiteral("limits_admixture.json"), {}};
    t.fields = {
        pct(F("감수율", "감수율", "(%)", "이상", "XX")),
        F("블리딩량비", "블리딩량의 비", "(%)", "이하", "XXX"),
        lowerOf(withSign(F("응결시간1", "응결시간의 차 초결(분)", "", "부터", "XXXX")), "응결시간2"),
        upperOf(withSign(F("응결시간2", "", "", "까지", "XXXX")), "응결시간1"),
        lowerOf(withSign(F("응결시간3", "응결시간의 차 종결(분)", "", "부터", "XXXX")), "응결시간4"),
        upperOf(withSign(F("응결시간4", "", "", "까지", "XXXX")), "응결시간3"),
        F("재령3일", "압축강도비 재령 3일", "(%)", "이상", "XXX"),
        F("재령7일", "압축강도비 재령 7일", "(%)", "이상", "XXX"),
        F("재령28일", "압축강도비 재령28일", "(%)", "이상", "XXX"),
        pct(F("공기량1", "공기량", "(%)", "", "X.X")),
        pct(F("공기량2", "허용차 ±", "(%)", "", "X.X")),
        F("길이변화비", "길이 변화비", "(%)", "이하", "XXX"),
        F("저항성", "동결 융해에 대한 저항성", "(%)", "이상", "XXX"),
        F("경시슬럼프", "경시변화량 슬럼프", "(mm)", "이하", "XXX"),
        F("경시공기량", "경시변화량 공기량", "(%)", "이하", "X.X"),
        F("전체알칼리", "전체 알칼리량", "(kg/㎥)", "이하", "X.XX"),
    };
    return t;
}

QString seedFolder_;

}  // namespace

const LimitField *LimitTable::field(QStringView name) const
{
    for (const LimitField &f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString LimitTable::limitName(QStringView name) const
{
    const LimitField *f = field(name);
    if (!f)
        return name.toString();
    QString caption = f->caption.simplified();
    if (f->rule.bound == LimitRule::Bound::Single)
        return caption.isEmpty() ? f->name : caption;
    // "~" or no caption at all: the bound stands beside its partner, whose caption names both.
    if (caption.size() < 2)
        if (const LimitField *other = field(f->rule.partner))
            caption = other->caption.simplified();
    if (caption.isEmpty())
        caption = f->name;
    return caption + (f->rule.bound == LimitRule::Bound::Lower ? QStringLiteral(" 하한") : QStringLiteral(" 상한"));
}

QList<LimitField> LimitTable::editorFields() const
{
    QList<LimitField> out;
    for (const LimitField &f : fields)
        if (f.inEditor)
            out << f;
    return out;
}

const QList<LimitTable> &limitTables()
{
    static const QList<LimitTable> tables{aggregate(), cement(),     flyAsh(),   slagPowder(),
                                          water(),     slagCement(), admixture()};
    return tables;
}

const LimitTable *limitTableNamed(QStringView table)
{
    for (const LimitTable &t : limitTables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const LimitTable *limitTableByAlias(QStringView alias)
{
    for (const LimitTable &t : limitTables())
        if (t.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const LimitTable *limitTableByEditor(QStringView editor)
{
    for (const LimitTable &t : limitTables())
        if (t.editor.compare(editor, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

int limitFieldWidth(const LimitField &field)
{
    if (field.format.isEmpty())
        return 40;
    return std::max<int>(10, int(field.format.size()));
}

store::TableDef limitTableDef(const LimitTable &table)
{
    QList<FieldDef> fields;
    if (!table.kindField.isEmpty())
        fields << FieldDef::character(table.kindField, 40);
    for (const LimitField &f : table.fields)
        fields << FieldDef::character(f.name, limitFieldWidth(f));
    return store::TableDef(table.table, fields);
}

QString limitPictureProblem(const LimitField &field, const QString &name, const QString &typed)
{
    if (field.format.isEmpty() || !field.rule.number)
        return {};
    const QString digits = QString(field.format).remove(QLatin1Char(','));
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const int intDigits = int(point < 0 ? digits.size() : point);
    const int decimals = int(point < 0 ? 0 : digits.size() - point - 1);
    return text::numberEntryProblem(typed, QStringLiteral("기준치 ") + name, intDigits, decimals,
                                    field.rule.signedLimit, field.rule.grouped);
}

QString limitSeedFolder()
{
    return seedFolder_.isEmpty() ? QDir::current().filePath(QStringLiteral("seed")) : seedFolder_;
}

void setLimitSeedFolder(const QString &folder)
{
    seedFolder_ = folder;
}

QList<QVariantMap> readLimitSeed(const QString &path, const LimitTable &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("%1: 기준치 자료 파일을 열 수 없습니다").arg(path));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw store::StoreError(QStringLiteral("%1: %2").arg(path, error.errorString()));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("table")).toString() != table.table)
        throw store::StoreError(QStringLiteral("%1: %2 의 자료가 아닙니다").arg(path, table.table));
    QList<QVariantMap> rows;
    for (const QJsonValue &row : root.value(QStringLiteral("rows")).toArray()) {
        QVariantMap values;
        const QJsonObject o = row.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Only the table's own fields reach the table; notes in the file stay there.
            if (it.key() == table.kindField || table.field(it.key()))
                values.insert(it.key(), it.value().toString());
        }
        rows << values;
    }
    return rows;
}

bool ensureLimitTable(store::Database &database, const LimitTable &table, const QString &seedFolder)
{
    const store::TableDef def = limitTableDef(table);
    if (database.hasTable(table.table)) {
        database.ensureTable(def);
        return false;
    }
    const QList<QVariantMap> rows = readLimitSeed(QDir(seedFolder).filePath(table.seedFile), table);
    try {
        database.createTable(def);
    } catch (const store::StoreError &) {
        if (database.hasTable(table.table))  // another workstation created it meanwhile
            return false;
        throw;
    }
    store::Backend &b = database.backend();
    if (b.beginWrite() == store::LockResult::Refused)
        throw store::StoreError(QStringLiteral("%1: lock refused").arg(table.table));
    try {
        for (const QVariantMap &row : rows) {
            QStringList cols, marks;
            QVariantList values;
            for (auto it = row.begin(); it != row.end(); ++it) {
                const store::FieldDef *f = def.field(it.key());
                cols << store::quoted(f->name);
                marks << QStringLiteral("?");
                values << f->normalize(it.value());
            }
            if (cols.isEmpty())
                b.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(store::quoted(table.table)));
            else
                b.execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                              .arg(store::quoted(table.table), cols.join(u','), marks.join(u',')),
                          values);
        }
        if (b.commit() == store::LockResult::Refused)
            throw store::StoreError(QStringLiteral("%1: lock refused").arg(table.table));
    } catch (...) {
        b.rollback();
        throw;
    }
    database.noteLocalWrite();
    return true;
}

store::Cursor &openLimitTable(store::Session &session, QStringView table, const QString &database)
{
    const LimitTable *spec = limitTableNamed(table);
    if (!spec)
        throw store::StoreError(QStringLiteral("%1: 기준치 표가 아닙니다").arg(table.toString()));
    store::Database *db = session.database(database);
    if (!db)
        throw store::StoreError(QStringLiteral("%1: 열린 데이터베이스가 아닙니다").arg(database));
    ensureLimitTable(*db, *spec, limitSeedFolder());
    closeLimitTable(session, spec->alias);
    // Never a fixed slot: a form opening its curve or look-up table there would replace it.
    store::Cursor &c = session.open(session.freeSlot(2), *db, spec->table, spec->alias, store::Buffering::None);
    c.first();
    return c;
}

void closeLimitTable(store::Session &session, QStringView alias)
{
    if (const int slot = session.slotOf(alias))
        session.close(slot);
}

bool locateLimitRow(store::Cursor &limits, const LimitTable &table, const QString &kind)
{
    const QString wanted = text::trimBoth(kind);
    if (table.kindField.isEmpty())
        return limits.first();
    return limits.locateWhere([&](const store::Cursor &c) {
        return text::prefixEquals(c.text(table.kindField), wanted);
    });
}

bool locateExactKind(store::Cursor &limits, const LimitTable &table, const QString &kind)
{
    const QString wanted = text::trimBoth(kind);
    if (table.kindField.isEmpty())
        return limits.first();
    return limits.locateWhere([&](const store::Cursor &c) {
        return text::trimBoth(c.text(table.kindField)) == wanted;
    });
}

double limitNumber(const store::Cursor &limits, QStringView field)
{
    if (!limits.onRow())
        return 0;
    return text::leadingNumber(limits.text(field));
}

LimitRule limitRuleOf(QStringView alias, QStringView column)
{
    const LimitTable *table = limitTableByAlias(alias);
    const LimitField *field = table ? table->field(column) : nullptr;
    return field ? field->rule : LimitRule{};
}

QString limitEntryProblem(const store::Cursor &row, QStringView column, const LimitRule &rule, const QString &name,
                          const QString &typed, const QString &partnerName)
{
    QString partner;
    if (!rule.partner.isEmpty() && row.onRow() && row.hasField(rule.partner)) {
        const store::FieldType type = row.definition().field(rule.partner)->type;
        if (type == store::FieldType::Numeric || type == store::FieldType::Integer) {
            // A limit the document keeps as a number is 0 while none was given: nothing to cross.
            const double other = row.number(rule.partner);
            partner = other == 0 ? QString() : text::plainNumber(other);
        } else {
            partner = row.text(rule.partner);
        }
    }
    QString problem = limitProblem(rule, name, typed, partner, partnerName);
    if (!problem.isEmpty() || !row.hasField(column))
        return problem;
    const store::FieldDef *def = row.definition().field(column);
    if (rule.number) {
        if (const LimitTable *table = limitTableNamed(row.tableName()))
            if (const LimitField *field = table->field(column))
                problem = limitPictureProblem(*field, name, typed);
        if (problem.isEmpty() && (def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer))
            problem = text::numberEntryProblem(typed, QStringLiteral("기준치 ") + name,
                                               def->width - (def->decimals > 0 ? def->decimals + 1 : 0), def->decimals,
                                               rule.signedLimit, rule.grouped);
        if (!problem.isEmpty())
            return problem;
    }
    if (def->type == store::FieldType::Character && text::cp949Length(typed) > def->width)
        problem = QStringLiteral("기준치 %1: %2자까지 입력할 수 있습니다 (입력한 값 %3).").arg(name).arg(def->width).arg(typed.trimmed());
    return problem;
}

}  // namespace vmz::documents
