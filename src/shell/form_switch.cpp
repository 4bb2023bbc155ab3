#include "shell/form_switch.h"

#include "platform/text/compare_text.h"
#include "shell/form_registry.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"
#include "platform/ui/work_area.h"

#include <QApplication>
#include <QFont>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcForms, "vmz.shell.forms")

namespace vmz::shell {

namespace {

QList<QPointer<QWidget>> &openingOrder()
{
    static QList<QPointer<QWidget>> order;
    return order;
}

bool countsAsForm(const QWidget *w)
{
    if (!w || !w->isWindow() || !w->isVisible() || w->objectName().isEmpty())
        return false;
    if (qobject_cast<const QMenu *>(w) || qobject_cast<const QMessageBox *>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool isMainWindowName(const QString &name)
{
    return name.toUpper().startsWith(QStringLiteral("MAIN"));
}

QWidget *hostWindow()
{
    return qobject_cast<QWidget *>(pv().main_form_name1.object());
}

txtColumn::ValidHandler &validHandler()
{
    static txtColumn::ValidHandler handler;
    return handler;
}

}  // namespace

QString notBuiltNotice(const QString &caption)
{
    return QStringLiteral("아직 준비되지 않은 화면입니다: %1").arg(caption);
}

bool isGroupFormName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && text::containsText(pv().aformname.text(), trimmed);
}

void noteFormOpened(QWidget *form)
{
    auto &order = openingOrder();
    order.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget> &p : order) {
        if (p == form)
            return;
    }
    order << form;
}

QList<QWidget *> openForms()
{
    QList<QWidget *> forms;
    auto &order = openingOrder();
    order.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget> &p : std::as_const(order)) {
        if (countsAsForm(p))
            forms << p.data();
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (countsAsForm(w) && !forms.contains(w))
            forms << w;
    }
    return forms;
}

QWidget *openFormNamed(const QString &name)
{
    for (QWidget *w : openForms()) {
        if (text::sameName(w->objectName(), name))
            return w;
    }
    return nullptr;
}

void ActiveFormCheck(int mode)
{
    if (mode != 1 && mode != 2)
        return;
    for (QWidget *w : openForms()) {
        const QString name = w->objectName();
        const bool group = isGroupFormName(name);
        if ((mode == 1 && group) || (mode == 2 && !group && !isMainWindowName(name) && !name.trimmed().isEmpty())) {
            w->close();
            return;
        }
    }
}

namespace {

QWidget *openFormUnder(const QString &name, QWidget *owner);

}  // namespace

QWidget *openForm(const QString &name)
{
    return openFormUnder(name, nullptr);
}

QWidget *openFormOver(const QString &name, QWidget *owner)
{
    return openFormUnder(name, owner ? owner->window() : nullptr);
}

namespace {

QWidget *openFormUnder(const QString &name, QWidget *owner)
{
    const FormInfo *info = findForm(name);
    if (!info) {
        qCWarning(lcForms) << "no form named" << name;
        statusNotice(QStringLiteral("없는 화면입니다: %1").arg(name));
        return nullptr;
    }
    if (!info->factory) {
        // The user clicked something: say why nothing opens.
        qCWarning(lcForms) << "form not built yet:" << info->name;
        statusNotice(notBuiltNotice(info->caption.isEmpty() ? info->name : info->caption));
        return nullptr;
    }
    if (QWidget *open = openFormNamed(info->name)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    // Work forms stand under the open group form, so that a modal one blocks only it.
    QWidget *parent = owner ? owner : qobject_cast<GroupForm *>(pv().use_form_name.object());
    QWidget *form = info->factory(parent);
    if (!form)
        return nullptr;
    if (form->objectName().isEmpty())
        form->setObjectName(info->name);
    if (form->windowTitle().isEmpty())
        form->setWindowTitle(info->caption);
    form->setAttribute(Qt::WA_DeleteOnClose);
    const bool modal = owner || (info->kind != FormKind::Dialog && !info->modeless && form->parentWidget());
    form->setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    if (owner) {
        // Over the middle of its owner, inside the owner's screen.
        form->ensurePolished();
        QRect at(QPoint(), form->testAttribute(Qt::WA_Resized) ? form->size() : form->sizeHint());
        at.moveCenter(owner->frameGeometry().center());
        if (const QScreen *screen = owner->screen()) {
            const QRect work = screen->availableGeometry();
            at.moveLeft(std::clamp(at.left(), work.left(), std::max(work.left(), work.right() - at.width())));
            at.moveTop(std::clamp(at.top(), work.top(), std::max(work.top(), work.bottom() - at.height())));
        }
        form->move(at.topLeft());
        // And inside the main window's work area, above its status bar.
        ui::keepInWorkArea(*form);
        // Closed, it gives the keys back to the window it was opened over.
        QObject::connect(form, &QObject::destroyed, owner, [owner] { owner->activateWindow(); });
    }
    noteFormOpened(form);
    form->show();
    return form;
}

}  // namespace

void FormExec(const QString &name)
{
    ActiveFormCheck(2);
    openForm(name);
}

namespace {

// The 20 places of the bar, row by row: (335 + 100 × column, 63 + 40 × row).
QPoint barPlace(int index)
{
    return QPoint(335 + 100 * (index % 10 + 1), 63 + 40 * (index / 10));
}

// The first place of the bar no button stands on (0 to 19), or -1 when all are taken.
int firstFreePlace(QWidget *host)
{
    const QList<cmdMyCmndBtn10 *> buttons = host->findChildren<cmdMyCmndBtn10 *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < 20; ++i) {
        bool taken = false;
        for (const cmdMyCmndBtn10 *b : buttons)
            taken = taken || b->pos() == barPlace(i);
        if (!taken)
            return i;
    }
    return -1;
}

void dropButton(QPushButton *button)
{
    button->hide();
    button->setParent(nullptr);  // out of the bar at once; the click that may be running ends first
    button->deleteLater();
}

// Takes a work form's button off the bar when the form closes (is hidden by the program, not
// minimised by the window system). Lives on the button.
class WorkButtonWatch : public QObject {
public:
    WorkButtonWatch(QWidget *form, QPushButton *button) : QObject(button), button_(button)
    {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && button_)
            dropButton(button_);
        return false;
    }

private:
    QPointer<QPushButton> button_;
};

}  // namespace

