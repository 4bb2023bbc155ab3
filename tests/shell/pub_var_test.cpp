#include "shell/app_error.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include "platform/text/compare_text.h"

#include <QDate>
#include <QWidget>

#include <set>

namespace {

using vmz::shell::pub_var;
using vmz::shell::pv;

QVariantList places(std::initializer_list<QVariant> given, int size)
{
    QVariantList list(given.begin(), given.end());
    while (list.size() < size)
        list.append(QVariant(false));
    return list;
}

QVariantList textPlaces(std::initializer_list<const char *> given, int size)
{
    QVariantList list;
    for (const char *t : given)
        list.append(QString::fromUtf8(t));
    while (list.size() < size)
        list.append(QVariant(false));
    return list;
}

struct StartValue {
    const char *name;
    QVariant value;
};

// Every global with a start value of its own, as the global-state table gives it.
std::vector<StartValue> startValues()
{
    const QDate today = QDate::currentDate();
    QVariantList zeros11;
    for (int i = 0; i < 11; ++i)
        zeros11.append(0);
    return {
        {"finame", QString()},
        {"현레코드위치", 0},
        {"main_form_name", QString()},
        {"use_form_name", QString()},
        {"aformname",
         QStringLiteral("건축배합설계,배합설계1,대외서류1,인수검사,인수검사1,시멘트인수검사,혼화재인수검사,"
                        "혼화제인수검사,                    혼화제인수검사,사용수인수검사,표면수관리,"
                        "공정관리1,혼합운반,제품검사,중간검사 ")},
        {"finame1", QString()},
        {"prt_jong", 1},
        {"mde_use", 0},
        {"btncount", 0},
        {"totbuttoncount", 0},
        {"vtopcount", 0},
        {"vtop", 0},
        {"vleft", 0},
        {"otop", 0},
        {"oleft", 0},
        {"v_gridratio", 1.0},
        {"v_fontsize", 9},
        {"v_font", QStringLiteral("새굴림")},
        {"v_rowheight", 20},
        {"pcfolderstyle", QStringLiteral("Styles")},
        {"v_date", today},
        {"start_date", today},
        {"end_date", today},
        {"최초사용일자", QDate(2016, 1, 1)},
        {"good", QStringLiteral("합  격")},
        {"nogood", QStringLiteral("불합격")},
        {"good1", QStringLiteral("적  합")},
        {"nogood1", QStringLiteral("부적합 ")},
        {"good2", QStringLiteral("합격")},
        {"nogood2", QStringLiteral("불합")},
        {"V_법인코드", QStringLiteral("139")},
        {"V_공장코드", QStringLiteral("001")},
        {"mmsx", QStringLiteral("001")},
        {"msx1", QStringLiteral("001")},
        {"amsx", places({}, 90)},
        {"ft1", 1.34},
        {"ft2", 3.5},
        {"ft3", 2.33},
        {"ft4", 1.64},
        {"ft5", 0.85},
        {"nmm", 1},
        {"보정방법", places({}, 2)},
        {"입도계산안함", 0},
        {"플로우값사용", 0},
        {"vge", textPlaces({"GO1", "GO2", "GO3", "GO4", "SA1", "SA2", "SA3", "CE1", "CE2", "CE3",
                            "WA1", "WA2", "AE1", "AE2", "AE3", "AE4", "AE5", "AE6", "AE7", "AE8",
                            "AE9", "AE10", "CE4"},
                           23)},
        {"vbin", textPlaces({"G1", "G2", "G3", "G4", "S1", "S2", "S3", "C1", "C2", "C3", "C4", "W1",
                             "W2", "W3", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7"},
                            23)},
        {"su", places({}, 25)},
        {"ge", places({}, 25)},
        {"oc", places({}, 25)},
        {"er", places({}, 25)},
        {"pa", places({}, 25)},
        {"data1", places({}, 30)},
        {"인쇄양식", 1},
        {"H_양식", 1},
        {"특별양식", 0},
        {"결재용", 1},
        {"발송용", 0},
        {"gaprinters", places({}, 10)},
        {"gae_su", textPlaces({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 20)},
        {"빈양식인쇄매수", 0},
        {"print_ok", 1},
        {"일반프린트", 1},
        {"인쇄작업", 0},
        {"lotprint", QString()},
        {"gong_prt", QString()},
        {"인수인쇄", textPlaces({"sand", "yuhae", "yugi", "yum", "anjung", "gunit", "iptest",
                                 "yunsuk", "los", "no200", "newgr5"},
                                11)},
        {"인쇄명", textPlaces({"밀도/흡수율", "점토덩어리", "유기불순물", "염화물량", "안정성시험",
                               "단위질량", "입자모양실적", "연석량 ", "마모율", "0.08mm", "입도시험"},
                              11)},
        {"인수", zeros11},
        {"p", places({}, 10)},
    };
}

// Every global that holds the logical false until a part of the program sets it.
const std::vector<const char *> kWithoutStartValue = {
    "form_name", "ddocuno", "현레코드위치1", "현레코드위치2", "현레코드위치3", "현레코드위치4",
    "현레코드위치5", "현레코드위치6", "현레코드위치7", "현레코드위치8", "현레코드위치9",
    "main_form_name1", "검사종류", "o_finame", "work", "workname", "R_마우스", "ddate", "jong_pan",
    "sha_d", "sha_c", "p_dir", "path1", "path2", "config_hok", "ram_d", "server_name", "nhnd",
    "nhnd1", "nhnd2", "cdb_name", "uid", "pwd", "nhnd4", "pdb_name", "ndb_name", "cdsn", "lcdriv",
    "gnhandle", "kestrinHandle", "kestchk", "v_bp", "msx", "chg1", "chg2", "chg3", "chg4", "hhvgs",
    "ssno", "입도보정", "S1_입도보정_분자", "S1_입도보정_분모", "S2_입도보정_분자",
    "S2_입도보정_분모", "S3_입도보정_분자", "S3_입도보정_분모", "G_입도보정_분자",
    "G_입도보정_분모", "G_골재보정식", "gol_no", "sand_no", "gg1s1", "gg1s2", "gg1s3", "gg2s1",
    "gg2s2", "gg2s3", "gg3s1", "gg3s2", "gg3s3", "gg4s1", "gg4s2", "gg4s3", "ss1g1", "ss1g2",
    "ss1g3", "ss1g4", "ss2g1", "ss2g2", "ss2g3", "ss2g4", "ss3g1", "ss3g2", "ss3g3", "ss3g4",
    "pps1", "pps2", "pps3", "ppg1", "ppg2", "ppg3", "ppg4", "hhon", "boad", "ws1", "ws2", "wg1",
    "wg2", "wg3", "aw1", "aw2", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "hoysu", "sslug", "uutw",
    "bbp", "v_cnt", "결재칸수", "결재11", "결재21", "결재22", "결재31", "결재32", "결재33",
    "결재41", "결재42", "결재43", "결재44", "결재51", "결재52", "결재53", "결재54", "결재55",
    "yang1", "prt_type", "top_margin", "hor_margin", "foldername", "st_mde", "ed_mde",
    "dong_prin", "lq1551", "잔골재인쇄", "굵은골재인쇄", "tform7", "tform8", "tform9", "tform10",
    "tform11", "tform12", "p1", "p2", "p3", "pan", "pan1", "pan11", "pan2", "t1", "t2", "x", "jp",
    "gr", "g1", "g2", "g3", "g4", "c2", "start", "코드순", "aagg", "i_ja", "reccnt", "f_name",
};

TEST(GlobalState, EveryGlobalStartsWithItsStartValue)
{
    pub_var();
    std::set<QString> listed;
    for (const StartValue &row : startValues()) {
        const QString name = QString::fromUtf8(row.name);
        listed.insert(name);
        vmz::shell::Var *v = pv().find(name);
        ASSERT_NE(v, nullptr) << row.name;
        EXPECT_TRUE(v->isSet()) << row.name;
        EXPECT_EQ(v->value(), row.value) << row.name << ": " << v->value().toString().toStdString();
        EXPECT_EQ(v->value().typeId(), row.value.typeId()) << row.name << " is of another kind";
    }
    for (const char *n : kWithoutStartValue) {
        const QString name = QString::fromUtf8(n);
        listed.insert(name);
        vmz::shell::Var *v = pv().find(name);
        ASSERT_NE(v, nullptr) << n;
        EXPECT_EQ(v->value(), QVariant(false)) << n;
        EXPECT_EQ(v->value().typeId(), QMetaType::Bool) << n;
    }
    // No global of the program goes without a checked start value.
    for (const QString &name : pv().fixedNames())
        EXPECT_EQ(listed.count(name), 1u) << name.toStdString() << " has no row above";
}

TEST(GlobalState, RightAfterStartNoWorkFormIsOpen)
{
    pub_var();
    EXPECT_EQ(pv().finame.text(), QString());
    EXPECT_EQ(pv().form_name.value(), QVariant(false));
    EXPECT_EQ(pv().form_name.object(), nullptr);
    EXPECT_EQ(pv().vbin.at(22), QVariant(false));
    EXPECT_EQ(pv().vbin.at(23), QVariant(false));
    EXPECT_EQ(pv().vge.textAt(1), QStringLiteral("GO1"));
    EXPECT_EQ(pv().vge.textAt(23), QStringLiteral("CE4"));
}

TEST(GlobalState, GroupFormsAreFoundAnywhereInTheList)
{
    pub_var();
    const QString list = pv().aformname.text();
    struct Case {
        const char *name;
        bool groupForm;
    } cases[] = {
        {"중간검사", true},       {"인수검사", true},   {"시멘트인수검사", true},
        {"건축배합설계", true},   {"배합설계", true},   {"grade5", false},
        {"표면수관리1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vmz::text::containsText(list, QString::fromUtf8(c.name)), c.groupForm) << c.name;
}

TEST(GlobalState, NamesAreFoundWithoutRegardToCase)
{
    pub_var();
    pv().var(QStringLiteral("FINAME")) = "GRADE5";
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    EXPECT_EQ(&pv().var(QStringLiteral("v_법인코드")), &pv().V_법인코드);
    EXPECT_EQ(&pv().var(QStringLiteral("KestrinHandle")), &pv().kestrinHandle);
    EXPECT_EQ(pv().find(QStringLiteral("no_such_global")), nullptr);
    EXPECT_THROW(pv().var(QStringLiteral("no_such_global")), vmz::shell::AppError);
}

TEST(GlobalState, AReleasedGlobalReadsEmptyUntilDeclaredAgain)
{
    pub_var();
    pv().start_date = QDate(2020, 5, 1);
    pv().release(QStringLiteral("start_date"));
    pv().end_date.release();
    for (vmz::shell::Var *v : {&pv().start_date, &pv().end_date}) {
        EXPECT_FALSE(v->isSet());
        EXPECT_FALSE(pv().exists(v->name()));
        EXPECT_FALSE(v->value().isValid());
        EXPECT_EQ(v->text(), QString());
        EXPECT_EQ(v->number(), 0);
        EXPECT_FALSE(v->flag());
        EXPECT_FALSE(v->date().isValid());
    }
    pv().declare(QStringLiteral("start_date"));
    EXPECT_TRUE(pv().exists(QStringLiteral("START_DATE")));
    EXPECT_EQ(pv().start_date.value(), QVariant(false));

    pv().vge.release();
    EXPECT_EQ(pv().vge.size(), 0);
    EXPECT_FALSE(pv().vge.at(1).isValid());
}

TEST(GlobalState, FormsDeclareAndReleaseTheirOwnGlobals)
{
    pub_var();
    vmz::shell::Var &own = pv().declare(QStringLiteral("prt_시험명"));
    own = "체가름";
    EXPECT_EQ(pv().var(QStringLiteral("PRT_시험명")).text(), QStringLiteral("체가름"));
    pv().release(QStringLiteral("prt_시험명"));
    EXPECT_FALSE(pv().exists(QStringLiteral("prt_시험명")));
    EXPECT_EQ(pv().var(QStringLiteral("prt_시험명")).text(), QString());

    pv().declareArray(QStringLiteral("rows"), 3).setAt(3, 2.5);
    EXPECT_EQ(pv().var(QStringLiteral("rows")).numberAt(3), 2.5);
    // A new start forgets what forms declared.
    pub_var();
    EXPECT_EQ(pv().find(QStringLiteral("rows")), nullptr);
}

TEST(GlobalState, ArraysCountFromOne)
{
    pub_var();
    vmz::shell::Var &vbin = pv().vbin;
    EXPECT_EQ(vbin.size(), 23);
    EXPECT_EQ(vbin.textAt(1), QStringLiteral("G1"));
    EXPECT_EQ(vbin.textAt(21), QStringLiteral("AD7"));
    vbin.setAt(23, "AD8");
    EXPECT_EQ(vbin.textAt(23), QStringLiteral("AD8"));
    EXPECT_THROW(vbin.at(0), vmz::shell::AppError);
    EXPECT_THROW(vbin.at(24), vmz::shell::AppError);
    EXPECT_THROW(vbin.setAt(24, "x"), vmz::shell::AppError);
    EXPECT_THROW(pv().finame.at(1), vmz::shell::AppError);
}

TEST(GlobalState, ValuesReadAsTheKindAskedFor)
{
    pub_var();
    vmz::shell::Var &x = pv().x;
    struct Case {
        QVariant value;
        QString text;
        double number;
        bool flag;
    } cases[] = {
        {QVariant(false), QString(), 0, false},
        {QVariant(true), QString(), 1, true},
        {QVariant(2.5), QStringLiteral("2.5"), 2.5, true},
        {QVariant(0), QStringLiteral("0"), 0, false},
        {QVariant(QStringLiteral(" 12kg")), QStringLiteral(" 12kg"), 12, true},
        {QVariant(QString()), QString(), 0, false},
        {QVariant(QDate(2016, 1, 1)), QStringLiteral("2016.01.01"), 0, true},
    };
    for (const Case &c : cases) {
        x = c.value;
        EXPECT_EQ(x.text(), c.text) << c.value.toString().toStdString();
        EXPECT_EQ(x.number(), c.number) << c.value.toString().toStdString();
        EXPECT_EQ(x.flag(), c.flag) << c.value.toString().toStdString();
    }
    x = "2016.01.02";
    EXPECT_EQ(x.date(), QDate(2016, 1, 2));
}

TEST(GlobalState, AGlobalHoldingAFormLetsGoWhenTheFormCloses)
{
    pub_var();
    auto *form = new QWidget;
    pv().form_name = form;
    EXPECT_EQ(pv().form_name.object(), form);
    EXPECT_TRUE(pv().form_name.flag());
    delete form;
    EXPECT_EQ(pv().form_name.object(), nullptr);
    EXPECT_FALSE(pv().form_name.flag());

    QWidget other;
    pv().main_form_name1 = &other;
    pv().main_form_name1 = nullptr;
    EXPECT_EQ(pv().main_form_name1.object(), nullptr);
    EXPECT_TRUE(pv().main_form_name1.isSet());
}

}  // namespace
