#include "shell/pub_var.h"

#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "shell/app_error.h"

#include <QMetaType>

#include <cmath>

namespace vmz::shell {

namespace {

QString keyOf(const QString &name)
{
    return name.toLower();
}

bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString textOfValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::QDate)
        return text::dateText(v.toDate());
    if (isNumberType(v))
        return text::plainNumber(v.toDouble());
    return {};
}

double numberOfValue(const QVariant &v)
{
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isNumberType(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return text::leadingNumber(v.toString());
    return 0;
}

}  // namespace

// ---- Var -------------------------------------------------------------------------------

void Var::clear()
{
    set_ = false;
    array_ = false;
    holdsObject_ = false;
    value_ = QVariant();
    object_.clear();
    places_.clear();
}

QVariant Var::value() const
{
    if (!set_)
        return {};
    if (array_)
        return QVariantList(places_.begin(), places_.end());
    if (holdsObject_)
        return QVariant::fromValue<QObject *>(object_.data());
    return value_;
}

QString Var::text() const
{
    if (!set_ || array_ || holdsObject_)
        return {};
    return textOfValue(value_);
}

double Var::number() const
{
    if (!set_ || array_ || holdsObject_)
        return 0;
    return numberOfValue(value_);
}

int Var::integer() const
{
    return static_cast<int>(text::roundHalfAway(number(), 0));
}

bool Var::flag() const
{
    if (!set_ || array_)
        return false;
    if (holdsObject_)
        return !object_.isNull();
    const QVariant &v = value_;
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumberType(v))
        return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString)
        return !v.toString().isEmpty();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid();
    return true;
}

QDate Var::date() const
{
    if (!set_ || array_ || holdsObject_)
        return {};
    if (value_.typeId() == QMetaType::QDate)
        return value_.toDate();
    if (value_.typeId() == QMetaType::QString)
        return text::dateFromText(value_.toString());
    return {};
}

QObject *Var::object() const
{
    return set_ && holdsObject_ ? object_.data() : nullptr;
}

Var &Var::operator=(const QVariant &value)
{
    clear();
    set_ = true;
    value_ = value;
    return *this;
}

Var &Var::operator=(QObject *object)
{
    clear();
    set_ = true;
    holdsObject_ = true;
    object_ = object;
    return *this;
}

void Var::dimension(int places)
{
    clear();
    set_ = true;
    array_ = true;
    places_.assign(static_cast<size_t>(std::max(places, 0)), QVariant(false));
}

int Var::size() const
{
    return isArray() ? static_cast<int>(places_.size()) : 0;
}

QVariant Var::place(int place) const
{
    if (!array_)
        throw AppError(error_number::kNotAnArray,
                       QStringLiteral("%1 은(는) 배열이 아닙니다.").arg(name_));
    if (place < 1 || place > static_cast<int>(places_.size()))
        throw AppError(error_number::kBadSubscript,
                       QStringLiteral("배열 첨자가 범위를 벗어났습니다: %1(%2)").arg(name_).arg(place));
    return places_[static_cast<size_t>(place - 1)];
}

QVariant Var::at(int place) const
{
    if (!set_)
        return {};
    return this->place(place);
}

QString Var::textAt(int place) const
{
    const QVariant v = at(place);
    return v.typeId() == QMetaType::Bool ? QString() : textOfValue(v);
}

double Var::numberAt(int place) const
{
    return numberOfValue(at(place));
}

void Var::setAt(int place, const QVariant &value)
{
    if (!set_)
        throw AppError(error_number::kUnknownVariable,
                       QStringLiteral("변수를 찾을 수 없습니다: %1").arg(name_));
    this->place(place);  // checks the place
    places_[static_cast<size_t>(place - 1)] = value;
}

void Var::release()
{
    clear();
}

// ---- PubVar ----------------------------------------------------------------------------

PubVar::PubVar()
{
    reset();
}

Var &PubVar::fixed(const char *name)
{
    auto var = std::unique_ptr<Var>(new Var(QString::fromUtf8(name)));
    Var &ref = *var;
    byName_[keyOf(ref.name())] = &ref;
    fixed_.push_back(std::move(var));
    return ref;
}

Var *PubVar::find(const QString &name)
{
    const QString key = keyOf(name);
    if (auto it = byName_.find(key); it != byName_.end())
        return it->second;
    if (auto it = declared_.find(key); it != declared_.end())
        return it->second.get();
    return nullptr;
}

Var &PubVar::var(const QString &name)
{
    if (Var *v = find(name))
        return *v;
    throw AppError(error_number::kUnknownVariable,
                   QStringLiteral("변수를 찾을 수 없습니다: %1").arg(name));
}

bool PubVar::exists(const QString &name) const
{
    const QString key = keyOf(name);
    if (auto it = byName_.find(key); it != byName_.end())
        return it->second->isSet();
    if (auto it = declared_.find(key); it != declared_.end())
        return it->second->isSet();
    return false;
}

