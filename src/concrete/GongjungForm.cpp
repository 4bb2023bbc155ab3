#include "concrete/GongjungForm.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "documents/document_life.h"
#include "platform/store/store.h"

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using store::FieldDef;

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
    return documents::testTable(QStringLiteral("GONGJUNG"), f);
}

void ensureGongjungTable(store::Database &database)
{
    database.ensureTable(gongjungTableDef());
}

GongjungForm::GongjungForm(store::Session &session, QWidget *parent) : documents::TestForm(gongjungSpec(), session, parent)
{
    QWidget *b = body();
    const auto y = [](int line) { return 8 + line * kLine; };
    const auto place = [](QWidget *w, int x, int top, int width) { w->setGeometry(x, top, width, 24); };

    using C = HeaderControl;
    placeHeader(*this, [this](const BoxBinding &binding) { return bind(binding); },
                {{0, 0, "서 류 번 호", C::DocumentNumber},
                 {0, 1, "시 험 일 자", C::TestDate, nullptr, nullptr, 110},
                 {1, 0, "로 트 번 호", C::Plain, "tno", "로트번호", 180},
                 {1, 1, "로 트 크 기", C::Plain, "lot", "로트크기", 180},
                 {2, 0, "규   격   명", C::Mix, nullptr, nullptr, 560},
                 {3, 0, "납   품   처", C::Customer, nullptr, nullptr, 320},
                 {4, 0, "시   험   자", C::Tester, nullptr, nullptr, 320},
                 {5, 0, "확   인   자", C::Confirmer, nullptr, nullptr, 320}});

    const int top = y(7);
    caption(QStringLiteral("플라이애시 사용량"), QRect(kHeaderLeft, top, 250, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("고로슬래그 미분말 사용량"), QRect(kHeaderLeft + 270, top, 250, 24), b, Qt::AlignCenter);
    place(bind(BoxBinding::input(QStringLiteral("susu1")).named(QStringLiteral("플라이애시")).withMask(QStringLiteral("9999999.9")).withoutSign()),
          kHeaderLeft, top + kLine, 250);
    place(bind(BoxBinding::input(QStringLiteral("susu2")).named(QStringLiteral("고로슬래그")).withMask(QStringLiteral("9999999.9")).withoutSign()),
          kHeaderLeft + 270, top + kLine, 250);

    placeBaseControls(*this, kButtonRow);
    recomputeAfterPrint(*this);
}

void GongjungForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureGongjungTable);
}

}  // namespace vmz::concrete
