// The correction-factor form `gulgae` driven offscreen over the specified mixes MDESIGN in
// table slot 50: the mix's quantities and total in the material boxes, a code the series
// does not hold, Fs and Cs, the factors and their mean, the hidden third run, the group
// form's button and the certificate.
#include "aggregate/GulgaeForm.h"
#include "aggregate/aggregate_forms.h"
#include "property_fixture.h"
#include "shell/group_forms.h"
#include "shell/shortcut_menu.h"
#include "shell/tables/start_tables.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

// The one document number used here: addGulgae stores it, stored() reads back by it, and the
// certificate test looks for it in the printed text.
const QString kDoc = QStringLiteral("2026122601");

// A new fixture is built for each test, so every test starts from the same three mixes and no
// document. A test first adds its document with addGulgae, then opens the form, and compares three
// places: what the boxes and labels show, what the table row holds, and what the print variables
// in pv() hold.
class GulgaeFormTest : public aggregate::test::PropertyFormTest {
protected:
    GulgaeFormTest()
    {
        ensureGulgaeTable(fx.kdbf());
        store::Session &s = shell::session();
        store::Database &mdbf = s.openDatabase(folder.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        // Takes the column definitions from the table specs themselves, so the mixes are stored in
        // the specified layout. Only the two tables filled below are created.
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            if (spec.def.name == u"MDESIGN" || spec.def.name == u"MDATA")
                mdbf.createTable(spec.def);
        store::Cursor mixes(s.databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        // Appends one mix and sets only the fields named. A mix is told apart by msx and code
        // together, since code 7 occurs in both series.
        const auto mix = [&](const char *msx, double code, QList<QPair<QString, QVariant>> values) {
            mixes.append();
            mixes.setValue(u"msx", QString::fromUtf8(msx));
            mixes.setValue(u"code", code);
            for (const auto &[field, value] : values)
                mixes.setValue(field, value);
        };
        // 480 + 520 + 820.5 + 30 + 320 + 20 + 170 + 2.4 + 0.35 = 2363.25 -> 2363
        mix("1", 7, {{"g25", 480.0}, {"g19", 520.0}, {"sand", 820.5}, {"sand3", 30.0}, {"cement", 320.0},
                     {"cement3", 20.0}, {"water", 170.0}, {"adm", 2.4}, {"adm5", 0.35}, {"sand4", 99.0}});
        // Has the same code as the mix above with another g25, so a look-up by code alone would be
        // noticed when the series changes.
        mix("2", 7, {{"g25", 1000.0}});
        // A second code in series 1, to switch to after a refused one. Its total is 900 + 180 =
        // 1080.
        mix("1", 9, {{"g25", 900.0}, {"water", 180.0}});
        store::Cursor series(s.databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        for (const char *msx : {"1", "2"}) {
            series.append();
            series.setValue(u"msx", QString::fromUtf8(msx));
        }
        // Slot 50 is where the form looks for its mixes. The tests count the rows left in it to
        // see which series it is filtered to.
        s.open(50, tables::kMixDb, QStringLiteral("MDESIGN"), QStringLiteral("mdesign"), store::Buffering::Row);
        s.open(54, tables::kMixDb, QStringLiteral("MDATA"), {}, store::Buffering::Table);
    }

    // Stores the worked document: 7 / 30 x 840 = 196 and 7 / 30 x 1050 = 245, with factors from
    // readings 50 and 55. The series is written "001" although the mixes hold "1", and m3 is not
    // 0, so a write to the hidden third run would show.
    void addGulgae(QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v = {
            {"docuno", kDoc}, {"nap", QStringLiteral("한빛건설")}, {"msx", QStringLiteral("001")}, {"sno", 7.0},
            {"type", QStringLiteral("25-  24-150")}, {"g1", 7.0}, {"g2", 30.0}, {"g3", 840.0}, {"g4", 1050.0},
            {"m1", 50.0}, {"m2", 55.0}, {"m3", 5.0}, {"si_way", QStringLiteral("KS F 2506")}};
        v += more;
        addRow(QStringLiteral("gulgae"), v);
    }
    // Fixes the table and the document number. It hides the base method of the same name, so the
    // call has to be qualified with the base class.
    QVariant stored(const QString &field) const { return PropertyFormTest::stored(QStringLiteral("gulgae"), field, kDoc); }
    // The mix code box takes what is typed when the focus leaves it (the offscreen window is
    // not active, so the leaving is sent as the event it is).
    void typeAndLeave(const QString &box, const QString &text)
    {
        QLineEdit *e = edit(box);
        // Selects the old text so that the typing replaces it instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);  // the user tabs out of it
        // sendEvent delivers the event before it returns, so the box has handled the leaving by
        // the time the caller checks the result.
        QApplication::sendEvent(e, &out);
    }
    // The nineteen material boxes in order as they are shown: eighteen quantities with one
    // decimal, then the total a19 without decimals.
    QStringList materials() const
    {
        QStringList out;
        for (int i = 1; i <= 19; ++i)
            out << shown(QStringLiteral("a%1").arg(i));
        return out;
    }
};

// Follows one stored document through opening and closing. The expected total leaves sand4 out:
// with its 99 the sum would be 2462.25 and the box would show 2462.
TEST_F(GulgaeFormTest, TheMixMassesAndFactorsOfADocument)
{
    addGulgae();
    GulgaeForm &f = openForm<GulgaeForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("골재수정계수"));
    EXPECT_EQ(f.titleText(), QStringLiteral("골재수정계수       시험성적서"));
    EXPECT_EQ(pv().mde_use.number(), 1.0);

    // Series "001" finds the mix stored under "1"; a16 is the third sand, a18 the sixth
    // admixture; sand4 is no part of the block.
    EXPECT_EQ(materials(), (QStringList{"480.0", "0.0", "520.0", "0.0", "820.5", "0.0", "320.0", "0.0", "20.0", "170.0",
                                        "0.0", "2.4", "0.0", "0.0", "0.0", "30.0", "0.0", "0.4", "2363"}));
    // The box shows 0.4 but the row keeps 0.35: one decimal is only the display, and the total is
    // summed from the unrounded quantities.
    EXPECT_EQ(stored("a18").toDouble(), 0.35);
    EXPECT_EQ(stored("a19").toDouble(), 2363.0);
    EXPECT_EQ(pv().var(QStringLiteral("AA16")).number(), 30.0);
    EXPECT_EQ(pv().var(QStringLiteral("AA19")).number(), 2363.0);
    // These variables must exist and still hold the value they were declared with, so the
    // comparison is with false and not with an unset value.
    for (const char *unused : {"AA20", "AA21", "ttype"})  // declared, never given a value
        EXPECT_EQ(pv().var(QString::fromUtf8(unused)).value(), QVariant(false)) << unused;

    // The leading blank is part of the text, which is padded to a fixed width. The stored ja_g and
    // gul_g below are plain numbers.
    EXPECT_EQ(labelText(QStringLiteral("잔중량")), QStringLiteral(" 196.00"));
    EXPECT_EQ(labelText(QStringLiteral("굵은중량")), QStringLiteral(" 245.00"));
    EXPECT_EQ(labelText(QStringLiteral("계수1")), QStringLiteral("0.7"));
    EXPECT_EQ(labelText(QStringLiteral("계수2")), QStringLiteral("0.8"));
    // The mean is taken from the rounded factors: (0.7 + 0.8) / 2 = 0.75, shown as 0.8.
    EXPECT_EQ(labelText(QStringLiteral("평균")), QStringLiteral(" 0.8"));
    EXPECT_EQ(stored("ja_g").toDouble(), 196.0);
    EXPECT_EQ(stored("gul_g").toDouble(), 245.0);
    EXPECT_EQ(pv().var(QStringLiteral("JA")).number(), 196.0);
    EXPECT_EQ(pv().var(QStringLiteral("MM_AVE")).text(), QStringLiteral(" 0.8"));
    EXPECT_EQ(pv().var(QStringLiteral("V_계수2")).text(), QStringLiteral("0.8"));

    // The series filter stays on MDESIGN for the next user of the slot.
    EXPECT_EQ(shell::session().slot(50).count(), 2);
    // The third run is hidden and the opening wrote nothing into it.
    EXPECT_FALSE(edit(QStringLiteral("측정치3"))->isVisible());
    EXPECT_FALSE(f.label(QStringLiteral("계수3"))->isVisible());
    EXPECT_EQ(stored("m3").toDouble(), 5.0);
    // Opening the form computes and stores values, and none of them may be left waiting in the
    // buffer.
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);

    f.close();
    // Closing takes the print variables away, so a mean of this document cannot turn up in a later
    // print.
    EXPECT_FALSE(pv().var(QStringLiteral("MM_AVE")).isSet());
    EXPECT_TRUE(pv().finame.text().isEmpty());
}

TEST_F(GulgaeFormTest, TypedReadingsRecomputeTheFactors)
{
    addGulgae();
    openForm<GulgaeForm>();
    // The steps build on each other, so their order matters. After the first, both runs stand at
    // 55 and give 1.02 x 55 / 70 = 0.80. A B of 0 blanks the masses but not the factors, which do
    // not use it; an S of 0 blanks the factors as well.
    const struct {
        const char *box, *typed;
        const char *f1, *f2, *mean, *fs;
    } steps[] = {
        {"측정치1", "55", "0.8", "0.8", " 0.8", " 196.00"},
        // A run not done has no factor, and one run has no mean.
        {"측정치2", "0", "0.8", "", "", " 196.00"},
        {"S", "10.2", "0.6", "", "", " 285.60"},    // 1.02 x 55 / 102 = 0.55 -> 0.6
        {"측정치1", "120", "1.2", "", "", " 285.60"},
        {"측정치2", "150", "1.2", "1.5", " 1.4", " 285.60"},  // 1.35 -> 1.4
        {"B", "0", "1.2", "1.5", " 1.4", ""},
        {"S", "0", "", "", "", ""},
    };
    for (const auto &s : steps) {
        type(QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        // Names the step in a failure by box and typed text, because some boxes occur more than
        // once.
        const QString at = QString::fromUtf8(s.box) + QStringLiteral(" ") + QString::fromUtf8(s.typed);
        EXPECT_EQ(labelText(QStringLiteral("계수1")), QString::fromUtf8(s.f1)) << at.toStdString();
        EXPECT_EQ(labelText(QStringLiteral("계수2")), QString::fromUtf8(s.f2)) << at.toStdString();
        EXPECT_EQ(labelText(QStringLiteral("평균")), QString::fromUtf8(s.mean)) << at.toStdString();
        // A mass that cannot be worked out shows as an empty label, not as 0.00.
        EXPECT_EQ(labelText(QStringLiteral("잔중량")), QString::fromUtf8(s.fs)) << at.toStdString();
    }
    EXPECT_EQ(errorLogs(), 0);
    // A mass takes no sign: refused, the stored mass stays; the control frequency at most 8
    // characters.
    prompter.told.clear();
    type(QStringLiteral("FB"), QStringLiteral("-900"));
    EXPECT_EQ(stored("g3").toDouble(), 840.0);
    EXPECT_EQ(prompter.told.size(), 1);
    // The text typed is longer than the box takes; "1회/500m3" is its first eight characters.
    type(QStringLiteral("관리빈도"), QStringLiteral("1회/500m3 이상"));
    EXPECT_EQ(edit(QStringLiteral("관리빈도"))->maxLength(), 8);
    EXPECT_TRUE(QStringLiteral("1회/500m3").startsWith(stored("bindo").toString().trimmed()));
}

// Series 1 holds the codes 7 and 9, so 8 finds nothing. The form must then drop the quantities of
// the earlier mix, or the document would show materials that belong to no code.
TEST_F(GulgaeFormTest, ACodeTheSeriesDoesNotHoldClearsTheMix)
{
    addGulgae();
    GulgaeForm &f = openForm<GulgaeForm>();
    typeAndLeave(QStringLiteral("순번"), QStringLiteral("8"));
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("해당 규격이 없습니다")});
    // The refused 8 is not kept: the code goes back to 0.
    EXPECT_EQ(stored("sno").toDouble(), 0.0);
    EXPECT_EQ(materials(), QStringList(18, QStringLiteral("0.0")) << QStringLiteral("0"));
    EXPECT_EQ(stored("type").toString().trimmed(), QStringLiteral("25-  24-150")) << "the spec text stays";
    EXPECT_EQ(labelText(QStringLiteral("평균")), QStringLiteral(" 0.8")) << "the factors do not need the mix";

