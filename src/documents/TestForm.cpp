#include "documents/TestForm.h"

#include "documents/MixSelector.h"

#include "documents/ApprovalDialog.h"
#include "documents/DeleteDialog.h"
#include "documents/DocumentGridModel.h"
#include "documents/approval_key.h"
#include "documents/attached_test_list.h"
#include "documents/document_hooks.h"
#include "documents/document_number.h"
#include "documents/document_prompts.h"
#include "documents/form_fields.h"
#include "documents/generated_values.h"
#include "documents/limit_tables.h"
#include "documents/reading_checks.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/error_trap.h"
#include "shell/form_init.h"
#include "shell/form_switch.h"
#include "shell/shortcut_menu.h"
#include "shell/status_notice.h"
#include "shell/pub_var.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <optional>

namespace vmz::documents {
namespace {

using shell::pv;

// The specimen register lists the rows whose sampling date lies in the period start_date to
// end_date (a row without a sampling date stays listed: nothing else would reach it). The
// register is read again, so that rows written meanwhile on site show.
void queryRegisterPeriod(store::Cursor &c)
{
    if (!c.hasField(u"cdate"))
        return;
    c.setFilter(QStringLiteral("cdate IS NULL OR (cdate >= ? AND cdate <= ?)"),
                {pv().start_date.date(), pv().end_date.date()});
}

bool beginsWithAny(const QString &name, std::initializer_list<const char16_t *> prefixes)
{
    for (const char16_t *p : prefixes)
        if (name.startsWith(QString::fromUtf16(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// A mask with a ',' ("99,999.9") shows the thousands apart and takes them typed so.
bool groupedMask(const QString &mask)
{
    return mask.contains(QLatin1Char(','));
}

QString withThousands(const QString &number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? number : number.left(point);
    const QString rest = point < 0 ? QString() : number.mid(point);
    const qsizetype digitsFrom = whole.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = whole.size() - 3; at > digitsFrom; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return whole + rest;
}

// The digits before and after the point of a number picture ("999.9": 3 and 1; the
// thousands commas of "99,999.9" are no digits).
void pictureDigits(const QString &mask, int &intDigits, int &decimals)
{
    const QString digits = QString(mask).remove(QLatin1Char(','));
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    intDigits = int(point < 0 ? digits.size() : point);
    decimals = point < 0 ? 0 : int(digits.size() - point - 1);
}

// A picture with a position other than '9', '.' and ',' ("XXXXXXXXXX", "99-999-99") is a
// text picture, except on a number field (where 'X' stands for a digit).
bool textPicture(const QString &mask, bool numberField)
{
    if (mask.isEmpty() || numberField)
        return false;
    for (QChar ch : mask)
        if (ch != u'9' && ch != u'.' && ch != u',')
            return true;
    return false;
}

// Whether `typed` fits the text picture: no longer than it, a digit (or blank) where it
// has '9', the picture's own character where it has one other than 'X'.
QString textPictureProblem(const QString &typed, const QString &mask, const QString &box)
{
    bool fits = typed.size() <= mask.size();
    for (qsizetype i = 0; fits && i < typed.size(); ++i) {
        const QChar p = mask.at(i), ch = typed.at(i);
        if (p == u'9')
            fits = ch.isDigit() || ch == u' ';
        else if (p != u'X')
            fits = ch == p;
    }
    return fits ? QString() : QStringLiteral("%1: \"%2\" 꼴로 입력하십시오 (%3자까지).").arg(box, mask).arg(mask.size());
}

}  // namespace

QList<GridColumn> standardGridColumns()
{
    return {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
            {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
            {QStringLiteral("규격명"), QStringLiteral("type"), 100},
            {QStringLiteral("납품처"), QStringLiteral("nap"), 200}};
}

struct TestForm::Box {
    BoxBinding binding;
    QLineEdit *edit = nullptr;
    QLabel *label = nullptr;
    // The text the box was last filled with from the record: a box left with it unchanged
    // holds nothing new, only the record as shown (rounded to the box's decimals, trailing
    // blanks cut), which must not be written back over the stored value.
    QString shown;
    // The text the box was left with by Enter while it keeps the focus: the focus going
    // afterwards with that text is the same leave, not a second one.
    std::optional<QString> leftByEnter;
};

TestForm::TestForm(FormSpec spec, store::Session &session, QWidget *parent)
    : ui::RibbonWindow(parent), spec_(std::move(spec)), session_(session), opened_(session.mark())
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    setTitleText(spec_.title.isEmpty() ? spec_.caption : spec_.title);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(900, 400);
    // Full hinting keeps the decimal point of the boxes on the line of the digits where a
    // Korean font would draw it a pixel below them, reading as a comma ("-0.6" as "-0,6").
    // Every control of the form takes this; family and size still come from the application.
    QFont clearDigits;
    clearDigits.setHintingPreference(QFont::PreferFullHinting);
    setFont(clearDigits);
    buildFrame();
    registerMethods();
}

TestForm::~TestForm()
{
    // A form destroyed without being closed still hands the focus away as its window goes:
    // the box that loses it must find a form that no longer computes, while its members
    // are still there.
    loaded_ = false;
    if (changeTimer_)
        changeTimer_->stop();
    hide();
    if (model_)
        model_->bind(nullptr, {});
}

store::Cursor &TestForm::table()
{
    return session_.slot(kWorkSlot);
}

QString TestForm::finame() const
{
    return pv().finame.text();
}

// --- frame ---------------------------------------------------------------------------

void TestForm::buildFrame()
{
    QWidget *area = body();
    grid_ = new QTableView(area);
    grid_->setGeometry(8, 8, 520, 220);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();  // no delete-mark column
    model_ = new DocumentGridModel(this);
    grid_->setModel(model_);
    // Every change of row or column recomputes, as the grid's row/column change event does.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.isValid())
                    gridRowChosen(current.row(), previous.isValid() ? previous.row() : -1);
            });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (gridSetup_ && gridSetup_->headerClicked && loaded_)
            gridSetup_->headerClicked(section);
    });

    struct ButtonDef {
        QString caption;
        QString name;
        QString tooltip;
        std::function<void()> action;
    };
    QList<ButtonDef> defs = {
        {spec_.newCaption, QStringLiteral("입력"), QStringLiteral("여기를 누르면 신규서류가 작성 됩니다"),
         [this] {
             if (finame().contains(QLatin1String("GCRE"), Qt::CaseInsensitive))
                 서류입력1();
             else
                 서류입력();
         }},
        {QStringLiteral("출력"), QStringLiteral("출력"), {},
         [this] {
             session_.select(kWorkSlot);
             if (spec_.print)
                 spec_.print(*this);
             else if (documentHooks().printDialog)
                 documentHooks().printDialog(*this);
             else
                 shell::statusNotice(shell::notBuiltNotice(QStringLiteral("인쇄 대화상자")));
         }},
        {QStringLiteral("닫기"), QStringLiteral("닫기"), {}, [this] { close(); }},
        {QStringLiteral("삭제"), QStringLiteral("삭제"), {}, [this] { 삭제대화상자(); }},
        {QStringLiteral("결제란"), QStringLiteral("결제란"), {}, [this] { 결재난대화상자(); }},
    };
    if (!spec_.limitEditor.isEmpty())
        defs.push_back({QStringLiteral("기준치"), QStringLiteral("기준치"), {}, [this] {
                            if (documentHooks().limitEditor)
                                documentHooks().limitEditor(*this, spec_.limitEditor);
                        }});
    if (spec_.multiRow)
        defs.push_back({QStringLiteral("연속입력"), QStringLiteral("연속입력"), {}, [this] { yun_input(); }});
    // The Q buttons come last: the common init moves "Q/프린트" 60 pixels left into the gap
    // left for it and sets "Q/메 뉴" and the copy-type list to its right.
    QList<ButtonDef> quick = {
        {QStringLiteral("Q/프린트"), QStringLiteral("Qprint"), QStringLiteral("누르면 프린트를 합니다"),
         [this] {
             if (documentHooks().quickPrint)
                 documentHooks().quickPrint(*this);
         }},
        {QStringLiteral("Q/메 뉴"), QStringLiteral("Qmenu"), QStringLiteral("누르면 메뉴가 표시 됩니다"),
         [] { shell::shotcutmenu(); }},
    };
    if (spec_.quickPrint)
        defs += quick;
    int x = 8;
    for (const ButtonDef &d : defs) {
        if (d.name == QLatin1String("Qprint"))
            x += 60;
        auto *b = new ui::StyledButton(d.caption, area);
        b->setObjectName(d.name);
        b->setToolTip(d.tooltip);
        b->setAutoDefault(false);
        b->setGeometry(x, 320, 72, 28);
        x += 76;
        connect(b, &QPushButton::clicked, this, d.action);
    }

