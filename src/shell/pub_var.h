#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

// The global state every form and program of the run shares: one set of named values that
// hand the current work form, the current document, look, dates, verdict words, data
// location, plant codes, mix, weighing and printing state from one step to the next.
//
// Each global is a member of PubVar under its own name (pv().finame, pv().현레코드위치) and
// is also reachable by name, case-blind (pv().var("FINAME")), for programs that look a
// global up by the name they were given. There is one PubVar per run: pv().
//
// A global is either set (holds a value, possibly the logical false that stands for "no
// value yet") or unset (released). Reading an unset global gives its empty value: "",
// 0, false, an empty date, no object. Arrays count their places from 1.
namespace vmz::shell {

class PubVar;

class Var {
public:
    Var(const Var &) = delete;
    Var &operator=(const Var &) = delete;

    const QString &name() const { return name_; }
    bool isSet() const { return set_; }
    bool isArray() const { return set_ && array_; }

    // The raw value: invalid when unset, QVariant(false) while no value was assigned, a
    // QVariant holding the QObject* for an object. For an array, the list of its places.
    QVariant value() const;
    // A text as is; a number in its shortest form ("2.5", "1"); a date as "2016.01.01";
    // "" for unset, false, true and objects.
    QString text() const;
    // A number as is; true 1, false 0; a text by its leading number (" 12kg" -> 12);
    // 0 for unset, dates and objects.
    double number() const;
    // number() rounded half away from zero.
    int integer() const;
    // false for unset, false, 0, an empty text and no object; true otherwise.
    bool flag() const;
    // A date as is (a "2016.01.01" text converts); an empty date otherwise.
    QDate date() const;
    // The object the global holds; nullptr when it holds none or the object is gone.
    QObject *object() const;

    // Writing sets the global (again, when it was released) to a plain value.
    Var &operator=(const QVariant &value);
    Var &operator=(const QString &value) { return *this = QVariant(value); }
    Var &operator=(const char *value) { return *this = QVariant(QString::fromUtf8(value)); }
    Var &operator=(int value) { return *this = QVariant(value); }
    Var &operator=(double value) { return *this = QVariant(value); }
    Var &operator=(bool value) { return *this = QVariant(value); }
    Var &operator=(const QDate &value) { return *this = QVariant(value); }
    // Holds a form or window; it reads as no object once that object is destroyed.
    Var &operator=(QObject *object);
    // Holds no object (a form that has closed).
    Var &operator=(std::nullptr_t) { return *this = static_cast<QObject *>(nullptr); }

    // Makes the global an array of `places` places, each false (a plain global that
    // becomes an array loses its value).
    void dimension(int places);
    // Number of places of an array; 0 for a plain or unset global.
    int size() const;
    // The value of place `place` (1-based). An unset global gives an invalid value; a
    // place outside 1..size() or a place of a plain global throws AppError.
    QVariant at(int place) const;
    QString textAt(int place) const;
    double numberAt(int place) const;
    void setAt(int place, const QVariant &value);
    void setAt(int place, const QString &value) { setAt(place, QVariant(value)); }
    void setAt(int place, const char *value) { setAt(place, QVariant(QString::fromUtf8(value))); }
    void setAt(int place, int value) { setAt(place, QVariant(value)); }
    void setAt(int place, double value) { setAt(place, QVariant(value)); }
    void setAt(int place, bool value) { setAt(place, QVariant(value)); }

    // Unsets the global: it reads as empty until it is written or declared again.
    void release();

private:
    friend class PubVar;
    explicit Var(QString name) : name_(std::move(name)) {}
    void clear();
    QVariant place(int place) const;

    QString name_;
    bool set_ = false;
    bool array_ = false;
    bool holdsObject_ = false;
    QVariant value_;
    QPointer<QObject> object_;
    std::vector<QVariant> places_;
};

class PubVar {
public:
    PubVar();
    PubVar(const PubVar &) = delete;
    PubVar &operator=(const PubVar &) = delete;

    // Sets every global of the list below to its start value (today's date where the start
    // value is today) and removes the globals that forms declared of their own.
    void reset();

