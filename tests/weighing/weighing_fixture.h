#pragma once

// What the weighing forms' tests share: a prompter that answers Yes and keeps what it is told,
// and the specified mix of the plant's batches.
#include "platform/store/store.h"
#include "shell/prompts.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace vmz::test {

class Answers final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &text, Icon) override { told << text; }
    QStringList told;
};

// One specified mix in the open mix tables: series 001, code 12, G1 1000, S1 800, W 160,
// C1 300, C2 50, AD1 2.5 kg/m³.
inline void addMixTwelve()
{
    store::Cursor mix(shell::session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
    mix.append();
    for (const auto &[field, value] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"msx", "001"}, {"code", 12}, {"sand", 800}, {"g25", 1000}, {"water", 160}, {"cement", 300},
             {"cement2", 50}, {"adm", 2.5}})
        mix.setValue(QString::fromLatin1(field), value);
    ASSERT_TRUE(mix.commit().ok());
    shell::session().slot(50).refresh();
}

// The program's font (NanumBarunGothic at 9 pt) for the life of the object; the earlier font
// back afterwards. `installed` is false where the font is missing.
class ProgramFont {
public:
    ProgramFont() : before_(QApplication::font())
    {
        installed = QFontDatabase::families().contains(QStringLiteral("NanumBarunGothic"));
        QFont font(QStringLiteral("NanumBarunGothic"));
        font.setPointSize(9);
        if (installed)
            QApplication::setFont(font);
    }
    ~ProgramFont() { QApplication::setFont(before_); }
    ProgramFont(const ProgramFont &) = delete;
    ProgramFont &operator=(const ProgramFont &) = delete;
    bool installed = false;

private:
    QFont before_;
};

// The cells of `grid` whose text, as the view draws it, does not show whole ("column row:
// text"): the text needs its advance plus the view's margin on each side (the focus frame's
// and a pixel) in the cell less its grid line. Also every column in sight.
inline QStringList cutCells(QTableView *grid)
{
    QStringList cut;
    QAbstractItemModel *m = grid->model();
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int line = grid->showGrid() ? 1 : 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString header = m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data().toString();
            if (grid->fontMetrics().horizontalAdvance(text) + 2 * margin > grid->columnWidth(c) - line)
                cut << QStringLiteral("%1 %2: %3").arg(header).arg(r).arg(text);
        }
        if (grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) > grid->columnWidth(c))
            cut << QStringLiteral("header %1").arg(header);
    }
    const int last = m->columnCount() - 1;
    if (grid->columnViewportPosition(last) + grid->columnWidth(last) > grid->viewport()->width())
        cut << QStringLiteral("columns beyond the grid's edge");
    return cut;
}

// An admixture cell (picture 99.99) typed as people write numbers, over a stored 9: what is
// stored, what the cell shows afterwards and what the user is told ("" for nothing).
struct AdmixtureEntry {
    const char *typed;
    double stored;
    const char *shown;
    const char *said;
};
inline constexpr AdmixtureEntry kAdmixtureEntries[] = {
        {"2.50", 2.5, "2.50", ""},
        {"2.5", 2.5, "2.50", ""},
        {"02.50", 2.5, "2.50", ""},
        {".5", 0.5, "0.50", ""},
        {"1000", 9, "9.00", "계량 A1: 1000 은(는) 입력할 수 있는 자리수(99.99)를 넘습니다."},
        {"1000.5", 9, "9.00", "계량 A1: 1000.5 은(는) 입력할 수 있는 자리수(99.99)를 넘습니다."},
        {"abc", 9, "9.00", "계량 A1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"-1", 9, "9.00", "계량 A1: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
};

}  // namespace vmz::test
