#include "moisture/PyoForm.h"

#include "moisture/PlantSettings.h"
#include "moisture/PycnometerPage.h"
#include "moisture/rapid_moisture_calc.h"
#include "platform/store/store.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace vmz::moisture {
namespace {

using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

// A print value of a sand: the S1 name, or the S2 name with a final 1 ("cdx3" / "cdx31").
QString valueName(const char *prefix, int sand, int number)
{
    return QString::fromUtf8(prefix) + n(number) + (sand ? QStringLiteral("1") : QString());
}

QStringList reportValues()
{
    QStringList names;
    for (int sand = 0; sand < 2; ++sand) {
        for (const char *p : {"cdx", "cex", "cfx", "cgx"})
            for (int run = 1; run <= kRapidRuns; ++run)
                names << valueName(p, sand, run);
        for (const char *p : {"crr", "cav"})
            for (int k = 1; k <= kRapidTests; ++k)
                names << valueName(p, sand, k);
        for (const char *p : {"clx", "cmx"})
            for (int half = 1; half <= 2; ++half)
                names << valueName(p, sand, half);
    }
    names << QStringLiteral("ss1") << QStringLiteral("ss2") << QStringLiteral("ss3");
    return names;
}

documents::FrameMember pyoMember()
{
    using documents::PickerClass;
    documents::FrameMember m;
    m.name = QStringLiteral("pyo");
    m.caption = QStringLiteral("신속수분측정");
    m.title = QStringLiteral("표면수 및 신속수분 측정");
    m.table = pyoTableDef();
    m.reportVariables = reportValues();
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                     {QStringLiteral("시험자"), QStringLiteral("man"), 80},
                     {QStringLiteral("채취장소"), QStringLiteral("sanji"), 180}};
    m.pickers = {PickerClass::규격명, PickerClass::시험자, PickerClass::확인자, PickerClass::채취장소};
    m.dates = {QStringLiteral("ndate"), QStringLiteral("cdate"), QStringLiteral("tdate")};
    m.인쇄양식 = 3;
    m.검사종류 = 2;
    m.generatedField = kPyoGeneratedMask;
    return m;
}

QString text(const std::optional<Held> &h)
{
    return h ? h->text : QString();
}

}  // namespace

store::TableDef pyoTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    f << FieldDef::character("ku", 1) << FieldDef::character("hjang", 40);
    for (int sand = 0; sand < 2; ++sand) {
        for (int run = 1; run <= kRapidRuns; ++run) {
            const QString r = n(sand * 20 + run);
            f << FieldDef::character(QStringLiteral("time") + r, 5) << FieldDef::numeric(QStringLiteral("ax") + r, 6, 1)
              << FieldDef::numeric(QStringLiteral("bx") + r, 6, 1) << FieldDef::numeric(QStringLiteral("cx") + r, 6, 1);
        }
        const PycnoPageMember &m = kPycnoPages[size_t(sand)];
        f << FieldDef::numeric(QString::fromUtf8(m.density), 5, 3);
        for (const char *t : m.meterTimes)
            f << FieldDef::character(QString::fromUtf8(t), 5);
        for (const char *e : m.readings)
            f << FieldDef::numeric(QString::fromUtf8(e), 5, 2);
    }
    f << FieldDef::numeric(kPyoGeneratedMask, 10, 0);
    return store::TableDef(QStringLiteral("PYO"), f);
}

PyoForm::PyoForm(store::Session &session, QWidget *parent) : FramedTestForm(pyoMember(), session, parent)
{
    resize(1240, 820);
    addLabel(QStringLiteral("BP호기"), QRect(460, 120, 70, 24));
    plantLine_ = new QComboBox(body());
    plantLine_->setObjectName(QStringLiteral("BP호기"));
    plantLine_->addItem(QStringLiteral("1호기"), 1);
    plantLine_->addItem(QStringLiteral("2호기"), 2);
    plantLine_->setGeometry(534, 120, 100, 24);
    connect(plantLine_, &QComboBox::activated, this, [this](int index) { plantLineChosen(index); });

    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("_pageframeh1"));
    const char *const tabs[] = {"A:S1표면수", "B:S2표면수"};
    for (int sand = 0; sand < 2; ++sand)
        if (QWidget *p = ui::RibbonPageRegistry::create(QString::fromUtf8(kPycnoPages[size_t(sand)].className), pages_))
            pages_->addTab(p, u'&' + QString::fromUtf8(tabs[sand]));
    pages_->setGeometry(measureLeft(), measureTop(), 760, 452);

    // The plant-settings lists sit under a shortened document grid.
    grid()->setGeometry(8, 8, 440, 300);
    settings_ = new PlantSettingsFrame(*this, grid()->parentWidget());
    settings_->setGeometry(8, 314, 444, 296);
    settings_->writeDocument = [this](const QVariantMap &fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            setField(it.key(), it.value());
        s_save();
    };

    ui::setFormMethod(this, QStringLiteral("화면계산표시2"), [this] {
        const QScopedValueRollback s2(s2First_, true);
        화면계산표시();
    });
}

PycnometerPage *PyoForm::page(int sand) const
{
    const QString name = QString::fromUtf8(kPycnoPages[size_t(sand)].className);
    for (int i = 0; pages_ && i < pages_->count(); ++i)
        if (pages_->widget(i)->objectName() == name)
            return qobject_cast<PycnometerPage *>(pages_->widget(i));
    return nullptr;
}

