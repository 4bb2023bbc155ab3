#include "aggregate/SoundnessForm.h"

#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "documents/test_header.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;
using ui::caption;

// Body layout, in pixels.
constexpr int kHeaderLeft = 460;
constexpr int kHeaderRight = 820;
constexpr int kTableTop = 272;
constexpr int kCellHeight = 26;
constexpr int kVerdictLeft = 880;
constexpr int kObservationTop = 528;
constexpr int kRockTop = 640;
constexpr int kButtonRow = 778;

QString n(int i)
{
    return QString::number(i);
}

QString one(double v)
{
    return QString::number(text::roundHalfAway(v, 1), 'f', 1);
}

// Field of fraction k (1-based): a7 is the mass of fraction 1.
QString fractionField(char prefix, int k)
{
    return QChar::fromLatin1(prefix) + n(k + 6);
}

// The print values, on both forms places 7 to 13 (the coarse form declares 12 and 13 for the
// layouts it shares, and never sets them).
const QStringList &printValueNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const char *prefix : {"b", "e", "f"})
            for (int place = 7; place <= 13; ++place)
                out << QString::fromUtf8(prefix) + n(place);
        out << QStringLiteral("a14") << QStringLiteral("b14") << QStringLiteral("f14") << QStringLiteral("pf")
            << QStringLiteral("isang") << QStringLiteral("son");
        return out;
    }();
    return names;
}

const QStringList kDamageFields = {QStringLiteral("bu"), QStringLiteral("ha"), QStringLiteral("ba"),
                                   QStringLiteral("gu"), QStringLiteral("ki")};
const QStringList kDamageBoxes = {QStringLiteral("붕괴"), QStringLiteral("할열"), QStringLiteral("박리"),
                                  QStringLiteral("균열"), QStringLiteral("기타")};

documents::FormSpec soundSpec(SoundKind kind)
{
    documents::FormSpec spec;
    if (kind == SoundKind::Coarse) {
        spec.name = QStringLiteral("anjung");
        spec.caption = QStringLiteral("골재안정성");
        spec.title = QStringLiteral("골재의 안정성 시험");
    } else {
        spec.name = QStringLiteral("anjung2");
        spec.caption = QStringLiteral("잔골재안정");
        spec.title = QStringLiteral("잔골재               안정성 시험");
    }
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), 150},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), 150}};
    return spec;
}

}  // namespace

store::TableDef soundnessTableDef(SoundKind kind)
{
    QList<FieldDef> f = documents::testHeaderFields();
    const int count = kind == SoundKind::Coarse ? kCoarseFractions : kFineFractions;
    for (int k = 1; k <= count; ++k) {
        f << FieldDef::numeric(fractionField('a', k), 8, 1);
        f << FieldDef::numeric(fractionField('c', k), 7, 1);
        f << FieldDef::numeric(fractionField('d', k), 7, 1);
    }
    f << FieldDef::numeric("anjung", 7, 1) << FieldDef::numeric("hapbu", 5, 1) << FieldDef::character("siyak", 30)
      << FieldDef::numeric("si", 3, 0);
    for (int row = 1; row <= 2; ++row)
        for (const QString &kindName : kDamageFields)
            f << FieldDef::numeric(kindName + n(row), 3, 0);
    f << FieldDef::numeric("siro", 7, 1) << FieldDef::numeric("naro", 8, 2);
    return documents::testTable(kind == SoundKind::Coarse ? QStringLiteral("ANJUNG") : QStringLiteral("ANJUNG2"), f);
}

void ensureSoundnessTable(store::Database &database, SoundKind kind)
{
    database.ensureTable(soundnessTableDef(kind));
}

SoundnessForm::SoundnessForm(SoundKind kind, store::Session &session, QWidget *parent)
    : documents::TestForm(soundSpec(kind), session, parent), kind_(kind)
{
    resize(1240, 852);
    if (kind_ == SoundKind::Fine)
        if (auto *title = titleBar()->findChild<QLabel *>(QStringLiteral("title")))
            title->setWordWrap(true);
    buildHeader();
    buildFractionTable();
    buildVerdict();
    buildObservation();
    buildRock();
    placeBaseControls();
    setEntryOrder();
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
    ui::setFormMethod(this, QStringLiteral("ctrla1"), [this] { ctrla1(); });
    ui::setFormMethod(this, QStringLiteral("ctrla2"), [this] { ctrla2(); });
    // After a print run the form shows its own document's results again, not those of the
    // last document printed.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] {
        TestForm::refreshForm();
        showCurrent();
    });
}