    notice_ = new QLabel(QStringLiteral("저장 대기"), area);
    notice_->setObjectName(QStringLiteral("저장대기"));
    notice_->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 255, 192); color: rgb(128, 64, 0); padding: 1px 4px; }"));
    notice_->setGeometry(8, 234, 100, 20);
    notice_->hide();
    failure_ = new QLabel(QStringLiteral("계산 실패"), area);
    failure_->setObjectName(QStringLiteral("계산실패"));
    failure_->setStyleSheet(notice_->styleSheet());
    failure_->resize(100, 20);
    failure_->hide();
    copyNote_ = new QLabel(QStringLiteral("이전 서류에서 복사"), area);
    copyNote_->setObjectName(QStringLiteral("복사표시"));
    copyNote_->setToolTip(QStringLiteral("이 서류는 이전 서류를 복사해 만들었습니다. 값을 고치면 이 표시는 사라집니다."));
    copyNote_->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 224, 192); color: rgb(128, 0, 0); padding: 1px 4px; }"));
    copyNote_->resize(130, 20);
    copyNote_->hide();

    if (!spec_.generatedField.isEmpty()) {
        generatedNotice_ = new QLabel(kGeneratedNotice, area);
        generatedNotice_->setObjectName(QStringLiteral("생성값표시"));
        generatedNotice_->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); font-weight: bold; }"));
        generatedNotice_->setToolTip(QStringLiteral("이 서류에는 측정값이 아닌 생성값이 들어 있습니다"));
        generatedNotice_->setGeometry(112, 234, 120, 20);
        generatedNotice_->hide();
    }

    changeTimer_ = new QTimer(this);
    changeTimer_->setInterval(1000);
    connect(changeTimer_, &QTimer::timeout, this, &TestForm::refreshFromDatabase);
}

void TestForm::registerMethods()
{
    ui::setFormMethod(this, QStringLiteral("화면계산표시"), [this] { 화면계산표시(); });
    ui::setFormMethod(this, QStringLiteral("s_save"), [this] { s_save(); });
    ui::setFormMethod(this, QStringLiteral("서류입력"), [this] { 서류입력(); });
    ui::setFormMethod(this, QStringLiteral("서류입력1"), [this] { 서류입력1(); });
    ui::setFormMethod(this, QStringLiteral("yun_input"), [this] { yun_input(); });
    ui::setFormMethod(this, QStringLiteral("삭제대화상자"), [this] { 삭제대화상자(); });
    ui::setFormMethod(this, QStringLiteral("결재난대화상자"), [this] { 결재난대화상자(); });
    ui::setFormMethod(this, QStringLiteral("docu_disp"), [this] { docu_disp(); });
    ui::setFormMethod(this, QStringLiteral("initGrid"), [this] { initGrid(); });
    // Printing calls it when a run ends, back on the form's own document: the labels, the boxes
    // the form fills and the print values still hold the last printed document's results
    // until that document is recomputed.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] { 화면계산표시(); });
}

QWidget *TestForm::bind(const BoxBinding &binding)
{
    return bind(binding, body());
}

QWidget *TestForm::bind(const BoxBinding &binding, QWidget *parent)
{
    auto box = std::make_unique<Box>();
    box->binding = binding;
    if (box->binding.objectName.isEmpty())
        box->binding.objectName = binding.field;
    box->edit = new ui::StyledTextBox(parent);
    box->edit->setObjectName(box->binding.objectName);
    box->edit->setToolTip(binding.tooltip);
    box->edit->setReadOnly(binding.kind == BoxKind::Result);
    // A computed box takes nothing typed: Tab goes past it to the next reading, a click still
    // selects its value.
    if (binding.kind == BoxKind::Result)
        box->edit->setFocusPolicy(Qt::ClickFocus);
    const int row = int(boxes_.size());
    box->edit->setGeometry(640, 8 + row * 30, 120, 24);
    if (!binding.caption.isEmpty()) {
        box->label = new ui::StyledLabel(binding.caption, parent);
        box->label->setGeometry(540, 8 + row * 30, 96, 24);
    }
    if (binding.kind != BoxKind::Result)
        ui::paintBox(box->edit, ui::kBoxBackground);
    if (binding.kind != BoxKind::Result || binding.onClick)
        box->edit->installEventFilter(this);
    attachLimitRule(*box);
    QWidget *w = box->edit;
    boxes_.push_back(std::move(box));
    return w;
}

QLabel *TestForm::bindLabel(const QString &objectName, std::function<void()> onClick, QWidget *parent)
{
    auto *label = new ui::StyledLabel(QString(), parent ? parent : body());
    label->setObjectName(objectName);
    if (onClick)
        label->installEventFilter(this);
    labels_.push_back({label, std::move(onClick)});
    return label;
}

QWidget *TestForm::box(const QString &objectName) const
{
    for (const auto &b : boxes_)
        if (b->binding.objectName == objectName)
            return b->edit;
    return nullptr;
}

void TestForm::declareReportVariable(const QString &name)
{
    pv().declare(name);
    if (!reportVariables_.contains(name, Qt::CaseInsensitive))
        reportVariables_ << name;
}

void TestForm::setField(QStringView field, const QVariant &value)
{
    setIfChanged(table(), field, value);
}

void TestForm::showText(const QString &objectName, const QString &text)
{
    for (const auto &b : boxes_)
        if (b->binding.objectName == objectName) {
            showText(b->edit, text);
            return;
        }
}

void TestForm::showText(const QWidget *box, const QString &text)
{
    for (const auto &b : boxes_) {
        if (b->edit != box)
            continue;
        // A re-read for another workstation's change keeps what the user is typing here.
        if (keepingTyped_ && b->edit->text() != b->shown)
            return;
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        b->edit->setText(text);
        b->shown = text;
        return;
    }
}

void TestForm::showNumber(const QString &objectName, double value)
{
    for (const auto &b : boxes_) {
        if (b->binding.objectName != objectName)
            continue;
        const BoxBinding &binding = b->binding;
        int decimals = binding.decimals;
        if (decimals < 0 && !binding.mask.isEmpty()) {
            int intDigits = 0;
            pictureDigits(binding.mask, intDigits, decimals);
        }
        if (decimals < 0 && !binding.field.isEmpty() && session_.isOpen(kWorkSlot) && table().hasField(binding.field))
            decimals = table().definition().field(binding.field)->decimals;
        QString shown;
        if (std::isfinite(value)) {
            shown = decimals < 0 ? text::plainNumber(value)
                                 : QString::number(text::roundHalfAway(value, decimals), 'f', decimals);
            if (groupedMask(binding.mask))
                shown = withThousands(shown);
        }
        showText(b->edit, shown);
        return;
    }
}

