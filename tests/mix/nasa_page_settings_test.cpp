// The W/C estimation report's page keys, the page chooser 인쇄_NASA and the page dialog
// nasa_set over the page's settings row: rows by key, a new row, the type, a held lock, the
// right clicks and closing with the form.
#include "nasa_print_fixture.h"

namespace vmz::test {
namespace {

TEST(NasaPageKeys, PageOfAKey)
{
    const struct {
        const char *key;
        int page;
    } cases[] = {{"NASATEST1", 1}, {"NASATEST9", 9}, {"NASATEST10", 10}, {"NASATEST11", 11},
                 {"NASATEST12", 0}, {"NASATEST", 0}, {"MDESIGN1", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(mix::nasaPageNumber(QString::fromLatin1(c.key)), c.page) << c.key;
    EXPECT_EQ(mix::nasaPageKey(10), QStringLiteral("NASATEST10"));
}

TEST_F(NasaPrintTest, PageRowsByTheExactKey)
{
    // Rows of pages 10 and 11 stand before page 1's: its dialog still shows its own row.
    settingsRow(QStringLiteral("NASATEST10"), {{"prt_type", 1}, {"t1_margin", 7000}});
    settingsRow(QStringLiteral("NASATEST11"), {{"prt_type", 1}, {"t1_margin", 7100}});
    settingsRow(QStringLiteral("NASATEST1"), {{"prt_type", 1}, {"t1_margin", 4000}, {"prtmodel", "  300"}});
    settingsRow(QStringLiteral(" "), {});
    addDocument(design());
    open();
    mix::NasaPrintChooser &c = chooser();
    EXPECT_DOUBLE_EQ(pv().top_margin.number(), 4000);
    mix::NasaPageDialog &d = pageDialog(c, 1);
    EXPECT_EQ(d.page(), 1);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST1"));
    EXPECT_EQ(boxText(d, QStringLiteral("도트여백")), QStringLiteral("4000"));
    EXPECT_EQ(boxText(d, QStringLiteral("좌우여백")), QStringLiteral("300"));
    // The range, copies and blank copies only show what is printed.
    for (const char *list : {"몇번부터", "몇번까지"})
        EXPECT_EQ(d.findChild<QComboBox *>(QString::fromUtf8(list))->currentText(), kDoc);
    EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("몇장씩"))->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(d.findChild<QComboBox *>(QStringLiteral("몇장씩"))->isEnabled());
    EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("빈양식매수"))->currentText(), QStringLiteral("0"));
    // Its captions and its four buttons.
    QStringList captions, buttons;
    for (const QLabel *l : d.findChildren<QLabel *>())
        if (l->isVisibleTo(&d))
            captions << l->text();
    for (const QPushButton *b : d.findChildren<QPushButton *>())
        if (b->isVisibleTo(&d))
            buttons << b->text();
    for (const char *caption : {"윗여백", "조  정", "하단여백", "조    정", "좌측여백", "프린터선택"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"미리보기", "인 쇄", "취  소", "프린터설정"}));

    // Pages 10 and 11 are their own pages too; one dialog at a time.
    mix::NasaPageDialog &ten = pageDialog(c, 10);
    EXPECT_EQ(ten.page(), 10);
    EXPECT_EQ(boxText(ten, QStringLiteral("도트여백")), QStringLiteral("7000"));
    mix::NasaPageDialog &eleven = pageDialog(c, 11);
    EXPECT_EQ(boxText(eleven, QStringLiteral("도트여백")), QStringLiteral("7100"));
    EXPECT_EQ(seo().count(), 4);
    // A page without a row gets one; the row with a blank key goes then.
    pageDialog(c, 2).close();
    EXPECT_EQ(seo().count(), 4);
    EXPECT_FALSE(storedRow(QStringLiteral("NASATEST2")).isEmpty());
}

TEST_F(NasaPrintTest, NewPageRowTakesTheLastRowsTypeAndMargins)
{
    addDocument(design());
    open();
    mix::NasaPrintChooser &c = chooser();
    pageDialog(c, 2).close();  // an empty table: zeros
    const QVariantMap first = storedRow(QStringLiteral("NASATEST2"));
    ASSERT_FALSE(first.isEmpty());
    for (const char *f : {"prt_type", "t1_margin", "t2_margin", "no1"})
        EXPECT_EQ(first.value(QString::fromLatin1(f)).toInt(), 0) << f;
    settingsRow(QStringLiteral("OTHER"), {{"prt_type", 0}, {"t1_margin", 6000}, {"t2_margin", 2000}});
    pageDialog(c, 5).close();
    const QVariantMap made = storedRow(QStringLiteral("NASATEST5"));
    EXPECT_EQ(made.value("prt_type").toInt(), 0);
    EXPECT_EQ(made.value("t1_margin").toInt(), 6000);
    EXPECT_EQ(made.value("t2_margin").toInt(), 2000);
    EXPECT_EQ(made.value("no1").toInt(), 0);
}