int SoundnessForm::fractions() const
{
    return kind_ == SoundKind::Coarse ? kCoarseFractions : kFineFractions;
}

QString SoundnessForm::lossBox(int k) const
{
    return (kind_ == SoundKind::Coarse ? QStringLiteral("text3") : QStringLiteral("TEXT3")) + n(k);
}

// --- construction ----------------------------------------------------------------------------

QWidget *SoundnessForm::bindNumber(const QString &field, const QString &name, const QString &mask, int decimals,
                                   ReadingCheck check)
{
    // Masses and counts cannot be negative: their boxes take no sign.
    return bind(documents::BoxBinding::input(field).named(name).withMask(mask).withoutSign().withDecimals(decimals)
                    .checkedBy(std::move(check)));
}

QLineEdit *SoundnessForm::addShownBox(BoxBinding binding, bool lit, const QRect &at)
{
    // A lit box takes the focus colour and selects its text; the others do neither.
    auto *edit = static_cast<QLineEdit *>(bind(lit ? binding.tinted(true) : binding.unmarked()));
    edit->setGeometry(at);
    edit->setAlignment(Qt::AlignRight);
    shownBoxes_ << edit->objectName();
    return edit;
}

BoxBinding SoundnessForm::backCalcBox(const QString &name, std::function<void()> run)
{
    // What was typed stays on the screen until the next recompute; leaving the box again with
    // it does not run the back-calculation a second time.
    return BoxBinding::backCalc({}, [this, name, run = std::move(run)] {
               showText(name, edit(name)->text());
               run();
           }).named(name);
}

void SoundnessForm::buildHeader()
{
    using documents::HeaderLine;
    grid()->setGeometry(8, 8, 440, 250);
    documents::HeaderLayout layout;
    layout.left = kHeaderLeft;
    layout.right = kHeaderRight;
    layout.lotNumberBox = QStringLiteral("로트번호");
    layout.lotSizeBox = QStringLiteral("로트크기");
    layout.leftPickerWidth = 250;
    layout.leftLines = {HeaderLine::DocumentNumber, HeaderLine::LotNumber, HeaderLine::LotSize,
                        HeaderLine::Grade,          HeaderLine::Customer,  HeaderLine::SamplingPlace};
    layout.rightLines = {HeaderLine::Receiving, HeaderLine::Sampling, HeaderLine::TestDate,
                         HeaderLine::Tester,    HeaderLine::Sampler,  HeaderLine::Confirmer};
    documents::placeTestHeader(*this, [this](const documents::BoxBinding &b) { return bind(b); }, layout);
}

