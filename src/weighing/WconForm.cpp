/*
 * Runs the weighing log form over WCON, where each row is one truck load, and defines the table
 * itself. The constructor binds the boxes to the row's fields; openAuxiliaryTables() then brings
 * in the tolerance table and the result table that the grid shows. compute() takes the current row
 * through the field-mix correction and judgeLoad(), then writes the outcome to the row, to the
 * shared report arrays and to the grid. Apart from the form, 계량데이타입력() turns ticked batch rows
 * into a new load, and registerWconForm() hooks the form, that entry and a print rule into the
 * program.
 */
#include "weighing/WconForm.h"

#include "documents/BatchPage.h"
#include "documents/form_factory.h"
#include "documents/limit_tables.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "printing/report_driver.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "weighing/GiDongForm.h"
#include "weighing/batch_import.h"
#include "weighing/weighing_tolerances.h"

#include <QApplication>
#include <QLabel>

#include <QDir>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kGridSlot = 21;
constexpr int kLeft = 480;
constexpr int kButtonRow = 776;
const QString kCaption = QStringLiteral("재료계량공정");

QString n(int i)
{
    return QString::number(i);
}

// This is the working directory of the process, not the folder of the executable, so the tables
// opened through it depend on where the program was started.
QString programFolder()
{
    return QDir::currentPath();
}

documents::FieldMixHostSpec wconSpec()
{
    documents::FieldMixHostSpec h;
    documents::FormSpec &f = h.form;
    f.name = QStringLiteral("wcon");
    f.caption = kCaption;
    f.title = QStringLiteral("재료계량공정관리일지");
    f.검사종류 = 2;
    f.prt_jong = 2;
    f.mde_use = 1;
    f.multiRow = true;
    f.limitEditor = QStringLiteral("GiDong");
    h.table = wconTableDef();
    h.weighing = true;
    h.reportVariables = {QStringLiteral("ttime")};
    return h;
}

// The mixing-time limits are a pair: the lower never above the upper.
QString mixingLimitProblem(const store::Cursor &row, bool lower, const QString &typed)
{
    // The typed limit is held against the other one stored in the row. With jt 60, a typed ut of
    // 70 is refused and 60 is accepted. An upper limit of 0 counts as not set: any lower limit
    // passes beside it, and typing 0 as the upper one is accepted. Without a current row the other
    // limit is taken as 0. An empty result means the value is accepted.
    const double value = text::leadingNumber(typed);
    const double other = row.onRow() ? row.number(lower ? u"jt" : u"ut") : 0.0;
    if (lower ? (other != 0 && value > other) : (value != 0 && value < other))
        return QStringLiteral("혼합시간: 기준치 이상이 이하보다 클 수 없습니다.");
    return QString();
}

}  // namespace

