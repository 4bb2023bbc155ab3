/*
 * Builds the program's frameless main window with its title bar, ribbon, tiles, status bar, style
 * panel and menu tree, and decides what a tab or tile opens. The tab and tile tables feed both the
 * widgets and the click handling, so a form name is written there alone, apart from the one onTab
 * opens for A. lChange_ records unsaved style edits: change() sets it and switches the save
 * buttons, while saveChanges and closeEvent consult it. Closing goes from closeEvent through
 * saveChanges and unload, which closes the open forms one by one, to KillVmz, which ends the event
 * loop.
 */
#include "shell/MainWindow.h"

#include "platform/ui/message_box.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "platform/ui/work_area.h"
#include "shell/calc_log_page.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/installation.h"
#include "shell/pub_var.h"
#include "shell/ribbon_pages.h"
#include "shell/status_notice.h"
#include "shell/status_panels.h"
#include "shell/style_page.h"
#include "shell/tree_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMain, "vmz.shell.main")

namespace vmz::shell {

namespace {

// One ribbon tab. The caption, opens and pageClass texts are read as UTF-8, name and key as
// Latin-1, so those two must stay plain ASCII or Latin-1.
struct TabDef {
    const char *name;
    const char *caption;
    const char *key;
    const char *opens;  // group form, or "" (S, A, X)
    const char *pageClass;
};

// Tabs are added to the ribbon in this order, and onTab finds its entry by name, so names must be
// unique. S alone shows a page of its own; X is hidden, but its place still decides whether the
// language list is shown.
const TabDef kTabs[] = {
    {"S", "S:화면Type", "MFTAB1", "", "designertab"},
    {"A", "A:배합설계", "MFTAB1", "", ""},
    {"B", "B:배합분석", "MFTAB2", "배합설계1", "배합분석"},
    {"C", "C:대외서류", "MFTAB2", "대외서류1", ""},
    {"D", "D:잔골재인수", "MFTAB4", "인수검사", ""},
    {"E", "E:굵은골재인수", "MFTAB5", "인수검사1", ""},
    {"F", "F:시멘트인수", "MFTAB5", "시멘트인수검사", ""},
    {"G", "G:혼화재인수", "MFTAB6", "혼화재인수검사", ""},
    {"H", "H:혼화제인수", "MFTAB2", "혼화제인수검사", ""},
    {"I", "I:사용수인수", "MFTAB2", "사용수인수검사", ""},
    {"J", "J:표면수관리", "MFTAB4", "표면수관리", ""},
    {"K", "K:재료계량", "MFTAB5", "공정관리1", ""},
    {"L", "L:혼합운반", "MFTAB5", "혼합운반", ""},
    {"M", "M:제품검사", "MFTAB6", "제품검사", ""},
    {"N", "N:중간검사", "MFTAB6", "중간검사", ""},
    {"X", "X:종료", "OTH001", "", ""},
};

// One tile of the start area; the links are shown in the order given, and the whole tile opens one
// form.
struct TileDef {
    const char *caption;
    const char *opens;  // a group form, or 건축배합설계
    std::vector<const char *> links;
    QColor colour;
};

// Built at the first call and kept for the life of the program, so the returned reference stays
// valid. The order gives the tiles their places in the grid.
const std::vector<TileDef> &tileDefs()
{
    static const std::vector<TileDef> defs = {
        {"배합설계", "건축배합설계",
         {"①콘크리트 배합설계", "②시방배합재료량 인쇄", "③시방배합재료량 조회", "④시방설계조건 인쇄",
          "ⓐ설계기본조건,AD", "ⓑAD/시멘트조건입력", "ⓒS/a,W등록보정입력", "ⓓW/B식배합강도입력"},
         QColor(0, 114, 188)},
        {"표면수일지", "표면수관리",
         {"①잔골재/골재표면수", "②잔골재표면수 측정", "③골재함수율 측정", "④골재표면수 측정",
          "⑤5㎜ 잔유/통과량 측정"},
         QColor(0, 150, 136)},
        {"분석자료", "배합설계1",
         {"①시방배합 원가 계산", "②표준편차/할증계수", "③잔골재 합성입도", "④굵은골재 합성입도",
          "⑤W/B추정 산출식", "(설계과정산출)"},
         QColor(96, 125, 139)},
        {"대외서류", "대외서류1", {"①배합 보고서", "②현장배합 설계표1", "③현장배합 설계표2", "④압축강도 성적서"},
         QColor(121, 85, 72)},
        {"잔골재", "인수검사",
         {"①인수검사", "②조립율", "③밀도/흡수율 시험", "④점토함유량 시험", "⑤0.08㎜체 통과량시험",
          "⑥유기불순물 시험", "⑦염화물 시험", "⑧안정성 시험", "⑨입자모양판정 실적율", "⑩석탄 및 갈탄 시험"},
         QColor(230, 145, 56)},
        {"굵은골재", "인수검사1",
         {"①인수검사", "②조립율", "③밀도/흡수율 시험", "④안정성 시험", "⑤연석량 시험", "⑥마모 시험",
          "⑦실적율 시험", "⑧경량편 시험", "⑨단위용적질량 시험", "⑩골재수정계수 시험"},
         QColor(191, 110, 40)},
        {"시멘트", "시멘트인수검사",
         {"①인수검사", "②고로시멘트 성적서", "③압축강도 시험", "④응결 시험", "⑤분말도 시험 "},
         QColor(117, 117, 117)},
        {"혼화재", "혼화재인수검사", {"①플라이애시인수검사", "②고로슬래그 미분말", "③강열감량 시험"},
         QColor(142, 68, 173)},
        {"혼화제", "혼화제인수검사", {"①인수검사", "②압축강도 성적서"}, QColor(155, 89, 182)},
        {"사용수", "사용수인수검사",
         {"①시험 성적서", "②회수수 시험 성적서", "③비교 시험", "④슬러지농도/고형분율"},
         QColor(41, 128, 185)},
        {"중간검사", "중간검사",
         {"①염화물함유량 시험", "②콘크리트 단위용적", "③공기량 시험", "④물씻기 시험", "⑤블리딩 시험"},
         QColor(39, 174, 96)},
        {"제품검사", "제품검사", {"①공시체대장", "②몰탈 압축강도", "③제품검사 성적서", "④X-RS 관리도"},
         QColor(192, 57, 43)},
        {"재료계량", "공정관리1",
         {"①재료계량 일지", "②동하중 검사", "③정하중 검사", "④계량신뢰도 검사", "⑤자재사용량 검사",
          "⑥제품생산배합 검사"},
         QColor(211, 84, 0)},
        {"혼합운반", "혼합운반",
         {"①믹서 혼합성능 검사", "②혼합량 공정관리", "③공정관리 일지", "④운반차 성능시험"},
         QColor(22, 160, 133)},
    };
    return defs;
}

// Runs before the constructor creates its child widgets, so the pages are registered by the time
// the S tab is activated.
void registerPages()
{
    registerStylePages();
    registerRibbonPages();
    registerPanelPages();
    registerCalcLogPage();
}

// A null widget is accepted because the callers pass lookups that find nothing when the page or
// the button does not exist.
void setEnabledIf(QWidget *w, bool enabled)
{
    if (w)
        w->setEnabled(enabled);
}

}  // namespace

QString MainWindow::caption(const QString &telephone, const QString &webAddress)
{
    return QStringLiteral("레미콘 품질관리:Ver 14.01 ,") + telephone + QStringLiteral(", ") + webAddress;
}

// Widths are matched exactly: 1920 gives 230, 150, while 2560 falls through to 50, 150. The point
// is where forms are placed, stored in the pv() variables; the main window itself is centred
// instead.
QPoint MainWindow::placementFor(int screenWidth)
{
    if (screenWidth == 1920)
        return {230, 150};
    if (screenWidth == 1680)
        return {240, 150};
    return {50, 150};
}

// Without a system frame there is no native title bar, so closing and the style buttons come from
// titleBar_. Signals are connected after the widgets exist and before the S tab is activated.
MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // Load.
    ui::RibbonSettings *settings = ui::RibbonSettings::instance();
    registerPages();
    setObjectName(QStringLiteral("MAIN"));
    setWindowTitle(caption(installation().supplierTelephone, installation().supplierWebAddress));
    noteFormOpened(this);
    pv().use_form_name = static_cast<QObject *>(this);
    pv().main_form_name1 = static_cast<QObject *>(this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto *box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    titleBar_ = new ui::TitleBar(
        central, ui::TitleBar::StyleFileButtons | ui::TitleBar::SaveButtons | ui::TitleBar::PropertiesButton);
    titleBar_->setTitle(QStringLiteral("레미콘 품질관리"));
    box->addWidget(titleBar_);
    ribbon_ = new ui::RibbonBar(central);
    ribbon_->setApplicationLabel(QStringLiteral("레미콘 품질관리"));
    for (const TabDef &t : kTabs) {
        ui::RibbonBar::Tab tab;
        tab.name = QString::fromLatin1(t.name);
        tab.caption = QString::fromUtf8(t.caption);
        tab.translationKey = QString::fromLatin1(t.key);
        tab.pageClass = QString::fromUtf8(t.pageClass);
        // The other tabs have no page to show; a click on them reaches onTab, which opens a form.
        tab.showsPage = tab.name == u"S";
        tab.hidden = tab.name == u"X";
        ribbon_->addTab(tab);
    }
    languages_ = new QComboBox;
    languages_->setObjectName(QStringLiteral("languages"));
    languages_->setMinimumWidth(96);
    QSizePolicy keepPlace = languages_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);  // its place decides whether it shows
    languages_->setSizePolicy(keepPlace);
    ribbon_->setCornerWidget(languages_);
    // Hidden until placeLanguageList finds both languages to offer and room beside the tabs.
    languages_->hide();
    box->addWidget(ribbon_);
    auto *area = new QWidget(central);
    area->setObjectName(QStringLiteral("tiles"));
    box->addWidget(area, 1);
    buildTiles(area);
    // The window takes the sizes it is given (900 by 668 after a style save) even below what
    // the ribbon and the tiles would like; what does not fit is cut off.
    central->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCentralWidget(central);
    status_ = new mystatusbar(this);
    setStatusBar(status_);
    attachStatusBar(status_);
    panel_ = new StylePanel(this);
    panel_->hide();
    // The side bar with the menu tree: built at every start, hidden after the init.
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("sidebar"));
    auto *sideBox = new QVBoxLayout(side);
    sideBox->setContentsMargins(0, 0, 0, 0);
    sideBox->addWidget(new scrollcontainer1(side));

    connect(ribbon_, &ui::RibbonBar::tabClicked, this, &MainWindow::onTab);
    connect(ribbon_, &ui::RibbonBar::resized, this, &MainWindow::placeLanguageList);
    connect(titleBar_, &ui::TitleBar::closeClicked, this, &QWidget::close);
    // The panel is toggled. Its values are reloaded each time it appears, so it does not show a
    // style from before it was hidden, and it is raised above the widgets it overlaps.
    connect(titleBar_, &ui::TitleBar::propertiesClicked, this, [this] {
        panel_->setVisible(!panel_->isVisible());
        if (panel_->isVisible()) {
            panel_->reload();
            panel_->move(74, 174);
            panel_->raise();
        }
    });
    connect(titleBar_, &ui::TitleBar::defaultStyleClicked, this, &MainWindow::presetStyle);
    connect(titleBar_, &ui::TitleBar::openClicked, this, [this] {
        if (!ui::RibbonSettings::instance()->styleFile().isEmpty())
            saveChanges();
    });
    connect(titleBar_, &ui::TitleBar::saveClicked, this, [this] { saveStyle(); });
    connect(titleBar_, &ui::TitleBar::saveAsClicked, this, [this] { saveStyleAction(this, true); });
    // activated is sent for a choice by the user and not for setCurrentIndex, so filling the list
    // does not set the language again.
    connect(languages_, &QComboBox::activated, this, [this](int index) {
        ui::RibbonSettings::instance()->setLanguage(languages_->itemText(index));
        ribbon_->update();
        refreshWindow();
    });
    connect(settings, &ui::RibbonSettings::styleChanged, this, [this] { update(); });

    ribbon_->activateTab(QStringLiteral("S"));

    // Init. The program has no outer frame window to minimise, and the window is not
    // maximised: it takes its fixed size at once.
    fillLanguageList();
    // Taken once the settings are in use and before the user can edit, so the snapshot starts from
    // the style at launch.
    rememberStyle();
    // Falls back to the primary screen, and without one to a size of 1920 by 1080, so the
    // placement below has a width to work with.
    QScreen *scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint place = placementFor(screenRect.width());
    // Both pairs start at the same point: otop and oleft, vtop and vleft.
    pv().otop = place.y();
    pv().oleft = place.x();
    pv().vtop = place.y();
    pv().vleft = place.x();
    resize(1445, 980);
    // Centred on its own screen; the screen's x and y matter on a second monitor, which does not
    // start at 0. On 1920 by 1080 the offsets are 237 and 50. A screen smaller than the window
    // gives negative offsets, so it overlaps evenly on both sides.
    move(screenRect.x() + (screenRect.width() - width()) / 2, screenRect.y() + (screenRect.height() - height()) / 2);
    refreshWindow();
    side->hide();
    // The windows and dialogs the forms open stay below the forms' top and inside this window,
    // above its status bar, which stays in sight.
    ui::setWorkArea([window = QPointer<MainWindow>(this)] {
        // The callback can outlive the window; the QPointer then turns null and an empty rectangle
        // is returned.
        if (!window)
            return QRect();
        const QRect frame = window->frameGeometry();
        int bottom = frame.bottom();
        // isVisibleTo asks whether the bar would show with the window, so it holds before the
        // window itself is shown. One pixel above the bar's top is the last usable row.
        if (const QStatusBar *bar = window->statusBar(); bar && bar->isVisibleTo(window))
            bottom = window->mapToGlobal(QPoint(0, bar->geometry().top())).y() - 1;
        // Both variables are read at each call, so a later change of vleft or vtop takes effect.
        // With vleft 230 and the window at 237, the area starts at 230.
        return QRect(QPoint(std::min(pv().vleft.integer(), frame.left()), pv().vtop.integer()),
                     QPoint(frame.right(), bottom));
    });
}

