// The mix selector's browser 원재료조회1: its columns and ticks, adding and deleting codes,
// putting a mix into the document, a refused lock and a test form's selector.
#include "specified_mix_fixture.h"

namespace vmz::test {
namespace {

// Column 2 stands for the whole row here. If the model gives no colour for it, the result is an
// invalid QColor, which equals none of the colours compared below.
QColor background(QAbstractItemModel *m, int row)
{
    return m->index(row, 2).data(Qt::BackgroundRole).value<QColor>();
}

// The three mixes() calls spell the series differently on purpose: codes 1 and 3 under "001" and
// code 2 under "1" must show up as one series in code order, while code 9 of "002" must stay out.
TEST_F(SpecifiedMixForms, PickerShowsThirtyColumnsColoursTicksAndItsButtons)
{
    mixes("001", {1, 3});
    // gol4 = 1 marks this mix as hand-entered, which is what turns row 1 yellow further down.
    mixes("1", {2}, {{"gol4", 1}});
    mixes("002", {9});
    // A marker value set before the form opens, so that the check after opening can tell whether
    // the browser overwrote the caller's global.
    pv().finame = "picktest";
    open(SpecifiedMixForm::Variant::Picker);
    EXPECT_EQ(form->objectName(), "원재료조회1");
    EXPECT_EQ(form->windowTitle(), "시방배합조회");
    EXPECT_EQ(form->titleText(), "시방배합재료량 조회");
    EXPECT_EQ(child<QLabel>("배합명")->text(), "배합종류:001번, 배합명:보통");
    EXPECT_EQ(pv().finame.text(), "picktest");  // the calling form's globals stay
    QStringList headers;
    for (int c = 0; c < model()->columnCount(); ++c)
        headers << model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"CODE", "골재", "강도", "슬럼", "WC", "S/a", "G1", "G2", "G3", "S1",
                                    "S2", "S3", "S4", "C1", "C2", "C3", "S-F", "C5",
                                    "W1", "W2", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "회수수사용율",
                                    "단위중량", "수/자동"}));
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(model()->flags(model()->index(0, 0)) & Qt::ItemIsUserCheckable);  // no tick column
    // Yellow for the hand-entered mix, current or not; pink the current row, white the others.
    EXPECT_EQ(background(model(), 0), QColor(255, 157, 255));
    EXPECT_EQ(background(model(), 1), QColor(255, 255, 0));
    EXPECT_EQ(background(model(), 2), QColor(255, 255, 255));
    // Making row 1 current shows that yellow wins over pink, that row 0 falls back to white, and
    // that the code field follows the current row (row 1 holds code 2).
    form->grid()->setCurrentIndex(model()->index(1, 0));
    EXPECT_EQ(background(model(), 1), QColor(255, 255, 0));
    EXPECT_EQ(background(model(), 0), QColor(255, 255, 255));
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "2");

    // A click on the ticked 코드순 turns the order to the specification's.
    ASSERT_TRUE(child<QCheckBox>("코드순")->isChecked());
    // The two order boxes exclude each other, so one click on the ticked box must both clear it
    // and tick its counterpart.
    child<QCheckBox>("코드순")->click();
    EXPECT_TRUE(child<QCheckBox>("규격순")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("코드순")->isChecked());

    const struct {
        const char *name;
        const char *caption;
        int key;
    } buttons[] = {{"규격추가", "A:규격추가", Qt::Key_A}, {"규격삭제", "D:규격삭제", Qt::Key_D},
                   {"규격저장", "S:규격저장", Qt::Key_S}, {"배합입력", "E:배합입력", Qt::Key_E},
                   {"중량계산", "F:중량계산", Qt::Key_F}};
    for (const auto &b : buttons) {
        auto *button = child<QPushButton>(QString::fromUtf8(b.name));
        // Stops the test here if the name is not found, because the next lines dereference the
        // pointer.
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | b.key));
        // isHidden() reports whether the widget itself was hidden, not whether it is on screen, so
        // the check does not depend on the state of its parents.
        EXPECT_FALSE(button->isHidden());
    }
    EXPECT_TRUE(child("중량계산_숨김")->isHidden());
    EXPECT_TRUE(child("배합입력_숨김")->isHidden());
    EXPECT_EQ(child<QLabel>("중량계산설명")->text(), "단위용적중량을 재걔산 합니다");
    EXPECT_TRUE(child("mda_cbo")->isHidden());  // the series is the selector's
}

