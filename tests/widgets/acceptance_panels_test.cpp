// The acceptance sheets ipdo1 and ipdo2 on a test host over an acceptance document and a JONG
// row: the item block binds its boxes to the document and runs the host's recompute, the
// grading block grades on its own clicks and leaves, back-calculates typed passing
// percentages and keeps its limits in JONG's buffer until the focus leaves the sheet.
#include "library_host.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "widgets/acceptance_panels.h"
#include "widgets/panels.h"
#include "widgets/sieve_panels.h"
#include "documents/FieldChoice.h"
#include "widgets/value_fields.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

namespace {

const QString kJudgeTip = QStringLiteral("여기를 클릭하면 계산및 합부 판정이 됩니다.!!!");

// The item fields the two sheets bind.
QList<store::FieldDef> itemFields(bool coarse)
{
    QList<store::FieldDef> f;
    for (const PanelMember &m : acceptanceItems(coarse ? QStringLiteral("ipdo1") : QStringLiteral("ipdo2"))->members)
        f << N(m.field.toUtf8().constData(), 6, 3);
    return f;
}

class AcceptanceSheetTest : public LibraryTest {
protected:
    // The host over GRADE25 (coarse) or GRADE5 on one document of specification "S1", whose
    // JONG row holds `limits` (row -> upper, lower); the sheet placed on it.
    AcceptanceSheetPanel &openSheet(bool coarse, const QList<std::tuple<int, int, int>> &limits,
                                    const QVariantMap &values = {})
    {
        boxes_ = coarse ? 10 : 8;
        QList<store::FieldDef> fields = itemFields(coarse);
        for (int k = 1; k <= boxes_; ++k)
            fields << N(QStringLiteral("JR%1").arg(k).toUtf8().constData(), 7, 1);
        QVariantMap spec{{QStringLiteral("code"), QStringLiteral("S1")}, {QStringLiteral("name"), QStringLiteral("규격")}};
        for (const auto &[row, upper, lower] : limits) {
            spec.insert(QStringLiteral("SA%1").arg(row), upper);
            spec.insert(QStringLiteral("HA%1").arg(row), lower);
        }
        rows(QStringLiteral("ZNQC_SDBF"), QStringLiteral("JONG"), {spec});
        QVariantMap document{{QStringLiteral("docuno"), QStringLiteral("2026122801")}, {QStringLiteral("j_code"), QStringLiteral("S1")}};
        document.insert(values);
        openHost({document}, coarse ? QStringLiteral("GRADE25") : QStringLiteral("GRADE5"), true, fields);
        ui::setFormMethod(host.get(), QStringLiteral("골재그래프표시"), [this] { grade(); });
        session->slot(4).first();
        sheet_ = static_cast<AcceptanceSheetPanel *>(
            host->place(createPanel(coarse ? QStringLiteral("ipdo1") : QStringLiteral("ipdo2"), *host)));
        host->refreshForm();
        return *sheet_;
    }
    // The host's grading: the sample mass and the passing percentages from the masses.
    void grade()
    {
        ++graded;
        SieveTablePanel *g = sheet_->grading();
        double total = 0;
        for (int k = 1; k <= boxes_; ++k)
            total += mass(k);
        host->showOnPage(g->sample(), total > 0 ? QString::number(total) : QString());
        double retained = 0;
        for (int k = 1; k <= boxes_; ++k) {
            retained += mass(k);
            host->showOnPage(g->passing(k),
                             total > 0 ? QString::number(text::roundHalfAway((total - retained) / total * 100, 1), 'f', 1) : QString());
        }
    }
    double mass(int k) { return host->table().number(QStringLiteral("JR%1").arg(k)); }
    QStringList storedSpec(const char *fields)
    {
        store::Session other;
        other.openDatabase(path, QStringLiteral("ZNQC_SDBF"), store::OpenMode::Existing);
        QStringList out;
        store::Cursor c(other.databasePtr(u"ZNQC_SDBF"), QStringLiteral("JONG"));
        for (const QString &f : QString::fromUtf8(fields).split(u','))
            out << QString::number(c.number(f));
        return out;
    }
    void click(const QString &name)
    {
        auto *w = sheet_->findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }

