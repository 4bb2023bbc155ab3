#include "concrete/MtruckForm.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "concrete/truck_mixer_calc.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLineEdit>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec mtruckSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("mtruck");
    spec.caption = QStringLiteral("운반차성능");
    spec.title = QStringLiteral("운반차 성능 검사");
    spec.검사종류 = 2;
    spec.prt_jong = 2;
    spec.mde_use = 1;
    spec.인쇄양식 = 3;
    spec.multiRow = true;
    return spec;
}

}  // namespace

store::TableDef mtruckTableDef()
{
    return documents::testTable(
        QStringLiteral("MTRUCK"),
        {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
         FieldDef::character("tno", 20), FieldDef::character("lot", 20), FieldDef::date("ndate"),
         FieldDef::date("ndate1"), FieldDef::character("msx", 3), FieldDef::numeric("sno", 4),
         FieldDef::character("type", 40), FieldDef::character("m_code", 3), FieldDef::character("man", 20),
         FieldDef::character("nap_code", 4), FieldDef::character("nap", 40), FieldDef::character("bigo", 60),
         FieldDef::character("t", 15), FieldDef::numeric("s1", 3), FieldDef::numeric("s2", 3),
         FieldDef::numeric("och", 4), FieldDef::character("pan", 10)});
}

void ensureMtruckTable(store::Database &database)
{
    database.ensureTable(mtruckTableDef());
}

MtruckForm::MtruckForm(store::Session &session, QWidget *parent) : documents::TestForm(mtruckSpec(), session, parent)
{
    resize(1280, kButtonRow + 80);
    QWidget *b = body();
    grid()->setGeometry(8, 8, 470, 560);

    using C = HeaderControl;
    const auto bindBox = [this](const BoxBinding &binding) { return bind(binding); };
    const int below = placeHeader(*this, bindBox,
                                  {{0, 0, "시 험 번 호", C::DocumentNumber},
                                   {0, 1, "시 험 일 자", C::TestDate, nullptr, nullptr, 110},
                                   {1, 0, "규   격   명", C::Mix, nullptr, nullptr, 560},
                                   {2, 0, "시  험   자", C::Tester, nullptr, nullptr, 290},
                                   {3, 0, "납   품   처", C::Customer, nullptr, nullptr, 290},
                                   {4, 0, "로 트 번 호", C::Plain, "tno", "로트번호", 180},
                                   {4, 1, "로 트 크 기", C::Plain, "lot", "로트크기", 180},
                                   {5, 0, "검 사 기 간", C::Date, "ndate", "검사기간1", 110},
                                   {6, 0, "비      고", C::Plain, "bigo", "비고", 480}});
    const int x = 496;
    label(QStringLiteral("~"), QRect(x + 208, headerRowTop(5), 16, 24), b, Qt::AlignCenter);
    (new documents::DateField(QStringLiteral("ndate1"), QStringLiteral("검사기간2"), *this))
        ->setGeometry(x + 228, headerRowTop(5), 110, 24);

    // The row of the current truck.
    const int top = below + kLine, itemX = x, valueX = x + 300;
    label(QStringLiteral("항             목"), QRect(itemX, top, 290, 24), b, Qt::AlignCenter);
    label(QStringLiteral("측      정      치"), QRect(valueX, top, 200, 24), b, Qt::AlignCenter);
    const auto y = [top](int r) { return top + 28 + r * kLine; };
    const char *items[] = {"차   량   번   호",          "슬  럼  프(1/4부분)    (mm)", "슬  럼  프(3/4부분)    (mm)",
                           "허   용   한   도      (mm)", "측   정   오   차      (mm)", "판           정"};
    for (int r = 0; r < 6; ++r)
        label(QString::fromUtf8(items[r]), QRect(itemX, y(r), 290, 24), b);
    bind(BoxBinding::input(QStringLiteral("t")).named(QStringLiteral("차량번호")))->setGeometry(valueX, y(0), 200, 24);
    bind(BoxBinding::input(QStringLiteral("s1")).named(QStringLiteral("슬럼프1")).withMask(QStringLiteral("999")).withoutSign())
        ->setGeometry(valueX, y(1), 200, 24);
    bind(BoxBinding::input(QStringLiteral("s2")).named(QStringLiteral("슬럼프2")).withMask(QStringLiteral("999")).withoutSign())
        ->setGeometry(valueX, y(2), 200, 24);
    label(QStringLiteral("30 이하"), QRect(valueX, y(3), 200, 24), b, Qt::AlignCenter);
    // The difference and the verdict are the recompute's: shown, never typed. The difference
    // shows as its text, blank while there is none (the stored och then reads 0).
    bind(BoxBinding::result(QString()).named(QStringLiteral("측정오차")))->setGeometry(valueX, y(4), 200, 24);
    bind(BoxBinding::result(QStringLiteral("pan")).named(QStringLiteral("판정")))->setGeometry(valueX, y(5), 200, 24);

    placeBaseButtons(*this, kButtonRow);
    recomputeAfterPrint(*this);
    if (QWidget *more = findChild<QWidget *>(QStringLiteral("연속입력"))) {
        more->setGeometry(x, y(7), 120, 28);
        label(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다."), QRect(x + 128, y(7), 400, 28), b);
    }
}

void MtruckForm::declareReportVariables()
{
    declareReportVariable(QStringLiteral("O1"));
    declareReportVariable(QStringLiteral("Z"));
}

void MtruckForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureMtruckTable);
}

void MtruckForm::clearResults()
{
    clearShownResults();
}

void MtruckForm::compute()
{
    store::Cursor &c = table();
    const TruckMixerResult r = truckMixerRow(c.number(u"s1"), c.number(u"s2"));
    pv().var(QStringLiteral("O1")) = r.och;
    pv().var(QStringLiteral("Z")) = r.pan;
    setField(u"och", text::leadingNumber(r.och));
    setField(u"pan", r.pan);
    showText(QStringLiteral("측정오차"), r.och.trimmed());
}

}  // namespace vmz::concrete