void TestForm::clearShownResults()
{
    for (const ClickLabel &l : labels_)
        l.label->clear();
    for (const auto &b : boxes_)
        if (b->binding.field.isEmpty())
            showText(b->binding.objectName, QString());
    for (const QString &name : std::as_const(reportVariables_)) {
        if (!pv().exists(name))
            continue;
        // An array print value stays an array: the next recompute writes its places.
        shell::Var &v = pv().var(name);
        if (v.isArray())
            for (int place = 1; place <= v.size(); ++place)
                v.setAt(place, QString());
        else
            v = QString();
    }
}

void TestForm::markGenerated(const QString &objectName, bool generated)
{
    QWidget *w = box(objectName);
    if (!w)
        return;
    const QString name = QStringLiteral("생성값") + objectName;
    // The mark stands beside its box, on the box's own page.
    auto *mark = w->parentWidget()->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly);
    if (!mark && !generated)
        return;
    if (!mark) {
        mark = new QLabel(QStringLiteral("※"), w->parentWidget());
        mark->setObjectName(name);
        mark->setToolTip(QStringLiteral("생성값: 측정값이 아닙니다"));
        ui::colourText(mark, ui::kWarningText);
    }
    mark->setGeometry(w->x() + w->width() + 1, w->y(), 14, w->height());
    mark->setVisible(generated);
}

void TestForm::showGenerated()
{
    if (spec_.generatedField.isEmpty())
        return;
    store::Cursor &c = table();
    bool generated = false;
    for (const QString &field : spec_.generatedField.split(u','))
        generated |= c.onRow() && c.hasField(field.trimmed()) && c.number(field.trimmed()) != 0;
    pv().var(kGeneratedVariable) = generated ? kGeneratedNotice : QString();
    generatedNotice_->setVisible(generated);
}

// --- load, init, release --------------------------------------------------------------

void TestForm::open()
{
    declareReportVariables();
    if (!spec_.generatedField.isEmpty())
        declareReportVariable(kGeneratedVariable);
    pv().검사종류 = spec_.검사종류;
    pv().prt_jong = spec_.prt_jong;
    openedStyle_ = pv().인쇄양식.value();
    openedStyleFolder_ = pv().foldername.value();
    if (spec_.mde_use >= 0)
        pv().mde_use = spec_.mde_use;
    if (spec_.인쇄양식 > 0)
        pv().인쇄양식 = spec_.인쇄양식;
    openAuxiliaryTables();
    form_load();

    // Init event.
    placeBelowRibbon();
    session_.select(kWorkSlot);
    table().last();
    pv().현레코드위치 = double(table().recno());
    initGrid();
    runFormInit();
    changeTimer_->start();
}

void TestForm::form_load()
{
    pv().finame = spec_.name;
    shell::ButnMenuCreate(this);
    pv().form_name = static_cast<QObject *>(this);

    if (spec_.name.contains(QLatin1String("GCRE"), Qt::CaseInsensitive)) {
        // The specimen register lives in the local shipping database and stores each row
        // as the pointer leaves it.
        pv().start_date = text::dateText(pv().최초사용일자.date());
        pv().end_date = text::dateText(today_ ? today_() : QDate::currentDate());
        releasesPeriod_ = true;
        const QString alias = QStringLiteral("gcre");
        if (const int open = session_.slotOf(alias))
            session_.close(open);
        store::Cursor &c = session_.open(kWorkSlot, QStringLiteral("Qorv출하"), QStringLiteral("공시체대장"), alias,
                                         store::Buffering::Row);
        c.setOrder(documentOrder(spec_.name));
        queryRegisterPeriod(c);
        c.last();
        session_.select(kWorkSlot);
    } else {
        openFormTable(session_, spec_.database, spec_.name);
    }
    store::Cursor &c = table();
    pv().finame = c.alias().toUpper();
    grid_->setObjectName(c.alias().toUpper());
    c.last();
    pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
    pv().현레코드위치 = double(c.recno());
    loaded_ = true;
}

namespace {

// A bound of the quick print's range holds a document number or nothing: letters and signs
// are refused naming the box, which shows what it held before again. What the form puts
// there itself (the shown document's number) is what it held.
void takeDocumentNumbersOnly(QWidget *form, const QString &objectName, const QString &name)
{
    auto *box = form->findChild<QLineEdit *>(objectName);
    if (!box)
        return;
    ui::setVisibleName(box, name);
    const auto accepted = [box] { box->setProperty("vmzAcceptedText", box->text()); };
    accepted();
    QObject::connect(box, &QLineEdit::textChanged, box, [box, accepted] {
        if (!box->isModified())
            accepted();
    });
    QObject::connect(box, &QLineEdit::editingFinished, box, [form, box, name, accepted] {
        if (!box->isModified())
            return;
        box->setModified(false);
        static const QRegularExpression digits(QStringLiteral("^\\d*$"));
        const QString typed = box->text().trimmed();
        if (digits.match(typed).hasMatch()) {
            accepted();
            return;
        }
        box->setText(box->property("vmzAcceptedText").toString());
        documentPrompter().inform(form, QStringLiteral("인쇄"),
                                  QStringLiteral("%1: 서류번호는 숫자만 입력할 수 있습니다 (입력한 값 %2).").arg(name, typed));
    });
}

}  // namespace

void TestForm::runFormInit()
{
    // The common init adds the quick-print controls and ends with the first recompute.
    if (spec_.quickPrint) {
        shell::FormInit(this);
        takeDocumentNumbersOnly(this, QStringLiteral("부터"), QStringLiteral("인쇄 부터"));
        takeDocumentNumbersOnly(this, QStringLiteral("까지"), QStringLiteral("인쇄 까지"));
        return;
    }
    grid_->setFocus();
    화면계산표시();
}

void TestForm::release()
{
    if (released_)
        return;
    released_ = true;
    changeTimer_->stop();
    releaseAuxiliaryTables();
    for (const QString &name : std::as_const(reportVariables_))
        pv().release(name);
    reportVariables_.clear();
    // The register's period is its own: it does not outlive the form.
    if (releasesPeriod_) {
        pv().start_date.release();
        pv().end_date.release();
    }
    model_->bind(nullptr, {});
    // What the form took (its table, curve and scratch tables, their databases, attachments
    // for its queries) goes back, so that a day of forms holds no more than the start.
    session_.giveBack(opened_);
    // A print of this form picks the style its layouts are drawn in; the next form prints in
    // the program's style again.
    if (openedStyle_.isValid()) {
        pv().인쇄양식 = openedStyle_;
        pv().foldername = openedStyleFolder_;
    }
    loaded_ = false;
    pv().work = 0;
    shell::clearStatusNoticeOf(this);
    if (pv().form_name.object() == this || pv().form_name.object() == nullptr) {
        pv().finame = QString();
        pv().form_name = QString();
    }
}

bool TestForm::tryCloseWithPending()
{
    if (!loaded_ || !session_.isOpen(kWorkSlot) || !table().hasPending())
        return true;
    if (s_save() == SaveState::Saved)
        return true;
    const Answer answer = documentPrompter().ask(
        this, QStringLiteral("저장 대기"),
        QStringLiteral("다른 작업자가 표를 쓰고 있어 변경 내용을 저장하지 못했습니다.\n저장하지 않고 닫습니까?"), Answer::No);
    if (answer != Answer::Yes)
        return false;
    table().revert();
    return true;
}

