#include "admixture_water/AdrepPages.h"

#include "admixture_water/form_parts.h"
#include "documents/page_host.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"

#include <QLineEdit>

namespace vmz::admixture_water {
namespace {

using documents::BoxBinding;

QLineEdit *place(QWidget *box, const QRect &at)
{
    box->setGeometry(at);
    return static_cast<QLineEdit *>(box);
}

}  // namespace

AdrepPage1::AdrepPage1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("혼화제인수1"));
    caption(QStringLiteral("항        목"), QRect(4, 4, 150, 24), this, Qt::AlignCenter);
    caption(QStringLiteral("기 준 치"), QRect(158, 4, 180, 24), this, Qt::AlignCenter);
    caption(QStringLiteral("측 정 치"), QRect(342, 4, 70, 24), this, Qt::AlignCenter);
    caption(QStringLiteral("판  정"), QRect(416, 4, 70, 24), this, Qt::AlignCenter);
    struct Row {
        const char *caption;
        const char *limitBox;
        const char *word;
        const char *unit;
        const char *measuredBox;
        const char *measuredField;
        const char *picture;
        const char *verdict;
    };
    const Row rows[] = {
        {"공 기 량", "공기량1", "이내", "(%)", "공기량기준", "공기량값", "9.9", "판정공기량"},
        {"길이변화비", "길이변화비", "이하", "(%)", "길이변화비측정", "길이변화값", "999.9", "판정길이변"},
        {"동결 융해에 대한 저항성", "동결융해", "이상", "(%)", "저항성측정", "동결융해값", "999.9", "판정융해"},
        {"슬럼프의 변화량", "슬럼프손실", "이하", "(mm)", "슬럼프측정", "슬럼프손실", "999", "판정슬럼프"},
        {"공기량의 변화량", "공기량변화", "이하", "(%)", "공기량변화측정", "공기량변화", "9.9", "판정공기변"},
        {"전체알칼리량", "전체알칼리량", "이하", "(㎏/㎥)", "알칼리측정", "알칼리량값", "9.99", "판정알칼리"},
    };
    int y = 34;
    for (const Row &r : rows) {
        caption(QString::fromUtf8(r.caption), QRect(4, y, 150, 26), this, Qt::AlignLeft | Qt::AlignVCenter);
        const bool air = QString::fromUtf8(r.limitBox) == u"공기량1";
        // The limit boxes show the limit row and take no typing: limits are changed in the
        // limit editor ("기준치"), never silently put back.
        place(documents::bindOnHost(this, BoxBinding::result({}).named(QString::fromUtf8(r.limitBox))),
              QRect(158, y, air ? 44 : 70, 24));
        if (air) {
            caption(QStringLiteral("±"), QRect(204, y, 16, 24), this, Qt::AlignCenter);
            place(documents::bindOnHost(this, BoxBinding::result({}).named(QStringLiteral("공기량2"))), QRect(222, y, 44, 24));
        }
        caption(QString::fromUtf8(r.word), QRect(268, y, 30, 24), this, Qt::AlignCenter);
        caption(QString::fromUtf8(r.unit), QRect(298, y, 42, 24), this, Qt::AlignCenter);
        QWidget *measured = documents::bindOnHost(this, BoxBinding::input(QString::fromUtf8(r.measuredField))
                                                            .named(QString::fromUtf8(r.measuredBox))
                                                            .withMask(QString::fromUtf8(r.picture))
                                                            .withoutSign());
        place(measured, QRect(342, y, 70, 24));
        // The limit, its word and its unit stand between the item and its reading.
        ui::setVisibleName(measured, QString::fromUtf8(r.caption).simplified() + QStringLiteral(" 측정치"));
        QWidget *verdict = documents::bindOnHost(this, BoxBinding::result(QString::fromUtf8(r.verdict)));
        place(verdict, QRect(416, y, 70, 24));
        verdict->setEnabled(false);
        y += 30;
    }
}

