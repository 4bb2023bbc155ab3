// The limit tables, their seed rows and the limit editors over an alias that a small test
// form holds open.
#include "documents/LimitEditor.h"
#include "documents/TestForm.h"
#include "documents/document_hooks.h"
#include "documents/document_prompts.h"
#include "documents/limit_boxes.h"
#include "documents/limit_tables.h"
#include "recording_prompter.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vmz;
using namespace vmz::documents;
using store::FieldDef;
using shell::pv;
using namespace Qt::StringLiterals;

namespace {

// Checks the limit tables on three levels: the declared tables with their shipped seed files, the
// check of a typed limit as plain function calls, and the boxes of forms and editors over one
// shared row. In the fixture a form opens the limit table under its alias, and the editor then
// works on that alias in the same session. A typed limit passes from the box through the check
// into the row, and the tests read it back through the cursor and by SQL. The form has to be open
// before the editor, and teardown goes the other way round.
const QString kSeeds = QStringLiteral(VMZ_SOURCE_DIR "/data/seed");

// A file that cannot be opened is recorded as a failure without stopping the test, since a
// function returning a value cannot use ASSERT. The caller then gets an empty object, so its table
// name and rows are missing too.
QJsonObject seedFile(const LimitTable &t)
{
    QFile f(QDir(kSeeds).filePath(t.seedFile));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << t.seedFile.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Delivers the focus-out straight to the widget and returns once it is handled. The box runs its
// leave handling without a real change of focus, so the window need not be active. sendEvent takes
// no ownership, which is why the event may live on the stack.
void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Takes the editor's name, which may differ from the table's: the table 플라이애시기준치 has the editor
// 혼화재기준치.
FormSpec limitSpec(const QString &editor)
{
    FormSpec spec;
    spec.name = QStringLiteral("limtest");
    spec.caption = QStringLiteral("기준치시험");
    spec.title = QStringLiteral("기준치 시험");
    spec.limitEditor = editor;
    return spec;
}

// A test form judged against a limit table: it opens the table under its alias in its load
// and looks the row of its document's kind up in its recompute.
class LimitForm : public TestForm {
public:
    // `columns`: for each, a bound box on the alias named "form" + column and one that
    // recomputes nothing (BoxKind::Plain) named "quiet" + column, both over the row the
    // recompute locates.
    LimitForm(store::Session &session, const QString &table, const QStringList &columns = {})
        : TestForm(limitSpec(limitTableNamed(table)->editor), session), table_(*limitTableNamed(table))
    {
        for (const QString &column : columns) {
            bind(BoxBinding::input(column).named(QStringLiteral("form") + column).onLimitRow(table_.alias));
            BoxBinding quiet = BoxBinding::input(column).named(QStringLiteral("quiet") + column).onLimitRow(table_.alias);
            quiet.kind = BoxKind::Plain;
            bind(quiet);
        }
    }
    double used = 0;

protected:
    void openAuxiliaryTables() override { openLimitTable(session(), table_.table); }
    // Opened by table name but closed by alias, so both hooks must take their names from the same
    // LimitTable.
    void releaseAuxiliaryTables() override { closeLimitTable(session(), table_.alias); }
    void compute() override
    {
        // The alias must be open whenever a recompute runs, because the result of find is used
        // without a check. The two hooks above set the span in which that holds.
        store::Cursor &limits = *session().find(table_.alias);
        // The result may be ignored: after a failed lookup the cursor stands on no row and
        // limitNumber gives 0, so a document of an unknown kind ends with used at 0 and not with
        // the limit of the row before.
        locateLimitRow(limits, table_, table().text(u"agg"));
        // For 골재기준치 the first field is 절건밀도, which is the limit the kind-list test changes to 2.60
        // and expects here.
        used = limitNumber(limits, table_.fields.first().name);
    }

private:
    // A copy of the declared table. It is initialised after the TestForm base, so the constructor
    // looks the editor's name up separately for the base.
    LimitTable table_;
};

class LimitTest : public ::testing::Test {
protected:
    // The public variables, the current folder and the seed folder belong to the whole process, so
    // they are set anew for each test. The seed folder must be set before a limit table is first
    // opened, because that is when the seed rows are read.
    void SetUp() override
    {
        pv().reset();
        // Three tries one millisecond apart let the test with a locked database fail its save
        // quickly.
        session.setLockSettings({.retries = 3, .retrySleepMs = 1});
        QDir::setCurrent(folder.path());
        setLimitSeedFolder(kSeeds);
        kdbf = &session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        kdbf->createTable(store::TableDef(QStringLiteral("limtest"),
                                          {FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                                           FieldDef::character("agg", 40)}));
        store::Cursor c(session.databasePtr(u"ZNQC_KDBF"), QStringLiteral("limtest"));
        // The 잔골재 document is appended last, and a form opened on this data stands on it. The
        // kind-list test relies on that when it expects the changed 잔골재 limit in the recompute.
        for (const char *kind : {"굵은골재", "잔골재"}) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("202612260%1").arg(c.count()));
            c.setValue(u"agg", QString::fromUtf8(kind));
        }
    }

