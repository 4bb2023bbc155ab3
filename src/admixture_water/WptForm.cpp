/*
 * Builds the form that compares mortar cubes made with groundwater and with distilled water, and
 * works out their strengths. waterSpecimenSets() is the single source of names for fields, boxes,
 * labels and means; the table definition, the report value list, the layout, compute() and
 * clearResults() all loop over it. Loads typed into the boxes reach the table fields, compute()
 * has each set of three turned into strengths, and these go to the report values and the labels.
 * The casting date separately gives the dates of the two ages.
 */
#include "admixture_water/WptForm.h"

#include "admixture_water/form_parts.h"
#include "admixture_water/specimen_calc.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/FieldChoice.h"
#include "documents/HeaderPicker.h"
#include "platform/store/store.h"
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
constexpr int kButtonRow = 560;
// The loaded face of a 50 mm mortar cube, mm².
constexpr double kCubeFace = 2500;
const QString kLoadPicture = QStringLiteral("9999999.9");
// The casting date and the ages of the specimens.
const AgeDate kAgeDates[] = {{"cal", 0}, {"cbl", 7}, {"ccl", 28}};

documents::FormSpec wptSpec()
{
    documents::FormSpec spec = familySpec(QStringLiteral("wpt"), QStringLiteral("사용수비교"),
                                          QStringLiteral("사용수 비교시험"), 1, 0);
    // The field names must exist in wptTableDef(), and the widths add up to 430 of the grid's 470.
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("시험자"), QStringLiteral("man"), 130},
                        {QStringLiteral("사용수구분"), QStringLiteral("sugu"), 140}};
    return spec;
}

}  // namespace

// The index is series * 2 + age: 0 and 1 are groundwater at 7 and 28 days, 2 and 3 distilled water
// at 7 and 28 days. For example, set 3 has the loads ha4 to ha6, the strengths ka4 to ka6, the
// boxes 증류수281 to 증류수283, the mean load ha8 and the mean strength ave4.
const std::array<WaterSpecimenSet, 4> &waterSpecimenSets()
{
    static const std::array<WaterSpecimenSet, 4> sets = [] {
        std::array<WaterSpecimenSet, 4> out;
        for (int series = 0; series < 2; ++series) {
            const bool distilled = series == 1;
            const QString load = distilled ? QStringLiteral("ha") : QStringLiteral("h");
            const QString strength = distilled ? QStringLiteral("ka") : QStringLiteral("k");
            const QString box = distilled ? QStringLiteral("증류수") : QStringLiteral("지하수");
            for (int age = 0; age < 2; ++age) {
                WaterSpecimenSet &s = out[size_t(series * 2 + age)];
                for (int i = 0; i < 3; ++i) {
                    // Numbers run on through both ages, 1 to 3 for 7 days and 4 to 6 for 28 days.
                    const QString n = QString::number(age * 3 + i + 1);
                    s.loads[size_t(i)] = load + n;
                    s.strengths[size_t(i)] = strength + n;
                    // The age in days is followed by the specimen number, so "71" is the first
                    // cube at 7 days and "283" the third at 28 days.
                    const QString suffix = (age == 0 ? QStringLiteral("7") : QStringLiteral("28")) + QString::number(i + 1);
                    s.boxes[size_t(i)] = box + suffix;
                    s.labels[size_t(i)] = box + QStringLiteral("강도") + suffix;
                }
                // Takes the numbers 7 and 8, which follow the six specimens: h7 is the mean of h1
                // to h3, h8 that of h4 to h6.
                s.meanLoad = load + QString::number(age + 7);
                s.meanStrength = QStringLiteral("ave%1").arg(series * 2 + age + 1);
            }
        }
        return out;
    }();
    return sets;
}

store::TableDef wptTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),       FieldDef::character("tno", 20),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20), FieldDef::character("sugu", 20),
                      FieldDef::numeric("hu", 3, 0),     FieldDef::date("kdate")};
    // The order of the sets fixes the order of these columns. The names of the means are not
    // passed on.
    for (const WaterSpecimenSet &s : waterSpecimenSets())
        appendSpecimenFields(f, s.loads, s.strengths);
    return documents::testTable(QStringLiteral("wpt"), f);
}

void ensureWptTable(store::Database &database)
{
    database.ensureTable(wptTableDef());
}

// Lists three strengths and two means for each of the four sets, 20 names, and then the date
// names. The single loads are left out, being the fields the user types into.
const QStringList &WptForm::reportValueNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const WaterSpecimenSet &s : waterSpecimenSets()) {
            for (const QString &strength : s.strengths)
                out << strength;
            out << s.meanLoad << s.meanStrength;
        }
        // The operator gives a reference to the local list, but the lambda returns by value, so a
        // copy leaves it and nothing dangles.
        return out << ageDateNames(kAgeDates);
    }();
    return names;
}

WptForm::WptForm(store::Session &session, QWidget *parent)
    : WaterFamilyForm(wptSpec(), wptTableDef, reportValueNames(), session, parent)
{
    resize(1180, 640);
    buildHeader();
    buildResults();
    moveBaseButtons(*this, kButtonRow);
}