    AcceptanceSheetPanel *sheet_ = nullptr;
    int boxes_ = 0;
    int graded = 0;
};

}  // namespace

// The item blocks as tables: each box binds its document field (the acceptance forms' member
// names), every box and label of the block judges on a click, three coarse rows are hidden.
TEST(AcceptanceTables, ItemMembersBindTheirFields)
{
    const struct {
        const char *cls, *member, *field;
    } cases[] = {
        {"ipdo1", "기절건", "G_JGUN"},  {"ipdo1", "겉보기2", "GUDBOGI2"}, {"ipdo1", "기입형", "G_IP"},
        {"ipdo1", "기실적", "G_sil"},   {"ipdo1", "실적율1", "SILJUK1"},  {"ipdo1", "안정성1", "ANJUNG1"},
        {"ipdo1", "석편2", "YUNSUK2"},  {"ipdo2", "안정1", "anjung1"},    {"ipdo2", "기염분", "G_yUM"},
        {"ipdo2", "점토2", "jumto2"},   {"ipdo2", "기겉보", "G_GGUN"},    {"ipdo2", "체통과1", "TONG1"},
    };
    for (const auto &c : cases) {
        const PanelSpec *spec = acceptanceItems(QString::fromUtf8(c.cls));
        ASSERT_NE(spec, nullptr) << c.cls;
        QString field = QStringLiteral("<no member>");
        for (const PanelMember &m : spec->members)
            if (m.name == QString::fromUtf8(c.member))
                field = m.field;
        EXPECT_EQ(field, QString::fromUtf8(c.field)) << c.cls << " " << c.member;
    }
    const struct {
        const char *cls;
        int boxes, labels, hiddenBoxes;
    } counts[] = {{"ipdo1", 36, 24, 9}, {"ipdo2", 27, 19, 0}};
    for (const auto &c : counts) {
        SCOPED_TRACE(c.cls);
        const PanelSpec *spec = acceptanceItems(QString::fromUtf8(c.cls));
        int hidden = 0;
        QSet<QString> names;
        for (const PanelMember &m : spec->members) {
            names.insert(m.name);
            EXPECT_EQ(m.tooltip, kJudgeTip) << m.name.toStdString();
            EXPECT_EQ(m.onLeave, PanelStep::Recompute) << m.name.toStdString();
            EXPECT_EQ(m.onClick, PanelStep::Recompute) << m.name.toStdString();
            EXPECT_TRUE(m.mask.isEmpty());
            hidden += m.hidden;
        }
        EXPECT_EQ(int(names.size()), c.boxes);
        EXPECT_EQ(hidden, c.hiddenBoxes);
        int named = 0;
        for (const PanelLabel &l : spec->labels)
            if (!l.name.isEmpty()) {
                ++named;
                EXPECT_EQ(l.tooltip, kJudgeTip) << l.name.toStdString();
                EXPECT_EQ(l.onClick, PanelStep::Recompute) << l.name.toStdString();
            }
        EXPECT_EQ(named, c.labels);
    }
    EXPECT_EQ(acceptanceItems(QStringLiteral("nipdo25")), nullptr);
}

