/*
 * Drives the visible shell through real widgets: the status bar with its clock and notices, the
 * calculation log page, the style page with its properties panel, and the keyboard page. Most
 * tests build a MainWindow or ask the page registry for a page, then click and type as a user
 * would and read back widgets, files and settings. Ribbon settings, installation settings and pv()
 * are shared by the whole process, so what one step sets is visible to the next. Modal boxes block
 * the click that opens them, so the answer is always queued on a zero timer before the click.
 * Texts and sizes are compared exactly.
 */
#include "platform/text/cp949.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/title_bar.h"
#include "shell/MainWindow.h"
#include "shell/app_error.h"
#include "shell/calc_log_page.h"
#include "shell/installation.h"
#include "shell/status_notice.h"
#include "shell/status_panels.h"
#include "shell/style_page.h"
#include "shell_ui_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace vmz;
using shell::MainWindow;
using shell::mystatusbar;
using shell::pv;
using test::ShellUi;

// --- status bar -------------------------------------------------------------------------

class KoreanLocale : public ShellUi {
protected:
    // The clock's date uses Korean month and weekday words, so the default locale is fixed here
    // before a test makes its bar.
    void SetUp() override
    {
        ShellUi::SetUp();
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        ShellUi::TearDown();
    }
    QLocale saved;
};

TEST_F(KoreanLocale, ClockShowsTheTimeAtOnceThenTheLongDateAndTimeEverySecond)
{
    // The lambda holds now by reference, so assigning to it later moves the bar's clock without
    // waiting for real time.
    QDateTime now(QDate(2026, 12, 27), QTime(9, 5, 7));
    mystatusbar bar(nullptr, [&now] { return now; });
    EXPECT_EQ(bar.clockLabel()->text(), QStringLiteral("09:05:07"));
    ASSERT_TRUE(bar.timer()->isActive());
    // The first interval is 100 ms; after that firing the timer settles at 1000 ms.
    EXPECT_EQ(bar.timer()->interval(), 100);
    now = now.addSecs(1);
    // Long enough for the firing at 100 ms and too short for the next one, a full second later.
    QTest::qWait(150);  // the first firing, 0.1 s after creation
    EXPECT_EQ(bar.clockLabel()->text(), QStringLiteral("2026년 12월 27일 일요일 09:05:08"));
    EXPECT_EQ(bar.timer()->interval(), 1000);
    EXPECT_TRUE(bar.timer()->isActive());
    now = QDateTime(QDate(2027, 1, 1), QTime(23, 59, 59));
    // Calling tick() directly spares the wait. The new date also checks that month and day are
    // shown without a leading zero: 1월 1일.
    bar.tick();
    EXPECT_EQ(bar.clockLabel()->text(), QStringLiteral("2027년 1월 1일 금요일 23:59:59"));
}

TEST_F(ShellUi, TheMainWindowsBarHasReadyClockTwoSeparatorsAHiddenProgressBarAndTheNotices)
{
    MainWindow window;
    window.show();
    auto *bar = qobject_cast<mystatusbar *>(window.statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("mystatusbar"));
    EXPECT_EQ(bar->readyLabel()->text(), QStringLiteral("Ready"));
    // The separators are found by object name, so any frame whose name starts with "separator"
    // counts towards the two.
    EXPECT_EQ(bar->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^separator"))).size(), 2);
    // Hidden although the window itself is shown, so it was hidden on purpose and not just by its
    // parent.
    EXPECT_FALSE(bar->progressBar()->isVisible());
    EXPECT_TRUE(bar->clockLabel()->isVisible());
    // A notice (the server links left unset, a form not built) is the bar's message and
    // leaves the clock showing.
    shell::statusNotice(QStringLiteral("서버 연결 설정이 없습니다"));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("서버 연결 설정이 없습니다"));
    EXPECT_TRUE(bar->clockLabel()->isVisible());
    EXPECT_FALSE(bar->clockLabel()->text().isEmpty());
}