    // The editor goes first because it works over the alias the form holds; the form then releases
    // the alias, and the session closes last. The seed folder is put back so that this setting
    // does not reach other tests.
    void TearDown() override
    {
        editor.reset();
        form.reset();
        session.closeAll();
        setLimitSeedFolder({});
    }

    // Opens the form without showing it. That is enough for lookups and recomputes; a test that
    // types into the form's own boxes calls show itself.
    LimitForm &openForm(const QString &table = QStringLiteral("골재기준치"))
    {
        form = std::make_unique<LimitForm>(session, table);
        form->open();
        return *form;
    }

    LimitEditor &openEditor(const QString &table = QStringLiteral("골재기준치"))
    {
        // A form that is already open is kept, even if it holds another table. A test that moves
        // to a different table must therefore reset the form first, or the editor's alias would
        // not be open.
        if (!form)
            openForm(table);
        editor = std::make_unique<LimitEditor>(*limitTableNamed(table), session);
        // The unique_ptr owns the editor. If closing the window deleted it as well, it would be
        // destroyed twice, and tests could not look at it after the close.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->show();
        return *editor;
    }

    // The user types into a limit box and leaves it.
    void type(const QString &field, const QString &keys)
    {
        QLineEdit *box = editor->limitBox(field);
        // An ASSERT in a helper leaves the helper and not the test, so the calling test runs on
        // after this failure.
        ASSERT_NE(box, nullptr) << field.toStdString();
        box->setFocus();
        box->selectAll();
        box->del();
        box->setCursorPosition(0);
        QTest::keyClicks(box, keys);
        leave(box);
    }

    QString storedLimit(store::Session &s, const QString &table, const QString &field, const QString &kindField,
                        const QString &kind)
    {
        const auto rows = s.fetch(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY _recno")
                                      .arg(store::quoted(field), store::quoted(table), store::quoted(kindField)),
                                  {kind});
        return rows.rows.isEmpty() ? QStringLiteral("<none>") : rows.rows.first().first().toString();
    }

    // Members are destroyed in reverse order, so even without TearDown the editor would go before
    // the form, the form before the session, and the folder with the database file last.
    test::TempFolder folder;
    store::Session session;
    store::Database *kdbf = nullptr;
    std::unique_ptr<LimitForm> form;
    std::unique_ptr<LimitEditor> editor;
};

}  // namespace

// --- tables and seed rows ----------------------------------------------------------------------

TEST(LimitTables, SevenTablesWithTheirEditorsAndBoxes)
{
    struct Case {
        const char *table, *alias, *kind, *editor, *title;
        // Counts the fields that have a box in the editor, not the fields of the table: a field
        // may be declared without one.
        int boxes;
    };
    const Case cases[] = {
        {"골재기준치", "AG기준치", "골재종류", "골재기준치", "골재시험 기준치", 14},
        {"시멘트기준치", "C기준치", "종류", "시멘트기준치", "시멘트기준치", 18},
        {"플라이애시기준치", "F기준치", "혼화재종류", "혼화재기준치", "혼화재 기준치", 19},
        {"고로미분말", "S기준치", "종류", "고로미분말기준치", "고로슬래그 미분말기준치", 12},
        {"사용수기준치", "W기준치", "", "사용수기준", "사용수 기준치", 11},
        {"고로슬래그기준치", "G기준치", "종류", "고로슬래그기준치", "고로슬래그기준치", 13},
        {"기준치", "기준치", "ad종류", "혼화제기준치", "혼화제 기준치", 16},
    };
    ASSERT_EQ(limitTables().size(), 7);
    for (const Case &c : cases) {
        const LimitTable *t = limitTableNamed(QString::fromUtf8(c.table));
        ASSERT_NE(t, nullptr) << c.table;
        EXPECT_EQ(t->alias, QString::fromUtf8(c.alias));
        EXPECT_EQ(t->kindField, QString::fromUtf8(c.kind));
        // Pointers are compared, so the lookups by editor and by alias must give the very entry
        // the lookup by name gave, not an equal copy.
        EXPECT_EQ(limitTableByEditor(QString::fromUtf8(c.editor)), t);
        EXPECT_EQ(limitTableByAlias(QString::fromUtf8(c.alias)), t);
        EXPECT_EQ(t->title, QString::fromUtf8(c.title));
        EXPECT_EQ(t->editorFields().size(), c.boxes) << c.table;
        // A column must be at least as wide as its entry format, or a limit that fits the box
        // would not fit the table.
        for (const LimitField &f : t->fields)
            EXPECT_GE(limitFieldWidth(f), f.format.size()) << f.name.toStdString();
    }
    EXPECT_EQ(limitTableNamed(u"사용수기준치")->caption, QStringLiteral("사용수기준치"));
    // The cement report judges the Le Chatelier item, so the editor keeps a box for it.
    const LimitField *chatelier = limitTableNamed(u"시멘트기준치")->field(u"르샤틀리에");
    ASSERT_NE(chatelier, nullptr);
    EXPECT_TRUE(chatelier->inEditor);
    EXPECT_EQ(chatelier->unit, QStringLiteral("(mm)"));
    EXPECT_EQ(chatelier->direction, QStringLiteral("이하"));
    EXPECT_EQ(chatelier->format, QStringLiteral("XX"));
}

