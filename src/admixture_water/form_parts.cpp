#include "admixture_water/form_parts.h"

#include "admixture_water/specimen_calc.h"
#include "documents/TestForm.h"
#include "documents/item_verdict.h"
#include "documents/reading_checks.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::admixture_water {

void moveBaseButtons(documents::TestForm &form, int y)
{
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "기준치", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), y);
    if (auto *notice = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, y - 30);
}

QLineEdit *placeBox(QWidget *box, int x, int y, int width)
{
    box->setGeometry(x, y, width, 24);
    return static_cast<QLineEdit *>(box);
}

void placeResult(QLabel *label, const QRect &at, Qt::Alignment align)
{
    label->setGeometry(at);
    label->setAlignment(align);
    label->setFrameShape(QFrame::Panel);
}

documents::BoxBinding lotNumberBox()
{
    return documents::BoxBinding::plain(QStringLiteral("tno"))
        .named(QStringLiteral("로트번호"))
        .tip(QStringLiteral("여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!"));
}

documents::ListBinding waterKindList()
{
    documents::ListBinding kind;
    kind.field = QStringLiteral("sugu");
    kind.objectName = QStringLiteral("시멘트규격");
    kind.items = {QStringLiteral("지하.농업용수"), QStringLiteral("회 수 수")};
    kind.visibleRows = 2;
    return kind;
}

void setDateTexts(const QString &prefix, const QDate &date)
{
    const DateTexts t = dateTexts(date);
    shell::pv().var(prefix + QStringLiteral("1")) = t.year;
    shell::pv().var(prefix + QStringLiteral("2")) = t.month;
    shell::pv().var(prefix + QStringLiteral("3")) = t.day;
}

void setAgeDateTexts(const QDate &cast, std::span<const AgeDate> ages)
{
    for (const AgeDate &age : ages)
        setDateTexts(QString::fromUtf8(age.prefix), cast.isValid() ? cast.addDays(age.days) : QDate());
}

QStringList ageDateNames(std::span<const AgeDate> ages)
{
    QStringList names;
    for (const AgeDate &age : ages)
        for (int i = 1; i <= 3; ++i)
            names << QString::fromUtf8(age.prefix) + QString::number(i);
    return names;
}

void appendSpecimenFields(QList<store::FieldDef> &fields, const std::array<QString, 3> &loads,
                          const std::array<QString, 3> &strengths)
{
    for (const QString &load : loads)
        fields << store::FieldDef::numeric(load, 9, 1);
    for (const QString &strength : strengths)
        fields << store::FieldDef::numeric(strength, 7, 2);
}

QLineEdit *placeLimitBox(QWidget *box, int x, int y)
{
    auto *limit = placeBox(box, x, y, 76);
    limit->setAlignment(Qt::AlignRight);
    return limit;
}

void reportLimitText(const store::Cursor &row, const char *column)
{
    const QString name = QString::fromUtf8(column);
    shell::pv().var(name) = row.onRow() ? row.text(name).trimmed() : QString();
}

std::optional<double> givenLimit(const store::Cursor &row, QStringView column)
{
    if (!row.onRow() || !documents::limitGiven(row.text(column)))
        return std::nullopt;
    return documents::limitNumber(row, column);
}

const store::Cursor *waterLimitRow(store::Session &session)
{
    const int slot = session.slotOf(kWaterLimitAlias);
    return slot > 0 ? &session.slot(slot) : nullptr;
}

documents::BoxBinding numberInText(documents::BoxBinding binding, const QString &name, const QString &picture, bool sign)
{
    return binding.checkedBy(documents::numberTextCheck(name, picture, sign));
}

documents::FormSpec familySpec(const QString &name, const QString &caption, const QString &title, int 검사종류,
                               int mde_use)
{
    documents::FormSpec spec;
    spec.name = name;
    spec.caption = caption;
    spec.title = title;
    spec.검사종류 = 검사종류;
    spec.prt_jong = 1;
    spec.mde_use = mde_use;
    return spec;
}