// Seven tiles to a row, so the fourteen entries make two rows: the tenth, index 9, lands in row 1,
// column 2 and is named tile10.
void MainWindow::buildTiles(QWidget *area)
{
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    int i = 0;
    for (const TileDef &d : tileDefs()) {
        auto *tile = new ui::Tile(QString::fromUtf8(d.caption), area);
        tile->setObjectName(QStringLiteral("tile%1").arg(i + 1));
        QStringList links;
        for (const char *l : d.links)
            links << QString::fromUtf8(l);
        tile->setLinks(links);
        const QString caption = QString::fromUtf8(d.caption);
        tile->setPictures(ui::picture({}, 48, caption, d.colour), ui::picture({}, 16, {}, d.colour.lighter(130)));
        const QString opens = QString::fromUtf8(d.opens);
        // The form name is captured by value, since the handler runs long after the loop variable
        // is gone.
        connect(tile, &ui::Tile::clicked, this, [opens] {
            // A name known as a group form takes the group path; another, such as the mix design
            // form, opens as a work form and leaves the open group form alone here.
            if (findGroupForm(opens)) {
                // As its tab does: one group form at a time, so they never stack up.
                ActiveFormCheck(1);
                openGroupForm(opens);
            } else {
                openForm(opens);
            }
        });
        grid->addWidget(tile, i / 7, i % 7);
        tiles_ << tile;
        ++i;
    }
}

