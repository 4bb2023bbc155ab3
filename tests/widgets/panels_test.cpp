// The older library's panels made by name: which field each member binds, what the boxes
// take and refuse, which recompute or save when left, the document-number and print-style
// containers.
#include "documents/MaterialBlockPage.h"
#include "library_host.h"
#include "widgets/panels.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QSet>
#include <QTableView>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

namespace {

// Member names are compared with their case, since QString's == is case-sensitive. The two
// bracketed texts keep a missing panel or member apart from an empty field, which is a valid
// answer for an unbound box such as 채취시간.
QString fieldOf(const char *cls, const char *member)
{
    const PanelSpec *spec = panelSpec(QString::fromUtf8(cls));
    if (!spec)
        return QStringLiteral("<no panel>");
    for (const PanelMember &m : spec->members)
        if (m.name == QString::fromUtf8(member))
            return m.field;
    return QStringLiteral("<no member>");
}

// The fields every panel of the library binds, as a host document carries them.
QList<store::FieldDef> panelFields()
{
    QList<store::FieldDef> f = {N("yum", 6, 4), N("ondo", 4, 1), N("m3", 4, 2), C("jong", 10), N("cno", 4),
                                N("hu", 3), N("Hmult", 5, 2)};
    for (int n = 1; n <= 14; ++n)
        f << N(QStringLiteral("Hmult%1").arg(n).toUtf8().constData(), 5, 2);
    // Each crossing of four G and three S gets a field in both spellings, so s=1, g=2 adds G2S1
    // and S1G2. That makes 24 fields, and the seven P fields below bring the cross panel to its
    // 31.
    for (int s = 1; s <= 3; ++s)
        for (int g = 1; g <= 4; ++g) {
            f << N(QStringLiteral("G%1S%2").arg(g).arg(s).toUtf8().constData(), 3, 1);
            f << N(QStringLiteral("S%1G%2").arg(s).arg(g).toUtf8().constData(), 3, 1);
        }
    for (const char *p : {"PG1", "PG2", "PG3", "PG4", "PS1", "PS2", "PS3"})
        f << N(p, 3, 1);
    // The block fields are built from the blocks' own rows, stem plus slot number (c_mil and slot
    // 2 give c_mil2), so a stem added to a block reaches the host table without a change here.
    for (const char *cls : {"배합시멘", "배합ad", "배합혼화", "배합골재", "배합잔골"}) {
        const documents::MaterialBlock *b = materialBlock(QString::fromUtf8(cls));
        for (const documents::MaterialRow &row : b->rows)
            for (int m = 1; m <= b->materials; ++m) {
                const QByteArray name = (row.stem + QString::number(m)).toUtf8();
                // A row is numeric when it has a mask or a decimals setting. The three suffixes
                // also make a row numeric when it has neither. A row like f_rem stays character,
                // because the typed cases store a word in it.
                const bool number = !row.mask.isEmpty() || row.decimals >= 0 || row.stem.endsWith(QLatin1String("mil"))
                                    || row.stem.endsWith(QLatin1String("_pm")) || row.stem.endsWith(QLatin1String("_jm"));
                f << (number ? N(name.constData(), 5, 2) : C(name.constData(), 20));
            }
    }
    return f;
}

// Opens the host over a table that carries the panels' fields as well, and reads back what a box
// wrote. openPanelHost must run before place and value, as both go through `host`.
class PanelTest : public LibraryTest {
protected:
    LibraryHost &openPanelHost(const QList<QVariantMap> &documents = {{{QStringLiteral("docuno"), QStringLiteral("2026122801")}}})
    {
        return openHost(documents, QStringLiteral("libhost"), true, panelFields());
    }
    QWidget *place(const char *cls)
    {
        QWidget *panel = createPanel(QString::fromUtf8(cls), *host);
        EXPECT_NE(panel, nullptr) << cls;
        // A panel that cannot be made is reported here but does not stop the test, so the caller
        // gets nullptr and has to check it before using the panel.
        return panel ? host->place(panel) : nullptr;
    }
    // Reads the form's current row, buffered changes included, and not the database; `stored` does
    // that. Numbers lose their trailing zeros and an unset one reads "0", which is why refused
    // numbers are expected as "0".
    QString value(const QString &field)
    {
        // `field` must name a column of the host table, since its definition decides between the
        // number and the text form.
        const store::FieldDef *def = host->table().definition().field(field);
        return def->type == store::FieldType::Numeric ? QString::number(host->table().number(field))
                                                      : host->table().text(field).trimmed();
    }
};

}  // namespace

