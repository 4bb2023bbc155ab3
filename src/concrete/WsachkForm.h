#pragma once

#include "concrete/site_wc_calc.h"
#include "documents/TestForm.h"

#include <QVariant>

#include <utility>
#include <vector>

class QButtonGroup;
class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::documents {
class BatchRowsModel;
class DateBox;
}

namespace vmz::concrete {

// The table `WSACHK` of ZNQC_KDBF, one row per sampled truck load: the header (docuno, cdate,
// tdate, tno, lot, nap_code/nap, m_code/man, cman, msx/sno/type, time, cno, m3, sl), the three
// 28-day strengths s281-s283 and xave, the panel's moistures pyo, ipa and the measured ones
// ps1-ps3, pg1-pg4, the 21 cross fractions, hon, the weighed and set sums su1-su13 and
// si1-si13 of the slots G1, G2, S1, S2, S3, C1, C2, C3, W1, W2, AD1, AD2, AD3, the tolerances
// ar1-ar13, the errors PA1-PA13 (%) and the W/C and s/a of the load (wc1, sa1) and of the
// specified mix (wc2, sa2), and chk, the tick the document grid shows beside the number.
store::TableDef wsachkTableDef();
void ensureWsachkTable(store::Database &database);

// What a running copy last read or wrote of its chart table: the rows' record numbers and
// points and the first row's text, good while the table's database object has seen no other
// write (its own and other connections' counters as they were then).
struct SiteChartRowsSeen {
    const store::Database *database = nullptr;
    qint64 local = 0, data = 0;
    std::vector<qint64> recnos;
    std::vector<std::pair<QVariant, QVariant>> values;
    QVariant text;
};

// The site water-cement analysis `wsachk` ("현장W/C비및 할증계수분석"), opened by name only.
// No quick print, no error guard; it opens at vtop, and its number does not give its dates
// or lot. Its body is a page frame `페이지`: "데이타표시" holds the document grid (named
// WSACHK; each number behind the document's tick chk, which a click turns and commits through
// the locked save), the header, the block of set, weighed, actual and error quantities, the W/C and
// s/a rows, the strengths, the panel's moistures, the correction option `op` (op1 by slump,
// op2 by surface moisture), the eight moisture and cross-fraction tabs (tab strip `입도탭`,
// pages made by class name) and the period analysis ("계산", the formula label wc비1).
//
// Each recompute shows the load (siteRecompute; "루베량이 없습니다!" and nothing computed
// or saved without m3), stores PA1-PA13, wc1, sa1, wc2, sa2, saves, and then analyses the
// period Text7 to Text22 (wc분석): AVR, ST_DEV, HAL1, HAL2, v_wc1 for the print, and the
// chart `OleBoundControl1` (siteChart: the points by W/C joined by lines, axes by 5 with
// minor units of 1 and grid lines, no legend, and the trend line over the points while the
// period has a formula). The points go into rows 1 to N of this running copy's chart table
// WSACHK1 (table slot 8; rows of a longer earlier chart stay), the data text into gen1 of its
// first row. Leaving a strength box stores it and xave and saves without a recompute.
//
// "판넬데이타" makes documents from the plant's batch records: the register list `Grid1` (the
// specimen register rows of the month of `Dpk1` in its year, by date and time; read on
// switching to the page, from the first page's start, and by "스마트폰읽기"); a register row
// chosen reads the batches of its day, mix and truck on the plant line `bp선택` (1호기: weighed
// and set records into tbp21_data and tbp122_data, 2호기: weighed ones into tbp22_data; each
// shown in `Grid2` / `Grid3` with a tick), and `Text1`, `Text2` show the first batch's truck and
// time; "1호기 데이타입력" / "2호기 데이타입력" add one document of the ticked batches
// (siteImport), numbered inside the locked append.
class WsachkForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit WsachkForm(store::Session &session, QWidget *parent = nullptr);

    // The period analysis over the rows whose cdate lies in the period boxes (see above);
    // an empty period changes nothing shown.
    void wc분석();
    // The last analysis (empty before one, and after one of an empty period).
    const std::optional<SiteAnalysis> &analysis() const { return analysis_; }
    QChartView *chartView() const { return chartView_; }

    // The register rows of the month of Dpk1, into Grid1.
    void 공시체대장읽기();
    // The batches of register row `row` (0-based) on the chosen plant line.
    void registerRowChosen(int row);
    // The import of the ticked batches of plant line `line` (1 or 2).
    void importLine(int line);

protected:
    void compute() override;
    void clearResults() override;
    bool mayRecompute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *page);
    void buildBlock(QWidget *page);
    void buildRight(QWidget *page);
    void strengthLeft();
    // A click on the tick of the document grid's row `row`: chk of that document, committed
    // through the locked save (pending and told as every save of the form when refused).
    void documentTicked(int row, bool on);
    WaterCorrection correction() const;
    QDate periodDate(documents::DateBox *box);
    void drawChart(const SiteChart &chart, bool trend);
    void buildPanel(QWidget *page);
    QList<QVariantMap> workRows(const QString &table);

    QTabWidget *pages_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    QButtonGroup *op_ = nullptr;
    documents::DateBox *start_ = nullptr;
    documents::DateBox *end_ = nullptr;
    std::optional<SiteAnalysis> analysis_;
    QChartView *chartView_ = nullptr;
    QLineSeries *points_ = nullptr;
    QLineSeries *trend_ = nullptr;
    SiteChartRowsSeen chartRows_;
    documents::DateBox *dpk1_ = nullptr;
    std::optional<qint64> panelRecno_;  // the document the panel last followed
    QButtonGroup *bp_ = nullptr;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr;
    QList<QLineEdit *> shown_;
    QLabel *notice_ = nullptr;  // 종류, 코드, 규격명, 차번호, 송장시간
    QTableView *registerGrid_ = nullptr;
    QStandardItemModel *register_ = nullptr;
    QList<QVariantMap> registerRows_;  // v_gong
    int registerRow_ = -1;
    QTableView *batchGrid_[2] = {};
    documents::BatchRowsModel *batches_[2] = {};
};

}  // namespace vmz::concrete
