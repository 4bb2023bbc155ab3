// The browser `browse` and the lookup's deletions: adding, deleting, saving and copying into the
// work form, a refused lock, a mix stored elsewhere meanwhile, the browser's order.
#include "specified_mix_fixture.h"

namespace vmz::test {
namespace {

TEST_F(SpecifiedMixForms, BrowserAddsDeletesSavesAndCopiesIntoTheWorkForm)
{
    mixes("001", {5, 27, 4}, {{"g25", 800}, {"water3", 20}, {"cement5", 9}, {"cement4", 1}});
    open(SpecifiedMixForm::Variant::Browser);
    EXPECT_EQ(model()->columnCount(), 25);
    EXPECT_EQ(form->windowTitle(), "시방배합 조회");
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "0");  // nothing sought yet
    child<QCheckBox>("check2")->click();
    click("규격추가");
    EXPECT_EQ(storedMixes("code").last().first().toInt(), 28);
    EXPECT_TRUE(child<QCheckBox>("check1")->isChecked());

    // Deleting code 5 and answering No still makes code 4 current.
    auto *code = child<QLineEdit>("코드찾기");
    code->setText("5");
    leave(code);
    prompts->answers = {false};
    click("규격삭제");
    EXPECT_EQ(prompts->asked.last(), "   5를 데이타를 삭제 합니까?");
    EXPECT_EQ(code->text(), "4");

    // Saving sets the unit mass of the current row only.
    code->setText("27");
    leave(code);
    click("규격저장");
    const QList<QVariantList> utw = storedMixes("code, utw");
    EXPECT_EQ(utw[0], (QVariantList{4, 0}));
    EXPECT_EQ(utw[2], (QVariantList{27, 801}));  // cement4 in, water3 and cement5 out

    // Copy into the open work form's current record.
    store::Database &db = session().openDatabase(folder.path(), "WORK", store::OpenMode::CreateIfMissing);
    db.createTable(store::TableDef("work", {store::FieldDef::character("msx", 3), store::FieldDef::numeric("sno", 4),
                                            store::FieldDef::character("type", 20)}));
    store::Cursor &doc = session().open(1, db, "work", {}, store::Buffering::Row);
    doc.append();
    doc.commit();
    QObject workForm;
    pv().form_name = &workForm;
    pv().mde_use = 0;
    rows("MDESIGN", {{{"msx", "001"}, {"code", 30}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 80}}});
    click("규격저장");
    code->setText("30");
    leave(code);
    click("메인화면규격입력");
    EXPECT_EQ(prompts->asked.last(), "  30를 메인화면에 입력합니까?");
    EXPECT_EQ(doc.text(u"type"), "25-24.0- 80");
    EXPECT_EQ(doc.number(u"sno"), 30);
    EXPECT_TRUE(child("메인화면규격입력")->isHidden());
}

TEST_F(SpecifiedMixForms, DeleteAllMarksTheSeriesDeletedAsEdits)
{
    mixes("001", {1, 2, 3});
    mixes("002", {1});
    open();
    prompts->answers = {false};
    click("일괄삭제_숨김");
    EXPECT_EQ(prompts->asked.last(), "001 배합을 전체 삭제 합니다. \n(지워지는 배합: 3개)");
    EXPECT_EQ(prompts->askedDefaultNo, QStringList{prompts->asked.last()});
    EXPECT_EQ(prompts->titles.last(), "삭제 확인");
    EXPECT_EQ(model()->rowCount(), 3);
    click("일괄삭제_숨김");
    EXPECT_EQ(prompts->told.last(), "삭제완료");
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(storedMixes("code").size(), 3);  // pending until the next commit
    form->close();
    EXPECT_TRUE(storedMixes("code").isEmpty());
    EXPECT_EQ(storedMixes("code", 2).size(), 1);
}

