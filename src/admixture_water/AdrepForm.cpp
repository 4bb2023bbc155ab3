#include "admixture_water/AdrepForm.h"

#include "admixture_water/AdrepPages.h"
#include "admixture_water/form_parts.h"
#include "admixture_water/no_document_watch.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/FieldChoice.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace vmz::admixture_water {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

const QString kLimitAlias = QStringLiteral("기준치");
constexpr int kItemsTop = 330;
constexpr int kRowHeight = 28;
constexpr int kButtonRow = 772;

documents::FormSpec adrepSpec()
{
    documents::FormSpec spec = familySpec(QStringLiteral("adrep"), QStringLiteral("혼화제인수"),
                                          QStringLiteral("혼화제 인수검사 성적서"), 1, 1);
    spec.인쇄양식 = 3;
    spec.limitEditor = QStringLiteral("혼화제기준치");
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("제조회사"), QStringLiteral("com"), 130},
                        {QStringLiteral("제품명"), QStringLiteral("pm"), 140}};
    return spec;
}

const QStringList kFurtherLimits = {QStringLiteral("공기량1"),    QStringLiteral("공기량2"),  QStringLiteral("길이변화비"),
                                    QStringLiteral("저항성"),     QStringLiteral("경시슬럼프"), QStringLiteral("경시공기량"),
                                    QStringLiteral("전체알칼리")};

const documents::LimitTable &admixtureLimits()
{
    return *documents::limitTableNamed(kLimitAlias);
}

}  // namespace

store::TableDef adrepTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),      FieldDef::date("ndate"),
                      FieldDef::character("tno", 20),    FieldDef::character("lot", 20), FieldDef::character("man", 20),
                      FieldDef::character("m_code", 3),  FieldDef::character("com", 15), FieldDef::character("pm", 20),
                      FieldDef::character("jong", 40),   FieldDef::character("jong1", 10),
                      FieldDef::character("jo", 1),      FieldDef::character("jo1", 1),
                      FieldDef::numeric("gb25", 6, 3),   FieldDef::numeric("gb40", 5, 2),
                      FieldDef::character("gs1", 5),     FieldDef::character("gs2", 5), FieldDef::numeric("bl1", 6, 1)};
    for (const char *name : {"ch1", "jh1", "ch2", "jh2"})
        f << FieldDef::character(QString::fromUtf8(name), 5);
    for (const char *name : {"chsec1", "chsec2", "jhsec1", "jhsec2"})
        f << FieldDef::character(QString::fromUtf8(name), 2);
    for (const char *name : {"as3", "as7", "as28"})
        f << FieldDef::character(QString::fromUtf8(name), 3);
    f << FieldDef::character("bs28", 1) << FieldDef::character("비고", 60) << FieldDef::character("종합판정", 10)
      << FieldDef::character("type", 40) << FieldDef::character("msx", 3) << FieldDef::character("gm", 4)
      << FieldDef::numeric("ss", 5, 2) << FieldDef::numeric("gden", 5, 2) << FieldDef::character("ggm", 2)
      << FieldDef::character("ggm1", 2) << FieldDef::numeric("s1", 3, 0) << FieldDef::numeric("s2", 3, 0)
      << FieldDef::numeric("a1", 4, 1) << FieldDef::numeric("a2", 4, 1) << FieldDef::numeric("wat1", 5, 0)
      << FieldDef::character("wat2", 5);
    for (const char *name : {"c1", "c2", "c3", "c4", "c5", "c6", "m1", "m3", "m4", "j1", "j3", "j4"})
        f << FieldDef::numeric(QString::fromUtf8(name), 5, 0);
    f << FieldDef::character("m2", 5) << FieldDef::character("j2", 5);
    for (const char *name : {"ad1", "ad2", "ad3", "ad4"})
        f << FieldDef::numeric(QString::fromUtf8(name), 6, 2);
    f << FieldDef::numeric("공기량값", 4, 1) << FieldDef::numeric("길이변화값", 6, 1)
      << FieldDef::numeric("동결융해값", 6, 1) << FieldDef::numeric("슬럼프손실", 4, 0)
      << FieldDef::numeric("공기량변화", 4, 1) << FieldDef::numeric("알칼리량값", 5, 2);
    for (const char *name : {"판정공기량", "판정길이변", "판정융해", "판정슬럼프", "판정공기변", "판정알칼리"})
        f << FieldDef::character(QString::fromUtf8(name), 10);
    return documents::testTable(QStringLiteral("adrep"), f);
}

