#pragma once

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>

class QComboBox;
class QToolButton;

namespace vmz::ui {
class RibbonBar;
class RibbonStatusBar;
class Tile;
class TitleBar;
}  // namespace vmz::ui

// The main window MAIN, the home screen of the whole run: its own title bar, the ribbon with
// the tabs S and A to N (and the hidden exit tab X), fourteen tiles that open the test
// groups, the work-button bar (places from x 435, y 63; see ButnMenuCreate) and the status
// bar. It is not application-modal: group forms and work forms open beside it and it stays
// usable. It fixes where group forms open (vleft, vtop) and owns the orderly end of the run.
namespace vmz::shell {

class StylePanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds and initialises the window (Load and Init): sets use_form_name and
    // main_form_name1 to it, otop/oleft/vtop/vleft from the screen width, 1445 by 980
    // centred on the screen, tab S active. The ribbon settings object is created with its
    // defaults when start-up has not made one.
    explicit MainWindow(QWidget *parent = nullptr);

    // "레미콘 품질관리:Ver 14.01 ," + telephone + ", " + web address.
    static QString caption(const QString &telephone, const QString &webAddress);
    // Where group forms open for a screen width: (230, 150) at 1920, (240, 150) at 1680,
    // (50, 150) otherwise; x is left, y is top.
    static QPoint placementFor(int screenWidth);

    // Sets the style-changed flag and the enabled state of the style buttons; with true
    // it also refreshes the style properties panel.
    void change(bool changed);
    bool styleChanged() const { return lChange_; }
    // The window's Refresh: the style-button rules of a refresh.
    void refreshWindow();

    ui::RibbonBar *ribbon() const { return ribbon_; }
    ui::TitleBar *titleBar() const { return titleBar_; }
    QList<ui::Tile *> tiles() const { return tiles_; }
    ui::Tile *tile(const QString &caption) const;
    QComboBox *languageList() const { return languages_; }
    QWidget *stylePage() const;
    StylePanel *stylePanel() const { return panel_; }

    // The four style values the window remembers.
    struct RememberedStyle {
        QString fontName;
        bool groupOutline = true;
        bool autoTabClick = false;
        bool pageAnimation = false;
    };
    RememberedStyle rememberedStyle() const { return remembered_; }
    void rememberStyle();

    // The style actions of the style page and the title bar.
    void presetStyle();
    // Asks "The style has changed. Save changes?" when the style changed; Yes runs the save
    // action on the current style file. False when the user cancels.
    bool saveChanges();
    // "Save" of the style page and of the title bar: writes the current style file (none:
    // nothing), then the style-changed flag is cleared and the window refreshed.
    void saveStyle();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildTiles(QWidget *area);
    void onTab(const QString &name);
    void placeLanguageList();
    void fillLanguageList();
    bool unload();

    ui::TitleBar *titleBar_ = nullptr;
    ui::RibbonBar *ribbon_ = nullptr;
    ui::RibbonStatusBar *status_ = nullptr;
    QComboBox *languages_ = nullptr;
    StylePanel *panel_ = nullptr;
    QList<ui::Tile *> tiles_;
    RememberedStyle remembered_;
    bool lChange_ = false;
    bool closing_ = false;
};

// Ends the run in order: the main event loop returns, and the main program's close steps
// (tables, databases, server connections) run. Only this process ends; other copies of the
// program on the workstation keep running with their unsaved edits.
void KillVmz();

}  // namespace vmz::shell
