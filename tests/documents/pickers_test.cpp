// The header field pickers, the date and period fields, the mix selector and the base form,
// driven on a small test form over master tables made in code.
#include "documents/BaseForm.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "documents/master_codes.h"
#include "documents/mix_spec_text.h"
#include "platform/store/store.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::documents;
using store::FieldDef;
using store::Order;
using store::TableDef;
using shell::pv;

namespace {

// The names are plain literals here and in the tables below, so they pass through fromUtf8. The
// width is the number of characters the master codes must fit into, 3 for MAN and 4 for GORAE,
// JONG and SANJI.
FieldDef C(const char *name, int width) { return FieldDef::character(QString::fromUtf8(name), width); }

// The label stays "이름별" whichever field is sorted, so GORAE, ordered by goname, and MAN, ordered
// by name, can both be switched with the same setOrder(u"이름별") in openForm().
Order byName(const char *field = "name") { return Order::byFields({QString::fromUtf8(field)}, false, QStringLiteral("이름별")); }
Order byCode() { return Order::byFields({QStringLiteral("code")}, false, QStringLiteral("코드별")); }

TableDef workTable()
{
    // The name must equal spec.name in pickSpec() and the name rows() sends to ZNQC_KDBF. The
    // pickers write pairs of these columns, a code and its name: m_code and man for the tester,
    // h_code and hman for the confirmer, c_code and cman for the sampler, j_code and agg for the
    // specification.
    return TableDef(QStringLiteral("picktest"),
                    {C("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"), C("j_code", 4), C("agg", 40),
                     C("m_code", 3), C("man", 20), C("h_code", 3), C("hman", 20), C("c_code", 3), C("cman", 20),
                     C("sa_code", 4), C("sanji", 40), C("nap_code", 4), C("nap", 40), C("hjang", 40), C("msx", 3),
                     FieldDef::numeric("sno", 4), C("type", 20), FieldDef::date("gg1"), FieldDef::date("gg2"),
                     FieldDef::date("jdate"), FieldDef::date("ndate"), FieldDef::date("ndate1"), FieldDef::date("bdate")});
}

FormSpec pickSpec()
{
    FormSpec spec;
    spec.name = QStringLiteral("picktest");
    spec.caption = QStringLiteral("선택시험");
    spec.title = QStringLiteral("선택 시험");
    // The date tests count on the stored dates being shown as they are: the document number
    // 2026122601 starts with 20261226, while DateFieldsWriteTheirFieldOnly expects the stored
    // 2026.12.01.
    spec.datesFromNumber = false;
    spec.lotFromNumber = false;
    return spec;
}

// The small test form: one picker of every class, the date fields and the mix selector.
class PickForm : public TestForm {
public:
    explicit PickForm(store::Session &session) : TestForm(pickSpec(), session)
    {
        // The object names the tests search for are the class name with a 1 behind it, so 규격명 is
        // found as "규격명1". The class 현장명1 therefore answers to "현장명11", and "현장명1" is the picker
        // of the class 현장명.
        for (PickerClass kind : {PickerClass::규격명, PickerClass::시험자, PickerClass::확인자, PickerClass::채취자,
                                 PickerClass::채취장소, PickerClass::현장명, PickerClass::현장명1})
            pickers.push_back(new HeaderPicker(kind, *this));
        testDate = new DateField(DateClass::시험일자, *this);
        issueDate = new DateField(DateClass::발급일자, *this);
        period1 = new PeriodField(1, *this);
        period2 = new PeriodField(2, *this);
        mix = new MixSelector(*this);
    }

    // Finds the picker among the form's children by object name. A wrong name gives null, which
    // the tests use without a check, so a renamed picker shows up as a crash rather than as a
    // failed expectation.
    HeaderPicker *picker(const QString &name) const { return findChild<HeaderPicker *>(name); }

    // Counts the recomputes. Opening the form may already run some, so the tests note the value
    // first and compare against it instead of expecting an absolute number.
    int computed = 0;
    std::vector<HeaderPicker *> pickers;
    DateField *testDate = nullptr;
    DateField *issueDate = nullptr;
    PeriodField *period1 = nullptr;
    PeriodField *period2 = nullptr;
    MixSelector *mix = nullptr;

protected:
    // Calculates nothing, so values that change in the document during a test come from the
    // pickers, the fields and the form, not from a calculation.
    void compute() override { ++computed; }
};

// Stands in for the message boxes, so no test waits for a user. Questions and plain messages go
// into the same list in the order they appear, without their titles, and a test checks both what
// was said and that nothing was said.
class ScriptedPrompter final : public DocumentPrompter {
public:
    QList<Answer> answers;
    QStringList told;
    Answer ask(QWidget *, const QString &, const QString &text, Answer) override
    {
        told << text;
        // Answers are used up from the front. When none are left the reply is Cancel, so a
        // question a test did not script is never taken as a yes.
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
};

// Delivers the focus loss straight to the widget, which needs neither the focus nor an active
// window for it. sendEvent runs the handlers before it returns, so the result can be checked on
// the next line, and it does not take the event over, so the event may live on the stack.
void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Gives every test its own folder with three databases: ZNQC_SDBF for the master tables, ZNQC_KDBF
// for the documents and ZNQC_MDBF for the mixes. A test fills tables with rows(), then calls
// openForm(), and reads the outcome from the form with doc() or from the tables with stored().
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The public variables outlive a single test. Without the reset, a series left in mmsx or
        // a list order left in R_마우스 would carry over into the next one.
        pv().reset();
        // Some tests run into a write lock held by a second connection on purpose. Pauses of 1 ms
        // between the attempts let the refusal come back quickly.
        session.setLockSettings({.retries = 3, .retrySleepMs = 1});
        QDir::setCurrent(folder.path());
        auto &sdbf = session.openDatabase(folder.path(), QStringLiteral("ZNQC_SDBF"), store::OpenMode::CreateIfMissing);
        sdbf.createTable(TableDef(QStringLiteral("GORAE"), {C("code", 4), C("goname", 40), C("hyname", 40)},
                                  {byName("goname"), byCode()}));
        sdbf.createTable(TableDef(QStringLiteral("MAN"), {C("code", 3), C("name", 20)}, {byName(), byCode()}));
        sdbf.createTable(TableDef(QStringLiteral("JONG"), {C("code", 4), C("name", 40)}, {byName(), byCode()}));
        sdbf.createTable(TableDef(QStringLiteral("SANJI"), {C("code", 4), C("name", 40)}, {byName(), byCode()}));
        auto &kdbf = session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        kdbf.createTable(workTable());
        auto &mdbf = session.openDatabase(folder.path(), QStringLiteral("ZNQC_MDBF"), store::OpenMode::CreateIfMissing);
        // A mix is found by its series, msx, together with its code. The code alone is not enough:
        // the mix test stores code 7 in two series.
        mdbf.createTable(TableDef(QStringLiteral("MDESIGN"),
                                  {C("msx", 3), FieldDef::numeric("code", 4), C("gmax", 3), FieldDef::numeric("hcgd", 5, 1),
                                   FieldDef::numeric("slmp", 5, 1)},
                                  {Order::byFields({QStringLiteral("code")}, false, QStringLiteral("코드순"))}));
        mdbf.createTable(TableDef(QStringLiteral("MDATA"), {C("msx", 3), C("mname", 30)}));
    }

