// The physical-property forms together (density, soundness, unit volume mass, particle shape,
// correction factor): what a form shows and prints belongs to the document it shows, so
// deleting that document leaves none of its results on the screen or for a print; on a
// first-run folder a new document shows and prints no verdict, and a user tabbing and clicking
// through the form changes nothing stored; every form fits the main window with nothing lying
// over anything else.
//
// Documents are those of each form's own test (see there for the worked values).
#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GulgaeForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/SoundnessForm.h"
#include "form_capture.h"
#include "form_checks.h"
#include "property_fixture.h"
#include "report_capture.h"

#include <QRegularExpression>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

class PropertyFormsTest : public aggregate::test::PropertyFormTest {
protected:
    // A filled document of each form (stored, the form opened on it), with what the form
    // fills for it.
    auto filledDocuments()
    {
        using Row = QList<QPair<QString, QVariant>>;
        struct Case {
            const char *form;
            std::function<void()> open;  // stores the document and opens the form on it
            QStringList labels;                             // labels the form fills
            QStringList boxes;                              // boxes without a field the form fills
            QStringList printValues;
            const char *layout;
        };
        return QList<Case>{
            {"agg40",
             [this] {
                 ensureDensityTable(fx.kdbf(), DensityMethod::Coarse);
                 addRow(QStringLiteral("AGG40"),
                          Row{{"docuno", kDoc}, {"gswt1", 1980.0}, {"gcsw1", 2010.0}, {"dswt1", 1762.0}, {"cwt1", 500.0},
                              {"won1", 20.0}, {"gswt2", 1975.0}, {"gcsw2", 2006.0}, {"dswt2", 1757.0}, {"cwt2", 500.0},
                              {"won2", 20.0}, {"gibiju", 2.5}, {"hubiju", 0.02}, {"gihub", 3.0}, {"huhub", 0.03}});
                 openForm<DensityForm>(DensityMethod::Coarse);
             },
             {"표건평균", "표건오차", "표건판정", "흡수평균", "흡수판정"},
             {},
             {"G11", "P1", "pan"},
             "AGG40"},
            {"sand",
             [this] {
                 ensureDensityTable(fx.kdbf(), DensityMethod::Fine);
                 addRow(QStringLiteral("SAND"),
                          Row{{"docuno", kDoc}, {"gswt1", 490.5}, {"gcsw1", 680.2}, {"dswt1", 500.0}, {"cwt1", 990.0},
                              {"won1", 20.0}, {"gswt2", 491.0}, {"gcsw2", 680.0}, {"dswt2", 500.0}, {"cwt2", 989.5},
                              {"won2", 20.0}, {"gibiju", 2.5}, {"hubiju", 0.02}, {"gihub", 3.0}, {"huhub", 0.03}});
                 openForm<DensityForm>(DensityMethod::Fine);
             },
             {"표건평균", "절건평균", "겉보기판정", "흡수평균"},
             {},
             {"G11", "p1", "jong_pan1"},
             "SAND"},
            {"gunit",
             [this] {
                 ensureGunitTable(fx.kdbf());
                 addRow(QStringLiteral("GUNIT"),
                          Row{{"docuno", kDoc}, {"cwwt1", 12.345}, {"cwt1", 2.345}, {"wat_on1", 20.0}, {"gcsw1", 17.5},
                              {"hubsu1", 1.2}, {"biju1", 2.65}, {"cwwt2", 12.4}, {"cwt2", 2.4}, {"wat_on2", 20.0},
                              {"gcsw2", 17.6}, {"hubsu2", 1.3}, {"biju2", 2.66}, {"gibiju", 1.5}, {"gihub", 57.0}});
                 openForm<GunitForm>();
             },
             {"물질량1", "용기계수2", "실적율1", "공극율2", "P8", "P10", "P13", "P14"},
             {"M1", "M2", "판정1", "판정2"},
             {"PAN", "PAN1"},
             "GUNIT"},
            {"iptest",
             [this] {
                 ensureIptestTable(fx.kdbf());
                 addRow(QStringLiteral("IPTEST"),
                          Row{{"docuno", kDoc}, {"ondo", 10.0}, {"syong1", 16.25}, {"yong1", 1.3}, {"t3", 2.60},
                              {"ondo1", 10.0}, {"syong2", 16.6}, {"yong2", 1.3}, {"t6", 2.65}, {"ip", 55.0}});
                 openForm<IptestForm>();
             },
             {"시료질량1", "단위용적2", "단위용적평균", "실적율평균", "판정"},
             {},
             {"WOUV2", "DOGS1", "TTP"},
             "IPTEST"},
            {"busunip",
             [this] {
                 ensureBusunipTable(fx.kdbf());
                 addRow(QStringLiteral("busunip"),
                          Row{{"docuno", kDoc}, {"cwwt1", 2.0}, {"cwt1", 1.0}, {"w_on1", 20.0}, {"gcsw1", 2.65},
                              {"aa2", 2.60}, {"wunit2", 0.5}, {"ubi", QStringLiteral("1.60")}, {"sbi", QStringLiteral("53")}});
                 openForm<BusunipForm>();
             },
             {"물무게1", "용기계수1", "단위중량1", "실적율1", "단위중량평균", "실적평균", "단위중량판정", "실적판정"},
             {},
             {"p8"},
             "BUSUNIP"},
            {"gulgae",
             [this] {
                 ensureGulgaeTable(fx.kdbf());
                 addRow(QStringLiteral("gulgae"), Row{{"docuno", kDoc}, {"g1", 7.0}, {"g2", 30.0}, {"g3", 840.0},
                                            {"g4", 1050.0}, {"m1", 50.0}, {"m2", 55.0}});
                 openForm<GulgaeForm>();
             },
             {"잔중량", "굵은중량", "계수1", "계수2", "평균"},
             {},
             {"V_계수1", "MM_AVE"},
             "GULGAE"},
        };
    }
};

