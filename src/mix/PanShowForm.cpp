/*
 * Shows the corporation's central mix rows in an editable grid, passes ticked rows on to a
 * batching panel, and replaces the plant's central rows by the local mixes. open() has to succeed
 * before a button is used, because it creates the model the actions work on. The grid's connection
 * stays in handle_ until the window closes, while the upload opens a second one under its own
 * login and closes it before it returns. The current row is mirrored, counted from 1, in the
 * public variable 현레코드위치, from which the tick actions restore it.
 */
#include "mix/PanShowForm.h"

#include "mix/ErrorDetailsBox.h"
#include "mix/PanelSend.h"
#include "mix/central_link.h"
#include "mix/central_mix.h"
#include "mix/error_details.h"
#include "mix/mix_data.h"
#include "mix/mix_import.h"
#include "mix/transfer_formats.h"
#include "platform/net/odbc_link.h"
#include "platform/store/cursor.h"
#include "shell/config.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::mix {

namespace {

using shell::pv;

// The upload walks this slot with whatever filter and order it holds at that moment. Nothing here
// opens it, so the lookup form must have its table open first.
constexpr int kSpecifiedMixSlot = 50;

// A connection failure as the error details box lists it.
QSqlError connectError(const QString &driverText)
{
    return QSqlError(driverText, QString(), QSqlError::ConnectionError);
}

// Both logins share driver, server, database, extra text and timeout and differ only in uid and
// pwd, so a changed server setting reaches the grid and the upload alike.
net::OdbcLogin centralLogin(const QString &uid, const QString &pwd)
{
    const shell::InstallationSettings &s = shell::installation();
    net::OdbcLogin login;
    login.driver = s.centralDriver;
    login.server = s.centralServer;
    login.database = s.centralDatabase;
    login.extra = s.centralExtra;
    login.uid = uid;
    login.pwd = pwd;
    login.loginTimeoutSeconds = s.loginTimeoutSeconds;
    return login;
}

}  // namespace

net::OdbcLogin PanShowForm::formLogin()
{
    const shell::InstallationSettings &s = shell::installation();
    return centralLogin(s.centralLogin, s.centralPassword);
}

net::OdbcLogin PanShowForm::uploadLogin()
{
    const shell::InstallationSettings &s = shell::installation();
    return centralLogin(s.centralUploadLogin, s.centralUploadPassword);
}