void TestForm::closeEvent(QCloseEvent *event)
{
    // Closing the window does not leave the box being typed in before the form lets go of
    // its table: what was typed there is written (and saved) here first.
    if (!released_)
        leaveTypedBox();
    if (!released_ && !tryCloseWithPending()) {
        event->ignore();
        return;
    }
    release();
    event->accept();
}

bool TestForm::leaveTypedBox()
{
    if (!loaded_ || !session_.isOpen(kWorkSlot))
        return false;
    for (const auto &b : boxes_) {
        if (b->binding.kind != BoxKind::Result && !b->binding.field.isEmpty() && table().hasField(b->binding.field)
            && b->edit->text() != b->shown) {
            boxLeft(*b);
            return true;
        }
    }
    return false;
}

// --- recompute and save --------------------------------------------------------------

void TestForm::dateLotBlock()
{
    store::Cursor &c = table();
    const QString number = text::trimBoth(c.text(u"docuno"));
    pv().ddocuno = number;
    pv().v_date = text::docunoDateText(number);
    if (spec_.datesFromNumber) {
        const QDate date = text::dateFromText(pv().v_date.text());
        for (const QString &field : spec_.dateFields)
            if (c.hasField(field))
                setIfChanged(c, field, date);
    }
    if (spec_.lotFromNumber && c.hasField(u"tno"))
        setIfChanged(c, u"tno", lotNumber(number, c.text(u"tno")));
}

void TestForm::화면계산표시()
{
    recompute(false);
}

void TestForm::recompute(bool keepTyped)
{
    if (!loaded_)
        return;
    const QScopedValueRollback keeping(keepingTyped_, keepTyped);
    session_.select(kWorkSlot);
    if (table().onRow() && !mayRecompute())
        return;
    // Whatever the computation does, the save runs: an error the guard cannot log (or a
    // form without the guard) reaches the error trap only after the edits are committed.
    std::exception_ptr failure;
    if (table().onRow()) {
        const auto calculation = [this] {
            session_.select(kWorkSlot);
            dateLotBlock();
            compute();
        };
        try {
            if (spec_.errorGuard) {
                guardedCompute(calculation);
            } else {
                calculation();
                showFailure({});
            }
        } catch (...) {
            failure = std::current_exception();
            clearResults();
        }
    } else {
        pv().ddocuno = QString();
        clearResults();
        showFailure({});
    }
    showGenerated();
    s_save();
    refreshBoxes(keepTyped);
    refreshGrid();
    emit refreshed();
    if (failure)
        std::rethrow_exception(failure);
}

bool TestForm::guardedCompute(const std::function<void()> &calculation)
{
    QString message;
    const bool done = shell::guardRecompute([&] {
        try {
            calculation();
        } catch (...) {
            message = shell::factsOf(std::current_exception(), finame()).message;
            throw;
        }
    });
    if (!done) {
        // What could not be computed must not show (or print) the last document's results.
        clearResults();
        showFailure(message.isEmpty() ? QStringLiteral("알 수 없는 오류") : message);
    } else {
        showFailure({});
    }
    return done;
}

void TestForm::showFailure(const QString &message)
{
    failure_->setVisible(!message.isEmpty());
    if (message.isEmpty())
        return;
    failure_->move(notice_->x() + notice_->width() + 4, notice_->y());
    failure_->setToolTip(QStringLiteral("이 서류를 계산하지 못해 결과를 지웠습니다.\n%1").arg(message));
}

void TestForm::moveQuickPrintRange()
{
    if (beginsWithAny(finame(), {u"NASATEST", u"MDESIGN", u"원재료조회", u"XRSCHART"}))
        return;
    QObject *from = findChild<QObject *>(QStringLiteral("부터"));
    QObject *to = findChild<QObject *>(QStringLiteral("까지"));
    QObject *chk = findChild<QObject *>(QStringLiteral("CHK"));
    if (!from || !to)
        return;
    const QString number = pv().ddocuno.text();
    if (!(chk && chk->property("checked").toBool()))
        from->setProperty("text", number);
    to->setProperty("text", number);
}

SaveState TestForm::s_save()
{
    if (!loaded_)
        return saveState_;
    if (beginsWithAny(finame(), {u"GRADE25", u"GRADE5"})) {
        if (documentHooks().gatherAttachedTests)
            documentHooks().gatherAttachedTests(*this);
        if (auto *list = findChild<QComboBox *>(QStringLiteral("PMess")))
            fillAttachedTestList(*list);
    }
    moveQuickPrintRange();
    session_.select(kWorkSlot);
    const SaveResult result = saveTable(table());
    showSaveState(result);
    return saveState_;
}

void TestForm::showSaveState(const SaveResult &result)
{
    saveState_ = result.pendingLeft ? SaveState::Waiting : SaveState::Saved;
    notice_->setVisible(saveState_ == SaveState::Waiting);
    notice_->setToolTip(result.error.isEmpty()
                            ? QStringLiteral("다른 작업자가 표를 쓰고 있습니다. 다음 저장 때 함께 저장됩니다.")
                            : result.error);
    if (result.status == SaveResult::Status::Conflict) {
        // The rows were re-read; show what is stored now before telling the user.
        refreshBoxes();
        {
            const QScopedValueRollback filling(filling_, true);  // filling is not an edit
            model_->rowsReread();
        }
        // The re-read leaves the grid without a current row; one given back at once keeps
        // the grid on this document, where a focus returning while the message is up (or
        // the rest of the click that led here) would otherwise move the form to the first.
        placeGridOn(table().recno());
        // The document shown holds the other workstation's readings now; the results on the
        // screen and in the print values were computed from the edits that were dropped.
        if (!recomputingReread_) {
            const QScopedValueRollback once(recomputingReread_, true);
            recompute(false);
        }
        documentPrompter().inform(this, QStringLiteral("저장"),
                                  QStringLiteral("다른 작업자가 같은 서류를 먼저 고쳤습니다.\n"
                                                 "이 서류의 변경 내용은 저장하지 않고 저장된 내용을 다시 읽었습니다."));
    }
}

// --- user -> record --------------------------------------------------------------------

bool TestForm::eventFilter(QObject *watched, QEvent *event)
{
    const auto leftClick = [event](QWidget *on) {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton && on->rect().contains(mouse->position().toPoint());
    };
    for (const ClickLabel &l : labels_) {
        if (l.label != watched)
            continue;
        if (leftClick(l.label) && l.onClick && loaded_) {
            leaveTypedBox();
            l.onClick();
        }
        return ui::RibbonWindow::eventFilter(watched, event);
    }
    for (const auto &b : boxes_) {
        if (b->edit != watched)
            continue;
        if (event->type() == QEvent::MouseButtonDblClick && b->binding.onDoubleClick && loaded_ &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            leaveTypedBox();
            b->binding.onDoubleClick();
            return true;
        }
        if (event->type() == QEvent::FocusIn)
            b->leftByEnter.reset();
        if (leftClick(b->edit)) {
            // The document-number box names the document the click was on.
            if (b->binding.kind == BoxKind::DocumentNumber && loaded_)
                pv().ddocuno = text::trimBoth(b->edit->text());
            if (b->binding.onClick && loaded_)
                b->binding.onClick();
        } else if (b->binding.kind == BoxKind::Result) {
            // A result box watched only for its click keeps no focus colour and writes nothing.
        } else if (event->type() == QEvent::FocusIn && b->binding.selectToEnd) {
            // After Qt placed the caret (a click) or selected all (a key): from the caret on.
            const bool byMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            QLineEdit *edit = b->edit;
            QTimer::singleShot(0, edit, [edit, byMouse] {
                const int from = byMouse ? edit->cursorPosition() : 0;
                edit->setSelection(from, int(edit->text().size()) - from);
            });
        } else if (event->type() == QEvent::FocusIn && !b->binding.focusMark) {
            // A box without the focus mark keeps its colour and its cursor: the selection Qt
            // makes when the focus comes by Tab goes again.
            QTimer::singleShot(0, b->edit, &QLineEdit::deselect);
        } else if (event->type() == QEvent::FocusIn) {
            // A result box the user may type over (a back-calculation) is no input box: it
            // takes no focus colour unless it asks for one.
            if (b->binding.focusColour.value_or(b->binding.kind != BoxKind::BackCalc))
                ui::paintBox(b->edit, b->binding.focusBackground.value_or(b->binding.kind == BoxKind::DocumentNumber
                                                                              ? ui::kNumberFocusBackground
                                                                              : ui::kBoxFocusBackground));
            QTimer::singleShot(0, b->edit, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            ui::paintBox(b->edit, ui::kBoxBackground);
            // One edit is one leave: Enter already left the box with this text (a save the
            // lock refused is tried again as the focus goes).
            const bool leftAlready = b->leftByEnter && *b->leftByEnter == b->edit->text()
                                     && saveState_ != SaveState::Waiting;
            b->leftByEnter.reset();
            if (!leftAlready)
                boxLeft(*b);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Box &box = *b;
                boxLeft(box);
                box.leftByEnter = box.edit->text();
                return true;
            }
        }
        break;
    }
    return ui::RibbonWindow::eventFilter(watched, event);
}

