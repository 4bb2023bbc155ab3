#include "concrete/PyunForm.h"

#include "concrete/form_parts.h"
#include "concrete/stdev_calc.h"
#include "documents/DateField.h"
#include "documents/EditableGridModel.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;
using text::trimBoth;

constexpr int kSetSlot = 7;
constexpr int kSetCopySlot = 8;
constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec pyunSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("pyun");
    spec.caption = QStringLiteral("표준편차분석");
    spec.title = QStringLiteral("표 준 편 차 분 석");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.generatedField = QStringLiteral("gen");
    spec.documentRowTables = {QStringLiteral("IM_PYUN"), QStringLiteral("XPYUN")};
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("시험자"), QStringLiteral("man"), 100}};
    return spec;
}

const QStringList &reportNames()
{
    static const QStringList names = {"JJP", "GGY", "AAVE", "TTDATE", "MMAN", "PPYUN", "VV",
                                      "HJ",  "HJ1", "HJ2",  "SUMX",   "SUMQ", "할증"};
    return names;
}

// The set grid's cells: `typed` hears of each value taken, with its field.
class SetGridModel : public documents::EditableGridModel {
public:
    SetGridModel(std::function<void(const QString &field)> typed, QObject *parent)
        : documents::EditableGridModel(parent), typed_(std::move(typed))
    {
    }
    // A set's document number is the document's, and its mean the recompute's: neither is typed.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = documents::EditableGridModel::flags(index);
        const QString field = fieldOf(index);
        if (text::sameName(field, u"docuno") || text::sameName(field, u"xave"))
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const QString field = fieldOf(index);
        if (!documents::EditableGridModel::setData(index, value, role))
            return false;
        if (role == Qt::EditRole && typed_)
            typed_(field);
        return true;
    }

private:
    std::function<void(const QString &)> typed_;
};

QVariant optional(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant(QString());
}

}  // namespace

store::TableDef pyunTableDef()
{
    return documents::testTable(
        QStringLiteral("PYUN"),
        {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("m_code", 3),
         FieldDef::character("man", 20), FieldDef::character("gy", 40), FieldDef::character("jp", 40),
         FieldDef::numeric("ave", 8, 2), FieldDef::numeric("p", 6, 2), FieldDef::numeric("cave", 6, 1),
         FieldDef::numeric("cnum", 3), FieldDef::numeric("cpyun", 6, 2), FieldDef::numeric("gen", 1)});
}

store::TableDef pyunSetTableDef(const QString &name)
{
    return documents::testTable(name, {FieldDef::character("docuno", 10), FieldDef::numeric("no", 3),
                                       FieldDef::numeric("x1", 6, 1), FieldDef::numeric("x2", 6, 1),
                                       FieldDef::numeric("x3", 6, 1), FieldDef::numeric("xave", 6, 1)});
}

void ensurePyunTables(store::Database &database)
{
    database.ensureTable(pyunTableDef());
    database.ensureTable(pyunSetTableDef(QStringLiteral("IM_PYUN")));
    database.ensureTable(pyunSetTableDef(QStringLiteral("XPYUN")));
}

