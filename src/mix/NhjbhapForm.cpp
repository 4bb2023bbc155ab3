/*
 * Builds the field mix form over the table NHJBHAP, recomputes its current row and prepares its
 * printing. The constructor binds boxes to row fields and creates the mix selector that compute()
 * relies on. compute() looks up the row's mix, runs the field mix and spreads the result over row
 * fields, bound boxes and the shared report variables; a row without a usable mix is emptied by
 * clearRow(). 불러오기() replaces one day's rows with those of HJBHAP and then has the new current row
 * shown. The bounds are not stored in the table, so registration adds a step that works them out
 * for each printed row.
 */
#include "mix/NhjbhapForm.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "mix/daily_field_mix_calc.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "printing/report_driver.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

namespace vmz::mix {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kLeft = 460;
constexpr int kButtonRow = 776;
// The nineteen columns start at x 512, so the last cell runs from 1376 to 1422, just inside the
// form's width of 1440. A wider cell or one more column needs a wider form.
constexpr int kCellWidth = 48;

QString n(int i)
{
    return QString::number(i);
}

// The cell columns: caption and slot.
struct Column {
    const char *caption;
    int slot;
};
// This is the order on screen, not the slot order: slot 23 stands between slots 10 and 11. Slots
// 19 to 22 have no column, though compute() fills their fields too.
constexpr Column kColumns[] = {
    {"G1", 1},  {"G2", 2},  {"G3", 3},   {"G4", 4},   {"S1", 5},   {"S2", 6},   {"S3", 7},
    {"C1", 8},  {"C2", 9},  {"C3", 10},  {"S-F", 23}, {"W1", 11},  {"W2", 12},  {"AD1", 13},
    {"AD2", 14}, {"AD3", 15}, {"AD4", 16}, {"AD5", 17}, {"AD6", 18},
};

// Report arrays indexed by slot from 1: sSI and hHJ take the cell texts, aAR the tolerances, OC
// and OC1 the factors made from them, SAN and HA the upper and lower bounds.
constexpr const char *kArrays[] = {"sSI", "hHJ", "aAR", "OC", "OC1", "SAN", "HA"};

// The spec passes these 21 names to the host: the seven arrays, mm3, ttime and three names for
// each of four admixtures.
QStringList ownReportNames()
{
    QStringList names;
    for (const char *a : kArrays)
        names << QString::fromLatin1(a);
    names << QStringLiteral("mm3") << QStringLiteral("ttime");
    for (int j = 1; j <= 4; ++j)
        names << QStringLiteral("P_AT") + n(j) << QStringLiteral("P_AD") + n(j) << QStringLiteral("P_AD1") + n(j);
    return names;
}

documents::FieldMixHostSpec nhjbhapSpec()
{
    documents::FieldMixHostSpec h;
    documents::FormSpec &f = h.form;
    f.name = QStringLiteral("nhjbhap");
    f.caption = QStringLiteral("현장배합표2");
    f.title = QStringLiteral("현장배합설계표2");
    f.검사종류 = 2;
    f.prt_jong = 2;
    f.mde_use = 1;
    // Several rows share one document number here; 불러오기() gives all rows of a day the same one.
    f.multiRow = true;
    f.dateFields = {QStringLiteral("tdate"), QStringLiteral("cdate"), QStringLiteral("jdate")};
    h.table = nhjbhapTableDef();
    h.reportVariables = ownReportNames();
    return h;
}

}  // namespace