void SoundnessForm::buildFractionTable()
{
    QWidget *b = body();
    const bool coarse = kind_ == SoundKind::Coarse;
    const int count = fractions();
    const QStringList passing =
        coarse ? QStringList{"40 ㎜", "25 ㎜", "20 ㎜", "15 ㎜", "10 ㎜"}
               : QStringList{"0.15 ㎜", "0.30 ㎜", "0.6 ㎜", "1.2 ㎜", "2.5 ㎜", "5.0 ㎜", "10  ㎜"};
    const QStringList retained =
        coarse ? QStringList{"25 ㎜", "20 ㎜", "15 ㎜", "10 ㎜", " 5 ㎜"}
               : QStringList{"-", "0.15 ㎜", "0.3 ㎜", "0.6 ㎜", "1.2 ㎜", "2.5 ㎜", "5.0 ㎜"};
    // The items of the table, in the order of the coarse form's rows and the fine form's columns.
    const QStringList items = {QStringLiteral("통과체"),
                               QStringLiteral("잔류체"),
                               QStringLiteral(" 각 무 더 기 질 량"),
                               QStringLiteral("(1) 각무더기 질량 백분율%"),
                               QStringLiteral("(2) 시험전 각무더기 질량"),
                               QStringLiteral("(3) 시험후 무더기 질량"),
                               QStringLiteral("(4) 각무더기 손실 백분율%"),
                               QStringLiteral("(5) 골재 손실 백분율%")};
    enum Item { Passing, Retained, Mass, Share, Before, After, Loss, Weighted };

    // Cell of fraction k (1-based; count + 1 is the total) and item: the coarse form has a
    // row per item and a column per fraction, the fine form the other way round.
    const auto cell = [&](int k, int item) -> QRect {
        if (coarse)
            return QRect(238 + (k - 1) * 104, kTableTop + (item + 1) * kCellHeight, 100, 24);
        const int x = item < Mass ? 8 + item * 74 : 156 + (item - Mass) * 112;
        return QRect(x, kTableTop + 48 + (k - 1) * kCellHeight, item < Mass ? 70 : 108, 24);
    };
    if (coarse) {
        caption(QStringLiteral("항   목"), QRect(8, kTableTop, 226, 24), b, Qt::AlignCenter);
        for (int item = 0; item < items.size(); ++item)
            caption(items[item], QRect(8, kTableTop + (item + 1) * kCellHeight, 226, 24), b);
        caption(QStringLiteral("합  계"), QRect(238 + count * 104, kTableTop, 100, 24), b, Qt::AlignCenter);
    } else {
        caption(QStringLiteral("항     목"), QRect(8, kTableTop, 144, 20), b, Qt::AlignCenter);
        for (int item = 0; item < items.size(); ++item) {
            const QRect under = cell(1, item);
            const int top = item < Mass ? kTableTop + 22 : kTableTop;
            caption(items[item], QRect(under.x(), top, under.width(), kTableTop + 46 - top), b, Qt::AlignCenter);
        }
        caption(QStringLiteral("합  계"), QRect(8, cell(count + 1, Passing).y(), 144, 24), b, Qt::AlignCenter);
    }

    for (int k = 1; k <= count; ++k) {
        caption(passing[k - 1], cell(k, Passing), b, Qt::AlignCenter);
        caption(retained[k - 1], cell(k, Retained), b, Qt::AlignCenter);
        bindNumber(fractionField('a', k), QStringLiteral("중량") + n(k), coarse ? QStringLiteral("99999") : QStringLiteral("99999.9"),
                   coarse ? 0 : -1)
            ->setGeometry(cell(k, Mass));
        // A portion is never heavier after the test than before it: refused, naming both.
        const QString sieve = passing[k - 1] + QStringLiteral("~") + retained[k - 1];
        sieves_ << sieve.simplified();
        const ReadingPair portion{fractionField('c', k), QStringLiteral("시험전 각무더기 질량 ") + sieve.simplified(),
                                  fractionField('d', k), QStringLiteral("시험후 무더기 질량 ") + sieve.simplified()};
        bindNumber(portion.upperField, QStringLiteral("시험전중량") + n(k), QStringLiteral("9999.9"), -1,
                   upperCheck(*this, portion))
            ->setGeometry(cell(k, Before));
        bindNumber(portion.lowerField, QStringLiteral("시험후중량") + n(k), QStringLiteral("9999.9"), -1,
                   lowerCheck(*this, portion))
            ->setGeometry(cell(k, After));
        // The coarse form lights every box it fills but the verdict, the fine form only its
        // totals and the rock loss.
        const QString share = QStringLiteral("TEXT2") + n(k);
        addShownBox(backCalcBox(share, [this, share] { ctrla(share); }).withMask(QStringLiteral("999.9")).withoutSign(),
                    coarse, cell(k, Share));
        addShownBox(backCalcBox(lossBox(k), [this, k] { ctrla(lossBox(k)); }).withMask(QStringLiteral("999.9")), coarse,
                    cell(k, Loss));
        const QString weighted = QStringLiteral("TEXT4") + n(k);
        addShownBox(k == 1 ? BoxBinding::input({}).named(weighted) : BoxBinding::plain({}).named(weighted), coarse,
                    cell(k, Weighted));
    }
    const int total = count + 1;
    addShownBox(BoxBinding::plain({}).named(QStringLiteral("합계1")).withMask(QStringLiteral("99999")).withoutSign(), true,
                cell(total, Mass));
    addShownBox(BoxBinding::input({}).named(QStringLiteral("합계2")), true, cell(total, Share));
    addShownBox(backCalcBox(QStringLiteral("TEXT1"), [this] { ctrla1(); }).withMask(QStringLiteral("999.9")), true,
                cell(total, Weighted));
}