TEST(LimitTables, SeedFilesNameTheirSourceAndHoldOnlyKnownFields)
{
    for (const LimitTable &t : limitTables()) {
        SCOPED_TRACE(t.table.toStdString());
        const QJsonObject root = seedFile(t);
        EXPECT_EQ(root.value(QStringLiteral("table")).toString(), t.table);
        EXPECT_FALSE(root.value(QStringLiteral("source")).toString().isEmpty());
        const QJsonArray rows = root.value(QStringLiteral("rows")).toArray();
        ASSERT_FALSE(rows.isEmpty());
        for (const QJsonValue &row : rows) {
            const QJsonObject o = row.toObject();
            for (const QString &key : o.keys()) {
                // A key that is neither the kind field nor a declared field fails here, so a
                // misspelt column in a seed file does not go unnoticed.
                EXPECT_TRUE(key == t.kindField || t.field(key)) << key.toStdString();
                if (const LimitField *f = t.field(key)) {
                    // Width is compared in characters, not bytes, so a Hangul syllable counts as
                    // one.
                    EXPECT_LE(o.value(key).toString().size(), limitFieldWidth(*f)) << key.toStdString();
                }
            }
            if (!t.kindField.isEmpty()) {
                EXPECT_FALSE(o.value(t.kindField).toString().isEmpty());
            }
        }
        // Without a kind field nothing could choose between rows, so such a table ships exactly
        // one.
        if (t.kindField.isEmpty()) {
            EXPECT_EQ(rows.size(), 1);
        }
    }
    // The kinds the aggregate forms look up.
    QStringList kinds;
    for (const QJsonValue &row : seedFile(*limitTableNamed(u"골재기준치")).value(QStringLiteral("rows")).toArray())
        kinds << row.toObject().value(QStringLiteral("골재종류")).toString();
    // The order counts as well as the names: a form whose document has a blank kind gets the first
    // row. 굵은골재 is contained in 부순굵은골재 but does not begin it, so a lookup by prefix keeps the two
    // apart.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("부순굵은골재"), QStringLiteral("부순모래"), QStringLiteral("굵은골재"),
                                  QStringLiteral("잔골재")}));
}

// --- the rule every limit box checks ----------------------------------------------------------

TEST(LimitRules, WhatATypedLimitMayBe)
{
    const LimitRule amount;
    const LimitRule share = LimitRule::percentage();
    // The bound is named from the limit's own side: lowerOf(상한) makes this limit the lower bound
    // and 상한 its partner. A pair needs a rule on both sides, since either bound may be the one
    // typed.
    const LimitRule lower = LimitRule().lowerOf(QStringLiteral("상한"));
    const LimitRule upper = LimitRule().upperOf(QStringLiteral("하한"));
    const LimitRule delay = LimitRule().withSign().lowerOf(QStringLiteral("까지"));
    LimitRule grouped;
    grouped.grouped = true;
    struct Case {
        const char *what;
        LimitRule rule;
        const char *typed, *partner;
        const char *told;  // "" when the limit may be stored; else a word of the message
    };
    // The comparison with the partner is strict and needs a number on both sides. 6000 as a lower
    // bound is refused against 5000, while 5000 against 5000 passes, and so does 6000 against a
    // blank or 없음. Signed bounds compare by value: -30 lies above -60 and is refused as the lower
    // one.
    const Case cases[] = {
        {"a plain number", amount, "2.80", "", ""},
        {"blank: the limit judges nothing", amount, "  ", "", ""},
        {"a point without decimals", amount, "3.", "", ""},
        {"decimals without a whole part", amount, ".5", "", ""},
        {"letters", amount, "abc", "", "숫자"},
        {"a number with letters behind it", amount, "12kg", "", "숫자"},
        {"an exponent", amount, "1e3", "", "숫자"},
        {"a comma where no thousands are set apart", amount, "1,500", "", "숫자"},
        {"thousands set apart by the format", grouped, "1,500", "", ""},
        {"a stray comma in a grouped format", grouped, "15,00", "", "숫자"},
        {"a negative bound", amount, "-1", "", "음수"},
        {"a negative bound of a signed limit", delay, "-60", "", ""},
        {"free text", LimitRule::text(), "무 해", "", ""},
        {"a percentage of 100", share, "100", "", ""},
        {"a percentage above 100", share, "100.1", "", "백분율"},
        {"a ratio above 100 is no percentage", amount, "105", "", ""},
        {"a lower bound above its upper", lower, "6000", "5000", "5000 보다 큽니다"},
        {"a lower bound equal to its upper", lower, "5000", "5000", ""},
        {"an upper bound below its lower", upper, "3000", "4000", "4000 보다 작습니다"},
        {"a blank partner compares nothing", lower, "6000", " ", ""},
        {"a partner that is no number compares nothing", lower, "6000", "없음", ""},
        {"a signed lower bound above its upper", delay, "-30", "-60", "-60 보다 큽니다"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The partner's value is handed over as text, so the check needs no cursor or open table
        // and can be tried on its own.
        const QString told = limitProblem(c.rule, QStringLiteral("비표면적"), QString::fromUtf8(c.typed),
                                          QString::fromUtf8(c.partner), QStringLiteral("짝"));
        if (*c.told == 0) {
            EXPECT_EQ(told, QString());
        } else {
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("비표면적"))) << "the message names the limit";
        }
    }
    EXPECT_EQ(limitProblem(lower, QStringLiteral("비표면적 하한"), QStringLiteral("6000"), QStringLiteral("5000"),
                           QStringLiteral("비표면적 상한")),
              QStringLiteral("기준치 비표면적 하한 6000 이(가) 비표면적 상한 5000 보다 큽니다."));
    // What a limit cannot hold is told in the words a reading's refusal uses.
    const struct {
        LimitRule rule;
        const char *typed, *told;
    } worded[] = {
        {amount, "-5", "기준치 비표면적: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {amount, "abc", "기준치 비표면적: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {share, "100.1", "기준치 비표면적: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 100.1)."},
    };
    for (const auto &c : worded)
        EXPECT_EQ(limitProblem(c.rule, QStringLiteral("비표면적"), QString::fromUtf8(c.typed), QString(), QString()),
                  QString::fromUtf8(c.told));
}

