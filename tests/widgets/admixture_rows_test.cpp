// The rows of the higher admixtures on the four weighing documents, on test hosts over the
// documents' own table definitions (the dynamic-load check over a fixture table of the
// columns its rows bind) with the tolerance table dong1 in slot 8.
#include "counting_host.h"
#include "platform/ui/visible_name.h"

#include "concrete/GongjungForm.h"
#include "mix/NhjbhapForm.h"
#include "weighing/WconForm.h"
#include "weighing/weighing_tolerances.h"
#include "widgets/admixture_rows.h"

#include <QLabel>

namespace vmz::test {
namespace {

using store::FieldDef;

// The columns the dynamic-load rows bind, as the live forms keep them: set quantities and
// verdicts as text, weighed quantities as numbers with two decimals.
store::TableDef dongFixture()
{
    // Character columns keep a quantity exactly as typed, "10.50" with its last zero, which the
    // cases below compare.
    QList<FieldDef> f = {FieldDef::character("docuno", 10)};
    for (int r = 19; r <= 27; ++r)
        f << FieldDef::character(QStringLiteral("SU%1").arg(r), 6) << FieldDef::character(QStringLiteral("PA%1").arg(r), 8);
    // The nine weighed columns run beside rows 19 to 27, the row being the number plus 12: ae7
    // belongs to row 19 and ae15 to row 27.
    for (int n = 7; n <= 15; ++n)
        f << FieldDef::numeric(QStringLiteral("ae%1").arg(n), 6, 2);
    return store::TableDef(QStringLiteral("DONG"), f);
}

// A test opens a host with openFor, types into a box found by container and member name, and reads
// the column back with stored. The tests that loop over cases call TearDown and SetUp themselves,
// so each case starts on a new host with no messages.
class AdmixtureRows : public CountingHostTest {
protected:
    // The host of the container `cls` with both containers of its document placed.
    CountingHost &openFor(const QString &cls)
    {
        // The part before the underscore names the document: "wcon_ad1" gives "wcon". Whatever is
        // not dong, gong or wcon falls through to the field-mix check.
        const QString document = cls.left(cls.indexOf(u'_'));
        store::TableDef def;
        QString form;
        if (document == u"dong") {
            def = dongFixture();
            form = QStringLiteral("dong");
        } else if (document == u"gong") {
            def = concrete::gongjungTableDef();
            form = QStringLiteral("gongjung");
        } else if (document == u"wcon") {
            def = weighing::wconTableDef();
            form = QStringLiteral("wcon");
        } else {
            def = mix::nhjbhapTableDef();
            form = QStringLiteral("nhjbhap");
        }
        CountingHost &h = openCounted(def, form, {document_()});
        // Only these two documents have rows bound to dong1. Row 19 gets an upper tolerance of 2
        // and a lower one of 1, the values the refusal test expects to find unchanged.
        if (document == u"dong" || document == u"wcon") {
            store::Cursor &dong1 = weighing::openTolerances(*session, path, QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
            dong1.setValue(u"ar19", 2.0);
            dong1.setValue(u"al19", 1.0);
        }
        const QString first = document + QStringLiteral("_ad");
        // The second container goes below the first. Its position comes from the first one's
        // height, so adjustSize has to run before the height is read.
        int y = 400;
        for (const QString &c : {first, first + QStringLiteral("1")}) {
            widgets::AdmixtureRows *rows = widgets::createAdmixtureRows(c, h);
            EXPECT_NE(rows, nullptr) << c.toStdString();
            rows->move(8, y);
            rows->adjustSize();
            rows->show();
            y += rows->height() + 12;
            // An entry is replaced only when its own document is opened again. Entries of other
            // documents stay from earlier hosts, so look up only containers of the document opened
            // last.
            placed[c] = rows;
        }
        // Recomputes set off while opening and placing do not count; the tests measure from here.
        h.calls.clear();
        h.slotsSeen.clear();
        return h;
    }
    static QVariantMap document_() { return {{QStringLiteral("docuno"), QStringLiteral("2026122801")}}; }
    // Gives null for a member the container does not have, which the column test relies on. A
    // container that was never placed makes at() throw.
    QLineEdit *box(const QString &cls, const char *member) { return placed.at(cls)->member(QString::fromUtf8(member)); }
    // A stored value as text: "dong1.ar19" from the tolerance row, another from the document.
    QString stored(const QString &field)
    {
        // The prefix "dong1." is six characters long, and the rest is the column in the tolerance
        // row.
        if (field.startsWith(u"dong1.")) {
            store::Cursor *dong1 = session->find(u"dong1");
            return dong1 ? dong1->value(field.mid(6)).toString().trimmed() : QStringLiteral("<no dong1>");
        }
        // Any other prefix is only for the reader: "wcon.ad6" and "SU23" both read the open
        // document's table, as ad6 and SU23.
        const QString bare = field.contains(u'.') ? field.mid(field.indexOf(u'.') + 1) : field;
        return counted->table().value(bare).toString().trimmed();
    }
    // Matches the colour as text, so the spacing in the style sheet counts too.
    static bool cyan(QLineEdit *e) { return e->styleSheet().contains(QStringLiteral("128, 255, 255")); }

    // Keyed by container class and not by object name, because the object name of one container
    // can equal the class of the other.
    std::map<QString, widgets::AdmixtureRows *> placed;
};

TEST_F(AdmixtureRows, EachBoxIsBoundToItsRowsColumn)
{
    // A member name means something only within its container: Embossedfield7 is ae7 in dong_ad
    // but ae11 in dong_ad1, and Embossedfield1 is a weighed dose in dong_ad1 but a lower tolerance
    // in wcon_ad.
    struct Case {
        const char *cls, *member, *typed, *field, *value;
    } cases[] = {
        // AD7 is row 19: ae with the admixture number, ad with it less one.
        {"dong_ad", "Embossedfield7", "12.34", "dong.ae7", "12.34"},
        {"wcon_ad", "계량19", "12.34", "wcon.ad6", "12.34"},
        {"dong_ad", "Embossedfield8", "1.5", "dong.ae10", "1.5"},
        // AD11 is row 23 in every document.
        {"dong_ad1", "Embossedfield7", "1.5", "dong.ae11", "1.5"},
        {"wcon_ad1", "계량23", "1.5", "wcon.ad10", "1.5"},
        {"dong_ad1", "설정23", "10.50", "SU23", "10.50"},
        {"dong_ad1", "판정23", "적  합", "PA23", "적  합"},
        {"dong_ad1", "Text99", "2.5", "dong1.ar23", "2.5"},
        {"gong_ad1", "기준23", "2", "gongjung.gi23", "2"},
        {"wcon_ad1", "설정23", "30", "wcon.ss23", "30"},
        {"nhj_ad1", "시방23", "45", "SI23", "45"},
        // Rows 24 to 27 reach the columns added to the hosts' tables.
        {"dong_ad1", "Text5", "3", "dong1.ar27", "3"},
        {"dong_ad1", "Embossedfield1", "0.75", "dong.ae15", "0.75"},
        {"wcon_ad1", "계량27", "0.75", "wcon.ad14", "0.75"},
        {"wcon_ad1", "판정24", "합격", "wcon.pan24", "합격"},
        {"gong_ad1", "계량27", "8", "gongjung.sir27", "8"},
        {"nhj_ad1", "현장27", "12", "HJ27", "12"},
        {"nhj_ad1", "오차26", "2", "AR26", "2"},
        // AD6 is row 18 of the field-mix check only.
        {"nhj_ad", "시방18", "3.5", "SI18", "3.5"},
        {"wcon_ad", "Embossedfield4", "1", "dong1.al22", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.member);
        openFor(QString::fromUtf8(c.cls));
        QLineEdit *e = box(QString::fromUtf8(c.cls), c.member);
        ASSERT_NE(e, nullptr);
        typeInto(e, QString::fromUtf8(c.typed));
        // Compared as text. A number loses its trailing zeros, so "10.50" can be expected only of
        // a character column such as SU23.
        EXPECT_EQ(stored(QString::fromUtf8(c.field)), QString::fromUtf8(c.value));
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
        // The closing SetUp leaves a complete fixture behind, which the framework's own TearDown
        // needs after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(AdmixtureRows, TheSetQuantityPictureHoldsInRows19To25OddOnly)
{
    // The typed 123.4 tells the two kinds of box apart: a pictured one refuses it with one message
    // and leaves the column empty, a plain one stores it unchanged. Row 27 is odd and still has no
    // picture.
    for (int row = 19; row <= 27; ++row) {
        SCOPED_TRACE(row);
        const QString cls = row <= 22 ? QStringLiteral("dong_ad") : QStringLiteral("dong_ad1");
        openFor(cls);
        const bool pictured = row == 19 || row == 21 || row == 23 || row == 25;
        typeInto(box(cls, QStringLiteral("설정%1").arg(row).toUtf8().constData()), QStringLiteral("123.4"));
        EXPECT_EQ(stored(QStringLiteral("SU%1").arg(row)), pictured ? QString() : QStringLiteral("123.4"));
        EXPECT_EQ(prompter.messages.size(), pictured ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(AdmixtureRows, EachColumnRunsItsHandlerSet)
{
    // The last three members say what follows from an entry: where it is stored, how many
    // recomputes it causes, and whether the box turns cyan while it has the focus. These vary
    // independently: the dong1 upper tolerance in dong_ad turns cyan without recomputing, while
    // the gong_ad error recomputes without turning cyan.
    struct Case {
        const char *cls, *member, *typed;
        const char *field;  // "" unbound
        int recomputes;
        bool cyan;  // with the focus
    } cases[] = {
        {"dong_ad", "Embossedfield9", "1.25", "dong.ae9", 1, true},
        {"dong_ad", "설정19", "10.00", "SU19", 0, false},
        {"dong_ad", "판정19", "합격", "PA19", 0, false},
        {"dong_ad", "Text99", "2.5", "dong1.ar19", 0, true},
        {"dong_ad", "오차율19", "9.9", "", 0, false},
        {"dong_ad", "오차19", "0.1", "", 0, false},
        {"gong_ad", "기준19", "2", "gongjung.gi19", 1, true},
        {"gong_ad", "설정19", "100", "gongjung.sil19", 0, false},
        {"gong_ad", "계량19", "99", "gongjung.sir19", 1, true},
        {"gong_ad", "오차19", "-1", "gongjung.oc19", 1, false},
        {"gong_ad", "판정19", "합격", "gongjung.pa19", 1, false},
        {"wcon_ad", "설정19", "10", "wcon.ss19", 1, false},
        {"wcon_ad", "계량19", "9.5", "wcon.ad6", 1, true},
        {"wcon_ad", "오차19", "0.5", "", 0, false},
        {"wcon_ad", "보정19", "0.5", "wcon.o19", 1, true},
        {"wcon_ad", "기준19", "2", "wcon.gi19", 1, true},
        {"wcon_ad", "판정19", "합격", "wcon.pan19", 0, false},
        {"wcon_ad", "Embossedfield1", "1.5", "dong1.al19", 1, true},
        {"nhj_ad", "시방18", "3", "SI18", 0, false},
        {"nhj_ad", "현장18", "3", "HJ18", 0, false},
        {"nhj_ad", "오차18", "2", "AR18", 1, true},
        {"nhj_ad", "상한18", "5", "", 0, false},
        {"nhj_ad1", "하한24", "5", "", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.member);
        CountingHost &h = openFor(QString::fromUtf8(c.cls));
        QLineEdit *e = box(QString::fromUtf8(c.cls), c.member);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(cyan(e));  // white at creation
        focusFromTo(e);
        EXPECT_EQ(cyan(e), c.cyan);
        // Selected after the focus change and just before typing, so that a recompute which forgot
        // to select slot 1 would report the tolerance slot.
        session->select(weighing::kToleranceSlot);  // the recompute works on slot 1 whatever was selected
        typeInto(e, QString::fromUtf8(c.typed));
        EXPECT_EQ(h.computed(), c.recomputes);
        // One entry of 1 for each recompute, so a case without recomputes expects an empty list.
        EXPECT_EQ(h.slotsSeen, QList<int>(c.recomputes, 1));
        if (*c.field) {
            // Numeric cases are typed without trailing zeros, so the stored number reads back as
            // the very text typed.
            EXPECT_EQ(stored(QString::fromUtf8(c.field)), QString::fromUtf8(c.typed));
        } else {
            EXPECT_EQ(e->text(), QString::fromUtf8(c.typed));  // kept, stored nowhere
            // An unbound box must not mark the current row as changed, or a later save would write
            // a document nobody edited.
            EXPECT_FALSE(h.table().isPending(h.table().recno()));
        }
        focusFromTo(h.grid());
        EXPECT_FALSE(cyan(e));
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'\n').toStdString();
        TearDown();
        SetUp();
    }
}

TEST_F(AdmixtureRows, ARefusedEntryIsRevertedAndNothingIsWritten)
{
    // `before` is the content on opening: 2 and 1 from openFor for the tolerances of row 19, 0 for
    // an empty number and an empty text for a character column.
    struct Case {
        const char *what, *cls, *member, *typed, *field, *before;
    } cases[] = {
        {"an upper tolerance above 100 %", "dong_ad", "Text99", "150", "dong1.ar19", "2"},
        {"a negative upper tolerance", "dong_ad", "Text99", "-1", "dong1.ar19", "2"},
        {"an upper tolerance that is no number", "dong_ad", "Text99", "abc", "dong1.ar19", "2"},
        {"a lower tolerance above 100 %", "wcon_ad", "Embossedfield1", "101", "dong1.al19", "1"},
        {"a weighed dose with a sign", "dong_ad", "Embossedfield7", "-1.00", "dong.ae7", "0"},
        {"a weighed dose wider than 99.99", "dong_ad", "Embossedfield6", "123.45", "dong.ae8", "0"},
        {"a set quantity with a sign", "wcon_ad", "설정19", "-5", "wcon.ss19", ""},
        {"a set quantity that is no number", "dong_ad", "설정19", "1x.00", "SU19", ""},
        {"a weighed quantity with a sign", "gong_ad", "계량20", "-3", "gongjung.sir20", "0"},
        {"an allowed error above 100 %", "nhj_ad", "오차18", "120", "AR18", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CountingHost &h = openFor(QString::fromUtf8(c.cls));
        QLineEdit *e = box(QString::fromUtf8(c.cls), c.member);
        ASSERT_NE(e, nullptr);
        // Read before typing, since the box may show an empty value differently from the column's
        // own text.
        const QString shown = e->text();
        typeInto(e, QString::fromUtf8(c.typed));
        // Exactly one message, so a refusal is not announced again when the box loses the focus.
        // The tolerance boxes are exempt from the name check that follows.
        EXPECT_EQ(prompter.messages.size(), 1);
        // Named as the screen shows the box.
        EXPECT_TRUE(prompter.messages.value(0).startsWith(ui::visibleName(e) + u':') || QString::fromUtf8(c.field).startsWith(u"dong1"))
            << prompter.messages.value(0).toStdString();
        EXPECT_EQ(stored(QString::fromUtf8(c.field)), QString::fromUtf8(c.before));
        EXPECT_EQ(e->text(), shown);
        // Covers boxes that do recompute on an accepted entry, such as 계량20: a refusal has to stop
        // before that step.
        EXPECT_EQ(h.computed(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(AdmixtureRows, TheHostFillsTheUnboundBoxesInsideThePlacedContainer)
{
    using documents::BoxBinding;
    CountingHost &h = openFor(QStringLiteral("nhj_ad"));
    // The field-mix form's own cell of the same name stays as it is.
    QWidget *own = h.bindOnPage(h.body(), BoxBinding::result(QString()).named(QStringLiteral("상한18")));
    // Placed near the top of the page, clear of the containers, which start at 400.
    own->setGeometry(560, 8, 80, 24);
    // The target is passed as a widget, not as a name, so the host's cell with the same name
    // cannot take the value.
    h.showOnPage(box(QStringLiteral("nhj_ad"), "상한18"), QStringLiteral("10.5"));
    h.showOnPage(box(QStringLiteral("nhj_ad1"), "하한24"), QStringLiteral("9.5"));
    EXPECT_EQ(box(QStringLiteral("nhj_ad"), "상한18")->text(), QStringLiteral("10.5"));
    EXPECT_EQ(box(QStringLiteral("nhj_ad1"), "하한24")->text(), QStringLiteral("9.5"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(own)->text(), QString());
    // Leaving a filled box unchanged is no edit.
    focusFromTo(box(QStringLiteral("nhj_ad"), "상한18"));
    focusFromTo(h.grid());
    EXPECT_EQ(h.computed(), 0);

    // The object name is the class with a 1 added, so the placed nhj_ad carries the class name of
    // the second container, and that one becomes nhj_ad11. A search by object name for "nhj_ad1"
    // finds the first container.
    EXPECT_EQ(placed.at(QStringLiteral("nhj_ad"))->objectName(), QStringLiteral("nhj_ad1"));
    EXPECT_EQ(placed.at(QStringLiteral("nhj_ad1"))->objectName(), QStringLiteral("nhj_ad11"));
    QStringList labels;
    for (QLabel *l : placed.at(QStringLiteral("nhj_ad"))->findChildren<QLabel *>())
        labels << l->text();
    // Five rows, one more than the first container has in the other documents, because the
    // field-mix check begins at row 18. The label number is the row less 12: row 18 is AD6, row 22
    // is AD10.
    EXPECT_EQ(labels, (QStringList{"AD6", "AD7", "AD8", "AD9", "AD10"}));
}

TEST_F(AdmixtureRows, EachContainerHoldsItsDocumentsColumns)
{
    // The absent names guard both borders: columns that belong to another document, and rows of
    // the neighbouring container, such as 시방22 in nhj_ad1, which starts at row 23.
    const struct {
        const char *cls;
        QStringList present, absent;
    } cases[] = {
        {"dong_ad", {"Text99", "Text100", "Text109", "Text110", "Embossedfield7", "Embossedfield8"}, {"Text5", "Embossedfield1"}},
        {"dong_ad1", {"Text99", "Text5", "Embossedfield1"}, {}},
        {"wcon_ad", {"Embossedfield1", "Embossedfield2", "Embossedfield3", "Embossedfield4"}, {"Text99"}},
        {"wcon_ad1", {"계량23", "판정27"}, {"Embossedfield1", "Embossedfield2", "Text99"}},
        {"gong_ad", {"기준19", "판정22"}, {"Text99", "Embossedfield1", "기준23"}},
        {"nhj_ad1", {"시방23", "상한27"}, {"Text99", "Embossedfield1", "시방22"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        openFor(QString::fromUtf8(c.cls));
        for (const QString &m : c.present)
            EXPECT_NE(box(QString::fromUtf8(c.cls), m.toUtf8().constData()), nullptr) << m.toStdString();
        for (const QString &m : c.absent)
            EXPECT_EQ(box(QString::fromUtf8(c.cls), m.toUtf8().constData()), nullptr) << m.toStdString();
        // Taken before TearDown, while the host and its rows still exist, under a name that keeps
        // the pictures of the containers apart.
        snapshot(counted.get(), QStringLiteral("admixture_rows_") + QString::fromUtf8(c.cls));
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vmz::test
