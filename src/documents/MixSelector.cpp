/*
 * Lets the user choose a mix series, a mix code and a specification for the current document of a
 * test form. It has two modes, set by seriesFromAmsx: the list is filled either from a global
 * array, where the boxes merely write their fields, or from the MDATA table, where a code is also
 * looked up in MDESIGN. Input flows from a box into the document, then through the look-up and the
 * form's recompute, and refresh() finally shows what is stored. filling_ is set while the selector
 * itself changes the widgets.
 */
#include "documents/MixSelector.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/mix_spec_text.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace vmz::documents {
namespace {

using shell::pv;

// Tried first; if the slot is closed, lookUpCode() searches for the table by name.
constexpr int kMixSlot = 50;   // MDESIGN
constexpr int kSeriesSlot = 54;  // MDATA

}  // namespace

// The hook is returned by reference so that it can be assigned from outside. Until then it is
// empty, and browse() does nothing.
std::function<void(TestForm &)> &mixBrowserHook()
{
    static std::function<void(TestForm &)> hook;
    return hook;
}

MixSelector::MixSelector(TestForm &form, const QString &instance, QWidget *parent)
    : MixSelector(form, MixSelectorSpec{}, instance, parent)
{
}

// Builds the row of widgets, connects them and fills them through init(), which must come last
// because it needs the list model and both boxes. Without a parent the selector is placed in the
// form's body.
MixSelector::MixSelector(TestForm &form, const MixSelectorSpec &spec, const QString &instance, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form), look_(spec)
{
    setObjectName(instance);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    if (!look_.caption.isEmpty())
        row->addWidget(new QLabel(look_.caption, this));

    series_ = new QComboBox(this);
    series_->setObjectName(look_.seriesBox);
    model_ = new QStandardItemModel(this);
    // A table view in place of the usual list lets the popup show both columns, series and name.
    auto *view = new QTableView(series_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    series_->setModel(model_);
    series_->setView(view);
    series_->setMaxVisibleItems(20);
    row->addWidget(series_);

    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("순번"));
    code_->installEventFilter(this);
    if (look_.seriesFromAmsx) {
        // In this mode the code is limited to at most four digits; an empty box is accepted too.
        code_->setMaxLength(4);
        code_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), code_));
    }
    row->addWidget(code_);

    spec_ = new QLineEdit(this);
    spec_->setObjectName(QStringLiteral("규격명"));
    spec_->installEventFilter(this);
    row->addWidget(spec_, 1);

    browse_ = new QPushButton(QStringLiteral("조회"), this);
    browse_->setObjectName(QStringLiteral("조회"));
    browse_->setAutoDefault(false);
    row->addWidget(browse_);
    browse_->setVisible(!look_.seriesFromAmsx);
    tint(code_, look_.codeFocus, false);
    tint(spec_, look_.specFocus, false);

    connect(series_, &QComboBox::activated, this, [this](int index) {
        if (!filling_)
            pickSeries(index);
    });
    connect(browse_, &QPushButton::clicked, this, &MixSelector::browse);
    // The boxes follow the grid's current row. A grid without a model has no selection model, and
    // then there is nothing to follow.
    if (QItemSelectionModel *selection = form_.grid()->selectionModel())
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { refresh(); });
    // Makes codeValid() callable by name from outside, as runWorkFormRecompute() does with the
    // form's recompute.
    ui::setFormMethod(this, QStringLiteral("valid"), [this] { codeValid(); });
    init();
}

// Guards access to the document's fields: the slot is tested for being open before its row is
// asked for.
bool MixSelector::documentOpen() const
{
    store::Session &s = form_.session();
    return s.isOpen(kWorkSlot) && s.slot(kWorkSlot).onRow();
}

// An invalid colour means the box has no focus colour and its style is left alone. Otherwise the
// box turns white when the focus leaves.
void MixSelector::tint(QLineEdit *box, const QColor &colour, bool focused)
{
    if (!colour.isValid())
        return;
    box->setStyleSheet(QStringLiteral("background-color: %1;").arg((focused ? colour : QColor(Qt::white)).name()));
}

// Fills the list from amsx, whose places count from 1, and with startsAtSeriesOne also presets the
// global series values.
void MixSelector::readAmsx()
{
    filling_ = true;
    model_->clear();
    const shell::Var &amsx = pv().amsx;
    for (int place = 1; place <= amsx.size(); ++place) {
        const QVariant v = amsx.at(place);
        if (v.typeId() == QMetaType::Bool)  // the places the start-up left unset
            continue;
        model_->appendRow(new QStandardItem(v.toString()));
    }
    filling_ = false;
    // An empty series in the document becomes "1" in its buffer. mmsx is set to "1" in either
    // case, while msx follows the document: with a stored series of 3, mmsx is "1" and msx is "3".
    if (look_.startsAtSeriesOne && documentOpen()) {
        store::Cursor &doc = form_.table();
        if (doc.hasField(look_.seriesField) && text::trimBoth(doc.text(look_.seriesField)).isEmpty())
            setIfChanged(doc, look_.seriesField, QStringLiteral("1"));
        pv().mmsx = QStringLiteral("1");
        const QString series = doc.hasField(look_.seriesField) ? text::trimBoth(doc.text(look_.seriesField)) : QString();
        pv().msx = series.isEmpty() ? QStringLiteral("1") : series;
        if (doc.hasField(look_.codeField))
            pv().ssno = doc.number(look_.codeField);
    } else if (look_.startsAtSeriesOne) {
        pv().mmsx = QStringLiteral("1");
    }
    refresh();
}