Var &PubVar::declare(const QString &name)
{
    Var *v = find(name);
    if (!v) {
        auto created = std::unique_ptr<Var>(new Var(name));
        v = created.get();
        declared_[keyOf(name)] = std::move(created);
    }
    *v = false;
    return *v;
}

Var &PubVar::declareArray(const QString &name, int places)
{
    Var &v = declare(name);
    v.dimension(places);
    return v;
}

void PubVar::release(const QString &name)
{
    if (Var *v = find(name))
        v->release();
}

void PubVar::releaseAll()
{
    for (auto &v : fixed_)
        v->release();
    declared_.clear();
}

std::vector<QString> PubVar::fixedNames() const
{
    std::vector<QString> names;
    names.reserve(fixed_.size());
    for (const auto &v : fixed_)
        names.push_back(v->name());
    return names;
}

QString groupFormList()
{
    return QStringLiteral("건축배합설계,배합설계1,대외서류1,인수검사,인수검사1,시멘트인수검사,"
                          "혼화재인수검사,혼화제인수검사,")
           + QString(20, QLatin1Char(' '))
           + QStringLiteral("혼화제인수검사,사용수인수검사,표면수관리,공정관리1,혼합운반,제품검사,"
                            "중간검사 ");
}

void PubVar::reset()
{
    declared_.clear();
    // A global without a start value holds the logical false.
    for (auto &v : fixed_)
        *v = false;

    const QDate today = QDate::currentDate();
    auto texts = [](Var &v, std::initializer_list<const char *> values, int places) {
        v.dimension(places);
        int i = 1;
        for (const char *value : values)
            v.setAt(i++, value);
    };

    // Current work form and document.
    finame = "";
    현레코드위치 = 0;
    main_form_name = "";
    use_form_name = "";
    aformname = groupFormList();
    finame1 = "";
    prt_jong = 1;
    mde_use = 0;

    // Work-button bar.
    btncount = 0;
    totbuttoncount = 0;
    vtopcount = 0;

    // Look and placement; the main window sets the window places again when it loads.
    vtop = 0;
    vleft = 0;
    otop = 0;
    oleft = 0;
    v_gridratio = 1.0;
    v_fontsize = 9;
    v_font = "새굴림";
    v_rowheight = 20;
    pcfolderstyle = "Styles";

    // Dates.
    v_date = today;
    start_date = today;
    end_date = today;
    최초사용일자 = QDate(2016, 1, 1);

    // Verdict words.
    good = "합  격";
    nogood = "불합격";
    good1 = "적  합";
    nogood1 = "부적합 ";
    good2 = "합격";
    nogood2 = "불합";

    // Plant codes; the installation's own codes replace them at start.
    V_법인코드 = "139";
    V_공장코드 = "001";

    // Mix design.
    mmsx = "001";
    msx1 = "001";
    amsx.dimension(90);
    ft1 = 1.34;
    ft2 = 3.5;
    ft3 = 2.33;
    ft4 = 1.64;
    ft5 = 0.85;
    nmm = 1;
    보정방법.dimension(2);

    // Field-mix correction switches.
    입도계산안함 = 0;
    플로우값사용 = 0;

    // Weighing items.
    texts(vge,
          {"GO1", "GO2", "GO3", "GO4", "SA1", "SA2", "SA3", "CE1", "CE2", "CE3", "WA1", "WA2",
           "AE1", "AE2", "AE3", "AE4", "AE5", "AE6", "AE7", "AE8", "AE9", "AE10", "CE4"},
          23);
    texts(vbin,
          {"G1", "G2", "G3", "G4", "S1", "S2", "S3", "C1", "C2", "C3", "C4", "W1", "W2", "W3",
           "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7"},
          23);
    for (Var *row : {&su, &ge, &oc, &er, &pa})
        row->dimension(25);
    data1.dimension(30);

    // Printing.
    인쇄양식 = 1;
    H_양식 = 1;
    특별양식 = 0;
    결재용 = 1;
    발송용 = 0;
    gaprinters.dimension(10);
    texts(gae_su, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 20);
    빈양식인쇄매수 = 0;
    print_ok = 1;
    일반프린트 = 1;
    인쇄작업 = 0;
    lotprint = "";
    gong_prt = "";

    // Attached-test slots of an aggregate lot.
    texts(인수인쇄,
          {"sand", "yuhae", "yugi", "yum", "anjung", "gunit", "iptest", "yunsuk", "los", "no200",
           "newgr5"},
          11);
    texts(인쇄명,
          {"밀도/흡수율", "점토덩어리", "유기불순물", "염화물량", "안정성시험", "단위질량",
           "입자모양실적", "연석량 ", "마모율", "0.08mm", "입도시험"},
          11);
    인수.dimension(11);
    for (int i = 1; i <= 11; ++i)
        인수.setAt(i, 0);

    // Scratch array.
    p.dimension(10);
}

PubVar &pv()
{
    static PubVar state;
    return state;
}

void pub_var()
{
    pv().reset();
}

}  // namespace vmz::shell