AdrepPage2::AdrepPage2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("혼화제인수2"));
    const QStringList heads = {QStringLiteral("구  분"),    QStringLiteral("골재최대치수"), QStringLiteral("슬럼프(mm)"),
                               QStringLiteral("공기량(%)"), QStringLiteral("W/B(%)"),       QStringLiteral("S/a(%)"),
                               QStringLiteral("단위수량(㎏)")};
    const auto column = [](int i) { return i == 0 ? 4 : 96 + (i - 1) * 76; };
    for (int i = 0; i < heads.size(); ++i)
        caption(heads[i], QRect(column(i), 4, i == 0 ? 88 : 74, 30), this, Qt::AlignCenter);
    struct Cell {
        const char *field;  // "" for a computed box
        const char *name;
        const char *picture;
        bool text;
        int decimals;
    };
    const Cell reference[] = {{"ggm", "ggm", "XX", true, -1},       {"s2", "s2", "999", false, -1},
                              {"a1", "기준공기량", "9.9", false, 1}, {"", "기준wb", "", false, -1},
                              {"", "기준sa", "", false, -1},         {"wat2", "wat2", "999", true, -1}};
    const Cell test[] = {{"ggm1", "ggm1", "XX", true, -1},      {"s1", "s1", "999", false, -1},
                         {"a2", "시험공기량", "9.9", false, 1}, {"", "시험wb", "", false, -1},
                         {"", "시험sa", "", false, -1},         {"wat1", "wat1", "", false, -1}};
    const auto row = [&](const QString &title, const Cell *cells, int y) {
        caption(title, QRect(4, y, 88, 24), this, Qt::AlignCenter);
        for (int i = 0; i < 6; ++i) {
            const Cell &c = cells[i];
            // W/B and s/a are computed: those boxes take no typing.
            BoxBinding b = *c.field ? BoxBinding::input(QString::fromUtf8(c.field)).named(QString::fromUtf8(c.name))
                                    : BoxBinding::result({}).named(QString::fromUtf8(c.name));
            if (c.text) {
                b = numberInText(b, QString::fromUtf8(c.name), QString::fromUtf8(c.picture));
            } else if (*c.field) {
                if (*c.picture)
                    b.withMask(QString::fromUtf8(c.picture));
                b.withoutSign().blankWhenZero();  // a mix figure not given shows blank
            }
            if (c.decimals >= 0)
                b.withDecimals(c.decimals);
            place(documents::bindOnHost(this, b), QRect(column(i + 1), y, 70, 24));
        }
    };
    row(QStringLiteral("기준 콘크리트"), reference, 38);
    row(QStringLiteral("시험 콘크리트"), test, 66);

    // The densities the s/a needs: the mixes' sand and gravel.
    caption(QStringLiteral("잔골재 밀도"), QRect(4, 96, 88, 24), this, Qt::AlignCenter);
    place(documents::bindOnHost(this, BoxBinding::input(QStringLiteral("ss"))
                                    .named(QStringLiteral("잔골재밀도"))
                                    .withMask(QStringLiteral("9.99"))
                                    .withoutSign()
                                    .blankWhenZero()),
          QRect(96, 96, 60, 24));
    caption(QStringLiteral("굵은골재 밀도"), QRect(168, 96, 88, 24), this, Qt::AlignCenter);
    place(documents::bindOnHost(this, BoxBinding::input(QStringLiteral("gden"))
                                    .named(QStringLiteral("굵은골재밀도"))
                                    .withMask(QStringLiteral("9.99"))
                                    .withoutSign()
                                    .blankWhenZero()),
          QRect(260, 96, 60, 24));

    caption(QStringLiteral("단위 재료량"), QRect(4, 130, 200, 24), this, Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList materials = {QStringLiteral("C1"), QStringLiteral("C2"),  QStringLiteral("C3"),
                                   QStringLiteral("S1"), QStringLiteral("S2"),  QStringLiteral("G1"),
                                   QStringLiteral("G2"), QStringLiteral("AD1"), QStringLiteral("AD2")};
    const QStringList testFields = {"c1", "c3", "c5", "m1", "m3", "j1", "j3", "ad1", "ad3"};
    const QStringList referenceFields = {"c2", "c4", "c6", "m2", "m4", "j2", "j4", "ad2", "ad4"};
    const QStringList pictures = {"999", "99", "99", "999", "999", "999", "999", "99.99", "99.99"};
    const auto materialColumn = [](int i) { return 96 + i * 44; };
    caption(QStringLiteral("구  분"), QRect(4, 156, 88, 24), this, Qt::AlignCenter);
    for (int i = 0; i < materials.size(); ++i)
        caption(materials[i], QRect(materialColumn(i), 156, 42, 24), this, Qt::AlignCenter);
    const auto materialRow = [&](const QString &title, const QStringList &fields, int y) {
        caption(title, QRect(4, y, 88, 24), this, Qt::AlignCenter);
        for (int i = 0; i < fields.size(); ++i) {
            // The reference concrete's first water, sand and gravel are stored as texts.
            const bool text = fields[i] == u"m2" || fields[i] == u"j2";
            BoxBinding b = BoxBinding::input(fields[i]);
            if (text)
                b = numberInText(b, fields[i], pictures[i]);
            else
                b.withMask(pictures[i]).withoutSign().blankWhenZero();
            place(documents::bindOnHost(this, b), QRect(materialColumn(i), y, 42, 24));
        }
    };
    materialRow(QStringLiteral("시험 콘크리트"), testFields, 184);
    materialRow(QStringLiteral("기준 콘크리트"), referenceFields, 212);
}

}  // namespace vmz::admixture_water
