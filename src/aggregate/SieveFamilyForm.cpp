#include "aggregate/SieveFamilyForm.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vmz::aggregate {

void SieveFamilyForm::buildHeader(const HeaderLayout &layout)
{
    using documents::BoxBinding;
    using documents::PickerClass;
    QWidget *b = body();
    int column = 0, row = 0;
    for (const HeaderItem item : layout.items) {
        if (item == HeaderItem::Column) {
            ++column;
            row = 0;
            continue;
        }
        const int x = layout.left + column * layout.columnWidth;
        const int boxX = x + 74;
        const int y = 8 + row++ * 28;
        const auto label = [&](const char *text) { caption(QString::fromUtf8(text), QRect(x, y, 70, 24), b); };
        const auto picker = [&](PickerClass kind, int width) {
            (new documents::HeaderPicker(kind, *this))->setGeometry(boxX, y, width, 24);
        };
        switch (item) {
        case HeaderItem::Number:
            label("서류번호");
            bind(BoxBinding::input("docuno").named(QStringLiteral("서류번호")))->setGeometry(boxX, y, 120, 24);
            break;
        case HeaderItem::LotNumber:
            label("로트번호");
            bind(BoxBinding::input("tno").named(QStringLiteral("Ribbontextbox1")))->setGeometry(boxX, y, 180, 24);
            break;
        case HeaderItem::LotSize:
            label("로트크기");
            bind(BoxBinding::input("lot").named(QStringLiteral("Ribbontextbox50")))->setGeometry(boxX, y, 180, 24);
            break;
        case HeaderItem::Spec:
            label("골재규격");
            picker(PickerClass::규격명, 250);
            break;
        case HeaderItem::Customer:
            caption(layout.customerCaption, QRect(x, y, 70, 24), b);
            picker(PickerClass::현장명, 250);
            break;
        case HeaderItem::Origin:
            label("산     지");
            bind(BoxBinding::input("g_alkal").named(QStringLiteral("Ribbontextbox2")))->setGeometry(boxX, y, 250, 24);
            break;
        case HeaderItem::Place:
            label("채취장소");
            picker(PickerClass::채취장소, 250);
            break;
        case HeaderItem::Receipt:
            label("입고일자");
            (new documents::DateField(QStringLiteral("ndate"), QStringLiteral("입고일자1"), *this))
                ->setGeometry(boxX, y, 100, 24);
            caption(QStringLiteral("부터"), QRect(boxX + 102, y, 32, 24), b);
            (new documents::DateField(QStringLiteral("ndate1"), QStringLiteral("입고일자2"), *this))
                ->setGeometry(boxX + 136, y, 100, 24);
            caption(QStringLiteral("까지"), QRect(boxX + 238, y, 32, 24), b);
            break;
        case HeaderItem::Sampled: {
            label("채취일자");
            auto *date = new documents::DateField(QStringLiteral("cdate"), QStringLiteral("채취일자1"), *this);
            date->setGeometry(boxX, y, 100, 24);
            date->setEnabled(layout.sampledEditable);
            break;
        }
        case HeaderItem::Tested:
            label("시험일자");
            (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(boxX, y, 100, 24);
            break;
        case HeaderItem::Tester:
            label("시 험 자");
            picker(PickerClass::시험자, 250);
            break;
        case HeaderItem::Sampler:
            label("채 취 자");
            picker(PickerClass::채취자, 250);
            break;
        case HeaderItem::Confirmer:
            label("확 인 자");
            picker(PickerClass::확인자, 250);
            break;
        case HeaderItem::Column:
            break;
        }
    }
}

ui::StyledLabel *SieveFamilyForm::caption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    auto *label = new ui::StyledLabel(text, parent);
    label->setGeometry(at);
    label->setAlignment(align);
    return label;
}

void SieveFamilyForm::setNumberPicture(QLineEdit *edit, int intDigits, int decimals)
{
    const QString re = QStringLiteral("^\\s*\\d{0,%1}(\\.\\d{0,%2})?\\s*$").arg(intDigits).arg(decimals);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(re), edit));
}

QString SieveFamilyForm::one(double v)
{
    return QString::number(text::roundHalfAway(v, 1), 'f', 1);
}

}  // namespace vmz::aggregate