    void TearDown() override
    {
        // The form works on the session's slots, so it has to go before they are closed. With no
        // form open the reset does nothing, which lets a test call TearDown() itself before its
        // first openForm().
        form.reset();
        session.closeAll();
    }

    void rows(const QString &table, const QList<QVariantMap> &values)
    {
        // Picks the database from the table name. A name not listed here goes to ZNQC_SDBF, so a
        // new table of another database needs its own case. The comparison is case-sensitive:
        // "picktest" must be written in lower case.
        store::Database *db = session.database(table == u"picktest" ? u"ZNQC_KDBF"
                                               : (table == u"MDESIGN" || table == u"MDATA") ? u"ZNQC_MDBF"
                                                                                             : u"ZNQC_SDBF");
        // This cursor is separate from the numbered slots, so filling a table moves no slot. No
        // commit follows, and the rows can be read by SQL as soon as the helper returns.
        store::Cursor c(session.databasePtr(db->name()), table);
        for (const QVariantMap &row : values) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
    }

    void deleteRow(const QString &table, const QString &code)
    {
        store::Cursor c(session.databasePtr(u"ZNQC_SDBF"), table);
        // A failed ASSERT leaves this helper but not the test that called it. The test goes on
        // with the row still there, and its later expectations fail as well.
        ASSERT_TRUE(c.locate(QStringLiteral("code = ?"), {code}));
        c.remove();
    }

    // The start-up's slots, then the form with one document.
    PickForm &openForm(const QVariantMap &document = {})
    {
        // A copy, because the document number is added to it; a docuno given by the caller is
        // replaced. Every call writes a row with the same number, so a test that opens the form
        // repeatedly has to empty picktest in between.
        QVariantMap doc = document;
        doc.insert(QStringLiteral("docuno"), QStringLiteral("2026122601"));
        rows(QStringLiteral("picktest"), {doc});
        // The slots have to be open before the form is made and opened, because that start already
        // seeds, purges and lists the master tables. The slot numbers are fixed: tests reach GORAE
        // as slot 2, MAN as slot 3 and JONG as slot 4.
        session.open(2, QStringLiteral("ZNQC_SDBF"), QStringLiteral("GORAE"), {}, store::Buffering::Table).setOrder(u"이름별");
        session.open(3, QStringLiteral("ZNQC_SDBF"), QStringLiteral("MAN"), {}, store::Buffering::Table).setOrder(u"이름별");
        session.open(4, QStringLiteral("ZNQC_SDBF"), QStringLiteral("JONG"), {}, store::Buffering::Table).setOrder(u"이름별");
        session.open(5, QStringLiteral("ZNQC_SDBF"), QStringLiteral("SANJI"), {}, store::Buffering::Table).setOrder(u"이름별");
        session.open(50, QStringLiteral("ZNQC_MDBF"), QStringLiteral("MDESIGN"), {}, store::Buffering::Row);
        session.open(54, QStringLiteral("ZNQC_MDBF"), QStringLiteral("MDATA"), {}, store::Buffering::Table);
        // The assignment builds the new form before it destroys an old one. Two forms would then
        // share the slots for a moment, which is why a test that opens the form again calls
        // TearDown() first.
        form = std::make_unique<PickForm>(session);
        form->open();
        form->show();
        return *form;
    }

    // Reads the tables by SQL and not through the form's cursor, so it shows what has been
    // written. A row becomes one string with its cells joined by a bar: code 001 with the name 홍길동
    // gives "001|홍길동", and an empty last cell leaves the bar at the end, as in "0002|".
    QStringList stored(const QString &sql)
    {
        QStringList out;
        for (const auto &row : session.fetch(sql).rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }

    // Reads the field through the form's own cursor, which includes edits not saved yet. Where a
    // test needs to know that a value was saved, it checks hasPending() or stored() as well.
    QString doc(const char *field) { return form->table().text(QString::fromUtf8(field)); }

    // The user types into a box and leaves it (Hangul goes in as the input method puts it).
    void type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        // setText() clears the modified flag, as it does for any text set by the program. The flag
        // has to be set after it, or the box would look untouched by the user when it is left.
        edit->setModified(true);
        leave(edit);
    }

    void typeCode(HeaderPicker *p, const QString &code)
    {
        QLineEdit *edit = p->codeBox()->lineEdit();
        // Selecting first makes the keys replace the old code instead of adding to it. An empty
        // code types nothing and leaves the old text in place, so clearing a box takes the Delete
        // key, as in the test of the blank code.
        edit->selectAll();
        QTest::keyClicks(edit, code);
        leave(edit);
    }

    // Members are destroyed from the last to the first, so the order matters: the scoped
    // registration ends before the prompter it points to, the form goes before the session, and
    // the folder is removed last, after the session that uses the files in it.
    test::TempFolder folder;
    store::Session session;
    std::unique_ptr<PickForm> form;
    ScriptedPrompter prompter;
    ScopedDocumentPrompter scoped{&prompter};
};

// Makes rows of code and name in the order given. JONG and SANJI have the same two columns as MAN,
// so their rows are made here too.
QList<QVariantMap> persons(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<QVariantMap> out;
    for (const auto &[code, name] : list)
        out << QVariantMap{{QStringLiteral("code"), QString::fromUtf8(code)}, {QStringLiteral("name"), QString::fromUtf8(name)}};
    return out;
}

}  // namespace

// --- the next code -----------------------------------------------------------------------

