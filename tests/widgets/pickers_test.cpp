// The older library's pickers on the test host: codes of four digits, the start's purges and
// look-ups, keys that move to the name box, the rows a typed name renames, the site box, the
// delete-all question and the mix pickers over amsx.
#include "library_host.h"
#include "documents/master_codes.h"
#include "widgets/library_pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;
using documents::HeaderPicker;

namespace {

QVariantMap document(std::initializer_list<std::pair<const char *, QVariant>> fields)
{
    QVariantMap m{{QStringLiteral("docuno"), QStringLiteral("2026122801")}};
    for (const auto &[k, v] : fields)
        m.insert(QString::fromUtf8(k), v);
    return m;
}

class LibraryPickerTest : public LibraryTest {
protected:
    HeaderPicker *placed(LibraryPicker kind) { return host->place(placePicker(kind, *host)); }

    // A key pressed in the picker's code list, where the focus is.
    static void keyInCodeList(HeaderPicker *p, Qt::Key key)
    {
        p->codeBox()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(p->codeBox()->lineEdit(), key);
        QApplication::processEvents();
    }

    // The name box has the focus (after a key in the code list): the user types and Tabs on.
    static void typeNameAndTab(HeaderPicker *p, const QString &name)
    {
        ASSERT_TRUE(p->nameBox()->hasFocus());
        p->nameBox()->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QApplication::sendEvent(p->nameBox(), &commit);
        QTest::keyClick(p->nameBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    static void chooseCode(HeaderPicker *p, const QString &code)
    {
        p->pickListRow(int(p->listedCodes().indexOf(code)));
    }
};

}  // namespace

// The next code is the highest numeric code plus one in four digits, persons too; a full
// table is told and adds nothing.
TEST_F(LibraryPickerTest, InsertAddsTheNextFourDigitCode)
{
    struct Case {
        const char *name;
        QList<std::pair<const char *, const char *>> persons;
        const char *added;  // nullptr: nothing is added and the user is told
    };
    const Case cases[] = {
        {"empty table", {}, "0001"},
        {"three-digit person codes", {{"012", "가"}}, "0013"},
        {"after 0099", {{"0099", "가"}, {"0003", "나"}}, "0100"},
        {"after 9998", {{"9998", "가"}}, "9999"},
        {"after 9999", {{"9999", "가"}}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const auto &[code, name] : c.persons)
            masters("MAN", {{code, name}});
        openHost();
        HeaderPicker *p = placed(LibraryPicker::시험자);
        const int before = int(stored(QStringLiteral("SELECT code FROM MAN")).size());
        prompter.messages.clear();
        keyInCodeList(p, Qt::Key_Insert);
        const QStringList codes = stored(QStringLiteral("SELECT code FROM MAN ORDER BY code"));
        if (c.added) {
            EXPECT_EQ(codes.size(), before + 1);
            EXPECT_TRUE(codes.contains(QString::fromUtf8(c.added))) << codes.join(u',').toStdString();
            EXPECT_TRUE(p->nameBox()->hasFocus());
            EXPECT_EQ(doc("m_code"), QString());  // the document keeps its code
        } else {
            EXPECT_EQ(codes.size(), before);
            EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("9999")));
        }
    }
}

// The tester's new code first shows the highest code there is, right-aligned in ten places.
TEST_F(LibraryPickerTest, TesterRightClickTellsTheHighestCode)
{
    masters("MAN", {{"0007", "홍길동"}});
    openHost();
    HeaderPicker *p = placed(LibraryPicker::시험자);
    emit p->codeBox()->rightClicked();
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages.first(), QStringLiteral("         7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM MAN ORDER BY code")).last(), QStringLiteral("0008"));
}

