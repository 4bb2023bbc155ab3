#include "aggregate/IptestForm.h"

#include "aggregate/form_parts.h"
#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "documents/test_header.h"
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

documents::FormSpec iptestSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("iptest");
    spec.caption = QStringLiteral("입자모양판정");
    spec.title = QStringLiteral("골재 실적률 및 모양 판정");
    spec.검사종류 = 2;  // kept as the test has always been classed
    spec.gridColumns = aggregateGridColumns();
    return spec;
}

const QStringList kPrintNames = {QStringLiteral("WATERKG1"), QStringLiteral("WATERKG2"), QStringLiteral("WOUV1"),
                                 QStringLiteral("WOUV2"),    QStringLiteral("DOGS1"),    QStringLiteral("DOGS2"),
                                 QStringLiteral("TTP")};

constexpr int kLeft = 490;
constexpr int kItemWidth = 330;
constexpr int kCell = 96;
constexpr int kRowHeight = 28;
constexpr int kButtonRow = 768;

int column(int c)
{
    return kLeft + kItemWidth + 4 + c * (kCell + 4);
}

}  // namespace

store::TableDef iptestTableDef()
{
    QList<FieldDef> f = documents::testHeaderFields();
    f << FieldDef::numeric("ondo", 7, 3) << FieldDef::numeric("ondo1", 7, 3) << FieldDef::numeric("syong1", 7, 2)
      << FieldDef::numeric("syong2", 7, 2) << FieldDef::numeric("yong1", 7, 3) << FieldDef::numeric("yong2", 7, 3)
      << FieldDef::numeric("t3", 5, 2) << FieldDef::numeric("t6", 5, 2) << FieldDef::numeric("ip", 5, 1)
      << FieldDef::numeric("SILJUK1", 6, 0) << FieldDef::numeric("SILJUK2", 6, 0) << FieldDef::numeric("SILPAN", 6, 0)
      << FieldDef::numeric("IPAN1", 5, 1) << FieldDef::numeric("IPAN2", 5, 1) << FieldDef::numeric("IPAN", 5, 1)
      << FieldDef::numeric("t2", 7, 2) << FieldDef::numeric("t5", 7, 2);
    return documents::testTable(QStringLiteral("IPTEST"), f);
}

void ensureIptestTable(store::Database &database)
{
    database.ensureTable(iptestTableDef());
}

std::array<IptestSpecimen, 2> iptestReadings(const store::Cursor &record)
{
    return {IptestSpecimen{record.number(u"ondo"), record.number(u"syong1"), record.number(u"yong1"), record.number(u"t3")},
            IptestSpecimen{record.number(u"ondo1"), record.number(u"syong2"), record.number(u"yong2"), record.number(u"t6")}};
}