PyunForm::PyunForm(store::Session &session, QWidget *parent) : documents::TestForm(pyunSpec(), session, parent)
{
    QWidget *b = body();
    const auto y = [](int line) { return 8 + line * kLine; };
    const int x1 = kBodyLeft, x2 = kBodyLeft + 220, x3 = kBodyLeft + 440, x4 = kBodyLeft + 620;
    const auto at = [](QWidget *w, int x, int top, int width) {
        w->setGeometry(x, top, width, 24);
        return w;
    };
    caption(QStringLiteral("서류번호"), QRect(x1, y(0), 70, 24), b);
    at(bind(BoxBinding::documentNumber()), x1 + 74, y(0), 110);
    caption(QStringLiteral("채취일자"), QRect(x2, y(0), 70, 24), b);
    at(new documents::DateField(documents::DateClass::시험일자, *this), x2 + 74, y(0), 110);
    caption(QStringLiteral("시 험 자"), QRect(x1, y(1), 70, 24), b);
    at(new documents::HeaderPicker(documents::PickerClass::시험자, *this), x1 + 74, y(1), 260);
    caption(QStringLiteral("종류/규격"), QRect(x1, y(2), 70, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("gy")).named(QStringLiteral("종류규격"))), x1 + 74, y(2), 300);

    caption(QStringLiteral("평  균"), QRect(x1, y(3), 70, 24), b);
    // No set tested: no mean and no deviation (a deviation of 0 of equal strengths shows).
    at(bind(BoxBinding::result(QStringLiteral("ave")).named(QStringLiteral("평균")).withDecimals(2).blankWhenZero()), x1 + 74,
       y(3), 90);
    caption(QStringLiteral("표준편차"), QRect(x2, y(3), 70, 24), b);
    QWidget *deviation = at(bind(BoxBinding::result(QStringLiteral("p")).named(QStringLiteral("표준편차"))
                                     .blankWhenZeroUnless([this] { return deviationKnown_; })
                                     .tip(QStringLiteral("두번 누르면 목표 표준편차의 데이타를 만듭니다"))),
                            x2 + 74, y(3), 90);
    deviation->installEventFilter(this);
    caption(QStringLiteral("변동계수"), QRect(x3, y(3), 70, 24), b);
    at(bind(BoxBinding::result(QString()).named(QStringLiteral("변동계수")).withDecimals(2)), x3 + 74, y(3), 90);
    caption(QStringLiteral("할증계수"), QRect(x4, y(3), 70, 24), b);
    at(bind(BoxBinding::result(QString()).named(QStringLiteral("할증계수")).withDecimals(2)), x4 + 74, y(3), 90);

    caption(QStringLiteral("평   균"), QRect(x1, y(4), 70, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("cave")).named(QStringLiteral("목표평균")).withMask(QStringLiteral("999.9"))
                .withoutSign()),
       x1 + 74, y(4), 90);
    caption(QStringLiteral("표준편차"), QRect(x2, y(4), 70, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("cpyun")).named(QStringLiteral("목표표준편차")).withMask(QStringLiteral("99.99"))
                .withoutSign()),
       x2 + 74, y(4), 90);
    caption(QStringLiteral("데이타수"), QRect(x3, y(4), 70, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("cnum")).named(QStringLiteral("데이타수")).withMask(QStringLiteral("999"))
                .withoutSign()),
       x3 + 74, y(4), 90)
        ->installEventFilter(this);
    const struct {
        const char *text, *name;
        std::function<void()> run;
    } buttons[] = {{"계  산", "계산", [this] { calculate(); }}, {"저   장", "저장", [this] { 화면계산표시(); }}};
    int n = 0;
    for (const auto &d : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(d.text), b);
        button->setObjectName(QString::fromUtf8(d.name));
        button->setAutoDefault(false);
        button->setGeometry(x4 + n * 90, y(4), 86, 26);
        connect(button, &QPushButton::clicked, this, d.run);
        ++n;
    }
    auto *premium = new QCheckBox(QStringLiteral("할증계수 인쇄함"), b);
    premium->setObjectName(QStringLiteral("할증계수인쇄"));
    premium->setGeometry(x1, y(5), 200, 24);
    connect(premium, &QCheckBox::toggled, this, [](bool on) { pv().var(QStringLiteral("할증")) = on ? 1 : 0; });

    setGrid_ = new QTableView(b);
    setGrid_->setObjectName(QStringLiteral("Grid1"));
    // A strength or a set number typed is stored and counted at once.
    setModel_ = new SetGridModel(
        [this](const QString &field) {
            if (text::sameName(field, u"x1") || text::sameName(field, u"x2") || text::sameName(field, u"x3")
                || text::sameName(field, u"no"))
                화면계산표시();
        },
        setGrid_);
    // Set numbers and strengths are never negative.
    for (const char *field : {"no", "xave", "x1", "x2", "x3"})
        setModel_->setSignAllowed(QString::fromLatin1(field), false);
    setGrid_->setModel(setModel_);
    setGrid_->verticalHeader()->hide();
    setGrid_->setGeometry(x1, y(6) + 4, 700, quickPrintTop(kButtonRow) - 40 - y(6));
    setNotice_ = new QLabel(QStringLiteral("저장 대기"), b);
    setNotice_->setObjectName(QStringLiteral("세트저장대기"));
    setNotice_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    setNotice_->setGeometry(x1 + 710, y(6) + 4, 100, 22);
    setNotice_->hide();
    placeBaseControls(*this, kButtonRow);
}

void PyunForm::declareReportVariables()
{
    for (const QString &name : reportNames())
        declareReportVariable(name);
    pv().var(QStringLiteral("할증")) = 0;
}