// The cells si and hj are text, so clearRow() can leave them blank where a number would show 0;
// the tolerances ar are numbers. The upper and lower bounds have no fields, as they follow from hj
// and ar.
store::TableDef nhjbhapTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),           FieldDef::date("cdate"),
                      FieldDef::date("jdate"),           FieldDef::date("ndate"),           FieldDef::date("ndate1"),
                      FieldDef::date("bdate"),           FieldDef::character("tno", 20),    FieldDef::character("nap", 40),
                      FieldDef::character("nap_code", 4), FieldDef::character("hjang", 40), FieldDef::character("man", 20),
                      FieldDef::character("m_code", 3),  FieldDef::character("hman", 20),   FieldDef::character("h_code", 3),
                      FieldDef::character("time", 5),    FieldDef::numeric("bp", 1)};
    for (int i = 1; i <= dailymix::kTextSlots; ++i)
        f << FieldDef::numeric(QStringLiteral("ar") + n(i), 4, 1);
    for (int i = 1; i <= dailymix::kTextSlots; ++i)
        f << FieldDef::character(QStringLiteral("si") + n(i), 8) << FieldDef::character(QStringLiteral("hj") + n(i), 8);
    for (int j = 1; j <= 4; ++j)
        f << FieldDef::character(QStringLiteral("ad_chk") + n(j), 2) << FieldDef::character(QStringLiteral("p_si") + n(j), 8)
          << FieldDef::character(QStringLiteral("p_hj") + n(j), 8) << FieldDef::numeric(QStringLiteral("p_ar") + n(j), 4, 1);
    // The admixture rows 24 to 27 of the older library (AD12 to AD15), beyond the slots the
    // field mix fills; nothing here reads them.
    for (int i = dailymix::kTextSlots + 1; i <= 27; ++i)
        f << FieldDef::numeric(QStringLiteral("ar") + n(i), 4, 1) << FieldDef::character(QStringLiteral("si") + n(i), 8)
          << FieldDef::character(QStringLiteral("hj") + n(i), 8);
    // Fields that compute() reads but that are not listed above, such as msx, sno, susu1 and slug,
    // come from this shared set.
    f << documents::fieldMixFields();
    return store::TableDef(QStringLiteral("NHJBHAP"), f);
}