void TestForm::boxLeft(Box &box)
{
    if (filling_ || !loaded_ || !session_.isOpen(kWorkSlot))
        return;
    session_.select(kWorkSlot);
    store::Cursor &c = table();
    const BoxBinding &b = box.binding;
    const bool typed = box.edit->text() != box.shown;
    if (!b.limitAlias.isEmpty()) {
        writeLimitBox(box, typed);
        return;
    }
    if (typed && refuseTyped(box))
        return;
    if (typed && c.onRow() && b.field.compare(QLatin1String("docuno"), Qt::CaseInsensitive) == 0
        && !acceptNumber(box.edit->text())) {
        const QScopedValueRollback filling(filling_, true);  // the stored number again
        showBox(box);
        return;
    }
    if (!b.field.isEmpty() && c.onRow() && c.hasField(b.field) && typed) {
        const store::FieldDef *def = c.definition().field(b.field);
        const QString typed = box.edit->text();
        QVariant value;
        switch (def->type) {
        case store::FieldType::Numeric:
        case store::FieldType::Integer:
            value = text::leadingNumber(groupedMask(b.mask) ? QString(typed).remove(QLatin1Char(',')) : typed);
            break;
        case store::FieldType::Date:
            value = text::dateFromText(typed);
            break;
        default:
            value = b.field.compare(QLatin1String("docuno"), Qt::CaseInsensitive) == 0 ? typed.trimmed() : typed;
            break;
        }
        setIfChanged(c, b.field, value);
    }
    // A plain box's value waits in the buffer for the next save; nothing is recomputed.
    if (b.kind == BoxKind::Plain || b.kind == BoxKind::DocumentNumber) {
        {
            const QScopedValueRollback filling(filling_, true);  // showing it again is no edit
            showBox(box);
        }
        if (b.trigger)
            b.trigger();
        return;
    }
    // A back-calculation rewrites measured readings: only a value the user typed may do
    // that, never a focus passing through the box.
    if (b.trigger && (((b.kind == BoxKind::BackCalc || b.kind == BoxKind::Input) && typed) || b.kind == BoxKind::Action))
        b.trigger();
    else
        화면계산표시();
}

void TestForm::placeBelowRibbon()
{
    // A form opens a little below the main window's ribbon; one too tall for that place moves
    // up so that it ends above the main window's status bar, which stays in sight, but never
    // over the ribbon.
    const int top = pv().vtop.integer();
    int y = top + spec_.topOffset;
    if (const auto *main = qobject_cast<const QWidget *>(pv().main_form_name1.object())) {
        int bottom = main->frameGeometry().bottom();
        if (const auto *window = qobject_cast<const QMainWindow *>(main))
            if (const auto *bar = window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
                bar && bar->isVisibleTo(window))
                bottom = window->mapToGlobal(QPoint(0, bar->geometry().top())).y() - 1;
        if (y + frameGeometry().height() - 1 > bottom)
            y = std::max(top, bottom - frameGeometry().height() + 1);
    }
    move(pv().vleft.integer(), y);
}

QString TestForm::boxName(const Box &box) const
{
    // Its caption while the caption shows, else what the screen shows beside it; a limit with
    // the limit's own name or its tooltip after that ("기준치 콘크리트 온도1 하한(℃ 이상)"), which
    // say more than the "기준치" beside it.
    const BoxBinding &b = box.binding;
    if (box.label && box.label->isVisibleTo(this) && !b.caption.trimmed().isEmpty())
        return b.caption.simplified();
    QString limit;
    if (!b.limitAlias.isEmpty())
        if (const LimitTable *limits = limitTableByAlias(b.limitAlias))
            if (const QString name = limits->limitName(b.field).simplified();
                name.compare(b.field, Qt::CaseInsensitive) != 0)
                limit = name;
    // A limit the document keeps is named by its tooltip ("콘크리트온도 하한(℃ 이상)").
    if (limit.isEmpty() && b.limitRule)
        limit = b.tooltip.simplified();
    const QString shown = ui::visibleName(box.edit);
    if (shown.isEmpty())
        return limit.isEmpty() ? box.edit->objectName() : limit;
    return limit.isEmpty() || shown.contains(limit) ? shown : shown + u' ' + limit;
}

std::optional<QString> TestForm::typedProblem(const Box &box)
{
    const BoxBinding &b = box.binding;
    const QString typed = box.edit->text();
    int intDigits = 0;
    int decimals = 0;
    bool number = false;
    if (!b.field.isEmpty()) {
        store::Cursor &c = table();
        if (c.hasField(b.field)) {
            const store::FieldDef *def = c.definition().field(b.field);
            if (def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer) {
                number = true;
                intDigits = def->width - (def->decimals > 0 ? def->decimals + 1 : 0);
                decimals = def->decimals;
            }
        }
    }
    if (b.time)
        if (const QString refused = timeEntryProblem(typed, boxName(box)); !refused.isEmpty())
            return refused;
    if (textPicture(b.mask, number)) {
        if (const QString refused = textPictureProblem(typed, b.mask, boxName(box)); !refused.isEmpty())
            return refused;
    } else if (!b.mask.isEmpty() && (number || b.field.isEmpty())) {
        // A picture wider than its number field takes no more than the field holds: a digit
        // or decimal the field would drop or round is refused, never stored changed.
        const bool field = number;
        int maskDigits = 0, maskDecimals = 0;
        pictureDigits(b.mask, maskDigits, maskDecimals);
        intDigits = field ? std::min(intDigits, maskDigits) : maskDigits;
        decimals = field ? std::min(decimals, maskDecimals) : maskDecimals;
        number = true;
    }
    // A box takes no more decimals than it shows: a typed decimal it would show rounded is
    // refused, as one its field cannot hold.
    if (number && b.decimals >= 0)
        decimals = std::min(decimals, b.decimals);
    if (number)
        if (const QString refused =
                text::numberEntryProblem(typed, boxName(box), intDigits, decimals, b.sign, groupedMask(b.mask));
            !refused.isEmpty())
            return refused;
    if (b.limitCheck) {
        const QString refused = b.limitCheck(typed.trimmed());
        if (!refused.isEmpty())
            return refused;
    }
    return std::nullopt;
}