// The caption must match exactly; null when no tile has it, so callers have to check.
ui::Tile *MainWindow::tile(const QString &caption) const
{
    for (ui::Tile *t : tiles_) {
        if (t->caption() == caption)
            return t;
    }
    return nullptr;
}

// Can be null while the ribbon has no such page, which is why change, refreshWindow and
// presetStyle test it or their lookups.
QWidget *MainWindow::stylePage() const
{
    return ribbon_->page(QStringLiteral("S"));
}

// S needs nothing here, as the ribbon shows its page. A name that is in no table entry, or whose
// entry opens nothing, falls through without effect.
void MainWindow::onTab(const QString &name)
{
    if (name == u"S")
        return;
    if (name == u"A") {
        openForm(QStringLiteral("건축배합설계"));
        return;
    }
    if (name == u"X") {
        // With a work form still registered in finame the exit tab does nothing; that form has to
        // be closed first.
        if (pv().finame.text().isEmpty())
            close();
        return;
    }
    for (const TabDef &t : kTabs) {
        if (name == QLatin1String(t.name) && *t.opens) {
            ActiveFormCheck(1);
            openGroupForm(QString::fromUtf8(t.opens));
            return;
        }
    }
}

// Clearing first lets the list be filled again without duplicates. The match ignores case; if it
// fails the index is -1, and the placeholder set just before shows the current language instead.
void MainWindow::fillLanguageList()
{
    languages_->clear();
    languages_->addItems(ui::languageNames(ui::RibbonSettings::instance()->languageFolder()));
    const QString language = ui::RibbonSettings::instance()->language();
    languages_->setPlaceholderText(language);  // a language without a file of its own
    languages_->setCurrentIndex(languages_->findText(language, Qt::MatchFixedString));
}

