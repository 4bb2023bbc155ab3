// The specified-mix look-up's grid typed into as a user does (the cell clicked, its text typed
// over, Enter): what reaches the shared mix table and what the user is told, the cell named by
// the row's code and the column heading; opening and closing the look-up stores nothing, and
// Escape closes it.
#include "mix/SpecifiedMixForm.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "recording_prompter.h"
#include "shell/prompts.h"

#include <QTableView>
#include <QTest>

using namespace vmz;
using namespace vmz::test;
using mix::SpecifiedMixForm;

namespace {

class Silent final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &, Icon) override {}
};

class MixBrowserCells : public MixTables {
protected:
    void SetUp() override
    {
        MixTables::SetUp();
        previous = shell::setPrompter(std::make_unique<Silent>());
        rows("MDATA", {{{"msx", "001"}, {"mname", "보통"}}});
        rows("MDESIGN", {{{"msx", "001"}, {"code", 7}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150},
                          {"g25", 1000}, {"sand", 800}, {"cement", 350}, {"water", 170}}});
        shell::pv().mmsx = "001";
    }
    void TearDown() override
    {
        form.reset();
        shell::setPrompter(std::move(previous));
        MixTables::TearDown();
    }
    SpecifiedMixForm &open()
    {
        form = std::make_unique<SpecifiedMixForm>(SpecifiedMixForm::Variant::Lookup);
        form->open();
        form->show();
        return *form;
    }
    int column(const QString &header)
    {
        QAbstractItemModel *m = form->grid()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header)
                return c;
        return -1;
    }
    double storedMix(const QString &field)
    {
        shell::session().slot(50).commit();
        return stored(QStringLiteral("SELECT %1 FROM MDESIGN WHERE _deleted = 0").arg(field)).value(0).value(0).toDouble();
    }

    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<shell::Prompter> previous;
    std::unique_ptr<SpecifiedMixForm> form;
};

TEST_F(MixBrowserCells, TypedCellsTakeNumbersOnlyNamedByCodeAndColumn)
{
    SpecifiedMixForm &f = open();
    struct Case {
        const char *header;
        const char *field;
        const char *typed;
        double stored;
        const char *said;  // "" for none
    } cases[] = {
        {"G1", "g25", "abc", 1000, "CODE 7 G1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"G1", "g25", "1e3", 1000, "CODE 7 G1: 숫자만 입력할 수 있습니다 (입력한 값 1e3)."},
        {"S1", "sand", "-5", 800, "CODE 7 S1: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"강도", "hcgd", "100", 24, "CODE 7 강도: 100 은(는) 입력할 수 있는 자리수(99.9)를 넘습니다."},
        {"C1", "cement", "360", 360, ""},
        {"W1", "water", "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + c.typed);
        prompter.messages.clear();
        typeIntoCell(f.grid(), f.grid()->model()->index(0, column(QString::fromUtf8(c.header))),
                     QString::fromUtf8(c.typed));
        EXPECT_EQ(storedMix(QString::fromUtf8(c.field)), c.stored);
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// A new folder's mix table has no tick column: the look-up opened and closed by Escape adds
// none (the table stays as the start made it); the first tick adds it and stores the tick.
TEST_F(MixBrowserCells, OpeningChangesNoTableEscapeClosesTheFirstTickAddsTheColumn)
{
    auto definition = [] { return shell::session().databasePtr(tables::kMixDb)->definition(QStringLiteral("MDESIGN")); };
    ASSERT_FALSE(definition().field(QStringLiteral("chk")));
    SpecifiedMixForm &f = open();
    EXPECT_FALSE(definition().field(QStringLiteral("chk"))) << "opening added the tick column";
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible()) << "Escape leaves the look-up open";
    EXPECT_FALSE(definition().field(QStringLiteral("chk")));

    SpecifiedMixForm &again = open();
    QAbstractItemModel *m = again.grid()->model();
    EXPECT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(definition().field(QStringLiteral("chk")));
    EXPECT_EQ(again.grid()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(stored(QStringLiteral("SELECT chk FROM MDESIGN")).value(0).value(0).toInt(), 1);
}

}  // namespace