void PyunForm::openAuxiliaryTables()
{
    store::Database *kdbf = session().database(spec().database);
    if (!kdbf)
        return;
    ensurePyunTables(*kdbf);
    for (const char *alias : {"IM_PYUN", "XPYUN"})
        if (const int open = session().slotOf(QString::fromUtf8(alias)))
            session().close(open);
    session().open(kSetSlot, *kdbf, QStringLiteral("IM_PYUN"), QStringLiteral("IM_PYUN"), store::Buffering::Table);
    session().open(kSetCopySlot, *kdbf, QStringLiteral("XPYUN"), QStringLiteral("XPYUN"), store::Buffering::Table);
    restricted_.reset();
    restrictSets(QString());
    setModel_->bind(&session().slot(kSetSlot), {{QStringLiteral("번호"), QStringLiteral("no")},
                                                {QStringLiteral("서류번호"), QStringLiteral("docuno")},
                                                {QStringLiteral("평  균"), QStringLiteral("xave")},
                                                {QStringLiteral("데이타1"), QStringLiteral("x1")},
                                                {QStringLiteral("데이타2"), QStringLiteral("x2")},
                                                {QStringLiteral("데이타3"), QStringLiteral("x3")}});
    session().select(documents::kWorkSlot);
}

void PyunForm::releaseAuxiliaryTables()
{
    setModel_->bind(nullptr, {});
    store::Session &s = session();
    for (const int slot : {kSetSlot, kSetCopySlot})
        if (s.isOpen(slot) && (text::sameName(s.slot(slot).alias(), u"IM_PYUN") || text::sameName(s.slot(slot).alias(), u"XPYUN")))
            s.close(slot);
}

void PyunForm::restrictSets(const QString &docuno)
{
    if (restricted_ && *restricted_ == docuno)
        return;
    for (const int slot : {kSetSlot, kSetCopySlot})
        session().slot(slot).setFilter(QStringLiteral("vmz_trim(docuno) = ?"), {docuno});
    restricted_ = docuno;
    setModel_->rowsReread();
}

void PyunForm::showSetSave(const documents::SaveResult &result)
{
    setNotice_->setVisible(result.pendingLeft);
    if (result.status == documents::SaveResult::Status::Conflict)
        documents::documentPrompter().inform(this, QStringLiteral("저장"),
                                             QStringLiteral("다른 작업자가 같은 자료를 고쳤습니다: 다시 읽었습니다."));
}

void PyunForm::clearResults()
{
    clearShownResults();
    pv().var(QStringLiteral("할증")) = findChild<QCheckBox *>(QStringLiteral("할증계수인쇄"))->isChecked() ? 1 : 0;
}

void PyunForm::compute()
{
    store::Session &s = session();
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    const QString docuno = trimBoth(c.text(u"docuno"));
    g.var(QStringLiteral("JJP")) = text::trimRight(c.text(u"jp"));
    g.var(QStringLiteral("GGY")) = text::trimRight(c.text(u"gy"));
    g.var(QStringLiteral("AAVE")) = c.number(u"ave");
    g.var(QStringLiteral("TTDATE")) = text::dateText(c.date(u"tdate"));
    g.var(QStringLiteral("MMAN")) = text::trimRight(c.text(u"man"));
    restrictSets(docuno);
    store::Cursor &sets = s.slot(kSetSlot);
    // Rows without a set number are no sets.
    bool removed = false;
    sets.first();
    while (sets.onRow()) {
        if (sets.number(u"no") == 0) {
            sets.remove();
            removed = true;
        } else {
            sets.next();
        }
    }
    std::vector<StrengthSet> values;
    for (int pos = 0; pos < sets.count(); ++pos) {
        if (!sets.goPosition(pos))
            continue;
        const StrengthSet set{sets.number(u"x1"), sets.number(u"x2"), sets.number(u"x3")};
        documents::setIfChanged(sets, u"xave", setMean(set));
        values.push_back(set);
    }
    s.select(documents::kWorkSlot);
    const StdevResult r = stdevResult(values);
    deviationKnown_ = r.deviation.has_value();
    if (r.n == 0) {
        // No strength tested: no figures at all.
        setField(u"ave", 0.0);
        setField(u"p", 0.0);
        g.var(QStringLiteral("AAVE")) = QString();
    }
    if (values.empty()) {
        // An empty document gets one blank set to type into.
        sets.append();
        sets.setValue(u"docuno", docuno);
        sets.setValue(u"no", 1);
        showSetSave(documents::saveTable(sets));
        setModel_->rowsReread();
        for (const char *name : {"PPYUN", "VV", "HJ", "HJ1", "HJ2", "SUMX", "SUMQ"})
            g.var(QString::fromUtf8(name)) = QString();
        showText(QStringLiteral("변동계수"), QString());
        showText(QStringLiteral("할증계수"), QString());
        return;
    }
    showText(QStringLiteral("변동계수"), QString());
    showText(QStringLiteral("할증계수"), QString());
    if (r.variation)
        showNumber(QStringLiteral("변동계수"), *r.variation);
    if (r.premium)
        showNumber(QStringLiteral("할증계수"), *r.premium);
    setField(u"ave", r.mean);
    setField(u"p", r.deviation.value_or(0));
    g.var(QStringLiteral("AAVE")) = r.n == 0 ? QVariant(QString()) : QVariant(r.mean);
    g.var(QStringLiteral("PPYUN")) = optional(r.deviation);
    g.var(QStringLiteral("VV")) = optional(r.variation);
    g.var(QStringLiteral("HJ")) = optional(r.premium);
    g.var(QStringLiteral("HJ1")) = optional(r.hj1);
    g.var(QStringLiteral("HJ2")) = optional(r.hj2);
    g.var(QStringLiteral("SUMX")) = r.sum;
    g.var(QStringLiteral("SUMQ")) = r.squares;
    g.var(QStringLiteral("할증")) = findChild<QCheckBox *>(QStringLiteral("할증계수인쇄"))->isChecked() ? 1 : 0;
    if (sets.hasPending())
        showSetSave(documents::saveTable(sets));
    // The same rows keep the grid's current cell; only a removed row reads the grid again.
    if (removed)
        setModel_->rowsReread();
    else
        for (int row = 0; row < setModel_->rowCount(); ++row)
            setModel_->rowChanged(row);
}

