#pragma once

#include "platform/ui/ribbon_window.h"

#include <QString>

class QLabel;
class QRadioButton;
class QTableView;

namespace vmz::net {
struct OdbcLogin;
}

// The central-server mix form panShow ("서버 배합 조회"): the corporation's mix rows of the
// maker's central server (database Qorv품질_trna, table mdesign) in the grid _grid1, every
// cell edit stored on the server at once by the row's own key; ticks and "판넬전송" send
// ticked rows to the batching panel of the line chosen in `op`; "품질읽기" replaces this
// plant's central rows by the local mixes of the series the lookup form shows; "배합추가"
// and "배합삭제" add and delete a central row. The lookup form opens it by a right click on
// "판넬전송" and waits for it; it stays on top, modal to the window it stands over.
//
// The connection is DSN-less from the installation settings ([central_server]); they never
// touch the plant server's login (server_name, uid, pwd). Controls carry their captions as
// object names (the line choice is `op` with the buttons "1호기" and "2호기").
namespace vmz::mix {

class CentralGridModel;

class PanShowForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    explicit PanShowForm(QWidget *parent = nullptr);
    ~PanShowForm() override;

    // Connects with the form's login and reads the rows. A failure shows the error details
    // box "연결 실패 " and returns false: the form must not open (the program goes on).
    bool open();

    QTableView *grid() const { return grid_; }
    CentralGridModel *model() const { return model_; }

    // The logins of the settings: the form's own, and the second one of "품질읽기".
    static net::OdbcLogin formLogin();
    static net::OdbcLogin uploadLogin();

    // The actions of the four buttons.
    void 판넬전송();
    void 품질읽기();
    void 배합추가();
    void 배합삭제();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int line() const;
    int currentRow() const;
    void goToRow(int row);
    void tickAllFromHeader();

    int handle_ = 0;
    CentralGridModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QRadioButton *line2_ = nullptr;
    QLabel *status_ = nullptr;
};

// Registers panShow's factory: the form built over the open lookup form (else `parent`),
// opened, or nothing when it cannot connect.
void installPanShowForm();

}  // namespace vmz::mix
