#include "aggregate/GulgaeForm.h"

#include "aggregate/form_parts.h"
#include "documents/document_life.h"
#include "documents/test_header.h"
#include "documents/MixSelector.h"
#include "documents/specified_mix.h"
#include "platform/ui/title_bar.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

documents::FormSpec gulgaeSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("gulgae");
    spec.caption = QStringLiteral("골재수정계수");
    spec.title = QStringLiteral("골재수정계수       시험성적서");
    spec.mde_use = 1;
    spec.gridColumns = aggregateGridColumns(130, 140);
    return spec;
}

// The labels of the material boxes a1 to a19, in box order.
const std::array<const char *, 19> kMaterialLabels = {"G1",  "G2",  "G3",  "G4",  "S1",  "S2",  "C1",
                                                      "C2",  "C3",  "W1",  "W2",  "AD1", "AD2", "AD3",
                                                      "AD4", "S3",  "AD5", "AD6", "합  계"};
// The order the block shows them: the sands together, the admixtures together.
const std::array<int, 19> kMaterialOrder = {1, 2, 3, 4, 5, 6, 16, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19};

constexpr int kLeft = 490;
constexpr int kButtonRow = 768;

}  // namespace

store::TableDef gulgaeTableDef()
{
    QList<FieldDef> f = documents::testHeaderFields();
    f << FieldDef::character("msx", 3) << FieldDef::numeric("sno", 4) << FieldDef::character("type", 20);
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::numeric("g" + n(i), 9, 2);
    f << FieldDef::numeric("ja_g", 9, 2) << FieldDef::numeric("gul_g", 9, 2);
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric("m" + n(i), 8, 2);
    for (int i = 1; i <= 19; ++i)
        f << FieldDef::numeric("a" + n(i), 9, 2);
    f << FieldDef::character("si_way", 40) << FieldDef::character("bigo", 60) << FieldDef::character("bigo1", 60)
      << FieldDef::character("bindo", 8) << FieldDef::character("goman", 20);
    return documents::testTable(QStringLiteral("gulgae"), f);
}

void ensureGulgaeTable(store::Database &database)
{
    database.ensureTable(gulgaeTableDef());
}