TEST_F(SpecifiedMixForms, UnderARefusedLockADeleteAndAFlagWaitWithTheNoticeAndGoOutWithTheNextCommit)
{
    mixes("001", {1, 2, 3});
    open();
    auto *waiting = child<QLabel>("저장대기");
    EXPECT_TRUE(waiting->isHidden());
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);

    form->grid()->setCurrentIndex(model()->index(1, 1));
    click("규격삭제");
    EXPECT_EQ(codes(), (QStringList{"1", "3"}));  // gone from the grid, waiting for the lock
    EXPECT_EQ(storedMixes("code").size(), 3);
    EXPECT_FALSE(waiting->isHidden());

    auto *code = child<QLineEdit>("코드찾기");
    code->setText("3");
    leave(code);
    child<QComboBox>("수동자동")->setCurrentIndex(1);
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(cell(1, "수/자동"), "1");
    EXPECT_EQ(storedMixes("gol4"), (QList<QVariantList>{{0}, {0}, {0}}));
    EXPECT_FALSE(waiting->isHidden());
    // A new code is handed out only inside the lock that stores it: refused, and said so.
    click("규격추가");
    EXPECT_EQ(prompts->told.last(), "다른 작업자가 표를 쓰고 있어 규격을 추가하지 못했습니다.\n잠시 후 다시 누르십시오.");
    EXPECT_EQ(codes(), (QStringList{"1", "3"}));

    db.backend().rollback();
    click("규격저장");
    EXPECT_EQ(storedMixes("code, gol4"), (QList<QVariantList>{{1, 0}, {3, 1}}));
    EXPECT_TRUE(waiting->isHidden());
}

TEST_F(SpecifiedMixForms, AMixStoredElsewhereAfterTheGridReadItIsAConflictNotOverwritten)
{
    mixes("001", {1, 2});
    open();
    {
        // Another workstation stores the first mix after this grid showed it.
        store::Session other({.retries = 0, .retrySleepMs = 1});
        other.openDatabase(folder.path(), tables::kMixDb);
        store::Cursor c(other.databasePtr(tables::kMixDb), "MDESIGN");
        ASSERT_TRUE(c.locate("code = 1"));
        c.setValue("g25", 700);
    }
    ASSERT_TRUE(model()->setData(model()->index(0, column("G1")), 555, Qt::EditRole));
    ASSERT_TRUE(model()->setData(model()->index(1, column("G1")), 556, Qt::EditRole));
    click("규격저장");
    EXPECT_TRUE(prompter.told.join(u'|').contains("다른 곳에서 먼저 고친 자료")) << prompter.told.join(u'|').toStdString();
    EXPECT_EQ(storedMixes("code, g25"), (QList<QVariantList>{{1, 700}, {2, 556}}));
    EXPECT_EQ(cell(0, "G1"), "700.0");
}

TEST_F(SpecifiedMixForms, BrowserOrdersByWholeStrengthAndSlumpAndWritesTheFlagOfTheCodeBox)
{
    pv().mmsx = "002";  // the browser opens on 001 whatever the series was
    rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24.4}, {"slmp", 150}},
                     {{"msx", "001"}, {"code", 2}, {"gmax", "25"}, {"hcgd", 21}, {"slmp", 180}},
                     {{"msx", "001"}, {"code", 3}, {"gmax", "20"}, {"hcgd", 30}, {"slmp", 80}, {"gol4", 1}},
                     {{"msx", "001"}, {"code", 4}, {"gmax", "25"}, {"hcgd", 23.6}, {"slmp", 120}}});
    open(SpecifiedMixForm::Variant::Browser);
    EXPECT_EQ(pv().mmsx.text(), "001");
    EXPECT_EQ(child<QLabel>("배합명")->text(), "배합종류:001번, 배합명:보통");
    child<QCheckBox>("check2")->click();
    EXPECT_FALSE(child<QCheckBox>("check1")->isChecked());
    EXPECT_EQ(codes(), (QStringList{"3", "2", "4", "1"}));  // 23.6 and 24.4 both count as 24
    EXPECT_EQ(model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));

    auto *code = child<QLineEdit>("코드찾기");
    code->setText("3");
    leave(code);
    EXPECT_EQ(child<QComboBox>("수동자동")->currentText(), "1:수동입력");
    child<QComboBox>("수동자동")->setCurrentIndex(0);
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(storedMixes("gol4")[2].first().toInt(), 0);
    EXPECT_EQ(code->text(), "3");  // the same row again
}

}  // namespace
}  // namespace vmz::test