NhjbhapForm::NhjbhapForm(store::Session &session, QWidget *parent) : FieldMixHost(nhjbhapSpec(), session, parent)
{
    resize(1440, 852);
    grid()->setGeometry(8, 8, 440, 650);
    QWidget *b = body();
    const auto caption = [&](const QString &text, int x, int y, int w = 70) {
        ui::caption(text, QRect(x, y, w, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    const int x2 = kLeft + 500;

    caption(QStringLiteral("서류번호"), kLeft, 8);
    bind(BoxBinding::documentNumber())->setGeometry(kLeft + 74, 8, 120, 24);
    caption(QStringLiteral("규 격 명"), kLeft, 36);
    // compute() works through mix_, so the selector has to exist before the first recompute.
    mix_ = new documents::MixSelector(*this);
    mix_->setGeometry(kLeft + 74, 36, 420, 24);
    caption(QStringLiteral("시 험 자"), kLeft, 64);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(kLeft + 74, 64, 290, 24);
    caption(QStringLiteral("시험일자"), x2, 8);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 74, 8, 120, 24);
    caption(QStringLiteral("출하일자"), x2, 36);
    (new documents::DateField(documents::DateClass::출하일자, *this))->setGeometry(x2 + 74, 36, 120, 24);
    caption(QStringLiteral("확 인 자"), x2, 64);
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(x2 + 74, 64, 290, 24);

    const int y = 100;
    caption(QStringLiteral("시    간"), kLeft, y);
    bind(BoxBinding::plain(QStringLiteral("time")).named(QStringLiteral("시간")).asTime())
        ->setGeometry(kLeft + 74, y, 60, 24);
    caption(QStringLiteral("회수수사용비율(%)"), kLeft + 150, y, 120);
    bind(BoxBinding::input(QStringLiteral("susu1")).named(QStringLiteral("회수수사용비율")).withMask(QStringLiteral("999")).withoutSign())
        ->setGeometry(kLeft + 274, y, 50, 24);
    caption(QStringLiteral("슬러지농도(%)"), kLeft + 340, y, 100);
    bind(BoxBinding::plain(QStringLiteral("slug")).named(QStringLiteral("슬러지농도")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 444, y, 50, 24);
    caption(QStringLiteral("호기구분"), kLeft + 510, y);
    bind(BoxBinding::plain(QStringLiteral("bp")).named(QStringLiteral("호기")).withoutSign())->setGeometry(kLeft + 584, y, 40, 24);

    placeMoistureBoxes(QPoint(kLeft, y + 32));

    // The dilution factors come with copied and imported rows; they are not edited here.
    const auto dilution = [&](const QString &field, const QString &name) {
        QWidget *box = bind(BoxBinding::plain(field).named(name).withoutSign());
        box->setEnabled(false);
        box->hide();
    };
    dilution(QStringLiteral("hmult"), QStringLiteral("표준제"));
    for (int k = 1; k <= 6; ++k)
        dilution(QStringLiteral("hmult") + n(k), QStringLiteral("혼화제") + n(k));

    // The cells, kg per m³; only the tolerances are typed.
    const int rows = y + 132;
    caption(QStringLiteral("현장배합 설계 기본 정보"), kLeft, rows, 300);
    int col = 0;
    for (const Column &c : kColumns) {
        // The position follows the running column count, not the slot: S-F is slot 23 but the
        // eleventh column, at x 512 + 10 × 48 = 992.
        const int x = kLeft + 52 + col++ * kCellWidth;
        const QString slot = n(c.slot);
        ui::caption(QString::fromLatin1(c.caption), QRect(x, rows + 28, kCellWidth - 2, 22), b, Qt::AlignCenter, false);
        bind(BoxBinding::result(QStringLiteral("si") + slot).named(QStringLiteral("시방") + slot))
            ->setGeometry(x, rows + 52, kCellWidth - 2, 24);
        bind(BoxBinding::result(QStringLiteral("hj") + slot).named(QStringLiteral("현장") + slot))
            ->setGeometry(x, rows + 78, kCellWidth - 2, 24);
        bind(BoxBinding::input(QStringLiteral("ar") + slot).named(QStringLiteral("오차") + slot).withoutSign())
            ->setGeometry(x, rows + 104, kCellWidth - 2, 24);
        // The two bound boxes have no field. compute() and clearRow() fill them through showText
        // by name, so the prefix and slot number must stay the same there.
        bind(BoxBinding::result(QString()).named(QStringLiteral("상한") + slot))->setGeometry(x, rows + 130, kCellWidth - 2, 24);
        bind(BoxBinding::result(QString()).named(QStringLiteral("하한") + slot))->setGeometry(x, rows + 156, kCellWidth - 2, 24);
    }
    int line = 0;
    // The step of 26 matches the cell offsets 52, 78, 104, 130 and 156 above, and the captions
    // must keep the order of those rows.
    for (const char *row : {"시방", "현장", "오차", "상한", "하한"})
        caption(QString::fromUtf8(row), kLeft, rows + 52 + 26 * line++, 48);

    gradingFrame()->setGeometry(kLeft, rows + 196, 470, 150);
    plantFrame()->setGeometry(kLeft + 480, rows + 196, 490, 350);

    // These widgets are not made here: each is found by its object name and keeps its x, and a
    // name that finds nothing is passed over.
    for (const char *name : {"입력", "연속입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 666);
    caption(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다."), 8, kButtonRow - 28, 400);

    const auto button = [&](const QString &text, int x, auto action) {
        auto *w = new ui::StyledButton(text, b);
        w->setObjectName(text);
        // In a dialog Qt can let Enter press an auto-default button; switching that off keeps a
        // keystroke in a box from starting an import.
        w->setAutoDefault(false);
        w->setGeometry(x, kButtonRow, 80, 28);
        connect(w, &QPushButton::clicked, this, action);
    };
    button(QStringLiteral("불러오기"), 1260, [this] { 불러오기(); });
    button(QStringLiteral("새로고침"), 1350, [this] { 새로고침(); });

    auto &g = pv();
    // Both are shared globals and are set only when the form is built, not at each recompute.
    g.H_양식 = 1;
    g.입도계산안함 = 0;
}

// The base runs first with the names from the spec; then the seven arrays get 25 elements, all 0.
// The size must not fall below kTextSlots, up to which compute() writes, nor below 23, the highest
// slot with a column.
void NhjbhapForm::declareReportVariables()
{
    FieldMixHost::declareReportVariables();
    auto &g = pv();
    for (const char *a : kArrays) {
        shell::Var &v = g.var(QString::fromLatin1(a));
        v.dimension(25);
        for (int i = 1; i <= 25; ++i)
            v.setAt(i, 0.0);
    }
    g.var(QStringLiteral("mm3")) = 0.0;
    g.var(QStringLiteral("ttime")) = QString();
}

// Works on the current row in a fixed order: print defaults, mix lookup, tolerances, field mix,
// slot table, bounds, then the two admixture lists. The lookup comes before everything that
// depends on the mix, because a failed one ends the method through clearRow().
void NhjbhapForm::compute()
{
    auto &g = pv();
    // Set before the lookup, so that a row that ends early prints the label AD with zeros and not
    // the admixtures of the row computed before it.
    for (int j = 1; j <= 4; ++j) {
        g.var(QStringLiteral("P_AT") + n(j)) = QStringLiteral("AD");
        g.var(QStringLiteral("P_AD") + n(j)) = 0.0;
        g.var(QStringLiteral("P_AD1") + n(j)) = 0.0;
    }
    store::Cursor &c = table();
    // The specification of the row's code in the series shown; the selector's own recompute
    // would run this one again.
    const QString series = c.text(u"msx").trimmed();
    // A row with a blank series keeps the one already in mmsx.
    if (!series.isEmpty())
        g.mmsx = series;
    mix_->refresh();
    // A row without a mix code has nothing to look up; a code the series lacks is told. Either
    // way the row has no quantities: no other mix's stand on the screen or in the row.
    const bool found = c.number(u"sno") != 0 && mix_->lookUpCode();
    // Selected for both outcomes, since the code after it writes to the row either way.
    session().select(documents::kWorkSlot);
    if (!found) {
        clearRow();
        return;
    }

    g.var(QStringLiteral("mm3")) = 1.0;
    g.var(QStringLiteral("ttime")) = c.text(u"time").trimmed();
    // The same two row values go into RowInput further down, so the globals and the slot table
    // rest on equal figures.
    g.sslug = c.number(u"slug");
    g.hoysu = c.number(u"susu1");
    // Slots count from 1, so element 0 stays unused.
    documents::fieldmix::Slots tolerance{};
    for (const char *a : kArrays)
        g.var(QString::fromLatin1(a)).dimension(25);
    shell::Var &aAR = g.var(QStringLiteral("aAR"));
    for (int i = 1; i <= dailymix::kTextSlots; ++i) {
        tolerance[size_t(i)] = c.number(QStringLiteral("ar") + n(i));
        aAR.setAt(i, tolerance[size_t(i)]);
    }
    for (int j = 1; j <= 4; ++j) {
        setField(QStringLiteral("ad_chk") + n(j), QString());
        setField(QStringLiteral("p_si") + n(j), QString());
        setField(QStringLiteral("p_hj") + n(j), QString());
        setField(QStringLiteral("p_ar") + n(j), 0.0);
    }

    const documents::fieldmix::Result r = runFieldMix(1);
    session().select(documents::kWorkSlot);
    dailymix::RowInput in;
    in.o_sibang = r.o_sibang;
    in.h1_sibang = r.h1_sibang;
    // The factors the run reports as used, not those read from the row; the report's admixture
    // list below takes the same ones.
    in.hmult = r.used.hmult;
    in.susu1 = c.number(u"susu1");
    in.slug = c.number(u"slug");
    const dailymix::SlotTable t = dailymix::slotTable(in);
    // Set again after the run, so mm3 is 1 whatever value the run left in it.
    g.var(QStringLiteral("mm3")) = 1.0;

    shell::Var &oc = g.var(QStringLiteral("OC")), &oc1 = g.var(QStringLiteral("OC1"));
    shell::Var &sSI = g.var(QStringLiteral("sSI")), &hHJ = g.var(QStringLiteral("hHJ"));
    shell::Var &san = g.var(QStringLiteral("SAN")), &ha = g.var(QStringLiteral("HA"));
    for (int i = 1; i <= dailymix::kTextSlots; ++i) {
        const size_t s = size_t(i);
        // The tolerance is a percentage: 3 gives the factors 1.03 and 0.97.
        oc.setAt(i, 1 + tolerance[s] / 100);
        oc1.setAt(i, 1 - tolerance[s] / 100);
        sSI.setAt(i, t.si[s]);
        hHJ.setAt(i, t.hj[s]);
        // The bounds are worked out from the cell's text, its numeric value and the tolerance
        // together. They go to SAN and HA only; the row keeps just the two cell texts.
        const dailymix::Bounds bound = dailymix::bounds(i, t.hj[s], t.field[s], tolerance[s]);
        san.setAt(i, bound.upper);
        ha.setAt(i, bound.lower);
        setField(QStringLiteral("si") + n(i), t.si[s]);
        setField(QStringLiteral("hj") + n(i), t.hj[s]);
    }
    // This list feeds the print variables and is taken from the run's own result, while
    // rowAdmixtures below builds the row's fields from the slot table. Both lists count from 0 and
    // the names from 1.
    const auto report = dailymix::reportAdmixtures(r.o_sibang, r.used.hmult);
    for (int j = 1; j <= 4; ++j) {
        g.var(QStringLiteral("P_AT") + n(j)) = report[size_t(j - 1)].label;
        g.var(QStringLiteral("P_AD") + n(j)) = report[size_t(j - 1)].specified;
        g.var(QStringLiteral("P_AD1") + n(j)) = report[size_t(j - 1)].field;
    }
    for (const Column &col : kColumns) {
        // Only slots with a column have boxes to fill, and their text is read back from the report
        // arrays, so the screen shows what those arrays hold.
        showText(QStringLiteral("상한") + n(col.slot), san.textAt(col.slot));
        showText(QStringLiteral("하한") + n(col.slot), ha.textAt(col.slot));
    }
    const auto rowSlots = dailymix::rowAdmixtures(t, tolerance);
    for (int j = 1; j <= 4; ++j) {
        const dailymix::RowAdmixture &a = rowSlots[size_t(j - 1)];
        setField(QStringLiteral("ad_chk") + n(j), a.number);
        setField(QStringLiteral("p_si") + n(j), a.si);
        setField(QStringLiteral("p_hj") + n(j), a.hj);
        setField(QStringLiteral("p_ar") + n(j), a.tolerance);
    }
}

// Touches the display only, whereas clearRow() also empties the fields of the row.
void NhjbhapForm::clearResults()
{
    clearShownResults();
}

// Empties what compute() would have filled: the cells, the four admixture places, the bound boxes,
// and wc, sa and utw. The tolerances ar1 onward stay, as they are typed, so they are still there
// once the row gets a valid mix code.
void NhjbhapForm::clearRow()
{
    auto &g = pv();
    for (const char *a : kArrays)
        g.var(QString::fromLatin1(a)).dimension(25);
    for (int i = 1; i <= dailymix::kTextSlots; ++i) {
        setField(QStringLiteral("si") + n(i), QString());
        setField(QStringLiteral("hj") + n(i), QString());
    }
    for (const char *field : {"wc", "sa", "utw"})
        setField(QString::fromLatin1(field), 0.0);
    for (int j = 1; j <= 4; ++j) {
        setField(QStringLiteral("ad_chk") + n(j), QString());
        setField(QStringLiteral("p_si") + n(j), QString());
        setField(QStringLiteral("p_hj") + n(j), QString());
        setField(QStringLiteral("p_ar") + n(j), 0.0);
    }
    for (const Column &col : kColumns) {
        showText(QStringLiteral("상한") + n(col.slot), QString());
        showText(QStringLiteral("하한") + n(col.slot), QString());
    }
}

// Takes the day from the current row's tdate and replaces all rows of that day. Without a current
// row or a valid date nothing happens.
void NhjbhapForm::불러오기()
{
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    const QDate day = c.date(u"tdate");
    if (!day.isValid())
        return;
    // All imported rows get this number: the day 5 March 2024 gives 2024030501, which exactly
    // fills the ten characters of docuno.
    const QString docuno = day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("01");

    QList<qint64> ofTheDay;
    // Record numbers are collected first and the rows removed later, so no row disappears under
    // the walk and the question can state the count.
    for (c.first(); c.onRow(); c.next())
        if (c.date(u"tdate") == day)
            ofTheDay << c.recno();
    if (!ofTheDay.isEmpty()) {
        const QString question = QStringLiteral("해당 일자의 자료 %1행을 지우고 현장배합표1에서 다시 불러옵니까?").arg(ofTheDay.size());
        if (documents::documentPrompter().ask(this, QStringLiteral("불러오기"), question, documents::Answer::No)
            != documents::Answer::Yes) {
            // The walk has left the cursor past the last row; a refusal puts it back on the record
            // remembered in 현레코드위치.
            c.go(qint64(pv().현레코드위치.number()));
            return;
        }
    }

    // The day's field mix documents, read into memory in batch order.
    store::QueryRows found;
    // The query is sent only when the table exists; otherwise found stays empty and no row is
    // appended.
    const store::Database *kdbf = session().database(spec().database);
    if (kdbf && kdbf->hasTable(QStringLiteral("HJBHAP")))
        found = session().fetch(
            QStringLiteral("SELECT * FROM HJBHAP WHERE tdate = ? ORDER BY t_hh, t_mm, sno, _recno"), {day});
    // The fetch works outside the document table, so the work slot is selected again before rows
    // are removed and appended.
    session().select(documents::kWorkSlot);

    for (qint64 recno : std::as_const(ofTheDay))
        if (c.go(recno))
            c.remove();
    qint64 last = 0;
    for (const QVariantList &row : std::as_const(found.rows)) {
        last = c.append();
        QString hh, mm;
        for (int i = 0; i < found.columns.size(); ++i) {
            const QString &name = found.columns.at(i);
            if (name.compare(u"t_hh", Qt::CaseInsensitive) == 0)
                hh = text::trimBoth(text::textOf(row.value(i)));
            else if (name.compare(u"t_mm", Qt::CaseInsensitive) == 0)
                mm = text::trimBoth(text::textOf(row.value(i)));
            // Fields are matched by name, ignoring case: a column this table lacks is dropped, and
            // the source's docuno is left out because the row gets the day's number.
            if (c.hasField(name) && name.compare(u"docuno", Qt::CaseInsensitive) != 0)
                c.setValue(name, row.value(i));
        }
        c.setValue(u"docuno", docuno);
        // The source keeps hour and minute apart: "09" and "30" become "09:30", five characters,
        // the width of time.
        c.setValue(u"time", hh + u':' + mm);
    }
    // With nothing imported the cursor goes to the last remaining row, and the position becomes 0
    // if there is none. Otherwise the last imported row becomes the current one. c.last() is tried
    // only when no row was appended.
    if (last == 0 && !c.last()) {
        pv().현레코드위치 = 0.0;
    } else {
        if (last != 0)
            c.go(last);
        pv().현레코드위치 = double(c.recno());
    }
    pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
    // The grid is rebuilt after position and document number are set, and the recompute then runs
    // on the row chosen above.
    initGrid();
    화면계산표시();
}

void registerNhjbhapForm()
{
    documents::registerTestForm<NhjbhapForm>(QStringLiteral("nhjbhap"));
    // Each printed row carries its own bounds (san, ha), as the screen shows them for the row
    // it shows: the print variables hold only the row recomputed last.
    QStringList columns;
    // Two columns per slot, named san1, ha1, san2, ha2 and so on; the row function below must fill
    // the same names.
    for (int i = 1; i <= dailymix::kTextSlots; ++i)
        columns << QStringLiteral("san") + n(i) << QStringLiteral("ha") + n(i);
    // Registered under the table name given in nhjbhapTableDef(). The bounds are derived from the
    // stored hj text and ar alone, so a row that was not recomputed in this session still prints
    // its own.
    printing::setRowJudgement(QStringLiteral("NHJBHAP"), {columns, 8, [](store::Cursor &row) {
                                  for (int i = 1; i <= dailymix::kTextSlots; ++i) {
                                      const dailymix::Bounds b = dailymix::storedBounds(
                                          i, row.text(QStringLiteral("hj") + n(i)), row.number(QStringLiteral("ar") + n(i)));
                                      row.setValue(QStringLiteral("san") + n(i), b.upper);
                                      row.setValue(QStringLiteral("ha") + n(i), b.lower);
                                  }
                              }});
}

}  // namespace vmz::mix
