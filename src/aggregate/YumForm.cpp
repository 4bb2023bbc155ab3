#include "aggregate/YumForm.h"

#include "aggregate/lot_tests_calc.h"
#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "documents/FieldChoice.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

documents::FrameMember yumMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("yum");
    m.caption = QStringLiteral("잔골재염화");
    m.title = QStringLiteral("잔골재 염화물          함유량 시험");
    m.mde_use = 1;
    m.table = yumTableDef();
    m.reportVariables = QStringList{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "HAPBU", "type", "use_titr"};
    return m;
}

QString n(int i)
{
    return QString::number(i);
}

const QString kTitrationCaption = QStringLiteral("질산은시험인쇄");
const QString kElectrodeCaption = QStringLiteral("이온전극측정시험인쇄");

// The tick box on use_chk, which follows the document the form opens on and only that one:
// moving to another document leaves it (and the page shown) as it was. A click writes the
// current document's use_chk without a recompute; the next save stores it.
class OpeningTickBox final : public documents::FieldTickBox {
public:
    OpeningTickBox(documents::TestForm &form, QWidget *parent)
        : FieldTickBox(QStringLiteral("use_chk"), QStringLiteral("Check1"), kElectrodeCaption, form, parent, false),
          form_(form)
    {
    }
    void refresh() override
    {
        if (followed_)
            return;
        FieldTickBox::refresh();
        followed_ = form_.session().isOpen(documents::kWorkSlot) && form_.table().onRow();
    }

private:
    documents::TestForm &form_;
    bool followed_ = false;
};

}  // namespace

store::TableDef yumTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    for (const char *name : {"wtest", "ctest", "dtest"})
        for (int run = 1; run <= 2; ++run)
            f << FieldDef::numeric(QString::fromUtf8(name) + n(run), 6, 1);
    for (const char *name : {"atest", "btest"})
        for (int run = 1; run <= 2; ++run)
            f << FieldDef::numeric(QString::fromUtf8(name) + n(run), 7, 2);
    f << FieldDef::numeric("YUMAVE1", 14, 8) << FieldDef::numeric("YUMAVE2", 14, 8) << FieldDef::numeric("KIJUN", 6, 3);
    for (int i = 1; i <= 5; ++i)
        f << FieldDef::numeric(QStringLiteral("ion") + n(i), 7, 4) << FieldDef::character(QStringLiteral("cm") + n(i), 6)
          << FieldDef::character(QStringLiteral("ti") + n(i), 5);
    f << FieldDef::character("gigi", 10) << FieldDef::logical("use_chk");
    return documents::testTable(QStringLiteral("YUM"), f);
}

