/*
 * Builds the blend form for two sands or two gravels, which grades each aggregate from its own
 * retained masses and combines the two gradings by their shares. The recompute runs in a fixed
 * order: the specification row is looked up, each aggregate is graded into graded_, and the blend
 * is made from those two results, so a later step trusts what the earlier ones left in spec_ and
 * graded_. Every result goes both to the boxes and to the shared print variables, and the curves
 * go to three curve tables in their own slots. A back-calculation from passing values reaches the
 * same form through one Sheet adapter per aggregate.
 */
#include "aggregate/BlendForm.h"

#include "aggregate/GradingCurve.h"
#include "aggregate/Newgr5Form.h"
#include "documents/RecordBrowser.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <cmath>

namespace vmz::aggregate {
namespace {

using shell::pv;
using store::FieldDef;
using documents::RecordBrowser;

// The position in this list is the aggregate index, with 2 for the blend; curveAliases() lists its
// table names in the same order, so the two must be changed together.
constexpr int kCurveSlots[3] = {7, 8, 9};  // first, second, blend
constexpr int kSpareCurveSlot = 19;        // Ghap_cuv0: opened with the others, used by nothing
// Held open only while data_load() runs.
constexpr int kImportSlot = 26;
// Print series are declared to ten places for both kinds, although only 7 or 9 sieves are filled,
// so the places beyond the last sieve exist too.
constexpr int kSeriesPlaces = 10;
constexpr int kLimitPlaces = 20;
constexpr int kPanelTop = 204;
constexpr int kButtonRow = 700;
constexpr int kRowHeight = 21;


QString n(int i)
{
    return QString::number(i);
}

bool sand(BlendKind kind)
{
    return kind == BlendKind::Sand;
}

documents::FormSpec blendSpec(BlendKind kind)
{
    documents::FormSpec spec;
    spec.name = sand(kind) ? QStringLiteral("hapsung") : QStringLiteral("hapsun25");
    spec.caption = sand(kind) ? QStringLiteral("잔골재합성") : QStringLiteral("굵은골재합성");
    spec.title = sand(kind) ? QStringLiteral("잔골재 합성입도") : QStringLiteral("굵은골재 합성입도");
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 70},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), 120},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), 100}};
    return spec;
}

// The two mass series JR and JAN hold one aggregate each. `masses` is one more than the number of
// sieves: 8 fields for the 7 sand sieves, 10 for the 9 gravel sieves.
store::TableDef blendTableDef(const QString &name, int masses, bool names)
{
    QList<FieldDef> f = SieveFamilyForm::lotHeaderFields();
    for (const char *prefix : {"JR", "JAN"})
        for (int i = 1; i <= masses; ++i)
            f << FieldDef::numeric(QString::fromUtf8(prefix) + n(i), 8, 1);
    f << FieldDef::numeric("BI", 5, 1) << FieldDef::numeric("BI1", 5, 1);
    // Only the sand table carries the two names, matching buildBlendBlock(), which binds boxes to
    // these fields for sand alone.
    if (names)
        f << FieldDef::character("s1_name", 30) << FieldDef::character("s2_name", 30);
    return documents::testTable(name, f);
}

// The names of one aggregate's print values: passing mass, passing %, retained %, FM.
struct SeriesNames {
    const char *t, *j, *p, *fm;
};
// The first aggregate prints under the same names for both kinds; the second one's names depend on
// the kind. Declaring and filling both go through this function, so a name changed here stays
// consistent.
SeriesNames seriesNames(BlendKind kind, int aggregate)
{
    if (aggregate == 0)
        return {"t", "j", "p", "fm"};
    return sand(kind) ? SeriesNames{"TT", "JJ", "PP", "FM1"} : SeriesNames{"tT", "jT", "pT", "FM1"};
}
// A blend has percentages but no passing mass of its own, so `t` is null; declareReportVariables()
// skips a null series, and showBlend() must not use it.
SeriesNames blendNames(BlendKind kind)
{
    return sand(kind) ? SeriesNames{nullptr, "JT", "PT", "FM2"} : SeriesNames{nullptr, "jJ", "pP", "FM2"};
}

QStringList curveAliases(BlendKind kind)
{
    return sand(kind) ? QStringList{QStringLiteral("hap_cuv"), QStringLiteral("hap_cuv1"), QStringLiteral("hap_cuv2")}
                      : QStringList{QStringLiteral("Ghap_cuv"), QStringLiteral("Ghap_cuv1"), QStringLiteral("Ghap_cuv2")};
}

