// The mix cost form driven offscreen over the mix tables: a mix chosen by its code gives the
// line costs and the total, "연속입력" adds a row of the same number, a signed price is refused.
#include "documents/document_prompts.h"
#include "mix/MwongaForm.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "shell/db_open.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

class MixCostForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        store::Database &db = session().openDatabase(dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            db.createTable(spec.def);
        shell::mdbf_open();
        store::Cursor series(session().databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        series.append();
        series.setValue(u"msx", "001");
        series.commit();
        store::Cursor mixes(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        for (const QVariantMap &row :
             {QVariantMap{{"msx", "001"}, {"code", 1}, {"g25", 950.0}, {"sand", 820.0}, {"cement", 330.0}, {"adm", 2.31}},
              QVariantMap{{"msx", "001"}, {"code", 2}, {"g25", 1000.0}, {"cement", 350.04}, {"adm", 2.346}}}) {
            mixes.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                mixes.setValue(it.key(), it.value());
        }
        mixes.commit();
        for (int slot = 50; slot <= 69; ++slot)
            if (session().isOpen(slot))
                session().slot(slot).refresh();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        program.reset();
        ui::RibbonSettings::destroy();
    }
    mix::MwongaForm &open()
    {
        form = std::make_unique<mix::MwongaForm>(session());
        form->setToday([] { return QDate(2026, 12, 28); });
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void type(const QString &box, const QString &text) { typeAndEnter(*form, box, text); }
    // The mix code is taken as the focus leaves its box.
    void pickCode(const QString &code)
    {
        type(QStringLiteral("순번"), code);
        QTest::keyClick(form->findChild<QLineEdit *>(QStringLiteral("순번")), Qt::Key_Tab);
    }
    QString shown(const QString &box) { return boxText(*form, box); }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<mix::MwongaForm> form;
};

TEST_F(MixCostForm, ChosenMixGivesLineCostsAndTotal)
{
    auto &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_TRUE(f.table().onRow());
    EXPECT_EQ(f.table().text(u"msx").trimmed(), QStringLiteral("1"));  // an empty series starts at 1
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("Qprint")));
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("연속입력")));

    pickCode(QStringLiteral("1"));
    for (const auto &[box, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"골재1", "1600"}, {"g1g", "15000"}, {"s1g", "18000"}, {"c1g", "85"}, {"ag1", "1200"}})
        type(QString::fromUtf8(box), QString::fromUtf8(value));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(pv().ssno.number(), 1);
    EXPECT_EQ(f.table().text(u"s1"), QStringLiteral(" 950.0"));
    EXPECT_EQ(f.table().text(u"san1"), QStringLiteral("  8,906"));
    EXPECT_EQ(f.table().text(u"san4"), QStringLiteral("  9,840"));  // unit mass 0: at 1500, shown
    EXPECT_EQ(f.table().text(u"san7"), QStringLiteral(" 28,050"));
    EXPECT_EQ(f.table().text(u"san11"), QStringLiteral("  2,772"));
    EXPECT_EQ(f.table().number(u"t_wonga"), 49568.25);
    EXPECT_EQ(shown(QStringLiteral("원가")).trimmed(), QStringLiteral("49,568"));
    EXPECT_EQ(pv().var(QStringLiteral("SAN")).textAt(1), QStringLiteral("  8,906"));
    EXPECT_EQ(pv().var(QStringLiteral("dan")).numberAt(7), 85);
    EXPECT_EQ(pv().var(QStringLiteral("T_WONGA")).number(), 49568.25);

    // A signed price is refused; nothing is written.
    prompter.messages.clear();
    type(QStringLiteral("c1g"), QStringLiteral("-85"));
    EXPECT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(f.table().number(u"c1g"), 85);

    // "연속입력": a second row of the same number; another mix changes only that row.
    const QString number = f.table().text(u"docuno").trimmed();
    const qint64 firstRow = f.table().recno();
    f.findChild<QPushButton *>(QStringLiteral("연속입력"))->click();
    ASSERT_NE(f.table().recno(), firstRow);
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), number);
    EXPECT_EQ(f.table().number(u"c1g"), 85);
    pickCode(QStringLiteral("2"));
    EXPECT_EQ(f.table().number(u"sno"), 2) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(f.table().text(u"s7"), QStringLiteral(" 350.0"));
    EXPECT_EQ(f.table().text(u"san7"), QStringLiteral(" 29,750"));  // 350.0 × 85
    EXPECT_EQ(f.table().text(u"s11"), QStringLiteral(" 2.35"));
    EXPECT_EQ(f.table().valueOf(firstRow, u"san7").toString(), QStringLiteral(" 28,050"));
}

}  // namespace
}  // namespace vmz::test