// Typed test values and limits go into their fields and recompute; a sign is refused and
// nothing written; a click into a box or on a mean or verdict label recomputes; the hidden
// rows show nothing but keep their values; the organic picker stores its word.
TEST_F(AcceptanceSheetTest, ItemBoxesStoreOrRefuseAndJudgeThroughTheHost)
{
    AcceptanceSheetPanel &sheet = openSheet(true, {{4, 90, 60}}, {{QStringLiteral("GUDBOGI1"), 2.655}});
    EXPECT_EQ(sheet.objectName(), QStringLiteral("ipdo11"));
    const struct {
        const char *box, *typed, *field;
        double stored;
        bool refused;
    } cases[] = {
        {"절건1", "2.61", "JULGUN1", 2.61, false},
        {"기흡수", "3", "G_HUB", 3, false},
        {"흡수2", "-1.2", "HUBSU2", 0, true},
        {"석편1", "abc", "YUNSUK1", 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        prompter.messages.clear();
        // Counted from the box: the focus leaving the box before recomputes on its own.
        sheet.findChild<QLineEdit *>(QString::fromUtf8(c.box))->setFocus();
        QApplication::processEvents();
        const int before = host->computed;
        typeAndEnter(sheet, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(host->table().number(QString::fromUtf8(c.field)), c.stored);
        EXPECT_EQ(prompter.messages.size(), c.refused ? 1 : 0);
        EXPECT_EQ(host->computed > before, !c.refused);
    }
    for (const char *clicked : {"기안정", "마모2", "석편평", "입판"}) {
        SCOPED_TRACE(clicked);
        const int before = host->computed;
        click(QString::fromUtf8(clicked));
        EXPECT_GT(host->computed, before);
    }
    auto *hiddenBox = sheet.findChild<QLineEdit *>(QStringLiteral("겉보기1"));
    ASSERT_NE(hiddenBox, nullptr);
    EXPECT_FALSE(hiddenBox->isVisibleTo(&sheet));
    EXPECT_EQ(hiddenBox->text(), QStringLiteral("2.655"));
    EXPECT_TRUE(sheet.findChild<QLineEdit *>(QStringLiteral("절건1"))->isVisibleTo(&sheet));
    host->s_save();
    EXPECT_EQ(stored(QStringLiteral("SELECT GUDBOGI1, JULGUN1 FROM GRADE25")), QStringList{"2.655|2.61"});

    TearDown();
    SetUp();
    AcceptanceSheetPanel &fine = openSheet(false, {{2, 100, 90}});
    ASSERT_NE(fine.organic(), nullptr);
    EXPECT_EQ(fine.organic()->objectName(), QStringLiteral("유기불순물1"));
    const int before = host->computed;
    click(QStringLiteral("유기판"));
    EXPECT_GT(host->computed, before);
    const int chosen = host->computed;
    fine.organic()->list()->choose(1);
    EXPECT_GT(host->computed, chosen);
    EXPECT_EQ(doc("YUPAN"), QStringLiteral("진하다"));
    EXPECT_EQ(fine.organic()->list()->currentIndex(), 1);  // shown again after the recompute
    EXPECT_EQ(host->table().number(u"yu_code"), 2);
    EXPECT_EQ(shell::pv().var(QStringLiteral("pan_yugi")).text(), QStringLiteral("불합격"));
}

// ipdo1: a mass typed on row 5 or 6 is kept without grading, a click on either grades, a
// click on another row does not, a mass typed there grades; ipdo2 grades on every click.
TEST_F(AcceptanceSheetTest, MassRowsGradeOnTheirOwnEvents)
{
    AcceptanceSheetPanel &coarse = openSheet(true, {});
    const struct {
        const char *step, *box;
        bool grades;
    } steps[] = {
        {"type", "남은량5", false}, {"type", "남은량6", false}, {"click", "남은량6", true},
        {"click", "남은량4", false}, {"type", "남은량4", true},  {"click", "남은량5", true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::string(s.step) + " " + s.box);
        const int before = graded;
        if (QByteArray(s.step) == "type")
            typeAndEnter(coarse, QString::fromUtf8(s.box), QStringLiteral("120"));
        else
            click(QString::fromUtf8(s.box));
        EXPECT_EQ(graded > before, s.grades);
    }
    EXPECT_DOUBLE_EQ(mass(5), 120);
    EXPECT_DOUBLE_EQ(mass(6), 120);
    EXPECT_EQ(boxText(coarse, QStringLiteral("시료량")), QStringLiteral("360"));
    typeAndEnter(coarse, QStringLiteral("남은량10"), QStringLiteral("12345"));
    EXPECT_EQ(prompter.messages.size(), 1);  // the pan takes 9999.9 at most
    EXPECT_DOUBLE_EQ(mass(10), 0);

    TearDown();
    SetUp();
    AcceptanceSheetPanel &fine = openSheet(false, {});
    const int before = graded;
    click(QStringLiteral("남은량3"));
    EXPECT_EQ(graded, before + 1);
    typeAndEnter(fine, QStringLiteral("남은량8"), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(mass(8), 12345);  // the fine pan takes 99999.9
}

// The sample mass is no reading of the document: passing the focus through it, Enter on it
// unchanged and a typed sample mass run nothing (no recompute, no grading, no save).
TEST_F(AcceptanceSheetTest, PassingThroughTheSampleMassRunsNothing)
{
    for (const bool coarse : {true, false}) {
        SCOPED_TRACE(coarse ? "ipdo1" : "ipdo2");
        AcceptanceSheetPanel &sheet = openSheet(coarse, {}, {{QStringLiteral("JR2"), 20.5}});
        click(QStringLiteral("남은량1"));  // the host shows the sample mass
        QLineEdit *sample = sheet.grading()->sample();
        ASSERT_NE(sample, nullptr);
        focusFromTo(host->grid());
        const int computed = host->computed, grades = graded;
        focusFromTo(sample);
        QTest::keyClick(sample, Qt::Key_Return);
        focusFromTo(host->grid());
        EXPECT_EQ(host->computed, computed);
        EXPECT_EQ(graded, grades);
        typeAndEnter(sheet, QStringLiteral("시료량"), QStringLiteral("499"));
        focusFromTo(host->grid());
        EXPECT_EQ(host->computed, computed);
        EXPECT_EQ(boxText(sheet, QStringLiteral("시료량")), QStringLiteral("499"));
        EXPECT_FALSE(host->table().hasPending());
        TearDown();
        SetUp();
    }
}

// Typed passing percentages back-calculate the masses through the sheet in whole grams, the
// pan the rest, the rising limit zeroed; the coarse sheet saves the document, the fine one
// does not. A click rewrites nothing (ipdo1 runs nothing on a click, ipdo2 only over typing).
TEST_F(AcceptanceSheetTest, TypedPassingBackCalculatesThroughTheSheet)
{
    AcceptanceSheetPanel &coarse = openSheet(true, {{2, 50, 0}, {3, 100, 95}, {4, 90, 60}});
    typeAndEnter(coarse, QStringLiteral("시료량"), QStringLiteral("4999"));
    typeAndEnter(coarse, QStringLiteral("통과율4"), QStringLiteral("76"));
    typeAndEnter(coarse, QStringLiteral("통과율3"), QStringLiteral("98"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    // 4999 x 2 % = 99.98 -> 100; 4999 x 24 % - 100 = 1099.76 -> 1100; the pan 4999 - 1200.
    const double expected[] = {0, 0, 100, 1100, 0, 0, 0, 0, 0, 3799};
    for (int k = 1; k <= 10; ++k)
        EXPECT_DOUBLE_EQ(mass(k), expected[k - 1]) << "JR" << k;
    EXPECT_EQ(stored(QStringLiteral("SELECT JR4, JR10 FROM GRADE25")), QStringList{"1100|3799"});
    EXPECT_EQ(session->slot(4).number(u"SA2"), 0);
    EXPECT_EQ(boxText(coarse, QStringLiteral("상한2")), QStringLiteral("0"));
    // Typing into 통과율3 and clicking it again hands nothing over on the coarse sheet.
    typeAndEnter(coarse, QStringLiteral("남은량3"), QStringLiteral("150.5"));
    QLineEdit *passing = coarse.grading()->passing(3);
    passing->setFocus();
    QTest::keyClicks(passing, QStringLiteral("50"));
    QTest::mouseClick(passing, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(mass(3), 150.5);

    TearDown();
    SetUp();
    AcceptanceSheetPanel &fine = openSheet(false, {{2, 100, 90}, {3, 100, 80}}, {{QStringLiteral("JR2"), 20.5}});
    click(QStringLiteral("남은량1"));  // the host shows its percentages
    EXPECT_EQ(boxText(fine, QStringLiteral("통과율2")), QStringLiteral("0.0"));
    typeAndEnter(fine, QStringLiteral("시료량"), QStringLiteral("499"));
    click(QStringLiteral("통과율2"));  // not typed: the masses stay as measured
    EXPECT_DOUBLE_EQ(mass(2), 20.5);
    typeAndEnter(fine, QStringLiteral("통과율2"), QStringLiteral("95"));
    typeAndEnter(fine, QStringLiteral("통과율3"), QStringLiteral("85"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    // 499 x 5 % = 24.95 -> 25; 499 x 15 % - 25 = 49.85 -> 50; the pan 499 - 75.
    EXPECT_DOUBLE_EQ(mass(2), 25);
    EXPECT_DOUBLE_EQ(mass(3), 50);
    EXPECT_DOUBLE_EQ(mass(8), 424);
}

// Grading limits: whole percent, checked; kept in JONG's buffer while the focus moves inside
// the sheet, committed when it leaves the sheet; a held lock keeps them pending with
// "저장 대기" until the next leave.
TEST_F(AcceptanceSheetTest, LimitsAreCommittedWhenTheFocusLeavesTheSheet)
{
    AcceptanceSheetPanel &sheet = openSheet(true, {{4, 90, 60}});
    EXPECT_EQ(boxText(sheet, QStringLiteral("상한4")), QStringLiteral("90"));
    for (const char *refused : {"120", "12.5"}) {
        SCOPED_TRACE(refused);
        prompter.messages.clear();
        typeAndEnter(sheet, QStringLiteral("상한4"), QString::fromUtf8(refused));
        EXPECT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(boxText(sheet, QStringLiteral("상한4")), QStringLiteral("90"));
    }
    typeAndEnter(sheet, QStringLiteral("하한4"), QStringLiteral("95"));
    EXPECT_EQ(session->slot(4).number(u"HA4"), 60);
    prompter.messages.clear();

    const int computed = host->computed;
    typeAndEnter(sheet, QStringLiteral("하한4"), QStringLiteral("65"));
    EXPECT_EQ(host->computed, computed);  // a limit left runs nothing
    EXPECT_EQ(session->slot(4).number(u"HA4"), 65);
    focusFromTo(sheet.findChild<QLineEdit *>(QStringLiteral("절건1")));
    EXPECT_EQ(storedSpec("HA4"), QStringList{"60"});
    focusFromTo(host->grid());
    EXPECT_EQ(storedSpec("HA4"), QStringList{"65"});

    store::Session other;
    auto &db = other.openDatabase(path, QStringLiteral("ZNQC_SDBF"), store::OpenMode::Existing);
    db.backend().execute("BEGIN IMMEDIATE");
    typeAndEnter(sheet, QStringLiteral("상한4"), QStringLiteral("95"));
    focusFromTo(host->grid());
    QLabel *waiting = sheet.grading()->waitingNotice();
    EXPECT_TRUE(waiting->isVisibleTo(&sheet));
    EXPECT_EQ(waiting->text(), QStringLiteral("저장 대기"));
    db.backend().rollback();
    EXPECT_EQ(storedSpec("SA4"), QStringList{"90"});
    focusFromTo(sheet.findChild<QLineEdit *>(QStringLiteral("상한4")));
    focusFromTo(host->grid());
    EXPECT_EQ(storedSpec("SA4"), QStringList{"95"});
    EXPECT_FALSE(waiting->isVisibleTo(&sheet));
}