void SoundnessForm::buildVerdict()
{
    QWidget *b = body();
    const bool coarse = kind_ == SoundKind::Coarse;
    const int x = kVerdictLeft;
    const int boxX = x + 84;
    caption(QStringLiteral("결  과"), QRect(x, kTableTop, 200, 24), b);
    caption(QStringLiteral("종합판정"), QRect(x, kTableTop + 30, 80, 28), b);
    // The verdict is no reading: what is typed there is judged again, never turned into masses.
    QLineEdit *verdict =
        addShownBox(BoxBinding::input({}).named(QStringLiteral("판정")), false, QRect(boxX, kTableTop + 30, 140, 28));
    verdict->setAlignment(Qt::AlignCenter);
    QFont big = verdict->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    verdict->setFont(big);
    caption(coarse ? QStringLiteral("기준%") : QStringLiteral("기준 %"), QRect(x, kTableTop + 66, 80, 24), b);
    bind(documents::BoxBinding::input("hapbu").named(QStringLiteral("시약1")).withMask(QStringLiteral("99.9")).withoutSign()
             .blankWhenZero().limitedBy(documents::LimitRule::percentage()))
        ->setGeometry(boxX, kTableTop + 66, 80, 24);
    caption(coarse ? QStringLiteral("사용시약") : QStringLiteral("사 용 시 약"), QRect(x, kTableTop + 96, 80, 24), b);
    caption(QStringLiteral("종류"), QRect(x, kTableTop + 122, 80, 24), b);
    bind(documents::BoxBinding::input("siyak").named(QStringLiteral("시약")))->setGeometry(boxX, kTableTop + 122, 200, 24);
}

void SoundnessForm::buildObservation()
{
    QWidget *b = body();
    const bool coarse = kind_ == SoundKind::Coarse;
    const int top = kObservationTop;
    const QStringList kinds = coarse ? QStringList{"붕 괴", "할 열", "박 리", "균 열", "기 타"}
                                     : QStringList{"붕 괴", "갈라짐", "벗겨짐", "잔금", "기 타"};
    const auto column = [](int j) { return 420 + j * 84; };

    caption(QStringLiteral("관       찰 :"), QRect(8, top, 150, 24), b);
    caption(coarse ? QStringLiteral("관찰 : 20 ㎜ 크기") : QStringLiteral("관찰 : 0.3㎜ 크기"), QRect(8, top + 26, 150, 24), b);
    caption(QStringLiteral("시험전개수"), QRect(8, top + 52, 88, 24), b);
    bindNumber(QStringLiteral("si"), QStringLiteral("시험전개수"), QStringLiteral("99"))->setGeometry(98, top + 52, 56, 24);

    caption(QStringLiteral("시험 후"), QRect(170, top, 80, 24), b);
    caption(coarse ? QStringLiteral("파 괴 상  황") : QStringLiteral("파 괴 상 황"), QRect(column(0), top, 5 * 84 - 4, 24), b,
            Qt::AlignCenter);
    caption(QStringLiteral("파  괴"), QRect(260, top, 70, 24), b);
    caption(QStringLiteral("상  황"), QRect(260, top + 26, 70, 24), b);
    caption(QStringLiteral("이상의 낱알"), QRect(170, top + 52, 246, 24), b);
    caption(QStringLiteral("3조각 이상으로 쪼개진 낱알의 수"), QRect(170, top + 78, 246, 24), b);
    for (int j = 0; j < kinds.size(); ++j) {
        caption(kinds[j], QRect(column(j), top + 26, 80, 24), b, Qt::AlignCenter);
        bindNumber(kDamageFields[j] + QStringLiteral("1"), kDamageBoxes[j], QStringLiteral("99"))
            ->setGeometry(column(j), top + 52, 80, 24);
        bindNumber(kDamageFields[j] + QStringLiteral("2"), kDamageBoxes[j] + QStringLiteral("1"), QStringLiteral("99"))
            ->setGeometry(column(j), top + 78, 80, 24);
    }
    caption(QStringLiteral("총개수"), QRect(column(5), top + 26, 80, 24), b, Qt::AlignCenter);
    isangLabel_ = bindLabel(QStringLiteral("이상개수"), [this] { 화면계산표시(); });
    isangLabel_->setGeometry(column(5), top + 52, 80, 24);
    isangLabel_->setAlignment(Qt::AlignCenter);
    isangLabel_->setFrameShape(QFrame::Box);
}