TEST_F(NasaPrintTest, TypeClicksMoveTheFooterOnlyWhenTheTypeChanges)
{
    settingsRow(QStringLiteral("NASATEST3"), {{"prt_type", 0}, {"t1_margin", 0}, {"t2_margin", 0}, {"prtname", " 1000"}});
    addDocument(design());
    open();
    const QByteArray layouts = layoutHashes();
    mix::NasaPrintChooser &c = chooser();
    mix::NasaPageDialog &d = pageDialog(c, 3);
    EXPECT_EQ(boxText(d, QStringLiteral("아래여백")), QStringLiteral("1000"));
    d.findChild<QCheckBox *>(QStringLiteral("도트"))->click();  // t1 0 becomes 8000
    EXPECT_EQ(boxText(d, QStringLiteral("아래여백")), QStringLiteral("9000"));
    d.findChild<QCheckBox *>(QStringLiteral("잉크젯"))->click();
    d.findChild<QCheckBox *>(QStringLiteral("잉크젯"))->click();  // the type stayed: no second move
    EXPECT_EQ(boxText(d, QStringLiteral("아래여백")), QStringLiteral("1000"));
    d.findChild<QCheckBox *>(QStringLiteral("잉크젯"))->click();
    // Bad values are refused naming the box; the row keeps its value.
    for (const char *bad : {"100000", "-5", "12a"}) {
        prompter.told.clear();
        typeAndEnter(d, QStringLiteral("아래여백"), QString::fromLatin1(bad));
        ASSERT_EQ(prompter.told.size(), 1) << bad;
        EXPECT_TRUE(prompter.told.first().startsWith(QStringLiteral("하단여백"))) << bad;
        EXPECT_EQ(boxText(d, QStringLiteral("아래여백")), QStringLiteral("1000"));
    }
    typeAndEnter(d, QStringLiteral("잉크젯여백"), QStringLiteral("1500"));
    d.close();  // committed on closing
    const QVariantMap row = storedRow(QStringLiteral("NASATEST3"));
    EXPECT_EQ(row.value("t1_margin").toInt(), 8000);
    EXPECT_EQ(row.value("t2_margin").toInt(), 1500);
    EXPECT_EQ(row.value("prtname").toString().trimmed(), QStringLiteral("1000"));
    EXPECT_EQ(layoutHashes(), layouts);  // the layouts change in the designer only
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST3"));  // until the chooser closes
    c.close();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
}

TEST_F(NasaPrintTest, AHeldLockOnClosingIsTold)
{
    addDocument(design());
    open();
    mix::NasaPrintChooser &c = chooser();
    mix::NasaPageDialog &d = pageDialog(c, 4);
    typeAndEnter(d, QStringLiteral("좌우여백"), QStringLiteral("2000"));
    auto holder = store::Database::open(folder.path(), tables::kPrintDb);
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    prompter.told.clear();
    d.close();
    holder->backend().rollback();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(storedRow(QStringLiteral("NASATEST4")).isEmpty());
    EXPECT_TRUE(seo().hasPending());  // kept for the next commit
}

TEST_F(NasaPrintTest, RightClicksDesignAndDefaultPositions)
{
    addDocument(design());
    open();
    mix::NasaPrintChooser &c = chooser();
    QWidget *eleven = c.findChild<QPushButton *>(QStringLiteral("페이지11"));
    QTest::mouseClick(eleven, Qt::RightButton);
    ASSERT_EQ(designed.size(), 1);
    EXPECT_EQ(QFileInfo(designed.first()).fileName(), QStringLiteral("NASATEST11.json"));
    EXPECT_EQ(QFileInfo(designed.first()).dir().dirName(), QStringLiteral("print"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST11"));
    EXPECT_TRUE(shell::openFormNamed(QStringLiteral("nasa_set")) == nullptr);

    // Enter on the question keeps everything as it is.
    prompter.enter = true;
    c.saveDefaults(false);
    EXPECT_EQ(prompter.defaults.last(), documents::Answer::No);
    EXPECT_FALSE(QDir(program->path(QStringLiteral("print/backup"))).exists(QStringLiteral("NASATEST1.json")));
    prompter.enter = false;
    c.saveDefaults(false);
    for (int page = 1; page <= 6; ++page)
        EXPECT_TRUE(QFile::exists(program->path(QStringLiteral("print/backup/NASATEST%1.json").arg(page)))) << page;
    EXPECT_FALSE(QFile::exists(program->path(QStringLiteral("print/backup/NASATEST7.json"))));
    QFile::remove(program->path(QStringLiteral("print/NASATEST2.json")));
    c.saveDefaults(true);
    EXPECT_TRUE(QFile::exists(program->path(QStringLiteral("print/NASATEST2.json"))));
}

TEST_F(NasaPrintTest, ChooserAndDialogCloseWithTheForm)
{
    addDocument(design());
    open();
    QPointer<mix::NasaPrintChooser> c = &chooser();
    QPointer<mix::NasaPageDialog> d = &pageDialog(*c, 1);
    form.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c);
    EXPECT_FALSE(d);
}

}  // namespace
}  // namespace vmz::test
