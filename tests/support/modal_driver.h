#pragma once

// Drives the modal dialog a step under test opens: `drive` runs on it once it is up.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace vmz::test {

inline void whenModal(std::function<void(QDialog *)> drive)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, drive] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            drive(d);
        }
    });
    timer->start();
}

}  // namespace vmz::test