// The cross boxes name their place (row first) and bind the reversed name; the dilution
// boxes bind Hmult, Hmult1 ...; the material blocks have their slots and one field per box.
TEST(PanelTables, MembersBindTheirFields)
{
    const struct {
        const char *cls, *member, *field;
    } cases[] = {
        {"입도율", "G1S1", "S1G1"}, {"입도율", "s1g1", "G1S1"},   {"입도율", "S3G4", "G4S3"},
        {"입도율", "G4S3", "S3G4"}, {"입도율", "s1g2", "G2S1"},   {"입도율", "g1s2", "S2G1"},
        {"입도율", "G1표면수", "PG1"}, {"입도율", "S3표면수", "PS3"}, {"희석율", "표준제", "Hmult"},
        {"희석율", "혼화제1", "Hmult1"}, {"희석율", "혼화제14", "Hmult14"}, {"용량", "용량", "m3"},
        {"채취시간", "채취시간", ""},  {"출하일자", "Dpk1", "tdate"},  {"로트크기", "로트크기", "LOT"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fieldOf(c.cls, c.member), QString::fromUtf8(c.field)) << c.cls << " " << c.member;

    const PanelSpec *cross = panelSpec(QStringLiteral("입도율"));
    ASSERT_NE(cross, nullptr);
    // 24 crossing boxes and seven surface boxes (G1 to G4, S1 to S3).
    ASSERT_EQ(cross->members.size(), 31);
    QSet<QString> fields;
    int reversed = 0;
    for (const PanelMember &m : cross->members) {
        // Upper case makes fields that differ only in case count as one, so the 31 expected below
        // means that no two boxes share a column.
        fields.insert(m.field.toUpper());
        EXPECT_EQ(m.mask, QStringLiteral("9.9")) << m.name.toStdString();
        if (!m.name.endsWith(QStringLiteral("표면수"))) {
            // The last two characters go before the first two: G1S1 gives "S1" + "G1", that is
            // S1G1. It relies on crossing names being exactly four characters long.
            EXPECT_EQ(m.field.toUpper(), m.name.toUpper().mid(2, 2) + m.name.toUpper().left(2));
            ++reversed;
        }
    }
    EXPECT_EQ(reversed, 24);
    EXPECT_EQ(fields.size(), 31);

    // `boxes` counts distinct field names, that is stems times slots: 24 boxes over 3 slots are 8
    // stems, 45 over 5 are 9. A stem listed twice would make the set smaller and fail the count.
    const struct BlockCase {
        const char *cls;
        int boxes;
        int materials;
    } blockCases[] = {{"배합시멘", 24, 3}, {"배합ad", 45, 5}, {"배합혼화", 36, 4}, {"배합골재", 30, 3}, {"배합잔골", 40, 4}};
    for (const auto &b : blockCases) {
        const documents::MaterialBlock *block = materialBlock(QString::fromUtf8(b.cls));
        ASSERT_NE(block, nullptr) << b.cls;
        EXPECT_TRUE(block->recomputeOnLeave);
        EXPECT_EQ(block->materials, b.materials) << b.cls;
        QSet<QString> own;
        for (const documents::MaterialRow &row : block->rows)
            for (int m = 1; m <= block->materials; ++m)
                own.insert(row.stem + QString::number(m));
        EXPECT_EQ(int(own.size()), b.boxes) << b.cls;
    }
    // Rows count from zero, so this is the sixth stem of the block. An empty mask means the row
    // has no picture of its own.
    EXPECT_EQ(materialBlock(QStringLiteral("배합잔골"))->rows.at(5).stem + QStringLiteral("3"), QStringLiteral("s_pm3"));
    EXPECT_EQ(materialBlock(QStringLiteral("배합잔골"))->rows.at(5).mask, QStringLiteral("9.99"));
    EXPECT_EQ(materialBlock(QStringLiteral("배합골재"))->rows.at(5).mask, QString());
}

// What a typed value writes (or, refused by its picture or a sign, does not) and whether
// leaving the box recomputes; each panel is made by name and named class + "1".
TEST_F(PanelTest, TypedValuesGoToTheirFieldsOrAreRefused)
{
    struct Case {
        const char *panel, *box, *typed;
        const char *field;   // "" unbound
        const char *stored;  // the field afterwards
        bool refused;
        bool recomputes;
    };
    // Refused values break the format by one step: "10" has two digits before the point where 9.9
    // allows one, 0.01234 has a fifth decimal, 12345 a fifth digit. They leave the new document's
    // 0 in the field and do not recompute.
    const Case cases[] = {
        {"입도율", "G1S1", "2.5", "S1G1", "2.5", false, true},
        {"입도율", "s1g1", "1.5", "G1S1", "1.5", false, true},
        {"입도율", "S3G4", "0.7", "G4S3", "0.7", false, true},
        {"입도율", "G4S3", "0.9", "S3G4", "0.9", false, true},
        {"입도율", "s1g2", "3.1", "G2S1", "3.1", false, true},
        {"입도율", "G1표면수", "4.2", "PG1", "4.2", false, true},
        {"입도율", "S2G4", "10", "G4S2", "0", true, false},
        {"입도율", "G2S2", "-1", "S2G2", "0", true, false},
        {"희석율", "표준제", "1.5", "Hmult", "1.5", false, true},
        {"희석율", "혼화제14", "0.5", "Hmult14", "0.5", false, true},
        {"배합잔골", "s_pm3", "2.61", "s_pm3", "2.61", false, true},
        {"배합잔골", "잔골재비중", "2.6", "s_pm1", "2.6", false, true},
        {"배합잔골", "s_fm2", "10", "s_fm2", "0", true, false},
        {"배합잔골", "s_fm2", "9.99", "s_fm2", "9.99", false, true},
        {"배합시멘", "c_mil2", "3.15", "c_mil2", "3.15", false, true},
        {"배합골재", "골재비중", "12.65", "g_pm1", "12.65", false, true},
        {"배합혼화", "f_rem4", "고로슬래그", "f_rem4", "고로슬래그", false, true},
        {"배합ad", "a_jm5", "1.05", "a_jm5", "1.05", false, true},
        {"용량", "용량", "1.25", "m3", "1.25", false, true},
        {"용량", "용량", "12", "m3", "0", true, false},
        {"온도", "온도", "23.5", "ondo", "23.5", false, false},
        {"염화물량", "염화물량", "0.0123", "yum", "0.0123", false, false},
        {"염화물량", "염화물량", "0.01234", "yum", "0", true, false},
        {"차량번호", "차량번호", "1234", "cno", "1234", false, false},
        {"차량번호", "차량번호", "12345", "cno", "0", true, false},
        {"후로우값", "후로우값", "1000", "hu", "0", true, false},
        {"채취시간", "채취시간", "10:30", "", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.panel) + "." + c.box + " <- " + c.typed);
        // The framework runs SetUp once per test, not per case. Tearing down first pairs with that
        // call, or with the previous case's SetUp, and the framework's own TearDown closes the
        // last case. Each case so starts with an empty table in a new folder.
        TearDown();
        SetUp();
        openPanelHost();
        QWidget *panel = place(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->objectName(), QString::fromUtf8(c.panel) + QStringLiteral("1"));
        // Messages and the recompute count are taken after the panel is placed, so nothing that
        // happens while it is made counts as an effect of the typing.
        prompter.messages.clear();
        const int before = host->computed;
        typeAndEnter(*panel, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(!prompter.messages.isEmpty(), c.refused);
        // An unbound box has no column to read, so the text left in the box is checked instead.
        if (*c.field)
            EXPECT_EQ(value(QString::fromUtf8(c.field)), QString::fromUtf8(c.stored));
        else
            EXPECT_EQ(boxText(*panel, QString::fromUtf8(c.box)), QString::fromUtf8(c.typed));
        // Only a rise of the counter matters; one recompute or several pass alike.
        EXPECT_EQ(host->computed > before, c.recomputes);
    }
}

// Typing into one slot's box leaves its neighbours; leaving a box of the cross, material or
// dilution panels unchanged still recomputes, a plain container's does not.
TEST_F(PanelTest, LeavingRecomputesWhereThePanelSaysSo)
{
    openPanelHost();
    QWidget *cement = place("배합시멘");
    QWidget *cross = place("입도율");
    QWidget *dilution = place("희석율");
    QWidget *heat = place("온도");
    typeAndEnter(*cement, QStringLiteral("c_mil2"), QStringLiteral("3.15"));
    EXPECT_EQ(value(QStringLiteral("c_mil1")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("c_mil3")), QStringLiteral("0"));
    // Some boxes go by a label instead of stem and slot, as 잔골재비중 does for s_pm1 in the cases
    // above. Both names must stay findable as object names.
    EXPECT_NE(cement->findChild<QLineEdit *>(QStringLiteral("비중")), nullptr);
    EXPECT_NE(cement->findChild<QLineEdit *>(QStringLiteral("시멘트제조사명")), nullptr);
    for (auto [panel, box, recomputes] : {std::tuple{cross, "S3G1", true}, std::tuple{dilution, "혼화제7", true},
                                          std::tuple{cement, "c_bi3", true}, std::tuple{heat, "온도", false}}) {
        SCOPED_TRACE(box);
        auto *edit = panel->findChild<QLineEdit *>(QString::fromUtf8(box));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QApplication::processEvents();
        // Counted after the focus has arrived, so that only leaving the box with Return, its text
        // untouched, can raise it.
        const int before = host->computed;
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(host->computed > before, recomputes);
    }
    // The focus tint of the library.
    auto *edit = cross->findChild<QLineEdit *>(QStringLiteral("G3S2"));
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit->styleSheet().contains(QStringLiteral("128, 255, 255")));
    // The picture 9.9 takes three characters, the point included.
    EXPECT_EQ(edit->maxLength(), 3);
}

