/*
 * Builds small framed rows of a label and bound boxes on a test form, tying the boxes to columns
 * of the form's current document. A static table indexed by the class describes the plain rows,
 * and the ValueField constructor turns the chosen row into bindings that it hands to the form
 * through bindOnPage. The document number takes a branch of its own that also moves the table to
 * its last record. The two list fields build a FieldListBox whose chosen callback carries the side
 * effects: the word beside the moisture list, or the verdict variables and yu_code.
 */
#include "widgets/value_fields.h"

#include "documents/FieldChoice.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vmz::widgets {
namespace {

using documents::BoxBinding;
using shell::pv;

struct BoxRow {
    const char *field;   // "" unbound
    const char *member;
    const char *mask;
    // Rows that leave this out keep the sign; readings such as air or sl pass false, which becomes
    // withoutSign() on the binding.
    bool sign = true;
};

struct Row {
    const char *cls;
    const char *caption;
    const char *unit;    // a label after the boxes
    QList<BoxRow> boxes;
    // True binds the boxes with BoxBinding::input instead of plain; bp and 로트번호 set it.
    bool recompute = false;
    const char *tooltip = "";
};

const QString kLotTip = QStringLiteral("여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!");

// The enum value is the index, so the rows must stand in the order of ValueClass: a class inserted
// there needs its row at the same place here. The table is static, so the returned reference stays
// valid.
const Row &row(ValueClass kind)
{
    static const Row rows[] = {
        {"공정관리자", "공정관리자", "", {{"goman", "공정관리자", ""}}},
        {"검사원", "검  사  원", "", {{"man", "검사원", "XXXXXXXXXXXX"}}},
        {"결과중량", "결과질량", "", {{"", "결과중량", "XXXXXXXXXX"}}},
        {"기준중량", "기준질량", "", {{"", "기준중량", "XXXXXXXXXX"}}},
        {"공기량", "공기량", "%", {{"air", "공기량", "99.9", false}}},
        {"관리빈도", "관리 빈도", "", {{"BINDO", "관리빈도", "XXXXXXXX"}}},
        {"배합비", "배  합  비", "", {{"type", "배합비", "99-999-99"}}},
        {"비중", "밀   도", "", {{"s", "비중", "", false}}},
        {"슬럼프", "슬 럼 프", "mm", {{"sl", "슬럼프", "999", false}}},
        {"측정슬럼프", "측정슬럼프", "", {{"sl", "측정슬럼프", "999", false}}},
        {"혼합량", "혼 합 량", "", {{"h", "혼합량", "", false}}},
        {"시료번호", "시료 번호", "", {{"GONGNO", "번호", ""}}},
        {"bp", "B/P", "호기", {{"BP", "BP", "9", false}}, true},
        {"로트번호", "로트 번호", "", {{"tno", "로트번호", ""}}, true, "여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!"},
        {"공시체규격", "공시체규격", "50mm X 50mm X 50mm", {{"", "Embossedfield1", ""}}},
        {"강도28", "28일강도", "MPa", {{"S21", "s281", "999.9", false}, {"S22", "s282", "999.9", false}, {"S23", "s283", "999.9", false}}},
        {"강도7", "7일강도", "MPa", {{"S71", "s71", "999.9", false}, {"S72", "s72", "999.9", false}, {"S73", "s73", "999.9", false}}},
        {"시험번호", "시험 번호", "", {}},
    };
    return rows[int(kind)];
}

// The layout is installed on w itself, so widgets added to it become children of w.
QHBoxLayout *rowLayout(QWidget *w)
{
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    return line;
}

}  // namespace

ValueField::ValueField(ValueClass kind, documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body())
{
    const Row &r = row(kind);
    setObjectName(QString::fromUtf8(r.cls) + QStringLiteral("1"));
    QHBoxLayout *line = rowLayout(this);
    line->addWidget(new QLabel(QString::fromUtf8(r.caption), this));
    // This class has no boxes in the table; its binding is written out here, and the return below
    // skips the general loop.
    if (kind == ValueClass::시험번호) {
        BoxBinding b = BoxBinding::documentNumber()
                           .named(QStringLiteral("시험번호"))
                           .withMask(QStringLiteral("XXXXXXXXXX"))
                           .tip(QStringLiteral("신규 입력은 입력단추를 눌려야만 가능 합니다!!. 입력후 저장 버튼을 눌러야 저장 됩니다!!."))
                           .tintedWith(QColor(202, 218, 148));
        // A click shows the number of the document the form stands on.
        b.clicked([&form] { form.refreshForm(); });
        line->addWidget(form.bindOnPage(this, b));
        // The start makes the last document the current one (ddocuno follows; the grid's
        // record position stays).
        store::Session &s = form.session();
        // With the slot closed the box is still bound, but ddocuno and the record position stay
        // untouched.
        if (s.isOpen(documents::kWorkSlot)) {
            s.select(documents::kWorkSlot);
            store::Cursor &c = form.table();
            // A failed move leaves ddocuno as it was; the form is refreshed either way.
            if (c.last())
                pv().ddocuno = text::trimBoth(c.text(u"docuno"));
            form.refreshForm();
        }
        return;
    }
    for (const BoxRow &box : r.boxes) {
        BoxBinding b = r.recompute ? BoxBinding::input(QString::fromUtf8(box.field))
                                   : BoxBinding::plain(QString::fromUtf8(box.field));
        // simplified() removes the spacing that stretches the label: "검  사  원" becomes "검 사 원".
        b.caption = QString::fromUtf8(r.caption).simplified();
        b.named(QString::fromUtf8(box.member)).withMask(QString::fromUtf8(box.mask)).tip(QString::fromUtf8(r.tooltip));
        if (!box.sign)
            b.withoutSign();
        if (kind == ValueClass::공시체규격)
            b.tinted(false).unmarked();
        QWidget *w = form.bindOnPage(this, b);
        // bindOnPage puts a label of its own beside a captioned box: this row has its own.
        for (const auto &bound : form.boundBoxes())
            if (bound.edit == w && bound.label)
                bound.label->hide();
        if (kind == ValueClass::공시체규격)
            w->setEnabled(false);
        line->addWidget(w);
    }
    // Tests the first character, so an empty unit adds no label.
    if (*r.unit)
        line->addWidget(new QLabel(QString::fromUtf8(r.unit), this));
}

