#pragma once

#include "platform/ui/status_bar.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QProgressBar;
class QTimer;

// The main window's status bar and the two gradient panels of the class library.
namespace vmz::shell {

// The status bar `mystatusbar`: the "Ready" label, two separators, a progress bar that stays
// hidden (nothing drives it) and a clock. The clock shows hh:mm:ss when the bar is created;
// a timer fires first after 100 ms, then every second, and each time shows the long date of
// the program's locale, a blank and hh:mm:ss. Short notices (statusNotice) show as the
// bar's message; the clock is a permanent panel, so a notice never hides it.
class mystatusbar : public ui::RibbonStatusBar {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // `clock` gives the time shown (the current time when empty).
    explicit mystatusbar(QWidget *parent = nullptr, Clock clock = {});

    QLabel *clockLabel() const { return clock_; }
    QProgressBar *progressBar() const { return progress_; }
    QTimer *timer() const { return timer_; }
    // What the timer does on every firing.
    void tick();

private:
    Clock now_;
    QLabel *clock_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QTimer *timer_ = nullptr;
};

// The clock text of a firing: the long date of `locale`, a blank, hh:mm:ss.
QString clockText(const QDateTime &when, const QLocale &locale);

// Fills `area` with the style's gradient (top colour 1, bottom colour 2).
void paintStyleGradient(QPainter &painter, const QRect &area);

// `바탕화면`: a panel filled with the style's gradient, without settings.
class 바탕화면 : public QWidget {
public:
    explicit 바탕화면(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Registers the ribbon page class `car1` (one gradient panel over the whole page).
void registerPanelPages();

}  // namespace vmz::shell