    // By-name access, case-blind. var() throws AppError when no global of that name was
    // ever declared; find() gives nullptr then. A released global is found (unset).
    Var &var(const QString &name);
    Var *find(const QString &name);
    // Whether a global of that name exists now (declared and not released).
    bool exists(const QString &name) const;
    // Declares a global for a form's own use, holding false; a global of the list
    // below that was released exists again. Returns the global.
    Var &declare(const QString &name);
    // Declares an array global of `places` places, each false.
    Var &declareArray(const QString &name, int places);
    // Unsets one global / every global.
    void release(const QString &name);
    void releaseAll();
    // Names of every global of the list below, in declaration order.
    std::vector<QString> fixedNames() const;

private:
    Var &fixed(const char *name);

    std::vector<std::unique_ptr<Var>> fixed_;
    std::map<QString, Var *> byName_;
    std::map<QString, std::unique_ptr<Var>> declared_;

public:
    // Current work form and document.
    Var &finame = fixed("finame");
    Var &form_name = fixed("form_name");
    Var &ddocuno = fixed("ddocuno");
    Var &현레코드위치 = fixed("현레코드위치");
    Var &현레코드위치1 = fixed("현레코드위치1");
    Var &현레코드위치2 = fixed("현레코드위치2");
    Var &현레코드위치3 = fixed("현레코드위치3");
    Var &현레코드위치4 = fixed("현레코드위치4");
    Var &현레코드위치5 = fixed("현레코드위치5");
    Var &현레코드위치6 = fixed("현레코드위치6");
    Var &현레코드위치7 = fixed("현레코드위치7");
    Var &현레코드위치8 = fixed("현레코드위치8");
    Var &현레코드위치9 = fixed("현레코드위치9");
    Var &main_form_name = fixed("main_form_name");
    Var &use_form_name = fixed("use_form_name");
    Var &main_form_name1 = fixed("main_form_name1");
    Var &aformname = fixed("aformname");
    Var &finame1 = fixed("finame1");
    Var &검사종류 = fixed("검사종류");
    Var &prt_jong = fixed("prt_jong");
    Var &mde_use = fixed("mde_use");
    Var &o_finame = fixed("o_finame");
    Var &work = fixed("work");  // 0 once a work form's release ran; nothing reads it

    // Work-button bar.
    Var &btncount = fixed("btncount");
    Var &totbuttoncount = fixed("totbuttoncount");
    Var &vtopcount = fixed("vtopcount");
    Var &workname = fixed("workname");

    // Look and placement.
    Var &vtop = fixed("vtop");
    Var &vleft = fixed("vleft");
    Var &otop = fixed("otop");
    Var &oleft = fixed("oleft");
    Var &v_gridratio = fixed("v_gridratio");
    Var &v_fontsize = fixed("v_fontsize");
    Var &v_font = fixed("v_font");
    Var &v_rowheight = fixed("v_rowheight");
    Var &R_마우스 = fixed("R_마우스");
    Var &pcfolderstyle = fixed("pcfolderstyle");

    // Dates.
    Var &v_date = fixed("v_date");
    Var &start_date = fixed("start_date");
    Var &end_date = fixed("end_date");
    Var &최초사용일자 = fixed("최초사용일자");
    Var &ddate = fixed("ddate");

    // Verdict words, compared as text with their spaces.
    Var &good = fixed("good");
    Var &nogood = fixed("nogood");
    Var &good1 = fixed("good1");
    Var &nogood1 = fixed("nogood1");
    Var &good2 = fixed("good2");
    Var &nogood2 = fixed("nogood2");
    Var &jong_pan = fixed("jong_pan");

    // Data location and server links.
    Var &sha_d = fixed("sha_d");
    Var &sha_c = fixed("sha_c");
    Var &p_dir = fixed("p_dir");
    Var &path1 = fixed("path1");
    Var &path2 = fixed("path2");
    Var &config_hok = fixed("config_hok");
    Var &ram_d = fixed("ram_d");
    Var &server_name = fixed("server_name");
    Var &nhnd = fixed("nhnd");
    Var &nhnd1 = fixed("nhnd1");
    Var &nhnd2 = fixed("nhnd2");
    Var &cdb_name = fixed("cdb_name");
    Var &uid = fixed("uid");
    Var &pwd = fixed("pwd");
    Var &nhnd4 = fixed("nhnd4");
    Var &pdb_name = fixed("pdb_name");
    Var &ndb_name = fixed("ndb_name");
    Var &cdsn = fixed("cdsn");
    Var &lcdriv = fixed("lcdriv");
    Var &gnhandle = fixed("gnhandle");
    Var &kestrinHandle = fixed("kestrinHandle");
    Var &kestchk = fixed("kestchk");
    Var &v_bp = fixed("v_bp");