void WptForm::buildHeader()
{
    grid()->setGeometry(8, 8, 470, 300);
    const HeaderRows h{body()};
    const int x1 = h.kLeft, x2 = h.kRight;
    h.putBox(x1, 0, QStringLiteral("서 류  번 호"), bind(BoxBinding::documentNumber()), 120);
    h.putBox(x2, 0, QStringLiteral("로트 번호"), bind(lotNumberBox()), 160);

    h.put(x1, 1, QStringLiteral("사용수구분"), new documents::FieldListBox(waterKindList(), *this), 160);
    h.put(x2, 1, QStringLiteral("시 험 자"), new documents::HeaderPicker(documents::PickerClass::시험자, *this), 220);

    // The picture takes three digits, as the field numeric(3, 0) does. compute() does not read
    // this value, so the box is bound as plain and not as an input like the loads.
    h.putBox(x1, 2, QStringLiteral("후로우값"),
             bind(BoxBinding::plain(QStringLiteral("hu"))
                      .named(QStringLiteral("후로우값"))
                      .withMask(QStringLiteral("999"))
                      .withoutSign()),
             60)
        ->setAlignment(Qt::AlignRight);
    // compute() derives the age dates from this date, not from the test date tdate.
    h.put(x2, 2, QStringLiteral("공시체제조일"),
          new documents::DateField(QStringLiteral("kdate"), QStringLiteral("공시체제조일"), *this), 110);

    // What every test of this kind uses; stored nowhere.
    QWidget *b = body();
    h.captionAt(x1, 3, QStringLiteral("종    류"));
    caption(QStringLiteral("보통 포틀랜드 1종"), QRect(x1 + 84, h.y(3), 200, 24), b);
    h.captionAt(x2, 3, QStringLiteral("공시체규격"));
    caption(QStringLiteral("50mm X 50mm X 50mm"), QRect(x2 + 84, h.y(3), 200, 24), b);
    h.captionAt(x1, 4, QStringLiteral("양생수조온도"));
    caption(QStringLiteral("20 ± 3 ℃"), QRect(x1 + 84, h.y(4), 200, 24), b);
}

void WptForm::buildResults()
{
    const SpecimenTable t{body(), kResultsTop};
    // The headings must stand in the order of the series, groundwater first, since the cells below
    // are placed by series number.
    t.heading(QStringLiteral("시  험   결  과 치"), {QStringLiteral("지     하     수"), QStringLiteral("증     류     수")},
              QStringLiteral("하 중(N)"), QStringLiteral("강도(MPa)"));
    const QStringList ages = {QStringLiteral("7 일"), QStringLiteral("28 일")};
    const auto &sets = waterSpecimenSets();
    for (int age = 0; age < 2; ++age) {
        t.ageCaption(age, ages[age]);
        for (int series = 0; series < 2; ++series) {
            // The same index formula as in waterSpecimenSets(); the two must change together.
            const WaterSpecimenSet &s = sets[size_t(series * 2 + age)];
            for (size_t i = 0; i < 3; ++i) {
                // A cube not broken shows blank, as the report leaves it.
                QWidget *load = bind(BoxBinding::input(s.loads[i])
                                         .named(s.boxes[i])
                                         .withMask(kLoadPicture)
                                         .withDecimals(0)
                                         .withoutSign()
                                         .blankWhenZero());
                // The label is bound under the name kept in the set, and compute() and
                // clearResults() find it again by that name.
                t.place(load, bindLabel(s.labels[i]), series, age, int(i));
            }
            // The names of these labels are derived from the names of the mean values, while each
            // specimen label has a name of its own in the set.
            t.placeMeans(bindLabel(meanLabelName(s.meanLoad)), bindLabel(meanLabelName(s.meanStrength)), series, age);
        }
    }
}

void WptForm::compute()
{
    for (const WaterSpecimenSet &s : waterSpecimenSets()) {
        // Newtons on square millimetres give MPa without a further factor: 100000 N on the 2500
        // mm² face is 40 MPa.
        const SpecimenSet set = computeSpecimens(s.loads, s.strengths, s.meanLoad, s.meanStrength, kCubeFace);
        for (size_t i = 0; i < 3; ++i) {
            // The report value takes the strength as computed; the label shows the text that
            // strengthLabel() makes of it.
            pv().var(s.strengths[i]) = set.strengths[i];
            if (auto *label = findChild<QLabel *>(s.labels[i]))
                label->setText(strengthLabel(set.strengths[i]));
        }
    }
    // The offsets 0, 7 and 28 days come from kAgeDates: cubes cast on 1 March give 1, 8 and 29
    // March under the prefixes cal, cbl and ccl.
    setAgeDateTexts(table().date(u"kdate"), kAgeDates);
}

// Clears the twelve specimen labels by the names compute() uses; the load boxes are not touched.
void WptForm::clearResults()
{
    clearReportValues();
    for (const WaterSpecimenSet &s : waterSpecimenSets())
        for (const QString &label : s.labels)
            if (auto *l = findChild<QLabel *>(label))
                l->clear();
}

}  // namespace vmz::admixture_water
