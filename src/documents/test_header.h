#pragma once

#include "documents/field_box.h"
#include "platform/store/field.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The standard header of a test document: its fields and the block of boxes, pickers and
// date fields a test form places above its readings.
namespace vmz::documents {

class TestForm;

// The header fields of a test table: docuno, the dates tdate, cdate, ndate and ndate1, lot
// number tno and lot size lot, grade agg/j_code, customer nap/nap_code, sampling place
// sanji/sa_code, tester man/m_code, confirmer hman/h_code, sampler cman/c_code.
QList<store::FieldDef> testHeaderFields();

// One line of the header.
enum class HeaderLine {
    Blank,           // a line left empty
    DocumentNumber,  // "서류번호": docuno in the box 서류번호 (120 wide)
    LotNumber,       // "로트번호": tno (180 wide, named HeaderLayout::lotNumberBox)
    LotSize,         // "로트크기": lot (180 wide, named HeaderLayout::lotSizeBox)
    Plant,           // "생산공장": chae (180 wide)
    Grade,           // "골재규격": the picker 규격명1
    Customer,        // HeaderLayout::customerCaption: the picker 현장명1
    Origin,          // "산     지": g_alkal (250 wide, named HeaderLayout::originBox)
    SamplingPlace,   // "채취장소": the picker 채취장소1
    Receiving,       // "입고일자" ndate (입고일자1) "부터", ndate1 (입고일자2) "까지", each when in
                     // HeaderLayout::dates
    Sampling,        // "채취일자": cdate (채취일자1), disabled unless HeaderLayout::samplingEditable
    TestDate,        // "시험일자": tdate
    Tester,          // "시 험 자": the picker 시험자1
    Confirmer,       // "확 인 자": the picker 확인자1
    Sampler,         // "채 취 자": the picker 채취자1
};

// Where the header stands and what it holds: columns of lines 28 pixels apart from `top`,
// captions at `left`, `right` and, for each further column, as far again to the right as
// `right` is from `left` (70 wide), their boxes 74 pixels to the right.
struct HeaderLayout {
    int left = 460;
    int right = 800;
    int top = 8;
    QList<HeaderLine> leftLines;
    QList<HeaderLine> rightLines;
    QList<QList<HeaderLine>> furtherColumns;  // right of the right one, in order
    QString lotNumberBox = QStringLiteral("tno");
    QString lotSizeBox = QStringLiteral("lot");
    QString originBox = QStringLiteral("g_alkal");
    int leftPickerWidth = 270;
    int rightPickerWidth = 290;  // also the further columns'
    bool samplingEditable = true;
    QString customerCaption = QStringLiteral("수 신 처");
    QStringList dates = {QStringLiteral("ndate"), QStringLiteral("ndate1")};  // of the Receiving line
};

// Places the header on the form's body, column by column from the left (which is the Tab
// order).
// The text boxes are bound boxes of the form: `bind` is the form's own bind(). Returns the
// y below the longest column.
int placeTestHeader(TestForm &form, const std::function<QWidget *(const BoxBinding &)> &bind,
                    const HeaderLayout &layout);

}  // namespace vmz::documents