store::TableDef wconTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("nap", 40),    FieldDef::character("nap_code", 4),
                      FieldDef::character("hjang", 40),  FieldDef::character("man", 20),    FieldDef::character("m_code", 3),
                      FieldDef::character("hman", 20),   FieldDef::character("h_code", 3),  FieldDef::character("time", 5),
                      FieldDef::numeric("bp", 1),        FieldDef::numeric("hon", 1)};
    for (const FieldDef &d : documents::fieldMixFields())
        if (!text::sameName(d.name, u"ad"))  // here ad is the weighed first admixture
            f << d;
    // compute() reads the weighed quantities by these same wconField names, so the item list
    // decides both the columns and the input of the judgement.
    for (const WeighingItem &item : weighingItems())
        f << FieldDef::numeric(item.wconField, 9, 2);
    for (int i = 1; i <= kItemCount; ++i)
        f << FieldDef::character(QStringLiteral("ss") + n(i), 6);
    // Each load's errors and verdicts, for the print of every load of a document.
    for (int i = 1; i <= kItemCount; ++i)
        f << FieldDef::character(QStringLiteral("er") + n(i), 4) << FieldDef::character(QStringLiteral("pa") + n(i), 8);
    f << FieldDef::numeric("giut", 10, 2) << FieldDef::numeric("dwi", 9, 1) << FieldDef::numeric("err", 6, 1)
      << FieldDef::numeric("ut", 4) << FieldDef::numeric("jt", 4) << FieldDef::numeric("t", 4)
      << FieldDef::character("jopa", 6) << FieldDef::character("tpa", 6);
    // The four places for admixtures on the print; compute() fills them from LoadResult::print at
    // each recompute.
    for (int j = 1; j <= 4; ++j)
        f << FieldDef::character(QStringLiteral("ad_chk") + n(j), 2) << FieldDef::character(QStringLiteral("p_ss") + n(j), 6)
          << FieldDef::numeric(QStringLiteral("p_gi") + n(j), 8, 2) << FieldDef::numeric(QStringLiteral("p_ee") + n(j), 6)
          << FieldDef::character(QStringLiteral("p_pan") + n(j), 8) << FieldDef::character(QStringLiteral("p_o") + n(j), 10)
          << FieldDef::numeric(QStringLiteral("p_ge") + n(j), 9, 2);
    // Ten notes, o13 to o22, which compute() hands to judgeLoad() beside the ten dilutions.
    for (int i = 13; i <= 22; ++i)
        f << FieldDef::character(QStringLiteral("o") + n(i), 10);
    for (int i = 1; i <= 20; ++i)
        f << FieldDef::numeric(QStringLiteral("gi") + n(i), 5, 1);
    // The admixture rows 19 to 27 of the older library (AD7 to AD15) keep what lies beyond
    // the weighing items: the set quantities 24-27, the weighed AD11-AD15 (ad10-ad14), the
    // corrections 23-27, the criteria 21-27 and the verdicts 19-27. Nothing here reads them.
    for (int i = kItemCount + 1; i <= 27; ++i)
        f << FieldDef::character(QStringLiteral("ss") + n(i), 6);
    for (int i = 10; i <= 14; ++i)
        f << FieldDef::numeric(QStringLiteral("ad") + n(i), 9, 2);
    for (int i = 23; i <= 27; ++i)
        f << FieldDef::character(QStringLiteral("o") + n(i), 10);
    for (int i = 21; i <= 27; ++i)
        f << FieldDef::numeric(QStringLiteral("gi") + n(i), 5, 1);
    for (int i = 19; i <= 27; ++i)
        f << FieldDef::character(QStringLiteral("pan") + n(i), 8);
    return store::TableDef(QStringLiteral("WCON"), f);
}

