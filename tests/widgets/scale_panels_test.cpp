// The batching-scale panels j_ha, j_ha1 and j_ha2 on a test host over the static-load test's
// own table. The host fills their result boxes by name, block by block in the order the
// panels' users number them, as a host written against the panels would.
#include "counting_host.h"

#include "weighing/JungForm.h"
#include "weighing/StaticLoadPage.h"
#include "weighing/scale_check_calc.h"
#include "widgets/scale_panels.h"

#include <QLabel>

namespace vmz::test {
namespace {

// The scales of each panel by block: block b holds Text<12(b - 1) + 1> onwards.
const std::map<QString, QStringList> kBlocks = {
    {QStringLiteral("j_ha"), {"G1", "G2", "G3", "S3", "S1", "S2"}},
    {QStringLiteral("j_ha1"), {"C1", "C2", "C3", "W1", "W2"}},
    {QStringLiteral("j_ha2"), {"AD1", "AD2", "AD3", "AD4", "AD5", "AD6"}},
};

QString textBox(int number)
{
    return QStringLiteral("Text%1").arg(number);
}

// Counts its recomputes, then judges every step and writes the texts into the placed panels.
class ScaleHost : public CountingHost {
public:
    using CountingHost::CountingHost;
    std::map<QString, QWidget *> panels;

protected:
    void compute() override
    {
        CountingHost::compute();
        store::Cursor &c = table();
        const weighing::StaticSteps steps = weighing::judgeStaticLoad([&c](const QString &f) { return c.number(f); });
        for (const auto &[cls, panel] : panels) {
            const QStringList &scales = kBlocks.at(cls);
            for (int b = 1; b <= scales.size(); ++b) {
                size_t index = 0;
                while (weighing::staticScales()[index].code != scales[b - 1])
                    ++index;
                for (int i = 1; i <= weighing::kStaticSteps; ++i) {
                    const weighing::StaticStep &s = steps[index][size_t(i - 1)];
                    showOnPage(panel->findChild<QLineEdit *>(textBox(12 * (b - 1) + i)), s.error);
                    showOnPage(panel->findChild<QLineEdit *>(textBox(12 * (b - 1) + 6 + i)), s.verdict);
                }
            }
        }
    }
};

class ScalePanels : public LibraryTest {
protected:
    void TearDown() override
    {
        scaleHost.reset();
        LibraryTest::TearDown();
    }

    // The host over JUNG with one document, the three panels placed one below the other.
    ScaleHost &openHost()
    {
        session->database(u"ZNQC_KDBF")->createTable(weighing::jungTableDef());
        rows(QStringLiteral("ZNQC_KDBF"), QStringLiteral("JUNG"), {{{QStringLiteral("docuno"), QStringLiteral("2026122801")}}});
        scaleHost = std::make_unique<ScaleHost>(QStringLiteral("jung"), *session);
        ScaleHost &h = *scaleHost;
        h.open();
        int y = 4;
        for (const QString &cls : widgets::scalePanelClasses()) {
            QWidget *panel = widgets::createScalePanel(cls, h);
            EXPECT_NE(panel, nullptr) << cls.toStdString();
            panel->move(4, y);
            panel->adjustSize();
            y += panel->height() + 8;
            h.panels[cls] = panel;
        }
        h.resize(1040, y + 120);
        h.show();
        h.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&h));
        h.calls.clear();
        h.slotsSeen.clear();
        return h;
    }
    QLineEdit *box(const QString &cls, const QString &name) { return scaleHost->panels.at(cls)->findChild<QLineEdit *>(name); }
    // The caption of the block holding `member`.
    QString blockOf(const QString &cls, const QString &member)
    {
        QLineEdit *e = box(cls, member);
        if (!e)
            return QStringLiteral("<no %1>").arg(member);
        for (QLabel *l : e->parentWidget()->findChildren<QLabel *>())
            if (l->text().contains(u'['))
                return l->text();
        return QStringLiteral("<no caption>");
    }
    static bool cyan(QLineEdit *e) { return e->styleSheet().contains(QStringLiteral("128, 255, 255")); }

    std::unique_ptr<ScaleHost> scaleHost;
};