void SoundnessForm::buildRock()
{
    QWidget *b = body();
    const int top = kRockTop;
    caption(QStringLiteral("암 석 의"), QRect(8, top, 80, 24), b);
    caption(QStringLiteral("안 정 성"), QRect(8, top + 26, 80, 24), b);
    caption(QStringLiteral("시    험"), QRect(8, top + 52, 80, 24), b);
    caption(QStringLiteral("(1) 시 험 전 의  시 료 질 량"), QRect(100, top, 330, 24), b);
    const ReadingPair rock{QStringLiteral("siro"), QStringLiteral("시험전의 시료 질량"), QStringLiteral("naro"),
                           QStringLiteral("3조각 이상으로 쪼개지는 낱알의 질량")};
    bindNumber(rock.upperField, QStringLiteral("시험전중량"), QStringLiteral("9999.9"), -1, upperCheck(*this, rock))
        ->setGeometry(440, top, 100, 24);
    caption(QStringLiteral("(2) 시험후 3조각 이상으로 쪼개지는 낱알의 질량"), QRect(100, top + 26, 330, 24), b);
    bindNumber(rock.lowerField, QStringLiteral("낱알중량"), QStringLiteral("9999.9"), 1, lowerCheck(*this, rock))
        ->setGeometry(440, top + 26, 100, 24);
    caption(QStringLiteral("(3) 손실질량 백분율 (1-((1-2)/1))*100 %"), QRect(100, top + 52, 330, 24), b);
    addShownBox(backCalcBox(QStringLiteral("손실량백분"), [this] { ctrla2(); }).withMask(QStringLiteral("999.99")).withoutSign(),
                true, QRect(440, top + 52, 100, 24));
}

void SoundnessForm::placeBaseControls()
{
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, kButtonRow - 30);
}

void SoundnessForm::setEntryOrder()
{
    // Tab runs through the readings: masses, test portions, limit and reagent, counts, rock
    // sample. The boxes the form fills take the focus by a click only.
    QStringList order;
    for (const char *column : {"중량", "시험전중량", "시험후중량"})
        for (int k = 1; k <= fractions(); ++k)
            order << QString::fromUtf8(column) + n(k);
    order << QStringLiteral("시약1") << QStringLiteral("시약") << QStringLiteral("시험전개수");
    order << kDamageBoxes;
    for (const QString &name : kDamageBoxes)
        order << name + QStringLiteral("1");
    order << QStringLiteral("시험전중량") << QStringLiteral("낱알중량");
    QWidget *before = nullptr;
    for (const QString &name : std::as_const(order)) {
        QWidget *w = box(name);
        if (before && w)
            setTabOrder(before, w);
        before = w ? w : before;
    }
    for (const QString &name : std::as_const(shownBoxes_))
        box(name)->setFocusPolicy(Qt::ClickFocus);
}

QLineEdit *SoundnessForm::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

// --- load ------------------------------------------------------------------------------------

void SoundnessForm::declareReportVariables()
{
    for (const QString &name : printValueNames())
        declareReportVariable(name);
}

void SoundnessForm::openAuxiliaryTables()
{
    if (store::Database *kdbf = session().database(spec().database))
        ensureSoundnessTable(*kdbf, kind_);
}

// --- recompute -------------------------------------------------------------------------------

