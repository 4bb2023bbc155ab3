#pragma once

#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace vmz::store {
class Cursor;
}

// The ribbon menu pages of the class library: pages of launch buttons (공정관리, 배합분석,
// 제품검사, 중간검사, 대외서류, 인수검사) and the cement data panel 배합2. The main window's tab
// B names 배합분석 as its page, which the ribbon creates hidden and never shows; nothing
// names the others.
namespace vmz::shell {

// A large launch button. Its click does nothing while a work form or a group form is open
// (finame or main_form_name not empty); otherwise it runs its action, and once that has run
// its picture becomes bmpico/app.bmp for the life of the page (property "picture").
// OpenDirect is the exception: it opens its form whatever is open, as the main window's tab
// "A:배합설계" opens the mix design workspace (a form already open comes to the front), and
// its picture stays.
class LaunchButton : public QToolButton {
    Q_OBJECT
public:
    enum class Action { OpenForm, OpenGroupForm, PanelMessage, DataConversion, OpenDirect, Nothing };
    LaunchButton(const QString &caption, Action action, const QString &form, QWidget *parent);
    Action action() const { return action_; }
    QString form() const { return form_; }
    // The picture file shown: bmpico/postl.ico, or bmpico/app.bmp once used.
    QString pictureFile() const { return property("picture").toString(); }
    void setPictureFile(const QString &file);
    // The click.
    void launch();

private:
    bool run();
    Action action_;
    QString form_;
};

// Registers the seven page classes with the ribbon (safe to call again).
void registerRibbonPages();

// The page 배합2: the label "시  멘  트" and 24 boxes bound by name to fields of a record
// (c_jep1..3, c_jon1..3, c_na1..3, c_ci1..3, c_mil1..3 with the mask "9.99", c_yum1..3, and
// c_bi1..3 with two boxes each, the second named c_bi1_2 ...). It shows the current record
// of the table it is bound to whenever it is shown and writes an edit into it when the box
// is left.
class Cement2Page : public QWidget {
    Q_OBJECT
public:
    // The table the boxes are bound to, asked anew at every use (nullptr: none).
    using Source = std::function<store::Cursor *()>;
    // Bound to the host's table: the table in the session's selected slot.
    explicit Cement2Page(QWidget *parent = nullptr);
    // Binds the boxes to another table (the caller keeps `cursor` alive while bound).
    void bind(store::Cursor *cursor);
    void bind(Source source);
    // Shows the current record again.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void write(const QString &field, const QString &text);
    Source source_;
};

}  // namespace vmz::shell