// Every block's boxes by their number, the sixth step typed like the others, and each edit
// one recompute of the host that fills the boxes named for the block.
TEST_F(ScalePanels, EachEditRecomputesOnceAndFillsTheBlocksNumberedBoxes)
{
    ScaleHost &h = openHost();
    struct Case {
        const char *cls, *caption, *set, *reading, *limit;
        const char *typed[3];  // set load, reading, permitted error
        int error, verdict;    // the boxes' numbers
        const char *errorText, *verdictText;
    } cases[] = {
        {"j_ha", "골재1 [G1]", "SG16", "G16", "GIG1", {"200", "203", "1"}, 6, 12, " 1.50", "불합"},
        // The sand scale 3 is block 4; an error equal to the limit passes.
        {"j_ha", "잔골재3 [S3]", "SS33", "S33", "GIS3", {"100", "101", "1"}, 39, 45, " 1.00", "합격"},
        {"j_ha", "잔골재1 [S1]", "SS11", "S11", "GIS1", {"50", "49", "2"}, 49, 55, "-2.00", "합격"},
        {"j_ha", "잔골재2 [S2]", "SS26", "S26", "GIS2", {"80", "79", "1"}, 66, 72, "-1.25", "불합"},
        {"j_ha1", "시멘트3 [C3]", "SC32", "C32", "GIC3", {"400", "402", "1"}, 26, 32, " 0.50", "합격"},
        // The water scales follow the cements directly and take the water words.
        {"j_ha1", "물1 [W1]", "SW11", "W11", "GIW1", {"100", "98", "1"}, 37, 43, "-2.00", "불합격"},
        {"j_ha1", "물2 [W2]", "SW26", "W26", "GIW2", {"50", "49.5", "1"}, 54, 60, "-1.00", "합  격"},
        {"j_ha2", "혼화제4 [AD4]", "SA43", "A43", "GIA4", {"10", "10.1", "1"}, 39, 45, " 1.00", "합격"},
        {"j_ha2", "혼화제6 [AD6]", "SA66", "A66", "GIA6", {"20", "20.5", "2"}, 66, 72, " 2.50", "불합"},
    };
    for (const Case &c : cases) {
        const QString cls = QString::fromUtf8(c.cls);
        SCOPED_TRACE(std::string(c.cls) + " " + c.set);
        const QString fields[3] = {QString::fromUtf8(c.set), QString::fromUtf8(c.reading), QString::fromUtf8(c.limit)};
        for (int k = 0; k < 3; ++k) {
            QLineEdit *e = box(cls, fields[k]);
            ASSERT_NE(e, nullptr) << fields[k].toStdString();
            EXPECT_TRUE(e->isVisibleTo(&h) && e->isEnabled() && !e->isReadOnly());
            EXPECT_EQ(blockOf(cls, fields[k]), QString::fromUtf8(c.caption));
            focusFromTo(e);  // leaving the box before is a recompute of its own
            h.calls.clear();
            h.slotsSeen.clear();
            typeInto(e, QString::fromUtf8(c.typed[k]));
            EXPECT_EQ(h.computed(), 1) << fields[k].toStdString();
            EXPECT_EQ(h.slotsSeen, QList<int>{1});
            EXPECT_EQ(h.table().number(fields[k]), QString::fromUtf8(c.typed[k]).toDouble());
        }
        EXPECT_EQ(blockOf(cls, textBox(c.error)), QString::fromUtf8(c.caption));
        EXPECT_EQ(blockOf(cls, textBox(c.verdict)), QString::fromUtf8(c.caption));
        EXPECT_EQ(box(cls, textBox(c.error))->text(), QString::fromUtf8(c.errorText));
        EXPECT_EQ(box(cls, textBox(c.verdict))->text(), QString::fromUtf8(c.verdictText));
    }
    // The panels as filled, to be looked at.
    QDir().mkpath(QStringLiteral("/tmp/vmz-scale-panels"));
    for (const auto &[cls, panel] : h.panels)
        EXPECT_TRUE(panel->grab().save(QStringLiteral("/tmp/vmz-scale-panels/%1.png").arg(cls)));
}

