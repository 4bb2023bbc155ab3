// The lookup form's transfers against SQLite ODBC peers: the server, the panels' files, the
// copy into another series, the slump restore and the import buttons.
#include "specified_mix_fixture.h"

namespace vmz::test {
namespace {

// Gives each test two peer databases with the plant tables, the global handles through which the
// form reaches them, and codes 12 to 14 in series 001 as rows 0 to 2.
class LookupTransfers : public SpecifiedMixForms {
protected:
    // The file paths come from the base class's folder, which is constructed before these members.
    OdbcPeer sales{folder.file("sales.db")};
    OdbcPeer quality{folder.file("quality.db")};
    void SetUp() override
    {
        SpecifiedMixForms::SetUp();
        createPlantTables(sales, quality);
        // The handles are set before a test opens the form: nhnd2 leads to the sales database and
        // nhnd1 to the quality database.
        pv().nhnd2 = sales.handle();
        pv().nhnd1 = quality.handle();
        mixes("001", {12, 13, 14}, {{"g25", 800}});
    }
};

TEST_F(LookupTransfers, TheServerTransferSendsTheTickedRowsAndClearsTheTicks)
{
    open();
    click("출하전송");
    EXPECT_EQ(prompts->told.last(), "체크된 배합이 없습니다.");
    // Rows 0 and 2 are codes 12 and 14. The gap shows that only ticked rows are sent, so the
    // second sales code must be "0014".
    tick(0);
    tick(2);
    prompts->answers = {false};
    click("출하전송");
    // The count is padded to four places, hence the three blanks before the 2.
    EXPECT_EQ(prompts->asked.last(), "001번 배합의 선택한 규격 및 재료량을 출하로 전송합니다.(   2개)");
    EXPECT_TRUE(sales.rows("SELECT * FROM ksms140").isEmpty());
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{1}, {0}, {1}}));  // No keeps the ticks

    click("출하전송_숨김");
    EXPECT_EQ(prompts->told.last(), "배합전송 완료");
    const QList<QVariantMap> names = sales.rows("SELECT d14_code FROM ksms140 ORDER BY d14_code");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[1]["d14_code"].toString(), "0014");
    EXPECT_EQ(quality.rows("SELECT code FROM mdesign").size(), 2);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));
}

TEST_F(LookupTransfers, AFailedStatementShowsItsDetailsAndKeepsTheTicks)
{
    // Without this table the very first query of the transfer, the one for existing
    // specifications, fails.
    sales.exec("DROP TABLE ksms140");
    open();
    tick(1);
    click("출하전송");
    // Guards the index size() - 2 below: the failure is told in two messages, a plain one and then
    // the details.
    ASSERT_GE(prompts->told.size(), 2);
    EXPECT_EQ(prompts->told[prompts->told.size() - 2], "기존 규격을 불러오는데 실패했습니다. 작업을 중지합니다.");
    EXPECT_EQ(prompts->titles.last(), "기존규격 조회 실패");
    EXPECT_EQ(prompts->told.last().split('\n').size(), 6);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {1}, {0}}));
}

TEST_F(LookupTransfers, ThePanelTransferWritesTheTickedMixesIntoTheLinesPanelFile)
{
    const QString panelFile = panelOfLine(1);
    open();
    EXPECT_TRUE(child("op")->isHidden());  // without main.txt: always line 1
    tick(0);
    tick(1);
    click("판넬전송");
    EXPECT_EQ(prompts->asked.last(), "1번 판넬로 001번 배합을 전송합니다.(   2개)");
    EXPECT_EQ(prompts->told.last(), "전송작업종료");
    EXPECT_EQ(child<QLabel>("ribbonlabel5")->text(), "1호기 완료");
    EXPECT_EQ(pv().cdb_name.text(), panelFile);
    EXPECT_EQ(pv().v_bp.integer(), 1);
    OdbcPeer panel(panelFile);
    const QList<QVariantMap> b = panel.rows("SELECT Sn, Na FROM B ORDER BY Sn");
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0]["Sn"].toInt(), 12);
    EXPECT_EQ(b[1]["Na"].toString(), "25-24.0-150");
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));

    // A failed write shows its details, then what the panel holds.
    panel.exec("CREATE TRIGGER refuse BEFORE UPDATE ON B BEGIN SELECT RAISE(ABORT, 'locked'); END");
    tick(0);
    click("판넬전송");
    EXPECT_EQ(prompts->titles.last(), "배합업데이트 실패");
    QWidget *list = nullptr;
    // The list is a window of its own and not a child of the form, so it is searched among the
    // visible top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "판넬배합목록" && w->isVisible())
            list = w;
    ASSERT_TRUE(list);
    // Two rows, the mixes 12 and 13 written before the trigger was added.
    EXPECT_EQ(list->findChild<QTableWidget *>()->rowCount(), 2);
    list->close();

    // A missing file of line 1 names it; the ticks are cleared whatever the outcome.
    shell::InstallationSettings settings = shell::installation();
    settings.panels[0].file = folder.file("gone.mdb");
    shell::setInstallation(settings);
    tick(2);
    click("판넬전송");
    EXPECT_EQ(prompts->told.last(), "생산판넬 연결실패 : 파일없음. " + folder.file("gone.mdb"));
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));
}