void PyunForm::calculate()
{
    const double mean = table().onRow() ? table().number(u"cave") : 0;
    if (mean >= 30)
        generate(1, QStringLiteral("데이타생성2 완료"));
    else if (mean >= 22)
        generate(2.0 / 3.0, QStringLiteral("데이타생성1 완료"));
    else
        generate(0.4, QStringLiteral("데이타생성3 완료"));
}

void PyunForm::generate(double k, const QString &done)
{
    store::Session &s = session();
    s.select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    const double a = c.number(u"cave"), target = c.number(u"cpyun");
    const int n = int(c.number(u"cnum"));
    const auto refuse = [this](const QString &text) { documents::documentPrompter().inform(this, QStringLiteral("계산"), text); };
    if (!(a > 0))
        return refuse(QStringLiteral("목표 [평   균]을 입력 하세요."));
    if (!(target > 0))
        return refuse(QStringLiteral("목표 [표준편차]를 입력 하세요."));
    if (n <= 0)
        return refuse(QStringLiteral("[데이타수]를 입력 하세요."));
    const std::optional<StdevGenerated> made = stdevGenerate(a, target, n, k, documents::uniformSource());
    if (!made)
        return refuse(QStringLiteral("목표 표준편차의 데이타를 만들지 못했습니다!"));
    const QString docuno = trimBoth(c.text(u"docuno"));
    restrictSets(docuno);
    for (const int slot : {kSetSlot, kSetCopySlot}) {
        store::Cursor &sets = s.slot(slot);
        sets.first();
        while (sets.onRow())
            sets.remove();
        int no = 0;
        for (const StrengthSet &set : made->sets) {
            sets.append();
            sets.setValue(u"docuno", docuno);
            sets.setValue(u"no", ++no);
            sets.setValue(u"x1", set[0]);
            sets.setValue(u"x2", set[1]);
            sets.setValue(u"x3", set[2]);
            sets.setValue(u"xave", setMean(set));
        }
        const documents::SaveResult saved = documents::saveTable(sets);
        if (slot == kSetSlot)
            showSetSave(saved);
    }
    s.select(documents::kWorkSlot);
    setField(u"cave", a);
    setField(u"cnum", n);
    setField(u"cpyun", target);
    setField(u"gen", 1);
    setModel_->rowsReread();
    화면계산표시();
    documents::documentPrompter().inform(this, QStringLiteral("계산"), done);
}

bool PyunForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched->objectName() == QStringLiteral("표준편차") || watched->objectName() == QStringLiteral("데이타수"))) {
        generate(2.0 / 3.0, QStringLiteral("데이타생성1 완료"));
        return true;
    }
    return documents::TestForm::eventFilter(watched, event);
}

}  // namespace vmz::concrete