// The members of each panel: j_ha1 has five blocks, no cement scale 4, and ends at Text60;
// every step of every block shows.
TEST_F(ScalePanels, EachPanelHoldsItsBlocksInOrder)
{
    openHost();
    const struct {
        const char *cls;
        QStringList captions;
        int labels, entries, results;
    } panels[] = {
        {"j_ha", {"골재1 [G1]", "골재2 [G2]", "골재3 [G3]", "잔골재3 [S3]", "잔골재1 [S1]", "잔골재2 [S2]"}, 54, 78, 72},
        {"j_ha1", {"시멘트1 [C1]", "시멘트2 [C2]", "시멘트3 [C3]", "물1 [W1]", "물2 [W2]"}, 45, 65, 60},
        {"j_ha2", {"혼화제1 [AD1]", "혼화제2 [AD2]", "혼화제3 [AD3]", "혼화제4 [AD4]", "혼화제5 [AD5]", "혼화제6 [AD6]"}, 54, 78, 72},
    };
    for (const auto &p : panels) {
        const QString cls = QString::fromUtf8(p.cls);
        SCOPED_TRACE(p.cls);
        QWidget *panel = scaleHost->panels.at(cls);
        EXPECT_EQ(panel->objectName(), cls + QStringLiteral("1"));
        QStringList captions;
        for (int b = 1; b <= p.captions.size(); ++b)
            captions << blockOf(cls, textBox(12 * (b - 1) + 1));
        EXPECT_EQ(captions, p.captions);
        int entries = 0, results = 0;
        for (QLineEdit *e : panel->findChildren<QLineEdit *>()) {
            ++(e->objectName().startsWith(u"Text") ? results : entries);
            EXPECT_TRUE(e->isVisibleTo(panel)) << e->objectName().toStdString();
        }
        EXPECT_EQ(entries, p.entries);
        EXPECT_EQ(results, p.results);
        EXPECT_EQ(int(panel->findChildren<QLabel *>().size()), p.labels);
        EXPECT_NE(box(cls, textBox(p.results)), nullptr);
        EXPECT_EQ(box(cls, textBox(p.results + 1)), nullptr);
    }
    for (const char *name : {"SG41", "G41", "GIC4", "C4오차1", "C4PA1"})
        EXPECT_EQ(scaleHost->findChild<QLineEdit *>(QString::fromUtf8(name)), nullptr) << name;
}

// Entries take the focus colour and recompute when left; result boxes take no colour, run
// nothing, and what is typed there is stored nowhere and replaced at the next recompute.
TEST_F(ScalePanels, ResultBoxesAreThePanelsUsersOwn)
{
    ScaleHost &h = openHost();
    typeInto(box(QStringLiteral("j_ha2"), QStringLiteral("SA11")), QStringLiteral("10"));
    typeInto(box(QStringLiteral("j_ha2"), QStringLiteral("A11")), QStringLiteral("10.2"));
    // A permitted error and a step given: blank ones show nothing to select.
    typeInto(box(QStringLiteral("j_ha2"), QStringLiteral("GIA1")), QStringLiteral("0.5"));
    typeInto(box(QStringLiteral("j_ha"), QStringLiteral("SG11")), QStringLiteral("10"));
    const struct {
        const char *cls, *box;
        bool tinted;
        int recomputes;
    } cases[] = {{"j_ha2", "GIA1", true, 1}, {"j_ha", "SG11", true, 1}, {"j_ha2", "Text1", false, 0},
                 {"j_ha2", "Text7", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *e = box(QString::fromUtf8(c.cls), QString::fromUtf8(c.box));
        ASSERT_NE(e, nullptr);
        focusFromTo(e);
        EXPECT_EQ(cyan(e), c.tinted);
        ASSERT_FALSE(e->text().isEmpty());
        EXPECT_EQ(e->selectedText() == e->text(), c.tinted);
        h.calls.clear();
        // Typed over and left with Tab, as a user moves on.
        QTest::keyClicks(e, QStringLiteral("9"));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_FALSE(e->hasFocus());
        EXPECT_FALSE(cyan(e));
        EXPECT_EQ(h.computed(), c.recomputes);
    }
    // Nothing selected the result's text: the typing went after it.
    EXPECT_EQ(box(QStringLiteral("j_ha2"), QStringLiteral("Text1"))->text(), QStringLiteral(" 2.009"));
    EXPECT_FALSE(h.table().hasPending());
    // The next recompute writes the host's texts again (the limit is now 9 %).
    typeInto(box(QStringLiteral("j_ha2"), QStringLiteral("GIA1")), QStringLiteral("1"));
    EXPECT_EQ(box(QStringLiteral("j_ha2"), QStringLiteral("Text1"))->text(), QStringLiteral(" 2.00"));
    EXPECT_EQ(box(QStringLiteral("j_ha2"), QStringLiteral("Text7"))->text(), QStringLiteral("불합"));
}

}  // namespace
}  // namespace vmz::test
