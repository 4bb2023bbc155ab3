#include "shell/sql_connect.h"

#include "platform/net/odbc_link.h"
#include "shell/close_steps.h"
#include "shell/config.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QStringList>
#include <QtGlobal>

namespace vmz::shell {

namespace {
const char *const kWhat[3] = {"출하", "품질", "영업"};
}  // namespace

std::array<bool, 3> configuredLinks(const PlantServerLogin &login)
{
    const bool server = !login.server.trimmed().isEmpty();
    std::array<bool, 3> configured{};
    for (size_t i = 0; i < configured.size(); ++i)
        configured[i] = server && !login.databases[i].trimmed().isEmpty();
    return configured;
}

PlantServerHandles connectPlantServers(const PlantServerLogin &login, const std::array<bool, 3> &tried)
{
    int handles[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (!tried[static_cast<size_t>(i)])
            continue;
        net::OdbcLogin odbc;
        odbc.driver = login.driver;
        odbc.server = login.server;
        odbc.database = login.databases[static_cast<size_t>(i)];
        odbc.uid = login.login;
        odbc.pwd = login.password;
        odbc.extra = login.extra;
        odbc.loginTimeoutSeconds = login.loginTimeoutSeconds;
        QString error;
        handles[i] = net::openOdbc(odbc, &error);
        if (handles[i] <= 0) {
            handles[i] = 0;
            qWarning("%s server connection failed: %s", kWhat[i], qPrintable(error));
            prompter().inform(QStringLiteral("Server Connect Error"),
                              QString::fromUtf8(kWhat[i]) + QStringLiteral(" 서버에 연결할 수 없습니다."),
                              Prompter::Icon::Stop);
        }
    }
    return {handles[0], handles[1], handles[2]};
}

PlantServerLogin plantServerLogin()
{
    const InstallationSettings &s = installation();
    PlantServerLogin login;
    login.server = testMode() ? s.sqlTestServer : s.sqlServer;
    login.databases = {s.shippingDatabase, s.qualityDatabase, s.salesDatabase};
    login.login = s.sqlLogin;
    login.password = s.sqlPassword;
    login.loginTimeoutSeconds = qMax(1, s.loginTimeoutSeconds);
    return login;
}

void sql_연결()
{
    PubVar &g = pv();
    const PlantServerLogin login = plantServerLogin();
    g.server_name = login.server;
    g.cdb_name = login.databases[0];
    g.uid = login.login;
    g.pwd = login.password;

    const std::array<bool, 3> configured = configuredLinks(login);
    QStringList unset;
    for (size_t i = 0; i < configured.size(); ++i) {
        if (!configured[i])
            unset << QString::fromUtf8(kWhat[i]);
    }
    // Stays in sight for the whole run: a notice the first forms' notices replaced was lost.
    standingNotice(unset.isEmpty() ? QString() : QStringLiteral("서버 연결 설정 없음: ") + unset.join(QStringLiteral(", ")));

    const PlantServerHandles handles = connectPlantServers(login, configured);
    g.nhnd = handles.shipping;
    g.nhnd1 = handles.quality;
    g.nhnd2 = handles.sales;

    addCloseStep(QStringLiteral("server connections"), [] {
        for (int handle : {pv().nhnd.integer(), pv().nhnd1.integer(), pv().nhnd2.integer()})
            net::closeOdbc(handle);
        pv().nhnd = 0;
        pv().nhnd1 = 0;
        pv().nhnd2 = 0;
    });
}

}  // namespace vmz::shell