TEST(NextCode, HighestPlusOneZeroFilled)
{
    // An expected value of nullopt means that no code of this width is left.
    struct Case {
        const char *name;
        QStringList codes;
        int width;
        std::optional<QString> expected;
    };
    // The result is the highest number plus one, filled with zeros to the width. From 001, 003,
    // 002 and 007 the highest is 7, which gives 008 although 004 is free. From 9999 the sum is
    // 10000, five digits for a width of 4, so there is no code.
    const Case cases[] = {
        {"empty table", {}, 4, QStringLiteral("0001")},
        {"empty persons", {}, 3, QStringLiteral("001")},
        {"gaps are not filled", {"001", "003", "002", "007"}, 3, QStringLiteral("008")},
        {"stored order does not matter", {"0012", "0003"}, 4, QStringLiteral("0013")},
        {"blank and non-numeric codes count as 0", {"", "  ", "ab"}, 4, QStringLiteral("0001")},
        {"blanks around a code", {" 041"}, 3, QStringLiteral("042")},
        {"last code of the width", {"9998"}, 4, QStringLiteral("9999")},
        {"after 9999 nothing fits", {"9999"}, 4, std::nullopt},
        {"after 999 persons nothing fits", {"999"}, 3, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nextCode(c.codes, c.width), c.expected) << c.name;
}

TEST_F(PickerTest, NewCodeSkipsDeletedRowsAndIsFormedUnderTheLock)
{
    rows(QStringLiteral("MAN"), persons({{"001", "가"}, {"002", "나"}, {"003", "다"}, {"004", "라"}, {"005", "마"},
                                        {"006", "바"}, {"007", "사"}}));
    // Leaves 006 as the highest code, so the next one is 007 again. If the deleted row still
    // counted, it would be 008.
    deleteRow(QStringLiteral("MAN"), QStringLiteral("007"));
    store::Cursor &man = session.open(3, QStringLiteral("ZNQC_SDBF"), QStringLiteral("MAN"), {}, store::Buffering::Table);
    man.first();
    man.setValue(u"name", QStringLiteral("고친이름"));  // a pending edit of this workstation stays pending

    const NewCode made = addMasterCode(man, 3);
    ASSERT_EQ(made.status, NewCode::Status::Added);
    EXPECT_EQ(made.code, QStringLiteral("007"));
    EXPECT_EQ(man.recno(), made.recno);
    // The new row is already in the table, as the next line reads by SQL, while the edited name
    // still waits in the buffer. Adding a code must neither save nor drop what the user has open
    // in the same cursor.
    EXPECT_TRUE(man.hasPending());
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM MAN ORDER BY code")).last(), QStringLiteral("007"));

    // Another workstation holds the write lock: nothing is added.
    auto other = store::Database::open(folder.path(), QStringLiteral("ZNQC_SDBF"));
    // A second connection to the same database plays the other workstation. It holds the write
    // lock until the rollback, so the attempt below uses up its retries and is refused.
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    EXPECT_EQ(addMasterCode(man, 3).status, NewCode::Status::LockRefused);
    other->backend().rollback();
    // Six rows left after the deletion and the one added make 7; a row from the refused attempt
    // would make it 8.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MAN")), QStringList{QStringLiteral("7")});

    // A code added meanwhile at another workstation is counted although this cursor has not
    // read it yet.
    store::Cursor theirs(other, QStringLiteral("MAN"));
    // The other connection takes 008, so the cursor of this session has to arrive at 009. A number
    // formed from rows read earlier would give 008 a second time.
    EXPECT_EQ(addMasterCode(theirs, 3).code, QStringLiteral("008"));
    EXPECT_EQ(addMasterCode(man, 3).code, QStringLiteral("009"));
}

TEST_F(PickerTest, NewCodeOnEmptyTablesAndAtTheLastCode)
{
    store::Cursor &jong = session.open(4, QStringLiteral("ZNQC_SDBF"), QStringLiteral("JONG"), {}, store::Buffering::Table);
    EXPECT_EQ(addMasterCode(jong, 4).code, QStringLiteral("0001"));
    store::Cursor &sanji = session.open(5, QStringLiteral("ZNQC_SDBF"), QStringLiteral("SANJI"), {}, store::Buffering::Table);
    EXPECT_EQ(addMasterCode(sanji, 4).code, QStringLiteral("0001"));
    rows(QStringLiteral("MAN"), persons({{"999", "끝"}}));
    store::Cursor &man = session.open(3, QStringLiteral("ZNQC_SDBF"), QStringLiteral("MAN"), {}, store::Buffering::Table);
    // 999 plus one is 1000, which does not fit into three characters. The status is Full and the
    // count below stays at 1, so no row with a blank or cut code is left behind.
    EXPECT_EQ(addMasterCode(man, 3).status, NewCode::Status::Full);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MAN")), QStringList{QStringLiteral("1")});
}

// --- person pickers --------------------------------------------------------------------------

TEST_F(PickerTest, FirstStartSeedsAnEmptyPersonTable)
{
    PickForm &f = openForm();
    // Three pickers start over the same empty MAN, yet there is one row: the first to start adds
    // it and the others find the table filled.
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN")), QStringList{QStringLiteral("001|성 함")});
    for (const char *name : {"시험자1", "확인자1", "채취자1"})
        EXPECT_EQ(f.picker(QString::fromUtf8(name))->listedCodes(), QStringList{QStringLiteral("001")}) << name;
    // 1 stands for the list in name order and 0 for the list in code order, as
    // DoubleClickTurnsTheListOrder shows.
    EXPECT_EQ(pv().R_마우스.integer(), 1);
}

TEST_F(PickerTest, StartPurgesPersonsWithoutNameOrCode)
{
    // One row lacks the name and one lacks the code; either lack is enough for the start to remove
    // the row from the table itself, not just from the list.
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}, {"002", ""}, {"", "이름만"}, {"003", "김철수"}}));
    PickForm &f = openForm();
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM MAN ORDER BY code")),
              (QStringList{QStringLiteral("001"), QStringLiteral("003")}));
    EXPECT_EQ(f.picker(QStringLiteral("시험자1"))->listedCodes(), (QStringList{QStringLiteral("001"), QStringLiteral("003")}));
}

TEST_F(PickerTest, PartialCodeTakesTheFirstRowInNameOrder)
{
    // Codes and names sort in opposite directions here: by code 001 comes first, by name 김철수 with
    // 002. Typing "00" matches both, so the result tells which order was used.
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}, {"002", "김철수"}}));
    PickForm &f = openForm();
    const int before = f.computed;
    typeCode(f.picker(QStringLiteral("시험자1")), QStringLiteral("00"));
    EXPECT_EQ(doc("m_code"), QStringLiteral("002"));  // 김철수 comes first by name
    EXPECT_EQ(doc("man"), QStringLiteral("김철수"));
    EXPECT_EQ(f.picker(QStringLiteral("시험자1"))->nameBox()->text(), QStringLiteral("김철수"));
    EXPECT_GT(f.computed, before);
    EXPECT_FALSE(f.table().hasPending());  // the recompute saved
}