// The declared rules and entry formats refuse none of the shipped limits, and each bound of a pair names the
// other, which names it back: a partner misspelt or a ratio taken for a percentage shows here.
TEST(LimitRules, TheShippedLimitsPassTheirColumnsRules)
{
    for (const LimitTable &t : limitTables()) {
        SCOPED_TRACE(t.table.toStdString());
        for (const LimitField &f : t.fields) {
            // A single limit has no partner to look up, so the checks on pairs apply to lower and
            // upper bounds alone.
            if (f.rule.bound == LimitRule::Bound::Single)
                continue;
            const LimitField *other = t.field(f.rule.partner);
            ASSERT_NE(other, nullptr) << f.name.toStdString();
            EXPECT_NE(other->rule.bound, f.rule.bound) << f.name.toStdString();
            EXPECT_EQ(other->rule.partner, f.name) << f.name.toStdString();
        }
        for (const QJsonValue &row : seedFile(t).value(QStringLiteral("rows")).toArray()) {
            const QJsonObject o = row.toObject();
            for (const LimitField &f : t.fields) {
                // The partner's value comes from the same seed row, because the bounds of one kind
                // say nothing about those of another.
                const QString partner = f.rule.partner.isEmpty() ? QString() : o.value(f.rule.partner).toString();
                EXPECT_EQ(limitProblem(f.rule, f.name, o.value(f.name).toString(), partner, f.rule.partner), QString())
                    << f.name.toStdString();
                // The editor's box holds every shipped limit (105 in "XX" would show "10").
                EXPECT_EQ(limitPictureProblem(f, f.name, o.value(f.name).toString()), QString())
                    << f.name.toStdString() << " in " << f.format.toStdString();
            }
        }
    }
    const LimitTable &slag = *limitTableNamed(u"고로미분말");
    // The name in a message cannot be the bare caption, since the second box of a pair is
    // captioned "~"; limitName gives both bounds a full name.
    EXPECT_EQ(slag.limitName(u"비표면적1"), QStringLiteral("비표면적 하한"));
    EXPECT_EQ(slag.limitName(u"비표면적2"), QStringLiteral("비표면적 상한"));  // captioned "~"
    EXPECT_EQ(slag.limitName(u"염기도"), QStringLiteral("고로 수쇄 슬래그의 염기도 시험값"));
    EXPECT_EQ(limitTableNamed(u"골재기준치")->field(u"이온전극기")->rule, LimitRule::text());
}

TEST_F(LimitTest, OpeningCreatesTheTableOnceWithItsSeedRows)
{
    store::Cursor &ag = openLimitTable(session, u"골재기준치");
    EXPECT_GT(ag.slotNumber(), 1);
    EXPECT_EQ(ag.alias(), QStringLiteral("AG기준치"));
    // Without buffering a stored limit is written at once, which the editor tests rely on when
    // they expect nothing pending after a box is left.
    EXPECT_EQ(ag.buffering(), store::Buffering::None);
    EXPECT_EQ(ag.count(), 4);
    EXPECT_EQ(ag.text(u"골재종류"), QStringLiteral("부순굵은골재"));  // on the first row
    EXPECT_EQ(storedLimit(session, u"골재기준치"_s, u"흡수율"_s, u"골재종류"_s, u"잔골재"_s), QStringLiteral("3.00"));
    closeLimitTable(session, u"AG기준치");
    // Slot 0 means that the alias is not open.
    EXPECT_EQ(session.slotOf(u"AG기준치"), 0);
    openLimitTable(session, u"골재기준치");
    // The second open finds the table and adds no seed rows: the count stays 4 and does not become
    // 8.
    EXPECT_EQ(session.find(u"AG기준치")->count(), 4);

    // A seed file is tied to its table: the water limits are refused for the aggregate table and
    // do not end up as rows with foreign columns.
    EXPECT_THROW(readLimitSeed(QDir(kSeeds).filePath(QStringLiteral("limits_water.json")), *limitTableNamed(u"골재기준치")),
                 store::StoreError);
    setLimitSeedFolder(folder.path());
    EXPECT_THROW(openLimitTable(session, u"시멘트기준치"), store::StoreError);  // no seed file there
    // The failed open must leave no table behind, so the seed has to be read before the table is
    // created. Otherwise a table without limits would remain in the database.
    EXPECT_FALSE(kdbf->hasTable(u"시멘트기준치"));
}

