#pragma once

#include "platform/report/renderer.h"

#include <QDialog>

class QLabel;
class QScrollArea;

namespace vmz::report {

class PreviewPage;

// The modal preview of a rendered report: one page at a time, zoom in and out, fit to the
// window, first/previous/next/last page, print to the printer of the run, close.
// Controls by object name: "zoomInButton", "zoomOutButton", "fitButton", "firstPageButton",
// "prevPageButton", "nextPageButton", "lastPageButton", "printButton", "closeButton",
// "pageLabel" ("1 / 3"), "zoomLabel" ("100%"). Ctrl+F10 maximises or restores the window.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const RenderedDocument &document, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const { return page_; }
    int pageCount() const;
    double zoom() const { return zoom_; } // 1.0 = actual size on the screen

public slots:
    void showPage(int index);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitToWindow();
    void printReport();

private:
    void refresh();

    RenderedDocument document_;
    int page_ = 0;
    double zoom_ = 1.0;
    PreviewPage *pageWidget_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QLabel *zoomLabel_ = nullptr;
};

}  // namespace vmz::report