TEST_F(PropertyFormsTest, ADeletedDocumentLeavesNoneOfItsResultsShownOrForAPrint)
{
    const auto cases = filledDocuments();
    prompter.answer = documents::Answer::Yes;  // "삭제 합니까?"
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        c.open();
        for (const QString &name : c.labels)
            ASSERT_NE(labelText(name).trimmed(), QString()) << name.toStdString();
        for (const QString &name : c.boxes)
            ASSERT_NE(shown(name), QString()) << name.toStdString();
        for (const QString &name : c.printValues)
            ASSERT_NE(pv().var(name).text().trimmed(), QString()) << name.toStdString();

        // The user deletes the shown document, the only one, through the delete dialog.
        aggregate::test::whenModal([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click(); });
        form->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        ASSERT_EQ(form->table().count(), 0);

        for (const QString &name : c.labels)
            EXPECT_EQ(labelText(name), QString()) << name.toStdString();
        for (const QString &name : c.boxes)
            EXPECT_EQ(shown(name), QString()) << name.toStdString();
        for (const QString &name : c.printValues)
            EXPECT_EQ(pv().var(name).text(), QString()) << name.toStdString();
        closeForm();
    }
}

// Every form of the family with its report layout and table, opened on a program folder.
struct FamilyForm {
    const char *name;
    const char *layout;
    const char *table;
    std::function<documents::TestForm *()> make;
};

const FamilyForm kFamily[] = {
    {"agg40", "AGG40", "AGG40", [] { return new DensityForm(DensityMethod::Coarse, shell::session()); }},
    {"sand", "SAND", "SAND", [] { return new DensityForm(DensityMethod::Fine, shell::session()); }},
    {"anjung", "ANJUNG", "ANJUNG", [] { return new SoundnessForm(SoundKind::Coarse, shell::session()); }},
    {"anjung2", "ANJUNG2", "ANJUNG2", [] { return new SoundnessForm(SoundKind::Fine, shell::session()); }},
    {"gunit", "GUNIT", "GUNIT", [] { return new GunitForm(shell::session()); }},
    {"iptest", "IPTEST", "IPTEST", [] { return new IptestForm(shell::session()); }},
    {"busunip", "BUSUNIP", "busunip", [] { return new BusunipForm(shell::session()); }},
    {"gulgae", "GULGAE", "gulgae", [] { return new GulgaeForm(shell::session()); }},
};

// A first-run program folder with the water-density seed the program ships.
class FirstRunFolder {
public:
    FirstRunFolder() : fx(folder.path())
    {
        QDir().mkpath(folder.file(QStringLiteral("seed")));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/seed/water_density.json"),
                    folder.file(QStringLiteral("seed/water_density.json")));
    }
    ~FirstRunFolder() { form.reset(); }

    documents::TestForm &open(const FamilyForm &f)
    {
        form.reset(f.make());
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // The quick print of the current document, as text without blanks.
    QString printed(const QString &layout)
    {
        if (!QFile::exists(folder.file(QStringLiteral("print/") + layout + QStringLiteral(".json"))))
            EXPECT_TRUE(fx.installLayout(QStringLiteral("print"), layout + QStringLiteral(".json")));
        vmz::test::PdfOutput output(folder.file(layout + QStringLiteral(".pdf")));
        QString failure;
        if (!vmz::test::quickPrintInto(*form, output, &failure)) {
            ADD_FAILURE() << failure.toStdString();
            return {};
        }
        return vmz::test::densePdfText(output.path());
    }

    vmz::test::TempFolder folder;
    aggregate::test::Newgr5Folder fx;
    std::unique_ptr<documents::TestForm> form;
};