TEST_F(LimitTest, FormsLookUpByPrefixAndReadEmptyAsZero)
{
    store::Cursor &ag = openLimitTable(session, u"골재기준치");
    const LimitTable &t = *limitTableNamed(u"골재기준치");
    // Blanks around the document's kind are dropped before the lookup, so padding does not hide
    // the row.
    EXPECT_TRUE(locateLimitRow(ag, t, QStringLiteral(" 굵은골재 ")));
    EXPECT_EQ(ag.text(u"골재종류"), QStringLiteral("굵은골재"));
    EXPECT_DOUBLE_EQ(limitNumber(ag, u"마모율"), 40.0);
    EXPECT_DOUBLE_EQ(limitNumber(ag, u"표건밀도"), 0.0);  // empty
    // An empty kind is a prefix of whatever kind comes first, so the lookup succeeds on the first
    // row.
    EXPECT_TRUE(locateLimitRow(ag, t, QString()));
    EXPECT_EQ(ag.text(u"골재종류"), QStringLiteral("부순굵은골재"));
    EXPECT_FALSE(locateLimitRow(ag, t, QStringLiteral("경량골재")));
    // After a failed lookup the number is 0, not the limit of the row found before.
    EXPECT_DOUBLE_EQ(limitNumber(ag, u"절건밀도"), 0.0);
}

// --- the editors ------------------------------------------------------------------------------