bool TestForm::refuseTyped(Box &box)
{
    const std::optional<QString> refused = typedProblem(box);
    if (!refused)
        return false;
    // The message box takes the focus: the box it comes from is not left a second time.
    const QScopedValueRollback filling(filling_, true);
    // A limit's refusal names its bounds already; another check's may carry the object name.
    documentPrompter().inform(this, spec_.caption,
                              box.binding.limitRule ? *refused
                                                    : ui::namedAsShown(*refused, box.edit->objectName(), boxName(box)));
    if (box.binding.field.isEmpty())
        box.edit->setText(box.shown);
    else
        showBox(box);
    box.edit->selectAll();
    return true;
}

QList<TestForm::BoundBox> TestForm::boundBoxes() const
{
    QList<BoundBox> list;
    for (const auto &b : boxes_)
        list.append({b->edit, b->label, &b->binding});
    return list;
}

bool TestForm::acceptNumber(const QString &typed)
{
    std::optional<QString> refused = documentNumberProblem(typed);
    store::Cursor &c = table();
    if (!refused && (spec_.prt_jong == 1 || spec_.oneRowPerNumber)) {
        // One row per document: a number another document holds would merge the two.
        const QString number = typed.trimmed();
        const auto heldElsewhere = [&](qint64 recno) {
            return recno != c.recno() && text::trimBoth(c.valueOf(recno, u"docuno").toString()) == number;
        };
        for (int pos = 0; pos < c.count() && !refused; ++pos)
            if (heldElsewhere(c.recnoAt(pos)))
                refused = QStringLiteral("서류번호 %1 은(는) 다른 서류가 쓰고 있습니다.").arg(number);
        // A filtered table (the register's period) lists only some rows: the stored rows
        // outside it hold numbers too.
        if (!refused && !c.filter().isEmpty()) {
            const store::QueryRows stored = session_.fetch(
                QStringLiteral("SELECT _recno AS n FROM %1 WHERE trim(docuno) = ?").arg(c.tableName()), {number});
            for (const QVariantList &row : stored.rows)
                if (!refused && heldElsewhere(row.value(0).toLongLong()))
                    refused = QStringLiteral("서류번호 %1 은(는) 다른 서류가 쓰고 있습니다.").arg(number);
        }
    }
    if (!refused)
        return true;
    documentPrompter().inform(this, QStringLiteral("서류번호"), *refused);
    return false;
}

void TestForm::gridRowChosen(int row, int previousRow)
{
    if (filling_ || !loaded_)
        return;
    if (gridSetup_ && gridSetup_->moved) {
        gridSetup_->moved(row, previousRow);
        return;
    }
    session_.select(kWorkSlot);
    store::Cursor &c = table();
    if (!c.goPosition(row))
        return;
    pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    pv().현레코드위치 = double(c.recno());
    화면계산표시();
}

// --- record -> boxes ---------------------------------------------------------------------

void TestForm::attachLimitRule(Box &box)
{
    BoxBinding &b = box.binding;
    if (!b.limitAlias.isEmpty() && !b.limitRule)
        b.limitRule = limitRuleOf(b.limitAlias, b.field);
    if (!b.limitRule)
        return;
    // The rule goes first; the form's own check sees only a limit the rule let through.
    b.limitCheck = [this, &b, own = b.limitCheck](const QString &typed) {
        const QString problem = limitRuleProblem(b, typed);
        return problem.isEmpty() && own ? own(typed) : problem;
    };
}

QString TestForm::limitRuleProblem(const BoxBinding &b, const QString &typed)
{
    const store::Cursor *row = b.limitAlias.isEmpty() ? (session_.isOpen(kWorkSlot) ? &table() : nullptr) : limitRowOf(b);
    if (!row || !row->onRow() || !b.limitRule)
        return {};
    const LimitTable *limits = limitTableByAlias(b.limitAlias);
    // A box is named as the user sees it: its caption, its tooltip, the limit's own caption.
    const auto nameOf = [&](const QString &field, const BoxBinding *shown) {
        if (shown && !shown->caption.trimmed().isEmpty())
            return shown->caption.simplified();
        if (shown && !shown->tooltip.trimmed().isEmpty())
            return shown->tooltip.simplified();
        if (limits)
            return limits->limitName(field);
        for (const auto &box : boxes_)
            if (&box->binding == shown)
                return boxName(*box);
        return shown ? shown->objectName : field;
    };
    const BoxBinding *partner = nullptr;
    for (const auto &other : boxes_)
        if (!b.limitRule->partner.isEmpty() && other->binding.limitAlias == b.limitAlias
            && other->binding.field.compare(b.limitRule->partner, Qt::CaseInsensitive) == 0)
            partner = &other->binding;
    return limitEntryProblem(*row, b.field, *b.limitRule, nameOf(b.field, &b), typed,
                             nameOf(b.limitRule->partner, partner));
}

store::Cursor *TestForm::limitRowOf(const BoxBinding &binding)
{
    const int slot = session_.slotOf(binding.limitAlias);
    if (slot <= 0)
        return nullptr;
    store::Cursor &limits = session_.slot(slot);
    return limits.onRow() && limits.hasField(binding.field) ? &limits : nullptr;
}

void TestForm::writeLimitBox(Box &box, bool typed)
{
    if (typed) {
        const QString refused = box.binding.limitCheck ? box.binding.limitCheck(box.edit->text().trimmed()) : QString();
        if (!refused.isEmpty()) {
            // The shared row keeps its limit and nothing is recomputed. The message box takes
            // the focus: the box it comes from is not left a second time.
            const QScopedValueRollback filling(filling_, true);
            showBox(box);
            documentPrompter().inform(this, spec_.caption, refused);
            box.edit->selectAll();
            return;
        }
        if (store::Cursor *limits = limitRowOf(box.binding)) {
            const QString value = box.edit->text().trimmed();
            // The shared row takes the text at once; a write the table refuses goes to the trap.
            shell::guardAction(spec_.name, [&] {
                setIfChanged(*limits, box.binding.field, value);
                if (box.binding.commitsLimitRow)
                    saveTable(*limits);
            });
        }
        session_.select(kWorkSlot);
    }
    if (box.binding.kind == BoxKind::Plain) {
        // The limit is judged by from the next recompute on.
        const QScopedValueRollback filling(filling_, true);
        showBox(box);
        return;
    }
    화면계산표시();
}

void TestForm::showBox(Box &box)
{
    const BoxBinding &b = box.binding;
    if (!b.limitAlias.isEmpty()) {
        // Without a row there is no limit to edit: the box takes no typing it would drop.
        const store::Cursor *limits = limitRowOf(b);
        QString shown = limits ? text::trimBoth(limits->text(b.field)) : QString();
        // A numeric limit column keeps a blank bound as 0: a box that blanks 0 shows none.
        if (limits && b.blankZero && limits->definition().field(b.field) &&
            limits->definition().field(b.field)->type == store::FieldType::Numeric && limits->number(b.field) == 0 &&
            !(b.zeroGiven && b.zeroGiven()))
            shown.clear();
        box.edit->setText(shown);
        box.edit->setEnabled(limits != nullptr);
        box.shown = box.edit->text();
        return;
    }
    store::Cursor &c = table();
    if (b.field.isEmpty() || !c.hasField(b.field))
        return;
    const store::FieldDef *def = c.definition().field(b.field);
    if (!c.onRow()) {
        box.edit->clear();
        box.shown.clear();
        return;
    }
    const QVariant v = c.value(b.field);
    switch (def->type) {
    case store::FieldType::Numeric:
    case store::FieldType::Integer: {
        const int decimals = b.decimals >= 0 ? b.decimals : def->decimals;
        const double rounded = text::roundHalfAway(v.toDouble(), decimals);
        const bool blank = b.blankZero && v.toDouble() == 0 && !(b.zeroGiven && b.zeroGiven());
        const QString shown = blank ? QString() : QString::number(rounded, 'f', decimals);
        box.edit->setText(groupedMask(b.mask) ? withThousands(shown) : shown);
        break;
    }
    case store::FieldType::Date:
        box.edit->setText(text::dateText(v.toDate()));
        break;
    default:
        box.edit->setText(text::trimRight(v.toString()));
        break;
    }
    box.shown = box.edit->text();
}

