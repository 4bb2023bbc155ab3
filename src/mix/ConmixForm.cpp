/*
 * Recomputes the specified mix of the current document and shows how its figures are derived, from
 * required strength through W/C and slump to the sand ratio and water tables. compute() settles
 * the series, runs the recompute, writes the found mix into the document and passes the outcome
 * through basisCalc() to 화면계산표시1(), which fills the report variables and the boxes. Boxes and
 * labels are tied to their values by name and index, so the name tables, buildControls() and the
 * display must stay in step. 전체배합인쇄() repeats the calculation for the mixes of one series and
 * prints them one by one, working through the same shared globals.
 */
#include "mix/ConmixForm.h"

#include "documents/FramedTestForm.h"
#include "documents/MixSelector.h"
#include "documents/form_factory.h"
#include "documents/document_prompts.h"
#include "mix/mix_data.h"
#include "mix/series_copies.h"
#include "printing/print_output.h"
#include "printing/report_driver.h"
#include "platform/text/compare_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/app_error.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::mix {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

namespace {

// The result row's boxes: report name, caption.
const char *const kResultBoxes[][2] = {{"CTW", "W/C"}, {"CTS", "S/A"}, {"D2", "G1"},  {"D3", "G2"},  {"D4", "G3"},
                                       {"DN", "S1"},   {"DC", "S2"},   {"DC1", "S3"}, {"CT", "C1"},  {"TH", "C2"},
                                       {"TN", "C3"},   {"TN1", "C4"},  {"WT", "W1"},  {"WT1", "W2"}};
// In the order of MixBasis::conditions, which is read by index. These are captions;
// conditionName() derives the box names from them.
const char *const kConditionBoxes[] = {"설계공기량", "설계 강도 ", "시멘트 강도", "시멘트밀도",
                                       "잔골재밀도", "골재 밀도",  "잔골재 조립율"};
// In the order of basis.sandRows, with the label numbered one higher: index 0 pairs the box psa
// with the label SA설명1.
const char *const kSandBoxes[] = {"psa", "smp", "wpc", "fmj", "dnnc1", "dssc1", "dkkc1", "saar"};
// The same pairing for basis.waterRows: index 5 is the box waar beside the label WA설명6.
const char *const kWaterBoxes[] = {"pwa", "wsmp", "dnnc", "wasa", "dssc", "waar"};

// Names of the form's own (beside the basis' report names and the engine's).
const char *const kOwnNames[] = {"HC", "SSLMP", "GGM", "G1", "G2", "G3", "G4", "S1", "S2", "BBJAT", "BBMOT"};

QString conditionName(int i)
{
    // Removes each space, so the caption "설계 강도 " gives the box name "설계강도". Binding and display
    // both go through here, which keeps the names equal.
    return QString::fromUtf8(kConditionBoxes[i]).remove(u' ');
}

documents::FormSpec conmixSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("conmix");
    spec.caption = QStringLiteral("규격별계산 근거 산출");
    spec.title = QStringLiteral("규격별계산 근거 산출");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    spec.datesFromNumber = false;
    spec.lotFromNumber = false;
    spec.errorGuard = false;  // its errors reach the error trap
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("규격명"), QStringLiteral("type"), 150},
                        {QStringLiteral("SNO"), QStringLiteral("sno"), 180},
                        {QStringLiteral("Header1"), QString(), 80}};
    return spec;
}

}  // namespace

store::TableDef conmixTableDef()
{
    // Besides the series and the mix code, the row keeps a copy of the mix's own values (gmax,
    // hcgd, slmp, type), which compute() rewrites whenever it finds the mix.
    return documents::testTable(QStringLiteral("conmix"),
                                {FieldDef::character("docuno", 10), FieldDef::character("msx", 3),
                                 FieldDef::numeric("sno", 4, 0), FieldDef::character("gmax", 3),
                                 FieldDef::numeric("hcgd", 5, 1), FieldDef::numeric("slmp", 4, 0),
                                 FieldDef::character("type", 20)});
}

ConmixForm::ConmixForm(store::Session &session, QWidget *parent) : documents::TestForm(conmixSpec(), session, parent)
{
    buildControls();
}

ConmixForm::~ConmixForm() = default;

