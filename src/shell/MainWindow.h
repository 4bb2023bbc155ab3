#pragma once

#include <QMainWindow>

namespace vmz::shell {

// The program's main window. The ribbon, its tabs and the work-button bar live here.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace vmz::shell
