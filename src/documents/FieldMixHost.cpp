/*
 * Builds the frame shared by the field-mix hosts and runs their correction. Tab pages are made by
 * class name through RibbonPageRegistry while a host is constructed, so the cross-fraction pages
 * have to be registered before that. Boxes on those pages write to the host's document and trigger
 * its 화면계산표시. runFieldMix hands its settings to hsujung through the shared variables of pv(), not
 * as arguments, so they are set just before the call. Slot 20 is held for PYO1 from
 * openAuxiliaryTables until releaseAuxiliaryTables.
 */
#include "documents/FieldMixHost.h"

#include "documents/FramedTestForm.h"
#include "documents/page_host.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vmz::documents {
namespace {

using shell::pv;
using store::FieldDef;

constexpr int kMoistureSlot = 20;

QString n(int i)
{
    return QString::number(i);
}

QTabWidget *frame(QWidget *on, const QString &name, const QList<std::pair<QString, QString>> &tabs)
{
    auto *w = new QTabWidget(on);
    w->setObjectName(name);
    for (const auto &[caption, pageClass] : tabs) {
        // A page class not registered (yet) leaves an empty tab: the frame keeps its letters.
        QWidget *p = ui::RibbonPageRegistry::has(pageClass) ? ui::RibbonPageRegistry::create(pageClass, w) : nullptr;
        // This also catches a registered class whose creation gives null. The empty page gets the
        // class name as its object name, so FieldMixHost::page still finds it.
        if (!p) {
            p = new QWidget(w);
            p->setObjectName(pageClass);
        }
        // The ampersand makes the caption's first letter the tab's shortcut: "A:모래 입도" answers to
        // Alt+A.
        w->addTab(p, u'&' + caption);
    }
    w->setCurrentIndex(0);
    return w;
}

// A page of cross-fraction boxes, three columns of three: each box named as its caption.
class CrossFractionPage : public QWidget {
public:
    // `name` serves as both the box's object name and the source of its label; `field` is the
    // document field it writes.
    struct Box {
        const char *name;
        const char *field;
    };
    CrossFractionPage(const QString &className, const QList<Box> &boxes, QWidget *parent) : QWidget(parent)
    {
        setObjectName(className);
        int i = 0;
        for (const Box &b : boxes) {
            const QString name = QString::fromUtf8(b.name);
            // Every box is a cross fraction but the moisture of g2page (pg2).
            const bool fraction = !QString::fromUtf8(b.field).startsWith(u'p');
            BoxBinding binding = BoxBinding::input(QString::fromUtf8(b.field)).named(name);
            // A fraction not given is none: it shows blank, never as a 0.0 reading.
            if (fraction)
                binding.withoutSign().blankWhenZero();
            // As an action box it runs the trigger, which reaches the host's recompute from the
            // page; the page itself keeps no pointer to the host.
            binding.kind = BoxKind::Action;
            binding.trigger = [this] { runOnHost(this, QStringLiteral("화면계산표시")); };
            binding.checkedBy(fraction ? fractionProblem : moistureProblem);
            QWidget *box = bindOnHost(this, binding);
            // Only the label has its first two characters raised: the box g2표면수 keeps that name
            // and is labelled G2표면수.
            auto *label = new QLabel(name.left(2).toUpper() + name.mid(2), this);
            // Boxes fill downwards, then to the right. The fourth (i = 3) gets column 1, row 0:
            // its label at x 158 and its box at x 230.
            const int col = i / 3, row = i % 3;
            label->setGeometry(8 + col * 150, 8 + row * 28, 70, 24);
            box->setGeometry(80 + col * 150, 8 + row * 28, 60, 24);
            ++i;
        }
        // Three full columns end at x 380 + 60 = 440 and three rows at y 64 + 24 = 88, so this
        // size leaves a small margin around them.
        setMinimumSize(460, 96);
    }
};

}  // namespace

QString fractionProblem(const QString &typed)
{
    const double v = text::leadingNumber(typed);
    // Both ends are allowed: 0 and 100 pass, 100.1 is refused.
    if (v < 0 || v > 100)
        return QStringLiteral("입도율은 0 에서 100 사이로 입력 하십시오.");
    return QString();
}

QString moistureProblem(const QString &typed)
{
    // The bound itself is refused, so -100 fails and -99.9 passes. There is no upper limit here.
    if (text::leadingNumber(typed) <= -100)
        return QStringLiteral("표면수는 -100 보다 커야 합니다.");
    return QString();
}