void SpecimenTable::heading(const QString &title, const QStringList &seriesNames, const QString &loadHead,
                            const QString &strengthHead) const
{
    caption(title, QRect(8, top, 300, 24), body);
    caption(QStringLiteral("재   령"), QRect(8, top + 28, 70, 48), body, Qt::AlignCenter);
    caption(QStringLiteral("구   분"), QRect(80, top + 28, 86, 48), body, Qt::AlignCenter);
    for (int series = 0; series < 2; ++series) {
        caption(seriesNames[series], QRect(columnX(series, false, 0), top + 28, 490, 20), body, Qt::AlignCenter);
        caption(loadHead, QRect(columnX(series, false, 0), top + 50, 244, 20), body, Qt::AlignCenter);
        caption(strengthHead, QRect(columnX(series, true, 0), top + 50, 244, 20), body, Qt::AlignCenter);
        for (int i = 0; i < 4; ++i) {
            const QString head = i < 3 ? QStringLiteral("X %1").arg(i + 1) : QStringLiteral("평 균");
            caption(head, QRect(columnX(series, false, i), top + 72, 58, 20), body, Qt::AlignCenter);
            caption(head, QRect(columnX(series, true, i), top + 72, 58, 20), body, Qt::AlignCenter);
        }
    }
}

void SpecimenTable::ageCaption(int age, const QString &text) const
{
    caption(text, QRect(8, rowY(age), 70, 24), body, Qt::AlignCenter);
}

void SpecimenTable::place(QWidget *load, QLabel *strength, int series, int age, int i) const
{
    auto *edit = placeBox(load, columnX(series, false, i), rowY(age), 58);
    edit->setAlignment(Qt::AlignRight);
    placeResult(strength, QRect(columnX(series, true, i), rowY(age), 58, 24));
}

void SpecimenTable::placeMeans(QLabel *load, QLabel *strength, int series, int age) const
{
    placeResult(load, QRect(columnX(series, false, 3), rowY(age), 58, 24));
    placeResult(strength, QRect(columnX(series, true, 3), rowY(age), 58, 24));
}

void HeaderRows::captionAt(int x, int row, const QString &text) const
{
    caption(text, QRect(x, y(row), 80, 24), body);
}

WaterFamilyForm::WaterFamilyForm(documents::FormSpec spec, store::TableDef (*tableDef)(), QStringList reportValues,
                                 store::Session &session, QWidget *parent)
    : documents::TestForm(std::move(spec), session, parent), tableDef_(tableDef), reportValues_(std::move(reportValues))
{
    // A print run leaves the labels and the report values with the last document printed:
    // back on its own document the form recomputes it.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] { 화면계산표시(); });
}

QLineEdit *WaterFamilyForm::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

void WaterFamilyForm::declareReportVariables()
{
    for (const QString &name : reportValues_)
        declareReportVariable(name);
}

void WaterFamilyForm::holdLimitTable(const QString &table, const QString &alias)
{
    limitTable_ = table;
    limitAlias_ = alias;
}

void WaterFamilyForm::openAuxiliaryTables()
{
    if (store::Database *kdbf = session().database(spec().database))
        kdbf->ensureTable(tableDef_());
    if (!limitTable_.isEmpty())
        documents::openLimitTable(session(), limitTable_, spec().database);
}

void WaterFamilyForm::releaseAuxiliaryTables()
{
    if (!limitAlias_.isEmpty())
        documents::closeLimitTable(session(), limitAlias_);
}

void WaterFamilyForm::clearReportValues()
{
    for (const QString &name : reportValues_) {
        shell::pv().var(name) = QString();
        if (auto *label = findChild<QLabel *>(meanLabelName(name)))
            label->clear();
    }
}

SpecimenSet WaterFamilyForm::computeSpecimens(const std::array<QString, 3> &loads,
                                              const std::array<QString, 3> &strengths, const QString &meanLoad,
                                              const QString &meanStrength, double areaMm2)
{
    std::array<double, 3> values{};
    for (size_t i = 0; i < 3; ++i)
        values[i] = table().number(loads[i]);
    const SpecimenSet set = specimenSet(values, areaMm2);
    shell::pv().var(meanLoad) = set.meanLoad;
    shell::pv().var(meanStrength) = set.meanStrength;
    // The means as the certificate prints them: none for a set without a specimen broken.
    if (auto *label = findChild<QLabel *>(meanLabelName(meanLoad)))
        label->setText(set.meanLoad > 0 ? text::fixedNumber(set.meanLoad, 7, 0) : QString());
    if (auto *label = findChild<QLabel *>(meanLabelName(meanStrength)))
        label->setText(strengthLabel(set.meanStrength, areaMm2 > 0));
    for (size_t i = 0; i < 3; ++i)
        setField(strengths[i], set.strengths[i]);
    return set;
}

}  // namespace vmz::admixture_water