TEST_F(LookupTransfers, TheCopyReplacesTheTargetSeriesThenOffersTheTransfer)
{
    // Series 005 starts with codes 1 and 99, which the source lacks, so leftovers would show if
    // the copy merged instead of replacing.
    rows("MDESIGN", {{{"msx", "005"}, {"code", 1}, {"type", "old"}}, {{"msx", "005"}, {"code", 99}}});
    rows("MDESIGN", {{{"msx", "001"}, {"code", 15}, {"gol4", 1}, {"mname", "손배합"}}});
    open();
    click("배합복사_버튼");
    EXPECT_EQ(prompts->told.last(), "체크된 배합이 없습니다.");
    // One tick is enough to allow the copy, but it does not limit it: all four mixes of the series
    // are copied, while the transfer question that follows counts only the ticked one.
    tick(0);
    auto *target = child<QLineEdit>("배합복사");
    click("배합복사_버튼");
    EXPECT_EQ(prompts->told.last(), "같은 배합 번호로 복사할 수 없습니다.");  // target 0
    // "1" is refused as the same series as "001", so the comparison does not go by spelling.
    target->setText("1");
    click("배합저장");
    EXPECT_EQ(prompts->told.last(), "같은 배합 번호로 복사할 수 없습니다.");

    target->setText("5");
    // Enter on the question about the target's two mixes keeps them: No is preselected.
    prompts->answers = {false};
    click("배합복사_버튼");
    EXPECT_EQ(prompts->asked.last(), "005 배합을 001 배합으로 바꿉니다.\n(지워지는 배합: 2개)");
    EXPECT_EQ(prompts->askedDefaultNo.last(), prompts->asked.last());
    EXPECT_EQ(storedMixes("code", 5), (QList<QVariantList>{{1}, {99}}));
    prompts->answers = {true, false};  // the copy, then the transfer question that follows
    click("배합복사_버튼");
    EXPECT_TRUE(prompts->told.contains("복사완료"));
    EXPECT_EQ(prompts->asked.last(), "001번 배합의 선택한 규격 및 재료량을 출하로 전송합니다.(   1개)");
    EXPECT_TRUE(sales.rows("SELECT * FROM ksms140").isEmpty());
    // The copies arrive unticked although code 12 was ticked in the source, and the hand-entered
    // code 15 keeps its gol4 and its name.
    EXPECT_EQ(storedMixes("msx, code, g25, gol4, mname, chk", 5),
              (QList<QVariantList>{{"005", 12, 800, 0, "", 0}, {"005", 13, 800, 0, "", 0}, {"005", 14, 800, 0, "", 0},
                                   {"005", 15, 0, 1, "손배합", 0}}));
    EXPECT_EQ(codes(), (QStringList{"12", "13", "14", "15"}));  // still the series in view

    // The hidden copy copies alone.
    target->setText("7");
    const int asked = int(prompts->asked.size());
    click("배합복사_숨김");
    EXPECT_EQ(prompts->asked.size(), asked);
    EXPECT_EQ(storedMixes("msx", 7).size(), 4);
    // The target typed as 7 is stored padded to three digits.
    EXPECT_EQ(storedMixes("msx", 7).first().first().toString(), "007");
}

TEST_F(LookupTransfers, TheSlumpRestoreReadsTempslmpsAsEdits)
{
    // Writes a small dBase table. Code 13 matches row 1 and takes slump 180; code 77 matches no
    // mix and must leave the others alone.
    XbaseWriter w(0x03, {{"CODE", 'N', 4}, {"SLMP", 'N', 5, 1}});
    w.add({false, {"  13", "  180"}});
    w.add({false, {"  77", "  210"}});
    w.write(folder.file("tempslmps"));
    open();
    rightClick("배합복사");
    EXPECT_EQ(cell(1, "슬럼"), "180.0");
    EXPECT_EQ(cell(0, "슬럼"), "150.0");
    EXPECT_EQ(storedMixes("slmp")[1].first().toDouble(), 150);  // an edit, stored by the next commit
    // Closing the form commits the pending edit, so storage changes from 150 to 180 only now.
    form->close();
    EXPECT_EQ(storedMixes("slmp")[1].first().toDouble(), 180);

    QFile::remove(folder.file("tempslmps.dbf"));
    open();
    rightClick("배합복사");
    // With the file gone the user gets a message and the stored slump stays at 180.
    EXPECT_FALSE(prompts->told.isEmpty());
    EXPECT_EQ(storedMixes("slmp")[1].first().toDouble(), 180);
}

TEST_F(SpecifiedMixForms, TheHiddenImportButtonsAndThePanelRightClickCallOut)
{
    open();
    int called = 0;
    // The hook adds the mix number it is given, so a total of 1 proves both that it ran once and
    // that it was handed number 1.
    SpecifiedMixForm::setImportHook(SpecifiedMixForm::ImportAction::One,
                                    [&](SpecifiedMixForm &f) { called += f.importMixNumber(); });
    click("배합저장_숨김");
    EXPECT_EQ(called, 1);
    // The hook is static and its lambda refers to the local counter, so it must be cleared before
    // this test returns.
    SpecifiedMixForm::setImportHook(SpecifiedMixForm::ImportAction::One, nullptr);
    EXPECT_FALSE(child<QPushButton>("일괄저장")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("일괄저장")->isHidden());
    EXPECT_EQ(child<QPushButton>("배합저장_숨김")->toolTip(),
              "케스트린배합 1~15중 현재 선택한 배합을 현재배합으로 저장합니다.");
    rightClick("판넬전송");  // panShow: not registered here, nothing opens
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace vmz::test