// Fills the series list for the mode in use and shows the current document. In table mode it also
// remembers the series first shown.
void MixSelector::init()
{
    if (look_.seriesFromAmsx) {
        readAmsx();
        return;
    }
    filling_ = true;
    model_->clear();
    store::Session &s = form_.session();
    store::Cursor *series = s.isOpen(kSeriesSlot) ? &s.slot(kSeriesSlot) : s.find(u"MDATA");
    // Without the mix tables (a form opened outside the start-up) the list stays empty and
    // mmsx as it is.
    if (series) {
        // The rows are read by a query of their own, so the cursor on MDATA keeps its place.
        // _recno settles the order of rows with the same msx.
        const store::QueryRows rows = s.fetch(
            QStringLiteral("SELECT msx, mname FROM %1 ORDER BY msx, _recno").arg(store::quoted(series->tableName())));
        for (const QVariantList &r : rows.rows)
            model_->appendRow({new QStandardItem(text::trimRight(text::textOf(r.value(0)))),
                               new QStandardItem(text::trimRight(text::textOf(r.value(1))))});
        // mmsx is touched only when the list is empty or its first series is blank; otherwise the
        // value set elsewhere stays.
        if (model_->rowCount() == 0 || text::trimBoth(model_->item(0, 0)->text()).isEmpty())
            pv().mmsx = model_->rowCount() == 0 ? QString() : model_->item(0, 0)->text();
    }
    filling_ = false;
    refresh();
    // Read after refresh(), which is what selects the entry; before it the text would not yet
    // reflect mmsx.
    workstation_ = text::trimBoth(series_->currentText());
}

// The series shown, or the last one remembered when refresh() found no match and the list shows
// nothing. The amsx mode has no such series and returns an empty string.
QString MixSelector::workstationSeries() const
{
    if (look_.seriesFromAmsx)
        return {};
    const QString shown = text::trimBoth(series_->currentText());
    return shown.isEmpty() ? workstation_ : shown;
}

// Shows the stored state in the three boxes and writes nothing. Text typed but not yet stored is
// replaced.
void MixSelector::refresh()
{
    filling_ = true;
    // The series shown is the one of the same numeric value as mmsx (the document's own
    // series where the list is the places of amsx).
    QString current = pv().mmsx.text();
    if (look_.seriesFromAmsx)
        current = documentOpen() && form_.table().hasField(look_.seriesField) ? form_.table().text(look_.seriesField)
                                                                              : QString();
    int at = -1;
    // The first match wins, by trimmed text or by number, so "1" also finds "01". A blank value is
    // compared as text only, so it cannot match a series through its number. No match clears the
    // selection.
    for (int r = 0; r < model_->rowCount() && at < 0; ++r) {
        const QString msx = model_->item(r, 0)->text();
        if (text::trimBoth(msx) == text::trimBoth(current)
            || (!text::trimBoth(current).isEmpty() && text::leadingNumber(msx) == text::leadingNumber(current)))
            at = r;
    }
    series_->setCurrentIndex(at);
    if (documentOpen()) {
        store::Cursor &doc = form_.table();
        code_->setText(doc.hasField(look_.codeField) ? text::plainNumber(doc.number(look_.codeField)) : QString());
        spec_->setText(doc.hasField(look_.specField) ? text::trimRight(doc.text(look_.specField)) : QString());
    } else {
        code_->clear();
        spec_->clear();
    }
    // From here on isModified() means that the user has typed since this fill, which is what the
    // focus-out branches test.
    code_->setModified(false);
    spec_->setModified(false);
    filling_ = false;
}

// Applies a series chosen by the user. mmsx has to be set before refresh(), which in table mode
// selects the entry by it and would otherwise go back to the old one.
void MixSelector::pickSeries(int row)
{
    const QString chosen = row >= 0 && row < model_->rowCount() ? text::trimBoth(model_->item(row, 0)->text()) : QString();
    if (look_.seriesFromAmsx) {
        if (documentOpen() && form_.table().hasField(look_.seriesField)) {
            setIfChanged(form_.table(), look_.seriesField, chosen);
            // This mode saves the document at once; in table mode the new msx stays pending.
            saveTable(form_.table());
        }
        pv().mmsx = chosen;
        form_.화면계산표시();
        refresh();
        return;
    }
    // A blank choice is stored as "0" and does not replace the remembered workstation_ series.
    pv().mmsx = chosen.isEmpty() ? QStringLiteral("0") : chosen;
    if (!chosen.isEmpty())
        workstation_ = chosen;
    if (documentOpen() && form_.table().hasField(u"msx"))
        setIfChanged(form_.table(), u"msx", pv().mmsx.text());
    // The document's mix code names a mix of the chosen series: its specification comes with
    // the targets the recompute takes from it.
    if (documentOpen() && form_.table().hasField(u"sno") && form_.table().number(u"sno") != 0) {
        // Forgetting the last notice lets a code that is missing in the new series be reported
        // again.
        toldKey_.clear();
        lookUpCode();
    }
    form_.화면계산표시();
    refresh();
}

