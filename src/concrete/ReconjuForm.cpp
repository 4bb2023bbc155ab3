/*
 * Builds and runs a form that checks the load of up to two delivered trucks against one unit mass.
 * The constructor binds the boxes and result labels to the columns of the current table row, and
 * `compute()` passes each trial's volume and two masses, with the shared unit mass, to
 * `deliveredVolume()`. The answers go two ways, to labels found by object name and to the report
 * variables the print reads; the table stores none of them. The second trial uses the first one's
 * names with "1" added, so columns, boxes, labels and most report variables must keep to that one
 * scheme.
 */
#include "concrete/ReconjuForm.h"

#include "concrete/delivered_volume_calc.h"
#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec reconjuSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("reconju");
    spec.caption = QStringLiteral("conc단위용적");
    spec.title = QStringLiteral("conc단위용적질량");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    return spec;
}

// The labels of a trial, in the order they show; the second trial's names end in "1".
const char *const kTrialLabels[] = {"실중량", "기준콘크리트중량", "과부족", "과부족율", "판정"};

// Turns the trial index 0 or 1 into the ending of its names: trial 0 gives "guk", trial 1 gives
// "guk1". The column names in `reconjuTableDef()` are spelled with the same two endings, so a
// change here needs the same change there.
QString suffix(int trial)
{
    return trial == 0 ? QString() : QStringLiteral("1");
}

}  // namespace

store::TableDef reconjuTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                      FieldDef::date("cdate"),           FieldDef::character("tno", 20),
                      FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4),
                      FieldDef::character("type", 40),   FieldDef::character("m_code", 3),
                      FieldDef::character("man", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),    FieldDef::numeric("yong", 7, 1),
                      FieldDef::character("ti", 5),      FieldDef::character("bigo", 60)};
    // The two passes add cno, guk, juktot, gong and then cno1, guk1, juktot1, gong1. The endings
    // are those of `suffix()`, through which `buildTrials()` and `compute()` reach these columns.
    for (const char *n : {"", "1"}) {
        const QString i = QString::fromLatin1(n);
        f << FieldDef::character("cno" + i, 10) << FieldDef::numeric("guk" + i, 6, 2)
          << FieldDef::numeric("juktot" + i, 8, 1) << FieldDef::numeric("gong" + i, 8, 1);
    }
    return documents::testTable(QStringLiteral("reconju"), f);
}

void ensureReconjuTable(store::Database &database)
{
    database.ensureTable(reconjuTableDef());
}

const QStringList &ReconjuForm::reportValueNames()
{
    // One list serves both `declareReportVariables()` and `clearResults()`, and `compute()` fills
    // each name in it. A value added to the print has to be added here too, or it is neither
    // declared nor emptied with the rest.
    static const QStringList names = {"sil", "sil1", "gijun", "gijun1", "bu",   "bu1",  "buul",
                                      "buul1", "yn1", "yn2",  "cal1",   "cal2", "cal3"};
    return names;
}

// The labels must be built before the first recompute: `compute()` looks them up by object name
// and uses the pointer without a null test.
ReconjuForm::ReconjuForm(store::Session &session, QWidget *parent) : documents::TestForm(reconjuSpec(), session, parent)
{
    resize(1280, kButtonRow + 80);
    grid()->setGeometry(8, 8, 470, 300);
    buildHeader();
    buildTrials();
    placeBaseButtons(*this, kButtonRow);
    recomputeAfterPrint(*this);
}

void ReconjuForm::buildHeader()
{
    using C = HeaderControl;
    const auto bindBox = [this](const BoxBinding &b) { return bind(b); };
    placeHeader(*this, bindBox,
                {{0, 0, "서류 번호", C::DocumentNumber},
                 {0, 1, "시험 일자", C::TestDate, nullptr, nullptr, 110},
                 {1, 0, "규  격  명", C::Mix, nullptr, nullptr, 560},
                 {2, 0, "시  험  자", C::Tester, nullptr, nullptr, 290},
                 {3, 0, "현  장  명", C::Customer, nullptr, nullptr, 290},
                 {5, 1, "비   고", C::Plain, "bigo", "비고", 280}});
    QWidget *b = body();
    const int x = 496, x2 = 880;
    label(QStringLiteral("로트 번호"), QRect(x, headerRowTop(4), 90, 24), b);
    // The lot box alone keeps its text unselected when it gets the focus.
    bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호")).unmarked())
        ->setGeometry(x + 94, headerRowTop(4), 180, 24);
    label(QStringLiteral("단위용적질량"), QRect(x2, headerRowTop(4), 90, 24), b);
    bind(BoxBinding::input(QStringLiteral("yong")).named(QStringLiteral("단위용적중량")).withMask(QStringLiteral("9999.9")).withDecimals(0).withoutSign())
        ->setGeometry(x2 + 94, headerRowTop(4), 80, 24);
    label(QStringLiteral("시        간"), QRect(x, headerRowTop(5), 90, 24), b);
    bind(BoxBinding::input(QStringLiteral("ti")).named(QStringLiteral("시간")).asTime())
        ->setGeometry(x + 94, headerRowTop(5), 60, 24);
}