void ensureAdrepTable(store::Database &database)
{
    database.ensureTable(adrepTableDef());
}

const QStringList &AdrepForm::reportValueNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (int i = 1; i <= 7; ++i)
            out << QStringLiteral("sx%1").arg(i) << QStringLiteral("p%1").arg(i) << QStringLiteral("k%1").arg(i);
        out << QStringLiteral("p9") << QStringLiteral("gi") << QStringLiteral("a12") << QStringLiteral("a3")
            << QStringLiteral("b3") << QStringLiteral("p10") << QStringLiteral("p11") << QStringLiteral("a5")
            << QStringLiteral("a6") << QStringLiteral("b5") << QStringLiteral("b6") << QStringLiteral("f1")
            << QStringLiteral("f2") << QStringLiteral("jp");
        // The further items' limits, for the certificate: the limit row is not the record.
        out << kFurtherLimits;
        return out;
    }();
    return names;
}

AdrepForm::AdrepForm(store::Session &session, QWidget *parent)
    : WaterFamilyForm(adrepSpec(), adrepTableDef, reportValueNames(), session, parent)
{
    holdLimitTable(kLimitAlias, kLimitAlias);
    resize(1230, 852);
    buildHeader();
    buildItems();
    buildPages();
    moveBaseButtons(*this, kButtonRow);
    new NoDocumentWatch([this] { clearResults(); }, *this);
}

void AdrepForm::clearResults()
{
    last_ = AdmixtureResult{};
    clearReportValues();
    // No document, no kind: the limit boxes show no row.
    if (store::Cursor *c = limits(); c && c->onRow()) {
        c->last();
        c->next();
    }
    for (const char *name : {"비중판정", "ph판정", "판정1", "판정2", "판정3", "판정4", "판정5", "판정6", "판정7"})
        if (auto *l = findChild<QLabel *>(QString::fromUtf8(name)))
            l->clear();
    for (const char *name : {"기준1", "기준2", "기준3", "기준4", "기준5", "기준6", "기준7", "공기량1", "공기량2",
                             "길이변화비", "동결융해", "슬럼프손실", "공기량변화", "전체알칼리량", "기준wb", "기준sa",
                             "시험wb", "시험sa"})
        if (QLineEdit *e = edit(QString::fromUtf8(name)))
            e->clear();
}

// --- construction ----------------------------------------------------------------------------

void AdrepForm::buildHeader()
{
    using documents::DateField;
    using documents::HeaderPicker;
    grid()->setGeometry(8, 8, 470, 300);
    const HeaderRows h{body()};
    const int x1 = h.kLeft, x2 = h.kRight;
    h.put(x1, 0, QStringLiteral("시험일자"), new DateField(documents::DateClass::시험일자, *this), 110);
    h.put(x2, 0, QStringLiteral("입고일자"), new DateField(QStringLiteral("ndate"), QStringLiteral("입고일자1"), *this), 110);
    h.putBox(x1, 1, QStringLiteral("로트번호"),
             bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호"))), 180);
    h.putBox(x2, 1, QStringLiteral("로트크기"),
             bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("로트크기"))), 180);
    h.put(x1, 2, QStringLiteral("시 험 자"), new HeaderPicker(documents::PickerClass::시험자, *this), 290);

    h.putBox(x1, 3, QStringLiteral("제조회사명"),
             bind(BoxBinding::input(QStringLiteral("com")).named(QStringLiteral("제조회사명"))), 200)
        ->setMaxLength(15);
    h.putBox(x1, 4, QStringLiteral("혼화제품명"),
             bind(BoxBinding::input(QStringLiteral("pm")).named(QStringLiteral("혼화제품명"))), 260)
        ->setMaxLength(20);

    documents::ListBinding kind;
    kind.field = QStringLiteral("jong");
    kind.objectName = QStringLiteral("혼화제규격");
    kind.source = [this] { return kinds(); };
    kind.editable = true;
    kind.visibleRows = 10;
    kind.chosen = [this](int position, const QString &text) { kindChosen(position, text); };
    h.put(x1, 5, QStringLiteral("혼화제규격"), new documents::FieldListBox(kind, *this), 220);
    documents::ListBinding type;
    type.field = QStringLiteral("jong1");
    type.objectName = QStringLiteral("혼화제종류");
    type.items = {QStringLiteral("표준형"), QStringLiteral("지연형"), QStringLiteral("촉진형")};
    type.visibleRows = 5;
    type.recompute = false;
    h.put(x2, 5, QStringLiteral("혼화제종류"), new documents::FieldListBox(type, *this), 120);
}