SoundRecord SoundnessForm::readRecord()
{
    store::Cursor &c = table();
    return soundRecordFrom(fractions(), [&c](const QString &field) { return c.number(field); });
}

void SoundnessForm::compute()
{
    const SoundRecord record = readRecord();
    last_ = kind_ == SoundKind::Coarse ? coarseSoundness(record) : fineSoundness(record);
    // Shown and printed first: should the record refuse the total, the screen still shows
    // this document's results, never the previous one's.
    writePrintValues(last_);
    showResult(last_);
    setField(u"anjung", last_.f14);
    // A loss that was measured but is not counted is shown, and the user is told why.
    if (!last_.uncounted.isEmpty()) {
        QStringList names;
        for (const int i : std::as_const(last_.uncounted))
            names << sieves_.value(i);
        shell::statusNotice(QStringLiteral("%1 무더기의 손실은 골재 손실 백분율 합계에 들어가지 않습니다.")
                                .arg(names.join(QStringLiteral(", "))));
    }
}

void SoundnessForm::clearResults()
{
    last_ = SoundResult{};
    for (const QString &name : std::as_const(shownBoxes_))
        showText(name, QString());
    isangLabel_->clear();
    for (const QString &name : printValueNames())
        if (pv().exists(name))
            pv().var(name) = QString();
}

void SoundnessForm::showCurrent()
{
    if (!table().onRow())
        return;
    const SoundRecord record = readRecord();
    last_ = kind_ == SoundKind::Coarse ? coarseSoundness(record) : fineSoundness(record);
    writePrintValues(last_);
    showResult(last_);
}

void SoundnessForm::writePrintValues(const SoundResult &r)
{
    QVariantMap values = soundPrintValues(r);
    // Without a graded sample there are no shares and no total; without a rock sample no
    // rock loss: nothing of them is printed.
    if (r.a14 == 0) {
        for (int place = 7; place < 7 + fractions(); ++place)
            values.insert(QStringLiteral("b") + n(place), QString());
        for (const char *name : {"a14", "b14", "f14"})
            values.insert(QString::fromUtf8(name), QString());
    }
    if (table().onRow() && table().number(u"siro") == 0)
        values.insert(QStringLiteral("son"), QString());
    for (auto it = values.begin(); it != values.end(); ++it)
        pv().var(it.key()) = it.value();
}

void SoundnessForm::showResult(const SoundResult &r)
{
    // What was not measured shows nothing: shares and totals need a graded sample, losses a
    // fraction weighed before the test, the rock loss a rock sample.
    const bool graded = r.a14 != 0;
    const auto when = [](bool shown, const QString &text) { return shown ? text : QString(); };
    for (int k = 1; k <= fractions(); ++k) {
        const bool tested = table().onRow() && table().number(fractionField('c', k)) != 0;
        showText(QStringLiteral("TEXT2") + n(k), when(graded, one(r.shares.value(k - 1))));
        showText(lossBox(k), when(graded || tested, one(r.shownLoss(k - 1))));
        showText(QStringLiteral("TEXT4") + n(k), when(graded, one(r.shownWeighted(k - 1))));
    }
    showText(QStringLiteral("합계1"), when(graded, QString::number(text::roundHalfAway(r.a14, 0), 'f', 0)));
    showText(QStringLiteral("합계2"), when(graded, one(r.b14)));
    showText(QStringLiteral("TEXT1"), when(graded, one(r.f14)));
    showText(QStringLiteral("판정"), r.pf);
    showText(QStringLiteral("손실량백분"), when(table().onRow() && table().number(u"siro") != 0, one(r.son)));
    isangLabel_->setText(r.isangText);
}

double SoundnessForm::shownNumber(const QString &objectName) const
{
    const QLineEdit *e = edit(objectName);
    return e ? text::leadingNumber(e->text()) : 0.0;
}

// --- user -> record --------------------------------------------------------------------------

