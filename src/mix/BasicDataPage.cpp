/*
 * Edits the design conditions of a mix series, held in the table MDATA, through boxes built from
 * one list of names, columns and captions. The global mmsx names the series, and refresh filters
 * the table to it and fills the boxes from its first row. Typed values are checked and written to
 * the row's buffer, where they wait for a commit, while a change of the sand ratio mode commits at
 * once. The page serves two hosts, and its variant decides which rows a delete takes and who is
 * told of a change.
 */
#include "mix/BasicDataPage.h"

#include "documents/document_prompts.h"
#include "documents/share_rule.h"
#include "mix/RuleTableBlock.h"
#include "mix/mix_data.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"
#include "shell/tables/start_tables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vmz::mix {

using shell::pv;

namespace {

constexpr int kMdataSlot = 54;

struct BoxDef {
    const char *box;
    const char *column;
    const char *caption;
    bool share = false;  // a share of a whole in per cent: 0 to 100
};

// In the order a user meets them: the series' identity, aggregates, binders, admixtures.
const BoxDef kBoxes[] = {
    {"설계일", "sdate", "설계년월일"},
    {"배합설계자", "s_man", "배합설계자"},
    {"배합명", "mname", "배   합   명"},
    {"배합종류", "msx", ""},
    {"골재25밀도", "gbiju1", "25mm 밀도"},
    {"골재40밀도", "gbiju2", "40mm 밀도"},
    {"골재19밀도", "gbiju3", "19mm 밀도"},
    {"골재13밀도", "gbiju4", "13mm 밀도"},
    {"S1사용량", "s1pro", "S1 사용량(%)", true},
    {"S2사용량", "s2pro", "S2 사용량(%)", true},
    {"S3사용량", "s3pro", "S3 사용량(%)", true},
    {"모래합성밀도", "sbiju", "모래 합성밀도"},
    {"S1밀도", "sbiju1", "S1    밀   도  "},
    {"S2밀도", "sbiju2", "S2    밀   도"},
    {"S3밀도", "sbiju3", "S3    밀   도"},
    {"S1조립율", "s1fm", "S1  조 립 율"},
    {"S2조립율", "s2fm", "S2  조 립 율"},
    {"S3조립율", "s3fm", "S3  조 립 율"},
    {"모래합성조립율", "sfm", "모래합성조립율"},
    {"W2사용량", "water2", "W2 사용량%", true},
    {"설계공기량", "vv", "설계공기량%"},
    {"C1밀도", "cbij", "C1   밀   도"},
    {"C2밀도", "cbij2", "C2   밀   도"},
    {"C3밀도", "cbij3", "C3   밀   도"},
    {"C4밀도", "cbij4", "C4   밀   도"},
    {"혼화1사용량", "adq", "혼화제1 사용량%"},
    {"혼화2사용량", "mult", "혼화제1 희석율%"},
    {"혼화3사용량", "adq1", "혼화제2 사용량%"},
    {"혼화4사용량", "mult1", "혼화제2 희석율%"},
    {"혼화5사용량", "adq2", "혼화제3 사용량%"},
    {"혼화6사용량", "mult2", "혼화제3 희석율%"},
    {"혼화7사용량", "adq3", "혼화제4 사용량%"},
    {"혼화8사용량", "mult3", "혼화제4 희석율%"},
    {"혼화9사용량", "adq4", "혼화제5 사용량%"},
    {"혼화10사용량", "mult4", "혼화제5 희석율%"},
    {"혼화11사용량", "adq5", "혼화제6 사용량%"},
    {"혼화12사용량", "mult5", "혼화제6 희석율%"},
};

// Every call also selects the slot, so the functions here that use it leave MDATA the selected
// table. The table is opened only if the slot is free, and a filter set earlier stays on it;
// callers that need a certain series set the filter themselves.
store::Cursor &mdata()
{
    store::Session &s = shell::session();
    if (!s.isOpen(kMdataSlot))
        s.open(kMdataSlot, tables::kMixDb, QStringLiteral("MDATA"), {}, store::Buffering::Table);
    s.select(kMdataSlot);
    return s.slot(kMdataSlot);
}

// Used both to fill a box and to restore it after a refused entry, so the two show a value alike.
// No current row or an invalid date gives an empty box.
QString shown(const store::Cursor &c, const QString &column)
{
    if (!c.onRow())
        return {};
    const QVariant v = c.value(column);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("yyyy.MM.dd")) : QString();
    if (v.typeId() == QMetaType::Double)
        return text::plainNumber(v.toDouble());
    return v.toString();
}

}  // namespace