void TestForm::refreshBoxes(bool keepTyped)
{
    if (!loaded_)
        return;
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    for (const auto &b : boxes_) {
        // A box the user is typing in keeps the typing; leaving it writes it.
        if (keepTyped && b->edit->text() != b->shown)
            continue;
        showBox(*b);
    }
    showCopyNote();
    // The pickers and date fields placed on the form show fields of the same record (the
    // recompute rewrites tdate and cdate, for one). A re-read for another workstation's
    // change leaves them alone, so that a picker being typed into keeps its text.
    if (!keepTyped)
        for (QWidget *w : findChildren<QWidget *>())
            if (auto *field = dynamic_cast<FormField *>(w))
                field->refresh();
}

void TestForm::refreshForm()
{
    refreshBoxes();
    refreshGrid();
    emit refreshed();
}

void TestForm::refreshGrid()
{
    if (!loaded_)
        return;
    store::Cursor &c = table();
    model_->rowChanged(c.position());
    placeGridOn(c.recno());
}

void TestForm::placeGridOn(qint64 recno)
{
    const QScopedValueRollback filling(filling_, true);  // filling is not an edit
    // The cyan row is the document shown, wherever the form went since the grid was set up.
    if (highlighting_)
        model_->setHighlight(recno);
    store::Cursor &c = table();
    if (recno == 0 || c.recno() != recno) {
        grid_->selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex at = model_->index(c.position(), std::max(0, grid_->currentIndex().column()));
    if (at.isValid() && grid_->currentIndex() != at) {
        grid_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid_->scrollTo(at);
    }
}

void TestForm::showColumnsWhole(const store::Cursor &c, const QStringList &fields)
{
    // A column narrower than its heading, or than a date ("2026.12.28"), showed "선틱" or
    // "2026.12.…": it takes the width that shows them whole.
    const QFontMetrics cells(grid_->font());
    const int cellMargin = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1) + 1;
    const int date = cells.horizontalAdvance(text::dateText(QDate(2026, 12, 28))) + cellMargin;
    QHeaderView *header = grid_->horizontalHeader();
    for (int section = 0; section < fields.size(); ++section) {
        int needed = header->sectionSizeHint(section);
        const QString &field = fields[section];
        if (!field.isEmpty() && c.hasField(field) && c.definition().field(field)->type == store::FieldType::Date)
            needed = std::max(needed, date);
        // A column given no width is one the form hides.
        const int width = grid_->columnWidth(section);
        if (width > 0 && !header->isSectionHidden(section) && width < needed)
            grid_->setColumnWidth(section, needed);
    }
}

void TestForm::initGrid()
{
    if (!loaded_)
        return;
    session_.select(kWorkSlot);
    store::Cursor &c = table();
    const QList<GridColumn> columns = gridSetup_ ? gridSetup_->columns
                                      : spec_.gridColumns.isEmpty() ? standardGridColumns()
                                                                    : spec_.gridColumns;
    QList<DocumentGridModel::Column> modelColumns;
    for (const GridColumn &g : columns)
        modelColumns.push_back({g.header, g.field, g.blankZero});
    // The row height first, while the grid is empty: set after the rows, it resizes each
    // of them (80 ms at a million documents).
    const int rowHeight = spec_.gridRowHeight > 0 ? spec_.gridRowHeight : pv().v_rowheight.integer();
    if (rowHeight > 0 && grid_->verticalHeader()->defaultSectionSize() != rowHeight) {
        const QScopedValueRollback filling(filling_, true);
        model_->bind(nullptr, {});
        grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        model_->bind(&c, modelColumns);
    }
    const double ratio = pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0;
    int section = 0;
    QStringList sectionFields;
    for (const GridColumn &g : columns)
        if (gridSetup_ || c.hasField(g.field)) {  // a list shows every column, also one without a field
            grid_->setColumnWidth(section++, int(g.width * ratio) + g.extra);
            sectionFields << g.field;
        }
    QFont font = grid_->font();
    if (!spec_.gridFont.isEmpty()) {
        font.setFamily(spec_.gridFont);
    } else {
        if (!pv().v_font.text().isEmpty())
            font.setFamily(pv().v_font.text());
        if (pv().v_fontsize.number() > 0)
            font.setPointSizeF(pv().v_fontsize.number());
    }
    // Regular, not bold: the bold face under full hinting draws the decimal point below the
    // digits, where "25.20" reads as "25,20" and a date as "2026,12,28".
    font.setBold(false);
    grid_->setFont(font);
    showColumnsWhole(c, sectionFields);
    pv().현레코드위치 = double(c.recno());
    highlighting_ = gridSetup_ ? gridSetup_->highlight : spec_.highlightRow;
    if (!highlighting_)
        model_->setHighlight(0);
    placeGridOn(c.recno());
}

void TestForm::setGridSetup(GridSetup setup)
{
    if (setup.model && setup.model != model_) {
        // The grid keeps its selection model, so that whatever follows its moves still does.
        const QScopedValueRollback filling(filling_, true);
        QItemSelectionModel *selection = grid_->selectionModel();
        setup.model->setParent(this);
        model_->bind(nullptr, {});
        model_ = setup.model;
        QItemSelectionModel *made = nullptr;
        grid_->setModel(model_);
        made = grid_->selectionModel();
        selection->setModel(model_);
        grid_->setSelectionModel(selection);
        if (made != selection)
            made->deleteLater();
    }
    grid_->setEditTriggers(setup.editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    setup.model = nullptr;
    gridSetup_ = std::move(setup);
    initGrid();
}

void TestForm::docu_disp()
{
    if (gridSetup_) {  // a document list placed on the form set the grid up
        initGrid();
        return;
    }
    const QList<GridColumn> own = spec_.gridColumns;
    spec_.gridColumns = standardGridColumns();
    const bool highlight = spec_.highlightRow;
    spec_.highlightRow = false;
    initGrid();
    spec_.highlightRow = highlight;
    spec_.gridColumns = own.isEmpty() ? standardGridColumns() : own;
}

void TestForm::refreshFromDatabase()
{
    if (!loaded_ || !session_.isOpen(kWorkSlot))
        return;
    store::Cursor &c = table();
    const qint64 before = c.recno();
    if (!c.refreshIfChanged())
        return;
    if (c.recno() != before) {
        // The document shown was deleted elsewhere: the current-document state follows the
        // row the pointer stands on now, which the boxes and the grid show.
        pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
        pv().현레코드위치 = double(c.recno());
    }
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        model_->rowsReread();
    }
    placeGridOn(c.recno());
    // The re-read readings are graded at once, so that no result of the old ones shows
    // beside them. Typing is kept only while the form stays on its document: typed for a
    // document that went, it must not land in the one the pointer moved to.
    recompute(c.recno() == before);
}

// --- new documents, rows, deletion, approval boxes ----------------------------------------

void TestForm::서류입력()
{
    서류입력(0, {});
}

