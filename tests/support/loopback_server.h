#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// A real server peer on the loopback interface: a program of the system's Python
// (/usr/bin/python3, which has the Debian server modules) started on a free port and
// stopped with the object.
namespace vmz::test {

class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;
    ~LoopbackServer() { stop(); }

    // A loopback port that nothing listens on right now.
    static int freePort()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        return probe.serverPort();
    }

    // Starts /usr/bin/python3 with `args` in `folder`, every "{port}" in them replaced by a
    // free port, and waits until the port accepts a connection (at most 15 s). False when the
    // server did not come up; then `output()` tells why.
    bool start(const QStringList &args, const QString &folder = {})
    {
        port_ = freePort();
        QStringList actual;
        for (QString a : args)
            actual << a.replace(QStringLiteral("{port}"), QString::number(port_));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        if (!folder.isEmpty())
            process_.setWorkingDirectory(folder);
        process_.start(QStringLiteral("/usr/bin/python3"), actual);
        if (!process_.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            if (process_.state() != QProcess::Running)
                return false;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
            if (probe.waitForConnected(200)) {
                probe.disconnectFromHost();
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    int port() const { return port_; }
    QString output() { return QString::fromLocal8Bit(process_.readAll()); }

private:
    QProcess process_;
    int port_ = 0;
};

}  // namespace vmz::test
