#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QFontComboBox;

// The style page `designertab` of the main window's tab S, its style-properties panel, the
// save action, and the page classes `keyboard` and `sand` that no tab uses.
namespace vmz::shell {

class MainWindow;

// The style-properties panel: one control for every setting of a style (numbers in spin
// boxes, colours as "red, green, blue" texts, the font, the switches). Every edit goes into
// the ribbon settings and calls MainWindow::change(true).
class StylePanel : public QWidget {
    Q_OBJECT
public:
    explicit StylePanel(MainWindow *window);
    // Shows the current settings (without counting as an edit).
    void reload();
    QFontComboBox *fonts() const { return fonts_; }

private:
    void edited(const std::function<void()> &apply);
    MainWindow *window_;
    QFontComboBox *fonts_ = nullptr;
    std::vector<std::function<void()>> loaders_;
    bool loading_ = false;
};

// Registers `designertab`, `keyboard` and `sand` with the ribbon (safe to call again).
void registerStylePages();

// The save-file dialog of a style file: prompt "Name:", INI files, opening in `folder` when
// it exists. The chosen path, or "" when the user cancels. The dialog is named putfilex.
QString putfilex(QWidget *parent, const QString &folder);

// The save action: with `askName` the user names the file (putfilex in Styles), otherwise
// the current style file is written. The file is written anew and becomes the current one;
// the main window is refreshed, sized 900 by 668 and centred, its style-changed flag
// cleared, and a 450 by 334 JPEG picture of it stored beside the file (same name, .jpg).
// False when there was no file to write or writing failed.
bool saveStyleAction(MainWindow *window, bool askName);

// The picture file of a style file: the same path with the extension .jpg.
QString stylePictureFile(const QString &styleFile);

// Starts the on-screen keyboard program the installation names; false when it did not
// start (nothing is shown).
bool startKeyboard();

}  // namespace vmz::shell
