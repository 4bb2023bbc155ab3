#pragma once

#include <QString>

#include <array>

// Connections to the plant's SQL Server.
namespace vmz::shell {

// One login for the three databases of the plant's instance.
struct PlantServerLogin {
    QString driver = QStringLiteral("FreeTDS");  // unixODBC driver name
    // Further attributes for the driver: FreeTDS needs the protocol version and the
    // character set for Korean names and texts.
    QString extra = QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8");
    QString server;                       // "host\\instance" or "host,port"
    std::array<QString, 3> databases;     // shipping, quality, sales
    QString login;
    QString password;                     // never logged or shown
    int loginTimeoutSeconds = 5;
};

// Handles of the three connections, 0 where a connection failed.
struct PlantServerHandles {
    int shipping = 0;
    int quality = 0;
    int sales = 0;
};

// Which of the three links (shipping, quality, sales) the login names: a server and that
// link's database. A fresh installation names none; a link it does not name is never tried.
std::array<bool, 3> configuredLinks(const PlantServerLogin &login);

// Opens the shipping, quality and sales connections in this order, each only where `tried`
// says so (an untried link stays 0 and shows nothing). Each failure shows
// its own message ("출하 서버에 연결할 수 없습니다.", "품질 서버에 연결할 수 없습니다.",
// "영업 서버에 연결할 수 없습니다.") titled "Server Connect Error" with the stop icon
// through the prompter, after the message of the one before; the driver's reason goes to
// the warning log without the password. Each attempt waits at most about the login
// timeout for a server that does not answer.
PlantServerHandles connectPlantServers(const PlantServerLogin &login,
                                       const std::array<bool, 3> &tried = {true, true, true});

// The login of this installation: the test server in test mode (test.txt), the plant
// server otherwise; databases, login, password and timeout from the installation settings.
PlantServerLogin plantServerLogin();

// Start-up step after the data folder is fixed: sets server_name, cdb_name, uid and pwd
// from the installation settings, then opens the shipping, quality and sales connections
// into nhnd, nhnd1 and nhnd2 (0: not connected). A failed connection shows its message
// and the next one is tried; start-up goes on. Links the settings leave unset are not
// tried and show no box: a standing notice of the status bar (standingNotice) says which
// ones for the whole run, "서버 연결 설정 없음: 출하, 품질, 영업". The orderly close drops the
// connections.
void sql_연결();

}  // namespace vmz::shell