// A form's notice goes when the form closes; the shell's and another form's stay.
TEST_F(ShellUi, AFormsNoticeGoesWithTheFormAndOthersStay)
{
    MainWindow window;
    window.show();
    QStatusBar *bar = window.statusBar();
    auto form = std::make_unique<QObject>();
    QObject other;
    // While form_name holds an object, a notice belongs to that object. The tests switch owners by
    // assigning it.
    pv().form_name = static_cast<QObject *>(form.get());
    shell::statusNotice(QStringLiteral("저장 대기"));
    // Closing an object that does not own the notice must leave the message alone.
    shell::clearStatusNoticeOf(&other);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("저장 대기"));
    shell::clearStatusNoticeOf(form.get());
    EXPECT_EQ(bar->currentMessage(), QString());
    EXPECT_EQ(shell::lastStatusNotice(), QString());
    // Deleted without its close, the form takes its notice along too.
    shell::statusNotice(QStringLiteral("PDF 저장: a.pdf"));
    // Deletes the owner without any call to clearStatusNoticeOf; its destruction alone must empty
    // the bar.
    form.reset();
    EXPECT_EQ(bar->currentMessage(), QString());
    // With no form open the notice is the shell's.
    pv().form_name = QString();
    shell::statusNotice(QStringLiteral("서버 연결 설정이 없습니다"));
    shell::clearStatusNoticeOf(&other);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("서버 연결 설정이 없습니다"));
    // Another form's notice stays when this one closes.
    pv().form_name = static_cast<QObject *>(&other);
    // From here the notice belongs to other. Emptying form_name afterwards must not let the close
    // of an unrelated object remove it.
    shell::statusNotice(QStringLiteral("관리시험 자료 없음: 단위용적질량"));
    pv().form_name = QString();
    QObject third;
    shell::clearStatusNoticeOf(&third);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("관리시험 자료 없음: 단위용적질량"));
    // Takes the notice away while its owner still exists, so that none is left for later tests.
    shell::clearStatusNoticeOf(&other);
}

// --- calculation log page ----------------------------------------------------------------

TEST_F(ShellUi, LogPageCreatesAMissingLogEmptyAndReadsItOnlyWhenCreatedOrAsked)
{
    // Pages are created by name, so the log page has to be registered before the registry can
    // deliver it.
    shell::registerCalcLogPage();
    // The page creates a missing file but not a missing folder; the next test covers the case
    // without tdbf.
    QDir(prog.path()).mkpath(QStringLiteral("tdbf"));
    const QString log = prog.file(QStringLiteral("tdbf/gaesan.txt"));
    // Created without a parent, so the test owns the page and the unique_ptr deletes it.
    std::unique_ptr<QWidget> first(ui::RibbonPageRegistry::create(QStringLiteral("시방계산에러확인"), nullptr));
    auto *page = qobject_cast<shell::CalcLogPage *>(first.get());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QFile::exists(log));
    EXPECT_EQ(QFileInfo(log).size(), 0);
    EXPECT_TRUE(page->textBox()->toPlainText().isEmpty());

    const QString lines = QStringLiteral("25-24-150 배합표 없음\r\n25-30-180 W/B 범위 밖\r\n");
    // Rewrites the log behind the open page's back, in CP949 with CRLF line ends as the log has
    // them.
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text::toCp949(lines));
    f.close();
    EXPECT_TRUE(page->textBox()->toPlainText().isEmpty()) << "the open page keeps what it read";
    // Typing changes the box only.
    page->textBox()->setFocus();
    // The typed word lives only in the box: reload() below replaces it, and the file read at the
    // end does not contain it.
    QTest::keyClicks(page->textBox(), QStringLiteral("note"));
    // A second page reads the file when it is created, while the first still shows its old content
    // plus the typing.
    std::unique_ptr<QWidget> second(ui::RibbonPageRegistry::create(QStringLiteral("시방계산에러확인"), nullptr));
    // toPlainText() separates lines with a bare newline, so the CRLF of the file is converted for
    // the comparison.
    const QString expected = QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(static_cast<shell::CalcLogPage *>(second.get())->textBox()->toPlainText(), expected);
    page->reload();  // the host asks after a calculation
    EXPECT_EQ(page->textBox()->toPlainText(), expected);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Decoding gives back exactly the lines written above, so neither typing nor reload() touched
    // the file.
    EXPECT_EQ(text::fromCp949(f.readAll()), lines);
}