// Checks the document's code, recomputes and shows the result. The sno field must already hold the
// typed code, since the look-up reads the document and not the box.
void MixSelector::codeValid()
{
    // A code the user typed is told missing, even when it was told before.
    toldKey_.clear();
    // While this is true lookUpCode() gives no notice, so a look-up made during the recompute does
    // not repeat the one just shown.
    toldMissing_ = !lookUpCode();
    runWorkFormRecompute();
    toldMissing_ = false;
    refresh();
}

// Finds the document's sno among the mixes of the series shown and writes the specification text.
// Returns false without a document, a mix table or a match. The filter and the order stay on the
// mix table, and on success its cursor is left on the mix found.
bool MixSelector::lookUpCode()
{
    store::Session &s = form_.session();
    store::Cursor *mixes = s.isOpen(kMixSlot) ? &s.slot(kMixSlot) : s.find(u"MDESIGN");
    if (!documentOpen() || !mixes)
        return false;
    store::Cursor &doc = form_.table();
    const QString series = series_->currentIndex() >= 0 ? model_->item(series_->currentIndex(), 0)->text() : QString();
    mixes->setFilter(QStringLiteral("vmz_val(msx) = ?"), {text::leadingNumber(series)});
    mixes->setOrder(QStringLiteral("코드순"));
    if (mixes->locate(QStringLiteral("code = ?"), {doc.number(u"sno")})) {
        const QString type = mixSpecificationText(mixes->text(u"gmax"), mixes->number(u"hcgd"), mixes->number(u"slmp"));
        setIfChanged(doc, u"type", type);
        return true;
    }
    // The notice is given once per document, series and code, for example "A1|2|15"; a change in
    // one of the three makes it appear again.
    const QString key = QStringList{text::trimBoth(doc.text(u"docuno")), series, QString::number(doc.number(u"sno"))}.join(u'|');
    if (!toldMissing_ && key != toldKey_) {
        toldKey_ = key;
        documentPrompter().inform(this, QString(), QStringLiteral("해당 규격이 없습니다"));
    }
    return false;
}

// The object in form_name is preferred; this selector's own form recomputes when there is none or
// it lacks the method.
void MixSelector::runWorkFormRecompute()
{
    QObject *work = pv().form_name.object();
    if (!work || !ui::callFormMethod(work, QStringLiteral("화면계산표시")))
        form_.화면계산표시();
}

// Runs the installed mix browser on the form, then recomputes and shows whatever the document now
// holds.
void MixSelector::browse()
{
    if (!mixBrowserHook())
        return;
    mixBrowserHook()(form_);
    runWorkFormRecompute();
    form_.grid()->setFocus();
    refresh();
}

// Colours the boxes on focus changes and stores their text when they are left. Events are passed
// on to the base class in both modes.
bool MixSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        for (auto [box, colour] : {std::pair{code_, look_.codeFocus}, std::pair{spec_, look_.specFocus}})
            if (watched == box && colour.isValid()) {
                tint(box, colour, in);
                // Selecting is put off until the event loop runs again, because the mouse press
                // that gave the focus would otherwise undo it. With the box as context the call is
                // dropped if the box is gone by then.
                if (in)
                    QTimer::singleShot(0, box, [box] { box->selectAll(); });
            }
    }
    // A focus lost to a popup, such as the box's context menu, does not count as leaving. Nothing
    // is looked up or recomputed in this mode.
    if (look_.seriesFromAmsx && event->type() == QEvent::FocusOut && !filling_
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && documentOpen()) {
        // The older selector's boxes only write their fields.
        store::Cursor &doc = form_.table();
        if (watched == code_ && code_->isModified() && doc.hasField(look_.codeField)) {
            setIfChanged(doc, look_.codeField, text::leadingNumber(code_->text()));
            code_->setModified(false);
        } else if (watched == spec_ && spec_->isModified() && doc.hasField(look_.specField)) {
            setIfChanged(doc, look_.specField, spec_->text());
            spec_->setModified(false);
        }
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && !filling_
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && documentOpen()) {
        store::Cursor &doc = form_.table();
        if (watched == code_) {
            // Stored first, because codeValid() compares the document's sno. The check runs each
            // time the code box is left, typed in or not.
            if (doc.hasField(u"sno"))
                setIfChanged(doc, u"sno", text::leadingNumber(code_->text()));
            codeValid();
        } else if (watched == spec_ && spec_->isModified() && doc.hasField(u"type")) {
            // A typed specification replaces the text from the look-up and stays until a later
            // look-up finds the mix again.
            setIfChanged(doc, u"type", spec_->text());
            spec_->setModified(false);
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace vmz::documents