// The same typed into the focused box, key by key, as a user does: the box completes
// nothing on its own, so the pick is the one by name order, on every picker over MAN and
// on the specification picker.
TEST_F(PickerTest, PartialCodeTypedIntoTheFocusedBoxIsNotCompleted)
{
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}, {"002", "김철수"}}));
    rows(QStringLiteral("JONG"), persons({{"0001", "부순모래"}, {"0002", "강모래"}}));
    PickForm &f = openForm();
    f.activateWindow();
    // Qt gives real focus events only to widgets of the active window. The tests that move the
    // focus with setFocus() or Tab wait for activation first; those using leave() can do without.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        const char *picker;
        const char *typed;
        const char *codeField;
        const char *code;
        const char *nameField;
        // "00", "0" and "000" fit several rows, and the first by name wins: 김철수 before 홍길동, and
        // 강모래 before 부순모래. "001" fits one row, which is taken although its name comes later in the
        // order.
        const char *name;
    } cases[] = {{"시험자1", "00", "m_code", "002", "man", "김철수"},
                 {"확인자1", "0", "h_code", "002", "hman", "김철수"},
                 {"채취자1", "001", "c_code", "001", "cman", "홍길동"},
                 {"규격명1", "000", "j_code", "0002", "agg", "강모래"}};
    for (const auto &c : cases) {
        HeaderPicker *p = f.picker(QString::fromUtf8(c.picker));
        p->codeBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        // An editable QComboBox completes typed text by default. That would turn "00" into a full
        // code such as 001 before the picker sees it, and the pick would no longer go by name.
        EXPECT_EQ(p->codeBox()->currentText(), QString::fromUtf8(c.typed)) << c.picker;  // as typed
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(doc(c.codeField).trimmed(), QString::fromUtf8(c.code)) << c.picker;
        EXPECT_EQ(doc(c.nameField).trimmed(), QString::fromUtf8(c.name)) << c.picker;
        EXPECT_EQ(p->nameBox()->text(), QString::fromUtf8(c.name)) << c.picker;
    }
}

TEST_F(PickerTest, UnknownCodeIsKeptWithABlankNameAndBlankCodeClearsIt)
{
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}}));
    // The document starts with a valid pair, so the test can tell that the old name is removed:
    // 홍길동 must not stay beside the code 555, which no row has.
    PickForm &f = openForm({{QStringLiteral("m_code"), QStringLiteral("001")}, {QStringLiteral("man"), QStringLiteral("홍길동")}});
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    const int before = f.computed;
    tester->codeBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("555"));
    tester->nameBox()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(doc("m_code"), QStringLiteral("555"));
    EXPECT_EQ(doc("man"), QString());
    EXPECT_EQ(tester->codeBox()->currentText(), QStringLiteral("555"));
    EXPECT_EQ(tester->nameBox()->text(), QString());
    EXPECT_GT(f.computed, before);
    EXPECT_FALSE(f.table().hasPending());

    // Enter ends the entry as leaving does.
    QLineEdit *code = tester->codeBox()->lineEdit();
    code->selectAll();
    QTest::keyClick(code, Qt::Key_Delete);
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(doc("m_code"), QString());
    EXPECT_EQ(doc("man"), QString());
}

TEST_F(PickerTest, EditingTheTestersNameRenamesOnlyTheTestersRow)
{
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}, {"002", "김철수"}}));
    PickForm &f = openForm();
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    HeaderPicker *confirmer = f.picker(QStringLiteral("확인자1"));
    typeCode(tester, QStringLiteral("001"));
    // This pick comes after the tester's, and both go to MAN. A rename aimed at the row picked
    // last would hit 002, so the name box has to find the row by the code of its own picker, here
    // 001.
    typeCode(confirmer, QStringLiteral("002"));
    type(tester->nameBox(), QStringLiteral("홍길순"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN ORDER BY code")),
              (QStringList{QStringLiteral("001|홍길순"), QStringLiteral("002|김철수")}));
    EXPECT_EQ(doc("man"), QStringLiteral("홍길순"));
    EXPECT_EQ(doc("hman"), QStringLiteral("김철수"));
    EXPECT_EQ(doc("m_code"), QStringLiteral("001"));
}

TEST_F(PickerTest, RightClickAddsTheNextCodeAndTheNameBoxNamesIt)
{
    rows(QStringLiteral("MAN"), persons({{"001", "가"}, {"002", "나"}, {"003", "다"}, {"004", "라"}, {"005", "마"},
                                        {"006", "바"}, {"007", "사"}}));
    deleteRow(QStringLiteral("MAN"), QStringLiteral("007"));
    PickForm &f = openForm({{QStringLiteral("m_code"), QStringLiteral("001")}, {QStringLiteral("man"), QStringLiteral("가")}});
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    // The click adds the row and puts its code into the document at once, before a name is typed.
    // The name box becomes empty, so 가, the name of the old code 001, is not taken over. The name
    // typed afterwards goes to the new row.
    QTest::mouseClick(tester->codeBox()->lineEdit(), Qt::RightButton);
    EXPECT_TRUE(tester->listedCodes().contains(QStringLiteral("007")));
    EXPECT_EQ(tester->codeBox()->currentText(), QStringLiteral("007"));
    EXPECT_EQ(tester->nameBox()->text(), QString());
    EXPECT_EQ(doc("m_code"), QStringLiteral("007"));  // the new row is the document's
    type(tester->nameBox(), QStringLiteral("새사람"));
    EXPECT_EQ(stored(QStringLiteral("SELECT name FROM MAN WHERE code = '007'")), QStringList{QStringLiteral("새사람")});
    EXPECT_EQ(doc("man"), QStringLiteral("새사람"));
    EXPECT_EQ(doc("m_code"), QStringLiteral("007"));
}

