#include "shell/installation.h"
#include "shell/photo_download.h"
#include "shell/pub_var.h"
#include "shell_fixtures.h"
#include "loopback_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <QThreadPool>

namespace {

using namespace vmz;

const char *kFtpServer = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
users = DummyAuthorizer()
users.add_user('qc', 'ftp-S3cret', sys.argv[2], perm='elr')
FTPHandler.authorizer = users
FTPHandler.auth_failed_timeout = 0.05
FTPServer(('127.0.0.1', int(sys.argv[1])), FTPHandler).serve_forever()
)";

const QString kPassword = QStringLiteral("ftp-S3cret");

// Every log line of the run, to show that the password is never in one.
QStringList &logLines()
{
    static QStringList lines;
    return lines;
}

// The photo server on loopback (pyftpdlib) with one photo in 품질사진, a program folder, and a
// form with image2 and msg.
class PhotoDownload : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        served_ = new test::TempFolder;
        QDir(served_->path()).mkpath(QStringLiteral("품질사진"));
        QImage photo(4, 3, QImage::Format_RGB32);
        photo.fill(Qt::red);
        ASSERT_TRUE(photo.save(served_->file(QStringLiteral("품질사진/139_공시체 1.png"))));
        ftp_ = new test::LoopbackServer;
        ASSERT_TRUE(ftp_->start({QStringLiteral("-c"), QString::fromLatin1(kFtpServer), QStringLiteral("{port}"),
                                 served_->path()}))
            << ftp_->output();
    }
    static void TearDownTestSuite()
    {
        delete ftp_;
        delete served_;
    }
    void SetUp() override
    {
        shell::pv().reset();
        shell::pv().V_법인코드 = "139";
        shell::pv().uid = "sa";
        shell::pv().pwd = "sql-pw";
        useServer(ftp_->port(), kPassword);
        image = new QLabel(&form);
        image->setObjectName(QStringLiteral("image2"));
        msg = new QLineEdit(&form);
        msg->setObjectName(QStringLiteral("msg"));
        msg->setText(QStringLiteral("-"));
        previousHandler_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            logLines() << m;
        });
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler_);
        shell::setInstallation(shell::InstallationSettings{});
    }
    static void useServer(int port, const QString &password)
    {
        shell::InstallationSettings s;
        s.ftpServer = QStringLiteral("127.0.0.1");
        s.ftpPort = port;
        s.ftpAccount = QStringLiteral("qc");
        s.ftpPassword = password;
        s.loginTimeoutSeconds = 2;
        shell::setInstallation(s);
    }
    QStringList photos() const { return QDir(folder.file(QStringLiteral("img"))).entryList(QDir::Files); }

    static inline test::TempFolder *served_ = nullptr;
    static inline test::LoopbackServer *ftp_ = nullptr;
    test::ProgramFolderScope folder;
    QWidget form;
    QLabel *image = nullptr;
    QLineEdit *msg = nullptr;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(PhotoDownload, APhotoIsFetchedOnceItsServerAnswers)
{
    const int closed = test::LoopbackServer::freePort();
    const struct Case {
        const char *name;
        QString photo;
        int port;  // 0: the loopback server
        QString password;
        QString msg;
        QStringList photos;
    } cases[] = {
        {"server has it", QStringLiteral("  139_공시체 1.png "), 0, kPassword, QStringLiteral("사진 다운로드 완료"),
         {QStringLiteral("139_공시체 1.png")}},
        {"server lacks it", QStringLiteral("139_없음.png"), 0, kPassword, QStringLiteral("사진 다운로드 미완료"), {}},
        {"login refused", QStringLiteral("139_공시체 1.png"), 0, QStringLiteral("wrong"), QStringLiteral("-"), {}},
        {"server unreachable", QStringLiteral("139_공시체 1.png"), closed, kPassword, QStringLiteral("-"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder.file(QStringLiteral("img"))).removeRecursively();
        msg->setText(QStringLiteral("-"));
        image->clear();
        useServer(c.port ? c.port : ftp_->port(), c.password);
        logLines().clear();

        shell::ftp_file(c.photo, &form);

        EXPECT_EQ(msg->text(), c.msg);
        EXPECT_EQ(photos(), c.photos);
        EXPECT_EQ(image->pixmap().isNull(), c.photos.isEmpty());
        if (!c.photos.isEmpty()) {
            EXPECT_EQ(image->pixmap().size(), QSize(4, 3));
        }
        for (const QString &line : logLines())
            EXPECT_FALSE(line.contains(kPassword) || line.contains(QStringLiteral("wrong"))) << line;
        EXPECT_EQ(shell::pv().uid.text(), QStringLiteral("sa"));
        EXPECT_EQ(shell::pv().pwd.text(), QStringLiteral("sql-pw"));
    }
}

// A recompute asks for a missing photo without waiting for the server: the download runs
// beside the UI thread, ends within the login timeout even against a server that never
// answers, and a name is asked for once in a run.
TEST_F(PhotoDownload, APhotoRequestedRunsBesideTheWorkOnceARun)
{
    QList<shell::PhotoFetch> done;
    const auto record = [&done](const shell::PhotoFetch &f) { done << f; };

    // A server that takes the connection and never greets: the request returns at once.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    useServer(silent.serverPort(), kPassword);
    shell::InstallationSettings s = shell::installation();
    s.loginTimeoutSeconds = 1;
    shell::setInstallation(s);
    ASSERT_TRUE(shell::requestPhoto(QStringLiteral("139_침묵.png"), &form, record));
    EXPECT_TRUE(done.isEmpty()) << "the caller does not wait for the server";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000)) << "bounded by the login timeout";
    EXPECT_EQ(done.first().outcome, shell::PhotoFetch::Outcome::NoConnection);
    EXPECT_FALSE(shell::requestPhoto(QStringLiteral("139_침묵.png"), &form, record)) << "asked once a run";

    // The loopback photo server: fetched into img, shown by the form's own step.
    useServer(ftp_->port(), kPassword);
    done.clear();
    const QString name = QStringLiteral("139_공시체 1.png");
    ASSERT_TRUE(shell::requestPhoto(name, &form, record));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000));
    EXPECT_EQ(done.first().outcome, shell::PhotoFetch::Outcome::Fetched);
    EXPECT_EQ(photos(), QStringList{name});
    shell::showPhotoFetch(done.first(), &form);
    EXPECT_EQ(msg->text(), QStringLiteral("사진 다운로드 완료"));
    EXPECT_EQ(image->pixmap().size(), QSize(4, 3));
    QFile::remove(folder.file(QStringLiteral("img/") + name));
    EXPECT_FALSE(shell::requestPhoto(name, &form, record));
    EXPECT_TRUE(photos().isEmpty()) << "not fetched again in this run";

    // Names ftp_file refuses are refused here too, and a form gone takes no notice.
    EXPECT_FALSE(shell::requestPhoto(QStringLiteral("../139_x.png"), &form, record));
    EXPECT_FALSE(shell::requestPhoto(QStringLiteral("140_공시체.png"), &form, record));
    auto *gone = new QWidget;
    done.clear();
    ASSERT_TRUE(shell::requestPhoto(QStringLiteral("139_없음.png"), gone, record));
    delete gone;
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(PhotoDownload, AFormWithoutMsgStillShowsThePhoto)
{
    delete msg;
    shell::ftp_file(QStringLiteral("139_공시체 1.png"), &form);
    EXPECT_FALSE(image->pixmap().isNull());
}

TEST_F(PhotoDownload, NamesThatAreNotPlainOrLackTheCodeMakeNoConnection)
{
    QTcpServer watch;
    ASSERT_TRUE(watch.listen(QHostAddress::LocalHost, 0));
    useServer(watch.serverPort(), kPassword);
    const QString names[] = {QStringLiteral("140_공시체.png"), QStringLiteral("../139_x.png"), QStringLiteral("a/139.png"),
                             QStringLiteral("a\\139.png"),     QStringLiteral("C:139.png"),    QStringLiteral("139\n.png"),
                             QStringLiteral("   ")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        shell::ftp_file(name, &form);
        EXPECT_FALSE(watch.waitForNewConnection(50));
        EXPECT_EQ(msg->text(), QStringLiteral("-"));
    }
    EXPECT_TRUE(photos().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("../139_x.png"))));
}

}  // namespace