// Sieve openings from coarse to fine. The number of entries has to equal rows_ (7 or 9), because
// the results, the limits and the curve labels are matched to them by position.
QList<double> curveSizes(BlendKind kind)
{
    return sand(kind) ? QList<double>{10, 5, 2.5, 1.25, 0.6, 0.3, 0.15}
                      : QList<double>{50, 40, 25, 20, 13, 10, 5, 2.5, 1.25};
}

}  // namespace

store::TableDef hapsungTableDef()
{
    return blendTableDef(QStringLiteral("HAPSUNG"), 8, true);
}

store::TableDef hapsun25TableDef()
{
    return blendTableDef(QStringLiteral("HAPSUN25"), 10, false);
}

// One aggregate as the sieve-sheet back-calculation sees it: its panel's sample mass and
// passing boxes, its mass fields, the blend block's limit boxes.
class BlendForm::Sheet : public SieveSheetForm {
public:
    Sheet(BlendForm &form, int aggregate) : form_(form), aggregate_(aggregate) {}
    SieveSheet sieveSheet() const override
    {
        return sand(form_.kind_) ? SieveSheet::Hapsung : SieveSheet::Hapsun25;
    }
    store::Session &sheetSession() override { return form_.session(); }
    // Read from the box and not from the record: the back-calculation works from what the panel
    // shows.
    double shownSampleMass() const override { return text::leadingNumber(grid()->sample()->text()); }
    // An empty box gives no value, while a box holding "0" gives 0.0, so a sieve left blank stays
    // distinct from one where nothing passes.
    std::optional<double> shownPassing(int row) const override
    {
        const QLineEdit *e = grid()->passing(row);
        if (!e || e->text().trimmed().isEmpty())
            return std::nullopt;
        return text::leadingNumber(e->text());
    }
    // Gives 0 when there is no current record or the table has no such field, so a box number
    // beyond the stored masses does no harm.
    double storedMass(int box) const override
    {
        store::Cursor &c = form_.table();
        const QString field = grid()->info().massPrefix + n(box);
        return c.onRow() && c.hasField(field) ? c.number(field) : 0.0;
    }
    void writeLimit(const LimitEdit &edit) override { form_.showAndBufferLimit(edit.position, edit.upper, edit.value); }
    // Without a current record the mass is dropped silently. The prefix picks the field series of
    // this sheet's own aggregate, which keeps the other one's masses untouched.
    void writeMass(int box, double grams) override
    {
        if (form_.table().onRow())
            form_.setField(grid()->info().massPrefix + n(box), grams);
    }
    // Runs in this order: commit the limits, return to the work slot, recompute the document. The
    // recompute looks the specification up again, so the limits have to be written before it.
    void regrade() override
    {
        // The clean-up's zeroed limits are the specification's from now on: committed with it.
        sj_save(form_.session());
        form_.session().select(documents::kWorkSlot);
        form_.화면계산표시();
    }

private:
    BlendGrid *grid() const { return form_.grids_[aggregate_]; }
    BlendForm &form_;
    int aggregate_;
};

