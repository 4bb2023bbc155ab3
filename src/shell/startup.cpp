#include "shell/startup.h"

#include "shell/application.h"
#include "shell/close_steps.h"
#include "shell/config.h"
#include "shell/db_open.h"
#include "shell/error_trap.h"
#include "shell/installation.h"
#include "shell/main_window_hooks.h"
#include "shell/pub_var.h"
#include "shell/sql_connect.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace vmz::shell {

namespace {

StepObserver &observer()
{
    static StepObserver o;
    return o;
}

void report(const QString &step)
{
    if (observer())
        observer()(step);
}

// Reports the step, then runs it under the error trap.
bool step(const QString &name, const std::function<void()> &action)
{
    report(name);
    return guardAction(name, action);
}

QString programFolder()
{
    QString folder = QDir::currentPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

StartupCalls defaultStartupCalls()
{
    return StartupCalls{sampleappmain, sql_연결, DB_OPEN, createRibbonSettings, openMainWindow};
}

void setStepObserver(StepObserver o)
{
    observer() = std::move(o);
}

QString timeFormat()
{
    return QStringLiteral("HH:mm:ss");
}

int menu(const StartupCalls &calls)
{
    // Dates as year.month.day with a four-digit year, deleted rows hidden, shared opening
    // and lock retries are properties of the text helpers and the table engine.
    report(QStringLiteral("run environment"));

    report(QStringLiteral("clean state"));
    pv().releaseAll();
    clearCloseSteps();

    // Files named "path:<name>" are looked up in the program's folders in this order.
    report(QStringLiteral("search path"));
    const QString folder = programFolder();
    QDir::setSearchPaths(QStringLiteral("path"),
                         {folder + QStringLiteral("prg"), folder + QStringLiteral("forms"),
                          folder + QStringLiteral("print")});

    report(QStringLiteral("pub_var"));
    pub_var();
    setInstallation(loadInstallation(folder));
    pv().V_법인코드 = installation().corporationCode;
    pv().V_공장코드 = installation().plantCode;

    report(QStringLiteral("title"));
    if (qApp) {
        QApplication::setApplicationDisplayName(applicationTitle());
        const QString icon = folder + QStringLiteral("bmpico/info.ico");
        if (QFileInfo::exists(icon))
            QApplication::setWindowIcon(QIcon(icon));
    }

    report(QStringLiteral("err_chk"));
    installErrorTrap();

    step(QStringLiteral("Com_Ini"), [] { Com_Ini(); });
    step(QStringLiteral("p_dir"), [&] { pv().p_dir = folder; });

    bool endNow = false;
    if (!testMode()) {
        step(QStringLiteral("sampleappmain"),
             [&] { endNow = calls.updateCheck && calls.updateCheck() == UpdateResult::EndProgram; });
    }
    if (endNow)
        return 0;

    step(QStringLiteral("path1"), [] {
        pv().sha_c = "C:";
        pv().path1 = pv().p_dir.text();
    });
    step(QStringLiteral("sha_d"), [] { fixDataFolder(); });
    step(QStringLiteral("sql_연결"), [&] {
        if (calls.serverConnections)
            calls.serverConnections();
    });
    step(QStringLiteral("DB_OPEN"), [&] {
        if (calls.databases)
            calls.databases();
    });
    step(QStringLiteral("start values"), [] {
        PubVar &g = pv();
        g.gong_prt = "";
        g.nmm = 1;
        g.특별양식 = 0;
        g.보정방법.dimension(2);
        g.보정방법.setAt(1, "1");
        g.보정방법.setAt(2, "2");
        g.amsx.dimension(90);
        for (int i = 1; i <= 50; ++i)
            g.amsx.setAt(i, QString::number(i).rightJustified(3, QLatin1Char('0')));
    });
    step(QStringLiteral("tform"), [] {
        const InstallationSettings &s = installation();
        PubVar &g = pv();
        g.tform7 = s.tform7();
        g.tform8 = s.tform8();
        g.tform9 = s.tform9();
        g.tform10 = s.tform10();
        g.tform11 = s.tform11();
        g.tform12 = s.tform12();
    });

    report(QStringLiteral("main"));
    return main(calls);
}

int main(const StartupCalls &calls)
{
    // No beep: nothing in the program rings the bell. Times show in 24-hour form
    // (timeFormat()).
    report(QStringLiteral("bell and hours"));

    step(QStringLiteral("ribbon settings"), [&] {
        if (calls.ribbonSettings)
            calls.ribbonSettings();
        pv().pcfolderstyle = "Styles";
    });

    int code = 0;
    step(QStringLiteral("MAIN"), [&] {
        if (calls.mainWindow)
            code = calls.mainWindow();
    });

    report(QStringLiteral("close"));
    closeInOrder();
    return code;
}

}  // namespace vmz::shell
