/*
 * Describes and lays out the page on which two runs of a cement setting-time test are entered by
 * hand. Two constant tables drive it: kConditions for the laboratory and kReadings for the runs.
 * cemetimeTableDef turns their entries into columns and the constructor turns the same entries
 * into captioned boxes, so both have to build identical column names. cemetimeMember gives the
 * frame the table, grid columns, pickers and dates. No result is calculated here.
 */
#include "binder/CemetimeForm.h"

#include "documents/document_life.h"
#include "documents/field_box.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

QString u8(const char *s) { return QString::fromUtf8(s); }

// The laboratory's conditions: temperatures may lie below 0, the humidity cannot.
const struct {
    // The field text serves twice, as the column name and as the name of the box bound to it.
    const char *field, *caption;
    bool sign;
} kConditions[4] = {{"실온", "실      온       (℃)", true},
                    {"습도", "습      도       (%)", false},
                    {"혼합수온도", "혼합수 온도    (℃)", true},
                    {"습기함온도", "습기함 온도    (℃)", true}};

const struct {
    // Here field is only a stem: the run number is appended, so 시료질량 yields the columns 시료질량1 and
    // 시료질량2.
    const char *field, *caption;
    bool time;
} kReadings[6] = {{"시료질량", "ⓐ시료의 질량     (g)", false}, {"물의양", "ⓑ물의      양     (g)", false},
                  {"주수시간", "ⓒ주수시간     (h/m)", true},   {"시발시간", "ⓓ시발시간     (h/m)", true},
                  {"초결시간", "ⓔ초결시간     (h/m)", true},   {"종결시간", "ⓕ종료시간     (h/m)", true}};

// Runs in the constructor's initializer list, before any part of the form exists, so it is a free
// function that uses nothing of the form.
documents::FrameMember cemetimeMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("cemetime");
    m.caption = QStringLiteral("시멘트응결");
    m.title = QStringLiteral("시멘트 응결시험");
    m.table = cemetimeTableDef();
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 190},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 200}};
    m.pickers = {documents::PickerClass::시험자, documents::PickerClass::확인자, documents::PickerClass::채취자};
    m.dates = {QStringLiteral("cdate"), QStringLiteral("tdate")};
    return m;
}

}  // namespace

store::TableDef cemetimeTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (const auto &c : kConditions)
        f << FieldDef::numeric(u8(c.field), 6, 1);
    // The two runs of a reading lie side by side: 시료질량1, 시료질량2, 물의양1 and so on, twelve columns in
    // all. Clock times are text of width 8, which leaves room for "hh:mm".
    for (const auto &r : kReadings)
        for (int run = 1; run <= 2; ++run)
            f << (r.time ? FieldDef::character(u8(r.field) + QString::number(run), 8)
                         : FieldDef::numeric(u8(r.field) + QString::number(run), 8, 1));
    return documents::testTable(QStringLiteral("cemetime"), f);
}

CemetimeForm::CemetimeForm(store::Session &session, QWidget *parent) : BinderForm(cemetimeMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 28; };
    recaption(QStringLiteral("서류번호"), QStringLiteral("서류 번호"));
    recaption(QStringLiteral("로트번호"), QStringLiteral("로트 번호"));
    recaption(QStringLiteral("로트크기"), QStringLiteral("로트 크기"));
    recaption(QStringLiteral("채취일자"), QStringLiteral("채취 일자"));
    recaption(QStringLiteral("시험일자"), QStringLiteral("시험 일자 "));

    addLabel(QStringLiteral("시험실 상태"), QRect(x0, y(0), 300, 24), Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        addLabel(u8(kConditions[i].caption), QRect(x0, y(1 + i), 180, 24));
        BoxBinding condition = BoxBinding::plain(u8(kConditions[i].field)).named(u8(kConditions[i].field));
        // A humidity (unsigned) of 0 was not read: it shows blank, as the print leaves it; a
        // temperature of 0 can be a reading.
        if (!kConditions[i].sign)
            condition.withoutSign().blankWhenZero();
        place(condition, QRect(x0 + 184, y(1 + i), 100, 24));
    }
    const int x1 = x0 + 320;
    addLabel(QStringLiteral("시 험  결 과 치"), QRect(x1, y(0), 380, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("X1"), QRect(x1 + 184, y(1), 90, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("X2"), QRect(x1 + 278, y(1), 90, 24), Qt::AlignCenter);
    // The bound is a literal, while cemetimeTableDef walks the whole array: a further entry in
    // kReadings gets its columns by itself, but its boxes only when this 6 is raised too. Readings
    // start at row 2 because row 1 holds the X1 and X2 heads.
    for (int i = 0; i < 6; ++i) {
        addLabel(u8(kReadings[i].caption), QRect(x1, y(2 + i), 180, 24));
        for (int run = 1; run <= 2; ++run) {
            const QString name = u8(kReadings[i].field) + QString::number(run);
            // Masses and amounts cannot be negative; the clock times are "hh:mm".
            BoxBinding reading = BoxBinding::plain(name).named(name);
            if (kReadings[i].time)
                reading.checkedBy(documents::clockTextCheck(name));
            else
                reading.withoutSign().blankWhenZero();  // a mass of 0 was not weighed
            place(reading, QRect(x1 + 184 + (run - 1) * 94, y(2 + i), 90, 24));
        }
    }
}

}  // namespace vmz::binder