void ConmixForm::buildControls()
{
    QWidget *b = body();
    // 853 pixels at most: the space between the ribbon and the status bar.
    resize(1440, 852);
    // The buttons under the left column: the quick-print controls go above and right of Qprint.
    constexpr int kButtonRow = 770;
    // The base form's controls are found by object name, and a name that isn't there is passed
    // over.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (QWidget *w = b->findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    grid()->setGeometry(8, 8, 540, 150);
    if (QWidget *w = b->findChild<QWidget *>(QStringLiteral("저장대기")))
        w->move(8, 650);
    // The specified mix waits for its own lock apart from the document.
    mixWait_ = new QWidget(b);
    // The label inside has the same object name as the form's own waiting label, so only its
    // parent tells the two apart. compute() hands this parent to the recompute.
    mixWait_->setObjectName(QStringLiteral("배합저장대기"));
    mixWait_->setGeometry(120, 650, 200, 22);
    auto *waiting = new QLabel(QStringLiteral("배합 저장 대기"), mixWait_);
    waiting->setObjectName(QStringLiteral("저장대기"));
    waiting->setGeometry(0, 0, 200, 22);
    ui::colourText(waiting, QColor(255, 0, 0));
    waiting->hide();

    const auto label = [b](const QString &text, const QRect &at) {
        ui::caption(text, at, b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    // A box with its caption label left of it.
    const auto place = [this](BoxBinding binding, const QRect &labelAt, const QRect &boxAt) {
        QWidget *box = bind(binding);
        box->setGeometry(boxAt);
        // bind() returns only the box, so the label that belongs to it is looked up by the box
        // pointer. A binding without a label just gets its box placed.
        for (const BoundBox &bb : boundBoxes())
            if (bb.edit == box && bb.label)
                bb.label->setGeometry(labelAt);
        return box;
    };

    place(BoxBinding::documentNumber(QStringLiteral("서 류 번 호 ")).named(QStringLiteral("서류번호")),
          QRect(8, 166, 80, 24), QRect(92, 166, 110, 24));
    label(QStringLiteral("규 격 명"), QRect(8, 194, 80, 24));
    (new documents::MixSelector(*this))->setGeometry(92, 194, 456, 26);

    // Seven rows, 28 pixels apart: the last starts at 230 + 6 * 28 = 398 and ends at 422, clear of
    // the result boxes that start at 436.
    for (int i = 0; i < 7; ++i)
        place(BoxBinding::result(QString(), QString::fromUtf8(kConditionBoxes[i])).named(conditionName(i)),
              QRect(8, 230 + i * 28, 110, 24), QRect(122, 230 + i * 28, 70, 24));

    // The result row and the admixture slots, ten to a line.
    for (int i = 0; i < 14; ++i) {
        // Seven boxes fill a line. Index 9, the box TH, falls in column 2 of the second line: left
        // 8 + 2 * 78 = 164, top 436 + 56 = 492, with its edit box 24 pixels lower.
        const int left = 8 + (i % 7) * 78, top = 436 + (i / 7) * 56;
        place(BoxBinding::result(QString(), QString::fromLatin1(kResultBoxes[i][1]))
                  .named(QString::fromLatin1(kResultBoxes[i][0])),
              QRect(left, top, 70, 22), QRect(left, top + 24, 70, 24));
    }
    // The slots form the third line, at 436 + 2 * 56 = 548. A1 to A4 are placeholder texts that
    // the display replaces with the slot names and clearResults() puts back.
    for (int k = 0; k < 4; ++k) {
        const int left = 8 + k * 78, top = 548;
        QLabel *name = bindLabel(QStringLiteral("A%1").arg(k + 1));
        name->setText(QStringLiteral("A%1").arg(k + 1));
        name->setGeometry(left, top, 70, 22);
        bind(BoxBinding::result(QString()).named(QStringLiteral("P_AD%1").arg(k + 1)))
            ->setGeometry(left, top + 24, 70, 24);
    }

    // The derivation on the right: required strength, W/C, slump, the two tables.
    const int lx = 560, lw = 760, bx = 1330, bw = 96;
    // y runs down the right column, and each block starts where the one before it ended. The
    // strength lines lie at 8, 34 and 60, W/C at 86, slump at 112, the sand title at 146 with its
    // rows from 172, and the water title at 388 with its rows from 414. A row added to a block
    // shifts all that follows it.
    int y = 8;
    for (int i = 1; i <= 3; ++i, y += 26)
        bindLabel(QStringLiteral("배합강도%1").arg(i))->setGeometry(lx, y, lw + bw, 24);
    bindLabel(QStringLiteral("WC식"))->setGeometry(lx, y, lw, 24);
    // Shows the same value as the result box CTW; the separate name lets both boxes exist on one
    // form.
    place(BoxBinding::result(QString(), QStringLiteral("W/C")).named(QStringLiteral("wcp")), QRect(bx - 40, y, 36, 24),
          QRect(bx, y, bw, 24));
    y += 26;
    bindLabel(QStringLiteral("슬럼프식"))->setGeometry(lx, y, lw, 24);
    y += 34;
    label(QStringLiteral("잔골재율(S/A)"), QRect(lx, y, 200, 24));
    y += 26;
    for (int i = 0; i < 8; ++i, y += 26) {
        bindLabel(QStringLiteral("SA설명%1").arg(i + 1))->setGeometry(lx, y, lw, 24);
        bind(BoxBinding::result(QString()).named(QString::fromLatin1(kSandBoxes[i])))->setGeometry(bx, y, bw, 24);
    }
    y += 8;
    label(QStringLiteral("단위수량(W)"), QRect(lx, y, 200, 24));
    y += 26;
    for (int i = 0; i < 6; ++i, y += 26) {
        bindLabel(QStringLiteral("WA설명%1").arg(i + 1))->setGeometry(lx, y, lw, 24);
        bind(BoxBinding::result(QString()).named(QString::fromLatin1(kWaterBoxes[i])))->setGeometry(bx, y, bw, 24);
    }

    // The all-mix print's controls stay hidden.
    QLabel *seriesLabel = new QLabel(QStringLiteral("번배합"), b);
    seriesLabel->setObjectName(QStringLiteral("번배합"));
    seriesLabel->hide();
    seriesBox_ = new QLineEdit(QStringLiteral("1"), b);
    seriesBox_->setObjectName(QStringLiteral("전체배합계열"));
    seriesBox_->hide();
    allMix_ = new QCheckBox(QStringLiteral("전체배합인쇄"), b);
    allMix_->setObjectName(QStringLiteral("전체배합인쇄"));
    allMix_->hide();
    // Finishing the series box starts the print only while the check box is ticked, and the print
    // unticks it once its question is answered.
    connect(seriesBox_, &QLineEdit::editingFinished, this, [this] {
        if (allMix_->isChecked())
            전체배합인쇄();
    });
}

// --- load and release ------------------------------------------------------------------------

void ConmixForm::declareReportVariables()
{
    // Names that are already fixed members of the shared variables are not declared again. The
    // comparison ignores case, so a name that differs only in case counts as fixed.
    const std::vector<QString> fixed = pv().fixedNames();
    const auto isFixed = [&](const QString &name) {
        return std::any_of(fixed.begin(), fixed.end(),
                           [&](const QString &f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
    };
    QStringList names = basisNames();
    for (const char *name : kOwnNames)
        names << QString::fromLatin1(name);
    for (const QString &name : names)
        if (!isFixed(name))
            declareReportVariable(name);
    // These start from the number 0 whether they were declared just now or not. HC, SSLMP and GGM
    // get their values mix by mix in 전체배합인쇄().
    for (const char *name : {"BBJAT", "BBMOT", "G1", "G2", "G3", "G4", "S1", "S2"})
        pv().var(QString::fromLatin1(name)) = 0;
}

void ConmixForm::openAuxiliaryTables()
{
    // The table is ensured only when the session has the form's database; otherwise this step does
    // nothing.
    if (store::Database *db = session().database(spec().database))
        documents::FramedTestForm::ensureTable(*db, conmixTableDef());
}

void ConmixForm::releaseAuxiliaryTables()
{
    // The shared variables outlive the form, so the mix names are released and work is reset as
    // the form lets go.
    releaseMixNames();
    pv().work = 0;
}

// --- the recompute ---------------------------------------------------------------------------

void ConmixForm::compute()
{
    store::Session &s = session();
    store::Cursor &doc = table();
    shell::PubVar &g = pv();
    // The document the form opens on: without a series it belongs to series 1.
    if (!openedOn_) {
        openedOn_ = true;
        if (text::trimBoth(doc.text(u"msx")).isEmpty())
            setField(u"msx", QStringLiteral("1"));
    }
    // Only the first compute writes a missing series into the document. Later an empty msx is
    // still calculated as series 1, but the field is left as it is.
    QString series = text::trimBoth(doc.text(u"msx"));
    if (series.isEmpty())
        series = QStringLiteral("1");
    const double code = doc.number(u"sno");
    g.mmsx = series;

    const SpecifiedMixRun run = recomputeSpecifiedMix(series, code, conmixLogPath(), mixWait_);
    // The work slot is selected again before the branches below, so it is current whether or not
    // the mix was found.
    s.select(documents::kWorkSlot);
    // A mix that isn't found leaves the document's fields untouched and clears only what is shown.
    if (!run.found) {
        clearResults();
        return;
    }
    // The code is written back from the run together with the mix's values, so the document agrees
    // with the mix that was really calculated.
    setField(u"sno", run.code);
    setField(u"gmax", run.gmax);
    setField(u"hcgd", run.hcgd);
    setField(u"slmp", run.slmp);
    setField(u"type", run.type);
    const MixResult &result = run.result;
    // A refused calculation still belongs to a found mix: the fields above stay written, and only
    // the derived figures are cleared.
    if (result.refused()) {
        clearResults();
        return;
    }

    BasisInput in;
    in.ggm = run.gmax;
    in.hc = run.hcgd;
    in.sslmp = run.slmp;
    in.series = conditionsFromGlobals();
    // Looks the name up without assuming it exists; a missing one reads as 0.
    const auto global = [&g](const QString &name) {
        const shell::Var *v = g.find(name);
        return v ? v->number() : 0.0;
    };
    // The globals count from 1 and the arrays from 0, so k = 0 takes ggjong1 and ggbiju1.
    for (int k = 0; k < 4; ++k) {
        in.ggjong[size_t(k)] = global(QStringLiteral("ggjong%1").arg(k + 1));
        in.ggbiju[size_t(k)] = global(QStringLiteral("ggbiju%1").arg(k + 1));
    }
    // ft1, ft2 and ft3 are handed over only when they are set; otherwise the input keeps its own
    // initial value, which is not the same as passing a 0.
    if (g.ft1.isSet())
        in.ft1 = g.ft1.number();
    if (g.ft2.isSet())
        in.ft2 = g.ft2.number();
    if (g.ft3.isSet())
        in.ft3 = g.ft3.number();
    화면계산표시1(basisCalc(result, in));
}

void ConmixForm::화면계산표시1(const MixBasis &basis)
{
    // The basis is kept in the form, and its values also go to the shared variables under the same
    // names, so the report and the screen draw on one calculation.
    basis_ = basis;
    shell::PubVar &g = pv();
    for (const auto &[name, value] : basis.reportValues())
        g.var(name) = value;
    for (int i = 0; i < 7; ++i)
        showText(conditionName(i), basis.conditions[size_t(i)]);
    // Labels are found by the names given in buildControls(); one that is missing is skipped.
    for (int i = 0; i < 3; ++i)
        if (QLabel *l = findChild<QLabel *>(QStringLiteral("배합강도%1").arg(i + 1)))
            l->setText(basis.strengthLines[size_t(i)]);
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("WC식")))
        l->setText(basis.wcLine);
    showText(QStringLiteral("wcp"), basis.result(QStringLiteral("CTW")));
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("슬럼프식")))
        l->setText(basis.slumpLine);
    for (int i = 0; i < 8; ++i) {
        if (QLabel *l = findChild<QLabel *>(QStringLiteral("SA설명%1").arg(i + 1)))
            l->setText(basis.sandRows[size_t(i)].caption);
        showText(QString::fromLatin1(kSandBoxes[i]), basis.sandRows[size_t(i)].box);
    }
    for (int i = 0; i < 6; ++i) {
        if (QLabel *l = findChild<QLabel *>(QStringLiteral("WA설명%1").arg(i + 1)))
            l->setText(basis.waterRows[size_t(i)].caption);
        showText(QString::fromLatin1(kWaterBoxes[i]), basis.waterRows[size_t(i)].box);
    }
    // The first entry of each pair is both the box name and the key of the result, so a renamed
    // box needs the same name in the basis.
    for (const auto &box : kResultBoxes)
        showText(QString::fromLatin1(box[0]), basis.result(QString::fromLatin1(box[0])));
    for (size_t k = 0; k < 4; ++k) {
        // Replaces the placeholder A1 to A4 with the name of what the slot holds.
        if (QLabel *l = findChild<QLabel *>(QStringLiteral("A%1").arg(k + 1)))
            l->setText(basis.slotNames[k]);
        showText(QStringLiteral("P_AD%1").arg(k + 1), numberText(basis.slotQuantities[k], 4, 2));
    }
}