WconForm::WconForm(store::Session &session, QWidget *parent) : WeighingHost(wconSpec(), session, parent)
{
    resize(1440, 852);
    // grid() belongs to the host and ends at x 472, just left of kLeft; grid_ is the separate
    // result grid made further down.
    grid()->setGeometry(8, 8, 464, 440);
    QWidget *b = body();
    const auto caption = [&](const QString &text, int x, int y, int w = 80) {
        ui::caption(text, QRect(x, y, w, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    placeHeader();

    // The load: time, volume, line, sludge and recycled water.
    int y = 100;
    // Given to the boxes of the mixing time and its limits, so that a click on one recomputes as
    // well.
    const auto recompute = [this] { 화면계산표시(); };
    caption(QStringLiteral("혼합시각"), kLeft, y);
    bind(BoxBinding::plain(QStringLiteral("time")).named(QStringLiteral("혼합시각")).asTime())->setGeometry(kLeft + 84, y, 60, 24);
    caption(QStringLiteral("용      량"), kLeft + 160, y);
    bind(BoxBinding::input(QStringLiteral("m3")).named(QStringLiteral("용량")).withMask(QStringLiteral("99.99")).withoutSign())
        ->setGeometry(kLeft + 244, y, 60, 24);
    placeLine(QStringLiteral("Combo4"), kLeft + 320, y);
    caption(QStringLiteral("슬러지농도(%)"), kLeft + 500, y, 100);
    bind(BoxBinding::plain(QStringLiteral("slug")).named(QStringLiteral("슬러지농도")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 604, y, 60, 24);
    caption(QStringLiteral("회수수사용비율(%)"), kLeft + 680, y, 120);
    bind(BoxBinding::input(QStringLiteral("susu1")).named(QStringLiteral("회수수사용비율")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 804, y, 60, 24);

    y += 32;
    placeMoistureBoxes(QPoint(kLeft, y), true);
    caption(QStringLiteral("혼화제 희석율"), kLeft + 360, y, 100);
    // Nine dilutions, five to a line: hmult is captioned AD1, hmult1 AD2 and hmult8 AD9. The
    // sixth, hmult5, starts the second line. The caption number is therefore one above the field's
    // number.
    for (int k = 0; k <= 8; ++k) {
        const QString field = k == 0 ? QStringLiteral("hmult") : QStringLiteral("hmult") + n(k);
        const QString name = k == 0 ? QStringLiteral("표준제") : QStringLiteral("혼화제") + n(k);
        const int x = kLeft + 360 + (k % 5) * 110, row = y + 28 + (k / 5) * 28;
        caption(QStringLiteral("AD") + n(k + 1), x, row, 34);
        bind(BoxBinding::input(field).named(name).withMask(QStringLiteral("9.99")).withoutSign())->setGeometry(x + 36, row, 60, 24);
    }

    y += 96;
    caption(QStringLiteral("혼  합  질  량"), kLeft, y, 90);
    bind(BoxBinding::result(QStringLiteral("dwi")).named(QStringLiteral("Text37")).withDecimals(1).blankWhenZero())->setGeometry(kLeft + 94, y, 80, 24);
    caption(QStringLiteral("혼합시간"), kLeft + 190, y);
    bind(BoxBinding::input(QStringLiteral("t")).named(QStringLiteral("혼합시간")).withMask(QStringLiteral("9999")).withoutSign().blankWhenZero().clicked(recompute))
        ->setGeometry(kLeft + 274, y, 50, 24);
    caption(QStringLiteral("혼합시간 기준치"), kLeft + 340, y, 110);
    bind(BoxBinding::input(QStringLiteral("ut"))
             .named(QStringLiteral("혼합기준1"))
             .withMask(QStringLiteral("9999"))
             .withoutSign()
             .blankWhenZero()
             .clicked(recompute)
             .checkedBy([this](const QString &typed) { return mixingLimitProblem(table(), true, typed); }))
        ->setGeometry(kLeft + 454, y, 50, 24);
    // "혼합시간 기준치 [ ] 이상 [ ] 이하": one caption for both bounds.
    ui::setVisibleName(findChild<QWidget *>(QStringLiteral("혼합기준1")), QStringLiteral("혼합시간 기준치 하한"));
    caption(QStringLiteral("이상"), kLeft + 508, y, 30);
    // Same check as for ut with the roles exchanged, so the pair holds whichever limit is typed
    // last.
    bind(BoxBinding::input(QStringLiteral("jt"))
             .named(QStringLiteral("혼합기준2"))
             .withMask(QStringLiteral("9999"))
             .withoutSign()
             .blankWhenZero()
             .clicked(recompute)
             .checkedBy([this](const QString &typed) { return mixingLimitProblem(table(), false, typed); }))
        ->setGeometry(kLeft + 544, y, 50, 24);
    ui::setVisibleName(findChild<QWidget *>(QStringLiteral("혼합기준2")), QStringLiteral("혼합시간 기준치 상한"));
    caption(QStringLiteral("이하"), kLeft + 598, y, 30);
    // The mixing time's verdict beside its limits; the load's verdict after it, as the print
    // gives both.
    caption(QStringLiteral("판정"), kLeft + 640, y, 40);
    bindLabel(QStringLiteral("시간판정"))->setGeometry(kLeft + 684, y, 60, 24);
    caption(QStringLiteral("종합판정"), kLeft + 760, y, 70);
    bindLabel(QStringLiteral("종합판정"))->setGeometry(kLeft + 834, y, 80, 24);

    y += 34;
    // grid_ is null until here, and the methods that open, release and fill the result table use
    // it without a test, so they must run after the constructor.
    grid_ = new ResultGrid(GridHost::Wcon, b);
    grid_->setGeometry(kLeft, y, 21 * 40 + 4, 8 * ResultGrid::kRowHeight + ResultGrid::kHeaderHeight);

    // Moves below the result grid by 8 * 22 + 36 = 212, from 262 to 474. The figures are written
    // out, so a change to the row or header height of ResultGrid must be carried over by hand.
    y += 8 * 22 + 36;
    // The load's totals, as the print gives them: the weighed sum, and its error against the
    // total target, blank while the load has no target (an error of 0 is a load on target).
    caption(QStringLiteral("계량합계"), kLeft, y, 70);
    bind(BoxBinding::result(QStringLiteral("giut")).named(QStringLiteral("계량합계")).withDecimals(1).blankWhenZero())
        ->setGeometry(kLeft + 74, y, 90, 24);
    caption(QStringLiteral("오차(%)"), kLeft + 190, y, 60);
    bind(BoxBinding::result(QStringLiteral("err"))
             .named(QStringLiteral("오차"))
             .withDecimals(1)
             .blankWhenZeroUnless([this] { return table().onRow() && table().number(u"dwi") != 0; }))
        ->setGeometry(kLeft + 254, y, 70, 24);

    gradingFrame()->setGeometry(8, 490, 470, 150);
    // Right of the quick-print controls, which stand over the buttons on the left ("선택"
    // ends at 852).
    plantFrame()->setGeometry(860, y, 572, kButtonRow - y - 8);

    placeButtonRow(kButtonRow);
    // The host may have made no such notice; then there is nothing to move.
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 456);
    placeContinuousInputNote(QRect(8, 650, 400, 24));
    takeWeighedCells(kCaption, wconWeighedFields());
}

void WconForm::declareReportVariables()
{
    // The host's own variables are declared first, then seven arrays of 25 places. compute()
    // writes places 1 to kItemCount of su, er, pa, oc and ge, so kItemCount must not exceed 25.
    FieldMixHost::declareReportVariables();
    for (const char *name : {"su", "er", "pa", "oc", "ge", "gi", "EE1"}) {
        declareReportVariable(QString::fromUtf8(name));
        pv().var(QString::fromUtf8(name)).dimension(25);
    }
}

void WconForm::openAuxiliaryTables()
{
    // The host's tables come first, then the limits that compute() cannot do without, then the
    // result table shown in the grid.
    FieldMixHost::openAuxiliaryTables();
    openTolerances(session(), programFolder(), documents::limitSeedFolder());
    grid_->bind(&openResultTable(session(), programFolder(), kGridSlot, false));
    // The result grid is as wide as its figures need: the form holds it with its margin and
    // frame.
    resize(std::max(width(), kLeft + grid_->width() + 10), height());
    // Leaves the work slot selected, whichever slot the opens above selected.
    session().select(documents::kWorkSlot);
}

void WconForm::releaseAuxiliaryTables()
{
    // The grid lets go of the cursor before its table is closed; otherwise it would still point to
    // a closed table.
    grid_->bind(nullptr);
    if (session().isOpen(kGridSlot))
        session().close(kGridSlot);
    // The editors over dong1 go first: the limits are this form's while it is open, and the
    // slot is another form's to use after it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<GiDongForm *>(w))
            editor->close();
    // Closes the slot only when dong1 is what stands in it.
    if (session().slotOf(kToleranceAlias) == kToleranceSlot)
        session().close(kToleranceSlot);
    // The host's tables go last, the reverse of the order of opening.
    FieldMixHost::releaseAuxiliaryTables();
}

void WconForm::compute()
{
    auto &g = pv();
    store::Cursor &c = table();
    // The report's time and the shared mmsx and ssno follow the current row. 계량데이타입력() later takes
    // msx for a new load from mmsx.
    g.var(QStringLiteral("ttime")) = c.text(u"time");
    g.mmsx = c.text(u"msx").trimmed();
    g.ssno = c.number(u"sno");
    const documents::fieldmix::Result mix = runFieldMix(2);
    // Selects the work slot again after the field-mix run.
    session().select(documents::kWorkSlot);

    LoadInput in;
    // The mix result counts items from 1, LoadInput from 0: item 1 goes from o_sibang[1] to
    // specified[0].
    for (int i = 1; i <= kItemCount; ++i) {
        in.specified[size_t(i - 1)] = mix.o_sibang[size_t(i)];
        in.field[size_t(i - 1)] = mix.h1_sibang[size_t(i)];
        in.weighed[size_t(i - 1)] = c.number(weighingItem(i).wconField);
    }
    in.m3 = c.number(u"m3");
    in.slug = c.number(u"slug");
    // Ten pairs of dilution and note: k 0 reads hmult and o13, k 1 reads hmult1 and o14, k 9 reads
    // hmult9 and o22.
    for (int k = 0; k < 10; ++k) {
        in.dilution[size_t(k)] = c.number(k == 0 ? QStringLiteral("hmult") : QStringLiteral("hmult") + n(k));
        in.notes[size_t(k)] = c.text(QStringLiteral("o") + n(k + 13)).trimmed();
    }
    in.t = c.number(u"t");
    in.ut = c.number(u"ut");
    in.jt = c.number(u"jt");
    store::Cursor *dong1 = session().find(kToleranceAlias);
    // Without limits no load can be judged. The throw comes before the setField() calls below, so
    // the judgement fields of the row are not half written.
    if (!dong1)
        throw store::StoreError(QStringLiteral("dong1: 오차율 기준치 테이블이 열려 있지 않습니다"));
    // Read afresh at each recompute, so a limit changed in dong1 counts from the next one on.
    const Tolerances limits = readTolerances(*dong1);
    const LoadResult r = judgeLoad(in, limits);

    std::array<ItemTexts, kItemCount> texts;
    // Each item's texts go three ways: ss, er and pa into the row, all five into the report arrays
    // at place i, counted from 1, and all five into texts for the grid. The texts oc and ge have
    // no field stored here.
    for (int i = 1; i <= kItemCount; ++i) {
        const ItemResult &item = r.items[size_t(i - 1)];
        setField(QStringLiteral("ss") + n(i), item.su);
        setField(QStringLiteral("er") + n(i), item.er);
        setField(QStringLiteral("pa") + n(i), item.pa);
        for (const auto &[name, value] : {std::pair{"su", item.su}, {"ge", item.ge}, {"er", item.er}, {"oc", item.oc},
                                          {"pa", item.pa}})
            g.var(QString::fromLatin1(name)).setAt(i, value);
        // ItemTexts is filled by position, in another order than the list above: su, er, oc, ge,
        // pa. Exchanging two of them would put texts in the wrong grid rows without any error.
        texts[size_t(i - 1)] = {item.su, item.er, item.oc, item.ge, item.pa};
    }
    // These totals are stored in the row; the result boxes for giut, dwi and err are bound to the
    // same fields.
    setField(u"giut", r.giut);
    setField(u"dwi", r.totalTarget);
    setField(u"err", r.err);
    setField(u"jopa", r.jopa);
    setField(u"tpa", r.tpa);
    for (int j = 1; j <= 4; ++j) {
        const AdmixturePrintSlot &p = r.print[size_t(j - 1)];
        setField(QStringLiteral("ad_chk") + n(j), p.ad_chk);
        setField(QStringLiteral("p_ss") + n(j), p.p_ss);
        setField(QStringLiteral("p_pan") + n(j), p.p_pan);
        setField(QStringLiteral("p_o") + n(j), p.p_o);
        setField(QStringLiteral("p_gi") + n(j), 0.0);
        setField(QStringLiteral("p_ee") + n(j), p.p_ee);
        setField(QStringLiteral("p_ge") + n(j), p.p_ge);
    }
    // The two labels take their text straight from the result, found by object name; a label that
    // is not there is passed over.
    for (const auto &[label, verdict] : {std::pair{"시간판정", r.jopa}, {"종합판정", r.tpa}})
        if (auto *shown = findChild<QLabel *>(QString::fromUtf8(label)))
            shown->setText(verdict);
    // Unlike dong1, the result table may be absent: the row, the report arrays and the labels are
    // filled all the same and only the grid is left alone.
    if (store::Cursor *rows = session().find(kResultAlias)) {
        fillResultGrid(*rows, texts, limits, GridHost::Wcon);
        grid_->refresh();
    }
    // Callers get the work slot back as the selected one after the result table was filled.
    session().select(documents::kWorkSlot);
}

void WconForm::clearResults()
{
    clearShownResults();
    clearResultGridShown();
    // Empties the same five arrays and places that compute() fills, so that a report does not pick
    // up the texts of the load shown before.
    for (const char *name : {"su", "er", "pa", "oc", "ge"})
        for (int i = 1; i <= kItemCount; ++i)
            pv().var(QString::fromUtf8(name)).setAt(i, QString());
}

void 계량데이타입력(store::Session &session, const QDate &)
{
    const QString title = QStringLiteral("계량값입력");
    // Needs both the batch table and the work table open; otherwise it returns without a message.
    if (!session.isOpen(documents::kBatchWorkSlot) || !session.isOpen(documents::kWorkSlot))
        return;
    store::Cursor &batches = session.slot(documents::kBatchWorkSlot);
    store::Cursor &work = session.slot(documents::kWorkSlot);
    QList<QVariantMap> ticked;
    // The scan below moves the batch cursor, so its place is kept for the case that nothing is
    // ticked.
    const qint64 keep = batches.recno();
    for (bool on = batches.first(); on; on = batches.next())
        if (batches.value(u"chk").toBool()) {
            // Each ticked row is copied whole, because the cursor moves on and summedLoad() needs
            // all of them together.
            QVariantMap row;
            for (const store::FieldDef &f : batches.definition().fields)
                row.insert(f.name, batches.value(f.name));
            ticked << row;
        }
    if (ticked.isEmpty()) {
        batches.go(keep);
        shell::prompter().inform(title, QStringLiteral("선택된 계량 자료가 없습니다."), shell::Prompter::Icon::Information);
        return;
    }
    // The new load is put together in layers, and a later layer replaces an earlier one: the
    // current row, then the summed batch fields, then msx and bp from the shared variables. A
    // field in both the row and the sum ends with the sum's value. With no current row the first
    // layer is empty. Changing the order would let old figures win over the weighed ones.
    QVariantMap values;
    if (work.onRow())
        for (const store::FieldDef &f : work.definition().fields)
            values.insert(f.name, work.value(f.name));
    const QVariantMap load = summedLoad(ticked);
    for (auto it = load.cbegin(); it != load.cend(); ++it)
        values.insert(it.key(), it.value());
    values.insert(QStringLiteral("msx"), pv().mmsx.text().trimmed());
    values.insert(QStringLiteral("bp"), pv().v_bp.number());
    // The date for the new row is the tdate of the summed load, not that of the current row.
    const documents::InputResult result = documents::addNumberedRow(work, load.value(QStringLiteral("tdate")).toDate(), values);

    // The ticks are the user's choice for this load only.
    for (bool on = batches.first(); on; on = batches.next())
        documents::setIfChanged(batches, u"chk", false);
    documents::saveTable(batches);
    // The scan has run past the last row; the cursor goes back to the shared position only after
    // the ticks are saved.
    batches.go(qint64(pv().현레코드위치3.number()));
    // Told last, when the ticks are cleared and the cursor is back in place.
    tellBatchInput(result.status);
}

void registerWconForm()
{
    documents::registerTestForm<WconForm>(QStringLiteral("wcon"));
    // Each printed load gives its total error as the screen shows it: blank for a load
    // without a target (stored as 0, as a load on target is), and on the filler rows.
    printing::setRowJudgement(QStringLiteral("WCON"), {{QStringLiteral("err_t")}, 6, [](store::Cursor &row) {
                                  if (row.number(u"dwi") != 0)
                                      row.setValue(u"err_t", text::fixedNumber(row.number(u"err"), 6, 1).trimmed());
                              }});
    // The hook asks for the session at each call and holds none from the time of registration.
    documents::batchInputHooks().계량데이타입력 = [](const QDate &tdate) { 계량데이타입력(shell::session(), tdate); };
}

}  // namespace vmz::weighing
