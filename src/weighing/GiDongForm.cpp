/*
 * Builds a small frameless window with two one-row grids, upper and lower limits, over the cursor
 * the session finds under kToleranceAlias. The constructor has makeGrid bind a ToleranceGridModel
 * to each grid, and typed numbers wait in that cursor until save() writes them. Each time the
 * table is needed it is looked up again by its alias, so no cursor pointer is kept. Closing
 * settles pending edits first, then takes the models off the grids, and last hands the focus back
 * to the work form.
 */
#include "weighing/GiDongForm.h"

#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/ui/pictures.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "weighing/weighing_calc.h"
#include "weighing/weighing_tolerances.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace vmz::weighing {

ToleranceGridModel::ToleranceGridModel(QString caption, QObject *parent)
    : EditableGridModel(parent), caption_(std::move(caption))
{
}

// The test trims, so a cell holding just spaces also becomes 0.0, while "1.5" reaches the base
// model as typed.
bool ToleranceGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A cleared cell is no tolerance: 0.
    return EditableGridModel::setData(index, value.toString().trimmed().isEmpty() ? QVariant(0.0) : value, role);
}

QVariant ToleranceGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The grid's one row is read by the caption above it.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return caption_;
    return EditableGridModel::headerData(section, orientation, role);
}

std::optional<documents::EditableGridModel::NumberEntry> ToleranceGridModel::numberEntry(const QModelIndex &cell) const
{
    // A tolerance is a magnitude: the lower one is stored positive and read as minus it. It is
    // shown with one decimal in five characters.
    if (fieldOf(cell).isEmpty())
        return std::nullopt;
    // Three digits before the point, one after it and no sign: 999.9 is the largest entry.
    return NumberEntry{3, 1, false};
}

GiDongForm::GiDongForm(store::Session &session, QWidget *parent) : ui::RibbonWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("GiDong"));
    const QString title = QStringLiteral("동하중 오차율 기준치");
    setWindowTitle(title);
    setTitleText(title);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setClosedByEscape(true);
    // An accepted close deletes the form, so a pointer kept to it dangles afterwards. A close that
    // closeEvent ignores deletes nothing.
    setAttribute(Qt::WA_DeleteOnClose);

    save_ = new ui::StyledButton(QStringLiteral("저장"), titleBar());
    save_->setObjectName(QStringLiteral("저장"));
    save_->setIcon(ui::picture(QStringLiteral("bmpico/floppy_red16.png"), 16, QStringLiteral("저")));
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    titleBar()->addTrailingWidget(save_);

    QWidget *b = body();
    (new ui::StyledLabel(QStringLiteral("<<오차율 상한 기준값>>"), b))->setGeometry(8, 6, 300, 22);
    upper_ = makeGrid(QStringLiteral("상한"), QStringLiteral("ar"), upperModel_, 30);
    (new ui::StyledLabel(QStringLiteral("<<오차율 하한 기준값>>"), b))->setGeometry(8, 100, 300, 22);
    lower_ = makeGrid(QStringLiteral("하한"), QStringLiteral("al"), lowerModel_, 124);
    // The two grids show the same fields where W2 and W3 do: an edit in one repaints both.
    for (ToleranceGridModel *m : {upperModel_, lowerModel_})
        connect(m, &documents::EditableGridModel::editedRow, this, [this, m](int row) { m->rowChanged(row); });

    notice_ = new QLabel(QStringLiteral("저장 대기"), b);
    notice_->setObjectName(QStringLiteral("저장대기"));
    notice_->setStyleSheet(QStringLiteral("color: red"));
    notice_->setGeometry(8, 198, 120, 24);
    notice_->hide();
    close_ = new ui::StyledButton(QStringLiteral("닫기"), b);
    close_->setObjectName(QStringLiteral("닫기"));
    close_->setIcon(ui::picture(QStringLiteral("bmpico/close.bmp"), 16, QStringLiteral("닫")));
    close_->setAutoDefault(false);
    // 21 columns of 44 pixels make 924; the button spans 860 to 940 and so ends flush with the
    // grids, which are 932 wide from x 8.
    close_->setGeometry(21 * 44 + 16 - 80, 196, 80, 28);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    resize(21 * 44 + 24, 262);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Hands the new model back through the reference, so the constructor can connect both models once