// The new specification typed as the user does after the right click: into the focused,
// empty name box, never glued to the name of the specification before.
TEST_F(PickerTest, ANewSpecificationIsNamedInTheFocusedEmptyNameBox)
{
    rows(QStringLiteral("JONG"), persons({{"0001", "강모래 25mm"}}));
    PickForm &f = openForm({{QStringLiteral("j_code"), QStringLiteral("0001")}, {QStringLiteral("agg"), QStringLiteral("강모래 25mm")}});
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    HeaderPicker *spec = f.picker(QStringLiteral("규격명1"));
    spec->codeBox()->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(spec->codeBox()->lineEdit(), Qt::RightButton);
    // The right click moves the focus on to the name box, so the user can type the name straight
    // away. The events below go to whichever widget has the focus and would miss the name box
    // otherwise.
    EXPECT_EQ(QApplication::focusWidget(), spec->nameBox());
    EXPECT_EQ(spec->codeBox()->currentText(), QStringLiteral("0002"));
    EXPECT_EQ(spec->nameBox()->text(), QString());
    // Hangul arrives as the input method commits it.
    QInputMethodEvent hangul;
    hangul.setCommitString(QStringLiteral("부순모래"));
    QApplication::sendEvent(QApplication::focusWidget(), &hangul);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM JONG ORDER BY code")),
              (QStringList{QStringLiteral("0001|강모래 25mm"), QStringLiteral("0002|부순모래")}));
    EXPECT_EQ(doc("j_code"), QStringLiteral("0002"));
    EXPECT_EQ(doc("agg").trimmed(), QStringLiteral("부순모래"));
    EXPECT_FALSE(f.table().hasPending());
}

// A right click on the code box as the window system delivers it: the press, then the
// context-menu request, which the text part of the box passes on to the box itself.
TEST_F(PickerTest, OneRightClickAddsOneCode)
{
    rows(QStringLiteral("JONG"), persons({{"0001", "KS 잔골재"}}));
    PickForm &f = openForm();
    HeaderPicker *spec = f.picker(QStringLiteral("규격명1"));
    QLineEdit *text = spec->codeBox()->lineEdit();
    QTest::mouseClick(text, Qt::RightButton);
    // Built with the same point in both coordinate systems, the local centre of the text part and
    // its place on the screen, since the event carries both.
    QContextMenuEvent request(QContextMenuEvent::Mouse, text->rect().center(), text->mapToGlobal(text->rect().center()));
    QApplication::sendEvent(text, &request);
    // Press and context-menu request belong to one click. If both added a code, 0003 would appear
    // beside 0002.
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM JONG ORDER BY code")),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
}

TEST_F(PickerTest, OpenListShowsTheNamesBesideTheCodes)
{
    // The second name is long on purpose of the width checks below: it stretches the name column,
    // which the opened list has to make room for.
    rows(QStringLiteral("MAN"), persons({{"001", "성 함"}, {"002", "김철수의 아주 긴 이름"}}));
    PickForm &f = openForm();
    f.show();
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    tester->codeBox()->showPopup();
    auto *list = qobject_cast<QTableView *>(tester->codeBox()->view());
    ASSERT_NE(list, nullptr);
    // Column 1 holds the names. Its left edge plus its width is its right edge, and that must lie
    // inside the visible part of the list, or long names would be cut off.
    EXPECT_LE(list->columnViewportPosition(1) + list->columnWidth(1), list->viewport()->width());
    EXPECT_GT(list->width(), tester->codeBox()->width());
    tester->codeBox()->hidePopup();
}

// Keys and focus as the window system delivers them: to the code box, which holds the focus
// for its text part, not to the text part itself.
TEST_F(PickerTest, TypedCodeIsPickedWhenTheFocusLeavesOrOnEnter)
{
    rows(QStringLiteral("MAN"), persons({{"001", "성 함"}, {"002", "김시료"}}));
    PickForm &f = openForm();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    HeaderPicker *confirmer = f.picker(QStringLiteral("확인자1"));
    confirmer->codeBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("002"));
    // Moving the focus to the name box ends the entry in the code box. The second half of the test
    // ends it with Enter on another picker, so its result cannot come from this pick.
    confirmer->nameBox()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(doc("h_code"), QStringLiteral("002"));
    EXPECT_EQ(doc("hman"), QStringLiteral("김시료"));

    HeaderPicker *sampler = f.picker(QStringLiteral("채취자1"));
    sampler->codeBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(doc("c_code"), QStringLiteral("001"));
    EXPECT_EQ(sampler->nameBox()->text(), QStringLiteral("성 함"));
}

TEST_F(PickerTest, DoubleClickTurnsTheListOrder)
{
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}, {"002", "김철수"}}));
    PickForm &f = openForm();
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    // Inside this test the name hides the byCode() helper that makes the table order.
    const QStringList byCode{QStringLiteral("001"), QStringLiteral("002")};
    // The form starts with the list by name, so the first turn leads to the code order and the
    // double click below leads back.
    tester->toggleOrder();
    EXPECT_EQ(tester->listedCodes(), byCode);
    EXPECT_EQ(pv().R_마우스.integer(), 0);
    QTest::mouseDClick(tester->codeBox()->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(tester->listedCodes(), (QStringList{QStringLiteral("002"), QStringLiteral("001")}));
    EXPECT_EQ(pv().R_마우스.integer(), 1);
}

