#pragma once

#include "documents/shipment_source.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QTableView;

namespace vmz::documents {
class BatchRowsModel;
class DateBox;
class TestForm;
}

// The batching-panel pages of the daily surface-moisture log: the day's batch records of the
// log's plant line, one row per batch time, with the panel's moisture settings
// (`판넬표면수`, grid `표면`, list kdbf/tbp12_data) or its 5 mm settings (`판넬입도율`, grid
// `입도`, list kdbf/tbp1_data1), copied into a run of the log.
//
//   "불러오기" (Command1)  dataload(): the weighed batch records on the quality connection
//       nhnd1 for the log's tdate and bp (readBatchRecords); the list holds one row per
//       distinct time, the last record of a time standing, in time order, the first current.
//       Not connected: an empty list and the notice of the reading. On 판넬입도율 a day
//       without batches is told ("2026-12-26일 자1호기 데이타가 없습니다!"), the list left as
//       it was.
//   "입력" (Command2)      copy(): the material of Combo1 and the run of Combo2 take the
//       current row's time ("0835" -> "08:35") and value (surface moisture: p/hy or gp/ghy;
//       5 mm: jp), then the run's back-calculation on its entry page runs by name
//       (MoisturePages.h), whose recompute saves once. No current row: nothing. A row of
//       another day than the log's document number: "일지 날짜와 생산일자가 다릅니다." and
//       nothing is written.
//   The date box 출하일자1 (on tdate): entering it commits the day it shows into tdate (a
//       refused lock leaves it pending, "저장 대기"), empties the grid until the next load and
//       sets v_date and v_bp to the day and the log's line.
namespace vmz::moisture {

enum class PanelKind {
    SurfaceMoisture,  // 판넬표면수
    Grading,          // 판넬입도율
};

class PanelPage : public QWidget {
    Q_OBJECT
public:
    PanelPage(PanelKind kind, QWidget *parent);

    // The program folder that holds the kdbf lists (default: the current folder).
    void setProgramFolder(const QString &folder) { programFolder_ = folder; }

    documents::PlantRead dataload();
    void copy();

    QTableView *grid() const { return grid_; }
    documents::BatchRowsModel *rows() const { return model_; }
    QString notice() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dayEntered();

    PanelKind kind_;
    QPointer<documents::TestForm> host_;
    QString programFolder_;
    documents::DateBox *day_ = nullptr;
    QTableView *grid_ = nullptr;
    documents::BatchRowsModel *model_ = nullptr;
    QComboBox *material_ = nullptr;
    QComboBox *run_ = nullptr;
    QLabel *notice_ = nullptr;
};

// Registers 판넬표면수 and 판넬입도율 with the ribbon's page registry.
void registerPanelPages();

}  // namespace vmz::moisture