// both grids exist. The grid is the model's parent and deletes it.
QTableView *GiDongForm::makeGrid(const QString &name, const QString &side, ToleranceGridModel *&model, int top)
{
    auto *grid = new QTableView(body());
    grid->setObjectName(name);
    grid->setGeometry(8, top, 21 * 44 + 8, 64);
    grid->verticalHeader()->hide();
    model = new ToleranceGridModel(name == u"상한" ? QStringLiteral("오차율 상한 기준값") : QStringLiteral("오차율 하한 기준값"),
                                   grid);
    QList<documents::DocumentGridModel::Column> columns;
    // Headers count from 0 and editor columns from 1. The item number, not the column number,
    // completes the field name: the column on item 23 reads ar23 in the upper grid and al23 in the
    // lower.
    const QStringList headers = editorHeaders();
    for (int c = 1; c <= kEditorColumns; ++c)
        columns << documents::DocumentGridModel::Column{headers.at(c - 1), side + QString::number(itemOfEditorColumn(c))};
    model->bind(session_.find(kToleranceAlias), columns);
    grid->setModel(model);
    for (int c = 0; c < kEditorColumns; ++c)
        grid->setColumnWidth(c, 44);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    return grid;
}

QString GiDongForm::notice() const
{
    // isHidden() tells whether the label itself was hidden, so the text is also reported while the
    // window is not on screen.
    return notice_->isHidden() ? QString() : notice_->text();
}

bool GiDongForm::save()
{
    store::Cursor *c = session_.find(kToleranceAlias);
    // With no tolerance table open there is nothing to write, which counts as success.
    if (!c)
        return true;
    const bool saved = documents::saveTable(*c).saved();
    // The notice stays up after a failed save until a later one succeeds.
    notice_->setVisible(!saved);
    return saved;
}

void GiDongForm::closeEvent(QCloseEvent *event)
{
    // Limits typed and not saved are not dropped unasked.
    if (store::Cursor *c = session_.find(kToleranceAlias); c && c->hasPending()) {
        const documents::Answer answer = documents::documentPrompter().ask(
            this, windowTitle(), QStringLiteral("변경한 기준치를 저장하시겠습니까?"), documents::Answer::Yes);
        // save() runs on Yes alone. If it fails the window stays open, with the edits still
        // pending and the notice showing.
        if (answer == documents::Answer::Cancel || (answer == documents::Answer::Yes && !save())) {
            event->ignore();
            return;
        }
        if (answer == documents::Answer::No)
            c->revert();
    }
    // Reached when the close goes ahead. The views let go of their models here, but the models
    // live on until their grids are deleted.
    for (QTableView *g : {upper_, lower_})
        g->setModel(nullptr);
    ui::RibbonWindow::closeEvent(event);
    // Back to the open work form's document grid; none open, nothing takes the focus.
    if (QObject *form = shell::pv().form_name.object())
        for (auto *grid : form->findChildren<QTableView *>())
            if (grid->objectName().compare(shell::pv().finame.text(), Qt::CaseInsensitive) == 0) {
                // The work form's grid is the one named like finame, compared without regard to
                // case; the first match ends the search.
                grid->setFocus();
                break;
            }
}

void registerGiDongForm()
{
    // The session is fetched when a window is created, not when the factory is registered.
    shell::setFormFactory(QStringLiteral("GiDong"),
                          [](QWidget *parent) -> QWidget * { return new GiDongForm(shell::session(), parent); });
}

}  // namespace vmz::weighing