// The names are built from numbers, and other code here finds the fields by those names:
// placeMoistureBoxes by ps and pg with a digit, runFieldMix by susu1 and the cross fractions. The
// pg fields run to 4, while placeMoistureBoxes makes boxes for the first three.
QList<FieldDef> fieldMixFields()
{
    QList<FieldDef> f{FieldDef::character("msx", 3), FieldDef::numeric("sno", 4), FieldDef::character("type", 20)};
    for (const QString &name : crossFractionFields())
        f << FieldDef::numeric(name, 5, 1);
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric(QStringLiteral("ps") + n(i), 5, 1);
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::numeric(QStringLiteral("pg") + n(i), 5, 1);
    f << FieldDef::numeric("m3", 6, 2) << FieldDef::numeric("hmult", 4, 1);
    for (int k = 1; k <= 9; ++k)
        f << FieldDef::numeric(QStringLiteral("hmult") + n(k), 4, 1);
    f << FieldDef::numeric("susu1", 4, 1) << FieldDef::numeric("slug", 4, 1) << FieldDef::numeric("ad", 1)
      << FieldDef::numeric("wc", 5, 1) << FieldDef::numeric("sa", 5, 1) << FieldDef::numeric("utw", 7, 1);
    return f;
}

// The base class is initialised before host_, so spec.form is read while spec is still whole; only
// then is spec moved into the member.
FieldMixHost::FieldMixHost(FieldMixHostSpec spec, store::Session &session, QWidget *parent)
    : TestForm(spec.form, session, parent), host_(std::move(spec))
{
    grading_ = frame(body(), QStringLiteral("입도"),
                     {{QStringLiteral("A:모래 입도"), QStringLiteral("s1page")},
                      {QStringLiteral("D:골재 입도"), QStringLiteral("g1page")}});
    QList<std::pair<QString, QString>> plantTabs = {{QStringLiteral("P:출하현황"), QStringLiteral("출하현황")},
                                                    {QStringLiteral("Q:표 면 수"), QStringLiteral("표면수")}};
    if (host_.weighing)
        plantTabs << std::pair{QStringLiteral("G:계량데이타"), QStringLiteral("계량데이타")};
    plant_ = frame(body(), QStringLiteral("현장"), plantTabs);
}

QWidget *FieldMixHost::page(const QString &className) const
{
    // The null test covers a call made before both frames exist. Pages are matched by object name,
    // so a page class has to set its class name as its object name to be found. The grading frame
    // is searched first.
    for (QTabWidget *f : {grading_, plant_})
        for (int i = 0; f && i < f->count(); ++i)
            if (f->widget(i)->objectName() == className)
                return f->widget(i);
    return nullptr;
}

void FieldMixHost::새로고침()
{
    // The cursor is re-read and placed on the last row first, because the shared variables, the
    // grid and the boxes all take their content from it. An empty table gives a blank ddocuno and
    // record place 0.
    store::Cursor &c = table();
    c.refresh();
    c.last();
    pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
    pv().현레코드위치 = c.onRow() ? double(c.recno()) : 0.0;
    initGrid();
    refreshForm();
}

void FieldMixHost::placeMoistureBoxes(const QPoint &at, bool onlyMaterialsOfTheMix)
{
    // The correction clears the moisture of a material the mix does not use and writes the 0
    // back: a moisture typed for one is refused instead of being dropped unseen.
    const auto inTheMix = [](const QString &caption, int place) -> ReadingCheck {
        // The check outlives this call, so it copies the caption and the place. It reads o_sibang
        // each time it is run and so follows the latest mix. A typed 0 passes, and so does any
        // moisture while o_sibang is missing or no array; only a quantity of exactly 0 refuses.
        return [caption, place](const QString &typed) {
            const shell::Var *quantities = pv().find(QStringLiteral("o_sibang"));
            if (text::leadingNumber(typed) == 0 || !quantities || !quantities->isArray() || quantities->numberAt(place) != 0)
                return QString();
            return QStringLiteral("%1: 이 배합에는 %2 이(가) 없어 표면수를 입력할 수 없습니다.").arg(caption, caption.left(2));
        };
    };
    // For s2표면수 the caption becomes S2표면수 and the quantity's place 4 + 2 = 6; for g3표면수 the place
    // is 3. The latter lies in column 1, row 2, so its box starts 254 to the right of `at` and 56
    // below it.
    const auto place = [&](const QString &field, const QString &name, int col, int row) {
        const QString caption = name.left(2).toUpper() + QStringLiteral("표면수");
        // The mix's quantities: gravels G1-G4 in places 1-4, sands S1-S3 in places 5-7.
        const int quantity = (name.startsWith(u's') ? 4 : 0) + name.mid(1, 1).toInt();
        BoxBinding b = BoxBinding::input(field).named(name).checkedBy(
            onlyMaterialsOfTheMix ? allChecks({moistureProblem, inTheMix(caption, quantity)}) : ReadingCheck(moistureProblem));
        QWidget *box = bind(b);
        auto *label = new QLabel(caption, body());
        label->setGeometry(at.x() + col * 170, at.y() + row * 28, 80, 24);
        box->setGeometry(at.x() + col * 170 + 84, at.y() + row * 28, 70, 24);
    };
    for (int i = 1; i <= 3; ++i)
        place(QStringLiteral("ps") + n(i), u's' + n(i) + QStringLiteral("표면수"), 0, i - 1);
    for (int i = 1; i <= 3; ++i)
        place(QStringLiteral("pg") + n(i), u'g' + n(i) + QStringLiteral("표면수"), 1, i - 1);
}

