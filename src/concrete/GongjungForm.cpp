#include "concrete/GongjungForm.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "platform/store/store.h"

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using store::FieldDef;

constexpr int kLeft = 470;
constexpr int kRow = 28;
constexpr int kButtonRow = 560;

documents::FormSpec gongjungSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("gongjung");
    spec.caption = QStringLiteral("공정관리일지");
    spec.title = QStringLiteral("공정관리일지");
    spec.검사종류 = 1;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    spec.datesFromNumber = false;
    spec.lotFromNumber = false;
    return spec;
}

}  // namespace

store::TableDef gongjungTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10),  FieldDef::date("tdate"),           FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),     FieldDef::character("lot", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),     FieldDef::character("m_code", 3),  FieldDef::character("man", 20),
                      FieldDef::character("h_code", 3),   FieldDef::character("hman", 20),   FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),        FieldDef::character("type", 20),   FieldDef::numeric("susu1", 9, 1),
                      FieldDef::numeric("susu2", 9, 1)};
    for (int n = 19; n <= 27; ++n) {
        const QString i = QString::number(n);
        f << FieldDef::character(QStringLiteral("gi") + i, 20) << FieldDef::numeric(QStringLiteral("sil") + i, 9, 1)
          << FieldDef::numeric(QStringLiteral("sir") + i, 9, 1) << FieldDef::numeric(QStringLiteral("oc") + i, 7, 2)
          << FieldDef::character(QStringLiteral("pa") + i, 6);
    }
    return store::TableDef(QStringLiteral("GONGJUNG"), f);
}

void ensureGongjungTable(store::Database &database)
{
    database.ensureTable(gongjungTableDef());
}

GongjungForm::GongjungForm(store::Session &session, QWidget *parent) : documents::TestForm(gongjungSpec(), session, parent)
{
    QWidget *b = body();
    const int x2 = kLeft + 410;
    const auto y = [](int line) { return 8 + line * kRow; };
    const auto place = [](QWidget *w, int x, int top, int width) { w->setGeometry(x, top, width, 24); };

    caption(QStringLiteral("서 류 번 호"), QRect(kLeft, y(0), 80, 24), b);
    place(bind(BoxBinding::documentNumber()), kLeft + 84, y(0), 120);
    caption(QStringLiteral("시 험 일 자"), QRect(x2, y(0), 80, 24), b);
    place(new documents::DateField(documents::DateClass::시험일자, *this), x2 + 84, y(0), 110);
    caption(QStringLiteral("로 트 번 호"), QRect(kLeft, y(1), 80, 24), b);
    place(bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호"))), kLeft + 84, y(1), 180);
    caption(QStringLiteral("로 트 크 기"), QRect(x2, y(1), 80, 24), b);
    place(bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("로트크기"))), x2 + 84, y(1), 180);
    caption(QStringLiteral("규   격   명"), QRect(kLeft, y(2), 80, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kLeft + 84, y(2), 560, 26);
    caption(QStringLiteral("납   품   처"), QRect(kLeft, y(3), 80, 24), b);
    place(new documents::HeaderPicker(documents::PickerClass::현장명, *this), kLeft + 84, y(3), 320);
    caption(QStringLiteral("시   험   자"), QRect(kLeft, y(4), 80, 24), b);
    place(new documents::HeaderPicker(documents::PickerClass::시험자, *this), kLeft + 84, y(4), 320);
    caption(QStringLiteral("확   인   자"), QRect(kLeft, y(5), 80, 24), b);
    place(new documents::HeaderPicker(documents::PickerClass::확인자, *this), kLeft + 84, y(5), 320);

    const int top = y(7);
    caption(QStringLiteral("플라이애시 사용량"), QRect(kLeft, top, 250, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("고로슬래그 미분말 사용량"), QRect(kLeft + 270, top, 250, 24), b, Qt::AlignCenter);
    place(bind(BoxBinding::input(QStringLiteral("susu1")).named(QStringLiteral("플라이애시")).withMask(QStringLiteral("9999999.9")).withoutSign()),
          kLeft, top + kRow, 250);
    place(bind(BoxBinding::input(QStringLiteral("susu2")).named(QStringLiteral("고로슬래그")).withMask(QStringLiteral("9999999.9")).withoutSign()),
          kLeft + 270, top + kRow, 250);

    placeBaseControls(*this, kButtonRow);
    recomputeAfterPrint(*this);
}

void GongjungForm::openAuxiliaryTables()
{
    if (store::Database *kdbf = session().database(spec().database))
        ensureGongjungTable(*kdbf);
}

}  // namespace vmz::concrete