// The list shows only when it starts at or beyond the right edge of the exit tab: with that edge
// at 1200, a list starting at 1300 is shown and one at 1150 is hidden. Its geometry can be read
// while hidden because the size policy keeps its place.
void MainWindow::placeLanguageList()
{
    const QRect exitPlace = ribbon_->tabPlace(QStringLiteral("X"));
    const int left = languages_->geometry().left();
    languages_->setVisible(languages_->count() > 0 && left >= exitPlace.right());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeLanguageList();
}

// Checked again on showing, since the widgets may get their final places only then.
void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    placeLanguageList();
}

// Copies four style values. It is called at start, after a successful save and after a preset,
// when the style in use has no unsaved edits.
void MainWindow::rememberStyle()
{
    const ui::StyleValues &s = ui::RibbonSettings::instance()->style();
    remembered_ = {s.fontName, s.groupOutline, s.autoTabClick, s.pageAnimation};
}

// Save and save-as are opposites: with a style file, an edit turns save on and turns save-as and
// the style choice off, and clearing the flag reverses that. Without a style file an edit enables
// only the default-style button of the page, as there is no file to save into.
void MainWindow::change(bool changed)
{
    lChange_ = changed;
    const bool styleFile = !ui::RibbonSettings::instance()->styleFile().isEmpty();
    QWidget *page = stylePage();
    // Widgets are found by object name, so renaming one on the style page would silently stop it
    // from being switched.
    auto pageWidget = [page](const char *name) -> QWidget * {
        return page ? page->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    };
    if (changed) {
        setEnabledIf(pageWidget("defaultStyle"), true);
        if (styleFile) {
            setEnabledIf(pageWidget("save"), true);
            setEnabledIf(titleBar_->button(QStringLiteral("save")), true);
            setEnabledIf(pageWidget("saveAs"), false);
            setEnabledIf(titleBar_->button(QStringLiteral("saveAs")), false);
            setEnabledIf(pageWidget("selectStyle"), false);
        }
        // The open panel follows the edit; clearing the flag does not reload it.
        panel_->reload();
    } else {
        setEnabledIf(pageWidget("save"), false);
        setEnabledIf(titleBar_->button(QStringLiteral("save")), false);
        setEnabledIf(pageWidget("saveAs"), true);
        setEnabledIf(titleBar_->button(QStringLiteral("saveAs")), true);
        setEnabledIf(pageWidget("selectStyle"), true);
    }
}

