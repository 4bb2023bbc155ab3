#pragma once

#include "documents/form_fields.h"

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

namespace vmz::documents {

class TestForm;

// What sets one mix selector apart from another.
struct MixSelectorSpec {
    QString caption;  // a label before the series list; none when empty
    QString seriesBox = QStringLiteral("mda_cbo");
    QString seriesField = QStringLiteral("msx");
    QString codeField = QStringLiteral("sno");
    QString specField = QStringLiteral("type");
    // The series are the places of amsx ("001" to "050"), the list shows the document's
    // series, a chosen one is committed at once; 순번 takes up to four digits and only writes
    // them (no look-up of the mix); no "조회". Else: the series of MDATA and the look-up.
    bool seriesFromAmsx = false;
    // The start puts "1" into an empty series of the document and sets mmsx to "1", msx to
    // the document's series ("1" when blank) and ssno to its mix code.
    bool startsAtSeriesOne = false;
    // Focus tints (invalid: none) of 순번 and 규격명, which select their text with the focus.
    QColor codeFocus;
    QColor specFocus;
};

// The mix selector 배합명: chooses the series and the mix code of the document (table slot 1)
// and writes the mix's specification text into `type`. Members reached by name:
//   mda_cbo  series list (series, series name) from MDATA, on `msx`
//   순번     mix code, on `sno`
//   규격명   specification text, on `type` (typed freely)
//   조회     opens the specified-mix browser (mixBrowserHook)
// The series list is read once at start; mmsx is the current series.
class MixSelector : public QFrame, public FormField {
    Q_OBJECT
public:
    // Named "배합명1" unless `instance` says otherwise ("배합명2").
    explicit MixSelector(TestForm &form, const QString &instance = QStringLiteral("배합명1"),
                         QWidget *parent = nullptr);
    MixSelector(TestForm &form, const MixSelectorSpec &spec, const QString &instance, QWidget *parent = nullptr);

    QComboBox *seriesBox() const { return series_; }
    QLineEdit *codeBox() const { return code_; }
    QLineEdit *specBox() const { return spec_; }
    QPushButton *browseButton() const { return browse_; }
    const MixSelectorSpec &look() const { return look_; }
    // The series the workstation works in, for a new document without one: the series shown,
    // else the one shown at the start or chosen last ("" for the places of amsx, whose start
    // gives the series itself).
    QString workstationSeries() const;

    // Series list start: reads MDATA (table slot 54) ordered by series; an empty list or a
    // blank first series makes mmsx blank. Shows mmsx.
    void init();
    // A series chosen: mmsx becomes it trimmed ("0" when blank), goes into msx; a document
    // with a mix code looks it up in the chosen series (its specification into `type`, with
    // the targets it gives), and the host form's recompute runs.
    void pickSeries(int row);
    // `valid` of 순번, run on leaving it or by name: lookUpCode(), then the open work form's
    // recompute runs (form_name).
    void codeValid();
    // The lookup alone, for a recompute that needs the specification of its row: the
    // document's sno among the mixes of the shown series (MDESIGN, table slot 50, filtered to
    // the series by numeric value, in order 코드순); found, its specification text goes into
    // `type`; not found, "해당 규격이 없습니다" is shown (once for a code typed into the box, whose
    // recompute looks it up again, and once for a document's code however often its recomputes
    // look it up) and `type` stays. Returns whether the
    // mix was found; without a document or the mix table nothing is sought (false).
    bool lookUpCode();
    // "조회".
    void browse();
    void refresh() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool documentOpen() const;
    void runWorkFormRecompute();
    void readAmsx();
    void tint(QLineEdit *box, const QColor &colour, bool focused);

    TestForm &form_;
    MixSelectorSpec look_;
    QComboBox *series_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QLineEdit *code_ = nullptr;
    QLineEdit *spec_ = nullptr;
    QPushButton *browse_ = nullptr;
    bool filling_ = false;
    bool toldMissing_ = false;  // the code box's own lookup told it: the recompute's says it no more
    // The document, series and code last told missing: a recompute of the same says it no more.
    QString toldKey_;
    QString workstation_;  // the series shown at the start or chosen last
};

// The specified-mix browser 원재료조회1 belongs to the mix layer; it installs itself here.
// Called modal with the selector's form as parent; empty: "조회" does nothing.
std::function<void(TestForm &)> &mixBrowserHook();

}  // namespace vmz::documents