void SoundnessForm::writeMasses(const QList<std::optional<double>> &masses, const QList<std::optional<double>> &after)
{
    for (int k = 1; k <= fractions(); ++k) {
        if (k <= masses.size() && masses[k - 1])
            setField(fractionField('a', k), *masses[k - 1]);
        if (k <= after.size() && after[k - 1])
            setField(fractionField('d', k), *after[k - 1]);
    }
    // The masses rewritten, everything that follows from them shows at once (and is saved).
    화면계산표시();
}

void SoundnessForm::ctrla(const QString &typedBox)
{
    session().select(documents::kWorkSlot);
    if (!table().onRow())
        return;
    QList<double> shares, losses, before;
    for (int k = 1; k <= fractions(); ++k) {
        shares << shownNumber(QStringLiteral("TEXT2") + n(k));
        losses << shownNumber(lossBox(k));
        before << table().number(fractionField('c', k));
    }
    const double total = shownNumber(QStringLiteral("합계1"));
    const ShareBackCalc r = kind_ == SoundKind::Coarse ? coarseShareBackCalc(total, shares, losses, before)
                                                       : fineShareBackCalc(total, shares, losses, before);
    if (!r.refusal.isEmpty()) {
        shell::statusNotice(r.refusal);
        return;
    }
    // A share typed rewrites its own fraction's mass (on the coarse form the fifth takes up
    // the rest of the total), a loss typed its own after-test mass: every other weighed mass
    // stays as it was weighed. A total typed into 합계1 asks for every mass to follow it, and
    // so does a call by name without a typed box.
    double weighed = 0;
    for (int k = 1; k <= fractions(); ++k)
        weighed += table().number(fractionField('a', k));
    const bool totalTyped = total != text::roundHalfAway(weighed, 0);
    QList<std::optional<double>> masses, after;
    for (int k = 1; k <= fractions(); ++k) {
        const bool all = typedBox.isEmpty() || (totalTyped && typedBox.startsWith(QStringLiteral("TEXT2")));
        masses << (all || typedBox == QStringLiteral("TEXT2") + n(k) ? std::optional<double>(r.masses[k - 1]) : std::nullopt);
        after << (all || typedBox == lossBox(k) ? std::optional<double>(r.after[k - 1]) : std::nullopt);
    }
    if (kind_ == SoundKind::Coarse && !typedBox.isEmpty() && !totalTyped && typedBox.startsWith(QStringLiteral("TEXT2"))) {
        double rest = total;
        for (int k = 1; k < kCoarseFractions; ++k)
            rest -= masses[k - 1].value_or(table().number(fractionField('a', k)));
        rest = text::roundHalfAway(rest, 1);
        if (rest < 0) {
            shell::statusNotice(QStringLiteral("역산하면 질량이 음수가 되어 바꾸지 않았습니다. 입력한 값을 확인하십시오."));
            return;
        }
        masses[kCoarseFractions - 1] = rest;
    }
    writeMasses(masses, after);
}

void SoundnessForm::ctrla1()
{
    session().select(documents::kWorkSlot);
    if (!table().onRow())
        return;
    const SoundRecord record = readRecord();
    QList<double> weighted;
    for (int k = 1; k <= fractions(); ++k)
        weighted << shownNumber(QStringLiteral("TEXT4") + n(k));
    const double typed = shownNumber(QStringLiteral("TEXT1"));
    const TotalBackCalc r = kind_ == SoundKind::Coarse ? coarseTotalBackCalc(record.fractions, weighted, typed)
                                                       : fineTotalBackCalc(record.fractions, weighted, typed);
    if (!r.refusal.isEmpty()) {
        shell::statusNotice(r.refusal);
        return;
    }
    for (int k = 1; k <= fractions(); ++k)
        pv().var(QStringLiteral("b") + n(k + 6)) = r.shares.value(k - 1);
    writeMasses({}, r.after);
}

void SoundnessForm::ctrla2()
{
    session().select(documents::kWorkSlot);
    if (!table().onRow())
        return;
    const RockBackCalc r = rockBackCalc(table().number(u"siro"), shownNumber(QStringLiteral("손실량백분")));
    if (!r.refusal.isEmpty()) {
        shell::statusNotice(r.refusal);
        return;
    }
    setField(u"naro", r.naro);
    화면계산표시();
}

}  // namespace vmz::aggregate