void ReconjuForm::buildTrials()
{
    QWidget *b = body();
    const int top = 340, itemX = 200, trialX[] = {420, 640}, cell = 150;
    label(QStringLiteral("1 회 시험"), QRect(trialX[0], top, cell, 24), b, Qt::AlignCenter);
    label(QStringLiteral("2 회 시험"), QRect(trialX[1], top, cell, 24), b, Qt::AlignCenter);
    const auto y = [top](int r) { return top + 30 + r * kLine; };
    const auto item = [&](int r, const char *text, const char *unit) {
        label(QString::fromUtf8(text), QRect(itemX, y(r), 200, 24), b);
        label(QString::fromUtf8(unit), QRect(trialX[1] + cell + 8, y(r), 40, 24), b);
    };
    const auto entry = [&](int r, const char *field, const char *name1, const char *name2, const char *mask) {
        const char *names[] = {name1, name2};
        // One call makes the boxes of both trials: entry(2, "juktot", ...) binds juktot in the
        // left column and juktot1 in the right one. The two object names are passed separately
        // because they don't always differ by just the "1".
        for (int t = 0; t < 2; ++t) {
            const QString f = QString::fromUtf8(field) + suffix(t);
            BoxBinding binding = BoxBinding::input(f).named(QString::fromUtf8(names[t]));
            // The truck number passes no mask, since it is free text; the three numeric rows also
            // refuse a sign.
            if (mask)
                binding.withMask(QString::fromUtf8(mask)).withoutSign();
            // The empty truck may not outweigh the loaded one.
            const OrderedReadings truck{QStringLiteral("gong") + suffix(t), QStringLiteral("%1회 공차질량").arg(t + 1),
                                        QStringLiteral("juktot") + suffix(t), QStringLiteral("%1회 적재총질량").arg(t + 1),
                                        QStringLiteral("kg"), 1};
            // Both boxes of a pair carry a check, so the order of the masses is tested whichever
            // of the two is typed last. For the second trial the pair is gong1 and juktot1; cno
            // and guk match neither name and get no check.
            if (f == truck.smallField)
                binding.checkedBy(smallerReadingCheck(*this, truck));
            else if (f == truck.largeField)
                binding.checkedBy(largerReadingCheck(*this, truck));
            bind(binding)->setGeometry(trialX[t], y(r), cell, 24);
        }
    };
    item(0, "차   번   호", "");
    entry(0, "cno", "차번호", "차번호1", nullptr);
    item(1, "적   재   량", "m³");
    entry(1, "guk", "적재량", "적재량1", "99.99");
    item(2, "적재 총질량", "kg");
    entry(2, "juktot", "적재총중량", "적재총질량1", "99999.9");
    item(3, "공 차 질 량", "kg");
    entry(3, "gong", "공차중량", "공차질량1", "99999.9");
    // These captions stand in the order of kTrialLabels, because row k takes its caption and unit
    // from here and its label name from there. The order also has to match `texts` in `compute()`.
    const char *captions[] = {"실  질  량", "기준콘크리트질량", "과     부    족", "과  부  족  율", "판         정 "};
    const char *units[] = {"kg", "kg", "kg", "%", ""};
    for (int k = 0; k < 5; ++k) {
        item(4 + k, captions[k], units[k]);
        for (int t = 0; t < 2; ++t)
            resultCell(bindLabel(QString::fromUtf8(kTrialLabels[k]) + suffix(t)), QRect(trialX[t], y(4 + k), cell, 24),
                       k == 4 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
}

void ReconjuForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void ReconjuForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureReconjuTable);
}

void ReconjuForm::clearResults()
{
    // Emptying the report variables along with the labels keeps the figures of the document shown
    // before out of a later print.
    for (const QString &name : reportValueNames())
        pv().var(name) = QString();
    for (const char *name : kTrialLabels)
        for (int t = 0; t < 2; ++t)
            if (auto *l = findChild<QLabel *>(QString::fromUtf8(name) + suffix(t)))
                l->clear();
}

// Works from the current row alone and stores nothing, so it can run again at any time with the
// same outcome. Each trial is worked out separately; only the unit mass is common to both.
void ReconjuForm::compute()
{
    store::Cursor &c = table();
    const double yong = c.number(u"yong");
    for (int t = 0; t < 2; ++t) {
        const QString s = suffix(t);
        const DeliveryResult r =
            deliveredVolume({c.number(QStringLiteral("guk") + s), c.number(QStringLiteral("juktot") + s), c.number(QStringLiteral("gong") + s)}, yong);
        // The print leaves blank what the screen leaves blank: a trial not weighed has no figures.
        const auto figure = [](const QString &shown, double value) { return shown.isEmpty() ? QVariant(QString()) : QVariant(value); };
        pv().var(QStringLiteral("sil") + s) = figure(r.silText, r.sil);
        pv().var(QStringLiteral("gijun") + s) = figure(r.gijunText, r.gijun);
        pv().var(QStringLiteral("bu") + s) = figure(r.buText, r.bu);
        pv().var(QStringLiteral("buul") + s) = figure(r.buulText, r.buul);
        // The verdict variables count from 1, unlike the others: trial 0 goes to yn1 and trial 1
        // to yn2, where `suffix()` would have given yn and yn1.
        pv().var(QStringLiteral("yn%1").arg(t + 1)) = r.verdict;
        // Entry k is written to the label named by kTrialLabels[k], so both arrays must keep the
        // same order; swapping two entries in one of them would show a figure under another's
        // caption.
        const QString texts[] = {r.silText, r.gijunText, r.buText, r.buulText, r.verdict};
        for (int k = 0; k < 5; ++k)
            findChild<QLabel *>(QString::fromUtf8(kTrialLabels[k]) + s)->setText(texts[k]);
    }
    // The date printed in three parts is cdate, not the test date tdate.
    const DateParts d = dateParts(c.date(u"cdate"));
    pv().var(QStringLiteral("cal1")) = d.year;
    pv().var(QStringLiteral("cal2")) = d.month;
    pv().var(QStringLiteral("cal3")) = d.day;
}

}  // namespace vmz::concrete