YumForm::YumForm(store::Session &session, QWidget *parent) : FramedTestForm(yumMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    check_ = new OpeningTickBox(*this, body());
    check_->setGeometry(x0, top, 240, 24);
    connect(check_, &QCheckBox::toggled, this, &YumForm::showMethod);

    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("pf1"));
    // Above the quick-print row over the buttons.
    pages_->setGeometry(x0, top + 30, 700, 424);
    auto *titration = new QWidget;
    titration->setObjectName(QStringLiteral("Page1"));
    auto *electrode = new QWidget;
    electrode->setObjectName(QStringLiteral("Page2"));
    pages_->addTab(titration, QStringLiteral("질산은적정법시험"));
    pages_->addTab(electrode, QStringLiteral("이온전극측정시험"));
    // A blank record holds false: the electrode readings, until a document says otherwise.
    showMethod(false);

    // --- page 1: silver-nitrate titration
    const auto page = [this](int index) { return pages_->widget(index); };
    const auto label = [&](const QString &text, int on, const QRect &at, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        addLabel(text, at, align, page(on));
    };
    const char *const heading[] = {"질", "산", "은", "적", "정", "법"};
    for (int i = 0; i < 6; ++i)
        label(QString::fromUtf8(heading[i]), 0, QRect(8 + i * 28, 8, 24, 24), Qt::AlignCenter);
    label(QStringLiteral("질산은 용액구분"), 0, QRect(220, 8, 110, 24));
    label(QStringLiteral("0.1 N 질산은 용액"), 0, QRect(334, 8, 150, 24));
    const auto y = [](int row) { return 44 + row * 30; };
    const auto cell = [&](int column, int row) { return QRect(334 + column * 104, y(row), 100, 24); };
    label(QStringLiteral("항        목"), 0, QRect(8, y(0), 320, 24), Qt::AlignCenter);
    label(QStringLiteral("측정치1"), 0, cell(0, 0), Qt::AlignCenter);
    label(QStringLiteral("측정치2"), 0, cell(1, 0), Qt::AlignCenter);
    label(QStringLiteral("평  균"), 0, cell(2, 0), Qt::AlignCenter);
    const struct {
        const char *caption, *field, *box, *mask;
    } rows[] = {
        {" 1.시료의 절대건조질량", "wtest", "절건무게", "999.9"},
        {" 2.시료에 가한 물량", "ctest", "가한물량", "999.9"},
        {" 3.적정을 위해 취한 물량", "dtest", "적정물량", "999.9"},
        {" 4.시험에 사용된 질산은용액소비량", "atest", "질산은소비량", "9999.99"},
        {" 5.바탕시험에 사용된 질산은용액소비량", "btest", "바탕질산은소비", "9999.99"},
        {" 6.염화물량", "YUMAVE", "염화물량", "9.9999"},
    };
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        label(QString::fromUtf8(rows[i].caption), 0, QRect(8, y(i + 1), 320, 24));
        for (int run = 1; run <= 2; ++run) {
            BoxBinding b = BoxBinding::input(QString::fromUtf8(rows[i].field) + n(run))
                               .named(QString::fromUtf8(rows[i].box) + n(run))
                               .withMask(QString::fromUtf8(rows[i].mask))
                               .withoutSign();
            // The part titrated comes out of the water added: it is never more.
            const ReadingPair water{QStringLiteral("ctest") + n(run), QStringLiteral("시료에 가한 물량 %1").arg(run),
                                    QStringLiteral("dtest") + n(run), QStringLiteral("적정을 위해 취한 물량 %1").arg(run),
                                    QString()};
            // The blank takes no more silver nitrate than the test: more would give a
            // negative chloride content.
            const ReadingPair titration{QStringLiteral("atest") + n(run),
                                        QStringLiteral("시험에 사용된 질산은용액소비량 %1").arg(run),
                                        QStringLiteral("btest") + n(run),
                                        QStringLiteral("바탕시험에 사용된 질산은용액소비량 %1").arg(run),
                                        QStringLiteral("mL")};
            if (i == 1)
                b.checkedBy(upperCheck(*this, water));
            if (i == 2)
                b.checkedBy(lowerCheck(*this, water));
            if (i == 3)
                b.checkedBy(upperCheck(*this, titration));
            if (i == 4)
                b.checkedBy(lowerCheck(*this, titration));
            // The two chloride contents are the titration's results: shown, not typed, and
            // Tab passes them by. A run not made shows no result, as the certificate prints none.
            if (i == 5) {
                b.kind = documents::BoxKind::Result;
                b.withDecimals(4).unmarked().blankWhenZeroUnless([this, run] { return chlorideRunMade(runOf(run)); });
                place(b, cell(run - 1, i + 1), page(0));
                continue;
            }
            order << place(b, cell(run - 1, i + 1), page(0))->objectName();
        }
    }
    addValueLabel(QStringLiteral("평균6"), cell(2, 6), [this] { 화면계산표시(); }, page(0));
    // The limit and the titration's verdict show as the certificate prints them.
    label(QStringLiteral("기  준 (%)"), 0, QRect(8, y(7), 320, 24));
    label(QStringLiteral("판 정"), 0, QRect(8, y(8), 320, 24));
    addValueLabel(QStringLiteral("판정"), cell(2, 8), {}, page(0))->setAlignment(Qt::AlignCenter);
    order << place(BoxBinding::input("KIJUN").named(QStringLiteral("Embossedfield3")).blankWhenZero()
                       .withMask(QStringLiteral("9.999")).withoutSign().limitedBy(documents::LimitRule::percentage()),
                   cell(2, 7), page(0))
                 ->objectName();

    // --- page 2: ion electrode
    const auto ex = [](int column) { return 110 + column * 150; };
    label(QStringLiteral("측 정 자"), 1, QRect(ex(0), 8, 140, 24), Qt::AlignCenter);
    label(QStringLiteral("측정값(%)"), 1, QRect(ex(1), 8, 140, 24), Qt::AlignCenter);
    label(QStringLiteral("측정시간"), 1, QRect(ex(2), 8, 140, 24), Qt::AlignCenter);
    const char *const times[] = {"1  회", "2 회", "3 회", "4  회", "5  회"};
    for (int i = 1; i <= 5; ++i) {
        const int row = 8 + i * 32;
        label(QString::fromUtf8(times[i - 1]), 1, QRect(8, row, 96, 24), Qt::AlignCenter);
        QLineEdit *who = place(BoxBinding::input(QStringLiteral("cm") + n(i)).named(QStringLiteral("측정자") + n(i)),
                               QRect(ex(0), row, 140, 24), page(1));
        who->setMaxLength(6);
        QLineEdit *value = place(BoxBinding::input(QStringLiteral("ion") + n(i)).named(QStringLiteral("측정값") + n(i))
                                     .withMask(QStringLiteral("99.9999"))
                                     .withoutSign()
                                     .blankWhenZero(),
                                 QRect(ex(1), row, 140, 24), page(1));
        QLineEdit *time = place(BoxBinding::input(QStringLiteral("ti") + n(i)).named(QStringLiteral("시간") + n(i)).asTime(),
                                QRect(ex(2), row, 140, 24), page(1));
        order << who->objectName() << value->objectName() << time->objectName();
    }
    label(QStringLiteral("평 균"), 1, QRect(8, 8 + 6 * 32, 96, 24), Qt::AlignCenter);
    addValueLabel(QStringLiteral("측정값평균"), QRect(ex(1), 8 + 6 * 32, 140, 24), [this] { 화면계산표시(); }, page(1));
    label(QStringLiteral("시험기기명"), 1, QRect(8, 8 + 7 * 32, 96, 24), Qt::AlignCenter);
    QLineEdit *gigi = place(BoxBinding::input("gigi").named(QStringLiteral("기기명")), QRect(ex(0), 8 + 7 * 32, 290, 24), page(1));
    gigi->setMaxLength(10);
    order << gigi->objectName();

    setEntryOrder(order);
}

