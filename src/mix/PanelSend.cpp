/*
 * Hands mix rows to the panel writer and tells the user how the transfer ended. The named send
 * functions all lead to panelSend(), which joins the driver of the chosen line with the database
 * name in the public variable cdb_name, so the caller must set that variable first. sendToPanel()
 * does the writing; its progress goes into a label of the calling form, and its outcome becomes a
 * message or an error box.
 */
#include "mix/PanelSend.h"

#include "mix/ErrorDetailsBox.h"
#include "mix/mix_transfer.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vmz::mix {

namespace {

// The panel's row list as read before the failed write, for the user to see what it holds.
void showPanelList(QWidget *form, const QList<PanelRow> &rows)
{
    // The window deletes itself on closing and open() returns at once, so the rows are copied into
    // table items and the list need not outlive this call.
    auto *window = new QDialog(form);
    window->setObjectName(QStringLiteral("판넬배합목록"));
    window->setWindowTitle(QStringLiteral("판넬배합"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(window);
    auto *table = new QTableWidget(int(rows.size()), 3, window);
    table->setHorizontalHeaderLabels({QStringLiteral("Sn"), QStringLiteral("Na"), QStringLiteral("Tp")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int r = 0; r < rows.size(); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(rows[r].sn));
        table->setItem(r, 1, new QTableWidgetItem(rows[r].na));
        table->setItem(r, 2, new QTableWidgetItem(rows[r].tp));
    }
    layout->addWidget(table);
    window->resize(420, 360);
    window->open();
}

}  // namespace

LineChoice makeLineChoice(QWidget *parent)
{
    auto *group = new QWidget(parent);
    group->setObjectName(QStringLiteral("op"));
    auto *layout = new QHBoxLayout(group);
    auto *line1 = new QRadioButton(QStringLiteral("1호기"), group);
    line1->setObjectName(QStringLiteral("1호기"));
    auto *line2 = new QRadioButton(QStringLiteral("2호기"), group);
    line2->setObjectName(QStringLiteral("2호기"));
    line1->setChecked(true);
    layout->addWidget(line1);
    layout->addWidget(line2);
    return {group, line2};
}

bool panelSend(QWidget *form, const QList<MixRow> &rows, int line)
{
    line = line == 2 ? 2 : 1;
    // With no form, or a form without this label, the transfer runs the same but shows no
    // progress.
    QLabel *status = form ? form->findChild<QLabel *>(QStringLiteral("ribbonlabel5")) : nullptr;
    const PanelLink link{line, shell::installation().panels[line - 1].driver, shell::pv().cdb_name.text()};
    const PanelOutcome out = sendToPanel(rows, link, [status](const QString &caption) {
        if (status) {
            status->setText(caption);
            // setText() only schedules a paint, which may not come while the transfer holds this
            // thread; repaint() draws the caption now.
            status->repaint();
        }
    });
    using Status = PanelOutcome::Status;
    // Every outcome is told to the user here, so a caller may ignore the returned bool without
    // losing a message.
    switch (out.status) {
    case Status::Done:
    case Status::NoFile:
    case Status::Misfit:
        shell::prompter().inform(QString(), out.message,
                                 out.status == Status::Done ? shell::Prompter::Icon::Information
                                                            : shell::Prompter::Icon::Warning);
        break;
    case Status::ConnectFailed:
        shell::prompter().inform(QStringLiteral("Server Connect Error"), out.message, shell::Prompter::Icon::Stop);
        break;
    case Status::ListFailed:
        showErrorDetails(out.errorTitle, out.error);
        break;
    case Status::UpdateFailed:
    case Status::InsertFailed:
        showErrorDetails(out.errorTitle, out.error);
        showPanelList(form, out.panelRows);
        break;
    }
    return out.status == Status::Done;
}

}  // namespace vmz::mix