TEST(PropertyForms, EveryFormFitsTheMainWindowWithNothingLyingOverAnythingElse)
{
    for (const FamilyForm &f : kFamily) {
        SCOPED_TRACE(f.name);
        FirstRunFolder run;
        documents::TestForm &form = run.open(f);
        EXPECT_TRUE(aggregate::test::kWorkArea.contains(aggregate::test::placedOnAFullHdScreen(form)))
            << form.frameGeometry().width() << "x" << form.frameGeometry().height();
        EXPECT_EQ(aggregate::test::overlapsOn(form), QStringList());
        form.close();
    }
}

TEST(PropertyForms, OnAFirstRunFolderANewDocumentShowsAndPrintsNoVerdictAndTabbingThroughChangesNothing)
{
    for (const FamilyForm &f : kFamily) {
        SCOPED_TRACE(f.name);
        FirstRunFolder run;
        aggregate::test::RecordingPrompter prompter;
        documents::ScopedDocumentPrompter scoped(&prompter);
        documents::TestForm &form = run.open(f);
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        ASSERT_EQ(form.table().count(), 1);
        EXPECT_EQ(aggregate::test::verdictsShown(form), QStringList());
        const QString printed = run.printed(QString::fromUtf8(f.layout));
        EXPECT_FALSE(aggregate::test::printsAVerdict(printed)) << printed.toStdString();
        EXPECT_EQ(aggregate::test::errorLogsIn(run.folder.path()), QStringList());

        // The user clicks into every box and tabs on, typing nothing.
        const qint64 stored = aggregate::test::revisionsOf(QString::fromUtf8(f.table));
        for (QLineEdit *box : form.findChildren<QLineEdit *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(aggregate::test::revisionsOf(QString::fromUtf8(f.table)), stored);
        EXPECT_FALSE(form.table().hasPending());
        EXPECT_EQ(aggregate::test::verdictsShown(form), QStringList());
        EXPECT_EQ(prompter.told, QStringList());
        EXPECT_EQ(aggregate::test::errorLogsIn(run.folder.path()), QStringList());
        form.close();
    }
}

}  // namespace

// The overall density verdict, printed only: the coarse certificate's one-blank word.
QString jongPan(const char *layout)
{
    return layout == std::string_view("AGG40") ? pv().var(QStringLiteral("jong_pan")).text() : QString();
}

// A filled document printed: every number its certificate prints is a text its screen shows
// (at the screen's decimals, rounded alike), and every verdict the certificate prints stands
// on the screen with its blanks.
TEST_F(PropertyFormsTest, EveryPrintedNumberAndVerdictIsTheScreens)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    for (const auto &c : filledDocuments()) {
        SCOPED_TRACE(c.form);
        c.open();
        QStringList shown;
        for (QLineEdit *e : form->findChildren<QLineEdit *>())
            shown << e->text().trimmed();
        for (QLabel *l : form->findChildren<QLabel *>())
            shown << l->text().trimmed();
        aggregate::test::PdfOutput output(folder.file(QStringLiteral("certificate.pdf")));
        aggregate::test::quickPrintDense(*form, folder.path(), QString::fromUtf8(c.layout), output,
                                         folder.file(QStringLiteral("certificate.pdf")));
        ASSERT_EQ(output.runs, 1);
        for (const QString &printed : std::as_const(output.texts)) {
            const QString t = printed.trimmed();
            if (t == kDoc || t.startsWith(u"2026") || !number.match(t).hasMatch())
                continue;  // the document number and the dates are the header's
            EXPECT_TRUE(shown.contains(t)) << "printed " << t.toStdString() << " is on no box";
        }
        static const QRegularExpression verdictWord(QStringLiteral("^(합 *격|불 *합 *격)$"));
        for (const QString &printed : std::as_const(output.texts))
            if (verdictWord.match(printed).hasMatch() && printed != jongPan(c.layout)) {
                EXPECT_TRUE(shown.contains(printed)) << "verdict '" << printed.toStdString() << "' is not on the screen";
            }
        closeForm();
    }
}