    // Plant codes.
    Var &V_법인코드 = fixed("V_법인코드");
    Var &V_공장코드 = fixed("V_공장코드");

    // Mix design.
    Var &mmsx = fixed("mmsx");
    Var &msx1 = fixed("msx1");
    Var &msx = fixed("msx");
    Var &amsx = fixed("amsx");
    Var &chg1 = fixed("chg1");
    Var &chg2 = fixed("chg2");
    Var &chg3 = fixed("chg3");
    Var &chg4 = fixed("chg4");
    Var &ft1 = fixed("ft1");
    Var &ft2 = fixed("ft2");
    Var &ft3 = fixed("ft3");
    Var &ft4 = fixed("ft4");
    Var &ft5 = fixed("ft5");
    Var &hhvgs = fixed("hhvgs");
    Var &ssno = fixed("ssno");
    Var &nmm = fixed("nmm");
    Var &보정방법 = fixed("보정방법");

    // Field-mix correction state.
    Var &입도계산안함 = fixed("입도계산안함");
    Var &입도보정 = fixed("입도보정");
    Var &플로우값사용 = fixed("플로우값사용");
    Var &S1_입도보정_분자 = fixed("S1_입도보정_분자");
    Var &S1_입도보정_분모 = fixed("S1_입도보정_분모");
    Var &S2_입도보정_분자 = fixed("S2_입도보정_분자");
    Var &S2_입도보정_분모 = fixed("S2_입도보정_분모");
    Var &S3_입도보정_분자 = fixed("S3_입도보정_분자");
    Var &S3_입도보정_분모 = fixed("S3_입도보정_분모");
    Var &G_입도보정_분자 = fixed("G_입도보정_분자");
    Var &G_입도보정_분모 = fixed("G_입도보정_분모");
    Var &G_골재보정식 = fixed("G_골재보정식");
    Var &gol_no = fixed("gol_no");
    Var &sand_no = fixed("sand_no");
    Var &gg1s1 = fixed("gg1s1");
    Var &gg1s2 = fixed("gg1s2");
    Var &gg1s3 = fixed("gg1s3");
    Var &gg2s1 = fixed("gg2s1");
    Var &gg2s2 = fixed("gg2s2");
    Var &gg2s3 = fixed("gg2s3");
    Var &gg3s1 = fixed("gg3s1");
    Var &gg3s2 = fixed("gg3s2");
    Var &gg3s3 = fixed("gg3s3");
    Var &gg4s1 = fixed("gg4s1");
    Var &gg4s2 = fixed("gg4s2");
    Var &gg4s3 = fixed("gg4s3");
    Var &ss1g1 = fixed("ss1g1");
    Var &ss1g2 = fixed("ss1g2");
    Var &ss1g3 = fixed("ss1g3");
    Var &ss1g4 = fixed("ss1g4");
    Var &ss2g1 = fixed("ss2g1");
    Var &ss2g2 = fixed("ss2g2");
    Var &ss2g3 = fixed("ss2g3");
    Var &ss2g4 = fixed("ss2g4");
    Var &ss3g1 = fixed("ss3g1");
    Var &ss3g2 = fixed("ss3g2");
    Var &ss3g3 = fixed("ss3g3");
    Var &ss3g4 = fixed("ss3g4");
    Var &pps1 = fixed("pps1");
    Var &pps2 = fixed("pps2");
    Var &pps3 = fixed("pps3");
    Var &ppg1 = fixed("ppg1");
    Var &ppg2 = fixed("ppg2");
    Var &ppg3 = fixed("ppg3");
    Var &ppg4 = fixed("ppg4");
    Var &hhon = fixed("hhon");
    Var &boad = fixed("boad");
    Var &ws1 = fixed("ws1");
    Var &ws2 = fixed("ws2");
    Var &wg1 = fixed("wg1");
    Var &wg2 = fixed("wg2");
    Var &wg3 = fixed("wg3");
    Var &aw1 = fixed("aw1");
    Var &aw2 = fixed("aw2");
    Var &d1 = fixed("d1");
    Var &d2 = fixed("d2");
    Var &d3 = fixed("d3");
    Var &d4 = fixed("d4");
    Var &d5 = fixed("d5");
    Var &d6 = fixed("d6");
    Var &d7 = fixed("d7");
    Var &hoysu = fixed("hoysu");
    Var &sslug = fixed("sslug");
    Var &uutw = fixed("uutw");
    Var &bbp = fixed("bbp");