// Runs the first half once per spelling of the held series. Both "1" and "001" must store the
// padded "001", and an empty series must start at code 1.
TEST_F(SpecifiedMixForms, PickerAddsCodeOneAsSeries001AndDeleteMovesToTheCodeBelow)
{
    for (const char *held : {"1", "001"}) {
        SCOPED_TRACE(held);
        session().slot(50).refresh();
        pv().mmsx = QString::fromLatin1(held);
        open(SpecifiedMixForm::Variant::Picker);
        click("규격추가");
        EXPECT_EQ(prompts->asked.last(), "데이타를 추가 합니까?");
        EXPECT_EQ(stored("SELECT msx, code FROM MDESIGN WHERE _deleted = 0"), (QList<QVariantList>{{"001", 1}}));
        EXPECT_EQ(codes(), QStringList{"1"});
        EXPECT_EQ(session().slot(50).buffering(), store::Buffering::Table);  // never row-buffered
        // The form goes before the table is emptied, so the second pass opens a new browser on no
        // rows and again expects code 1.
        form.reset();
        store::Cursor all(session().databasePtr(tables::kMixDb), "MDESIGN");
        // The loop has no step of its own: it relies on remove() taking the cursor off the removed
        // row, and ends once no row is left.
        for (all.first(); all.onRow();)
            all.remove();
    }

    mixes("001", {3, 5, 6});
    open(SpecifiedMixForm::Variant::Picker);
    auto *code = child<QLineEdit>("코드찾기");
    // Setting the text alone moves nothing; the test also leaves the field, and the question that
    // follows then names code 6.
    code->setText("6");
    leave(code);
    // One scripted answer serves one question. Once the list is used up the prompts answer Yes,
    // which is why the second click on 규격삭제 below deletes without a new entry.
    prompts->answers = {false};
    click("규격삭제");
    EXPECT_EQ(prompts->asked.last(), "   6를 데이타를 삭제 합니까?");
    EXPECT_EQ(code->text(), "5");  // No, and still one code down
    EXPECT_EQ(storedMixes("code").size(), 3);

    // Code 5 goes; there is no code 4: no row is current.
    click("규격삭제");
    // The step down is by code, not by row: from 6 it goes to 5, which exists, and from 5 to 4,
    // which does not, although row 3 is still there.
    EXPECT_EQ(codes(), (QStringList{"3", "6"}));
    EXPECT_EQ(storedMixes("code"), (QList<QVariantList>{{3}, {6}}));
    EXPECT_FALSE(form->grid()->currentIndex().isValid());
    // Without a current row the mix input does nothing.
    const int asked = int(prompts->asked.size());
    click("배합입력");
    EXPECT_EQ(prompts->asked.size(), asked);
}