// Puts the page's buttons in the state for an unedited style: default style is offered only with a
// style file, and save is off. It does not touch lChange_ or the title bar's buttons.
void MainWindow::refreshWindow()
{
    const bool styleFile = !ui::RibbonSettings::instance()->styleFile().isEmpty();
    if (QWidget *page = stylePage()) {
        setEnabledIf(page->findChild<QWidget *>(QStringLiteral("defaultStyle")), styleFile);
        setEnabledIf(page->findChild<QWidget *>(QStringLiteral("save")), false);
    }
    update();
}

// If there is no style file, or writing it fails, it returns before the flag is cleared, so the
// edits still count as unsaved and closing asks about them again.
void MainWindow::saveStyle()
{
    if (ui::RibbonSettings::instance()->styleFile().isEmpty() || !ui::RibbonSettings::instance()->saveStyleFile())
        return;
    rememberStyle();
    change(false);
    refreshWindow();
}

// True means the caller may go on, false that the user cancelled. After No the flag stays set, so
// a later call asks again unless something else has cleared it.
bool MainWindow::saveChanges()
{
    if (!lChange_)
        return true;
    const ui::Answer a = ui::messageBox(
        this, {ui::uiText(QStringLiteral("MFQUESTION1"), QStringLiteral("The style has changed. Save changes?")),
               ui::uiText(QStringLiteral("OTH002"), QStringLiteral("Warning")), ui::Buttons::YesNoCancel,
               ui::Icon::Question, ui::Answer::Yes});
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::Yes)
        saveStyleAction(this, false);
    return true;
}

