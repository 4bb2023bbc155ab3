#include "mix/MixImports.h"

#include "mix/ErrorDetailsBox.h"
#include "mix/SpecifiedMixForm.h"
#include "mix/error_details.h"
#include "mix/import_link.h"
#include "mix/mix_data.h"
#include "platform/store/cursor.h"
#include "platform/store/session.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/sql_connect.h"

namespace vmz::mix {

namespace {

using shell::pv;

constexpr int kSpecifiedMixSlot = 50;
constexpr int kSeriesSlot = 54;

void tell(const QString &text)
{
    shell::prompter().inform(QStringLiteral("배합저장"), text, shell::Prompter::Icon::Information);
}

// The customer's connection of one import, closed when the import ends.
class CustomerLink {
public:
    explicit CustomerLink(const net::OdbcLogin &login) : handle_(케스트린연결(login)) {}
    ~CustomerLink()
    {
        net::closeOdbc(handle_);
        pv().kestrinHandle = 0;
    }
    CustomerLink(const CustomerLink &) = delete;
    CustomerLink &operator=(const CustomerLink &) = delete;
    int handle() const { return handle_; }

private:
    int handle_;
};

// The rows of the series in view that an import replaces.
int seriesRows(const QString &mmsx)
{
    store::Cursor &mdesign = shell::session().slot(kSpecifiedMixSlot);
    setSeriesFilter(mdesign, mmsx);
    return mdesign.count();
}

// A question before the series' rows are replaced: how many, No preselected.
bool askReplace(const QString &text)
{
    return shell::prompter().askYesNoDefaultNo(QStringLiteral("복사 확인"),
                                               text + replacedRowsLine(seriesRows(pv().mmsx.text())));
}

void refreshForm(const Refresh &refresh)
{
    if (refresh)
        refresh();
}

// Reads and stores one customer import; shows its outcome.
void runCustomerImport(int handle, std::optional<int> mixNo, const QString &readFailedTitle,
                       const net::OdbcLogin &login, int listNumber, CustomerMixKind kind, CustomerImport import,
                       const Refresh &refresh)
{
    QList<QVariantMap> rows;
    QSqlError error;
    if (!readCustomerRows(handle, mixNo, &rows, &error)) {
        showErrorDetails(readFailedTitle, errorDetails(error, handle, login.pwd));
        return;
    }
    store::Session &session = shell::session();
    const ImportWrite w = storeCustomerMixes(session.slot(kSpecifiedMixSlot), session.slot(kSeriesSlot), rows,
                                             pv().mmsx.text(), listNumber, kind, import);
    refreshForm(refresh);
    switch (w.status) {
    case ImportWrite::Status::Done:
        tell(QStringLiteral("복사완료"));
        break;
    case ImportWrite::Status::LockRefused:
        tell(QStringLiteral("다른 작업자가 표를 쓰고 있어 배합을 저장하지 못했습니다.\n잠시 후 다시 누르십시오."));
        break;
    case ImportWrite::Status::Failed:
        tell(QStringLiteral("배합을 저장하지 못했습니다.\n") + w.error);
        break;
    }
}

}  // namespace

net::OdbcLogin customerLogin()
{
    const shell::InstallationSettings &s = shell::installation();
    net::OdbcLogin login;
    login.dsn = s.customerDataSource;
    login.uid = s.customerLogin;
    login.pwd = s.customerPassword;
    login.loginTimeoutSeconds = qMax(1, s.loginTimeoutSeconds);
    return login;
}

net::OdbcLogin misrLogin()
{
    const shell::PlantServerLogin plant = shell::plantServerLogin();
    net::OdbcLogin login;
    login.driver = plant.driver;
    login.extra = plant.extra;
    login.server = plant.server;
    login.database = QStringLiteral("MISR");
    login.uid = plant.login;
    login.pwd = plant.password;
    login.loginTimeoutSeconds = plant.loginTimeoutSeconds;
    return login;
}

int 케스트린연결(const net::OdbcLogin &login)
{
    pv().kestchk = 0;
    QString error;
    const int handle = net::openOdbc(login, &error);
    if (handle <= 0) {
        qWarning("customer mix database connection failed: %s", qPrintable(error));
        shell::prompter().inform(QStringLiteral("케스트린연결"), QStringLiteral("케스트린 배합 DB 연결 실패"),
                                 shell::Prompter::Icon::Stop);
        pv().kestchk = 1;
        pv().kestrinHandle = 0;
        return 0;
    }
    pv().kestrinHandle = handle;
    return handle;
}

void importCustomerMix(int listNumber, CustomerMixKind kind, const Refresh &refresh, const net::OdbcLogin &login)
{
    CustomerLink link(login);
    if (pv().kestchk.integer() == 1)
        return;
    if (!askReplace(QString::number(listNumber) + QStringLiteral(" → ") + pv().mmsx.text()
                    + QStringLiteral("로 복사합니다.")))
        return;
    runCustomerImport(link.handle(), customerMixNumber(listNumber, kind), QStringLiteral("케스트린배합쿼리실패"), login,
                      listNumber, kind, CustomerImport::OneMix, refresh);
}

void importAllCustomerMixes(int listNumber, const Refresh &refresh, const net::OdbcLogin &login)
{
    if (!askReplace(QStringLiteral("케스트린배합 1~15를 코르브으로 복사합니다.")))
        return;
    CustomerLink link(login);
    if (pv().kestchk.integer() == 1)
        return;
    runCustomerImport(link.handle(), std::nullopt, QStringLiteral("Error def."), login, listNumber,
                      CustomerMixKind::Standard, CustomerImport::AllMixes, refresh);
}

void importMisrMixes(const Refresh &refresh, const net::OdbcLogin &login)
{
    const QString mmsx = pv().mmsx.text();
    if (!askReplace(mmsx + QStringLiteral("로 엘무트 출하배합 복사합니다."))) {
        refreshForm(refresh);
        return;
    }
    QString reason;
    const int handle = net::openOdbc(login, &reason);
    if (handle <= 0) {
        qWarning("MISR connection failed: %s", qPrintable(reason));
        shell::prompter().inform(QStringLiteral("Server Connect Error"), QStringLiteral("MISR 연결할 수 없습니다."),
                                 shell::Prompter::Icon::Stop);
        return;
    }
    QList<QVariantMap> rows;
    QSqlError error;
    const bool read = readMisrRows(handle, &rows, &error);
    const ErrorDetails details = errorDetails(error, handle, login.pwd);
    net::closeOdbc(handle);
    if (!read) {
        showErrorDetails(QStringLiteral("MISR 규격읽기 실패"), details);
        return;
    }
    if (rows.isEmpty()) {
        tell(QStringLiteral("불러올 수 있는 엘무트 배합이 없습니다."));
        return;
    }
    storeMisrMixes(shell::session().slot(kSpecifiedMixSlot), rows, mmsx);
    refreshForm(refresh);
}

void installMixImports()
{
    using Action = SpecifiedMixForm::ImportAction;
    SpecifiedMixForm::setImportHook(Action::One, [](SpecifiedMixForm &form) {
        importCustomerMix(form.importMixNumber(),
                          form.importStandard() ? CustomerMixKind::Standard : CustomerMixKind::Simple,
                          [&form] { form.refreshSeries(); });
    });
    SpecifiedMixForm::setImportHook(Action::All, [](SpecifiedMixForm &form) {
        importAllCustomerMixes(form.importMixNumber(), [&form] { form.refreshSeries(); });
    });
    SpecifiedMixForm::setImportHook(Action::OneFromOtherVendor,
                                    [](SpecifiedMixForm &form) { importMisrMixes([&form] { form.refreshSeries(); }); });
}

}  // namespace vmz::mix
