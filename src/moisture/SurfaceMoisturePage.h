#pragma once

#include <QDate>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

namespace vmz::documents {
class PlantGrid;
class TestForm;
}  // namespace vmz::documents

// The page 표면수 of the field-mix forms (hjbhap, nhjbhap) and the weighing forms (wcon, dong,
// dongj), placed by class name (documents/page_host.h). It lists the daily surface-moisture
// logs of the day of the host's document and writes into that document the moisture
// settings the picked log held at the document's mixing time (daily_log_calc.h).
//
// What it needs of its host: the form's table in slot 1 with tdate, cdate, the form's mixing
// time (mixingTimeFields) and the settings; the log PYO1 open in table slot 20; the host's
// 화면계산표시, which recomputes from the settings and saves.
//
// Controls: label "시험일자" and the date box 출하일자1 on cdate (writes cdate, nothing else);
// the grid 표면 of the day's logs, the last one picked (its record number in 현레코드위치1);
// the button "표면수입력"; a hidden button "불러오기" running mix::netconn.
namespace vmz::moisture {

class SurfaceMoisturePage : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceMoisturePage(QWidget *parent);

    documents::PlantGrid *grid() const { return grid_; }
    // The day listed (the tdate of the host's document when the list was built).
    QDate day() const { return day_; }

    // "표면수입력". When the host's document is of another day than the one listed, the list
    // is built again for that day and nothing is written. Without a log picked nothing
    // happens. A mixing time without a digit is told ("혼합시간이 없습니다.") and nothing is
    // written. Otherwise the settings go into the host's buffered document and the host's
    // 화면계산표시 commits them; the host's document grid takes the focus.
    void apply();

protected:
    void showEvent(QShowEvent *event) override;
    // The grid takes the page's width up to its columns' and the buttons stay beside it, so
    // the page fits the strip it is placed in (a narrow one scrolls the grid).
    void resizeEvent(QResizeEvent *event) override;

private:
    // Builds the list again when the host's document is of another day than the one listed
    // (or nothing is listed yet); a pick stays while the day does. Returns whether it built.
    bool followDay();

    QPointer<documents::TestForm> host_;
    documents::PlantGrid *grid_ = nullptr;
    QWidget *enter_ = nullptr;
    QWidget *fetch_ = nullptr;
    int gridWidth_ = 0;  // the columns' width
    QList<QVariantMap> rows_;
    int picked_ = -1;
    QDate day_;
    bool listed_ = false;
};

inline const QString kSurfaceMoisturePage = QStringLiteral("표면수");

// Registers 표면수 with the ribbon's page registry.
void registerSurfaceMoisturePage();

}  // namespace vmz::moisture