// rows_ is the number of sieves, 7 or 9. Masses and limit boxes run one place further, to rows_ +
// 1, while passing values, print limits and curves stop at rows_; loops over the two ranges must
// not be mixed up.
BlendForm::BlendForm(BlendKind kind, store::Session &session, QWidget *parent)
    : SieveFamilyForm(blendSpec(kind), session, parent), kind_(kind), rows_(sand(kind) ? 7 : 9)
{
    resize(1280, 780);
    using H = documents::HeaderLine;
    documents::HeaderLayout header = lotHeaderLayout(460, 400);
    header.customerCaption = QStringLiteral("납 품 처");
    header.samplingEditable = false;
    header.leftLines = {H::DocumentNumber, H::LotNumber, H::LotSize, H::Grade, H::Customer, H::SamplingPlace};
    header.rightLines = {H::Receiving, H::Sampling, H::TestDate, H::Tester, H::Sampler, H::Confirmer};
    placeLotHeader(header);

    const auto binder = [this](const documents::BoxBinding &b) { return bind(b); };
    const BlendGridClass classes[2] = {sand(kind) ? BlendGridClass::hap : BlendGridClass::golhap,
                                       sand(kind) ? BlendGridClass::hap1 : BlendGridClass::golhap1};
    // The second panel is placed from the first one's real width, and buildBlendBlock() measures
    // from both, so the panels have to exist before it is called.
    int x = 460;
    for (int a = 0; a < 2; ++a) {
        grids_[a] = new BlendGrid(classes[a], this, binder, body());
        grids_[a]->move(x, kPanelTop);
        x += grids_[a]->width() + 8;
        sheets_[a] = std::make_unique<Sheet>(*this, a);
    }
    buildBlendBlock();
    // The two panels stand side by side under the same sizes and headings: a refusal says
    // whose panel ("S2 10mm 잔류량"), as the print heads them.
    for (int a = 0; a < 2; ++a)
        for (QLineEdit *e : grids_[a]->findChildren<QLineEdit *>())
            if (const QString shown = ui::visibleName(e); !shown.isEmpty())
                ui::setVisibleName(e, aggregateName(a) + u' ' + shown);

    // A missing, zero or negative ratio variable falls back to 1.0, so the curve is never drawn
    // with a zero scale.
    ratio_ = pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0;
    const QStringList labels =
        sand(kind) ? QStringList{QStringLiteral("10"),  QStringLiteral("5"),   QStringLiteral("2.5"), QStringLiteral("1.25"),
                                 QStringLiteral("0.6"), QStringLiteral("0.3"), QStringLiteral("0.15")}
                   : QStringList{QStringLiteral("50"),  QStringLiteral("40"),  QStringLiteral("25"),
                                 QStringLiteral("20"),  QStringLiteral("13"),  QStringLiteral("10"),
                                 QStringLiteral("5"),   QStringLiteral("2.5"), QStringLiteral("1.25")};
    curve_ = new GradingCurve(sand(kind) ? GradingSheet::Hapsung : GradingSheet::Hapsun25, ratio_, labels,
                              curveSizes(kind), body());

    grid()->setGeometry(8, 8, 440, 600);
    // Moves the buttons down to one row and keeps their x positions; a name this form does not
    // have is passed over.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);

    // These names make the form's methods callable by name. The ones ending in 1 concern the
    // second aggregate, as in GA_HAP1, which passes index 1.
    ui::setFormMethod(this, QStringLiteral("화면계산표시1"), [this] { 화면계산표시1(); });
    // The gravels' mass boxes run their gradings; each is graded with the whole document.
    ui::setFormMethod(this, QStringLiteral("골재그래프표시"), [this] { 화면계산표시(); });
    ui::setFormMethod(this, QStringLiteral("골재그래프표시1"), [this] { 화면계산표시1(); });
    // Recomputes the blend alone, from the gradings already in graded_, and then saves. It suits a
    // change that leaves masses and limits alone, such as a new share.
    ui::setFormMethod(this, QStringLiteral("골재그래프표시2"), [this] {
        guardedCompute([this] { 골재그래프표시2(); });
        s_save();
    });
    ui::setFormMethod(this, QStringLiteral("GA_HAP"), [this] { GA_HAP(0); });
    ui::setFormMethod(this, QStringLiteral("GA_HAP1"), [this] { GA_HAP(1); });
    ui::setFormMethod(this, QStringLiteral("그래프인쇄"), [this] { 그래프인쇄(); });
    ui::setFormMethod(this, QStringLiteral("redraw"), [this] { curve_->update(); });
    // Back on its own document after a print run the form grades it again.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] { 화면계산표시(); });
    // Only sands can be imported; data_load() returns at once for gravels.
    if (sand(kind)) {
        ui::setFormMethod(this, QStringLiteral("data_load"), [this] { data_load(0); });
        ui::setFormMethod(this, QStringLiteral("data_load1"), [this] { data_load(1); });
    }
}

BlendForm::~BlendForm() = default;