BasicDataPage::BasicDataPage(QWidget *parent, Variant variant) : QWidget(parent), variant_(variant)
{
    setObjectName(variant == Variant::Workspace ? QStringLiteral("page1") : QStringLiteral("nasa_page3"));
    auto *grid = new QGridLayout(this);
    int i = 0;
    for (const BoxDef &b : kBoxes) {
        const QString name = QString::fromUtf8(b.box);
        // The page leaves this box out before the position counter moves, so the boxes after it
        // close the gap.
        if (variant == Variant::Estimation && name == u"모래합성밀도")
            continue;
        auto *label = new QLabel(QString::fromUtf8(b.caption), this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (name == u"배합설계자")
            edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        boxes_.insert(name, edit);
        columnOf_.insert(name, QString::fromLatin1(b.column));
        if (b.share)
            shares_.insert(name);
        // The series number's box stands captionless under the series name: a message names it
        // as the heading over the mixes does ("배합종류:" + number).
        const QString caption = QString::fromUtf8(b.caption).simplified();
        captionOf_.insert(name, caption.isEmpty() ? QStringLiteral("배합종류 번호") : caption);
        ui::setVisibleName(edit, captionOf_.value(name));
        // Thirteen boxes to a column, each with its label on the left: box 27 (counted from 0)
        // goes to row 1, label in grid column 4 and edit in 5. Row 13 stays free for the mode and
        // the buttons.
        const int col = (i / 13) * 2;
        grid->addWidget(label, i % 13, col);
        grid->addWidget(edit, i % 13, col + 1);
        // textEdited comes from the user's typing and not from setText, whereas editingFinished
        // also comes when the focus merely leaves. The property tells the two cases apart, so a
        // box only passed through writes nothing.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { edit->setProperty("typed", true); });
        connect(edit, &QLineEdit::editingFinished, this, [this, name] { edited(name); });
        ++i;
    }
    auto *modeLabel = new QLabel(QStringLiteral("모래혼합비적용:중량/체적비"), this);
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("용적구분"));
    mode_->addItem(QStringLiteral("체적비율"), 1);
    mode_->addItem(QStringLiteral("중량비율"), 2);
    grid->addWidget(modeLabel, 13, 0);
    grid->addWidget(mode_, 13, 1);
    // activated is sent for a choice by the user only; setting the index in refresh therefore
    // commits nothing.
    connect(mode_, &QComboBox::activated, this, &BasicDataPage::chooseMode);

    int column = 2;
    for (const QString &caption : {QStringLiteral("저장"), QStringLiteral("삭제"), QStringLiteral("추가")}) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(caption);
        grid->addWidget(button, 13, column++);
        if (caption == u"저장")
            connect(button, &QPushButton::clicked, this, &BasicDataPage::save);
        else if (caption == u"삭제")
            connect(button, &QPushButton::clicked, this, &BasicDataPage::remove);
        else
            connect(button, &QPushButton::clicked, this, &BasicDataPage::add);
    }
    // Makes refresh callable by name, for callers that hold the page only as a QObject.
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
}