TEST_F(PickerTest, DeleteAllOnlyOnYesAndTheNextStartSeeds)
{
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}, {"002", "김철수"}}));
    PickForm &f = openForm();
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    // Two refusals for two ways to the same question: the direct call takes the No, the right
    // click on the name box takes the Cancel. Neither may delete anything.
    prompter.answers = {Answer::No, Answer::Cancel};
    tester->deleteAll();
    QTest::mouseClick(tester->nameBox(), Qt::RightButton);
    ASSERT_EQ(prompter.told.size(), 2);
    for (const QString &question : prompter.told) {
        // It says what goes and how many.
        EXPECT_TRUE(question.startsWith(QStringLiteral("전체삭제 합니까?"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("2명"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("MAN"))) << question.toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MAN")), QStringList{QStringLiteral("2")});
    prompter.answers = {Answer::Yes};
    tester->deleteAll();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MAN")), QStringList{QStringLiteral("0")});
    // Runs the start of a different picker than the one that deleted. It finds MAN empty and adds
    // the first row again, just as the opening of the form does.
    f.picker(QStringLiteral("확인자1"))->init();
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN")), QStringList{QStringLiteral("001|성 함")});
}

TEST_F(PickerTest, RefusedLockRenamesNothing)
{
    rows(QStringLiteral("MAN"), persons({{"001", "홍길동"}}));
    PickForm &f = openForm();
    HeaderPicker *tester = f.picker(QStringLiteral("시험자1"));
    typeCode(tester, QStringLiteral("001"));
    auto other = store::Database::open(folder.path(), QStringLiteral("ZNQC_SDBF"));
    // From here until the rollback both writes of the tester are refused: the new code from the
    // right click and the new name.
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    QTest::mouseClick(tester->codeBox()->lineEdit(), Qt::RightButton);  // nothing added
    tester->nameBox()->setText(QStringLiteral("딴이름"));
    tester->nameLeft();
    other->backend().rollback();
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN")), QStringList{QStringLiteral("001|홍길동")});
    // A refused name must not stay in the buffer either. A later commit on slot 3 would otherwise
    // write 딴이름 after all.
    EXPECT_FALSE(session.slot(3).hasPending());
    EXPECT_TRUE(prompter.told.isEmpty());
}

// --- specification and place pickers -------------------------------------------------------------

TEST_F(PickerTest, SpecificationStartFindsTheDocumentsRowOrKeepsItsName)
{
    struct Case {
        const char *name;
        const char *jCode;
        const char *expectedAgg;
    };
    // With a code found in JONG, the name in the table replaces the one saved in the document.
    // With a blank or unknown code there is nothing to replace it with, and the saved name stays.
    const Case cases[] = {
        {"known code", "0002", "잔골재"},
        {"blank code", "", "저장된 이름"},
        {"code no row has", "0099", "저장된 이름"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the form of the pass before and closes the slots; on the first pass there is no
        // form yet. The databases stay usable after closeAll(), as the two calls below empty their
        // tables.
        TearDown();
        session.database(u"ZNQC_KDBF")->emptyTable(u"picktest");
        session.database(u"ZNQC_SDBF")->emptyTable(u"JONG");
        rows(QStringLiteral("JONG"), persons({{"0001", "굵은골재"}, {"0002", "잔골재"}, {"0003", ""}}));
        PickForm &f = openForm({{QStringLiteral("j_code"), QString::fromUtf8(c.jCode)},
                                {QStringLiteral("agg"), QStringLiteral("저장된 이름")}});
        EXPECT_EQ(doc("agg"), QString::fromUtf8(c.expectedAgg));
        EXPECT_EQ(f.picker(QStringLiteral("규격명1"))->nameBox()->text(), QString::fromUtf8(c.expectedAgg));
        // The row without a name is purged at the start.
        EXPECT_EQ(f.picker(QStringLiteral("규격명1"))->listedCodes(),
                  (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    }
}

TEST_F(PickerTest, EmptiedSpecificationNameDisappearsAtTheNextStart)
{
    rows(QStringLiteral("JONG"), persons({{"0001", "굵은골재"}, {"0002", "잔골재"}}));
    PickForm &f = openForm();
    HeaderPicker *spec = f.picker(QStringLiteral("규격명1"));
    typeCode(spec, QStringLiteral("0001"));
    EXPECT_EQ(doc("j_code"), QStringLiteral("0001"));
    EXPECT_EQ(session.slot(4).text(u"code"), QStringLiteral("0001"));  // slot 4 stands on the pick
    // An emptied name is saved as an empty name and the row stays for now. It is the next start,
    // run here by init(), that removes rows without a name, so 0002 alone is left.
    type(spec->nameBox(), QString());
    EXPECT_EQ(stored(QStringLiteral("SELECT name FROM JONG WHERE code = '0001'")), QStringList{QString()});
    spec->init();
    EXPECT_EQ(spec->listedCodes(), QStringList{QStringLiteral("0002")});
}

TEST_F(PickerTest, PlaceNameBoxRenamesTheRowOfTheCodeBox)
{
    rows(QStringLiteral("SANJI"), persons({{"0001", "1야적장"}}));
    PickForm &f = openForm();
    HeaderPicker *place = f.picker(QStringLiteral("채취장소1"));
    typeCode(place, QStringLiteral("0001"));
    // One edit has two targets, the SANJI row of the code 0001 and the document's sanji field. The
    // code itself does not change.
    type(place->nameBox(), QStringLiteral("2야적장"));
    EXPECT_EQ(stored(QStringLiteral("SELECT name FROM SANJI")), QStringList{QStringLiteral("2야적장")});
    EXPECT_EQ(doc("sanji"), QStringLiteral("2야적장"));
    EXPECT_EQ(doc("sa_code"), QStringLiteral("0001"));
    EXPECT_EQ(place->codeBox()->toolTip(), QStringLiteral("신규추가:코드에서 우측클릭"));
    EXPECT_EQ(place->nameBox()->toolTip(), QStringLiteral("현장명을 지우면 현재작업 종료시 삭제됩니다"));
}

// --- customer pickers -------------------------------------------------------------------------

TEST_F(PickerTest, CustomerStartAddsAFreeRowWhenNoneIsLeft)
{
    // The single customer has a name, so no free row is left, and the start adds 0002 with a blank
    // name. If a blank row already exists, as in the next test, none is added.
    rows(QStringLiteral("GORAE"), {{{"code", "0001"}, {"goname", "가나건설"}, {"hyname", "1공구"}}});
    PickForm &f = openForm();
    EXPECT_EQ(stored(QStringLiteral("SELECT code, goname FROM GORAE ORDER BY code")),
              (QStringList{QStringLiteral("0001|가나건설"), QStringLiteral("0002|")}));
    // The list is by customer name, blank names first.
    EXPECT_EQ(f.picker(QStringLiteral("현장명1"))->listedCodes(), (QStringList{QStringLiteral("0002"), QStringLiteral("0001")}));
    EXPECT_TRUE(f.picker(QStringLiteral("현장명11"))->codeBox()->toolTip().isEmpty());
}

TEST_F(PickerTest, CustomerPickCommitsTheDocumentWithoutRecompute)
{
    rows(QStringLiteral("GORAE"), {{{"code", "0001"}, {"goname", "가나건설"}, {"hyname", "1공구"}},
                                  {{"code", "0002"}, {"goname", ""}, {"hyname", ""}}});
    PickForm &f = openForm();
    const int before = f.computed;
    HeaderPicker *site = f.picker(QStringLiteral("현장명11"));
    // pickListRow() takes a position in the list, not a code. The blank name of 0002 sorts first,
    // so 0001 stands at position 1, and the position is looked up rather than assumed.
    site->pickListRow(int(site->listedCodes().indexOf(QStringLiteral("0001"))));
    // Unlike a person or specification pick, a customer pick runs no recompute. The saving that a
    // recompute would do has to come from the pick itself, which the next line checks.
    EXPECT_EQ(f.computed, before);
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(stored(QStringLiteral("SELECT nap_code, nap, hjang FROM picktest")),
              QStringList{QStringLiteral("0001|가나건설|1공구")});
    EXPECT_EQ(site->siteBox()->text(), QStringLiteral("1공구"));

    // The site name goes to hyname in GORAE and to hjang in the document; the customer name
    // further down goes to goname and nap in the same way. Both edits are saved without a
    // recompute.
    type(site->siteBox(), QStringLiteral("2공구"));
    EXPECT_EQ(stored(QStringLiteral("SELECT hyname FROM GORAE WHERE code = '0001'")), QStringList{QStringLiteral("2공구")});
    EXPECT_EQ(stored(QStringLiteral("SELECT hjang FROM picktest")), QStringList{QStringLiteral("2공구")});
    type(site->nameBox(), QStringLiteral("가나종합건설"));
    EXPECT_EQ(stored(QStringLiteral("SELECT goname FROM GORAE WHERE code = '0001'")),
              QStringList{QStringLiteral("가나종합건설")});
    EXPECT_EQ(stored(QStringLiteral("SELECT nap FROM picktest")), QStringList{QStringLiteral("가나종합건설")});
    EXPECT_EQ(f.computed, before);
    // The other customer picker shows the committed document after the form's refresh.
    EXPECT_EQ(f.picker(QStringLiteral("현장명1"))->nameBox()->text(), QStringLiteral("가나종합건설"));
}

TEST_F(PickerTest, CustomerInitRunsByName)
{
    // The blank row counts as the free one, so opening the form adds nothing and 0001 is still the
    // only row when it is filled below.
    rows(QStringLiteral("GORAE"), {{{"code", "0001"}, {"goname", ""}, {"hyname", ""}}});
    PickForm &f = openForm();
    // A shipment fills the free row; the start run again by name adds the next one.
    store::Cursor &gorae = session.slot(2);
    ASSERT_TRUE(gorae.locate(QStringLiteral("code = ?"), {QStringLiteral("0001")}));
    gorae.setValue(u"goname", QStringLiteral("출하거래처"));
    gorae.commit();
    // The method is called on the code box, not on the picker object, so the box must answer to
    // the name "init". With 0001 now named, the start adds 0002 as the new free row.
    ASSERT_TRUE(ui::callFormMethod(f.picker(QStringLiteral("현장명1"))->codeBox(), QStringLiteral("init")));
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM GORAE WHERE goname = ''")), QStringList{QStringLiteral("0002")});
}

// --- the mix selector ---------------------------------------------------------------------------

TEST(MixSpecificationText, LayoutOfSizeStrengthAndSlump)
{
    struct Case {
        const char *gmax;
        double strength;
        double slump;
        const char *expected;
    };
    // The strength fills four places and the slump three, both from the right: 24 becomes two
    // blanks and 24, and 80 becomes one blank and 80. Below 5 the strength gets an h and one
    // decimal. Above that it is rounded to a whole number, 13.4 to 13 and 24.5 to 25, but 13.5
    // keeps its decimal.
    const Case cases[] = {
        {"25", 24, 150, "25-  24-150"},
        {"25", 24, 80, "25-  24- 80"},
        {"25", 4.5, 150, "25-h4.5-150"},
        {"25", 4.96, 150, "25-h5.0-150"},  // below 5, rounded half away to one decimal
        {"19", 13.5, 120, "19-13.5-120"},
        {"25", 13.4, 120, "25-  13-120"},
        {"25", 24.5, 150, "25-  25-150"},
        {"40", 180, 8, "40- 180-  8"},
        {"25 ", 21, 150, "25 -  21-150"},  // the size as stored
    };
    for (const Case &c : cases)
        EXPECT_EQ(mixSpecificationText(QString::fromUtf8(c.gmax), c.strength, c.slump), QString::fromUtf8(c.expected))
            << c.expected;
}

TEST_F(PickerTest, MixCodeWritesTheSpecificationOfTheSeriesMix)
{
    rows(QStringLiteral("MDATA"), {{{"msx", "001"}, {"mname", "일반"}}, {{"msx", "002"}, {"mname", "고강도"}}});
    // Code 7 exists in both series with different values, so a lookup that ignored the series
    // could return the wrong mix. The first row writes its series as "1" while MDATA has "001",
    // and the two must still match.
    rows(QStringLiteral("MDESIGN"), {{{"msx", "1"}, {"code", 7}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}},
                                    {{"msx", "002"}, {"code", 7}, {"gmax", "20"}, {"hcgd", 40}, {"slmp", 180}}});
    // Set before the form opens, because the start chooses the entry of the series box from it.
    pv().mmsx = QStringLiteral("1");
    PickForm &f = openForm({{QStringLiteral("type"), QStringLiteral("옛규격")}});
    EXPECT_EQ(f.mix->seriesBox()->currentText(), QStringLiteral("001"));  // "1" and "001" are one series

    const int before = f.computed;
    // The row of series 1 has size 25, strength 24 and slump 150, which gives "25-  24-150" and
    // replaces the 옛규격 stored before.
    type(f.mix->codeBox(), QStringLiteral("7"));
    EXPECT_EQ(doc("type"), QStringLiteral("25-  24-150"));
    EXPECT_EQ(f.mix->specBox()->text(), QStringLiteral("25-  24-150"));
    EXPECT_GT(f.computed, before);

    // A code the series lacks: the message, type unchanged, the recompute still runs.
    const int again = f.computed;
    type(f.mix->codeBox(), QStringLiteral("8"));
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("해당 규격이 없습니다")});
    EXPECT_EQ(doc("type"), QStringLiteral("25-  24-150"));
    EXPECT_GT(f.computed, again);

    // Run by name after other code put a mix code into the document.
    f.table().setValue(u"sno", 7);
    // Entry 1 is series 002. Its mix 7 has 20, 40 and 180, so the same code now gives "20-
    // 40-180".
    f.mix->seriesBox()->setCurrentIndex(1);
    ASSERT_TRUE(ui::callFormMethod(f.mix, QStringLiteral("valid")));
    EXPECT_EQ(doc("type"), QStringLiteral("20-  40-180"));

    // The lookup alone, as a recompute runs it: the specification, no recompute of its own.
    f.table().setValue(u"sno", 7);
    f.mix->seriesBox()->setCurrentIndex(0);
    // Taken after the series change, so the comparison at the end covers the two lookups alone.
    const int looked = f.computed;
    EXPECT_TRUE(f.mix->lookUpCode());
    EXPECT_EQ(f.table().text(u"type").trimmed(), QStringLiteral("25-  24-150"));
    f.table().setValue(u"sno", 9);
    EXPECT_FALSE(f.mix->lookUpCode());
    // One message came from the typed code 8 and one from the lookup of 9. Neither failed lookup
    // touched the specification.
    EXPECT_EQ(prompter.told.size(), 2);
    EXPECT_EQ(f.table().text(u"type").trimmed(), QStringLiteral("25-  24-150"));
    EXPECT_EQ(f.computed, looked);
}

TEST_F(PickerTest, SeriesPickAndEmptySeriesList)
{
    rows(QStringLiteral("MDATA"), {{{"msx", ""}, {"mname", "미정"}}, {{"msx", "003"}, {"mname", "특수"}}});
    pv().mmsx = QStringLiteral("1");
    PickForm &f = openForm();
    // No series in MDATA matches the 1 set above, so the start falls back to the first entry and
    // takes over its blank value.
    EXPECT_EQ(pv().mmsx.text(), QString());  // the first series is blank
    const int before = f.computed;
    f.mix->pickSeries(0);
    // Picking the blank series by hand records "0" in the public variable and the document,
    // whereas the start left the variable blank.
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("0"));
    EXPECT_EQ(doc("msx"), QStringLiteral("0"));
    f.mix->pickSeries(1);
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("003"));
    EXPECT_EQ(doc("msx"), QStringLiteral("003"));
    // Exactly one recompute for each of the two picks.
    EXPECT_EQ(f.computed, before + 2);

    session.database(u"ZNQC_MDBF")->emptyTable(u"MDATA");
    pv().mmsx = QStringLiteral("1");
    // With no series to choose from, the start must clear the old 1, so that no series missing
    // from the list stays in force.
    f.mix->init();
    EXPECT_EQ(f.mix->seriesBox()->count(), 0);
    EXPECT_EQ(pv().mmsx.text(), QString());
}