// Nothing makes the tdbf folder here, so the log cannot be created and the constructor throws
// instead of showing an empty page.
TEST_F(ShellUi, LogPageWithoutItsFolderRaisesAnError)
{
    EXPECT_THROW(shell::CalcLogPage page, shell::AppError);
}

// --- style page --------------------------------------------------------------------------

class StylePageTest : public ShellUi {
protected:
    // The window is really shown, since the tests depend on visibility, focus and window size.
    void SetUp() override
    {
        ShellUi::SetUp();
        window = std::make_unique<MainWindow>();
        window->show();
    }
    // The window goes first, while everything the base fixture set up is still there.
    void TearDown() override
    {
        window.reset();
        ShellUi::TearDown();
    }
    // Finds a control of the style page by object name; the result is null if there is none.
    QWidget *pageWidget(const char *name) { return window->stylePage()->findChild<QWidget *>(QString::fromLatin1(name)); }
    template <typename T>
    T *panelBox(const char *name)
    {
        // As pageWidget, but in the properties panel and with the widget type checked: a name that
        // belongs to another type also gives null.
        return window->stylePanel()->findChild<T *>(QString::fromLatin1(name));
    }
    // Types `text` into a panel box and leaves it.
    void typeInto(const char *name, const QString &text)
    {
        auto *edit = panelBox<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        // Typing goes through key events. Selecting everything first makes the new text replace
        // the old, and Return commits it, which is when the panel takes the value over.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Answers the next modal box with `press` and records its text.
    void answerNextBox(const char *press, QString *text = nullptr)
    {
        // The timer fires only once an event loop runs, which is the one of the modal box itself.
        // So this has to be called before the click that opens the box, and the text pointer must
        // stay valid until then.
        QTimer::singleShot(0, [press, text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (text)
                *text = box->text();
            box->findChild<QPushButton *>(QString::fromLatin1(press))->click();
        });
    }
    // Top left corner for a window of this size in the middle of its screen. On a 1920 x 1080
    // screen at the origin, 900 x 668 gives (1920 - 900) / 2 = 510 and (1080 - 668) / 2 = 206.
    QPoint centredAt(QSize size) const
    {
        const QRect area = window->screen()->geometry();
        return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
    }
    std::unique_ptr<MainWindow> window;
};

TEST_F(StylePageTest, PropertiesPanelEditsEverySettingAndDefaultStyleBringsThePresetBack)
{
    // The title bar button toggles the panel; the same click at the end of the test hides it
    // again.
    window->titleBar()->button(QStringLiteral("properties"))->click();
    ASSERT_TRUE(window->stylePanel()->isVisible());
    EXPECT_EQ(window->stylePanel()->pos(), QPoint(74, 174));

    typeInto("ribbonBackground", QStringLiteral("10, 20, 30"));
    // The three numbers are red, green and blue. The setting changes as soon as the box is
    // committed, without a separate apply.
    EXPECT_EQ(ui::RibbonSettings::instance()->style().ribbonBackground, QColor(10, 20, 30));
    EXPECT_TRUE(window->styleChanged());
    // Clears the pending mark, so that the loop below can tell that a rejected text does not set
    // it.
    window->change(false);
    // A text that is no colour changes nothing and is put back.
    for (const char *bad : {"1, 2", "300, 0, 0", "a, b, c", "-1, 0, 0"}) {
        // The four texts have too few parts, a part above 255, letters, and a negative part. Each
        // time the box goes back to the colour it had.
        typeInto("gridRowText", QString::fromLatin1(bad));
        EXPECT_EQ(panelBox<QLineEdit>("gridRowText")->text(), QStringLiteral("255, 255, 255")) << bad;
        EXPECT_FALSE(window->styleChanged()) << bad;
    }
    panelBox<QSpinBox>("animationSpeed")->setValue(9);
    EXPECT_EQ(ui::RibbonSettings::instance()->style().animationSpeed, 9);
    EXPECT_TRUE(window->styleChanged());
    // Leaves further settings off their defaults, a colour typed without blanks and a check box,
    // so the preset has something to undo.
    typeInto("editFrame", QStringLiteral("1,2,3"));
    panelBox<QCheckBox>("groupOutline")->click();

    // No style file in use: the preset asks nothing.
    pageWidget("defaultStyle")->setEnabled(true);
    // click() does nothing on a disabled button, which is why the button is enabled first. An
    // unexpected question would block here.
    static_cast<QToolButton *>(pageWidget("defaultStyle"))->click();
    EXPECT_FALSE(window->styleChanged());
    EXPECT_TRUE(ui::RibbonSettings::instance()->style() == ui::StyleValues::preset());
    // Fills the boxes from the settings again, so the comparison below is against what is in force
    // now.
    window->stylePanel()->reload();
    // Box name and expected text. Colours are shown as "red, green, blue" with a blank after each
    // comma, however they were typed.
    const std::pair<const char *, const char *> preset[] = {
        {"ribbonBackground", "149, 194, 255"}, {"gradient1", "234, 242, 253"}, {"gradient2", "191, 219, 255"},
        {"formBackground", "255, 255, 255"},   {"shadow", "180, 180, 180"},    {"text", "21, 66, 139"},
        {"tabText", "21, 66, 139"},            {"selectedTabText", "21, 66, 139"}, {"buttonText", "21, 66, 139"},
        {"selectedButtonText", "21, 66, 139"}, {"alternateText", "0, 0, 0"},   {"lines", "141, 178, 227"},
        {"selection1", "255, 253, 222"},       {"selection2", "255, 215, 80"}, {"editBackground", "255, 238, 194"},
        {"editBackgroundDisabled", "240, 240, 240"}, {"editText", "0, 0, 0"}, {"editTextDisabled", "128, 128, 128"},
        {"editFrame", "255, 0, 0"},            {"gridRowBackground", "0, 64, 128"}, {"gridRowText", "255, 255, 255"},
    };
    for (const auto &[name, value] : preset)
        EXPECT_EQ(panelBox<QLineEdit>(name)->text(), QString::fromLatin1(value)) << name;
    EXPECT_EQ(panelBox<QSpinBox>("theme")->value(), 1);
    EXPECT_EQ(panelBox<QSpinBox>("backgroundFactor")->value(), 50);
    EXPECT_EQ(panelBox<QSpinBox>("animationSpeed")->value(), 5);
    EXPECT_TRUE(panelBox<QCheckBox>("groupOutline")->isChecked());
    EXPECT_FALSE(panelBox<QCheckBox>("autoTabClick")->isChecked());
    EXPECT_FALSE(panelBox<QCheckBox>("pageAnimation")->isChecked());
    // Filling the boxes changes their values too, and this must not count as a change made by the
    // user.
    EXPECT_FALSE(window->styleChanged()) << "showing the settings is no edit";

    window->titleBar()->button(QStringLiteral("properties"))->click();
    EXPECT_FALSE(window->stylePanel()->isVisible());
}

TEST_F(StylePageTest, OpenWithAPendingChangeAsksAndYesSavesTheFileWithItsPicture)
{
    const QString file = prog.file(QStringLiteral("Styles/default.ini"));
    // Gives the session a style file; the save after "yes" is expected in this same file.
    ASSERT_TRUE(ui::RibbonSettings::instance()->saveStyleFile(file));
    auto *open = static_cast<QToolButton *>(pageWidget("open"));
    window->change(false);
    open->click();  // no change pending: nothing asked (a box would block here)

    typeInto("formBackground", QStringLiteral("1, 2, 3"));
    ASSERT_TRUE(window->styleChanged());
    QString asked;
    // Cancel comes first: it has to leave the change pending, the window at its size and no
    // picture on disk, so that the second round starts from the same state.
    answerNextBox("cancel", &asked);
    open->click();
    EXPECT_EQ(asked, QStringLiteral("The style has changed. Save changes?"));
    EXPECT_TRUE(window->styleChanged());
    EXPECT_EQ(window->size(), QSize(1445, 980));
    EXPECT_FALSE(QFile::exists(shell::stylePictureFile(file)));

    answerNextBox("yes");
    open->click();
    EXPECT_FALSE(window->styleChanged());
    // Saving brings the window to 900 x 668 in the middle of the screen, the size the picture is
    // taken from.
    EXPECT_EQ(window->size(), QSize(900, 668));
    EXPECT_EQ(window->pos(), centredAt(QSize(900, 668)));
    ui::StyleValues saved;
    // Read from disk into a fresh object, because the settings in memory would hold the new colour
    // even if nothing had been saved.
    ASSERT_TRUE(ui::readStyleFile(file, saved));
    EXPECT_EQ(saved.formBackground, QColor(1, 2, 3));
    const QImage picture(prog.file(QStringLiteral("Styles/default.jpg")));
    // Half the window's size each way: 900 / 2 = 450 and 668 / 2 = 334.
    EXPECT_EQ(picture.size(), QSize(450, 334));
    EXPECT_EQ(ui::RibbonSettings::instance()->styleFile(), file);
}

TEST_F(StylePageTest, TitleBarSaveAsNamesANewStyleFileAndCancelWritesNothing)
{
    QDir(prog.path()).mkpath(QStringLiteral("Styles"));
    // Makes a change pending, so that styleChanged() can tell cancel from save in the loop.
    typeInto("shadow", QStringLiteral("90, 91, 92"));
    struct Case {
        const char *name;  // "" = cancel
        bool written;
    } cases[] = {{"", false}, {"blue", true}};
    // The cancel row has to run first: it needs the pending change and the untouched window size,
    // and a save would end both.
    for (const Case &c : cases) {
        QString label, folder;
        // Runs inside the dialog's own event loop. The row is copied, while label and folder are
        // written through references and read once the click below has returned.
        QTimer::singleShot(0, [&, c] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("putfilex"));
            label = dialog->labelText(QFileDialog::FileName);
            folder = dialog->directory().absolutePath();
            if (!*c.name) {
                dialog->reject();
                return;
            }
            // The name Qt itself gives the file name box in its own, non-native dialog.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromLatin1(c.name));
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object. The name "blue" is typed without a suffix, and the file is expected as
            // blue.ini.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window->titleBar()->button(QStringLiteral("saveAs"))->click();
        EXPECT_EQ(label, QStringLiteral("이름:"));
        EXPECT_EQ(folder, QDir(prog.file(QStringLiteral("Styles"))).absolutePath());
        const QString file = prog.file(QStringLiteral("Styles/blue.ini"));
        EXPECT_EQ(QFile::exists(file), c.written) << c.name;
        EXPECT_EQ(QFile::exists(prog.file(QStringLiteral("Styles/blue.jpg"))), c.written) << c.name;
        // Cancel leaves the change pending at 1445 x 980; a save clears it and leaves the window
        // at 900 x 668.
        EXPECT_EQ(window->styleChanged(), !c.written) << c.name;
        EXPECT_EQ(window->size(), c.written ? QSize(900, 668) : QSize(1445, 980)) << c.name;
    }
    ui::StyleValues saved;
    ASSERT_TRUE(ui::readStyleFile(prog.file(QStringLiteral("Styles/blue.ini")), saved));
    EXPECT_EQ(saved.shadow, QColor(90, 91, 92));
    EXPECT_EQ(QImage(prog.file(QStringLiteral("Styles/blue.jpg"))).size(), QSize(450, 334));
    // After saving under a new name, that file is the one in use.
    EXPECT_EQ(ui::RibbonSettings::instance()->styleFile(), prog.file(QStringLiteral("Styles/blue.ini")));
}

TEST_F(StylePageTest, PageButtonsHaveTheirCaptionsAndTooltipsAndSaveWritesTheCurrentStyleFile)
{
    struct Case {
        const char *name;
        const char *caption;
        const char *tip;
    } cases[] = {
        {"defaultStyle", "기본 스타일", "기본 스타일\n스타일을 기본값으로 되돌립니다"},
        {"open", "열기", "열기\n스타일 파일을 엽니다"},
        {"save", "저장", "저장\n스타일 파일을 저장합니다"},
        {"saveAs", "다른 이름으로 저장", "다른 이름으로 저장\n스타일 파일을 다른 이름으로 저장합니다"},
        {"styleProperties", "스타일 속성", "스타일 속성\n속성 창을 열어 스타일을 바꿉니다"},
        {"keyboard", "키보드", "화상키보드가 표시됩니다\n클릭:화상키보드 사용"},
    };
    // The tooltip repeats the caption on its first line, except for the keyboard button, which has
    // its own text.
    for (const Case &c : cases) {
        auto *b = qobject_cast<QToolButton *>(pageWidget(c.name));
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip));
    }
    // The page has a saveAs button but keeps it hidden; the title bar offers its own, checked
    // below.
    EXPECT_FALSE(pageWidget("saveAs")->isVisible());
    EXPECT_EQ(pageWidget("keyboard")->property("picture").toString(), QStringLiteral("bmpico/postl.ico"));
    // The title bar's buttons show a picture only, so an empty text is right and a missing icon is
    // not. The panel's button is called "properties" here and "styleProperties" on the page.
    for (const char *quick : {"defaultStyle", "open", "save", "saveAs", "properties"}) {
        QToolButton *b = window->titleBar()->button(QString::fromLatin1(quick));
        ASSERT_NE(b, nullptr) << quick;
        EXPECT_TRUE(b->text().isEmpty()) << quick;
        EXPECT_FALSE(b->icon().isNull()) << quick;
    }

    const QString file = prog.file(QStringLiteral("Styles/default.ini"));
    ASSERT_TRUE(ui::RibbonSettings::instance()->saveStyleFile(file));
    typeInto("lines", QStringLiteral("7, 7, 7"));
    // The pending edit is what enables the button; after the save it is disabled again.
    ASSERT_TRUE(pageWidget("save")->isEnabled());
    static_cast<QToolButton *>(pageWidget("save"))->click();
    ui::StyleValues saved;
    ASSERT_TRUE(ui::readStyleFile(file, saved));
    EXPECT_EQ(saved.lines, QColor(7, 7, 7)) << "the change is in the current style file";
    EXPECT_FALSE(window->styleChanged());
    EXPECT_FALSE(pageWidget("save")->isEnabled()) << "nothing left to save";
}

