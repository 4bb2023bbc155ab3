#include "shell/form_registry.h"

#include "platform/text/compare_text.h"

namespace vmz::shell {

namespace {

FormInfo work(const char *name, const char *caption, const char *title = "", bool modeless = false)
{
    return FormInfo{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(title),
                    FormKind::Work, modeless, {}};
}

FormInfo other(const char *name, const char *caption, const char *title, FormKind kind)
{
    return FormInfo{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(title), kind, false,
                    {}};
}

// The print dialogs of the mix table and the control charts: the work goes on beside them.
FormInfo modelessDialog(const char *name, const char *caption)
{
    return FormInfo{QString::fromUtf8(name), QString::fromUtf8(caption), {}, FormKind::Dialog, true, {}};
}

std::vector<FormInfo> &forms()
{
    static std::vector<FormInfo> list = {
        // Printing.
        other("인쇄대화상자", "인쇄정보", "", FormKind::Dialog),
        modelessDialog("인쇄_시방", "인쇄"),
        modelessDialog("인쇄_gxrs", "인쇄"),
        modelessDialog("인쇄_gxgr", "Form1"),
        modelessDialog("인쇄_XGRA", "관리도인쇄"),
        modelessDialog("동하중인쇄", "관리도인쇄"),
        // Aggregate grading, blending and lot acceptance.
        work("hapsung", "잔골재합성"),
        work("hapsun25", "굵은골재합성"),
        work("grade5", "잔골재인수", "잔골재 인수검사 시험"),
        work("newgr5", "잔골재입도", "잔골재 입도시험"),
        work("grade25", "골재인수검사"),
        work("newgr25", "골재조립율", "굵은골재 조립율시험"),
        // Aggregate physical properties.
        work("sand", "잔골재밀도", "잔골재 밀도/흡수율"),
        work("anjung2", "잔골재안정", "잔골재               안정성 시험"),
        work("busunip", "입자모양판정", "부순모래입자모양실적율"),
        work("agg40", "골재밀도흡수", "굵은골재                밀도/흡수율시험"),
        work("anjung", "골재안정성", "골재의 안정성 시험"),
        work("iptest", "입자모양판정"),
        work("gunit", "골재단위용적", "단위용적 질량시험"),
        work("gulgae", "골재수정계수"),
        // Aggregate impurities and durability.
        work("jumto", "점토함유량", "점토덩어리       함유량시험"),
        work("yuhae", "점토덩어리함유량/0.08mm통과량시험"),
        work("no200", "0.08mm체", "0.08㎜체 통과량 시험"),
        work("yugi", "유기불순물", "잔골재                   유기불순물 시험"),
        work("yum", "잔골재염화"),
        work("suktan", "석탄/갈탄", "석탄 및 갈탄 시험"),
        work("yunsuk", "골재연석량", "골재 연석량 시험"),
        work("los", "마모감량시험", "굵은골재             마모 감량 시험"),
        work("gyong", "경량편시험", "굵은골재 경량편시험"),
        // Cement and mineral binders.
        work("cereport", "시멘트인수"),
        work("gorocmnt", "고로시멘트"),
        work("cmpt", "시멘트압축"),
        work("cemetime", "시멘트응결", "시멘트 응결시험"),
        work("bunmal", "시멘트분말도"),
        work("flyas", "혼화재인수", "플라이애시 인수검사"),
        work("slag", "슬래그미분말"),
        work("slag1", "슬래그미분말검사", "고로슬래그미분말검사"),
        work("gang", "강열감량시험"),
        // Chemical admixtures and mixing water.
        work("adrep", "혼화제인수"),
        work("hept", "혼화제압축"),
        work("uwat", "사용수시험", "사용수시험 성적서"),
        work("회수수", "회수수시험", "회수수시험 성적서"),
        work("wpt", "사용수비교", "사용수 비교시험"),
        work("susu", "회수수농도"),
        // Mix design and specified mixes.
        other("건축배합설계", "배합설계", "레미콘 배합설계", FormKind::MixDesign),
        other("원재료조회", "시방배합조회", "시방배합재료량 조회", FormKind::Lookup),
        other("browse", "시방배합 조회", "", FormKind::Lookup),
        // The daily dynamic-load error-rate screens of batching lines 1 and 2.
        other("동하중관리", "동하중 일평균오차율", "", FormKind::Lookup),
        other("동하중관리2", "동하중 일평균오차율", "", FormKind::Lookup),
        // Fresh concrete and production equipment.
        work("misung", "믹서혼합성능"),
        work("cunit", "단위용적질량", "단위용적질량(중간검사)"),
        work("mtruck", "운반차성능", "운반차 성능 검사"),
        work("conjil", "conc염화", "콘크리트염화물시험"),
        work("reconju", "conc단위용적", "conc단위용적질량"),
        work("air", "공기량시험"),
        work("wash", "물씻기시험", "콘크리트 물씻기시험"),
        work("bltest", "블리딩시험"),
        // Concrete strength, product inspection and control charts.
        work("gcre", "공시체대장", "공시체관리 대장"),
        work("pyun", "표준편차분석"),
        work("strep", "압축강도", "압축강도 성적서"),
        work("gongjung", "공정관리일지"),
        work("cpkt", "몰탈압축강도", "몰탈압축강도시험"),
        work("rchk", "제품검사성적", "제품검사 성적서"),
        // No menu opens the process log with three daily samples: only its name does.
        work("rchk2", "공정관리일지"),
        work("xrschart", "X-Rs관리", "X-Rs 관리도작성"),
        // No menu opens the site water-cement analysis: only its name does.
        work("wsachk", "현장W/C비및 할증계수분석"),
        // Surface moisture daily log; aggregate moisture and 5 mm sieve.
        work("pyo1", "표잔통측정"),
        work("pyo", "신속수분측정", "표면수 및 신속수분 측정"),
        work("gulpyo2", "골재표면수", "골재 표면수 시험", true),
        work("gulpyo", "굵은골재표면", "굵은 골재 표면수 시험"),
        work("jno4", "5㎜체잔/통", "5㎜체 잔류량 및 통과량 시험"),
        work("pyochk", "간편잔골재 표면수측정"),
        // Mix proportion report and field mix.
        work("baehapsu", "배합보고서", "배 합 보 고 서", true),
        // The older form of the report: opened by its name only.
        work("baehapsu_or", "배합보고서", "배 합 보 고 서"),
        work("hjbhap", "현장배합표1", "현장배합설계표", true),
        work("nhjbhap", "현장배합표2", "현장배합설계표2"),
        // Batch weighing; scale checks.
        work("wcon", "재료계량공정", "재료계량공정관리일지"),
        work("dong", "동하중검사", "동하중 검사 성적서"),
        work("jaje", "자재사용검사", "자재 사용량 검사", true),
        other("수입로트리스트검사", "Form1", "", FormKind::Dialog),
        other("로트리스트_검사", "Form1", "", FormKind::Dialog),
        work("dongj", "제품생산검사", "제품 배합 생산량 검사", true),
        other("GiDong", "동하중 오차율 기준치", "동하중 오차율 기준치", FormKind::Dialog),
        work("jung", "정하중검사", "정하중 검사 성적서"),
        work("dongsin", "계량신뢰도", "계량기 신뢰도 검사"),
        // Mix reference data; water-cement ratio estimation.
        work("mwonga", "배합원가"),
        other("원재료조회1", "시방배합조회", "", FormKind::Lookup),
        modelessDialog("new_pmda", "배합설계데이타입력"),
        other("mda", "배합설계자료 입력", "", FormKind::Lookup),
        modelessDialog("pmda", "단위수량S/A입력"),
        other("wb토목참고", "W/b(토목)공식참고자료", "W/b(토목)공식참고자료", FormKind::Lookup),
        other("wb건축참고", "W/b(건축)공식참고자료", "W/b(건축)공식참고자료", FormKind::Lookup),
        other("panShow", "서버 배합 조회", "", FormKind::Dialog),
        work("nasatest", "W/C비추정", "물시멘트비 산출"),
        modelessDialog("인쇄_NASA", "인쇄"),
        modelessDialog("nasa_set", "인쇄"),
        modelessDialog("nasa_data", "설계과정 데이타 입력"),
        // Opened from the side tree only.
        work("conmix", "규격별계산 근거 산출", "규격별계산 근거 산출"),
        // The laboratory's mix studies, reached by the side tree.
        work("satest", "최적 물-시멘트비산출 시험", "최적 물-시멘트비산출 시험"),
        work("sttest", "최적 물-시멘트비 강도시험", "최적 물-시멘트비 강도시험"),
        work("stip", "물-시멘트비 공식 산출", "물-시멘트비 공식 산출"),
    };
    return list;
}

}  // namespace

const std::vector<FormInfo> &registeredForms()
{
    return forms();
}

const FormInfo *findForm(const QString &name)
{
    for (const FormInfo &f : forms()) {
        if (text::sameName(f.name, name))
            return &f;
    }
    return nullptr;
}

bool setFormFactory(const QString &name, FormFactory factory)
{
    for (FormInfo &f : forms()) {
        if (text::sameName(f.name, name)) {
            f.factory = std::move(factory);
            return true;
        }
    }
    return false;
}

}  // namespace vmz::shell