// An editor's box takes a number as it is written and stores exactly that; one its format
// cannot hold is refused with the reason that holds and the row keeps its limit: no input
// mask places the digits, cuts or rounds them.
TEST_F(LimitTest, EditorBoxesStoreWhatIsTypedOrRefuseItWithTheReason)
{
    test::RecordingPrompter prompter;
    // Messages go to the recorder while this object lives. The recorder is declared first, so it
    // outlives the redirection.
    ScopedDocumentPrompter scoped(&prompter);
    struct Case {
        const char *table, *kind, *field, *keys;
        const char *stored;  // the row afterwards; a refused limit leaves the row as it was
        const char *told;    // the message; "" for none
    };
    const Case cases[] = {
        {"골재기준치", "잔골재", "마모율", "47.5", "47.5", ""},
        {"골재기준치", "잔골재", "마모율", "7.5", "7.5", ""},
        {"골재기준치", "잔골재", "절건밀도", "2.65", "2.65", ""},
        {"골재기준치", "잔골재", "절건밀도", ".5", ".5", ""},
        {"골재기준치", "잔골재", "염화물", "0.02", "0.02", ""},  // "X.XXX"
        {"골재기준치", "굵은골재", "점토함유량", "0.02", "0.02", ""},
        {"골재기준치", "잔골재", "단위용적", "1,500", "1,500", ""},
        {"골재기준치", "잔골재", "단위용적", "1500", "1500", ""},
        {"골재기준치", "잔골재", "이온전극기", "ISE-100", "ISE-100", ""},  // free text
        {"기준치", "", "응결시간1", "+60", "+60", ""},
        {"플라이애시기준치", "", "플로우값", "110", "110", ""},
        {"골재기준치", "잔골재", "절건밀도", "47.5", "",
         "기준치 절건밀도: 47.5 은(는) 입력할 수 있는 자리수(9.99)를 넘습니다."},
        {"골재기준치", "잔골재", "절건밀도", "2.655", "",
         "기준치 절건밀도: 소수점 아래는 2자리까지 입력할 수 있습니다 (입력한 값 2.655)."},
        {"골재기준치", "잔골재", "안정성", "12.5", "", "기준치 안정성: 소수 없이 정수로 입력하십시오 (입력한 값 12.5)."},
        {"골재기준치", "잔골재", "단위용적", "15,000", "",
         "기준치 단위용적질량: 15,000 은(는) 입력할 수 있는 자리수(9999)를 넘습니다."},
        {"플라이애시기준치", "", "플로우값", "1100", "",
         "기준치 플로값비 (%): 1100 은(는) 입력할 수 있는 자리수(999)를 넘습니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromUtf8(c.field) + u' ' + QString::fromUtf8(c.keys)).toStdString());
        // The cases use different tables and openEditor would keep an open form, so both windows
        // are made anew. The database stays, and with it the limits stored by earlier cases.
        editor.reset();
        form.reset();
        LimitEditor &e = openEditor(QString::fromUtf8(c.table));
        // A case without a kind uses the first one in the list, whichever the seed file puts
        // there.
        e.chooseKind(*c.kind ? QString::fromUtf8(c.kind) : e.kindBox()->itemText(0));
        store::Cursor &limits = *session.find(limitTableNamed(QString::fromUtf8(c.table))->alias);
        const QString field = QString::fromUtf8(c.field);
        // The box shows the stored limit whole (105 in the flow ratio, not "10").
        const QString before = text::trimBoth(limits.text(field));
        EXPECT_EQ(e.limitBox(field)->text(), before);
        prompter.messages.clear();
        type(field, QString::fromUtf8(c.keys));
        // A refused case is measured against the row as it was, not against a shipped value. When
        // 47.5 is refused for 절건밀도, the row already holds the ".5" of an earlier case and must
        // still hold it afterwards.
        const QString stored = *c.told ? before : QString::fromUtf8(c.stored);  // a refusal keeps the row's
        EXPECT_EQ(text::trimBoth(limits.text(field)), stored);
        // Read by SQL as well, because the cursor alone would also show a value that had not
        // reached the table.
        EXPECT_EQ(storedLimit(session, limitTableNamed(QString::fromUtf8(c.table))->table, field,
                              limitTableNamed(QString::fromUtf8(c.table))->kindField, e.kindBox()->currentText())
                      .trimmed(),
                  stored);
        EXPECT_FALSE(limits.hasPending());  // written at once
        EXPECT_EQ(e.limitBox(field)->text(), stored);
        EXPECT_EQ(prompter.messages.join(u'\n'), QString::fromUtf8(c.told));
    }
}

// The three kinds of limit box (a form's box on the alias, one that recomputes nothing and the
// editor's box) take one check: what it refuses is told naming the limit, and the shared row
// keeps its value; what it lets through is stored at once.
TEST_F(LimitTest, EveryKindOfLimitBoxRefusesWhatTheRuleRefusesAndTheRowKeepsItsValue)
{
    const QString table = QStringLiteral("고로미분말");
    const QStringList columns{QStringLiteral("비표면적1"), QStringLiteral("비표면적2"), QStringLiteral("mgo")};
    store::Cursor doc(session.databasePtr(u"ZNQC_KDBF"), QStringLiteral("limtest"));
    // A third document, of kind 3종, is added last. The form opens on it, and its recompute puts
    // the shared cursor on the 3종 row that the boxes then edit.
    doc.append();
    doc.setValue(u"docuno", QStringLiteral("2026122603"));
    doc.setValue(u"agg", QStringLiteral("3종"));  // 4000 ~ 6000 ㎠/g, MgO 10.0 %
    test::RecordingPrompter prompter;
    ScopedDocumentPrompter scoped(&prompter);
    struct Case {
        const char *column, *typed;
        const char *stored;  // in the shared row afterwards
        const char *told;    // a part of the message; "" for none
    };
    const Case cases[] = {
        {"비표면적1", "6500", "4000", "비표면적 하한 6500 이(가) 비표면적 상한 6000 보다 큽니다"},
        {"비표면적2", "3500", "6000", "비표면적 상한 3500 이(가) 비표면적 하한 4000 보다 작습니다"},
        {"비표면적1", "-400", "4000", "음수"},
        {"비표면적2", "abcd", "6000", "숫자"},
        {"mgo", "-1", "10.0", "음수"},
        {"비표면적1", "5000", "5000", ""},
        {"비표면적2", "", "", ""},  // a blank limit judges nothing
    };
    const QString kinds[] = {QStringLiteral("form"), QStringLiteral("quiet"), QStringLiteral("editor")};
    for (const QString &kind : kinds) {
        for (const Case &c : cases) {
            const QString column = QString::fromUtf8(c.column);
            SCOPED_TRACE((kind + u' ' + column + u' ' + QString::fromUtf8(c.typed)).toStdString());
            editor.reset();
            form.reset();
            form = std::make_unique<LimitForm>(session, table, columns);
            form->open();
            store::Cursor &limits = *session.find(u"S기준치");
            // The bounds are put back before each case because accepted limits stay in the
            // database. The last case leaves the upper bound blank; without this, 6500 as the
            // lower bound in the next round would meet a blank partner and be accepted.
            for (const char *seeded : {"4000", "6000"})
                limits.setValue(seeded[0] == '4' ? u"비표면적1" : u"비표면적2", QString::fromLatin1(seeded));
            limits.setValue(u"mgo", QStringLiteral("10.0"));
            // The values above were written past the boxes. The recompute finds the row again and
            // brings the boxes up to date before the typing starts.
            form->화면계산표시();
            QLineEdit *box = nullptr;
            if (kind == u"editor") {
                openEditor(table).chooseKind(QStringLiteral("3종"));
                box = editor->limitBox(column);
            } else {
                form->show();
                // The object name is the prefix plus the column, as the LimitForm constructor
                // builds it: "quiet" and "mgo" give "quietmgo".
                box = form->findChild<QLineEdit *>(kind + column);
            }
            ASSERT_NE(box, nullptr);
            prompter.messages.clear();
            box->setFocus();
            box->selectAll();
            box->del();
            box->setCursorPosition(0);
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
            // Return ends the entry here, where the type helper sends a focus-out, so both ways of
            // finishing a box are covered.
            QTest::keyClick(box, Qt::Key_Return);
            // Character fields come back padded, so trailing blanks are cut before comparing.
            EXPECT_EQ(text::trimRight(limits.text(column)), QString::fromUtf8(c.stored));
            EXPECT_FALSE(limits.hasPending());
            if (*c.told == 0) {
                EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
                continue;
            }
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_TRUE(prompter.messages[0].contains(QString::fromUtf8(c.told))) << prompter.messages[0].toStdString();
            EXPECT_EQ(box->text(), QString::fromUtf8(c.stored)) << "the box shows the stored limit again";
        }
    }
    // What the forms' conformance suite reads to type a crossing value.
    const BoxBinding *lower = nullptr;
    // The form of the last case is still open and has its own boxes even in the editor's round.
    // The pointer kept here leads into that form's bindings and holds as long as the form does.
    for (const TestForm::BoundBox &b : form->boundBoxes())
        if (b.edit->objectName() == QStringLiteral("quiet비표면적1"))
            lower = b.binding;
    // The constructor gave this box just a column and an alias; the rule must have come from the
    // limit table through onLimitRow.
    ASSERT_TRUE(lower && lower->limitRule);
    EXPECT_EQ(lower->limitRule->bound, LimitRule::Bound::Lower);
    EXPECT_EQ(lower->limitRule->partner, QStringLiteral("비표면적2"));
    EXPECT_TRUE(limitRuleOf(u"S기준치", u"mgo").percent);
}

TEST_F(LimitTest, AnEditIsSeenByAnotherWorkstationAfterSave)
{
    LimitEditor &e = openEditor();
    e.chooseKind(QStringLiteral("굵은골재"));
    // A second session on the same database file stands in for the other workstation. Its cursor
    // has its own position and its own copy of the row.
    store::Session other({.retries = 3, .retrySleepMs = 1});
    other.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"));
    store::Cursor &theirs = other.open(3, QStringLiteral("ZNQC_KDBF"), QStringLiteral("골재기준치"), QStringLiteral("AG기준치"));
    ASSERT_TRUE(locateExactKind(theirs, *limitTableNamed(u"골재기준치"), QStringLiteral("굵은골재")));
    EXPECT_EQ(theirs.text(u"마모율"), QStringLiteral("40.0"));

    type(QStringLiteral("마모율"), QStringLiteral("35.5"));
    e.saveButton()->click();
    // The other cursor still holds the row it read before the edit, so it must be refreshed to see
    // the new limit.
    theirs.refresh();
    EXPECT_EQ(theirs.text(u"마모율"), QStringLiteral("35.5"));
    // 부순굵은골재 contains the edited kind's name and also ships 40.0; its unchanged value shows that
    // the edit reached one row and not both.
    EXPECT_EQ(storedLimit(other, u"골재기준치"_s, u"마모율"_s, u"골재종류"_s, u"부순굵은골재"_s), QStringLiteral("40.0"));
}

TEST_F(LimitTest, CloseRightAfterTypingKeepsTheValue)
{
    LimitEditor &e = openEditor();
    e.chooseKind(QStringLiteral("부순굵은골재"));
    e.activateWindow();
    // This test needs a real change of focus, so the window must be active. The type helper is not
    // used, because it would leave the box before the button is clicked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    QLineEdit *box = e.limitBox(QStringLiteral("흡수율"));
    box->setFocus();
    box->selectAll();
    box->del();
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("2.50"));
    // The press moves the focus out of the box, which stores 2.50, before the release completes
    // the click and closes the window.
    QTest::mouseClick(e.closeButton(), Qt::LeftButton);  // the button takes the focus
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(storedLimit(session, u"골재기준치"_s, u"흡수율"_s, u"골재종류"_s, u"부순굵은골재"_s), QStringLiteral("2.50"));
    EXPECT_NE(session.find(u"AG기준치"), nullptr);  // the table stays open for the caller
}

