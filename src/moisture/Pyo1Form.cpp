#include "moisture/Pyo1Form.h"

#include "moisture/MoisturePages.h"
#include "moisture/daily_log_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

QStringList reportValues()
{
    QStringList names;
    for (int k = 1; k <= kFineRuns; ++k)
        names << QStringLiteral("CDX") + n(k) << QStringLiteral("CEX") + n(k) << QStringLiteral("CFX") + n(k);
    for (int k = 1; k <= kCoarseRuns; ++k)
        names << QStringLiteral("CNX") + n(k) << QStringLiteral("CPX") + n(k);
    for (int k = 1; k <= kFiveMmItems; ++k)
        names << QStringLiteral("CSX") + n(k) << QStringLiteral("CTX") + n(k);
    return names;
}

documents::FrameMember pyo1Member()
{
    using documents::PickerClass;
    documents::FrameMember m;
    m.name = QStringLiteral("pyo1");
    m.caption = QStringLiteral("표잔통측정");
    m.title = QStringLiteral("표면수 및 잔류율/통과율 측정");
    m.table = pyo1TableDef();
    m.reportVariables = reportValues();
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                     {QStringLiteral("시험자"), QStringLiteral("man"), 80},
                     {QStringLiteral("채취장소"), QStringLiteral("sanji"), 180}};
    m.pickers = {PickerClass::시험자, PickerClass::채취자, PickerClass::채취장소};
    m.dates = {QStringLiteral("tdate")};
    m.검사종류 = 2;
    m.lotSizeLine = false;
    m.generatedField = kGeneratedMask;
    return m;
}

// The readings a run's user types (what makes a run without its time worth a word).
const char *const kFineReadings[] = {"bx", "cx", "dx"};
const char *const kCoarseReadings[] = {"gbx", "gcx"};
const char *const kFiveMmReadings[] = {"jax", "jbx"};

// The time box of a run as its page shows it: "G1 1회 측정 시간", "입도율 S3 2회 시간".
QString timeBoxName(const QString &time, int k)
{
    const QString turn = u' ' + n((k - 1) % 4 + 1) + QStringLiteral("회 측정 시간");
    if (time == u"time")
        return u'S' + n((k - 1) / 4 + 1) + turn;
    if (time == u"gtime")
        return u'G' + n((k - 1) / 4 + 1) + turn;
    static const char *const items[] = {"S1", "S1", "S2", "S2", "G1", "G1", "G2", "G2", "S3", "S3"};
    return QStringLiteral("입도율 ") + QString::fromUtf8(items[k - 1]) + u' ' + n(2 - k % 2) + QStringLiteral("회 시간");
}

}  // namespace

store::TableDef pyo1TableDef()
{
    QList<FieldDef> f = {FieldDef::character("docuno", 10), FieldDef::date("tdate"),         FieldDef::character("tno", 20),
                         FieldDef::character("lot", 20),    FieldDef::character("sanji", 40), FieldDef::character("sa_code", 4),
                         FieldDef::character("man", 20),    FieldDef::character("m_code", 3), FieldDef::character("cman", 20),
                         FieldDef::character("c_code", 3),  FieldDef::numeric("bp", 1, 0),    FieldDef::numeric("hon", 1, 0),
                         FieldDef::character("bigo", 60),   FieldDef::character("goman", 20), FieldDef::character("bindo", 20)};
    const auto mass = [](const QString &name) { return FieldDef::numeric(name, 7, 1); };
    const auto share = [](const QString &name) { return FieldDef::numeric(name, 5, 1); };
    const auto density = [](const QString &name) { return FieldDef::numeric(name, 5, 3); };
    for (int k = 1; k <= kFineRuns; ++k)
        f << FieldDef::character(QStringLiteral("time") + n(k), 5) << share(QStringLiteral("ax") + n(k))
          << mass(QStringLiteral("bx") + n(k)) << mass(QStringLiteral("cx") + n(k)) << mass(QStringLiteral("dx") + n(k))
          << density(QStringLiteral("bi") + n(k)) << share(QStringLiteral("hy") + n(k)) << share(QStringLiteral("p") + n(k));
    for (int k = 1; k <= kCoarseRuns; ++k)
        f << FieldDef::character(QStringLiteral("gtime") + n(k), 5) << share(QStringLiteral("gax") + n(k))
          << mass(QStringLiteral("gbx") + n(k)) << mass(QStringLiteral("gcx") + n(k))
          << density(QStringLiteral("gdx") + n(k)) << share(QStringLiteral("ghy") + n(k))
          << share(QStringLiteral("gp") + n(k));
    for (int k = 1; k <= kFiveMmItems; ++k)
        f << FieldDef::character(QStringLiteral("jtime") + n(k), 5) << mass(QStringLiteral("jax") + n(k))
          << mass(QStringLiteral("jbx") + n(k)) << share(QStringLiteral("jp") + n(k)) << mass(QStringLiteral("cho") + n(k));
    f << FieldDef::numeric(kGeneratedMask, 10, 0);
    return store::TableDef(QStringLiteral("PYO1"), f);
}