// --- date and period fields, base form ---------------------------------------------------------

TEST_F(PickerTest, DateFieldsWriteTheirFieldOnly)
{
    PickForm &f = openForm({{QStringLiteral("tdate"), QDate(2026, 12, 1)}});
    EXPECT_EQ(f.testDate->objectName(), QStringLiteral("시험일자1"));
    EXPECT_EQ(f.testDate->dateTextValue(), QStringLiteral("2026.12.01"));
    EXPECT_EQ(f.issueDate->dateValue(), QDate::currentDate());  // unbound: the day's date
    const int before = f.computed;

    f.testDate->calendarWidget()->setSelectedDate(QDate(2026, 12, 24));
    // setSelectedDate() does not send clicked(), which QCalendarWidget sends on a mouse click, so
    // the signal is emitted by hand.
    emit f.testDate->calendarWidget()->clicked(QDate(2026, 12, 24));
    EXPECT_EQ(f.table().date(u"tdate"), QDate(2026, 12, 24));

    // The period's number is part of its name: period 1 is "기간11" and writes gg1, period 2 is
    // "기간21" and writes gg2.
    auto *start = f.findChild<PeriodField *>(QStringLiteral("기간11"));
    auto *end = f.findChild<PeriodField *>(QStringLiteral("기간21"));
    ASSERT_TRUE(start && end);
    start->dateBox()->setDateValue(QDate(2026, 1, 1));
    start->dateBox()->dateLeft();
    end->dateBox()->setDateValue(QDate(2026, 6, 30));
    end->dateBox()->dateLeft();
    EXPECT_EQ(f.table().date(u"gg1"), QDate(2026, 1, 1));
    EXPECT_EQ(f.table().date(u"gg2"), QDate(2026, 6, 30));
    EXPECT_EQ(f.computed, before);  // no recompute and no save of their own
    // The dates are in the record but not saved yet. They wait for whatever saves the document
    // next, for instance a recompute.
    EXPECT_TRUE(f.table().hasPending());

    // An emptied date box writes a null date, so a period can be opened again after it was set.
    start->dateBox()->setDateValue(QDate());
    start->dateBox()->dateLeft();
    EXPECT_TRUE(f.table().date(u"gg1").isNull());
}