PanShowForm::PanShowForm(QWidget *parent) : ui::RibbonWindow(parent)
{
    setObjectName(QStringLiteral("panShow"));
    setWindowTitle(QStringLiteral("서버 배합 조회"));
    setTitleText(QStringLiteral("서버 배합 조회"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    move(pv().vleft.integer(), pv().vtop.integer());
    resize(1100, 600);

    auto *layout = new QVBoxLayout(body());
    auto *title = new QLabel(QStringLiteral("수치입력 후 엔터를 치면 자동 저장됩니다."), body());
    title->setObjectName(QStringLiteral("타이틀"));
    layout->addWidget(title);

    grid_ = new QTableView(body());
    grid_->setObjectName(QStringLiteral("_grid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(grid_, 1);

    auto *row = new QHBoxLayout;
    const LineChoice op = makeLineChoice(body());
    // The two radio buttons exclude each other, so line2_ alone is enough for line() to tell the
    // lines apart.
    line2_ = op.line2;
    row->addWidget(op.group);
    const std::pair<const char *, void (PanShowForm::*)()> buttons[] = {{"판넬전송", &PanShowForm::판넬전송},
                                                                       {"품질읽기", &PanShowForm::품질읽기},
                                                                       {"배합추가", &PanShowForm::배합추가},
                                                                       {"배합삭제", &PanShowForm::배합삭제}};
    for (const auto &[caption, action] : buttons) {
        auto *b = new QPushButton(QString::fromUtf8(caption), body());
        b->setObjectName(QString::fromUtf8(caption));
        b->setToolTip(QStringLiteral("현재 배합 전체를 판넬로 보냅니다"));
        // The init capture copies the member pointer into the lambda, which runs long after the
        // loop variable is gone.
        connect(b, &QPushButton::clicked, this, [this, action = action] { (this->*action)(); });
        row->addWidget(b);
    }
    status_ = new QLabel(body());
    // panelSend() finds the label by this object name to write its progress; under another name
    // the progress would silently stay away.
    status_->setObjectName(QStringLiteral("ribbonlabel5"));
    row->addWidget(status_, 1);
    layout->addLayout(row);
}

PanShowForm::~PanShowForm()
{
    // closeEvent() has already set handle_ to 0 for a closed form. A live handle reaches this call
    // when the form is deleted without having been closed.
    net::closeOdbc(handle_);
}

bool PanShowForm::open()
{
    const net::OdbcLogin login = formLogin();
    QString reason;
    handle_ = net::openOdbc(login, &reason);
    // The error starts as the connection failure and is then handed to reload(), so one box below
    // serves both steps. A failed first read closes the handle and sets it to 0, which leads into
    // the same branch as a failed connect.
    QSqlError error = connectError(reason);
    if (handle_ > 0) {
        model_ = new CentralGridModel(handle_, pv().V_법인코드.text(), this);
        if (!model_->reload(&error)) {
            net::closeOdbc(handle_);
            handle_ = 0;
        }
    }
    if (handle_ <= 0) {
        showErrorDetails(QStringLiteral("연결 실패 "), errorDetails(error, handle_, login.pwd));
        return false;
    }
    grid_->setModel(model_);
    // The password is captured by value because login ends with this function, while a failed cell
    // write can come at any time later.
    connect(model_, &CentralGridModel::writeFailed, this, [this, pwd = login.pwd](const QSqlError &e) {
        showErrorDetails(QStringLiteral("배합수정 실패"), errorDetails(e, handle_, pwd));
    });
    // Connected after setModel(), which gives the view a new selection model. Grid row 0 is stored
    // as 1, and 0 means that no row is current.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [](const QModelIndex &current) { pv().현레코드위치 = current.isValid() ? current.row() + 1 : 0; });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            tickAllFromHeader();
    });
    grid_->resizeColumnsToContents();
    goToRow(0);
    return true;
}

void PanShowForm::setVisible(bool visible)
{
    // Modal to the window it stands over (the lookup form), whatever the opener set before
    // showing it.
    if (visible && !isVisible() && parentWidget())
        setWindowModality(Qt::WindowModal);
    // The modality has to be set before this call: Qt does not apply a new one to a window that is
    // already visible until it is hidden and shown again.
    ui::RibbonWindow::setVisible(visible);
}

int PanShowForm::line() const
{
    return line2_->isChecked() ? 2 : 1;
}

int PanShowForm::currentRow() const
{
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Takes a row counted from 0 and pulls it into range, so a caller may pass -1 or an index just
// past the end. The current column is kept, or column 0 is taken when there is none. An empty grid
// leaves the stored position as it was.
void PanShowForm::goToRow(int row)
{
    if (!model_ || model_->rowCount() == 0)
        return;
    row = qBound(0, row, model_->rowCount() - 1);
    grid_->setCurrentIndex(model_->index(row, qMax(0, grid_->currentIndex().column())));
    // Written here as well, because currentChanged is not emitted when the same cell stays
    // current.
    pv().현레코드위치 = row + 1;
}

// The current row decides for the whole grid: if it is ticked, all ticks are cleared, otherwise
// all are set. Without a current row they are set.
void PanShowForm::tickAllFromHeader()
{
    const int row = currentRow();
    const bool ticked = row >= 0 && model_->row(row).chk;
    model_->setAllTicks(!ticked);
    goToRow(pv().현레코드위치.integer() - 1);
}

void PanShowForm::판넬전송()
{
    // Reset first, so that v_bp stays 0 when nothing is ticked or the user declines.
    pv().v_bp = 0;
    QList<MixRow> rows;
    for (const CentralRow &r : model_->tickedRows())
        rows << r.map();
    if (rows.isEmpty()) {
        shell::prompter().inform(QStringLiteral("판넬전송"), QStringLiteral("체크된 배합이 없습니다."),
                                 shell::Prompter::Icon::Information);
        return;
    }
    if (!shell::prompter().askYesNo(QStringLiteral("전송 확인"), centralPanelQuestion(line(), int(rows.size()))))
        return;
    const int chosen = line();
    pv().v_bp = chosen;
    // Must be set before the send call, since panelSend() takes the database name from this public
    // variable and not from an argument.
    pv().cdb_name = shell::installation().panelFile(chosen, shell::testMode());
    if (chosen == 1)
        bps1_mdeSend(this, rows);
    else
        bps2_mdeSend(this, rows);
    // The ticks are cleared whatever the transfer's outcome.
    model_->setAllTicks(false);
    goToRow(pv().현레코드위치.integer() - 1);
}

void PanShowForm::품질읽기()
{
    // It deletes this plant's central rows: the question says how many, No preselected.
    int replaced = 0;
    // The grid holds the rows of the whole corporation, so only those with this plant's 공장코드 are
    // counted: of 12 rows with 5 from this plant, replaced becomes 5.
    for (int r = 0; r < model_->rowCount(); ++r)
        replaced += model_->row(r).value(QStringLiteral("공장코드")).toString() == pv().V_공장코드.text() ? 1 : 0;
    if (!shell::prompter().askYesNoDefaultNo(
            QStringLiteral("전송 확인"), QStringLiteral("판넬서버로 현재 배합을 전송합니다.\n서버의 배합은 삭제됩니다.")
                                             + replacedRowsLine(replaced)))
        return;
    const net::OdbcLogin login = uploadLogin();
    const int upload = net::openOdbc(login);
    if (upload <= 0) {
        shell::prompter().inform(QStringLiteral("Server Connect Error"), QStringLiteral("서버판넬에 연결할 수 없습니다."),
                                 shell::Prompter::Icon::Stop);
        return;
    }
    // The local mixes as the lookup form shows them (its filter and order on table slot 50).
    store::Cursor &local = shell::session().slot(kSpecifiedMixSlot);
    const QString corporation = pv().V_법인코드.text();
    const QString plant = pv().V_공장코드.text();
    const QString mmsx = pv().mmsx.text();
    QList<QVariantList> rows;
    QList<qint64> unnamed;  // local rows whose mname or type takes the built text
    const QStringList fields = local.fieldNames();
    for (bool on = local.first(); on; on = local.next()) {
        MixRow row;
        for (const QString &f : fields)
            row.insert(f, local.value(f));
        const QString built = designationText(row);
        // Only the record number is noted during the walk. The local row is written further down,
        // once the server has taken the upload.
        if (needsBuiltText(row))
            unnamed << local.recno();
        rows << centralUploadValues(row, corporation, plant, mmsx, built);
    }
    // Returning here keeps an empty local selection from replacing the plant's central rows by
    // nothing.
    if (rows.isEmpty()) {
        net::closeOdbc(upload);
        shell::prompter().inform(QStringLiteral("품질읽기"), QStringLiteral("전송할 배합이 없습니다."),
                                 shell::Prompter::Icon::Information);
        return;
    }
    QSqlError error;
    const bool stored = replaceCentralRows(upload, corporation, plant, rows, &error);
    // Built before the connection is closed, because errorDetails() is given the upload handle.
    const ErrorDetails details = errorDetails(error, upload, login.pwd);
    net::closeOdbc(upload);
    if (!stored) {
        showErrorDetails(QStringLiteral("서버배합전송에러"), details);
        return;
    }
    // Reached only after a successful replacement, so a failed upload leaves the local names
    // unchanged. A record number that can no longer be found is skipped.
    for (qint64 recno : unnamed) {
        if (!local.go(recno))
            continue;
        MixRow row;
        // The text is built again from these three fields alone. If designationText() comes to use
        // another field, it has to be added here, or the local name will differ from the uploaded
        // one.
        for (const char *f : {"gmax", "hcgd", "slmp"})
            row.insert(QString::fromLatin1(f), local.value(QString::fromLatin1(f)));
        const QString built = designationText(row);
        local.setValue(u"mname", built);
        local.setValue(u"type", built);
    }
    if (!unnamed.isEmpty())
        commitMixTable(local, this);
    shell::prompter().inform(QStringLiteral("품질읽기"), QStringLiteral("작업완료\n창을 닫았다 다시 열어주세요."),
                             shell::Prompter::Icon::Information);
    // The grid still shows the rows read before the replacement, so the window closes and the next
    // opening reads the new ones.
    close();
}

void PanShowForm::배합추가()
{
    QSqlError error;
    const int row = model_->addRow(pv().mmsx.text(), pv().V_공장코드.text(), &error);
    if (row < 0) {
        // The login of open() is not kept, so it is built again from the settings for its
        // password.
        showErrorDetails(QStringLiteral("배합추가 실패"), errorDetails(error, handle_, formLogin().pwd));
        return;
    }
    goToRow(row);
}

void PanShowForm::배합삭제()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const double code = model_->row(row).value(QStringLiteral("code")).toDouble();
    if (!shell::prompter().askYesNo(QStringLiteral("삭제 확인"), centralDeleteQuestion(code)))
        return;
    QSqlError error;
    if (!model_->deleteRow(row, &error)) {
        showErrorDetails(QStringLiteral("배합삭제 실패"), errorDetails(error, handle_, formLogin().pwd));
        return;
    }
    // The same index now means the row that followed. After deleting row 4 of rows 0 to 4,
    // goToRow(4) is pulled back to row 3 and stores position 4.
    goToRow(row);
}

void PanShowForm::closeEvent(QCloseEvent *event)
{
    net::closeOdbc(handle_);
    // Set to 0 so that the destructor does not close the same connection a second time.
    handle_ = 0;
    // As the release of a work form: its report variables and the current-form names.
    for (const char *name : {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "HAPBU"})
        pv().release(QString::fromLatin1(name));
    // Looked up first, so that closing the form does not create the variable when it does not
    // exist.
    if (shell::Var *work = pv().find(QStringLiteral("work")))
        *work = 0;
    pv().finame = QString();
    pv().form_name = QString();
    ui::RibbonWindow::closeEvent(event);
}

void installPanShowForm()
{
    shell::setFormFactory(QStringLiteral("panShow"), [](QWidget *parent) -> QWidget * {
        QWidget *over = shell::openFormNamed(QStringLiteral("원재료조회"));
        auto *form = new PanShowForm(over ? over : parent);
        // open() has already told the user why it failed. Deleting the form also frees a model it
        // may have created, as the model is its child.
        if (!form->open()) {
            delete form;
            return nullptr;
        }
        return form;
    });
}

}  // namespace vmz::mix