void BasicDataPage::refresh()
{
    store::Cursor &c = mdata();
    setSeriesFilter(c, pv().mmsx.text());
    c.setBuffering(store::Buffering::Table);
    // Taken after the filter is set and before anything here writes to the rows; the page's later
    // commits are given this same reading.
    read_.take(c);
    c.first();
    // While set, edited() ignores the boxes, so filling them is not taken for input.
    filling_ = true;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        it.value()->setText(shown(c, columnOf_.value(it.key())));
        it.value()->setProperty("typed", false);
    }
    // A row whose mode is still 0 gets 1, the volume ratio, and is committed at once, so merely
    // showing such a series writes to the table.
    if (c.onRow() && c.number(QStringLiteral("yj")) == 0) {
        c.setValue(QStringLiteral("yj"), 1);
        commitMixTable(c, window(), &read_);
    }
    // Any mode other than 1 shows as the weight ratio; without a row the box shows the volume
    // ratio.
    mode_->setCurrentIndex(c.onRow() && c.number(QStringLiteral("yj")) != 1 ? 1 : 0);
    filling_ = false;
}

// A box the user typed into writes its column of the current row's buffer. A number column
// takes only a number that fits it and has no sign (densities, shares, moduli, doses): what
// does not is refused naming the box, and the box shows the stored value again.
void BasicDataPage::edited(const QString &name)
{
    QLineEdit *edit = boxes_.value(name);
    if (filling_ || !edit || !edit->property("typed").toBool())
        return;
    // Cleared before the checks, because the message of a refusal takes the focus and can send
    // editingFinished again; that second call then returns at once.
    edit->setProperty("typed", false);
    store::Cursor &c = mdata();
    if (!c.onRow())
        return;
    const QString column = columnOf_.value(name);
    if (const store::FieldDef *def = c.definition().field(column)) {
        const bool number = def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer;
        QString refused =
            number ? pageNumberProblem(captionOf_.value(name), edit->text(),
                                       def->width - (def->decimals > 0 ? def->decimals + 1 : 0), def->decimals, false)
            : def->type == store::FieldType::Character ? pageTextProblem(captionOf_.value(name), edit->text(), def->width)
                                                       : QString();
        // The range of a share is tested only on text that already passed as a number. A blank box
        // skips it, since it would otherwise be judged as 0.
        if (refused.isEmpty() && shares_.contains(name) && !edit->text().trimmed().isEmpty())
            refused = documents::shareProblem(edit->text().trimmed().toDouble(), captionOf_.value(name), edit->text());
        if (!refused.isEmpty()) {
            filling_ = true;
            edit->setText(shown(c, column));
            filling_ = false;
            documents::documentPrompter().inform(window(), QStringLiteral("기본DATA"), refused);
            return;
        }
    }
    // Goes to the buffer only; the save button or another commit of this table stores it.
    c.setValue(column, edit->text());
}

void BasicDataPage::chooseMode(int index)
{
    store::Cursor &c = mdata();
    if (!c.onRow())
        return;
    // The number and its wording are stored as a pair, 1 with 체적비율 and 2 with 중량비율, so both must
    // change together.
    c.setValue(QStringLiteral("yj"), mode_->itemData(index).toInt());
    c.setValue(QStringLiteral("vol_wtname"), mode_->itemText(index));
    commitMixTable(c, window(), &read_);
}

// The estimation host is refreshed as a whole and the series number is not used. The workspace
// passes the number to its list if a callback is set, and otherwise refills this page alone.
void BasicDataPage::notifyList(double series)
{
    if (variant_ == Variant::Estimation)
        refreshHost(this);
    else if (seriesListChanged)
        seriesListChanged(series);
    else
        refresh();
}

void BasicDataPage::save()
{
    const QString msx = pv().mmsx.text();
    store::Cursor &c = mdata();
    // The slot is shared and may carry another filter by now, so the series is set again before
    // the commit.
    setSeriesFilter(c, msx);
    commitMixTable(c, window(), &read_);
    if (variant_ == Variant::Workspace)
        notifyList(seriesNumber(msx));
}

