#include "documents/test_header.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "platform/ui/styled_widgets.h"

#include <QRect>

#include <algorithm>

namespace vmz::documents {

QList<store::FieldDef> testHeaderFields()
{
    using store::FieldDef;
    return {FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
            FieldDef::date("ndate"),           FieldDef::date("ndate1"),         FieldDef::character("tno", 20),
            FieldDef::character("lot", 20),    FieldDef::character("agg", 40),   FieldDef::character("j_code", 4),
            FieldDef::character("nap", 40),    FieldDef::character("nap_code", 4), FieldDef::character("sanji", 40),
            FieldDef::character("sa_code", 4), FieldDef::character("man", 20),   FieldDef::character("m_code", 3),
            FieldDef::character("hman", 20),   FieldDef::character("h_code", 3), FieldDef::character("cman", 20),
            FieldDef::character("c_code", 3)};
}

int placeTestHeader(TestForm &form, const std::function<QWidget *(const BoxBinding &)> &bind,
                    const HeaderLayout &layout)
{
    QWidget *body = form.body();
    const auto y = [&layout](int line) { return layout.top + line * 28; };
    const auto caption = [body](const QString &text, const QRect &at) {
        ui::caption(text, at, body, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    const auto placeLine = [&](HeaderLine line, int x, int at, int pickerWidth) {
        const int boxX = x + 74;
        const auto text = [&](const char *field, const QString &name, const QString &title, int width) {
            caption(title, QRect(x, y(at), 70, 24));
            bind(BoxBinding::input(QString::fromUtf8(field)).named(name))->setGeometry(boxX, y(at), width, 24);
        };
        const auto picker = [&](PickerClass kind, const QString &title) {
            caption(title, QRect(x, y(at), 70, 24));
            (new HeaderPicker(kind, form))->setGeometry(boxX, y(at), pickerWidth, 24);
        };
        const auto date = [&](const QString &title, QWidget *field) {
            caption(title, QRect(x, y(at), 70, 24));
            field->setGeometry(boxX, y(at), 100, 24);
        };
        switch (line) {
        case HeaderLine::Blank: break;
        case HeaderLine::DocumentNumber: text("docuno", QStringLiteral("서류번호"), QStringLiteral("서류번호"), 120); break;
        case HeaderLine::LotNumber: text("tno", layout.lotNumberBox, QStringLiteral("로트번호"), 180); break;
        case HeaderLine::LotSize: text("lot", layout.lotSizeBox, QStringLiteral("로트크기"), 180); break;
        case HeaderLine::Plant: text("chae", QStringLiteral("chae"), QStringLiteral("생산공장"), 180); break;
        case HeaderLine::Grade: picker(PickerClass::규격명, QStringLiteral("골재규격")); break;
        case HeaderLine::Customer: picker(PickerClass::현장명, layout.customerCaption); break;
        case HeaderLine::Origin: text("g_alkal", layout.originBox, QStringLiteral("산     지"), 250); break;
        case HeaderLine::SamplingPlace: picker(PickerClass::채취장소, QStringLiteral("채취장소")); break;
        case HeaderLine::Receiving:
            if (layout.dates.contains(QStringLiteral("ndate"))) {
                date(QStringLiteral("입고일자"), new DateField(QStringLiteral("ndate"), QStringLiteral("입고일자1"), form));
                caption(QStringLiteral("부터"), QRect(boxX + 102, y(at), 32, 24));
            }
            if (layout.dates.contains(QStringLiteral("ndate1"))) {
                (new DateField(QStringLiteral("ndate1"), QStringLiteral("입고일자2"), form))
                    ->setGeometry(boxX + 136, y(at), 100, 24);
                caption(QStringLiteral("까지"), QRect(boxX + 238, y(at), 32, 24));
            }
            break;
        case HeaderLine::Sampling: {
            auto *sampled = new DateField(QStringLiteral("cdate"), QStringLiteral("채취일자1"), form);
            date(QStringLiteral("채취일자"), sampled);
            sampled->setEnabled(layout.samplingEditable);
            break;
        }
        case HeaderLine::TestDate: date(QStringLiteral("시험일자"), new DateField(DateClass::시험일자, form)); break;
        case HeaderLine::Tester: picker(PickerClass::시험자, QStringLiteral("시 험 자")); break;
        case HeaderLine::Confirmer: picker(PickerClass::확인자, QStringLiteral("확 인 자")); break;
        case HeaderLine::Sampler: picker(PickerClass::채취자, QStringLiteral("채 취 자")); break;
        }
    };
    QList<QList<HeaderLine>> columns{layout.leftLines, layout.rightLines};
    columns << layout.furtherColumns;
    qsizetype longest = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const int x = layout.left + int(c) * (layout.right - layout.left);
        for (int i = 0; i < columns[c].size(); ++i)
            placeLine(columns[c][i], x, i, c == 0 ? layout.leftPickerWidth : layout.rightPickerWidth);
        longest = std::max(longest, columns[c].size());
    }
    return y(int(longest));
}

}  // namespace vmz::documents