GulgaeForm::GulgaeForm(store::Session &session, QWidget *parent) : documents::TestForm(gulgaeSpec(), session, parent)
{
    resize(1310, 840);
    titleBar()->titleLabel()->setWordWrap(true);
    HeaderOptions header;
    header.grade = false;
    header.receiving = false;
    int top = placeAggregateHeader(*this, [this](const BoxBinding &b) { return bind(b); }, kLeft, 850, 8, header);
    QWidget *b = body();
    placeCaption(QStringLiteral("규 격 명"), QRect(kLeft, top, 70, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kLeft + 74, top, 420, 24);
    top += 36;

    buildMaterials(top);
    top += 28 + 2 * 56 + 8;

    // 2. the aggregate masses
    placeCaption(QStringLiteral("2. 사용골재 계산"), QRect(kLeft, top, 300, 24), b);
    const struct {
        const char *field, *name, *caption;
    } masses[] = {{"g1", "S", "콘크리트시료의 용적(S)"},
                  {"g2", "B", "1배치의 콘크리트의 성형된용적(B)"},
                  {"g3", "FB", "1배치에 사용하는 잔골재의질량(Fb)"},
                  {"g4", "CB", "1배치에 사용하는 굵은골재의질량(Cb)"}};
    int row = 1;
    for (const auto &m : masses) {
        placeCaption(QString::fromUtf8(m.caption), QRect(kLeft + 20, top + row * 28, 280, 24), b);
        QWidget *w = bind(BoxBinding::input(QString::fromUtf8(m.field)).named(QString::fromUtf8(m.name))
                              .withMask(QStringLiteral("99999.99")).withoutSign());
        w->setGeometry(kLeft + 304, top + row * 28, 100, 24);
        ++row;
    }
    const struct {
        const char *name, *caption;
    } uses[] = {{"잔중량", "사용하는 잔골재의 질량(Fs)"}, {"굵은중량", "사용하는 굵은골재의 질량(Cs)"}};
    for (int i = 0; i < 2; ++i) {
        const int y = top + (1 + i) * 28;
        placeCaption(QString::fromUtf8(uses[i].caption), QRect(kLeft + 416, y, 190, 24), b);
        placeCaption(QStringLiteral("S / B X %1  =").arg(i == 0 ? QStringLiteral("Fb") : QStringLiteral("Cb")),
                     QRect(kLeft + 606, y, 96, 24), b);
        frameResult(bindLabel(QString::fromUtf8(uses[i].name)), QRect(kLeft + 704, y, 90, 24));
    }
    top += 5 * 28 + 8;

    // 3. the correction factor
    placeCaption(QStringLiteral("3. 골재수정계수"), QRect(kLeft, top, 300, 24), b);
    const QStringList runs = {QStringLiteral("1   회"), QStringLiteral("2   회"), QStringLiteral("3   회"),
                              QStringLiteral("평   균")};
    const auto x = [](int c) { return kLeft + 384 + c * 94; };
    QList<QLabel *> thirdRun;
    for (int c = 0; c < 4; ++c) {
        QLabel *head = placeCaption(runs[c], QRect(x(c), top + 28, 90, 24), b, Qt::AlignCenter);
        if (c == 2)
            thirdRun << head;
    }
    placeCaption(QStringLiteral("용기를 굴린 후 내려간 수면을 눈금에 \n일치시키기 위하여 사용한 물의 전량"),
                 QRect(kLeft + 20, top + 56, 360, 40), b)
        ->setWordWrap(true);
    for (int i = 1; i <= 3; ++i) {
        QWidget *w = bind(BoxBinding::input("m" + n(i)).named("측정치" + n(i))
                              .withMask(QStringLiteral("9999.99")).withoutSign());
        w->setGeometry(x(i - 1), top + 64, 90, 24);
    }
    // The third run is not part of the test; its box stays hidden and is never written.
    box(QStringLiteral("측정치3"))->hide();
    thirdRun.first()->hide();
    placeCaption(QStringLiteral("골재 수정 계수 (콘크리트의 용적에 대한 백분율)"), QRect(kLeft + 20, top + 100, 360, 24), b);
    for (const char *name : {"계수1", "계수2", "계수3", "평균"}) {
        const int c = QString::fromUtf8(name) == QStringLiteral("평균") ? 3 : QString::fromUtf8(name).right(1).toInt() - 1;
        frameResult(bindLabel(QString::fromUtf8(name)), QRect(x(c), top + 100, 90, 24));
    }
    label(QStringLiteral("계수3"))->hide();
    top += 128;

    // Notes
    const struct {
        const char *field, *name, *caption;
        int x, y, width;
        const char *mask;
    } notes[] = {{"si_way", "시험방법", "시험방법", 0, 0, 240, ""},
                 {"bindo", "관리빈도", "관리빈도", 330, 0, 90, "XXXXXXXX"},
                 {"goman", "공정관리자", "공정관리자", 510, 0, 150, ""},
                 {"bigo1", "특기사항", "특기사항", 0, 28, 660, ""},
                 {"bigo", "비고", "비    고", 0, 56, 660, ""}};
    for (const auto &note : notes) {
        placeCaption(QString::fromUtf8(note.caption), QRect(kLeft + note.x, top + note.y, 76, 24), b);
        bind(BoxBinding::input(QString::fromUtf8(note.field)).named(QString::fromUtf8(note.name))
                 .withMask(QString::fromUtf8(note.mask)))
            ->setGeometry(kLeft + note.x + 80, top + note.y, note.width, 24);
    }
    qobject_cast<QLineEdit *>(box(QStringLiteral("관리빈도")))->setMaxLength(8);

    aggregate::placeBaseControls(*this, 690, kButtonRow, QPoint(kLeft, kButtonRow - 36));
}

void GulgaeForm::buildMaterials(int top)
{
    QWidget *b = body();
    placeCaption(QStringLiteral("1. 시험에 사용하는 배합 재료량"), QRect(kLeft, top, 300, 24), b);
    constexpr int per = 10;
    constexpr int w = 76;
    for (int k = 0; k < 19; ++k) {
        const int a = kMaterialOrder[size_t(k)];
        const int x = kLeft + (k % per) * (w + 4);
        const int y = top + 28 + (k / per) * 56;
        placeCaption(QString::fromUtf8(kMaterialLabels[size_t(a - 1)]), QRect(x, y, w, 24), b, Qt::AlignCenter);
        // Filled from the mix by every recompute: nothing typed there would last.
        bind(BoxBinding::result("a" + n(a)).withDecimals(a == 19 ? 0 : 1))->setGeometry(x, y + 26, w, 24);
    }
}

QLabel *GulgaeForm::label(const QString &objectName) const
{
    return findChild<QLabel *>(objectName);
}

void GulgaeForm::declareReportVariables()
{
    for (int i = 1; i <= 21; ++i)
        declareReportVariable("AA" + n(i));
    for (const char *name : {"JA", "GUL", "V_계수1", "V_계수2", "MM_AVE", "ttype"})
        declareReportVariable(QString::fromUtf8(name));
}

void GulgaeForm::openAuxiliaryTables()
{
    if (store::Database *kdbf = session().database(spec().database))
        ensureGulgaeTable(*kdbf);
}

void GulgaeForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    g.msx1 = c.text(u"msx").trimmed();
    g.ssno = c.number(u"sno");
    std::array<double, 18> quantities{};
    double code = 0;
    if (session().isOpen(50) && documents::findSpecifiedMix(session(), g.msx1.text(), g.ssno.number())) {
        const store::Cursor &mix = documents::specifiedMixes(session());
        code = mix.number(u"code");
        for (size_t i = 0; i < 18; ++i)
            if (mix.hasField(QString::fromUtf8(kGulgaeMixFields[i])))
                quantities[i] = mix.number(QString::fromUtf8(kGulgaeMixFields[i]));
    }
    session().select(1);  // the form's own table again
    // A code the series does not hold becomes 0, with its quantities.
    g.ssno = code;
    setField(u"sno", code);
    for (size_t i = 0; i < 18; ++i) {
        g.var("AA" + n(int(i) + 1)) = quantities[i];
        setField("a" + n(int(i) + 1), quantities[i]);
    }
    const double total = gulgaeMixTotal(quantities);
    g.var(QStringLiteral("AA19")) = total;
    setField(u"a19", total);

    const GulgaeResult r = computeGulgae(
        {c.number(u"g1"), c.number(u"g2"), c.number(u"g3"), c.number(u"g4"), {c.number(u"m1"), c.number(u"m2")}});
    setField(u"ja_g", r.Fs);
    setField(u"gul_g", r.Cs);
    // What was not given has no result to show or print.
    g.var(QStringLiteral("JA")) = r.hasFs ? QVariant(r.Fs) : QVariant(QString());
    g.var(QStringLiteral("GUL")) = r.hasCs ? QVariant(r.Cs) : QVariant(QString());
    g.var(QStringLiteral("V_계수1")) = r.factor[0];
    g.var(QStringLiteral("V_계수2")) = r.factor[1];
    g.var(QStringLiteral("MM_AVE")) = r.mean;
    label(QStringLiteral("잔중량"))->setText(r.hasFs ? text::fixedNumber(r.Fs, 7, 2) : QString());
    label(QStringLiteral("굵은중량"))->setText(r.hasCs ? text::fixedNumber(r.Cs, 7, 2) : QString());
    label(QStringLiteral("계수1"))->setText(r.factor[0]);
    label(QStringLiteral("계수2"))->setText(r.factor[1]);
    label(QStringLiteral("평균"))->setText(r.mean);
}

}  // namespace vmz::aggregate