void ButnMenuCreate(QWidget *form)
{
    PubVar &g = pv();
    g.workname = form ? form->windowTitle() : QString();
    if (g.totbuttoncount.integer() > 19) {
        g.totbuttoncount = 0;
        g.btncount = 0;
        g.vtopcount = 0;
    }
    if (g.btncount.integer() > 9)
        g.btncount = 0;
    QWidget *host = hostWindow();
    if (!host) {
        qCWarning(lcForms) << "no main window to carry the work button of" << g.finame.text();
        return;
    }
    const QString name = g.finame.text();
    QPoint place;
    bool replaced = false;
    for (cmdMyCmndBtn10 *b : host->findChildren<cmdMyCmndBtn10 *>()) {
        if (text::sameName(b->objectName(), name)) {
            place = b->pos();
            dropButton(b);
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        // The buttons of closed forms are gone: a new one takes the first free place.
        if (const int free = firstFreePlace(host); free >= 0) {
            g.totbuttoncount = free + 1;
            g.btncount = free % 10 + 1;
            g.vtopcount = free / 10;
        } else {
            g.totbuttoncount = g.totbuttoncount.integer() + 1;
            g.btncount = g.btncount.integer() + 1;
            if (g.totbuttoncount.integer() > 10)
                g.vtopcount = 1;
        }
        place = QPoint(335 + 100 * g.btncount.integer(), 63 + 40 * g.vtopcount.integer());
    }
    auto *button = new cmdMyCmndBtn10(name, g.workname.text(), host);
    button->move(place);
    button->show();
    button->raise();
    if (form)
        new WorkButtonWatch(form, button);
}

QString workButtonTarget(const QString &buttonName)
{
    return text::sameName(buttonName, QStringLiteral("MDESIGN")) ? QStringLiteral("건축배합설계") : buttonName;
}

cmdMyCmndBtn10::cmdMyCmndBtn10(const QString &name, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setFixedSize(96, 35);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(9);
    setFont(f);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QPushButton { background: rgb(0, 128, 192); color: white; border: 1px solid "
                                 "rgb(0, 90, 140); border-radius: 3px; padding: 1px; }"
                                 "QPushButton:hover { background: rgb(0, 150, 220); }"));
    connect(this, &QPushButton::clicked, this, &cmdMyCmndBtn10::activate);
}

void cmdMyCmndBtn10::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void cmdMyCmndBtn10::activate()
{
    const QString target = workButtonTarget(objectName());
    bool groupOpen = false;
    for (QWidget *w : openForms())
        groupOpen = groupOpen || isGroupFormName(w->objectName());
    if (groupOpen) {
        FormExec(target);
        return;
    }
    QWidget *group = openGroupForm(QStringLiteral("대외서류1"));
    if (!group) {
        FormExec(target);
        return;
    }
    // The form opens once the user has closed 대외서류1; a tab that replaced it meanwhile with
    // another group form means the user went elsewhere.
    QObject::connect(group, &QObject::destroyed, qApp, [target] {
        QTimer::singleShot(0, qApp, [target] {
            for (QWidget *w : openForms()) {
                if (isGroupFormName(w->objectName()))
                    return;
            }
            FormExec(target);
        });
    });
}

txtColumn::txtColumn(int visibleColumn, LabelSource label, QWidget *parent)
    : QLineEdit(parent), column_(visibleColumn), label_(std::move(label))
{
}

void txtColumn::setValidHandler(ValidHandler handler)
{
    validHandler() = std::move(handler);
}

bool txtColumn::onWeighedRow() const
{
    return label_ && label_().contains(QStringLiteral("계량"));
}

void txtColumn::valid()
{
    if (!onWeighedRow())
        return;
    if (validHandler())
        validHandler()(text(), column_);
    else
        qCWarning(lcForms) << "no weighed-value handler for the item grid";
}

void txtColumn::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    valid();
}

void txtColumn::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (onWeighedRow())
        selectAll();
}

}  // namespace vmz::shell
