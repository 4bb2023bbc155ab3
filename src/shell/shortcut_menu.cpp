#include "shell/shortcut_menu.h"

#include "shell/form_switch.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace vmz::shell {

namespace {

ShortcutGroup group(const char *caption, std::initializer_list<std::pair<const char *, const char *>> entries)
{
    ShortcutGroup g{QString::fromUtf8(caption), {}};
    for (const auto &[c, f] : entries)
        g.entries.push_back({QString::fromUtf8(c), QString::fromUtf8(f)});
    return g;
}

}  // namespace

const std::vector<ShortcutGroup> &shortcutGroups()
{
    static const std::vector<ShortcutGroup> groups = {
        group("1.배합설계", {{"1.1. 건축배합설계", "건축배합설계"}, {"1.2. 원재료량조회", "원재료조회"}}),
        group("2.분석자료",
              {{"2.1.시방배합원가계산", "MWONGA"},
               {"2.2.표준편차/할증계수분석", "pyun"},
               {"2.3.잔골별합성입도", "hapsung"},
               {"2.4.굵은골재별합성입도", "hapsun25"},
               {"2.5.W/추정 산출식", "nasatest"}}),
        group("3.대외서류",
              {{"3.1.배 합  보 고 서", "baehapsu"},
               {"3.2.현장배합설계표1", "hjbhap"},
               {"3.3.현장배합설계표2", "nhjbhap"},
               {"3.4.압축강도성적서", "strep"}}),
        group("4.잔  골 재 인수",
              {{"4.1. 잔골재 인수검사", "grade5"},
               {"4.2. 잔골재 조 립 율", "newgr5"},
               {"4.3. 잔골재밀도/흡수율시험", "sand"},
               {"4.4. 점 토 함유량 시험", "jumto"},
               {"4.5. 0.08mm체 통과량시험", "no200"},
               {"4.6. 잔골재유기불순물시험", "yugi"},
               {"4.7. 잔골재염화물 시험", "yum"},
               {"4.8. 잔골재안정성 시험", "ANJUNG2"},
               {"4.9. 입자모양판정실적율", "busunip"},
               {"4.10. 석탄갈탄시험", "suktan"}}),
        group("5.굵은골재인수",
              {{"5.1.굵은골재 인수검사", "grade25"},
               {"5.2.굵은골재 조 립 율", "newgr25"},
               {"5.3.굵은골재밀도/흡수율시험", "agg40"},
               {"5.4.굵은골재 안정성시험", "anjung"},
               {"5.5.굵은골재 연석량시험", "yunsuk"},
               {"5.6.굵은골재 마 모 시험", "los"},
               {"5.7.굵은골재실적율시험", "iptest"},
               {"5.8.굵은골재 경량편시험", "gyong"},
               {"5.9.단위용적질량시험", "gunit"},
               {"5.10.골재수정계수", "gulgae"}}),
        group("6.시 멘  트 인수",
              {{"6.1.시멘트 인수검사성적서", "cereport"},
               {"6.2.고로시멘트 성적서", "gorocmnt"},
               {"6.3.압축강도 시 험", "cmpt"},
               {"6.4.시멘트 응결시험", "CEMETIME"},
               {"6.5.시멘트 분말도시험", "bunmal"}}),
        group("7.혼 화  재 인수",
              {{"7.1.flyash 인수검사", "flyas"}, {"7.2.고로슬래그미분말", "slag"}, {"7.3.강열 감량 시험", "gang"}}),
        group("8.혼  화 제 인수", {{"8.1.혼화제 인수검사", "adrep"}, {"8.2.압축강도시험성적", "hept"}}),
        group("9.사용수 관리",
              {{"9.1.사용수시험 성적서", "uwat"},
               {"9.2.회수수시험 성적서", "회수수"},
               {"9.3.사용수비교시험", "wpt"},
               {"9.4.슬러지농도고형분율", "susu"}}),
        group("10.표면수 관리",
              {{"10.1.잔골재/골재표면수", "pyo1"},
               {"10.2.잔골재표면수 측정일지", "pyo"},
               {"10.3.골재함수율/표면수측정일지", "gulpyo2"},
               {"10.4.굵은골재 표면수 측정일지", "gulpyo"},
               {"10.5.5mm 잔유량및통과량시험", "jno4"}}),
        group("11.재 료 계 량",
              {{"11.1.재료계량 일지", "wcon"},
               {"11.2.동하중 검사", "dong"},
               {"11.3.정하중 검사", "jung"},
               {"11.4.계량신뢰도", "dongsin"},
               {"11.5.자재사용량 검사", "jaje"},
               {"11.6.제품생산배합 검사", "dongj"}}),
        group("12.혼 합 운 반",
              {{"12.1.믹서혼합성능 검사", "MISUNG"},
               {"12.2.혼합량 공정관리시험", "CUNIT"},
               {"12.3.공정관리 일지", "gongjung"},
               {"12.5.운반차 성능시험", "mtruck"}}),
        group("13.제 품 검 사",
              {{"13.1.공시체대장", "gcre"},
               {"13.2.몰탈압축강도", "cpkt"},
               {"13.3.제품검사 성적서", "rchk"},
               {"13.4.X-rs 관리도", "xrschart"}}),
        group("14.중 간 검 사",
              {{"14.1.염화물함유량 시험", "conjil"},
               {"14.2.콘크리트 단위용적", "reconju"},
               {"14.3.공기량 시험", "air"},
               {"14.4.물씻기 시험", "wash"},
               {"14.5.블리딩 시험", "bltest"}}),
    };
    return groups;
}

QMenu *buildShortcutMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("shortcut"));
    for (const ShortcutGroup &g : shortcutGroups()) {
        QMenu *sub = menu->addMenu(g.caption);
        for (const ShortcutEntry &e : g.entries) {
            QAction *a = sub->addAction(e.caption);
            a->setData(e.form);
            const QString form = e.form;
            // Queued, so that the menu and the form it was shown from are done with the click
            // before that form closes.
            QObject::connect(a, &QAction::triggered, menu, [form] {
                QMetaObject::invokeMethod(qApp, [form] { FormExec(form); }, Qt::QueuedConnection);
            });
        }
    }
    return menu;
}

void shotcutmenu()
{
    QMenu *menu = buildShortcutMenu(nullptr);
    menu->exec(QCursor::pos());
    delete menu;
}

}  // namespace vmz::shell