Pyo1Form::Pyo1Form(store::Session &session, QWidget *parent) : FramedTestForm(pyo1Member(), session, parent)
{
    resize(1440, 820);
    // Kept on the document, not shown: remarks, lot size, supervisor, frequency.
    for (const char *field : {"bigo", "lot", "goman", "bindo"})
        bind(BoxBinding::plain(QString::fromUtf8(field)))->hide();

    // One density for every run of its material at once, then the recompute: the way into
    // the densities of a new log (copies of an earlier one otherwise).
    const auto allAtOnce = [this](const QString &name, const QString &caption, const QString &stem, int runs, int x) {
        addLabel(caption, QRect(x, 176, 84, 24));
        bind(BoxBinding::input({})
                 .named(name)
                 .withMask(QStringLiteral("9.999"))
                 .withoutSign()
                 .whenTyped([this, name, stem, runs] {
                     QLineEdit *box = findChild<QLineEdit *>(name);
                     if (!box || !table().onRow())
                         return;
                     const double density = text::leadingNumber(box->text());
                     for (int k = 1; k <= runs; ++k)
                         setField(stem + n(k), density);
                     화면계산표시();
                 }))
            ->setGeometry(x + 88, 176, 60, 24);
    };
    allAtOnce(QStringLiteral("모래밀도일괄"), QStringLiteral("모래밀도일괄"), QStringLiteral("bi"), kFineRuns, 990);
    allAtOnce(QStringLiteral("골재밀도일괄"), QStringLiteral("골재밀도일괄"), QStringLiteral("gdx"), kCoarseRuns, 1160);
    addLabel(QStringLiteral("B P 호 기"), QRect(800, 176, 70, 24));
    plantLine_ = new QComboBox(body());
    plantLine_->setObjectName(QStringLiteral("Combo4"));
    plantLine_->addItem(QStringLiteral("1호기"), 1);
    plantLine_->addItem(QStringLiteral("2호기"), 2);
    // Any line but 1 reads "2호기", so does a log without documents (it has no line yet).
    plantLine_->setCurrentIndex(1);
    plantLine_->setGeometry(874, 176, 100, 24);
    connect(plantLine_, &QComboBox::activated, this, [this](int index) { plantLineChosen(index); });
    addLabel(QStringLiteral("측  정   결  과 치"), QRect(measureLeft(), measureTop() - 26, 200, 24));

    const auto strip = [this](const QString &name, const QList<std::pair<QString, QString>> &tabs, const QRect &at) {
        auto *w = new QTabWidget(body());
        w->setObjectName(name);
        for (const auto &[caption, pageClass] : tabs)
            if (QWidget *p = ui::RibbonPageRegistry::create(pageClass, w))
                w->addTab(p, u'&' + caption);
        w->setGeometry(at);
        return w;
    };
    measures_ = strip(QStringLiteral("측정"),
                      {{QStringLiteral("A:G1표면"), QStringLiteral("표면수g1")},
                       {QStringLiteral("B:G2표면"), QStringLiteral("표면수g2")},
                       {QStringLiteral("C:S1표면"), QStringLiteral("표면수s1")},
                       {QStringLiteral("D:S2표면"), QStringLiteral("표면수s2")},
                       {QStringLiteral("E:S3표면"), QStringLiteral("표면수s3")},
                       {QStringLiteral("F:입도율"), kFiveMmPage}},
                      QRect(measureLeft(), measureTop(), 480, 340));
    panels_ = strip(QStringLiteral("판넬"),
                    {{QStringLiteral("P:표면수"), QStringLiteral("판넬표면수")},
                     {QStringLiteral("Q:입도율"), QStringLiteral("판넬입도율")},
                     {QStringLiteral("R:출하현황"), QStringLiteral("출하현황")}},
                    QRect(measureLeft() + 490, measureTop(), 480, 460));
    // The log names no customer, site or mix: the shipment page only shows the day's plan.
    if (QWidget *shipments = page(QStringLiteral("출하현황")))
        if (auto *input = shipments->findChild<QPushButton *>(QStringLiteral("입력")))
            input->hide();
}

QWidget *Pyo1Form::page(const QString &className) const
{
    for (QTabWidget *strip : {measures_, panels_})
        for (int i = 0; strip && i < strip->count(); ++i)
            if (strip->widget(i)->objectName().compare(className, Qt::CaseInsensitive) == 0)
                return strip->widget(i);
    return nullptr;
}

void Pyo1Form::plantLineChosen(int index)
{
    if (!table().onRow())
        return;
    setField(u"bp", plantLine_->itemData(index).toInt());
    화면계산표시();
}

