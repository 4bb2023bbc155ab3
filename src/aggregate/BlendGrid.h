#pragma once

#include "documents/field_box.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;

namespace vmz::aggregate {

// The sieve panels of the blend forms: `hap` and `hap1` (first and second sand of `hapsung`,
// placed as `hap1` and `Hap11`), `golhap` and `golhap1` (first and second gravel of
// `hapsun25`, placed as `GOLHAP1` and `Golhap11`).
enum class BlendGridClass { hap, hap1, golhap, golhap1 };

struct BlendGridInfo {
    QString member;         // name on the host form
    int rows = 0;           // sieve rows and the pan
    bool captions = false;  // the first aggregate's panel carries "체크기" and the sizes
    QString massPrefix;     // bound fields: prefix + row
    QString mask;           // of the mass boxes
    QString massMethod;     // host method a mass box runs on leaving
    QString passingMethod;  // host method a passing box runs (click, leaving)
    QString lastPassing;    // name of the pan row's passing box
    // The sieve tables of the older library add these; the blend panels leave them empty.
    QString panMask{};      // of the pan row's mass box; empty: `mask`
    QString boxTip{};       // tool tip of the mass and passing boxes
    QString title{};        // a caption over the whole panel
    // Runs in place of the host's `passingMethod` when set (the back-calculation itself),
    // with the row of the passing box.
    std::function<void(int row)> passingRun{};
    // When set, two limit columns "상한(%)" and "하한(%)": the box `상한`n (upper true) or
    // `하한`n of each row as this declares it.
    std::function<documents::BoxBinding(int row, bool upper)> limitBox{};
    // The row labels of a captioned panel; empty: the sieve sizes of its kind.
    QStringList rowCaptions{};
    // The heading of the mass column; empty: "잔류량".
    QString massHeading{};
};
BlendGridInfo blendGridInfo(BlendGridClass kind);

// One aggregate's sieve table: per row the mass box `남은량`n (bound to the document), the
// cumulative retained `잔류율`n, the passing mass `통과량`n and the passing percentage
// `통과율`n, then `시료량` (sample mass) and the label `조립율` (FM). The panel computes
// nothing: the host fills it, and its boxes call the host's methods by name: a typed mass
// the mass method, a typed passing percentage (left, or clicked while it holds the typing)
// the back-calculation. Members are found by name inside the panel.
class BlendGrid : public QFrame {
    Q_OBJECT
public:
    // `bind` declares a box on the host (TestForm::bind); the panel takes it in.
    using Bind = std::function<QWidget *(const documents::BoxBinding &)>;
    BlendGrid(BlendGridClass kind, QObject *host, const Bind &bind, QWidget *parent);
    // A panel of the same design from its description.
    BlendGrid(BlendGridInfo info, QObject *host, const Bind &bind, QWidget *parent);

    const BlendGridInfo &info() const { return info_; }
    QLineEdit *member(const QString &name) const;
    QLineEdit *mass(int row) const;
    QLineEdit *passing(int row) const;
    QLineEdit *through(int row) const;
    QLineEdit *retained(int row) const;
    QLineEdit *sample() const;
    QLineEdit *limit(int row, bool upper) const;
    QLabel *fmLabel() const { return fm_; }

private:
    BlendGridInfo info_;
    QLabel *fm_ = nullptr;
};

}  // namespace vmz::aggregate