// 시험일자 writes tdate and leaves it buffered; 출하일자 writes it and saves at once.
TEST_F(PanelTest, ShippingDateCommitsTestDateWaits)
{
    openPanelHost();
    QWidget *test = place("시험일자");
    QWidget *shipping = place("출하일자");
    const QString sql = QStringLiteral("SELECT tdate FROM libhost");
    // Read from the database through SQL, so a date that is only buffered in the form does not
    // show here.
    const QStringList before = stored(sql);
    typeAndEnter(*test, QStringLiteral("Dpk1"), QStringLiteral("2026.12.20"));
    EXPECT_EQ(host->table().date(u"tdate"), QDate(2026, 12, 20));
    EXPECT_EQ(stored(sql), before);
    const int computed = host->computed;
    typeAndEnter(*shipping, QStringLiteral("Dpk1"), QStringLiteral("2026.12.21"));
    EXPECT_EQ(host->computed, computed);
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(stored(sql).size(), 1);
    EXPECT_TRUE(stored(sql).first().startsWith(QStringLiteral("2026-12-21"))) << stored(sql).first().toStdString();
}

// 출하일자 under a write lock another connection holds: the date stays pending with the
// notice "저장 대기", and the next leave of the box commits it once the lock is free.
TEST_F(PanelTest, ShippingDateWaitsForAHeldLock)
{
    openPanelHost();
    QWidget *shipping = place("출하일자");
    const QString sql = QStringLiteral("SELECT tdate FROM libhost");
    auto *notice = host->findChild<QWidget *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    store::Session other;
    auto &db = other.openDatabase(path, QStringLiteral("ZNQC_KDBF"), store::OpenMode::Existing);
    // Takes SQLite's write lock at once without changing anything, so reads still work while the
    // form's save cannot get through. The fixture's two retries of 1 ms keep the wait short.
    db.backend().execute("BEGIN IMMEDIATE");
    typeAndEnter(*shipping, QStringLiteral("Dpk1"), QStringLiteral("2026.12.21"));
    EXPECT_EQ(host->saveState(), documents::SaveState::Waiting);
    // isVisibleTo asks whether the notice would show within the host, whatever the state of the
    // window on the screen.
    EXPECT_TRUE(notice->isVisibleTo(host.get()));
    EXPECT_EQ(host->table().date(u"tdate"), QDate(2026, 12, 21));
    db.backend().rollback();
    // The other connection wrote nothing, so the rollback only frees the lock. The date must still
    // be absent: freeing the lock does not by itself save it.
    EXPECT_FALSE(stored(sql).first().startsWith(QStringLiteral("2026-12-21")));

    auto *box = shipping->findChild<QLineEdit *>(QStringLiteral("Dpk1"));
    // Nothing is typed this time; entering and leaving the box is enough to try the pending save
    // again.
    focusFromTo(box);
    focusFromTo(host->grid());
    EXPECT_EQ(host->saveState(), documents::SaveState::Saved);
    EXPECT_FALSE(notice->isVisibleTo(host.get()));
    ASSERT_EQ(stored(sql).size(), 1);
    EXPECT_TRUE(stored(sql).first().startsWith(QStringLiteral("2026-12-21"))) << stored(sql).first().toStdString();
}

