/*
 * Builds the screen of one field-mix document and, at each recompute, turns the document row into
 * two rows of quantities, specified and field. The constructor makes the boxes and compute() fills
 * them by name, so both build the names from the same column table. Input comes from the current
 * row of table() and from the shared pv() values; runFieldMix() leaves its figures in the pv()
 * arrays o_sibang and h1_sibang, which are then adjusted, shown and copied to the print values.
 * The style list writes H_양식 into pv() before it asks for the recompute that reads it.
 */
#include "mix/HjbhapForm.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/form_factory.h"
#include "documents/specified_mix.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace vmz::mix {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

// The document grid ends at x 448, so everything placed from kLeft starts 12 pixels to its right.
// The buttons the base form made are moved down to kButtonRow.
constexpr int kLeft = 460;
constexpr int kButtonRow = 776;

QString n(int i)
{
    return QString::number(i);
}

// The columns of the two display rows: caption, box suffix, o_sibang slot (0: always 0),
// decimals; the field row takes slots 1-7, 11 and 12 from h1_sibang.
struct Column {
    const char *caption;
    const char *suffix;
    // Counted from 1, as numberAt() and setAt() are used here. With 0 no array is read and both
    // rows show 0.
    int slot;
    int decimals;
};
// The order is the screen order from left to right and is independent of the slots: C4 stands
// tenth but reads slot 23. Boxes are 54 pixels apart, so the seventeenth, A4, starts at 460 + 56 +
// 16 * 54 = 1380 and ends at 1432 in a window 1440 wide; a further column needs a wider form or
// narrower boxes.
constexpr Column kColumns[] = {
    {"G1", "g1", 1, 0},  {"G2", "g2", 2, 0},  {"G3", "g3", 3, 0},  {"S1", "s1", 5, 0},  {"S2", "s2", 6, 0},
    {"S3", "s3", 7, 0},  {"C1", "c1", 8, 0},  {"C2", "c2", 9, 0},  {"C3", "c3", 10, 0}, {"C4", "c4", 23, 0},
    {"W1", "w1", 11, 0}, {"W2", "w2", 12, 0}, {"W3", "w3", 0, 0},  {"A1", "a1", 13, 2}, {"A2", "a2", 14, 2},
    {"A3", "a3", 15, 2}, {"A4", "a4", 16, 2},
};

// Tells whether the field row has its own figure in h1_sibang. For another slot the field row
// repeats the specified quantity: C1 (slot 8) is the same in both rows, and slot 0 gives 0 in
// both.
bool corrected(int slot)
{
    return (slot >= 1 && slot <= 7) || slot == 11 || slot == 12;
}

// Lists the print names that compute() assigns, so that the host can declare them. The second
// admixture name is built on the stem P_AD1, which makes P_AD11 to P_AD14 for j 1 to 4 beside
// P_AD1 to P_AD4. A column added to kColumns gets its two names here without further change.
QStringList ownReportNames()
{
    QStringList names;
    for (int j = 1; j <= 4; ++j)
        names << QStringLiteral("P_AT") + n(j) << QStringLiteral("P_AD") + n(j) << QStringLiteral("P_AD1") + n(j);
    names << QStringLiteral("t_hh1") << QStringLiteral("t_mm1");
    for (const Column &c : kColumns)
        names << QStringLiteral("시방") + QString::fromUtf8(c.suffix) << QStringLiteral("현장") + QString::fromUtf8(c.suffix);
    return names;
}

documents::FieldMixHostSpec hjbhapSpec()
{
    documents::FieldMixHostSpec h;
    documents::FormSpec &f = h.form;
    f.name = QStringLiteral("hjbhap");
    f.caption = QStringLiteral("현장배합표1");
    f.title = QStringLiteral("현장배합설계표");
    f.검사종류 = 2;
    f.prt_jong = 1;
    f.mde_use = 1;
    f.dateFields = {QStringLiteral("tdate"), QStringLiteral("cdate"), QStringLiteral("jdate")};
    h.table = hjbhapTableDef();
    h.reportVariables = ownReportNames();
    return h;
}

}  // namespace

store::TableDef hjbhapTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
                      FieldDef::date("jdate"),           FieldDef::character("tno", 20),    FieldDef::character("nap", 40),
                      FieldDef::character("nap_code", 4), FieldDef::character("hjang", 40), FieldDef::character("man", 20),
                      FieldDef::character("m_code", 3),  FieldDef::character("hman", 20),   FieldDef::character("h_code", 3),
                      FieldDef::character("t_hh", 2),    FieldDef::character("t_mm", 2),    FieldDef::numeric("bp", 1),
                      FieldDef::character("bigo", 60)};
    // compute() also reads msx, sno, ad, slug and susu1; they are not among the fields above and
    // have to come from this common set.
    f << documents::fieldMixFields();
    return store::TableDef(QStringLiteral("HJBHAP"), f);
}