void MainWindow::presetStyle()
{
    ui::RibbonSettings *s = ui::RibbonSettings::instance();
    // Without a style file there is nothing to save into, so the question is skipped and the
    // preset replaces the edits.
    if (!s->styleFile().isEmpty() && !saveChanges())
        return;
    s->applyPreset();
    rememberStyle();
    change(false);
    // Has to come before the step below: with a style file set it enables the default-style
    // button, which would undo the disabling.
    refreshWindow();
    // Nothing to save into until the next change of style.
    if (QWidget *page = stylePage())
        setEnabledIf(page->findChild<QWidget *>(QStringLiteral("defaultStyle")), false);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once the forms are closed, a repeated close event is accepted without asking or unloading
    // again.
    if (closing_) {
        event->accept();
        return;
    }
    // QueryUnload.
    if (lChange_ && !ui::RibbonSettings::instance()->styleFile().isEmpty() && !saveChanges()) {
        event->ignore();
        return;
    }
    // The style question comes first, so cancelling it leaves every form open. Ignoring the event
    // keeps the window.
    if (!unload()) {
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
}

// Returns false at the first form that refuses; forms closed before it stay closed.
bool MainWindow::unload()
{
    // Every open form closes through its own close; a group form takes its work form along.
    // A form that refuses (its edits could not be stored and the user kept it) keeps the
    // program running, so nothing is lost.
    for (int guard = 0; guard < 100; ++guard) {
        // The list is read afresh after each close, because closing one form may take others along
        // and leave an older copy with dangling pointers. The limit of 100 rounds ends the loop if
        // a form closes but stays listed.
        QWidget *next = nullptr;
        for (QWidget *w : openForms()) {
            // This window may be in the list itself; closing it from here would enter closeEvent
            // again.
            if (w != this) {
                next = w;
                break;
            }
        }
        if (!next)
            break;
        if (!next->close()) {
            qCWarning(lcMain) << "the program stays open:" << next->objectName() << "refused to close";
            return false;
        }
    }
    // Tables, databases and server connections are closed by the main program's close
    // steps, which run as soon as the event loop has returned.
    if (!pv().finame.text().isEmpty())
        qCWarning(lcMain) << "a work form stayed registered after every form closed:" << pv().finame.text();
    // exit() only tells the loop to return, so control comes back here and closeEvent can still
    // set closing_ and accept the event.
    KillVmz();
    return true;
}

// Ends the loop with status 0, and does nothing when none is running. The loop level is that of
// the calling thread, so it belongs on the thread that runs the windows.
void KillVmz()
{
    // Only a running event loop is ended: exit() outside one would make every later loop
    // (a message box's) return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

}  // namespace vmz::shell