// 서류번호: a click makes the shown number ddocuno; left unchanged it finds the document and
// saves nothing; a changed number is checked, then saved; the grid takes the focus.
TEST_F(PanelTest, DocumentNumberFindsOrSaves)
{
    // The second row is the one the form is expected to stand on. The first is there to show a
    // find or a save that hits the wrong document.
    openPanelHost({{{QStringLiteral("docuno"), QStringLiteral("2026122701")}},
                   {{QStringLiteral("docuno"), QStringLiteral("2026122801")}}});
    QWidget *number = place("서류번호");
    auto *box = number->findChild<QLineEdit *>(QStringLiteral("서류번호"));
    ASSERT_NE(box, nullptr);
    const QString sql = QStringLiteral("SELECT docuno FROM libhost ORDER BY docuno");
    // Emptied first, so that the value checked below can only come from the click.
    shell::pv().ddocuno = QString();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(shell::pv().ddocuno.text().trimmed(), QStringLiteral("2026122801"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122801"));
    EXPECT_TRUE(host->grid()->hasFocus());
    EXPECT_EQ(stored(sql), (QStringList{"2026122701", "2026122801"}));

    // The first eight digits are the date, 20261231, and 99 is the rest of the number. Saving
    // renumbers the current row: 2026122801 disappears and the table still has two rows.
    typeAndEnter(*number, QStringLiteral("서류번호"), QStringLiteral("2026123199"));
    EXPECT_EQ(prompter.messages.size(), 0);
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026123199"));
    EXPECT_EQ(shell::pv().ddocuno.text().trimmed(), QStringLiteral("2026123199"));
    EXPECT_EQ(stored(sql), (QStringList{"2026122701", "2026123199"}));
    EXPECT_TRUE(host->grid()->hasFocus());

    // Not a date: refused, nothing written.
    typeAndEnter(*number, QStringLiteral("서류번호"), QStringLiteral("2026133101"));
    // The list was empty before this entry, so the one message belongs to the refusal; month 13
    // makes the number invalid.
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026123199"));
    EXPECT_EQ(stored(sql), (QStringList{"2026122701", "2026123199"}));
}

// 양식종류 over layout folders: print and print_k hold the layout, print_j does not.
TEST_F(PanelTest, PrintStyleFollowsTheLayoutFolders)
{
    openPanelHost();
    shell::pv().인쇄양식 = 3;
    auto *none = static_cast<PrintStylePanel *>(place("양식종류"));
    // With no layout in any folder the panel checks button 2 but leaves the setting at 3, so the
    // checked button and 인쇄양식 may differ at the start.
    EXPECT_TRUE(none->group()->button(2)->isChecked());
    EXPECT_EQ(shell::pv().인쇄양식.integer(), 3);
    delete none;

    // The layout is looked for under the form's name, libhost. The files are closed at the end of
    // each pass, before the second panel is made and finds them.
    for (const char *folder : {"print", "print_k"}) {
        QDir(path).mkpath(QString::fromUtf8(folder));
        QFile f(QDir(path).filePath(QString::fromUtf8(folder) + QStringLiteral("/libhost.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    auto *style = static_cast<PrintStylePanel *>(place("양식종류"));
    // With a layout in the first folder the new panel checks button 1 and also moves the setting
    // from 3 to 1. Blue marks button 3, which has a layout; button 2 has none and stays unstyled.
    EXPECT_TRUE(style->group()->button(1)->isChecked());
    EXPECT_EQ(shell::pv().인쇄양식.integer(), 1);
    EXPECT_TRUE(style->group()->button(3)->styleSheet().contains(QStringLiteral("0, 0, 255")));
    EXPECT_TRUE(style->group()->button(2)->styleSheet().isEmpty());

    const struct {
        int button;
        const char *message;
        int printOk;
    } clicks[] = {{2, "2번 양식에는 해당 인쇄양식이 없습니다!", 0}, {3, "", 1}, {1, "", 1}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.button);
        prompter.messages.clear();
        QTest::mouseClick(style->group()->button(c.button), Qt::LeftButton);
        EXPECT_EQ(shell::pv().인쇄양식.integer(), c.button);
        EXPECT_EQ(shell::pv().print_ok.integer(), c.printOk);
        // Joining an empty list gives an empty text, so one comparison covers both the warning and
        // the silent clicks.
        EXPECT_EQ(prompter.messages.join(u'|'), QString::fromUtf8(c.message));
    }
}

// An unknown name yields nullptr and no message box is expected of it, while every name that
// panelClasses lists must be makeable on one and the same host.
TEST_F(PanelTest, UnknownClassMakesNothing)
{
    openPanelHost();
    EXPECT_EQ(createPanel(QStringLiteral("없는패널"), *host), nullptr);
    for (const QString &cls : panelClasses())
        EXPECT_NE(createPanel(cls, *host), nullptr) << cls.toStdString();
}