void Pyo1Form::compute()
{
    store::Cursor &c = table();
    // The plant line the panel pages read: a log started before it was kept takes line 1.
    if (!opened_ && c.number(u"bp") == 0)
        setField(u"bp", 1);
    opened_ = true;
    {
        const QSignalBlocker quiet(plantLine_);
        plantLine_->setCurrentIndex(c.number(u"bp") == 1 ? 0 : 1);
    }

    // A run without its time is not computed, but its readings stay as typed: the status bar
    // names the times that are missing.
    const qint64 mask = qint64(c.number(kGeneratedMask));
    QStringList timeless;
    const auto missingTime = [&](const char *const *fields, size_t count, const QString &time, int k) {
        if (!timeIsEmpty(c.text(time + n(k))))
            return;
        for (size_t i = 0; i < count; ++i)
            if (c.number(QString::fromUtf8(fields[i]) + n(k)) != 0) {
                timeless << timeBoxName(time, k);
                return;
            }
    };
    for (int k = 1; k <= kFineRuns; ++k)
        missingTime(kFineReadings, std::size(kFineReadings), QStringLiteral("time"), k);
    for (int k = 1; k <= kCoarseRuns; ++k)
        missingTime(kCoarseReadings, std::size(kCoarseReadings), QStringLiteral("gtime"), k);
    for (int k = 1; k <= kFiveMmItems; ++k)
        missingTime(kFiveMmReadings, std::size(kFiveMmReadings), QStringLiteral("jtime"), k);
    if (!timeless.isEmpty() || timeNotice_) {
        timeNotice_ = !timeless.isEmpty();
        shell::statusNotice(timeless.isEmpty() ? QString()
                                               : QStringLiteral("측정 시간이 없어 계산하지 않았습니다: ") +
                                                     timeless.join(QStringLiteral(", ")));
    }

    shell::PubVar &g = shell::pv();
    const int hon = int(c.number(u"hon"));
    for (int k = 1; k <= kFineRuns; ++k) {
        const FineResult r = computeFine({c.number(QStringLiteral("bx") + n(k)), c.number(QStringLiteral("cx") + n(k)),
                                          c.number(QStringLiteral("dx") + n(k)), c.number(QStringLiteral("bi") + n(k))},
                                         hon);
        // A run not made shows and prints no result.
        const bool made = !timeIsEmpty(c.text(QStringLiteral("time") + n(k)));
        g.var(QStringLiteral("CDX") + n(k)) = made ? r.D.text : QString();
        g.var(QStringLiteral("CEX") + n(k)) = made ? r.E.text : QString();
        g.var(QStringLiteral("CFX") + n(k)) = made ? r.P.text : QString();
        showText(fineDisplacedBox(k), made ? r.D.text.trimmed() : QString());
        setField(QStringLiteral("p") + n(k), made ? r.P.value : 0.0);
    }
    for (int k = 1; k <= kCoarseRuns; ++k) {
        const CoarseResult r = computeCoarse({c.number(QStringLiteral("gbx") + n(k)),
                                              c.number(QStringLiteral("gcx") + n(k)),
                                              c.number(QStringLiteral("gdx") + n(k))});
        const bool made = !timeIsEmpty(c.text(QStringLiteral("gtime") + n(k)));
        g.var(QStringLiteral("CNX") + n(k)) = made ? r.N.text : QString();
        g.var(QStringLiteral("CPX") + n(k)) = made ? r.P.text : QString();
        setField(QStringLiteral("gp") + n(k), made ? r.P.value : 0.0);
    }
    for (int k = 1; k <= kFiveMmItems; ++k) {
        const FiveMmResult r = computeFiveMm(c.number(QStringLiteral("jax") + n(k)), c.number(QStringLiteral("jbx") + n(k)));
        const bool made = !timeIsEmpty(c.text(QStringLiteral("jtime") + n(k)));
        g.var(QStringLiteral("CSX") + n(k)) = made ? r.passing.text : QString();
        g.var(QStringLiteral("CTX") + n(k)) = made ? r.residue.text : QString();
        setField(QStringLiteral("cho") + n(k), made ? r.cho : 0.0);
        const bool sand = itemIsSand(k);
        setField(QStringLiteral("jp") + n(k), !made ? 0.0 : sand ? r.residue.value : r.passing.value);
        showText(sand ? fiveMmPassingBox(k) : fiveMmResidueBox(k),
                 made ? (sand ? r.passing : r.residue).text.trimmed() : QString());
    }
    showMarks(mask);
}

void Pyo1Form::showMarks(qint64 mask)
{
    const auto on = [mask](int bit) { return bool(mask & (qint64(1) << bit)); };
    for (int k = 1; k <= kFineRuns; ++k)
        for (const char *f : {"bx", "cx", "dx"})
            markGenerated(QString::fromUtf8(f) + n(k), on(fineBit(k)));
    for (int k = 1; k <= kCoarseRuns; ++k)
        for (const char *f : {"gbx", "gcx"})
            markGenerated(QString::fromUtf8(f) + n(k), on(coarseBit(k)));
    for (int k = 1; k <= kFiveMmItems; ++k)
        for (const char *f : {"jax", "jbx"})
            markGenerated(QString::fromUtf8(f) + n(k), on(fiveMmBit(k)));
}

void Pyo1Form::clearResults()
{
    FramedTestForm::clearResults();
    showMarks(0);
}

}  // namespace vmz::moisture
