#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;

// The ribbon bar: an application label, a row of tabs and, under it, the page of the active
// tab. A tab that names a page class gets a page created by that class name from the page
// registry; activating such a tab shows its page. A tab without a page only emits
// tabClicked(): the window decides what it does. Alt with a tab's access letter (the first
// character of its caption) clicks it, hidden tabs included.
namespace vmz::ui {

// Page classes by name. Only classes registered here can be created: a class name from a
// form or a file never reaches other code.
class RibbonPageRegistry {
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;
    static void registerClass(const QString &className, Factory factory);
    static bool has(const QString &className);
    // A new page of that class, or nullptr (and a log line) when the class is unknown.
    static QWidget *create(const QString &className, QWidget *parent);
};

class RibbonBar : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QString name;            // "S", "A" ...; also the access letter
        QString caption;         // "S:화면Type"
        QString translationKey;  // a language file defining it replaces the caption
        QString pageClass;       // "" = the tab has no page
        bool hidden = false;
        bool showsPage = true;   // false: the page is created but a click never shows it
    };

    explicit RibbonBar(QWidget *parent = nullptr);

    void setApplicationLabel(const QString &text);
    QString applicationLabel() const;
    // The height of the page under the tabs: a ribbon's strip of 86 unless set; 0 lets the
    // pages take every line the bar is given (a workspace whose tabs hold whole pages).
    void setPageHeight(int height);

    void addTab(const Tab &tab);
    QStringList tabNames() const;
    QToolButton *tabButton(const QString &name) const;
    QString tabCaption(const QString &name) const;
    // The page created for the tab, or nullptr.
    QWidget *page(const QString &name) const;

    // Shows the tab's page and marks the tab active; a tab without a page changes nothing.
    void activateTab(const QString &name);
    QString activeTab() const { return active_; }
    // Clicks the tab: activates it when it has a page, then emits tabClicked().
    void clickTab(const QString &name);

    // Re-reads the captions through the settings' text lookup (after a language change).
    void retranslate();

    // Place of the tab (also of a hidden tab: where it would stand), in bar coordinates.
    QRect tabPlace(const QString &name) const;
    // A widget placed at the right end of the tab row (the language list).
    void setCornerWidget(QWidget *widget);
    QWidget *cornerWidget() const { return corner_; }

signals:
    void tabClicked(const QString &name);
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTabLook();

    QLabel *appLabel_ = nullptr;
    QHBoxLayout *tabRow_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QWidget *corner_ = nullptr;
    QList<Tab> tabs_;
    QHash<QString, QToolButton *> buttons_;
    QHash<QString, QWidget *> pageOf_;
    QString active_;
};

}  // namespace vmz::ui