void TestForm::서류입력(qint64 sourceRecno, const QVariantMap &overrides, const CompanionRow &companion)
{
    if (!loaded_)
        return;
    session_.select(kWorkSlot);
    store::Cursor &c = table();
    // Edits still waiting for the lock go first, through the save, so that a conflict
    // among them is told as at any save and the copy is of what is stored.
    if (c.hasPending())
        s_save();
    if (sourceRecno)
        c.go(sourceRecno);
    QVariantMap copy;
    if (c.onRow()) {
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
        copy = rowValues(c);
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            copy.insert(it.key(), it.value());
    }
    QVariantMap values = copy.isEmpty() ? firstDocumentValues() : copy;
    // A new document without a series starts on the series the workstation works in, which
    // its series box shows, so that its mix code is sought there.
    if (const MixSelector *selector = findChild<MixSelector *>()) {
        const store::FieldDef *series = c.definition().field(selector->look().seriesField);
        const QString workstation = selector->workstationSeries();
        if (series && !workstation.isEmpty() && text::trimBoth(values.value(series->name).toString()).isEmpty())
            values.insert(series->name, workstation);
    }
    const NewDocument made = addDocument(c, today_ ? today_() : QDate::currentDate(), values, companion);
    switch (made.status) {
    case NewDocument::Status::Added:
        break;
    case NewDocument::Status::LockRefused:
        documentPrompter().inform(this, QStringLiteral("입력"),
                                  QStringLiteral("다른 작업자가 표를 쓰고 있어 새 서류를 만들지 못했습니다.\n잠시 후 다시 누르십시오."));
        break;
    case NewDocument::Status::DayFull:
        documentPrompter().inform(this, QStringLiteral("입력"),
                                  QStringLiteral("오늘 서류번호가 99번까지 모두 쓰여 새 서류를 만들 수 없습니다."));
        break;
    case NewDocument::Status::Failed:
        documentPrompter().inform(this, QStringLiteral("입력"),
                                  QStringLiteral("새 서류를 만들지 못했습니다.\n") + made.error);
        break;
    }
    if (finame().startsWith(QLatin1String("NASAT"), Qt::CaseInsensitive)) {
        pv().finame = QStringLiteral("NASATEST");
        grid_->setObjectName(QStringLiteral("NASATEST"));
    }
    model_->rowsReread();
    initGrid();
    grid_->setFocus();
    if (made.status == NewDocument::Status::Added) {
        화면계산표시();
        // The copy is told until its first edit: it holds the readings and results of the
        // document it was made from.
        if (!copy.isEmpty() && c.onRow()) {
            copiedRecno_ = c.recno();
            copiedValues_ = rowValues(c);
            showCopyNote();
        }
    } else {
        refreshBoxes();
    }
}

void TestForm::showCopyNote()
{
    if (copiedRecno_ != 0) {
        const store::Cursor &c = table();
        if (!loaded_ || !session_.isOpen(kWorkSlot) || c.recno() != copiedRecno_ || rowValues(c) != copiedValues_) {
            copiedRecno_ = 0;
            copiedValues_.clear();
        }
    }
    copyNote_->setVisible(copiedRecno_ != 0);
    if (copiedRecno_ != 0)
        copyNote_->move(notice_->x() + 2 * (notice_->width() + 4), notice_->y());
}

void TestForm::서류입력1()
{
    if (!loaded_)
        return;
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        model_->bind(nullptr, {});
    }
    session_.select(kWorkSlot);
    store::Cursor &c = table();
    c.setBuffering(store::Buffering::Row);
    if (c.onRow())
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    const QString added = addRegisterRow(c, today_ ? today_() : QDate::currentDate());
    queryRegisterPeriod(c);
    if (!added.isEmpty())
        c.locate(QStringLiteral("vmz_trim(docuno) = ?"), {added});
    initGrid();
    grid_->setFocus();
    refreshBoxes();
}

void TestForm::yun_input()
{
    if (!loaded_)
        return;
    store::Cursor &c = session_.current();
    SaveResult saved;
    const qint64 recno = addRowCopy(c, &saved);
    if (recno == 0)
        return;
    pv().현레코드위치 = double(recno);
    if (&c == &table()) {
        showSaveState(saved);
        model_->rowsReread();
        initGrid();
        grid_->setFocus();
        refreshBoxes();
    }
}

void TestForm::삭제대화상자()
{
    if (!loaded_)
        return;
    session_.select(kWorkSlot);
    store::Cursor &c = table();
    const QString current = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
    const std::optional<DocumentRange> range = DeleteDialog::choose(storedDocumentNumbers(c), current, this);
    if (!range)
        return;
    const std::optional<int> deleted = deleteTextRange(c, *range);
    if (!deleted)
        documentPrompter().inform(this, QStringLiteral("삭제"),
                                  QStringLiteral("다른 작업자가 표를 쓰고 있어 삭제하지 못했습니다.\n잠시 후 다시 하십시오."));
    {
        const QScopedValueRollback filling(filling_, true);  // filling is not an edit
        model_->rowsReread();
    }
    if (finame().startsWith(QLatin1String("XRSCHART"), Qt::CaseInsensitive) && session_.isOpen(kChartDataSlot))
        deleteNumericRange(session_.slot(kChartDataSlot), *range);
    if (deleted) {
        for (const QString &rows : spec_.documentRowTables) {
            if (!c.database().hasTable(rows))
                continue;
            store::Cursor owned(c.databasePtr(), rows);
            owned.setBuffering(store::Buffering::Table);
            deleteTextRange(owned, *range);
            // The slots showing those rows read them again.
            for (const int slot : session_.openSlots())
                if (session_.slot(slot).tableName().compare(rows, Qt::CaseInsensitive) == 0)
                    session_.slot(slot).refresh();
        }
    }
    session_.select(kWorkSlot);
    c.go(qint64(pv().현레코드위치.number()));
    if (!c.onRow())
        c.last();
    const bool moved = c.recno() != qint64(pv().현레코드위치.number());
    if (moved) {
        // The current document went with the range: the state names the one shown now.
        pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
        pv().현레코드위치 = double(c.recno());
    }
    placeGridOn(c.recno());
    grid_->setFocus();
    // The document shown is recomputed whether it moved or not: the form would otherwise show
    // its stored fields beside results computed before the deletion.
    화면계산표시();
}

void TestForm::결재난대화상자()
{
    if (!loaded_)
        return;
    store::Cursor &c = table();
    const QString agg = c.hasField(u"agg") && c.onRow() ? c.text(u"agg") : QString();
    store::Cursor &seo = session_.slot(kPrintSettingsSlot);
    // The print-settings step of printing positions the row (and opens the browse window
    // where the marker asks for it); without printing the row is found by the same key.
    if (documentHooks().printSettings)
        documentHooks().printSettings();
    else
        locateSettingsRow(seo, printSettingsKey(finame(), agg));

    ApprovalBoxes boxes;
    boxes.no1 = int(seo.number(u"no1"));
    for (int i = 0; i < 5; ++i)
        boxes.man[i] = text::trimRight(seo.text(QStringLiteral("man%1").arg(i + 1)));
    boxes.seono = text::trimRight(seo.text(u"seono"));

    const std::optional<ApprovalBoxes> edited = ApprovalDialog::edit(boxes, this);
    if (edited) {
        seo.setValue(u"no1", edited->no1);
        for (int i = 0; i < 5; ++i)
            seo.setValue(QStringLiteral("man%1").arg(i + 1), edited->man[i]);
        seo.setValue(u"seono", edited->seono);
        // Nothing else saves this table: what could not be stored now is taken back and
        // the user told, rather than left waiting unseen.
        if (!saveTable(seo).saved()) {
            seo.revert();
            documentPrompter().inform(this, QStringLiteral("결재란"),
                                      QStringLiteral("다른 작업자가 표를 쓰고 있어 결재란을 저장하지 못했습니다.\n"
                                                     "잠시 후 다시 하십시오."));
        }
    }
    session_.select(kWorkSlot);
}

}  // namespace vmz::documents