void PyoForm::openAuxiliaryTables()
{
    FramedTestForm::openAuxiliaryTables();
    // The plant-settings lists read the field mixes and weighing documents; a program folder
    // without them, or a slot another form holds, leaves them closed.
    store::Session &s = session();
    store::Database *db = s.database(spec().database);
    if (!db)
        return;
    const std::pair<int, QString> held[] = {{20, QStringLiteral("HJBHAP")}, {21, QStringLiteral("DONG")}};
    for (const auto &[slot, table] : held)
        if (db->hasTable(table) && !s.isOpen(slot) && !s.slotOf(table)) {
            s.open(slot, *db, table, table);
            heldSlots_ << slot;
        }
    s.select(1);
}

void PyoForm::releaseAuxiliaryTables()
{
    for (int slot : std::as_const(heldSlots_))
        session().close(slot);
    heldSlots_.clear();
    if (settings_)
        settings_->release();
    FramedTestForm::releaseAuxiliaryTables();
}

void PyoForm::plantLineChosen(int index)
{
    if (!table().onRow())
        return;
    setField(u"ku", QString::number(plantLine_->itemData(index).toInt()));
    화면계산표시();
}

void PyoForm::compute()
{
    store::Cursor &c = table();
    if (!opened_ && c.text(u"ku").trimmed().isEmpty())
        setField(u"ku", QStringLiteral("1"));
    if (!opened_ && settings_)
        settings_->fillAll();
    opened_ = true;
    {
        const QSignalBlocker quiet(plantLine_);
        plantLine_->setCurrentIndex(c.text(u"ku").trimmed() == u"1" ? 0 : 1);
    }
    for (int sand : s2First_ ? std::array{1, 0} : std::array{0, 1})
        computeSand(sand);
    showMarks(qint64(c.number(kPyoGeneratedMask)));
}

void PyoForm::computeSand(int sand)
{
    store::Cursor &c = table();
    const PycnoPageMember &m = kPycnoPages[size_t(sand)];
    PycnometerPage *p = page(sand);
    shell::PubVar &g = shell::pv();
    const auto show = [&](const QString &box, const QString &value) {
        if (p)
            if (QLineEdit *e = p->edit(box))
                showText(e, value.trimmed());
    };
    const double density = c.number(QString::fromUtf8(m.density));
    std::array<std::optional<Held>, kRapidRuns + 1> p1;
    for (int run = 1; run <= kRapidRuns; ++run) {
        const QString r = n(m.runBase + run);
        const PycnoResult res = computePycno(
            {c.number(QStringLiteral("ax") + r), c.number(QStringLiteral("bx") + r), c.number(QStringLiteral("cx") + r)},
            density);
        p1[size_t(run)] = res.P1;
        g.var(valueName("cdx", sand, run)) = text(res.D);
        g.var(valueName("cex", sand, run)) = text(res.E);
        g.var(valueName("cfx", sand, run)) = text(res.P1);
        g.var(valueName("cgx", sand, run)) = text(res.P2);
        show(pycnoDisplacedBox(run), text(res.D));
        show(pycnoVolumeBox(run), text(res.E));
        show(pycnoP1Box(run), text(res.P1));
        show(pycnoP2Box(run), text(res.P2));
        show(pycnoSummaryBox(run), text(res.P1));
    }
    for (int k = 1; k <= kRapidTests; ++k) {
        const PycnoTest t = computePycnoTest(p1[size_t(2 * k - 1)], p1[size_t(2 * k)]);
        g.var(valueName("crr", sand, k)) = text(t.spread);
        g.var(valueName("cav", sand, k)) = text(t.mean);
        show(pycnoSpreadBox(k), text(t.spread));
        show(pycnoMeanBox(k), text(t.mean));
    }
    for (int half = 0; half < 2; ++half) {
        const MeterResult r = computeMeter(c.number(QString::fromUtf8(m.readings[size_t(2 * half)])),
                                           c.number(QString::fromUtf8(m.readings[size_t(2 * half + 1)])));
        g.var(valueName("clx", sand, half + 1)) = text(r.spread);
        g.var(valueName("cmx", sand, half + 1)) = text(r.mean);
        if (p) {
            if (auto *l = p->findChild<QLabel *>(QString::fromUtf8(m.meterLabels[size_t(half)])))
                l->setText(text(r.spread));
            if (auto *l = p->findChild<QLabel *>(QString::fromUtf8(m.meterLabels[size_t(2 + half)])))
                l->setText(text(r.mean));
        }
    }
    g.var(sand ? QStringLiteral("ss2") : QStringLiteral("ss1")) = density != 0 ? densityText(density) : QString();
}

void PyoForm::showMarks(qint64 mask)
{
    for (int sand = 0; sand < 2; ++sand) {
        const PycnoPageMember &m = kPycnoPages[size_t(sand)];
        for (int run = 1; run <= kRapidRuns; ++run) {
            const bool drawn = mask & (qint64(1) << (m.firstBit + run - 1));
            const QString r = n(m.runBase + run);
            markGenerated(QStringLiteral("시료") + r, drawn);
            markGenerated(QStringLiteral("용기시료") + r, drawn);
        }
    }
}

void PyoForm::clearResults()
{
    FramedTestForm::clearResults();
    for (int sand = 0; sand < 2; ++sand)
        if (PycnometerPage *p = page(sand))
            for (const char *label : kPycnoPages[size_t(sand)].meterLabels)
                if (auto *l = p->findChild<QLabel *>(QString::fromUtf8(label)))
                    l->clear();
    showMarks(0);
}

}  // namespace vmz::moisture