// --- 표면수 -------------------------------------------------------------------------------

MoistureBasisField::MoistureBasisField(documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form)
{
    setObjectName(QStringLiteral("표면수1"));
    QHBoxLayout *line = rowLayout(this);
    line->addWidget(new QLabel(QStringLiteral("표면수보정방법"), this));
    // The cast is unchecked and relies on bindOnPage giving a QLineEdit for a plain binding. The
    // field name is empty, so showWord sets the text directly.
    word_ = static_cast<QLineEdit *>(form.bindOnPage(this, BoxBinding::plain({}).named(QStringLiteral("표면수"))));
    line->addWidget(word_);
    documents::ListBinding list;
    list.field = QStringLiteral("hon");
    list.objectName = QStringLiteral("표면수보정");
    // textAt counts from 1, hence the loop up to and including size().
    for (int place = 1; place <= pv().보정방법.size(); ++place)
        list.items << pv().보정방법.textAt(place);
    // The word follows the choice at once: "2" reads as 2 and shows 습윤.
    list.chosen = [this](int, const QString &text) { showWord(text::leadingNumber(text)); };
    list_ = new documents::FieldListBox(list, form, this);
    line->addWidget(list_);
    refresh();
}

void MoistureBasisField::showWord(double basis)
{
    word_->setText(basis == 1 ? QStringLiteral("표건") : QStringLiteral("습윤"));
}

void MoistureBasisField::refresh()
{
    store::Session &s = form_.session();
    // The order of the tests matters: the table is asked for its row only once the slot is open,
    // and for the column only on a row. If one fails, 0 is shown as 습윤.
    const bool open = s.isOpen(documents::kWorkSlot) && form_.table().onRow() && form_.table().hasField(u"hon");
    showWord(open ? form_.table().number(u"hon") : 0);
}

// --- 유기불순물 ----------------------------------------------------------------------------

QStringList OrganicImpurityField::words()
{
    QStringList out;
    // The order is data: the position, 1 to 6, goes into yu_code, and positions below 3 fail.
    // Padding counts bytes, so 진하다 (six bytes) gets four spaces and 매우진하다 (ten) none.
    for (const char *w : {"매우진하다", "진하다", "동일색이다", "연하다", "매우연하다", "측정 안함"})
        out << text::padRightBytes(QString::fromUtf8(w), 10);
    return out;
}

OrganicImpurityField::OrganicImpurityField(documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form)
{
    setObjectName(QStringLiteral("유기불순물1"));
    QHBoxLayout *line = rowLayout(this);
    documents::ListBinding list;
    list.field = QStringLiteral("YUPAN");
    list.objectName = QStringLiteral("유기불순물");
    list.items = words();
    list.tooltip = QStringLiteral("여기에서 더블클릭을 할때마다 코드순 또는 가나다순 으로 표시 됩니다.!!!");
    list.chosen = [this](int n, const QString &) {
        if (n < 1)
            return;
        // The verdict variables are the host's: set only where it declared them.
        auto set = [](const char *name, const QVariant &value) {
            const QString key = QString::fromUtf8(name);
            if (pv().exists(key))
                pv().var(key) = value;
        };
        // Positions 1 and 2 fail and raise ptot_pan; 3 to 6 pass and do not reset a ptot_pan set
        // earlier.
        if (n < 3) {
            set("pan_yugi", QStringLiteral("불합격"));
            set("ptot_pan", 1);
        } else {
            set("pan_yugi", QStringLiteral("합  격"));
        }
        // The column yu_code is optional: without it, or off a row, only the verdict variables are
        // set.
        if (form_.table().onRow() && form_.table().hasField(u"yu_code"))
            documents::setIfChanged(form_.table(), u"yu_code", n);
    };
    list_ = new documents::FieldListBox(list, form, this);
    line->addWidget(list_);
}

}  // namespace vmz::widgets