void BlendForm::buildBlendBlock()
{
    using documents::BoxBinding;
    QWidget *b = body();
    const int left = grids_[1]->x() + grids_[1]->width() + 12;
    auto *block = new QFrame(b);
    block->setObjectName(QStringLiteral("합성입도결과치"));
    caption(QStringLiteral("함성입도 결과치"), QRect(left, kPanelTop - 22, 240, 20), b);
    const QStringList heads = {QStringLiteral("통과율%"), QStringLiteral("잔류율%"), QStringLiteral("상  한"),
                               QStringLiteral("하  한")};
    for (int c = 0; c < heads.size(); ++c)
        caption(heads[c], QRect(c * 58, 0, 56, kRowHeight - 1), block, Qt::AlignCenter);
    // Moves a bound box from the form body into the block. Qt hides a widget when its parent
    // changes, hence the show(). Columns stand 58 apart and boxes are 56 wide, which leaves a gap
    // of 2.
    const auto take = [block](QWidget *w, int column, int row) {
        w->setParent(block);
        w->setGeometry(column * 58, row * kRowHeight, 56, kRowHeight - 1);
        w->show();
        return qobject_cast<QLineEdit *>(w);
    };
    // Row 0 holds the headings, so box i stands in row i. The last pass, i = rows_ + 1, adds the
    // place after the finest sieve, which lookUpSpec() fills with limits but showBlend() leaves
    // without results.
    for (int i = 1; i <= rows_ + 1; ++i) {
        take(bind(BoxBinding::result(QString()).named(QStringLiteral("통과율") + n(i))), 0, i);
        take(bind(BoxBinding::result(QString()).named(QStringLiteral("잔류율") + n(i))), 1, i);
        // The record number is fetched through a function and not passed as a value, because spec_
        // changes with each document while the box is bound once.
        for (const bool upper : {true, false})
            take(bind(limitBox(i, upper, [this] { return spec_.recno; }, QStringLiteral("999.9"))), upper ? 2 : 3, i);
    }
    // Below the headings and the rows_ + 1 box rows: for sand (7 + 2) * 21 + 2 = 191, for gravel
    // (9 + 2) * 21 + 2 = 233.
    const int bottom = (rows_ + 2) * kRowHeight + 2;
    caption(QStringLiteral("조립율"), QRect(0, bottom, 56, kRowHeight - 1), block, Qt::AlignCenter);
    blendFm_ = caption(QString(), QRect(58, bottom, 56, kRowHeight - 1), block, Qt::AlignCenter);
    blendFm_->setObjectName(QStringLiteral("조립율"));
    // The blend's verdict beside its FM, as the certificate prints it: the user sees which it is.
    blendVerdict_ = caption(QString(), QRect(116, bottom, 114, kRowHeight - 1), block, Qt::AlignCenter);
    blendVerdict_->setObjectName(QStringLiteral("판정"));
    block->setGeometry(left, kPanelTop, 4 * 58, bottom + kRowHeight);

    // Under the panels, left of the curve: the shares (a typed share is checked against the
    // other one and recomputes the blend), the names and the imports of the sands.
    const int y = grids_[0]->y() + grids_[0]->height() + 8;
    const QString shares = sand(kind_) ? QStringLiteral("합성비율입력 (S1 : S2)") : QStringLiteral("합성비율입력 (G1 : G2)");
    caption(shares, QRect(460, y, 180, 22), b);
    // Builds one share box. The check compares the typed number with the other share as stored in
    // the record, taken as 0 without a record. `first` tells which aggregate is being typed, so
    // that the names reach shareRefusal() in the right order; no refusal becomes an empty text.
    const auto share = [this](const char *field, const char *other, bool first) {
        return BoxBinding::input(QString::fromUtf8(field))
            .named(QString::fromUtf8(field))
            .withoutSign()
            .checkedBy([this, other, first](const QString &typed) {
                const double beside = table().onRow() ? table().number(QString::fromUtf8(other)) : 0.0;
                return shareRefusal(text::leadingNumber(typed), beside, aggregateName(first ? 0 : 1),
                                    aggregateName(first ? 1 : 0), first)
                    .value_or(QString());
            });
    };
    // Both shares stand after one caption; each is named by its aggregate.
    QWidget *first = bind(share("BI", "BI1", true));
    first->setGeometry(644, y, 60, 22);
    ui::setVisibleName(first, shares + u' ' + aggregateName(0));
    caption(QStringLiteral(":"), QRect(706, y, 10, 22), b, Qt::AlignCenter);
    QWidget *second = bind(share("BI1", "BI", false));
    second->setGeometry(718, y, 60, 22);
    ui::setVisibleName(second, shares + u' ' + aggregateName(1));
    // The FM range the blend is judged by, worded as the certificate prints it.
    caption(sand(kind_) ? QStringLiteral("합성 조립율 판정기준: 2.30 이상 3.10 이하")
                        : QStringLiteral("합성 조립율 판정기준: 6.00 이상 8.00 이하"),
            QRect(460, y + 88, 380, 22), b)
        ->setObjectName(QStringLiteral("조립율기준"));
    if (sand(kind_)) {
        caption(QStringLiteral("합성잔골재명"), QRect(460, y + 28, 90, 22), b);
        bind(BoxBinding::plain(QStringLiteral("s1_name")).named(QStringLiteral("s1_name")))
            ->setGeometry(552, y + 28, 140, 22);
        bind(BoxBinding::plain(QStringLiteral("s2_name")).named(QStringLiteral("s2_name")))
            ->setGeometry(696, y + 28, 140, 22);
        for (int a = 0; a < 2; ++a) {
            auto *button = new ui::StyledButton(a == 0 ? QStringLiteral("1회입도") : QStringLiteral("2회입도"), b);
            button->setObjectName(a == 0 ? QStringLiteral("1회입도") : QStringLiteral("2회입도"));
            // In a dialog an auto-default button would react to Enter pressed in a box and start
            // an import.
            button->setAutoDefault(false);
            button->setGeometry(460 + a * 84, y + 58, 80, 26);
            connect(button, &QPushButton::clicked, this, [this, a] { data_load(a); });
        }
    }
}