void BasicDataPage::remove()
{
    // No is given as the default answer, and anything but Yes leaves the rows alone.
    if (documents::documentPrompter().ask(window(), QStringLiteral("삭제"), QStringLiteral("데이타를 삭제가 합니까?"),
                                          documents::Answer::No)
        != documents::Answer::Yes)
        return;
    const QString noted = pv().mmsx.text();
    // Worked out before the rows go, as the series to show afterwards: deleting series 12 passes
    // on 11.
    const double below = seriesNumber(noted) - 1;
    store::Cursor &c = mdata();
    setSeriesFilter(c, noted);
    c.first();
    // next() is called only for a row that is kept, so the loop relies on remove() to leave the
    // cursor on the following row or past the end.
    while (c.onRow()) {
        if (variant_ == Variant::Estimation || c.text(QStringLiteral("msx")).startsWith(noted))
            c.remove();
        else
            c.next();
    }
    commitMixTable(c, window(), &read_);
    notifyList(below);
}

void BasicDataPage::add()
{
    const QString noted = pv().mmsx.text();
    store::Cursor &c = mdata();
    // The stored row of the series: an edit not yet saved stays pending on it.
    QVariantMap copy;
    const store::QueryRows stored = shell::session().fetch(
        QStringLiteral("SELECT * FROM MDATA WHERE vmz_val(msx) = ? ORDER BY _recno LIMIT 1"), {seriesNumber(noted)});
    if (!stored.rows.isEmpty()) {
        // Columns whose names begin with an underscore, such as _recno, belong to the stored row
        // itself and are not carried into the copy.
        for (int i = 0; i < stored.columns.size(); ++i)
            if (!stored.columns[i].startsWith(QLatin1Char('_')))
                copy.insert(stored.columns[i], stored.rows.first().at(i));
    }
    // A series without stored design conditions would give an empty series, whose mixes
    // compute from zeros: refused, naming what is missing.
    bool conditions = false;
    // One numeric column other than msx that is not zero is enough. msx is left out because the
    // series number alone would satisfy the test: a row with msx 12 and zeros elsewhere is
    // refused. With no stored row the copy is empty, each value reads as 0, and the same refusal
    // follows.
    for (const BoxDef &b : kBoxes) {
        const QString column = QString::fromLatin1(b.column);
        const store::FieldDef *def = c.definition().field(column);
        if (def && def->type == store::FieldType::Numeric && column != u"msx" && copy.value(column).toDouble() != 0)
            conditions = true;
    }
    if (!conditions) {
        documents::documentPrompter().inform(
            window(), QStringLiteral("기본DATA"),
            QStringLiteral("배합 %1에 저장된 기본DATA(밀도, 사용량, 조립율 등)가 없어 새 배합을 추가하지 않았습니다.\n"
                           "먼저 기본DATA를 입력하고 저장하십시오.")
                .arg(noted.trimmed().isEmpty() ? QStringLiteral("(없음)") : noted));
        return;
    }
    const NewSeries added = addSeries(c, copy);
    // Unless the series was really added, only the notice appears: the list is not told and no
    // pending edit is committed.
    if (added.status != NewSeries::Status::Added) {
        shell::statusNotice(QStringLiteral("저장 대기"));
        return;
    }
    if (variant_ == Variant::Estimation) {
        // The copy took the stored row; the edits of the document's series are stored now.
        setSeriesFilter(c, noted);
        commitMixTable(c, window(), &read_);
    }
    notifyList(seriesNumber(added.msx));
}

// Registers a factory for each page name, so the ribbon can build the page from the name alone.
// The names match the object names the constructor sets.
void registerBasicDataPage()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("page1"),
                                          [](QWidget *parent) -> QWidget * { return new BasicDataPage(parent); });
    ui::RibbonPageRegistry::registerClass(QStringLiteral("nasa_page3"), [](QWidget *parent) -> QWidget * {
        return new BasicDataPage(parent, BasicDataPage::Variant::Estimation);
    });
}

}  // namespace vmz::mix