void FieldMixHost::declareReportVariables()
{
    for (const QString &name : fieldMixReportNames())
        declareReportVariable(name);
    // These must be arrays: the moisture check in placeMoistureBoxes reads o_sibang by place and
    // takes anything else as no mix known.
    for (const char *name : {"o_sibang", "h1_sibang", "sibang"})
        pv().var(QString::fromUtf8(name)).dimension(25);
    pv().var(QStringLiteral("sano")).dimension(9);
    for (const QString &name : std::as_const(host_.reportVariables))
        declareReportVariable(name);
}

void FieldMixHost::openAuxiliaryTables()
{
    if (store::Database *db = session().database(spec().database)) {
        // A host that names no table brings none of its own, and this step is skipped.
        if (!host_.table.name.isEmpty())
            FramedTestForm::ensureTable(*db, host_.table);
        if (db->hasTable(QStringLiteral("PYO1"))) {
            session().open(kMoistureSlot, *db, QStringLiteral("PYO1"), QStringLiteral("PYO1"));
            // Remembers that this form opened the slot, so that releasing it does not close a
            // table opened there by someone else.
            holdsPyo1_ = true;
        }
    }
}

void FieldMixHost::releaseAuxiliaryTables()
{
    // The slot may have been closed in the meantime, hence the second test. Clearing the flag
    // makes a repeated release do nothing.
    if (holdsPyo1_ && session().isOpen(kMoistureSlot))
        session().close(kMoistureSlot);
    holdsPyo1_ = false;
}

fieldmix::Result FieldMixHost::runFieldMix(int layout, bool noGradingCorrection, fieldmix::Stage stage)
{
    auto &g = pv();
    store::Cursor &c = table();
    // A table without susu1 counts as 0, which also replaces the value left by an earlier run.
    g.hoysu = c.hasField(u"susu1") ? c.number(u"susu1") : 0.0;
    g.H_양식 = layout;
    g.입도계산안함 = noGradingCorrection ? 1 : 0;
    // Each work copy is named by its field with the first letter doubled, so s1g2 has the copy
    // ss1g2. Only the copies are set to 0; the fractions in the document stay. Without the flag
    // the copies are not touched here.
    if (noGradingCorrection)
        for (const QString &field : crossFractionFields())
            g.var(field.at(0) + field) = 0.0;
    return hsujung(session(), stage);
}

// Call this before any host is built: frame() asks the registry once, at construction, and a tab
// left empty then is not filled later.
void registerCrossFractionPages()
{
    using Box = CrossFractionPage::Box;
    // A caption names its two materials in the reverse order of the field: S1속G2 is bound to g2s1.
    // Each source row of three entries becomes one column on the page.
    ui::RibbonPageRegistry::registerClass(QStringLiteral("s1page"), [](QWidget *parent) -> QWidget * {
        return new CrossFractionPage(QStringLiteral("s1page"),
                                     {{"S1속G1", "g1s1"}, {"S1속G2", "g2s1"}, {"S1속G3", "g3s1"},
                                      {"S2속G1", "g1s2"}, {"S2속G2", "g2s2"}, {"S2속G3", "g3s2"},
                                      {"S3속G1", "g1s3"}, {"S3속G2", "g2s3"}, {"S3속G3", "g3s3"}},
                                     parent);
    });
    ui::RibbonPageRegistry::registerClass(QStringLiteral("g1page"), [](QWidget *parent) -> QWidget * {
        return new CrossFractionPage(QStringLiteral("g1page"),
                                     {{"G1속S1", "s1g1"}, {"G1속S2", "s2g1"}, {"G1속S3", "s3g1"},
                                      {"G2속S1", "s1g2"}, {"G2속S2", "s2g2"}, {"G2속S3", "s3g2"},
                                      {"G3속S1", "s1g3"}, {"G3속S2", "s2g3"}, {"G3속S3", "s3g3"}},
                                     parent);
    });
    // Four entries fill the first column and the top of the second. pg2 starts with p, so it alone
    // gets the moisture check and keeps its sign and its zero.
    ui::RibbonPageRegistry::registerClass(QStringLiteral("g2page"), [](QWidget *parent) -> QWidget * {
        return new CrossFractionPage(QStringLiteral("g2page"),
                                     {{"g2표면수", "pg2"}, {"G2속S1", "s1g2"}, {"G2속S2", "s2g2"}, {"G2속S3", "s3g2"}},
                                     parent);
    });
}

}  // namespace vmz::documents