// Finds a box of the blend block by name. Only direct children are searched, so a box of the same
// name elsewhere on the form is not taken by mistake; this relies on buildBlendBlock() having
// moved the boxes straight into the block. Gives nullptr when there is none.
QLineEdit *BlendForm::blendBox(const QString &name) const
{
    auto *block = findChild<QFrame *>(QStringLiteral("합성입도결과치"));
    return block ? block->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// --- load ---------------------------------------------------------------------------------

void BlendForm::declareReportVariables()
{
    shell::PubVar &g = pv();
    // Declares a series name1 to name10; a null name declares nothing.
    const auto series = [&](const char *name) {
        if (name)
            for (int i = 1; i <= kSeriesPlaces; ++i)
                declareReportVariable(QString::fromUtf8(name) + n(i));
    };
    for (int a = 0; a < 2; ++a) {
        const SeriesNames s = seriesNames(kind_, a);
        series(s.t);
        series(s.j);
        series(s.p);
        declareReportVariable(QString::fromUtf8(s.fm));
    }
    const SeriesNames b = blendNames(kind_);
    series(b.j);
    series(b.p);
    declareReportVariable(QString::fromUtf8(b.fm));
    for (const char *v : {"ptot", "체개수", "gen1", "gen2", "gen3"})
        declareReportVariable(QString::fromUtf8(v));
    declareReportVariable(sand(kind_) ? QStringLiteral("jjong") : QStringLiteral("JJong"));
    if (!sand(kind_))
        declareReportVariable(QStringLiteral("AAGG"));
    // The limits are kept twice, as an array UPP(i) and as single variables UPP1, UPP2 and so on.
    // lookUpSpec() fills both forms, and they have to stay equal.
    for (const char *v : {"UPP", "LOW"}) {
        declareReportVariable(QString::fromUtf8(v));
        g.declareArray(QString::fromUtf8(v), kLimitPlaces);
        for (int i = 1; i <= rows_; ++i)
            declareReportVariable(QString::fromUtf8(v) + n(i));
    }
    g.var(QStringLiteral("체개수")) = rows_;
}

// The document table is ensured first, then one curve table is opened for each aggregate and one
// for the blend, each with a row set for the sieve sizes of this kind.
void BlendForm::openAuxiliaryTables()
{
    store::Session &s = session();
    if (store::Database *kdbf = s.database(spec().database))
        ensureTable(*kdbf, sand(kind_) ? hapsungTableDef() : hapsun25TableDef());
    const QStringList aliases = curveAliases(kind_);
    for (int k = 0; k < 3; ++k)
        openCurveTable(kCurveSlots[k], aliases[k], curveSizes(kind_));
    if (!sand(kind_))
        openCurveTable(kSpareCurveSlot, QStringLiteral("Ghap_cuv0"), curveSizes(kind_));
}

// --- computation --------------------------------------------------------------------------

QList<double> BlendForm::masses(int aggregate) const
{
    QList<double> out;
    const store::Cursor &c = const_cast<BlendForm *>(this)->table();
    for (int i = 1; i <= rows_ + 1; ++i)
        out << (c.onRow() ? c.number(grids_[aggregate]->info().massPrefix + n(i)) : 0.0);
    return out;
}

void BlendForm::lookUpSpec()
{
    // Reset first, so that a code that is not found leaves no row and record number 0 instead of
    // the previous document's limits.
    spec_ = {};
    store::Session &s = session();
    if (s.isOpen(kSpecSlot) && table().onRow()) {
        store::Cursor &jong = s.slot(kSpecSlot);
        spec_ = aggregate::lookUpSpec(jong, table().text(u"j_code"));
        // Leaves the specification table standing on the row found.
        if (spec_.recno != 0)
            jong.go(spec_.recno);
    }
    // The work slot is selected again whether or not a specification was found, since the code
    // after this works on the document.
    s.select(documents::kWorkSlot);
    for (int i = 1; i <= rows_ + 1; ++i) {
        showText(QStringLiteral("상한") + n(i), sieveLimitText(spec_.row, i - 1, true, 1));
        showText(QStringLiteral("하한") + n(i), sieveLimitText(spec_.row, i - 1, false, 1));
    }
    shell::PubVar &g = pv();
    const QString heading = specHeading(spec_.row ? spec_.row->name : QString());
    g.var(sand(kind_) ? QStringLiteral("jjong") : QStringLiteral("JJong")) = heading;
    if (!sand(kind_))
        g.var(QStringLiteral("AAGG")) = table().onRow() ? table().text(u"agg") : QString();
    // The print limits stop at rows_, one short of the boxes above. SA and HA count from 0, so
    // sieve i reads element i - 1.
    for (int i = 1; i <= rows_; ++i) {
        const double sa = spec_.row ? spec_.row->SA[size_t(i - 1)] : 0.0;
        const double ha = spec_.row ? spec_.row->HA[size_t(i - 1)] : 0.0;
        // Whether a limit counts as given is decided from the pair, not from each number alone, so
        // both sides of a band follow the same answer.
        const QVariant upper = documents::limitValue(documents::bandGiven(sa, ha), sa);
        const QVariant lower = documents::limitValue(documents::bandGiven(sa, ha), ha);
        g.var(QStringLiteral("UPP")).setAt(i, upper);
        g.var(QStringLiteral("LOW")).setAt(i, lower);
        g.var(QStringLiteral("UPP") + n(i)) = upper;
        g.var(QStringLiteral("LOW") + n(i)) = lower;
    }
}

// Clears before checking for a record, so an empty table leaves the form blank. After that the
// order matters: both gradings need spec_, and the blend needs both gradings.
void BlendForm::compute()
{
    store::Cursor &c = table();
    clearResults();
    if (!c.onRow())
        return;
    if (sand(kind_)) {
        // The receipt period of a blend is its test day.
        setField(u"ndate", c.value(u"tdate"));
        setField(u"ndate1", c.value(u"tdate"));
    }
    lookUpSpec();
    gradeAggregate(0);
    gradeAggregate(1);
    골재그래프표시2();
}

// The short recompute for a change in the second aggregate: graded_[0] is reused as it stands,
// while the specification, the second grading and the blend are renewed. The save follows outside
// the guarded part.
void BlendForm::화면계산표시1()
{
    guardedCompute([this] {
        lookUpSpec();
        gradeAggregate(1);
        골재그래프표시2();
    });
    s_save();
}

// Index 0 and 1 become S1 and S2 for sand, G1 and G2 for gravel; the panels, share boxes and
// status messages all use these names.
QString BlendForm::aggregateName(int aggregate) const
{
    return (sand(kind_) ? QStringLiteral("S") : QStringLiteral("G")) + n(aggregate + 1);
}

// Grades one aggregate against the current spec_ and keeps the result in graded_[a], where the
// blend and the chart printing pick it up. The curve table is written in either case, so it does
// not keep the previous document's curve. Returns whether there was anything to grade.
bool BlendForm::gradeAggregate(int a)
{
    const GradingSheet sheet = sand(kind_) ? GradingSheet::Hapsung : GradingSheet::Hapsun25;
    const QList<CurveRow> fallback = sand(kind_) ? fineCurveTemplate() : coarseCurveTemplate();
    graded_[a] = gradeBlendPart(sheet, masses(a), spec_.row, readCurveTable(kCurveSlots[a], fallback));
    if (graded_[a]) {
        writeCurveTable(kCurveSlots[a], graded_[a]->curve);
    } else {
        // Without masses: the limits in its curve table, nothing passing.
        QList<CurveRow> curve = readCurveTable(kCurveSlots[a], fallback);
        for (int i = 0; i < curve.size(); ++i) {
            // Curve rows beyond the sieves, or all of them without a specification, get limits of
            // 0.
            curve[i].상한 = i < rows_ && spec_.row ? spec_.row->SA[size_t(i)] : 0.0;
            curve[i].하한 = i < rows_ && spec_.row ? spec_.row->HA[size_t(i)] : 0.0;
            curve[i].통과율 = 0;
        }
        writeCurveTable(kCurveSlots[a], curve);
    }
    showAggregate(a, graded_[a]);
    return graded_[a].has_value();
}

// Shows a grading or, given no result, blanks the same boxes and print values; clearResults()
// relies on that second use.
void BlendForm::showAggregate(int a, const std::optional<GradingResult> &r)
{
    // An aggregate without masses shows nothing; a graded one shows every sieve's passing
    // values, as the certificate prints them.
    BlendGrid *grid = grids_[a];
    const SeriesNames names = seriesNames(kind_, a);
    shell::PubVar &g = pv();
    showText(grid->sample(), r ? one(r->시료량) : QString());
    for (int i = 1; i <= rows_; ++i) {
        showText(grid->passing(i), r ? one(r->통과율.value(i - 1)) : QString());
        // The box shows the text trimmed, while the print variable below receives it with its
        // padding.
        showText(grid->through(i), r ? r->t.value(i - 1).trimmed() : QString());
        showText(grid->retained(i), r ? one(r->p.value(i - 1)) : QString());
        // Both branches are wrapped in QVariant so that a missing result prints as empty text and
        // not as 0; number and text have no common type otherwise.
        g.var(QString::fromUtf8(names.t) + n(i)) = r ? QVariant(r->t.value(i - 1)) : QVariant(QString());
        g.var(QString::fromUtf8(names.j) + n(i)) = r ? QVariant(r->j.value(i - 1)) : QVariant(QString());
        g.var(QString::fromUtf8(names.p) + n(i)) = r ? QVariant(r->p.value(i - 1)) : QVariant(QString());
    }
    grid->fmLabel()->setText(r ? r->fm : QString());
    g.var(QString::fromUtf8(names.fm)) = r ? r->fm : QString();
}

// Makes the blend from the two gradings in graded_. The old blend is cleared first, so when
// something is missing the form shows no blend at all instead of an outdated one.
void BlendForm::골재그래프표시2()
{
    clearBlend();
    // Blended only when the shares add up and every aggregate with a share was weighed; what
    // is missing is told once, in the status bar.
    const double bi = table().number(u"BI"), bi1 = table().number(u"BI1");
    const std::optional<QString> shortfall =
        blendShortfall(bi, bi1, graded_[0].has_value(), graded_[1].has_value(), aggregateName(0), aggregateName(1));
    if (shortfall) {
        // A message already standing in the status bar is not sent again, since this runs on each
        // recompute.
        if (shell::lastStatusNotice() != *shortfall)
            shell::statusNotice(*shortfall);
        told_ = *shortfall;
        return;
    }
    // Takes back only the message this form gave: if another one has replaced it meanwhile, that
    // one stays.
    if (!told_.isEmpty() && shell::lastStatusNotice() == told_)
        shell::statusNotice(QString());
    told_.clear();
    BlendInput in;
    in.sheet = sand(kind_) ? GradingSheet::Hapsung : GradingSheet::Hapsun25;
    // An aggregate without masses goes in as an empty list. That can happen only when its share
    // does not call for it, as with 100 : 0.
    in.first = graded_[0] ? graded_[0]->j : QList<double>{};
    in.second = graded_[1] ? graded_[1]->j : QList<double>{};
    in.BI = bi;
    in.BI1 = bi1;
    in.spec = spec_.row;
    in.curve = readCurveTable(kCurveSlots[2], sand(kind_) ? fineCurveTemplate() : coarseCurveTemplate());
    blend_ = blendGradings(in);
    writeCurveTable(kCurveSlots[2], blend_.curve);
    showBlend(blend_);
}

// Puts the blend into its boxes, print variables, verdict and curve. The print variables get the
// numbers themselves, the boxes the text made by one().
void BlendForm::showBlend(const GradingResult &r)
{
    const SeriesNames names = blendNames(kind_);
    shell::PubVar &g = pv();
    for (int i = 1; i <= rows_; ++i) {
        showText(blendBox(QStringLiteral("통과율") + n(i)), one(r.j.value(i - 1)));
        showText(blendBox(QStringLiteral("잔류율") + n(i)), one(r.p.value(i - 1)));
        g.var(QString::fromUtf8(names.j) + n(i)) = r.j.value(i - 1);
        g.var(QString::fromUtf8(names.p) + n(i)) = r.p.value(i - 1);
    }
    blendFm_->setText(r.fm);
    g.var(QString::fromUtf8(names.fm)) = r.fm;
    g.var(QStringLiteral("ptot")) = r.ptot;
    blendVerdict_->setText(r.ptot);
    g.var(QStringLiteral("체개수")) = r.체개수;
    const GradingSheet sheet = sand(kind_) ? GradingSheet::Hapsung : GradingSheet::Hapsun25;
    if (r.scalable) {
        curve_->draw(CurveMapping(sheet, r, ratio_), r.walked, r.pointRows);
    } else {
        // A blend whose passing has no range has no scale: the grid alone, 0 to 100 %.
        GradingResult grid = r;
        // The scale is set on a copy, so blend_ keeps the result as it was calculated. No points
        // are handed to the curve in this case.
        grid.scaleMax = 100;
        grid.scaleMin = 0;
        curve_->draw(CurveMapping(sheet, grid, ratio_), r.walked, {});
    }
}

// Blanks everything the blend fills, and also gen1 to gen3. Those hold the chart data of both
// aggregates too, so after any recompute 그래프인쇄() has to run again before they can be printed.
void BlendForm::clearBlend()
{
    blend_ = GradingResult{};
    curve_->clear();
    const SeriesNames names = blendNames(kind_);
    for (int i = 1; i <= rows_; ++i) {
        showText(blendBox(QStringLiteral("통과율") + n(i)), QString());
        showText(blendBox(QStringLiteral("잔류율") + n(i)), QString());
        pv().var(QString::fromUtf8(names.j) + n(i)) = QString();
        pv().var(QString::fromUtf8(names.p) + n(i)) = QString();
    }
    blendFm_->clear();
    pv().var(QString::fromUtf8(names.fm)) = QString();
    for (const char *v : {"gen1", "gen2", "gen3"})
        pv().var(QString::fromUtf8(v)) = QString();
    pv().var(QStringLiteral("ptot")) = QString();
    blendVerdict_->clear();
}

// Drops both gradings, the blend and the specification together. With spec_ empty the record
// number given to the limit boxes is 0, so compute() has to call lookUpSpec() before limits are
// shown or taken again.
void BlendForm::clearResults()
{
    for (int a = 0; a < 2; ++a) {
        graded_[a].reset();
        showAggregate(a, std::nullopt);
    }
    clearBlend();
    // No document, no specification: the limit boxes show and take nothing.
    spec_ = {};
    for (int i = 1; i <= rows_ + 1; ++i) {
        showText(QStringLiteral("상한") + n(i), QString());
        showText(QStringLiteral("하한") + n(i), QString());
    }
}

// Runs the back-calculation for one aggregate; it reads and writes through that aggregate's sheet,
// which also recomputes the form by regrade().
void BlendForm::GA_HAP(int aggregate)
{
    runBackCalculation(*sheets_[aggregate], pv().ddocuno.text());
}

// Hands the curves on for printing, from the gradings last calculated; nothing is recomputed here.
// An aggregate that was not graded, or a blend that was not made, writes an empty text and so
// replaces older chart data.
void BlendForm::그래프인쇄()
{
    const GradingSheet sheet = sand(kind_) ? GradingSheet::Hapsung : GradingSheet::Hapsun25;
    // The certificate takes them as gen1, gen2 and gen3 (first, second, blend).
    QString data[3];
    for (int a = 0; a < 2; ++a)
        data[a] = graded_[a] ? blendChartData(sheet, graded_[a]->curve) : QString();
    data[2] = blend_.chartData.value_or(QString());
    for (int k = 0; k < 3; ++k) {
        writeChartData(kCurveSlots[k], data[k]);
        pv().var(QStringLiteral("gen") + n(k + 1)) = data[k];
    }
}

// Copies the masses of a stored sand sieve test, chosen by the user from a list, into one
// aggregate of the blend. Needs a current blend record to write into.
void BlendForm::data_load(int aggregate)
{
    if (!sand(kind_) || !table().onRow())
        return;
    store::Session &s = session();
    store::Database *kdbf = s.database(spec().database);
    if (!kdbf)
        return;
    ensureNewgr5Table(*kdbf);
    // The first eight characters of the document number serve as the search key: the list is
    // positioned on a test whose own number begins with them.
    const QString day = text::trimBoth(pv().ddocuno.text()).left(8);
    store::Cursor &sieve = s.open(kImportSlot, *kdbf, QStringLiteral("NEWGR5"), QStringLiteral("newgr5_import"));
    // For the second sand the list is ordered by ndate; for the first it keeps the order in which
    // the table was opened.
    if (aggregate == 1)
        sieve.setOrder(store::Order::byFields({QStringLiteral("ndate")}));
    sieve.locateWhere([&day](const store::Cursor &c) {
        return text::trimBoth(c.text(u"docuno")).startsWith(day);
    });
    RecordBrowser browser(sieve,
                          {{QStringLiteral("docuno"), 20, QStringLiteral(" 서류번호 ")},
                           {QStringLiteral("lot"), 20, QStringLiteral(" LOT크기 ")},
                           {QStringLiteral("tdate"), 15, QStringLiteral(" 검사일자 ")}},
                          QStringLiteral(" >   잔골재 입도시험     < "), this);
    if (browser.browse()) {
        // All eight masses are read before the work slot is selected and before anything is
        // written, so the source record is finished with by the time the blend record changes.
        // Eight is the 7 sieves and the place after them, as in the blend's own table.
        QList<double> jr;
        for (int i = 1; i <= 8; ++i)
            jr << sieve.number(QStringLiteral("jr") + n(i));
        s.select(documents::kWorkSlot);
        for (int i = 1; i <= 8; ++i)
            setField(grids_[aggregate]->info().massPrefix + n(i), jr[i - 1]);
    }
    // Reached whether a test was chosen or the list was left without a choice: the import slot is
    // freed, the work slot is selected again, and the form is recomputed and refreshed. Without a
    // choice the masses stay as they were.
    s.close(kImportSlot);
    s.select(documents::kWorkSlot);
    화면계산표시();
    refreshForm();
}

}  // namespace vmz::aggregate