    // Weighing items, in item order 1 to 23.
    Var &vge = fixed("vge");
    Var &vbin = fixed("vbin");
    Var &su = fixed("su");
    Var &ge = fixed("ge");
    Var &oc = fixed("oc");
    Var &er = fixed("er");
    Var &pa = fixed("pa");
    Var &data1 = fixed("data1");
    Var &v_cnt = fixed("v_cnt");

    // Printing.
    Var &인쇄양식 = fixed("인쇄양식");
    Var &H_양식 = fixed("H_양식");
    Var &특별양식 = fixed("특별양식");
    Var &결재용 = fixed("결재용");
    Var &발송용 = fixed("발송용");
    Var &결재칸수 = fixed("결재칸수");
    Var &결재11 = fixed("결재11");
    Var &결재21 = fixed("결재21");
    Var &결재22 = fixed("결재22");
    Var &결재31 = fixed("결재31");
    Var &결재32 = fixed("결재32");
    Var &결재33 = fixed("결재33");
    Var &결재41 = fixed("결재41");
    Var &결재42 = fixed("결재42");
    Var &결재43 = fixed("결재43");
    Var &결재44 = fixed("결재44");
    Var &결재51 = fixed("결재51");
    Var &결재52 = fixed("결재52");
    Var &결재53 = fixed("결재53");
    Var &결재54 = fixed("결재54");
    Var &결재55 = fixed("결재55");
    Var &yang1 = fixed("yang1");
    Var &prt_type = fixed("prt_type");
    Var &top_margin = fixed("top_margin");
    Var &hor_margin = fixed("hor_margin");
    Var &gaprinters = fixed("gaprinters");
    Var &gae_su = fixed("gae_su");
    Var &빈양식인쇄매수 = fixed("빈양식인쇄매수");
    Var &print_ok = fixed("print_ok");
    Var &일반프린트 = fixed("일반프린트");
    Var &인쇄작업 = fixed("인쇄작업");
    Var &foldername = fixed("foldername");
    Var &lotprint = fixed("lotprint");
    Var &gong_prt = fixed("gong_prt");
    Var &st_mde = fixed("st_mde");
    Var &ed_mde = fixed("ed_mde");
    Var &dong_prin = fixed("dong_prin");
    Var &lq1551 = fixed("lq1551");
    Var &잔골재인쇄 = fixed("잔골재인쇄");
    Var &굵은골재인쇄 = fixed("굵은골재인쇄");
    Var &tform7 = fixed("tform7");
    Var &tform8 = fixed("tform8");
    Var &tform9 = fixed("tform9");
    Var &tform10 = fixed("tform10");
    Var &tform11 = fixed("tform11");
    Var &tform12 = fixed("tform12");

    // Attached-test slots of an aggregate lot (11 places each).
    Var &인수인쇄 = fixed("인수인쇄");
    Var &인쇄명 = fixed("인쇄명");
    Var &인수 = fixed("인수");

    // Scratch names: each form sets them before it reads them.
    Var &p1 = fixed("p1");
    Var &p2 = fixed("p2");
    Var &p3 = fixed("p3");
    Var &p = fixed("p");
    Var &pan = fixed("pan");
    Var &pan1 = fixed("pan1");
    Var &pan11 = fixed("pan11");
    Var &pan2 = fixed("pan2");
    Var &t1 = fixed("t1");
    Var &t2 = fixed("t2");
    Var &x = fixed("x");
    Var &jp = fixed("jp");
    Var &gr = fixed("gr");
    Var &g1 = fixed("g1");
    Var &g2 = fixed("g2");
    Var &g3 = fixed("g3");
    Var &g4 = fixed("g4");
    Var &c2 = fixed("c2");
    Var &start = fixed("start");
    Var &코드순 = fixed("코드순");
    Var &aagg = fixed("aagg");
    Var &i_ja = fixed("i_ja");
    Var &reccnt = fixed("reccnt");
    Var &f_name = fixed("f_name");
};

// The run's global state.
PubVar &pv();

// Creates the global state with its start values: pv().reset().
void pub_var();

// The list of names that count as group forms; a form is a group form when its name
// occurs anywhere inside this text.
QString groupFormList();

}  // namespace vmz::shell
