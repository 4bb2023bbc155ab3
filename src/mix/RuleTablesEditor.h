#pragma once

#include "mix/mix_data.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QTabWidget;
class QTableView;

namespace vmz::store {
class Cursor;
}

// The rule tables editor new_pmda ("배합설계데이타입력"): a plain window with two tab widgets of
// 4 and 5 pages, one page per rule table of the mix database (table slots 51 to 62), each with
// its title, picture, series box over amsx and a grid of the page's series. The grid's cells
// go into the table's buffer; every row or column change commits the page's table through the
// mix layer's commit step (a refused lock: "저장 대기"). Insert or a right click in "골재" adds a
// blank row of the series the page shows; a row's delete mark deletes it, stored with the next
// commit. Typed values pass their column's picture (no sign in sizes, bands and shares), bands
// keep their lower bound not above the upper one and shares within 0 to 100; a refused value is
// told naming the column and nothing is written.
namespace vmz::mix {

class RulePageModel;

class RuleEditorPage : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field;
        QString tooltip;
        bool sign = false;     // may hold a negative value
        bool percent = false;  // a share: 0 to 100
        int intDigits = 0;     // a picture narrower than the field ("999.9"); 0: the field's
    };
    struct Spec {
        int frame = 1;
        int page = 1;
        QString tab;
        QString title;
        QString table;
        int slot = 0;
        QString picture;
        QList<Column> values;
    };

    RuleEditorPage(const Spec &spec, QWidget *parent = nullptr);

    const Spec &spec() const { return spec_; }
    store::Cursor &table() const;
    QTableView *grid() const { return grid_; }
    QComboBox *seriesBox() const { return series_; }
    // The series the page shows, as written into mmsx and new rows ("1", " 3", typed).
    const QString &series() const { return shown_; }

    // Opening: series 001 of the list, the series' rows; a starting row when it has none.
    void open();
    // A choice from the list (1-based position) or a typed series confirmed.
    void chooseFromList(int position);
    void chooseTyped(const QString &typed);
    // Insert or a right click in "골재": a blank row of the page's series, pending.
    void addBlankRow();
    // Every row or column change: the table committed through the mix layer's commit step.
    void save();
    // Closing: one more try of pending edits; true when nothing stays pending.
    bool storePending();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSeries(const QString &series, RuleStart when, bool rewriteBox);
    void bindGrid();

    Spec spec_;
    QString shown_;
    QComboBox *series_ = nullptr;
    QTableView *grid_ = nullptr;
    RulePageModel *model_ = nullptr;
    ReadRows read_;
    bool filling_ = false;
};

class RuleTablesEditor : public QWidget {
    Q_OBJECT
public:
    explicit RuleTablesEditor(QWidget *parent = nullptr);

    void open();
    QList<RuleEditorPage *> pages() const { return pages_; }
    RuleEditorPage *page(const QString &table) const;
    QTabWidget *frame(int n) const { return n == 1 ? frame1_ : frame2_; }

    // The nine pages in frame order.
    static QList<RuleEditorPage::Spec> pageSpecs();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTabWidget *frame1_ = nullptr;
    QTabWidget *frame2_ = nullptr;
    QList<RuleEditorPage *> pages_;
    bool closed_ = false;
};

void registerRuleTablesEditor();

}  // namespace vmz::mix