// Starts with an empty table, where the calculation only reports that there is nothing to sum,
// then reopens the browser on four mixes with a document row waiting in slot 1.
TEST_F(SpecifiedMixForms, PickerPutsTheMixIntoTheDocumentAndSumsTheUnitMasses)
{
    open(SpecifiedMixForm::Variant::Picker);
    click("중량계산");
    EXPECT_EQ(prompts->told.last(), "계산할 배합이 없습니다.");
    form.reset();

    // The amounts are chosen so that the sum tells which materials went in: 1.25 + 2 + 8 + 32 =
    // 43.25, leaving out adm6 (64) and water3 (5).
    mixes("001", {1, 2}, {{"g13", 1.25}, {"sand4", 2}, {"cement5", 8}, {"adm5", 32}, {"adm6", 64}, {"water3", 5}});
    // Code 3 is hand-entered, and both codes lack material amounts, so their recalculated mass is
    // 0. Their strengths, 22.5 and 4.5, exercise the two ways the specification text writes a
    // strength.
    rows("MDESIGN", {{{"msx", "001"}, {"code", 3}, {"gmax", "25"}, {"hcgd", 22.5}, {"slmp", 80}, {"gol4", 1}},
                     {{"msx", "001"}, {"code", 4}, {"gmax", "25"}, {"hcgd", 4.5}, {"slmp", 150}}});
    store::Database &db = session().openDatabase(folder.path(), "WORK", store::OpenMode::CreateIfMissing);
    db.createTable(store::TableDef("work", {store::FieldDef::character("msx", 3), store::FieldDef::numeric("sno", 4),
                                            store::FieldDef::character("type", 20)}));
    // The browser writes into the row this cursor stands on, so the row is appended and committed
    // before the form opens.
    store::Cursor &doc = session().open(1, db, "work", {}, store::Buffering::Table);
    doc.append();
    doc.setValue(u"msx", "001");
    ASSERT_TRUE(doc.commit().ok());
    open(SpecifiedMixForm::Variant::Picker);

    // The hidden twin sums as the visible button: g13 in, adm6 and water3 out, manual mixes too.
    click("중량계산_숨김");
    EXPECT_EQ(prompts->told.last(), "단위중량 재계산 완료");
    EXPECT_EQ(storedMixes("code, utw"), (QList<QVariantList>{{1, 43.25}, {2, 43.25}, {3, 0}, {4, 0}}));

    // 22.5 becomes a whole number padded to four places, "  23", while 4.5 keeps its decimal as "
    // 4.5". The slump is padded to three, so 80 gives " 80".
    struct Case {
        int code;
        const char *type;
    } cases[] = {{3, "25-  23- 80"}, {4, "25- 4.5-150"}};
    for (const Case &c : cases) {
        auto *code = child<QLineEdit>("코드찾기");
        code->setText(QString::number(c.code));
        leave(code);
        // Read afresh on each pass, because the second pass starts from the code 3 that the first
        // one left in the document.
        const double before = doc.number(u"sno");
        prompts->answers = {false};
        click("배합입력");
        EXPECT_EQ(doc.number(u"sno"), before);  // No: nothing happens
        click("배합입력_숨김");
        EXPECT_EQ(prompts->asked.last(), QStringLiteral("   %1를 입력 합니까?").arg(c.code));
        EXPECT_EQ(doc.number(u"sno"), c.code);
        EXPECT_EQ(doc.text(u"type"), QString::fromUtf8(c.type));
        EXPECT_EQ(doc.text(u"msx"), "001");
        EXPECT_EQ(pv().ssno.number(), c.code);
        EXPECT_TRUE(form->isVisible());  // stays open for the next input
    }
}

// Adding and deleting behave differently without the write lock: an addition is refused outright
// and leaves no row behind, while a deletion is kept as a pending edit until it can be stored.
TEST_F(SpecifiedMixForms, PickerUnderARefusedLockAddsNothingKeepsTheDeletionAndAsksOnClosing)
{
    mixes("001", {1, 2, 3});
    open(SpecifiedMixForm::Variant::Picker);
    auto *waiting = child<QLabel>("저장대기");
    // A second session on the same file plays the other user. It holds the write lock until the
    // rollback near the end.
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);

    click("규격추가");
    EXPECT_EQ(prompts->told.last(), "다른 작업자가 표를 쓰고 있어 규격을 추가하지 못했습니다.\n잠시 후 다시 누르십시오.");
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));

    form->grid()->setCurrentIndex(model()->index(1, 0));
    click("규격삭제");
    EXPECT_EQ(codes(), (QStringList{"1", "3"}));
    // Storage still has all three rows while the grid shows two; reading goes on under the other
    // session's write lock.
    EXPECT_EQ(storedMixes("code").size(), 3);
    EXPECT_FALSE(waiting->isHidden());

    // Closing tries once more and asks; No keeps the browser open with its edits.
    prompts->answers = {false};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(prompts->asked.last(), "저장하지 못한 시방배합 변경이 있습니다.\n저장 대기로 두고 닫습니까?");
    EXPECT_TRUE(form->isVisible());

    // Releasing the lock lets the save attempted by the next close() succeed, so codes 1 and 3
    // remain and no question is needed.
    db.backend().rollback();
    const int asked = int(prompts->asked.size());
    EXPECT_TRUE(form->close());
    EXPECT_EQ(prompts->asked.size(), asked);  // stored at the try: nothing to ask
    EXPECT_EQ(storedMixes("code"), (QList<QVariantList>{{1}, {3}}));
    // The browser works with table buffering; closing it must hand slot 50 back with row
    // buffering.
    EXPECT_EQ(session().slot(50).buffering(), store::Buffering::Row);
}