HjbhapForm::HjbhapForm(store::Session &session, QWidget *parent) : FieldMixHost(hjbhapSpec(), session, parent)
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
    (new documents::MixSelector(*this))->setGeometry(kLeft + 74, 36, 420, 24);
    caption(QStringLiteral("수 신 처"), kLeft, 64);
    auto *customer = new documents::HeaderPicker(documents::PickerClass::현장명1, *this);
    customer->setGeometry(kLeft + 74, 64, 420, 52);
    caption(QStringLiteral("시험일자"), x2, 8);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 74, 8, 120, 24);
    caption(QStringLiteral("출하일자"), x2, 36);
    (new documents::DateField(documents::DateClass::출하일자, *this))->setGeometry(x2 + 74, 36, 120, 24);
    // The second box of class 시험일자 is given its own field and object name, so that it edits jdate
    // and not the test date, and can be found apart from the first.
    caption(QStringLiteral("작성일자"), x2, 64);
    (new documents::DateField(documents::DateClass::시험일자, *this, QStringLiteral("jdate"), QStringLiteral("시험일자2")))
        ->setGeometry(x2 + 74, 64, 120, 24);
    caption(QStringLiteral("시 험 자"), x2, 92);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 74, 92, 290, 24);
    caption(QStringLiteral("확 인 자"), x2, 120);
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(x2 + 74, 120, 290, 24);

    const int y = 156;
    caption(QStringLiteral("양식종류"), kLeft, y);
    style_ = new QComboBox(b);
    style_->setObjectName(QStringLiteral("양식종류"));
    style_->addItems({QStringLiteral("양식1"), QStringLiteral("양식2"), QStringLiteral("양식3")});
    style_->setGeometry(kLeft + 74, y, 100, 24);
    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so compute()
    // can set the list without starting another recompute through this connection.
    connect(style_, &QComboBox::activated, this, [this](int index) { styleChosen(index); });

    caption(QStringLiteral("슬러지농도(%)"), kLeft + 200, y, 100);
    bind(BoxBinding::input(QStringLiteral("slug")).named(QStringLiteral("슬러지농도")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 304, y, 60, 24);
    caption(QStringLiteral("회수수사용비율(%)"), kLeft + 380, y, 120);
    bind(BoxBinding::input(QStringLiteral("susu1")).named(QStringLiteral("회수수사용비율")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 504, y, 60, 24);
    caption(QStringLiteral("혼합시간"), kLeft + 590, y);
    bind(BoxBinding::plain(QStringLiteral("t_hh")).named(QStringLiteral("혼합시")))->setGeometry(kLeft + 664, y, 30, 24);
    caption(QStringLiteral(":"), kLeft + 696, y, 8);
    bind(BoxBinding::plain(QStringLiteral("t_mm")).named(QStringLiteral("혼합분")))->setGeometry(kLeft + 706, y, 30, 24);
    caption(QStringLiteral("호기구분"), kLeft + 760, y);
    bind(BoxBinding::plain(QStringLiteral("bp")).named(QStringLiteral("호기")).withoutSign())->setGeometry(kLeft + 834, y, 40, 24);

    placeMoistureBoxes(QPoint(kLeft, y + 32));
    caption(QStringLiteral("비고"), kLeft + 360, y + 32, 40);
    bind(BoxBinding::plain(QStringLiteral("bigo")).named(QStringLiteral("비고")))->setGeometry(kLeft + 404, y + 32, 560, 24);

    // The two rows of quantities, kg per m³.
    const int rows = y + 130;
    caption(QStringLiteral("현장배합 설계 기본 정보"), kLeft, rows, 300);
    int col = 0;
    for (const Column &c : kColumns) {
        const int x = kLeft + 56 + col++ * 54;
        ui::caption(QString::fromUtf8(c.caption), QRect(x, rows + 28, 52, 22), b, Qt::AlignCenter, false);
        // The name joins row and suffix, for example 시방g1 and 현장g1. compute() finds the box by
        // that name, so the two row words must stay as they are there. The bindings have an empty
        // field name because the figures are computed, not stored.
        for (const auto &[row, top] : {std::pair{"시방", 52}, std::pair{"현장", 78}}) {
            BoxBinding box = BoxBinding::result(QString()).named(QString::fromUtf8(row) + QString::fromUtf8(c.suffix));
            box.decimals = c.decimals;
            bind(box)->setGeometry(x, rows + top, 52, 24);
        }
    }
    caption(QStringLiteral("시 방"), kLeft, rows + 52, 52);
    caption(QStringLiteral("현 장"), kLeft, rows + 78, 52);

    gradingFrame()->setGeometry(kLeft, rows + 116, 470, 150);
    plantFrame()->setGeometry(kLeft + 480, rows + 116, 490, 360);

    // These buttons belong to the base form and are looked up by object name; one that is not
    // there is passed over. They keep their x and change only their height on the form.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 666);

    auto *reload = new ui::StyledButton(QStringLiteral("새로고침"), b);
    reload->setObjectName(QStringLiteral("새로고침"));
    reload->setAutoDefault(false);
    reload->setGeometry(1350, kButtonRow, 80, 28);
    connect(reload, &QPushButton::clicked, this, [this] { 새로고침(); });

    // Every opening starts on 양식1, whatever the last form left.
    auto &g = pv();
    g.H_양식 = 1;
    g.특별양식 = 0;
    g.입도보정 = 0;
    g.입도계산안함 = 0;
}

// The list counts from 0 and H_양식 from 1, so the second entry gives H_양식 2 and is the one that
// turns 특별양식 on. Both are set before 화면계산표시(), so that the figures are made for the new style.
void HjbhapForm::styleChosen(int index)
{
    pv().H_양식 = index + 1;
    pv().특별양식 = index == 1 ? 1 : 0;
    화면계산표시();
}

void HjbhapForm::compute()
{
    auto &g = pv();
    // Reset before anything can return early. Otherwise a document whose mix is not found would
    // print the admixture labels and quantities of the document shown before it.
    for (int j = 1; j <= 4; ++j) {
        g.var(QStringLiteral("P_AT") + n(j)) = QStringLiteral("AD");
        g.var(QStringLiteral("P_AD") + n(j)) = 0.0;
        g.var(QStringLiteral("P_AD1") + n(j)) = 0.0;
    }
    store::Cursor &c = table();
    g.mmsx = c.text(u"msx").trimmed();
    g.ssno = c.number(u"sno");
    g.var(QStringLiteral("t_hh1")) = c.text(u"t_hh");
    g.var(QStringLiteral("t_mm1")) = c.text(u"t_mm");
    g.bbp = c.number(u"ad");
    g.sslug = c.number(u"slug");
    {
        // H_양식 is shared and may hold a number outside the list: 0 selects the first entry and 7
        // the third. The blocker keeps the list's own change signals from going out while it only
        // follows the value.
        const QSignalBlocker quiet(style_);
        style_->setCurrentIndex(std::clamp(g.H_양식.integer(), 1, 3) - 1);
    }

    // A code its series does not hold names no mix: nothing is computed for it.
    const QString series = g.mmsx.text();
    // A blank series, or one whose leading number is 0, skips this test and goes on to
    // runFieldMix(). With series 1 and a code it does not hold, the results are cleared and the
    // method ends here.
    if (!series.isEmpty() && text::leadingNumber(series) != 0 &&
        !documents::findSpecifiedMix(session(), series, c.number(u"sno"))) {
        // Both ways out of compute() select the work slot, since the look-up and the correction
        // may leave another slot selected.
        session().select(documents::kWorkSlot);
        clearResults();
        return;
    }
    runFieldMix(g.H_양식.integer());
    shell::Var &o = g.var(QStringLiteral("o_sibang"));
    shell::Var &h = g.var(QStringLiteral("h1_sibang"));
    // Changes slot 11 of the shared array in place. It has to come after runFieldMix(), which
    // makes the array, and before the loop below, which copies slot 11 into 현장w1; it must run once
    // per correction, or the sludge share would be added again.
    h.setAt(11, documents::fieldmix::withSludge(h.numberAt(11), h.numberAt(12), c.number(u"slug"), c.number(u"susu1")));
    for (const Column &col : kColumns) {
        const QString suffix = QString::fromUtf8(col.suffix);
        const double specified = col.slot ? o.numberAt(col.slot) : 0.0;
        const double field = corrected(col.slot) ? h.numberAt(col.slot) : specified;
        // The boxes and the print show the same values.
        showNumber(QStringLiteral("시방") + suffix, specified);
        showNumber(QStringLiteral("현장") + suffix, field);
        g.var(QStringLiteral("시방") + suffix) = specified;
        g.var(QStringLiteral("현장") + suffix) = field;
    }
    // Filled from index 1 so that an index equals its slot number; element 0 stays 0.
    documents::fieldmix::Slots slotsOf{};
    for (int i = 1; i <= 24; ++i)
        slotsOf[size_t(i)] = o.numberAt(i);
    const auto print = documents::fieldmix::admixturePrintSlots(slotsOf);
    // print counts from 0 and the names from 1: print[0] goes to P_AT1, P_AD1 and P_AD11. Both
    // quantity names receive the same figure.
    for (int j = 0; j < 4; ++j) {
        g.var(QStringLiteral("P_AT") + n(j + 1)) = print[size_t(j)].label;
        g.var(QStringLiteral("P_AD") + n(j + 1)) = print[size_t(j)].quantity;
        g.var(QStringLiteral("P_AD1") + n(j + 1)) = print[size_t(j)].quantity;
    }
    session().select(documents::kWorkSlot);
}

void HjbhapForm::clearResults()
{
    clearShownResults();
}

void registerHjbhapForm()
{
    // The key is the same text as the name in hjbhapSpec().
    documents::registerTestForm<HjbhapForm>(QStringLiteral("hjbhap"));
}

}  // namespace vmz::mix