    // Another code of the series fills them again.
    prompter.told.clear();
    typeAndLeave(QStringLiteral("순번"), QStringLiteral("9"));
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_EQ(stored("sno").toDouble(), 9.0);
    EXPECT_EQ(shown(QStringLiteral("a1")), QStringLiteral("900.0"));
    EXPECT_EQ(shown(QStringLiteral("a19")), QStringLiteral("1080"));

    // Series 2 holds code 7 with its own quantities.
    f.table().setValue(u"sno", 7.0);
    // The code was set back to 7 first, because series 2 has no code 9 and would find no mix.
    auto *series = f.findChild<QComboBox *>(QStringLiteral("mda_cbo"));
    ASSERT_NE(series, nullptr);
    const int two = series->findText(QStringLiteral("2"));
    ASSERT_GE(two, 0);
    series->setCurrentIndex(two);
    // Setting the index from code does not make a QComboBox emit activated, which stands for a
    // choice by the user, so the test emits it.
    emit series->activated(two);
    EXPECT_EQ(stored("msx").toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(shown(QStringLiteral("a1")), QStringLiteral("1000.0"));
    // Changing the series filters slot 50 anew: two rows for series 1, one for series 2.
    EXPECT_EQ(shell::session().slot(50).count(), 1);
}

// Opens the form by the group form's button, then opens it afresh for the certificate, because
// closing the first one cleared the print variables.
TEST_F(GulgaeFormTest, TheCoarseGroupFormOpensItAndTheCertificatePrints)
{
    addGulgae();
    // Has to come before the group form is used, so that its button has a form to open.
    installAggregateForms();
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("인수검사1"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("수정계수"))
            b->click();
    QPointer<GulgaeForm> opened = qobject_cast<GulgaeForm *>(pv().form_name.object());
    ASSERT_TRUE(opened);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GULGAE"));
    opened->close();
    // The QPointer turns null if closing already deleted the form, and deleting null does nothing.
    delete opened.data();
    delete group.data();

    openForm<GulgaeForm>();
    const QString text = printedCertificate(QStringLiteral("GULGAE.json"));
    // The wanted texts pass through dense, so spacing does not count: the stored "25-  24-150" is
    // found as "25-24-150". The certificate puts the third sand, 30.0, beside the other sands,
    // while on the form it stands in a16.
    for (const char *want : {"골재수정계수 시험성적서", "2026122601", "한빛건설", "25-24-150", "G1 G2 G3 G4 S1 S2 S3 C1 C2 C3",
                             "480.0 0.0 520.0 0.0 820.5 0.0 30.0 320.0 0.0 20.0", "2363",
                             "S / B X Fb = 196.00", "S / B X Cb = 245.00", "0.7 0.8 0.8", "KS F 2506"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

// Opens four forms in a row from one menu. Each opening has to release the form before it, so only
// the last one is left to clean up.
TEST_F(GulgaeFormTest, TheShortcutMenuOpensEachPropertyForm)
{
    addGulgae();
    installAggregateForms();
    std::unique_ptr<QMenu> menu(shell::buildShortcutMenu());
    // Looks one level down, in the submenus of the menu, and gives the first entry with this
    // caption, or null if there is none.
    const auto entry = [&](const QString &caption) -> QAction * {
        for (QAction *group : menu->actions())
            if (group->menu())
                for (QAction *a : group->menu()->actions())
                    if (a->text() == caption)
                        return a;
        return nullptr;
    };
    const struct {
        const char *caption, *finame;
    } cases[] = {{"5.9.단위용적질량시험", "GUNIT"},
                 {"5.7.굵은골재실적율시험", "IPTEST"},
                 {"4.9. 입자모양판정실적율", "BUSUNIP"},
                 {"5.10.골재수정계수", "GULGAE"}};
    for (const auto &c : cases) {
        QAction *a = entry(QString::fromUtf8(c.caption));
        ASSERT_NE(a, nullptr) << c.caption;
        a->trigger();  // queued: the form opened before is released first
        // Runs the queued opening; before this finame would still name the previous form.
        QCoreApplication::processEvents();
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(c.finame)) << c.caption;
        EXPECT_TRUE(qobject_cast<documents::TestForm *>(pv().form_name.object())) << c.caption;
    }
    // Held in a QPointer because close may already delete the form, and the delete below must then
    // find null.
    QPointer<QObject> last = pv().form_name.object();
    if (auto *w = qobject_cast<QWidget *>(last.data()))
        w->close();
    delete last.data();
}

}  // namespace