IptestForm::IptestForm(store::Session &session, QWidget *parent) : documents::TestForm(iptestSpec(), session, parent)
{
    resize(1310, 840);
    const int top = placeAggregateHeader(*this, [this](const BoxBinding &b) { return bind(b); }, kLeft, 850, 8) + 12;
    QWidget *b = body();
    placeCaption(QStringLiteral("항          목"), QRect(kLeft, top, kItemWidth, 24), b, Qt::AlignCenter);
    placeCaption(QStringLiteral("측    정    치"), QRect(column(0), top, 3 * kCell + 8, 24), b, Qt::AlignCenter);
    const auto y = [top](int row) { return top + (row + 1) * kRowHeight; };
    const QStringList columns = {QStringLiteral("X 1"), QStringLiteral("X 2"), QStringLiteral("평균")};
    for (int c = 0; c < 3; ++c)
        placeCaption(columns[c], QRect(column(c), y(0), kCell, 24), b, Qt::AlignCenter);

    const auto item = [&](int row, const QString &text) { placeCaption(text, QRect(kLeft, y(row), kItemWidth, 24), b); };
    const auto entry = [&](int row, int c, const char *field, const char *mask, ReadingCheck check = {}) {
        QWidget *w = bind(BoxBinding::input(QString::fromUtf8(field)).withMask(QString::fromUtf8(mask)).withoutSign()
                              .checkedBy(std::move(check)));
        w->setGeometry(column(c), y(row), kCell, 24);
    };
    // The empty container is never heavier than the container with its sample.
    const auto filled = [](int i) {
        return ReadingPair{QStringLiteral("syong%1").arg(i), QStringLiteral("시료 + 용기 질량 X%1").arg(i),
                           QStringLiteral("yong%1").arg(i), QStringLiteral("용기의 질량 X%1").arg(i), QStringLiteral("kg")};
    };
    const auto results = [&](int row, const char *name, bool mean) {
        for (int c = 0; c < (mean ? 3 : 2); ++c) {
            const QString object = QString::fromUtf8(name) + (c == 2 ? QStringLiteral("평균") : QString::number(c + 1));
            frameResult(bindLabel(object), QRect(column(c), y(row), kCell, 24));
        }
    };
    item(1, QStringLiteral("1. 단위용적질량"));
    item(2, QStringLiteral("ⓐ 용기의 용적"));
    entry(2, 0, "ondo", "99.999");
    entry(2, 1, "ondo1", "99.999");
    item(3, QStringLiteral("ⓑ 시료 + 용기 질량"));
    entry(3, 0, "syong1", "99.999", upperCheck(*this, filled(1)));
    entry(3, 1, "syong2", "99.999", upperCheck(*this, filled(2)));
    item(4, QStringLiteral("ⓒ 용기의 질량"));
    entry(4, 0, "yong1", "99.999", lowerCheck(*this, filled(1)));
    entry(4, 1, "yong2", "99.999", lowerCheck(*this, filled(2)));
    item(5, QStringLiteral("ⓓ 용기 안의 시료의 질량  (m□) = ⓑ - ⓒ"));
    results(5, "시료질량", false);
    item(6, QStringLiteral("ⓔ 단위용적질량 (T) =m□ / V X 1000"));
    results(6, "단위용적", true);
    item(7, QStringLiteral("2. 입형판정실적율"));
    item(8, QStringLiteral("1) 시료의 절대건조밀도 (P)"));
    entry(8, 0, "t3", "9.99");
    entry(8, 1, "t6", "9.99");
    placeCaption(QStringLiteral("2) 입형판정실적율 (%)"), QRect(kLeft, y(9), 186, 24), b);
    placeCaption(QStringLiteral("T / (P*1000))*100"), QRect(kLeft + 190, y(9), kItemWidth - 190, 24), b);
    results(9, "실적율", true);
    item(10, QStringLiteral("3) 기 준 치"));
    // A limit of 0 judges nothing (기준없음): it shows blank, as the certificate prints it.
    bind(BoxBinding::input("ip")
             .withMask(QStringLiteral("999.9"))
             .withoutSign()
             .blankWhenZero()
             .limitedBy(documents::LimitRule::percentage()))
        ->setGeometry(column(0), y(10), kCell, 24);
    placeCaption(QStringLiteral("이상"), QRect(column(1), y(10), kCell, 24), b);
    QLabel *verdict = bindLabel(QStringLiteral("판정"));
    frameResult(verdict, QRect(column(2), y(10), kCell, 24), true);

    aggregate::placeBaseControls(*this, 690, kButtonRow, QPoint(kLeft, y(12)));
}

QLabel *IptestForm::label(const QString &objectName) const
{
    return findChild<QLabel *>(objectName);
}

void IptestForm::declareReportVariables()
{
    for (const QString &name : kPrintNames)
        declareReportVariable(name);
}

void IptestForm::openAuxiliaryTables()
{
    if (store::Database *kdbf = session().database(spec().database))
        ensureIptestTable(*kdbf);
}

void IptestForm::compute()
{
    store::Cursor &c = table();
    for (const char *field : {"syong1", "syong2"})
        setField(QString::fromUtf8(field), text::roundHalfAway(c.number(QString::fromUtf8(field)), 2));
    const IptestResult r = computeIptest(iptestReadings(c), c.number(u"ip"));
    setField(u"SILJUK1", r.specimen[0].T);
    setField(u"SILJUK2", r.specimen[1].T);
    setField(u"SILPAN", r.SILPAN);
    setField(u"IPAN1", r.specimen[0].percent);
    setField(u"IPAN2", r.specimen[1].percent);
    setField(u"IPAN", r.IPAN);
    showResult(r);
}

void IptestForm::showResult(const IptestResult &r)
{
    // A specimen not weighed (or without its volume and density) shows and prints no result;
    // the means and the verdict are those of the specimens measured.
    const auto when = [](bool measured, const QVariant &value) { return measured ? value : QVariant(QString()); };
    shell::PubVar &g = pv();
    for (int i = 0; i < 2; ++i) {
        const IptestSpecimenResult &s = r.specimen[size_t(i)];
        const QString k = QString::number(i + 1);
        g.var("WATERKG" + k) = when(s.weighed, s.m);
        g.var("WOUV" + k) = when(s.complete, s.T);
        g.var("DOGS" + k) = when(s.complete, s.percent);
        label("시료질량" + k)->setText(when(s.weighed, text::fixedNumber(s.m, 6, 3)).toString());
        label("단위용적" + k)->setText(when(s.complete, text::fixedNumber(s.T, 6, 0)).toString());
        label("실적율" + k)->setText(when(s.complete, text::fixedNumber(s.percent, 6, 1)).toString());
    }
    label(QStringLiteral("단위용적평균"))->setText(when(r.complete, text::fixedNumber(r.SILPAN, 6, 0)).toString());
    label(QStringLiteral("실적율평균"))->setText(when(r.complete, text::fixedNumber(r.IPAN, 6, 1)).toString());
    g.var(QStringLiteral("TTP")) = r.verdict;
    label(QStringLiteral("판정"))->setText(r.verdict);
}

}  // namespace vmz::aggregate