// Two workstations adding a code at once get two codes.
TEST_F(LibraryPickerTest, TwoWorkstationsAddingCodesGetTwoCodes)
{
    masters("JONG", {{"0004", "25-24-150"}});
    openHost();
    HeaderPicker *p = placed(LibraryPicker::규격);
    auto other = store::Database::open(path, QStringLiteral("ZNQC_SDBF"));
    store::Cursor theirs(other, QStringLiteral("JONG"));
    EXPECT_EQ(documents::addMasterCode(theirs, 4).code, QStringLiteral("0005"));
    keyInCodeList(p, Qt::Key_Insert);
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM JONG ORDER BY code")),
              (QStringList{QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006")}));
}

// Any key in a code list, Delete included, moves the focus to the name box; the name typed
// then renames the picker's own row (the new one after Insert) and no other.
TEST_F(LibraryPickerTest, AnyKeyMovesToTheNameBoxWhichNamesThePickersRow)
{
    masters("SANJI", {{"0001", "골재장"}});
    masters("JONG", {{"0001", "25-24-150"}});
    openHost({document({{"j_code", QStringLiteral("0001")}})});
    HeaderPicker *spec = placed(LibraryPicker::규격);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_A, Qt::Key_Down}) {
        keyInCodeList(spec, key);
        EXPECT_TRUE(spec->nameBox()->hasFocus()) << key;
    }
    EXPECT_EQ(spec->codeBox()->currentText(), QStringLiteral("0001"));  // nothing typed into it
    keyInCodeList(spec, Qt::Key_Insert);
    const int before = host->computed;
    typeNameAndTab(spec, QStringLiteral("25-30-180"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM JONG ORDER BY code")),
              (QStringList{QStringLiteral("0001|25-24-150"), QStringLiteral("0002|25-30-180")}));
    EXPECT_EQ(doc("agg"), QStringLiteral("25-30-180"));
    EXPECT_EQ(doc("j_code"), QStringLiteral("0001"));
    EXPECT_GT(host->computed, before);
    EXPECT_FALSE(host->table().hasPending());
}

// A tester and a confirmer on one host: choosing a confirmer, then typing into the tester's
// name box renames the tester's person; a confirmer with no row yet renames nobody.
TEST_F(LibraryPickerTest, EachPickerRenamesItsOwnPerson)
{
    masters("MAN", {{"0001", "홍길동"}, {"0002", "김철수"}});
    openHost({document({{"m_code", QStringLiteral("0001")}, {"man", QStringLiteral("홍길동")}})});
    HeaderPicker *tester = placed(LibraryPicker::시험자);
    HeaderPicker *confirmer = placed(LibraryPicker::확인자);

    keyInCodeList(confirmer, Qt::Key_Tab);
    typeNameAndTab(confirmer, QStringLiteral("이름만"));
    EXPECT_EQ(doc("hman"), QStringLiteral("이름만"));
    EXPECT_EQ(stored(QStringLiteral("SELECT name FROM MAN ORDER BY code")),
              (QStringList{QStringLiteral("홍길동"), QStringLiteral("김철수")}));

    chooseCode(tester, QStringLiteral("0001"));
    chooseCode(confirmer, QStringLiteral("0002"));
    EXPECT_EQ(doc("h_code"), QStringLiteral("0002"));
    EXPECT_EQ(doc("hman"), QStringLiteral("김철수"));
    keyInCodeList(tester, Qt::Key_Tab);
    typeNameAndTab(tester, QStringLiteral("홍길순"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN ORDER BY code")),
              (QStringList{QStringLiteral("0001|홍길순"), QStringLiteral("0002|김철수")}));
    EXPECT_EQ(doc("man"), QStringLiteral("홍길순"));
}

// The start: the purge of blank names (the confirmer's waits for the next commit), the
// look-up of the document's code, which empties the name when no row has it.
TEST_F(LibraryPickerTest, StartPurgesAndLooksTheDocumentsCodeUp)
{
    struct Case {
        const char *name;
        LibraryPicker kind;
        const char *master;
        QVariantMap document;
        QStringList storedAfter;  // codes of the master after the start
        const char *nameField;
        const char *nameShown;
    };
    const Case cases[] = {
        {"spec code held", LibraryPicker::규격, "JONG", document({{"j_code", QStringLiteral("0002")}, {"agg", QStringLiteral("옛이름")}}),
         {QStringLiteral("0002")}, "agg", "25-24-150"},
        {"spec code empty", LibraryPicker::규격, "JONG", document({{"agg", QStringLiteral("옛이름")}}), {QStringLiteral("0002")},
         "agg", ""},
        {"customer code nobody has", LibraryPicker::납품처1, "GORAE",
         document({{"nap_code", QStringLiteral("0009")}, {"nap", QStringLiteral("옛이름")}}), {QStringLiteral("0002")}, "nap", ""},
        {"customer without purge", LibraryPicker::납품처, "GORAE", document({{"nap_code", QStringLiteral("0002")}}),
         {QStringLiteral("0001"), QStringLiteral("0002")}, "nap", "25-24-150"},
        {"confirmer's purge is not committed", LibraryPicker::확인자, "MAN", document({}),
         {QStringLiteral("0001"), QStringLiteral("0002")}, "hman", ""},
        {"process supervisor purges nothing", LibraryPicker::공정자, "MAN", document({}),
         {QStringLiteral("0001"), QStringLiteral("0002")}, "hman", ""},
        {"tester purges", LibraryPicker::시험자, "MAN", document({}), {QStringLiteral("0002")}, "man", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        masters(c.master, {{"0001", ""}, {"0002", "25-24-150"}});
        openHost({c.document});
        HeaderPicker *p = placed(c.kind);
        EXPECT_EQ(stored(QStringLiteral("SELECT code FROM %1 ORDER BY code").arg(QString::fromUtf8(c.master))), c.storedAfter);
        EXPECT_EQ(p->nameBox()->text(), QString::fromUtf8(c.nameShown));
        EXPECT_EQ(doc(c.nameField), QString::fromUtf8(c.nameShown));
        EXPECT_EQ(shell::pv().R_마우스.integer(), 1);
    }
}

// A code chosen writes code and name; a code nobody has (an empty one too) writes the code
// with an empty name; the customer picker commits the document.
TEST_F(LibraryPickerTest, ChosenCodeWritesCodeAndName)
{
    masters("GORAE", {{"0001", "가나건설"}, {"0012", "다라산업"}});
    openHost();
    HeaderPicker *p = placed(LibraryPicker::납품처);
    const int before = host->computed;
    chooseCode(p, QStringLiteral("0012"));
    EXPECT_EQ(doc("nap_code"), QStringLiteral("0012"));
    EXPECT_EQ(doc("nap"), QStringLiteral("다라산업"));
    EXPECT_GT(host->computed, before);
    EXPECT_EQ(stored(QStringLiteral("SELECT nap FROM libhost")), QStringList{QStringLiteral("다라산업")});
    for (const char *code : {"001", ""}) {  // equal codes only: "001" is not "0012" nor "0001"
        p->codeBox()->setEditText(QString::fromUtf8(code));
        p->pick();
        EXPECT_EQ(doc("nap_code"), QString::fromUtf8(code));
        EXPECT_EQ(doc("nap"), QString());
    }
}

// The list order: the first double click after the start keeps the code order, the second
// orders by name (the customer's name), the third by code again.
TEST_F(LibraryPickerTest, DoubleClicksTurnTheOrder)
{
    masters("GORAE", {{"0001", "하나"}, {"0002", "가나"}});
    openHost();
    HeaderPicker *p = placed(LibraryPicker::납품처);
    const QStringList byCode{QStringLiteral("0001"), QStringLiteral("0002")};
    const QStringList byName{QStringLiteral("0002"), QStringLiteral("0001")};
    for (const QStringList &expected : {byCode, byName, byCode}) {
        QTest::mouseDClick(p->codeBox()->lineEdit(), Qt::LeftButton);
        EXPECT_EQ(p->listedCodes(), expected);
    }
}

// The customer and site pickers write hjang only on field-mix documents; 현장명1's site box
// shows and renames the site of its own customer row.
TEST_F(LibraryPickerTest, SiteGoesIntoFieldMixDocumentsOnly)
{
    for (const char *table : {"nhjbhap", "libhost"}) {
        SCOPED_TRACE(table);
        TearDown();
        SetUp();
        rows(QStringLiteral("ZNQC_SDBF"), QStringLiteral("GORAE"),
             {{{QStringLiteral("code"), QStringLiteral("0001")}, {QStringLiteral("goname"), QStringLiteral("가나건설")},
               {QStringLiteral("hyname"), QStringLiteral("서울현장")}}});
        const bool fieldMix = QByteArray(table) == "nhjbhap";
        openHost({document({{"hjang", QStringLiteral("그대로")}})}, QString::fromUtf8(table));
        HeaderPicker *site = placed(LibraryPicker::현장명1);
        chooseCode(site, QStringLiteral("0001"));
        EXPECT_EQ(doc("hjang"), fieldMix ? QStringLiteral("서울현장") : QStringLiteral("그대로"));
        EXPECT_EQ(site->siteBox()->text(), QStringLiteral("서울현장"));
        site->siteBox()->setFocus(Qt::MouseFocusReason);
        site->siteBox()->selectAll();
        QTest::keyClicks(site->siteBox(), QStringLiteral("B-2"));
        QTest::keyClick(site->siteBox(), Qt::Key_Tab);
        EXPECT_EQ(stored(QStringLiteral("SELECT hyname FROM GORAE")), QStringList{QStringLiteral("B-2")});
        EXPECT_EQ(doc("hjang"), fieldMix ? QStringLiteral("B-2") : QStringLiteral("그대로"));
    }
}

// The process supervisor's typed name also writes its row's code into h_code.
TEST_F(LibraryPickerTest, SupervisorsNameWritesItsRowsCode)
{
    openHost();
    HeaderPicker *p = placed(LibraryPicker::공정자);
    keyInCodeList(p, Qt::Key_Insert);
    typeNameAndTab(p, QStringLiteral("박공정"));
    EXPECT_EQ(doc("h_code"), QStringLiteral("0001"));
    EXPECT_EQ(doc("hman"), QStringLiteral("박공정"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN")), QStringList{QStringLiteral("0001|박공정")});
}

// The sampling place's name renames the place whose code the list shows: after a new code
// that is the document's place, and the new row stays without a name.
TEST_F(LibraryPickerTest, PlaceNameRenamesThePlaceShown)
{
    masters("SANJI", {{"0001", "옛장소"}});
    openHost({document({{"sa_code", QStringLiteral("0001")}})});
    HeaderPicker *p = placed(LibraryPicker::채취장소);
    keyInCodeList(p, Qt::Key_Insert);
    typeNameAndTab(p, QStringLiteral("새장소"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM SANJI ORDER BY code")),
              (QStringList{QStringLiteral("0001|새장소"), QStringLiteral("0002|")}));
    EXPECT_EQ(doc("sa_code"), QStringLiteral("0001"));
    EXPECT_EQ(doc("sanji"), QStringLiteral("새장소"));
}

// The tester's name box: a right click asks "전체삭제 합니까?"; only Yes deletes every person.
TEST_F(LibraryPickerTest, DeleteAllOnlyOnYes)
{
    masters("MAN", {{"0001", "홍길동"}, {"0002", "김철수"}});
    openHost();
    HeaderPicker *p = placed(LibraryPicker::시험자);
    for (documents::Answer answer : {documents::Answer::No, documents::Answer::Cancel, documents::Answer::Yes}) {
        prompter.answer = answer;
        QTest::mouseClick(p->nameBox(), Qt::RightButton);
        EXPECT_TRUE(prompter.messages.last().startsWith(QStringLiteral("전체삭제 합니까?")));
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MAN")), QStringList{QStringLiteral("0")});
}

// The name boxes take the light cyan with the focus and are white without it.
TEST_F(LibraryPickerTest, NameBoxFocusColours)
{
    openHost();
    HeaderPicker *p = placed(LibraryPicker::시험자);
    EXPECT_TRUE(p->nameBox()->styleSheet().contains(QStringLiteral("255, 255, 255")));
    focusFromTo(p->nameBox());
    EXPECT_TRUE(p->nameBox()->styleSheet().contains(QStringLiteral("128, 255, 255")));
    focusFromTo(p->codeBox());
    EXPECT_TRUE(p->nameBox()->styleSheet().contains(QStringLiteral("255, 255, 255")));
}

// 배합명 puts series "1" into an empty document and sets mmsx, msx and ssno; a series chosen
// from amsx is written and committed and recomputes; 순번 takes four digits and looks
// nothing up. 배합명1 works on the second mix.
TEST_F(LibraryPickerTest, MixPickersOverTheSeriesList)
{
    openHost({document({{"sno", 12}, {"msx1", QStringLiteral("3")}})});
    documents::MixSelector *first = host->place(placeMix(LibraryMix::배합명, *host));
    documents::MixSelector *second = host->place(placeMix(LibraryMix::배합명1, *host));
    EXPECT_EQ(first->objectName(), QStringLiteral("배합명1"));
    EXPECT_EQ(first->seriesBox()->count(), 50);
    EXPECT_EQ(doc("msx"), QStringLiteral("1"));
    EXPECT_EQ(shell::pv().mmsx.text(), QStringLiteral("1"));
    EXPECT_EQ(shell::pv().msx.text(), QStringLiteral("1"));
    EXPECT_EQ(shell::pv().ssno.integer(), 12);
    EXPECT_EQ(first->seriesBox()->currentText(), QStringLiteral("001"));
    EXPECT_EQ(second->seriesBox()->currentText(), QStringLiteral("003"));
    EXPECT_FALSE(first->browseButton()->isVisible());

    const int before = host->computed;
    second->seriesBox()->setCurrentIndex(6);
    emit second->seriesBox()->activated(6);
    EXPECT_EQ(doc("msx1"), QStringLiteral("007"));
    EXPECT_EQ(shell::pv().mmsx.text(), QStringLiteral("007"));
    EXPECT_GT(host->computed, before);
    EXPECT_FALSE(host->table().hasPending());

    const int computed = host->computed;
    first->codeBox()->setFocus(Qt::MouseFocusReason);
    first->codeBox()->selectAll();
    QTest::keyClicks(first->codeBox(), QStringLiteral("12a-345"));
    EXPECT_EQ(first->codeBox()->text(), QStringLiteral("1234"));
    QTest::keyClick(first->codeBox(), Qt::Key_Tab);
    EXPECT_EQ(host->table().number(u"sno"), 1234);
    EXPECT_EQ(host->computed, computed);
    EXPECT_TRUE(prompter.messages.isEmpty());  // no look-up of the mix
}
