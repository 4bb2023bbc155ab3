// The older library's value fields on the test host: what each box writes and refuses, which
// recompute, the document-number field's start, the moisture basis and the organic colour.
#include "documents/FieldChoice.h"
#include "library_host.h"
#include "platform/text/cp949.h"
#include "widgets/value_fields.h"

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

namespace {

QVariantMap numbered(const char *number, std::initializer_list<std::pair<const char *, QVariant>> fields = {})
{
    QVariantMap m{{QStringLiteral("docuno"), QString::fromUtf8(number)}};
    for (const auto &[k, v] : fields)
        m.insert(QString::fromUtf8(k), v);
    return m;
}

class ValueFieldTest : public LibraryTest {
protected:
    void placeAll()
    {
        for (int k = 0; k <= int(ValueClass::강도7); ++k)
            host->place(new ValueField(ValueClass(k), *host));
    }
};

}  // namespace

// Each box writes its column (or nothing, unbound) and refuses what its picture does not take
// (a sign in a reading, a wider number, a text of another form), writing nothing; only 로트번호
// and bp recompute.
TEST_F(ValueFieldTest, BoxesWriteTheirColumnsOrRefuse)
{
    struct Case {
        const char *box;
        const char *typed;
        const char *field;   // "" unbound
        const char *stored;  // the column afterwards
        bool refused;
        bool recomputes;
    };
    const Case cases[] = {
        {"공정관리자", "박공정", "goman", "박공정", false, false},
        {"검사원", "ABCDEFGHIJKLM", "man", "", true, false},
        {"검사원", "김검사", "man", "김검사", false, false},
        {"결과중량", "12345678901", "", "", true, false},
        {"결과중량", "1234.5 g", "", "", false, false},
        {"공기량", "4.5", "air", "4.5", false, false},
        {"공기량", "-4.5", "air", "0", true, false},
        {"공기량", "104.5", "air", "0", true, false},
        {"관리빈도", "1회/150m", "BINDO", "1회/150m", false, false},
        {"배합비", "25-240-15", "type", "25-240-15", false, false},
        {"배합비", "25-24-150", "type", "", true, false},
        {"배합비", "2a-240-15", "type", "", true, false},
        {"슬럼프", "150", "sl", "150", false, false},
        {"측정슬럼프", "180", "sl", "180", false, false},
        {"비중", "2.615", "s", "2.615", false, false},
        {"혼합량", "-3", "h", "0", true, false},
        {"번호", "A-12", "GONGNO", "A-12", false, false},
        {"BP", "2", "BP", "2", false, true},
        {"BP", "12", "BP", "0", true, false},
        {"로트번호", "L-0001", "tno", "L-0001", false, true},
        {"s281", "999.9", "S21", "999.9", false, false},
        {"s282", "1000.0", "S22", "0", true, false},
        {"s73", "24.5", "S73", "24.5", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        TearDown();
        SetUp();
        openHost();
        placeAll();
        prompter.messages.clear();
        const int before = host->computed;
        typeAndEnter(*host, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(!prompter.messages.isEmpty(), c.refused);
        if (*c.field) {
            const QString value = host->table().text(QString::fromUtf8(c.field)).trimmed();
            EXPECT_EQ(host->table().definition().field(QString::fromUtf8(c.field))->type == store::FieldType::Numeric
                          ? QString::number(host->table().number(QString::fromUtf8(c.field)))
                          : value,
                      QString::fromUtf8(c.stored));
        } else {
            EXPECT_EQ(boxText(*host, QString::fromUtf8(c.box)), c.refused ? QString() : QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(host->computed > before, c.recomputes);
    }
}

// 시험번호: its start makes the last document current and ddocuno follows, the grid's record
// position does not; a click shows the current document's number; a number held by another
// document is refused; with the focus it is tinted (202, 218, 148).
TEST_F(ValueFieldTest, TestNumberStartsOnTheLastDocument)
{
    openHost({numbered("2026122601"), numbered("2026122701"), numbered("2026122801")});
    host->table().first();
    shell::pv().현레코드위치 = 1;
    auto *number = host->place(new ValueField(ValueClass::시험번호, *host));
    EXPECT_EQ(number->objectName(), QStringLiteral("시험번호1"));
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122801"));
    EXPECT_EQ(shell::pv().ddocuno.text(), QStringLiteral("2026122801"));
    EXPECT_EQ(shell::pv().현레코드위치.integer(), 1);
    auto *box = host->findChild<QLineEdit *>(QStringLiteral("시험번호"));
    host->table().first();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("2026122601"));
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("202, 218, 148")));
    typeAndEnter(*host, QStringLiteral("시험번호"), QStringLiteral("2026122701"));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122601"));
    EXPECT_EQ(box->text(), QStringLiteral("2026122601"));
}

// 표면수: hon 0 or empty shows "습윤"; choosing "1" stores 1 and shows "표건", "2" stores 2
// and shows "습윤"; the choice recomputes and saves.
TEST_F(ValueFieldTest, MoistureBasisShowsItsWord)
{
    openHost({numbered("2026122801", {{"hon", 0}})});
    auto *basis = host->place(new MoistureBasisField(*host));
    EXPECT_EQ(basis->wordBox()->text(), QStringLiteral("습윤"));
    EXPECT_EQ(basis->list()->count(), 2);
    for (auto [row, stored, word] : {std::tuple{0, 1, "표건"}, std::tuple{1, 2, "습윤"}}) {
        const int before = host->computed;
        basis->list()->choose(row);
        EXPECT_EQ(host->table().number(u"hon"), stored);
        EXPECT_EQ(basis->wordBox()->text(), QString::fromUtf8(word));
        EXPECT_GT(host->computed, before);
        EXPECT_FALSE(host->table().hasPending());
    }
    host->table().setValue(u"hon", 1);
    basis->refresh();
    EXPECT_EQ(basis->wordBox()->text(), QStringLiteral("표건"));
}

// 유기불순물: six words of ten CP949 bytes; the two darker colours fail and set ptot_pan, the
// others pass and leave it; the row's number goes into yu_code.
TEST_F(ValueFieldTest, OrganicColourJudgesAndKeepsTheFailureCount)
{
    for (const QString &w : OrganicImpurityField::words())
        EXPECT_EQ(text::cp949Length(w), 10) << w.toStdString();
    openHost();
    auto *organic = host->place(new OrganicImpurityField(*host));
    struct Case {
        int row;
        const char *stored;
        const char *verdict;
        int failures;
    };
    const Case cases[] = {
        {1, "진하다", "불합격", 1},
        {2, "동일색이다", "합  격", 1},  // the failure count stays
        {5, "측정 안함", "합  격", 1},
    };
    for (const Case &c : cases) {
        const int before = host->computed;
        organic->list()->choose(c.row);
        EXPECT_EQ(doc("YUPAN"), QString::fromUtf8(c.stored));
        EXPECT_EQ(host->table().number(u"yu_code"), c.row + 1);
        EXPECT_EQ(shell::pv().var(QStringLiteral("pan_yugi")).text(), QString::fromUtf8(c.verdict));
        EXPECT_EQ(shell::pv().var(QStringLiteral("ptot_pan")).integer(), c.failures);
        EXPECT_GT(host->computed, before);
    }
}

// The specimen-size box shows nothing and takes no input.
TEST_F(ValueFieldTest, SpecimenSizeIsDisabled)
{
    openHost();
    host->place(new ValueField(ValueClass::공시체규격, *host));
    auto *box = host->findChild<QLineEdit *>(QStringLiteral("Embossedfield1"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->text().isEmpty());
}
