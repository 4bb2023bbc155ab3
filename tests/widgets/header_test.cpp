// The incoming-inspection header on the test host: its start (purges, looks-ups, slot 4 left
// selected), its pairs' picks, keys, new codes and names, and its document-number box.
#include "documents/HeaderPicker.h"
#include "library_host.h"
#include "widgets/IncomingHeader.h"

#include <QComboBox>
#include <QTableView>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;
using documents::HeaderPicker;

namespace {

class HeaderTest : public LibraryTest {
protected:
    IncomingHeader &placeHeader() { return *host->place(new IncomingHeader(*host)); }

    static void keyInCodeList(HeaderPicker *p, Qt::Key key)
    {
        p->codeBox()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(p->codeBox()->lineEdit(), key);
        QApplication::processEvents();
    }
    static void typeName(HeaderPicker *p, const QString &name)
    {
        ASSERT_TRUE(p->nameBox()->hasFocus());
        p->nameBox()->selectAll();
        QTest::keyClick(p->nameBox(), Qt::Key_Backspace);
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QApplication::sendEvent(p->nameBox(), &commit);
        QTest::keyClick(p->nameBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
};

QVariantMap doc1(std::initializer_list<std::pair<const char *, QVariant>> fields, const char *number = "2026122801")
{
    QVariantMap m{{QStringLiteral("docuno"), QString::fromUtf8(number)}};
    for (const auto &[k, v] : fields)
        m.insert(QString::fromUtf8(k), v);
    return m;
}

}  // namespace

// The start purges the blank names of every master (MAN once per person pair), shows the
// customer's and the specification's names from the masters (empty for an empty code) and
// leaves table slot 4 selected.
TEST_F(HeaderTest, StartPurgesShowsTheNamesAndLeavesSlotFourSelected)
{
    masters("MAN", {{"0001", "홍길동"}, {"0002", ""}});
    masters("GORAE", {{"0001", "가나건설"}, {"0002", " "}});
    masters("JONG", {{"0003", "25-24-150"}});
    masters("SANJI", {{"0001", ""}});
    openHost({doc1({{"nap_code", QStringLiteral("0001")}, {"nap", QStringLiteral("옛이름")}, {"agg", QStringLiteral("옛규격")}})});
    IncomingHeader &h = placeHeader();
    EXPECT_EQ(h.objectName(), QStringLiteral("title1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM MAN")), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM GORAE")), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM SANJI")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(h.pair(QStringLiteral("납품처번호"))->nameBox()->text(), QStringLiteral("가나건설"));
    EXPECT_EQ(h.pair(QStringLiteral("규격번호"))->nameBox()->text(), QString());
    EXPECT_EQ(doc("agg"), QString());
    EXPECT_EQ(session->selected(), 4);
    EXPECT_EQ(shell::pv().R_마우스.integer(), 1);
    EXPECT_EQ(h.pairs().size(), 6);
}

// A code nobody holds (an empty one too) gives the document that code and an empty name.
TEST_F(HeaderTest, UnknownCodeWritesTheCodeAndAnEmptyName)
{
    masters("MAN", {{"0001", "홍길동"}});
    openHost({doc1({{"m_code", QStringLiteral("0001")}, {"man", QStringLiteral("홍길동")}})});
    IncomingHeader &h = placeHeader();
    HeaderPicker *tester = h.pair(QStringLiteral("시험자번호"));
    for (const char *code : {"0009", ""}) {
        tester->codeBox()->setEditText(QString::fromUtf8(code));
        tester->pick();
        EXPECT_EQ(doc("m_code"), QString::fromUtf8(code));
        EXPECT_EQ(doc("man"), QString());
    }
    tester->pickListRow(0);
    EXPECT_EQ(doc("m_code"), QStringLiteral("0001"));
    EXPECT_EQ(doc("man"), QStringLiteral("홍길동"));
}

// Any key moves to the name box; Insert adds the next code; the list still shows the
// document's code; the name typed names the new row (the sampling place renames the place
// shown) and the document keeps its code.
TEST_F(HeaderTest, NewCodeIsNamedByTheNameBoxWhileTheDocumentKeepsItsCode)
{
    masters("MAN", {{"0001", "홍길동"}});
    masters("SANJI", {{"0001", "옛장소"}});
    openHost({doc1({{"c_code", QStringLiteral("0001")}, {"sa_code", QStringLiteral("0001")}})});
    IncomingHeader &h = placeHeader();
    HeaderPicker *sampler = h.pair(QStringLiteral("채취자번호"));
    keyInCodeList(sampler, Qt::Key_Delete);
    EXPECT_TRUE(sampler->nameBox()->hasFocus());
    keyInCodeList(sampler, Qt::Key_Insert);
    EXPECT_EQ(sampler->codeBox()->currentText(), QStringLiteral("0001"));
    typeName(sampler, QStringLiteral("김채취"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM MAN ORDER BY code")),
              (QStringList{QStringLiteral("0001|홍길동"), QStringLiteral("0002|김채취")}));
    EXPECT_EQ(doc("c_code"), QStringLiteral("0001"));
    EXPECT_EQ(doc("cman"), QStringLiteral("김채취"));

    HeaderPicker *place = h.pair(QStringLiteral("채취장소번호"));
    keyInCodeList(place, Qt::Key_Insert);
    typeName(place, QStringLiteral("새장소"));
    EXPECT_EQ(stored(QStringLiteral("SELECT code, name FROM SANJI ORDER BY code")),
              (QStringList{QStringLiteral("0001|새장소"), QStringLiteral("0002|")}));
}

// A name cleared in a name box leaves a master row without a name, which the next header's
// start removes.
TEST_F(HeaderTest, ClearedNameDisappearsAtTheNextStart)
{
    masters("JONG", {{"0001", "25-24-150"}, {"0002", "25-30-180"}});
    openHost({doc1({{"j_code", QStringLiteral("0001")}})});
    IncomingHeader *h = &placeHeader();
    HeaderPicker *spec = h->pair(QStringLiteral("규격번호"));
    keyInCodeList(spec, Qt::Key_Tab);
    typeName(spec, QString());
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM JONG")), QStringList{QStringLiteral("2")});
    placeHeader();  // a second header on the host starts again
    EXPECT_EQ(stored(QStringLiteral("SELECT code FROM JONG")), QStringList{QStringLiteral("0002")});
}

// The first double click on a code list keeps the code order, the second orders by name.
TEST_F(HeaderTest, DoubleClicksTurnTheOrder)
{
    masters("GORAE", {{"0001", "하나"}, {"0002", "가나"}});
    openHost();
    HeaderPicker *customer = placeHeader().pair(QStringLiteral("납품처번호"));
    QTest::mouseDClick(customer->codeBox()->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(customer->listedCodes(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    QTest::mouseDClick(customer->codeBox()->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(customer->listedCodes(), (QStringList{QStringLiteral("0002"), QStringLiteral("0001")}));
}

// 서류번호: a valid number no other document holds renumbers the document and is saved at
// once; a number held by another document or no valid number is refused and the stored
// number shows again; the grid then has the focus. It takes the light green with the focus.
TEST_F(HeaderTest, DocumentNumberRenumbersOnlyToAFreeValidNumber)
{
    openHost({doc1({}, "2026122701"), doc1({}, "2026122801")});
    IncomingHeader &h = placeHeader();
    QLineEdit *number = h.numberBox();
    struct Case {
        const char *typed;
        const char *stored;  // the current document's number afterwards
        bool told;
    };
    const Case cases[] = {
        {"2026122701", "2026122801", true},   // another document's
        {"2026133001", "2026122801", true},   // no date
        {"20261228x1", "2026122801", true},   // no serial
        {"2026122805", "2026122805", false},  // free and valid
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        QTest::mouseClick(number, Qt::LeftButton);
        EXPECT_TRUE(number->styleSheet().contains(QStringLiteral("218, 251, 168")));
        number->selectAll();
        QTest::keyClicks(number, QString::fromUtf8(c.typed));
        QTest::keyClick(number, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(doc("docuno"), QString::fromUtf8(c.stored));
        EXPECT_EQ(number->text(), QString::fromUtf8(c.stored));
        EXPECT_EQ(!prompter.messages.isEmpty(), c.told);
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT docuno FROM libhost ORDER BY docuno")),
              (QStringList{QStringLiteral("2026122701"), QStringLiteral("2026122805")}));
    EXPECT_TRUE(host->grid()->hasFocus());
}

// The plain boxes write their columns and recompute nothing; 로트크기 and 생산공장 take the
// pale cyan with the focus.
TEST_F(HeaderTest, PlainBoxesWriteWithoutRecompute)
{
    openHost();
    placeHeader();
    const int before = host->computed;
    typeAndEnter(*host, QStringLiteral("로트번호"), QStringLiteral("L-7"));
    typeAndEnter(*host, QStringLiteral("생산공장"), QStringLiteral("제2공장"));
    EXPECT_TRUE(host->findChild<QLineEdit *>(QStringLiteral("생산공장"))->styleSheet().contains(QStringLiteral("188, 255, 255")));
    EXPECT_EQ(doc("tno"), QStringLiteral("L-7"));
    EXPECT_EQ(doc("chae"), QStringLiteral("제2공장"));
    EXPECT_EQ(host->computed, before);
    for (const char *name : {"Dpk1", "Dpk2", "Dpk3", "Dpk4"})
        EXPECT_NE(host->findChild<QWidget *>(QString::fromUtf8(name)), nullptr) << name;
}