TEST_F(StylePageTest, CornerButtonShowsTheLibraryBoxThatClosesItselfAfterTenSeconds)
{
    auto *corner = window->stylePage()->findChild<QToolButton *>(QStringLiteral("corner"));
    ASSERT_NE(corner, nullptr);
    // click() returns with the box still open, so the box does not block and can be examined
    // straight away.
    corner->click();
    auto *box = window->findChild<QMessageBox *>(QStringLiteral("libraryInfo"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->windowTitle().isEmpty());
    auto *timer = box->findChild<QTimer *>(QStringLiteral("autoClose"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10000);
    // Turns null by itself if the box is deleted on closing, so the loop below never touches a
    // dead object.
    QPointer<QMessageBox> gone(box);
    // start(1) replaces the 10 second interval checked above, so the test does not have to wait it
    // out.
    timer->start(1);  // let it fire now
    // Waits in steps of 5 ms, at most 50 times, about a quarter of a second. The pointer is tested
    // before isVisible() is called on it.
    for (int i = 0; i < 50 && gone && gone->isVisible(); ++i)
        QTest::qWait(5);
    EXPECT_TRUE(!gone || !gone->isVisible());
}

TEST_F(ShellUi, KeyboardButtonStartsTheInstallationsProgramAndSaysNothingWhenItCannot)
{
    test::TempFolder bin;
    // The script creates this file when it runs, which is the only trace the test needs of the
    // program having started.
    const QString marker = bin.file(QStringLiteral("started"));
    const QString script = bin.file(QStringLiteral("keyboard.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    f.close();
    // Without the execute right for the owner the script could not be started as a program.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Kept for restoring at the end, since the settings are process-wide. The default program name
    // is checked on it as well.
    const shell::InstallationSettings before = shell::installation();
    EXPECT_EQ(before.keyboardProgram, QStringLiteral("onboard"));

    MainWindow window;
    window.show();
    auto *keyboard = window.stylePage()->findChild<QToolButton *>(QStringLiteral("keyboard"));
    shell::InstallationSettings s = before;
    s.keyboardProgram = bin.file(QStringLiteral("missing-keyboard"));
    // Set after the window was built, so the button has to look the program up when it is clicked.
    shell::setInstallation(s);
    keyboard->click();  // a message box would block here
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    s.keyboardProgram = script;
    shell::setInstallation(s);
    keyboard->click();
    // The program runs as a process of its own, so its file may come late: up to 200 waits of 10
    // ms, about 2 seconds.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(QFile::exists(marker));
    shell::setInstallation(before);
}

TEST_F(ShellUi, KeyboardPageTypesItsDigitsIntoTheFocusedFieldAndZeroDoesNothing)
{
    shell::registerStylePages();
    QWidget host;
    auto *field = new QLineEdit(&host);
    field->setObjectName(QStringLiteral("field"));
    // The pad gets host as its parent, as the field has, so both are deleted with it.
    QWidget *pad = ui::RibbonPageRegistry::create(QStringLiteral("keyboard"), &host);
    auto *layout = new QVBoxLayout(&host);
    layout->addWidget(field);
    layout->addWidget(pad);
    host.show();
    // Keyboard focus needs an active window, and the digits go to whichever field has the focus.
    QApplication::setActiveWindow(&host);
    field->setFocus();
    // Pressing 2, 9, 0, 5 gives "295", since the 0 key types nothing.
    for (const char *key : {"2", "9", "0", "5"})
        pad->findChild<QToolButton *>(QStringLiteral("key") + QLatin1String(key))->click();
    EXPECT_EQ(field->text(), QStringLiteral("295"));
    // Clicking a key must not draw the focus to the pad, or the next digit would have no field to
    // go to.
    EXPECT_EQ(field, QApplication::focusWidget());

    // "1" first names the open work form's active control.
    QWidget work;
    work.setObjectName(QStringLiteral("grade5"));
    auto *workBox = new QLineEdit(&work);
    workBox->setObjectName(QStringLiteral("txt시료무게"));
    // The work form is never shown, so the application's focus stays in field while the form still
    // knows workBox as its own active control.
    work.setFocusProxy(workBox);
    workBox->setFocus();
    pv().form_name = static_cast<QObject *>(&work);
    QString shown;
    // Queued before the click, because the key's message box blocks until it is accepted.
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    pad->findChild<QToolButton *>(QStringLiteral("key1"))->click();
    EXPECT_EQ(shown, QStringLiteral("txt시료무게"));
    // The digit still goes to the focused field after the box is closed: "295" becomes "2951".
    EXPECT_EQ(field->text(), QStringLiteral("2951"));
    // Takes the form out of the shared state before work is destroyed at the end of the test.
    pv().form_name = false;

    std::unique_ptr<QWidget> sand(ui::RibbonPageRegistry::create(QStringLiteral("sand"), nullptr));
    ASSERT_NE(sand, nullptr);
    // The sand page exists under its name but holds nothing, so callers get an empty widget and
    // not null.
    EXPECT_TRUE(sand->children().isEmpty());
}

}  // namespace
