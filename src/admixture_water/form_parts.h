#pragma once

#include "admixture_water/specimen_calc.h"
#include "documents/FieldChoice.h"
#include "documents/TestForm.h"
#include "documents/field_box.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"

#include <QDate>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>

class QLabel;
class QLineEdit;
class QWidget;

// Pieces the forms of this family build their windows from.
namespace vmz::admixture_water {

// A caption label at `at` on `parent`, wrapped at its blanks where too wide.
using ui::caption;
// Moves the base's buttons (and the "저장 대기" notice above them) down to the row `y`.
void moveBaseButtons(documents::TestForm &form, int y);

// Places a bound box (as bind() returned it) at (x, y), one row high; returns it.
QLineEdit *placeBox(QWidget *box, int x, int y, int width);

// The header beside the grid: two columns of captioned boxes, `rowHeight` apart; each box
// stands 84 to the right of its caption.
struct HeaderRows {
    static constexpr int kLeft = 496, kRight = 846;
    QWidget *body;
    int rowHeight = 28;

    int y(int row) const { return 8 + row * rowHeight; }
    // The caption `text` at column x of `row`, and `widget` beside it; returns the widget.
    template <class W>
    W *put(int x, int row, const QString &text, W *widget, int width, int height = 24) const
    {
        captionAt(x, row, text);
        widget->setGeometry(x + 84, y(row), width, height);
        return widget;
    }
    // The same for a bound box as bind() returned it.
    QLineEdit *putBox(int x, int row, const QString &text, QWidget *box, int width) const
    {
        return static_cast<QLineEdit *>(put(x, row, text, box, width));
    }
    void captionAt(int x, int row, const QString &text) const;
};

// Places a result or verdict label, framed, at `at`.
void placeResult(QLabel *label, const QRect &at, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);

// The plain lot-number box `로트번호` on tno, with its tooltip.
documents::BoxBinding lotNumberBox();
// The water-kind list `시멘트규격` on sugu: "지하.농업용수", "회 수 수"; a choice recomputes.
documents::ListBinding waterKindList();

// The date texts of `date` into the report values prefix1 to prefix3 (blank for none).
void setDateTexts(const QString &prefix, const QDate &date);
// The date texts of each specimen age: `cast` plus `days` into prefix1 to prefix3, all
// blank while the casting date is empty.
struct AgeDate {
    const char *prefix;
    int days;
};
void setAgeDateTexts(const QDate &cast, std::span<const AgeDate> ages);
// The report values setAgeDateTexts writes: prefix1 to prefix3 of each age, in order.
QStringList ageDateNames(std::span<const AgeDate> ages);

// Places a limit box (as bind() returned it, on the open limit row) at (x, y): right-aligned,
// 76 wide; returns it. It has no picture that drops keys: what is typed goes to the limit
// check of its column (a sign, letters, a percentage above 100 are refused and told).
QLineEdit *placeLimitBox(QWidget *box, int x, int y);

// The limit `column` of the open limit row (trimmed; empty without a row) into the report
// value of the same name.
void reportLimitText(const store::Cursor &row, const char *column);
// The limit `column` of the open limit row as a number; none where it is blank or the row
// is missing.
std::optional<double> givenLimit(const store::Cursor &row, QStringView column);

// The one water limit row, as the mixing-water forms open it under its alias.
inline const QString kWaterLimitTable = QStringLiteral("사용수기준치");
inline const QString kWaterLimitAlias = QStringLiteral("W기준치");
// The open alias's cursor; nullptr while it is closed.
const store::Cursor *waterLimitRow(store::Session &session);

// A reading kept in a text field, named `name` to the user: its check refuses what is no
// number of the picture `picture` (a sign only where `sign`).
documents::BoxBinding numberInText(documents::BoxBinding binding, const QString &name, const QString &picture,
                                   bool sign = false);

// A specimen set's record fields: the three loads (N, 9.1) then the three strengths (MPa, 7.2).
void appendSpecimenFields(QList<store::FieldDef> &fields, const std::array<QString, 3> &loads,
                          const std::array<QString, 3> &strengths);

// The specimen table of the strength forms: two series side by side, each with load and
// strength columns for the specimens X 1 to X 3, one row per age below the heading at `top`.
struct SpecimenTable {
    QWidget *body;
    int top;

    // Specimens 0 to 2 and their mean (3) under each head.
    static int columnX(int series, bool strength, int i) { return 170 + series * 500 + (strength ? 250 : 0) + i * 62; }
    int rowY(int age) const { return top + 96 + age * 28; }
    // The title, the age and kind heads, each series' name and its column heads.
    void heading(const QString &title, const QStringList &seriesNames, const QString &loadHead,
                 const QString &strengthHead) const;
    // The caption of the age row `age`.
    void ageCaption(int age, const QString &text) const;
    // A load box (as bind() returned it) and its strength label, of specimen i of `series`,
    // in the row of `age`.
    void place(QWidget *load, QLabel *strength, int series, int age, int i) const;
    // The set's mean load and mean strength labels, right of its specimens, as the
    // certificate prints them beside the specimens.
    void placeMeans(QLabel *load, QLabel *strength, int series, int age) const;
};

// The spec every form of the family starts from: its names, inspection kind and mix-design
// use; one print per document (prt_jong 1).
documents::FormSpec familySpec(const QString &name, const QString &caption, const QString &title, int 검사종류,
                               int mde_use);

// The family's base: a form over its own record table (created where it is missing when the
// form opens) whose report prints the values `reportValues` (declared when it opens), and
// which may hold one limit table open. After a print run it recomputes the document it shows.
class WaterFamilyForm : public documents::TestForm {
    Q_OBJECT
public:
    QLineEdit *edit(const QString &objectName) const;

protected:
    WaterFamilyForm(documents::FormSpec spec, store::TableDef (*tableDef)(), QStringList reportValues,
                    store::Session &session, QWidget *parent);

    // The form holds the limit table `table` open under `alias` from its load to its release.
    void holdLimitTable(const QString &table, const QString &alias);

    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    // Empties every report value and the label showing it.
    void clearReportValues();
    // The label that shows the mean in the report value `name` ("평균" + name).
    static QString meanLabelName(const QString &name) { return QStringLiteral("평균") + name; }
    // Computes one specimen set from the loads in the record over a cross-section of `areaMm2`:
    // the strengths into their fields, the mean load and mean strength into their report values
    // and their labels (meanLabelName).
    SpecimenSet computeSpecimens(const std::array<QString, 3> &loads, const std::array<QString, 3> &strengths,
                                 const QString &meanLoad, const QString &meanStrength, double areaMm2);

private:
    store::TableDef (*tableDef_)();
    QStringList reportValues_;
    QString limitTable_, limitAlias_;
};

}  // namespace vmz::admixture_water
