#include "admixture_water/HeptForm.h"

#include "admixture_water/form_parts.h"
#include "admixture_water/no_document_watch.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::admixture_water {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kResultsTop = 330;
constexpr int kButtonRow = 740;
const QString kLoadPicture = QStringLiteral("9999999.9");
// The casting date and the ages of the specimens.
const AgeDate kAgeDates[] = {{"cal", 0}, {"cbl", 3}, {"ccl", 7}, {"cdl", 28}};

documents::FormSpec heptSpec()
{
    documents::FormSpec spec = familySpec(QStringLiteral("hept"), QStringLiteral("혼화제압축"),
                                          QStringLiteral("혼화제 인수검사 및 압축강도 성적서"), 1, 1);
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), 130},
                        {QStringLiteral("혼화제종류"), QStringLiteral("jong"), 140}};
    return spec;
}

const int kAges[] = {3, 7, 28};

}  // namespace

const std::array<SpecimenFields, 6> &specimenFields()
{
    static const std::array<SpecimenFields, 6> sets = [] {
        std::array<SpecimenFields, 6> out;
        for (int series = 0; series < 2; ++series) {
            const bool ae = series == 1;
            for (int age = 0; age < 3; ++age) {
                SpecimenFields &s = out[size_t(series * 3 + age)];
                const QString load = ae ? QStringLiteral("ah") : QStringLiteral("ha");
                const QString strength = ae ? QStringLiteral("ak") : QStringLiteral("ka");
                for (int i = 0; i < 3; ++i) {
                    // The 3-day set has no age part in its names: ha1, ka1; then ha2_1, ka2_1.
                    const QString suffix =
                        age == 0 ? QString::number(i + 1) : QStringLiteral("%1_%2").arg(age + 1).arg(i + 1);
                    s.loads[size_t(i)] = load + suffix;
                    s.strengths[size_t(i)] = strength + suffix;
                }
                s.meanLoad = load + QString::number(age + 4);
                s.meanStrength = QStringLiteral("ave%1").arg(series * 3 + age + 1);
                const QString prefix = ae ? QStringLiteral("AE") : QString();
                s.loadBox = prefix + QStringLiteral("하중") + QString::number(kAges[age]);
                s.strengthLabel = prefix + QStringLiteral("강도") + QString::number(kAges[age]);
            }
        }
        return out;
    }();
    return sets;
}

store::TableDef heptTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),    FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),         FieldDef::character("type", 40),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20),
                      FieldDef::character("jong", 30),   FieldDef::character("lot", 20),
                      FieldDef::character("gu1", 10),    FieldDef::character("gu2", 10),
                      FieldDef::character("ondo", 10),   FieldDef::character("yangsang1", 10),
                      FieldDef::character("yangsang2", 10), FieldDef::date("adate")};
    for (const SpecimenFields &s : specimenFields())
        appendSpecimenFields(f, s.loads, s.strengths);
    return documents::testTable(QStringLiteral("hept"), f);
}

void ensureHeptTable(store::Database &database)
{
    database.ensureTable(heptTableDef());
}

const QStringList &HeptForm::reportValueNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const SpecimenFields &s : specimenFields())
            out << s.meanLoad << s.meanStrength;
        return out << ageDateNames(kAgeDates);
    }();
    return names;
}

HeptForm::HeptForm(store::Session &session, QWidget *parent)
    : WaterFamilyForm(heptSpec(), heptTableDef, reportValueNames(), session, parent)
{
    resize(1280, 820);
    buildHeader();
    buildResults();
    moveBaseButtons(*this, kButtonRow);
    new NoDocumentWatch([this] { clearResults(); }, *this);
}

void HeptForm::clearResults()
{
    clearReportValues();
    for (const SpecimenFields &s : specimenFields())
        for (int i = 1; i <= 3; ++i)
            if (auto *label = findChild<QLabel *>(s.strengthLabel + QString::number(i)))
                label->clear();
}