void YumForm::declareReportVariables()
{
    FramedTestForm::declareReportVariables();
    pv().var(QStringLiteral("type")) = QString();
    // Each run's result as its box shows it: the stored field prints 0 for a run not made.
    for (const char *name : {"YUMAVE1", "YUMAVE2"})
        declareReportVariable(QString::fromUtf8(name));
}

ChlorideRun YumForm::runOf(int k)
{
    store::Cursor &c = table();
    if (!c.onRow())
        return {};
    const QString s = n(k);
    return ChlorideRun{c.number(QStringLiteral("wtest") + s), c.number(QStringLiteral("ctest") + s),
                       c.number(QStringLiteral("dtest") + s), c.number(QStringLiteral("atest") + s),
                       c.number(QStringLiteral("btest") + s)};
}

void YumForm::compute()
{
    store::Cursor &c = table();
    const ChlorideRun run1 = runOf(1);
    const ChlorideRun run2 = runOf(2);
    const ChlorideResult r = judgeChloride(run1, run2, c.number(u"KIJUN"));
    setField(u"YUMAVE1", r.r1);
    setField(u"YUMAVE2", r.r2);
    std::array<double, 5> ion{};
    for (int i = 1; i <= 5; ++i)
        ion[size_t(i - 1)] = c.number(QStringLiteral("ion") + n(i));
    const QString p7 = ionMeanText(ion);

    shell::PubVar &g = pv();
    g.var(QStringLiteral("p1")) = r.p1;
    g.var(QStringLiteral("p2")) = r.p2;
    g.var(QStringLiteral("p3")) = r.p3;
    g.var(QStringLiteral("p4")) = r.p4;
    g.var(QStringLiteral("p5")) = r.p5;
    g.var(QStringLiteral("p6")) = r.p6;
    g.var(QStringLiteral("p7")) = p7;
    g.var(QStringLiteral("HAPBU")) = r.HAPBU;
    g.var(QStringLiteral("YUMAVE1")) = r.r1Text;
    g.var(QStringLiteral("YUMAVE2")) = r.r2Text;
    g.var(QStringLiteral("use_titr")) = chlorideCertificateIsTitration(c.flag(u"use_chk"), run1, run2, ion) ? 1 : 0;
    setLabelText(QStringLiteral("평균6"), r.p6);
    setLabelText(QStringLiteral("판정"), r.HAPBU);
    setLabelText(QStringLiteral("측정값평균"), p7);
}

void YumForm::showMethod(bool titration)
{
    check_->setText(titration ? kTitrationCaption : kElectrodeCaption);
    pages_->setCurrentIndex(titration ? 0 : 1);
}

}  // namespace vmz::aggregate