TEST_F(LimitTest, KindListIsReadOnlyAndPicksTheFirstRowOfTheExactKind)
{
    // A second row of a kind: the editor and the forms both find the first.
    store::Cursor &ag = openLimitTable(session, u"골재기준치");
    // This fifth row repeats the kind 잔골재 with a limit of 9.99, so a lookup that lands on the
    // wrong one of the two shows in the box.
    ag.append();
    ag.setValue(u"골재종류", QStringLiteral("잔골재"));
    ag.setValue(u"흡수율", QStringLiteral("9.99"));
    LimitForm &f = openForm();
    const qint64 document = f.table().recno();
    LimitEditor &e = openEditor();
    QComboBox *kinds = e.kindBox();
    EXPECT_FALSE(kinds->isEditable());
    EXPECT_EQ(kinds->objectName(), QStringLiteral("골재종류"));
    // The list has an entry for each row, not for each distinct kind, so the repeated 잔골재 makes it
    // five.
    EXPECT_EQ(kinds->count(), 5);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("부순굵은골재"));

    e.chooseKind(QStringLiteral("굵은골재"));  // not 부순굵은골재, which contains it
    EXPECT_EQ(session.find(u"AG기준치")->text(u"골재종류"), QStringLiteral("굵은골재"));
    EXPECT_EQ(e.limitBox(QStringLiteral("마모율"))->text(), QStringLiteral("40.0"));
    EXPECT_EQ(kinds->currentText(), QStringLiteral("굵은골재"));
    e.chooseKind(QStringLiteral("잔골재"));
    EXPECT_EQ(e.limitBox(QStringLiteral("흡수율"))->text(), QStringLiteral("3.00"));
    e.chooseKind(QStringLiteral("잔골재"));  // the current kind again: same row, boxes shown again
    EXPECT_EQ(e.limitBox(QStringLiteral("흡수율"))->text(), QStringLiteral("3.00"));
    // Choosing a kind moves the cursor of the limit table, which is separate from that of the
    // form's documents.
    EXPECT_EQ(f.table().recno(), document);  // the caller's document stays where it was

    // The caller (on its 잔골재 document) judges with a changed limit at its next recompute.
    EXPECT_EQ(f.table().text(u"agg"), QStringLiteral("잔골재"));
    type(QStringLiteral("절건밀도"), QStringLiteral("2.60"));
    // The editor does not recompute the form. The form reads the changed limit here, because its
    // recompute looks the row up through the alias both share.
    f.화면계산표시();
    EXPECT_DOUBLE_EQ(f.used, 2.60);
}