void AdrepForm::buildItems()
{
    QWidget *b = body();
    const int itemX = 8, limitX = 200, wordX = 284, unitX = 320, measuredX = 370, verdictX = 460;
    const auto y = [](int i) { return kItemsTop + 28 + i * kRowHeight; };
    caption(QStringLiteral("항        목"), QRect(itemX, kItemsTop, 186, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("기 준 치"), QRect(limitX, kItemsTop, 166, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("측 정 치"), QRect(measuredX, kItemsTop, 86, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("판  정"), QRect(verdictX, kItemsTop, 90, 24), b, Qt::AlignCenter);

    const auto verdictLabel = [&](const QString &name, int i) {
        QLabel *l = bindLabel(name);
        l->setGeometry(verdictX, y(i), 90, 24);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
    };
    // A reading kept in a text field is checked by its picture as a number box is; only the
    // set-time differences take a sign.
    const auto measured = [&](const QString &field, const QString &name, const QString &caption, const QString &picture,
                              bool text, bool sign, int i) {
        BoxBinding binding = BoxBinding::input(field).named(name);
        if (text)
            binding = numberInText(binding, caption.simplified(), picture, sign);
        else
            binding.withMask(picture).withoutSign().blankWhenZero();  // 0 is not measured: judged and printed as none
        auto *e = static_cast<QLineEdit *>(bind(binding));
        e->setGeometry(measuredX, y(i), 86, 24);
        e->setAlignment(Qt::AlignRight);
        return e;
    };

    // Density and pH against their fixed criteria.
    caption(QStringLiteral("비    중"), QRect(itemX, y(0), 186, 24), b);
    caption(QStringLiteral("1.040 ± 0.03"), QRect(limitX, y(0), 166, 24), b, Qt::AlignCenter);
    // The criterion stands between the item and its box: a refusal names the item.
    ui::setVisibleName(measured(QStringLiteral("gb25"), QStringLiteral("비중값"), {}, QStringLiteral("9.999"), false, false, 0),
                       QStringLiteral("비중 측정치"));
    verdictLabel(QStringLiteral("비중판정"), 0);
    caption(QStringLiteral("pH"), QRect(itemX, y(1), 186, 24), b);
    caption(QStringLiteral("5 ± 2"), QRect(limitX, y(1), 166, 24), b, Qt::AlignCenter);
    ui::setVisibleName(measured(QStringLiteral("gb40"), QStringLiteral("ph비중"), {}, QStringLiteral("9.99"), false, false, 1),
                       QStringLiteral("pH 측정치"));
    verdictLabel(QStringLiteral("ph판정"), 1);

    struct Item {
        const char *caption;
        const char *word;
        const char *unit;
        const char *field;
        const char *box;
        const char *picture;
        bool text;
        const char *limit;  // its column of the limit row; none: a window shown read-only
    };
    const Item items[] = {
        {"감  수  율 ", "이상", "(%)", "gs1", "감수율기준", "99.9", true, "감수율"},
        {"블 리 딩 량", "이하", "(%)", "bl1", "블리딩기준", "999.9", false, "블리딩량비"},
        {"초   결 ", "", "(min)", "ch1", "초결기준", "999", true, nullptr},
        {"종   결", "", "(min)", "jh1", "종결기준", "999", true, nullptr},
        {"3일강도", "이상", "(%)", "as3", "강도기준3", "999", true, "재령3일"},
        {"7일강도", "이상", "(%)", "as7", "강도기준7", "999", true, "재령7일"},
        {"28일강도", "이상", "(%)", "as28", "강도기준28", "999", true, "재령28일"},
    };
    caption(QStringLiteral("응결시간의 차"), QRect(itemX, y(4), 90, 52), b);
    caption(QStringLiteral("압축강도의비"), QRect(itemX, y(6), 90, 80), b);
    for (int k = 0; k < 7; ++k) {
        const Item &it = items[k];
        const int i = k + 2;
        const bool grouped = k >= 2;
        caption(QString::fromUtf8(it.caption), QRect(grouped ? itemX + 96 : itemX, y(i), grouped ? 90 : 186, 24), b);
        // A single limit is typed straight into the kind's row of the shared limit table (and
        // checked first); a set-time window of two bounds is edited in the limit editor.
        const QString limitName = QStringLiteral("기준%1").arg(k + 1);
        auto *limit = static_cast<QLineEdit *>(
            bind(it.limit ? BoxBinding::input(QString::fromUtf8(it.limit)).named(limitName).onLimitRow(kLimitAlias)
                          : BoxBinding::input({}).named(limitName)));
        limit->setReadOnly(!it.limit);
        limit->setGeometry(limitX, y(i), 80, 24);
        limit->setAlignment(Qt::AlignCenter);
        caption(QString::fromUtf8(it.word), QRect(wordX, y(i), 34, 24), b);
        caption(QString::fromUtf8(it.unit), QRect(unitX, y(i), 48, 24), b);
        const bool difference = k == 2 || k == 3;
        // The limit box stands beside the item's caption too: the reading is named as its column.
        const QString readingName = QString::fromUtf8(it.caption).simplified() + QStringLiteral(" 측정치");
        ui::setVisibleName(measured(QString::fromUtf8(it.field), QString::fromUtf8(it.box), readingName,
                                    QString::fromUtf8(it.picture), it.text, difference, i),
                           readingName);
        verdictLabel(QStringLiteral("판정%1").arg(k + 1), i);
    }
    // Without the tick the 28-day ratio is not judged (a new table has it unticked).
    (new documents::FieldTickBox(QStringLiteral("bs28"), QStringLiteral("28일판정"), QStringLiteral("28일 판정"), *this))
        ->setGeometry(verdictX + 96, y(8), 90, 24);

    const int below = y(9) + 8;
    caption(QStringLiteral("비            고"), QRect(itemX, below, 186, 24), b);
    bind(BoxBinding::input(QStringLiteral("비고")))->setGeometry(limitX, below, 350, 24);
    caption(QStringLiteral("종합판정"), QRect(itemX, below + 34, 186, 30), b);
    QWidget *total = bind(BoxBinding::result(QStringLiteral("종합판정")));
    total->setGeometry(limitX, below + 34, 166, 30);
    total->setEnabled(false);
    QFont big = total->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    total->setFont(big);
}

void AdrepForm::buildPages()
{
    tabs_ = new QTabWidget(body());
    tabs_->setObjectName(QStringLiteral("PageFrame"));
    // Both pages exist from the start: the recompute fills their boxes whichever tab shows.
    page1_ = new AdrepPage1(tabs_);
    page2_ = new AdrepPage2(tabs_);
    tabs_->addTab(page1_, QStringLiteral("&A:혼화제인수1"));
    tabs_->addTab(page2_, QStringLiteral("&B:혼화제인수2"));
    tabs_->setGeometry(650, kItemsTop, 570, 300);
}

// --- load ------------------------------------------------------------------------------------

store::Cursor *AdrepForm::limits()
{
    const int slot = session().slotOf(kLimitAlias);
    return slot > 0 ? &session().slot(slot) : nullptr;
}

QStringList AdrepForm::kinds()
{
    QStringList out;
    store::Cursor *c = limits();
    if (!c)
        return out;
    // The list is read without moving the row the limit editor may be showing.
    const qint64 at = c->recno();
    const QString kindField = admixtureLimits().kindField;
    for (bool on = c->first(); on; on = c->next())
        out << text::trimRight(c->text(kindField));
    if (at > 0) {
        c->go(at);
    } else {
        c->last();
        c->next();
    }
    return out;
}

// --- the kind list ---------------------------------------------------------------------------

void AdrepForm::kindChosen(int position, const QString &kind)
{
    store::Cursor &c = table();
    const KindChoice choice = chooseAdmixtureKind(position, kind, c.text(u"jo"), c.text(u"jo1"), c.text(u"jong1"));
    setField(u"jo", choice.jo);
    setField(u"jo1", choice.jo1);
    setField(u"jong1", choice.jong1);
}

// --- recompute -------------------------------------------------------------------------------

AdmixtureLimits AdrepForm::readLimits(bool *found)
{
    AdmixtureLimits l;
    store::Cursor *c = limits();
    *found = c && documents::locateLimitRow(*c, admixtureLimits(), table().text(u"jong"));
    l.found = *found;
    if (!*found)
        return l;
    const auto t = [c](const char16_t *field) { return c->text(QStringView(field)); };
    l.감수율 = t(u"감수율");
    l.블리딩량비 = t(u"블리딩량비");
    l.응결시간1 = t(u"응결시간1");
    l.응결시간2 = t(u"응결시간2");
    l.응결시간3 = t(u"응결시간3");
    l.응결시간4 = t(u"응결시간4");
    l.재령3일 = t(u"재령3일");
    l.재령7일 = t(u"재령7일");
    l.재령28일 = t(u"재령28일");
    l.공기량1 = t(u"공기량1");
    l.공기량2 = t(u"공기량2");
    l.길이변화비 = t(u"길이변화비");
    l.저항성 = t(u"저항성");
    l.경시슬럼프 = t(u"경시슬럼프");
    l.경시공기량 = t(u"경시공기량");
    l.전체알칼리 = t(u"전체알칼리");
    return l;
}

AdmixtureRecord AdrepForm::readRecord()
{
    store::Cursor &c = table();
    AdmixtureRecord r;
    r.type = c.text(u"type");
    r.msx = c.text(u"msx");
    r.jo = c.text(u"jo");
    r.jo1 = c.text(u"jo1");
    r.gb25 = c.number(u"gb25");
    r.gb40 = c.number(u"gb40");
    JudgementInput &j = r.judgement;
    j.gs1 = text::trimRight(c.text(u"gs1"));
    j.gs2 = text::trimRight(c.text(u"gs2"));
    j.bl1 = c.number(u"bl1");
    j.ch1 = c.text(u"ch1");
    j.jh1 = c.text(u"jh1");
    j.chsec1 = c.text(u"chsec1");
    j.chsec2 = c.text(u"chsec2");
    j.jhsec1 = c.text(u"jhsec1");
    j.jhsec2 = c.text(u"jhsec2");
    j.as3 = text::trimRight(c.text(u"as3"));
    j.as7 = text::trimRight(c.text(u"as7"));
    j.as28 = text::trimRight(c.text(u"as28"));
    j.bs28 = c.text(u"bs28");
    j.a1 = c.number(u"a1");
    j.a2 = c.number(u"a2");
    r.공기량값 = c.number(u"공기량값");
    r.길이변화값 = c.number(u"길이변화값");
    r.동결융해값 = c.number(u"동결융해값");
    r.슬럼프손실 = c.number(u"슬럼프손실");
    r.공기량변화 = c.number(u"공기량변화");
    r.알칼리량값 = c.number(u"알칼리량값");
    r.wat1 = c.number(u"wat1");
    r.c1 = c.number(u"c1");
    r.m1 = c.number(u"m1");
    r.j1 = c.number(u"j1");
    r.wat2 = c.text(u"wat2");
    r.c2 = c.number(u"c2");
    r.m2 = c.text(u"m2");
    r.j2 = c.text(u"j2");
    r.ss = c.number(u"ss");
    r.gden = c.number(u"gden");
    return r;
}

void AdrepForm::compute()
{
    bool found = false;
    const AdmixtureLimits limits = readLimits(&found);
    if (!found)
        documents::documentPrompter().inform(this, spec().caption,
                                             QStringLiteral("해당데이타가 항없습니다!\n기준치에서 ")
                                                 + text::trimBoth(table().text(u"jong"))
                                                 + QStringLiteral("를 확인 하세요!"));
    last_ = computeAdmixture(readRecord(), limits);
    // Shown and printed first: should the record refuse a field, the screen and the report
    // still carry this document's results.
    writeReportValues(last_, limits);
    showResult(last_, limits);

    const AdmixtureResult &r = last_;
    setField(u"gm", r.gm);
    setField(u"jo", r.jo);
    setField(u"jo1", r.jo1);
    setField(u"chsec1", r.judgement.chsec1);
    setField(u"chsec2", r.judgement.chsec2);
    setField(u"jhsec1", r.judgement.jhsec1);
    setField(u"jhsec2", r.judgement.jhsec2);
    // An item not judged prints no verdict: never the word of the document it was copied from.
    const struct {
        const char16_t *field;
        const FurtherItem *item;
    } further[] = {{u"판정공기량", &r.air},     {u"판정길이변", &r.length},  {u"판정융해", &r.freezing},
                   {u"판정슬럼프", &r.slump},   {u"판정공기변", &r.airChange}, {u"판정알칼리", &r.alkali}};
    for (const auto &f : further)
        setField(QStringView(f.field), f.item->verdict.value_or(QString()));
    setField(u"종합판정", r.total);
}

void AdrepForm::writeReportValues(const AdmixtureResult &r, const AdmixtureLimits &limits)
{
    const JudgementResult &j = r.judgement;
    const QString sx[] = {r.sx1, r.sx2, r.sx3, r.sx4, r.sx5, r.sx6, r.sx7};
    const QString p[] = {j.p1, j.p2, j.p3, j.p4, j.p5, j.p6, j.p7};
    const QString k[] = {j.k1, j.k2, j.k3, j.k4, j.k5, j.k6, j.k7};
    for (int i = 0; i < 7; ++i) {
        pv().var(QStringLiteral("sx%1").arg(i + 1)) = sx[i];
        pv().var(QStringLiteral("p%1").arg(i + 1)) = p[i];
        pv().var(QStringLiteral("k%1").arg(i + 1)) = k[i];
    }
    pv().var(QStringLiteral("p9")) = j.p9;
    pv().var(QStringLiteral("gi")) = j.gi;
    pv().var(QStringLiteral("a12")) = j.a12;
    pv().var(QStringLiteral("a3")) = j.a3;
    pv().var(QStringLiteral("b3")) = j.b3;
    pv().var(QStringLiteral("p10")) = r.p10;
    pv().var(QStringLiteral("p11")) = r.p11;
    pv().var(QStringLiteral("a5")) = r.a5;
    pv().var(QStringLiteral("a6")) = r.a6;
    pv().var(QStringLiteral("b5")) = r.b5;
    pv().var(QStringLiteral("b6")) = r.b6;
    pv().var(QStringLiteral("f1")) = r.f1;
    pv().var(QStringLiteral("f2")) = r.f2;
    const QString further[] = {limits.공기량1.trimmed(), limits.공기량2.trimmed(), limits.길이변화비.trimmed(),
                               limits.저항성.trimmed(), limits.경시슬럼프.trimmed(), limits.경시공기량.trimmed(),
                               limits.전체알칼리.trimmed()};
    for (int i = 0; i < kFurtherLimits.size(); ++i)
        pv().var(kFurtherLimits[i]) = further[i];
    if (!j.judged28)
        pv().var(QStringLiteral("jp")) = QStringLiteral("      ");
}

void AdrepForm::showResult(const AdmixtureResult &r, const AdmixtureLimits &limits)
{
    const JudgementResult &j = r.judgement;
    const QString sx[] = {r.sx1, r.sx2, r.sx3, r.sx4, r.sx5, r.sx6, r.sx7};
    const QString p[] = {j.p1, j.p2, j.p3, j.p4, j.p5, j.p6, j.p7};
    const auto label = [this](const QString &name, const QString &text) {
        if (auto *l = findChild<QLabel *>(name))
            l->setText(text);
    };
    const auto setBox = [this](const QString &name, const QString &text) {
        if (QLineEdit *e = edit(name))
            e->setText(text);
    };
    for (int i = 0; i < 7; ++i) {
        const QString limit = QStringLiteral("기준%1").arg(i + 1);
        // The set-time windows are shown; the single limits show their row, and take no
        // typing while the kind has none.
        if (i == 2 || i == 3)
            setBox(limit, sx[i]);
        else if (QWidget *w = box(limit))
            w->setEnabled(limits.found);
        label(QStringLiteral("판정%1").arg(i + 1), p[i].trimmed().isEmpty() ? QString() : p[i]);
    }
    label(QStringLiteral("비중판정"), r.p10);
    label(QStringLiteral("ph판정"), r.p11);

    // Page 1: the limits as stored, and the measured boxes of the items judged.
    setBox(QStringLiteral("공기량1"), limits.공기량1);
    setBox(QStringLiteral("공기량2"), limits.공기량2);
    setBox(QStringLiteral("길이변화비"), limits.길이변화비);
    setBox(QStringLiteral("동결융해"), limits.저항성);
    setBox(QStringLiteral("슬럼프손실"), limits.경시슬럼프);
    setBox(QStringLiteral("공기량변화"), limits.경시공기량);
    setBox(QStringLiteral("전체알칼리량"), limits.전체알칼리);
    const struct {
        const char16_t *box;
        bool enabled;
    } measured[] = {{u"길이변화비측정", r.length.enabled},
                    {u"저항성측정", r.freezing.enabled},
                    {u"슬럼프측정", r.slump.enabled},
                    {u"공기량변화측정", r.airChange.enabled},
                    {u"알칼리측정", r.alkali.enabled}};
    for (const auto &m : measured)
        if (QWidget *w = box(QString::fromUtf16(m.box)))
            w->setEnabled(m.enabled);

    // Page 2: the computed ratios.
    setBox(QStringLiteral("기준wb"), r.b5);
    setBox(QStringLiteral("기준sa"), r.b6);
    setBox(QStringLiteral("시험wb"), r.a5);
    setBox(QStringLiteral("시험sa"), r.a6);
}

}  // namespace vmz::admixture_water