void ConmixForm::전체배합인쇄()
{
    const QString series = seriesBox_->text();
    const documents::Answer answer = documents::documentPrompter().ask(
        this, QStringLiteral("전체배합인쇄"), series + QStringLiteral("번 배합을 전체 인쇄 하시겠습니까? "),
        documents::Answer::No);
    // The tick is taken back for either answer, so each run has to be asked for anew. No is the
    // default answer.
    allMix_->setChecked(false);
    if (answer != documents::Answer::Yes)
        return;
    store::Session &s = session();
    shell::PubVar &g = pv();

    // 1. The form's print settings row, made when missing; the top margin of its printer type.
    const QString key = spec().name.toUpper();
    store::Cursor &seo = s.slot(40);
    // Takes the first row whose name begins with the form's name in capitals, CONMIX, ignoring
    // case.
    if (!seo.locateWhere([&key](const store::Cursor &c) {
            return text::trimBoth(c.text(u"seo")).startsWith(key, Qt::CaseInsensitive);
        })) {
        seo.append();
        seo.setValue(u"seo", key);
        seo.setValue(u"prt_type", 1);
        seo.setValue(u"t1_margin", 8000);
        seo.commit();
    }
    // The row just found or appended is still current here. For a new row prt_type is 1, so the
    // margin is its t1_margin of 8000.
    const int margin = int(seo.number(seo.number(u"prt_type") == 1 ? u"t1_margin" : u"t2_margin"));

    // 3. The working layout, moved up by the margin.
    report::Layout layout =
        printing::prepareDriverLayout(QStringLiteral("print"), spec().name, printing::jobPatch(key, false));
    // Takes the margin out of the layout: a band of objcode 1 loses that height but never drops
    // below 0, and the other objects move up by the same amount. With a margin of 8000, a band of
    // 10000 becomes 2000, one of 6000 becomes 0, and an object at 12500 moves to 4500. Other bands
    // and the settings record stay as they are.
    for (report::Record &r : layout.records) {
        if (r.isBand()) {
            if (r.objcode == 1)
                r.height = std::max(0, r.height - margin);
        } else if (r.objtype != report::kSettings) {
            r.vpos -= margin;
        }
    }
    layout.save(printing::workingLayoutPath());

    // 4, 5. The series' copies; each mix proportioned into its own row and printed with its basis.
    g.mmsx = series;
    const SeriesLoad load = db_mix1(series);
    if (!load.refused) {
        store::Cursor &mixes = s.slot(kSeriesMixSlot);
        for (bool on = mixes.first(); on;) {
            // The record number is kept so that the cursor can be put back after the calculation.
            // Both the printed row and the step to the next mix depend on that position.
            const qint64 recno = mixes.recno();
            const QString ggm = text::trimBoth(mixes.text(u"gmax"));
            const double hc = mixes.number(u"hcgd"), slump = mixes.number(u"slmp");
            g.var(QStringLiteral("GGM")) = ggm;
            g.var(QStringLiteral("HC")) = hc;
            g.var(QStringLiteral("SSLMP")) = slump;
            const OlderResult r = runGaesan11(load, ggm, hc, slump);
            mixes.go(recno);
            // A mix whose gravel has no match is passed over, and the loop goes on with the next
            // one.
            if (r.gravelMatched) {
                BasisInput in;
                in.ggm = ggm;
                in.hc = hc;
                in.sslmp = slump;
                in.series = conditionsFromGlobals();
                for (int k = 0; k < 4; ++k) {
                    const shell::Var *size = g.find(QStringLiteral("ggjong%1").arg(k + 1));
                    const shell::Var *density = g.find(QStringLiteral("ggbiju%1").arg(k + 1));
                    in.ggjong[size_t(k)] = size ? size->number() : 0;
                    in.ggbiju[size_t(k)] = density ? density->number() : 0;
                }
                // The report reads these shared variables, so they must hold this mix's basis
                // before the print starts.
                for (const auto &[name, value] : basisCalc(r.result, in).reportValues())
                    g.var(name) = value;
                // The row set holds just this one record, so each mix goes out as a report of its
                // own.
                printing::CursorRows rows(mixes, {recno});
                printing::runReport(layout, &rows, printing::RunRequest{printing::kPrinter, false});
            }
            on = mixes.next();
        }
    }
    // The loop has left mmsx and the report variables at the printed mixes, so the work slot is
    // selected again and the form's display is run anew.
    s.select(documents::kWorkSlot);
    화면계산표시();
}

void ConmixForm::clearResults()
{
    // The stored basis is emptied along with the screen, so no figures of an earlier mix remain in
    // basis_. The slot labels return to A1 to A4 because they may still carry that mix's names.
    basis_ = MixBasis{};
    clearShownResults();
    for (int k = 1; k <= 4; ++k)
        if (QLabel *l = findChild<QLabel *>(QStringLiteral("A%1").arg(k)))
            l->setText(QStringLiteral("A%1").arg(k));
}

void registerConmixForm()
{
    // This name is the same as spec.name, which also picks the print layout and the settings row.
    documents::registerTestForm<ConmixForm>(QStringLiteral("conmix"));
}

}  // namespace vmz::mix