TEST_F(LimitTest, SaveWhileLockedElsewhereSaysNothingAndKeepsTheWrittenEdits)
{
    LimitEditor &e = openEditor();
    e.chooseKind(QStringLiteral("부순굵은골재"));
    // Written when the box is left, before the lock is taken, so the failed save below cannot lose
    // it.
    type(QStringLiteral("마모율"), QStringLiteral("30.0"));
    auto other = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
    // A second connection holds the write lock, so a write from the session runs out of its
    // retries.
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    // Table buffering keeps the next value pending. Unbuffered, setValue would try to write at
    // once and meet the lock itself, before save is called.
    session.find(u"AG기준치")->setBuffering(store::Buffering::Table);
    session.find(u"AG기준치")->setValue(u"흡수율", QStringLiteral("1.11"));  // a limit box of a form, still pending
    EXPECT_FALSE(e.save());
    other->backend().rollback();
    // A failed save keeps the pending value, so the same call can succeed once the lock is gone.
    EXPECT_TRUE(session.find(u"AG기준치")->hasPending());
    EXPECT_EQ(storedLimit(session, u"골재기준치"_s, u"마모율"_s, u"골재종류"_s, u"부순굵은골재"_s), QStringLiteral("30.0"));
    EXPECT_TRUE(e.save());
    EXPECT_EQ(storedLimit(session, u"골재기준치"_s, u"흡수율"_s, u"골재종류"_s, u"부순굵은골재"_s), QStringLiteral("1.11"));
}

TEST_F(LimitTest, WaterEditorEditsTheOneRow)
{
    LimitEditor &e = openEditor(QStringLiteral("사용수기준치"));
    EXPECT_EQ(e.kindBox(), nullptr);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("사용수기준치"));
    EXPECT_EQ(e.limitBox(QStringLiteral("염소이온N"))->text(), QStringLiteral("250"));
    type(QStringLiteral("염소이온H"), QStringLiteral("200"));
    // The table has no kind field to select by, so storedLimit does not fit; its one row is read
    // directly.
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT 염소이온H FROM 사용수기준치")).rows.first().first().toString(),
              QStringLiteral("200"));
}

TEST_F(LimitTest, TheButtonOfTheFormOpensItsEditorOverTheFormsAlias)
{
    // The form's button reaches the editor through a hook shared by the whole process, so it must
    // be installed before the click and is cleared again at the end of the test.
    installLimitEditorHook();
    LimitForm &f = openForm(QStringLiteral("고로미분말"));
    auto *button = f.findChild<QPushButton *>(QStringLiteral("기준치"));
    ASSERT_NE(button, nullptr);
    button->click();
    LimitEditor *opened = nullptr;
    // The hook creates this editor, not the fixture, so the test has to look for it among the
    // top-level windows. Hidden ones are passed over.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<LimitEditor *>(w); e && e->isVisible())
            opened = e;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectName(), QStringLiteral("고로미분말기준치"));
    EXPECT_EQ(opened->titleText(), QStringLiteral("고로슬래그 미분말기준치"));
    EXPECT_TRUE(opened->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(opened->windowFlags() & Qt::FramelessWindowHint);
    // The form's document kind has no row here: nothing to edit until a kind is chosen.
    EXPECT_FALSE(opened->limitBox(QStringLiteral("밀도"))->isEnabled());
    opened->chooseKind(QStringLiteral("1종"));
    EXPECT_TRUE(opened->limitBox(QStringLiteral("밀도"))->isEnabled());
    EXPECT_EQ(opened->limitBox(QStringLiteral("밀도"))->text(), QStringLiteral("2.80"));
    EXPECT_EQ(session.find(u"S기준치")->tableName(), QStringLiteral("고로미분말"));

    // The caller closes its alias: the editor's boxes go idle; the caller gone, it closes.
    f.close();
    // Closing the form released the alias; the boxes are refreshed explicitly here, and without
    // the alias they must go idle and not fail.
    opened->refreshBoxes();
    EXPECT_FALSE(opened->limitBox(QStringLiteral("밀도"))->isEnabled());
    // A QPointer becomes null when its object is deleted, so the check below can accept both an
    // editor that was destroyed and one that was merely hidden.
    QPointer<LimitEditor> watch(opened);
    form.reset();
    QApplication::processEvents();
    EXPECT_TRUE(watch.isNull() || !watch->isVisible());
    documentHooks().limitEditor = nullptr;
}