// A test form with the mix selector, as the test families place it.
class SelectorForm : public documents::TestForm {
public:
    // spec() is evaluated as an argument of the base constructor, before this object exists, so it
    // has to be static.
    explicit SelectorForm(store::Session &s) : TestForm(spec(), s) { selector = new documents::MixSelector(*this); }
    static documents::FormSpec spec()
    {
        documents::FormSpec f;
        // Matches the name of the table the test creates, which is where the saved sno and type
        // are read back from.
        f.name = QStringLiteral("mixpick");
        f.caption = QStringLiteral("배합선택");
        f.datesFromNumber = false;
        f.lotFromNumber = false;
        return f;
    }
    documents::MixSelector *selector = nullptr;
    int computed = 0;

protected:
    // Only counts the calls, so the test can tell that closing the browser made the form
    // recompute.
    void compute() override { ++computed; }
};

TEST_F(SpecifiedMixForms, TheSelectorsBrowserAddsSavesAndPutsTheMixIntoTheDocument)
{
    // Registration comes first because the browser is opened and looked up by its form name.
    mix::registerSpecifiedMixForms();
    mixes("001", {1});
    store::Database &kdb = session().openDatabase(folder.path(), "ZNQC_KDBF", store::OpenMode::CreateIfMissing);
    kdb.createTable(store::TableDef("mixpick", {store::FieldDef::character("docuno", 10),
                                                store::FieldDef::character("msx", 3),
                                                store::FieldDef::numeric("sno", 4),
                                                store::FieldDef::character("type", 20)}));
    {
        store::Cursor c(session().databasePtr("ZNQC_KDBF"), "mixpick");
        c.append();
        c.setValue(u"docuno", "2026122601");
        c.setValue(u"msx", "001");
    }
    SelectorForm work(session());
    work.open();
    work.show();
    pv().mmsx = "001";

    QString opened;
    // The click on the browse button returns only after the browser has closed, so the steps
    // inside it are queued beforehand and run from the browser's own event loop.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<SpecifiedMixForm *>(shell::openFormNamed("원재료조회1"));
        ASSERT_TRUE(picker);
        opened = picker->windowTitle();
        picker->findChild<QPushButton *>("규격추가")->click();
        auto *grid = picker->grid();
        // The row just added is the last one; columns 1 to 3 are its aggregate size, strength and
        // slump.
        const int last = grid->model()->rowCount() - 1;
        grid->model()->setData(grid->model()->index(last, 1), "25");
        grid->model()->setData(grid->model()->index(last, 2), "30");
        grid->model()->setData(grid->model()->index(last, 3), "150");
        picker->findChild<QPushButton *>("규격저장")->click();
        // Selects the last row again after saving, so that 배합입력 takes the new code 2 and not code
        // 1.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        picker->findChild<QPushButton *>("배합입력")->click();
        picker->close();
    });
    const int before = work.computed;
    work.selector->browseButton()->click();
    EXPECT_EQ(opened, "시방배합조회");
    EXPECT_EQ(storedMixes("code, gmax, hcgd, slmp"),
              (QList<QVariantList>{{1, "25", 24, 150}, {2, "25", 30, 150}}));
    EXPECT_EQ(work.table().number(u"sno"), 2);
    EXPECT_EQ(work.table().text(u"type"), "25-  30-150");
    EXPECT_GT(work.computed, before);  // the form recomputes (and saves) on the browser's closing
    EXPECT_EQ(stored("SELECT sno, type FROM mixpick"), (QList<QVariantList>{{2, "25-  30-150"}}));
    EXPECT_EQ(shell::openFormNamed("원재료조회1"), nullptr);
    // The document's work area must still be the selected one after the browser has used its own.
    EXPECT_EQ(session().selected(), 1);
}

}  // namespace
}  // namespace vmz::test