TEST_F(PickerTest, DateFieldsShowTheRecordAfterEachRecompute)
{
    PickForm &f = openForm({{QStringLiteral("tdate"), QDate(2026, 12, 1)}});
    // What a recompute's date block does: the record's date changes under the field.
    f.table().setValue(u"tdate", QDate(2026, 12, 5));
    // The field still shows 2026.12.01 at this point. The refresh has to go from the record to the
    // field; the other way round would overwrite the new date with the old one.
    f.화면계산표시();
    EXPECT_EQ(f.testDate->dateTextValue(), QStringLiteral("2026.12.05"));
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(PickerTest, LibraryDateFieldsBindTheirFields)
{
    PickForm &f = openForm();
    LibraryDateFields arrival(QStringLiteral("입고일자"), f);
    EXPECT_EQ(arrival.objectName(), QStringLiteral("입고일자1"));
    ASSERT_EQ(arrival.dateBoxes().size(), 2);
    // The second box belongs to ndate1. The two boxes are bound in a fixed order, so swapping them
    // would write the date into the wrong field.
    arrival.dateBoxes()[1]->setDateValue(QDate(2026, 3, 2));
    arrival.dateBoxes()[1]->dateLeft();
    EXPECT_EQ(f.table().date(u"ndate1"), QDate(2026, 3, 2));
    // A name without a known set of fields is refused when the object is made, instead of giving
    // boxes bound to nothing.
    EXPECT_THROW(LibraryDateFields(QStringLiteral("없는일자"), f), std::invalid_argument);
}

TEST_F(PickerTest, BaseFormIsModalAndSeesTheWorkFormsTable)
{
    PickForm &f = openForm();
    BaseForm pickList(session, &f);
    EXPECT_EQ(pickList.windowTitle(), QStringLiteral("Form1"));
    QString seen;
    // Has to be queued before exec(), which does not return until the dialog closes. The timer
    // fires inside the dialog's own event loop, and accept() ends that loop; without it the test
    // would hang.
    QTimer::singleShot(0, &pickList, [&] {
        seen = pickList.session().slot(kWorkSlot).alias();
        EXPECT_EQ(QApplication::activeModalWidget(), &pickList);
        pickList.accept();
    });
    pickList.exec();
    // The dialog reaches the work form's table through the shared session. The slot reports its
    // alias in capitals although the table is named picktest.
    EXPECT_EQ(seen, QStringLiteral("PICKTEST"));
}

TEST_F(PickerTest, FinderMovesToTheFirstCustomerOfTheSyllable)
{
    // Together with the document openForm() adds, which has no customer, the table holds three.
    // The find must skip that one and 가나건설 and stop at 다라상사.
    rows(QStringLiteral("picktest"), {{{"docuno", "2026122602"}, {"nap", "다라상사"}}, {{"docuno", "2026122603"}, {"nap", "가나건설"}}});
    PickForm &f = openForm();
    InitialFinder finder(f);
    // The syllables are numbered from 0: 가 is 0, 나 is 1 and 다 is 2, up to 하 at 13.
    EXPECT_TRUE(finder.find(2));  // 다
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122602"));
    EXPECT_FALSE(finder.find(13));  // 하: none, the table stands at its end
    EXPECT_TRUE(f.table().eof());
}