void HeptForm::buildHeader()
{
    grid()->setGeometry(8, 8, 470, 300);
    const HeaderRows h{body()};
    const int x1 = h.kLeft, x2 = h.kRight;

    h.putBox(x1, 0, QStringLiteral("서류 번호"), bind(BoxBinding::documentNumber()), 120);
    h.put(x2, 0, QStringLiteral("채취 일자"), new documents::DateField(documents::DateClass::시험일자, *this), 110);

    h.putBox(x1, 1, QStringLiteral("종      류"),
             bind(BoxBinding::plain(QStringLiteral("jong")).named(QStringLiteral("종류"))), 220)
        ->setMaxLength(30);
    h.putBox(x2, 1, QStringLiteral("로트 크기"),
             bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("로트크기"))), 180);

    h.put(x1, 2, QStringLiteral("배  합  명"), new documents::MixSelector(*this), 560, 26);
    // The customer's picker ends before the tester's caption in the right column.
    h.put(x1, 3, QStringLiteral("납  품  처"), new documents::HeaderPicker(documents::PickerClass::현장명, *this), 250);
    h.put(x2, 3, QStringLiteral("시  험  자"), new documents::HeaderPicker(documents::PickerClass::시험자, *this), 290);

    QWidget *b = body();
    h.putBox(x1, 4, QStringLiteral("공시체규격"),
             bind(BoxBinding::plain(QStringLiteral("gu1")).named(QStringLiteral("공시체규격1"))), 50)
        ->setMaxLength(10);
    caption(QStringLiteral("φ Ｘ"), QRect(x1 + 138, h.y(4), 36, 24), b, Qt::AlignCenter);
    placeBox(bind(BoxBinding::plain(QStringLiteral("gu2")).named(QStringLiteral("규격2"))), x1 + 176, h.y(4), 50)
        ->setMaxLength(10);
    caption(QStringLiteral("cm"), QRect(x1 + 230, h.y(4), 30, 24), b);
    h.put(x2, 4, QStringLiteral("공시체제조일"),
          new documents::DateField(QStringLiteral("adate"), QStringLiteral("공시체제조일"), *this), 110);

    h.putBox(x1, 5, QStringLiteral("대기온도"),
             bind(BoxBinding::input(QStringLiteral("ondo")).named(QStringLiteral("대기온도")).unmarked()), 60)
        ->setMaxLength(10);
    caption(QStringLiteral("℃"), QRect(x1 + 148, h.y(5), 24, 24), b);
    h.putBox(x2, 5, QStringLiteral("양생수조온도"),
             bind(BoxBinding::input(QStringLiteral("yangsang1")).named(QStringLiteral("수중"))), 50)
        ->setMaxLength(10);
    caption(QStringLiteral("±"), QRect(x2 + 138, h.y(5), 16, 24), b, Qt::AlignCenter);
    placeBox(bind(BoxBinding::input(QStringLiteral("yangsang2")).named(QStringLiteral("수중1"))), x2 + 158, h.y(5), 50)
        ->setMaxLength(10);
    caption(QStringLiteral("℃"), QRect(x2 + 212, h.y(5), 24, 24), b);
}

void HeptForm::buildResults()
{
    const SpecimenTable t{body(), kResultsTop};
    t.heading(QStringLiteral("시 험  결 과 치"),
              {QStringLiteral("보 통  콘 크 리 트"), QStringLiteral("A E  콘 크 리 트")}, QStringLiteral("하 중 (N)"),
              QStringLiteral("강도 (MPa)"));
    const QStringList ages = {QStringLiteral("3  일"), QStringLiteral("7  일"), QStringLiteral("28  일")};
    const auto &sets = specimenFields();
    for (int age = 0; age < 3; ++age) {
        t.ageCaption(age, ages[age]);
        for (int series = 0; series < 2; ++series) {
            const SpecimenFields &s = sets[size_t(series * 3 + age)];
            for (int i = 0; i < 3; ++i) {
                QWidget *load = bind(BoxBinding::input(s.loads[size_t(i)])
                                         .named(s.loadBox + QString::number(i + 1))
                                         .withMask(kLoadPicture)
                                         .withDecimals(0)
                                         .withoutSign()
                                         .blankWhenZero());  // not broken: blank, as printed
                t.place(load, bindLabel(s.strengthLabel + QString::number(i + 1)), series, age, i);
            }
            t.placeMeans(bindLabel(meanLabelName(s.meanLoad)), bindLabel(meanLabelName(s.meanStrength)), series, age);
        }
    }
}

void HeptForm::compute()
{
    store::Cursor &c = table();
    const double area = cylinderArea(text::leadingNumber(c.text(u"gu1")));
    const bool hasArea = area > 0;
    for (const SpecimenFields &s : specimenFields()) {
        const SpecimenSet set = computeSpecimens(s.loads, s.strengths, s.meanLoad, s.meanStrength, area);
        for (size_t i = 0; i < 3; ++i) {
            if (auto *label = findChild<QLabel *>(s.strengthLabel + QString::number(i + 1)))
                label->setText(strengthLabel(set.strengths[i], hasArea));
        }
    }
    setAgeDateTexts(c.date(u"adate"), kAgeDates);
}

}  // namespace vmz::admixture_water
