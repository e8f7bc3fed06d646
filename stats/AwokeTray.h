#pragma once

#include "stats/AwokeLists.h"

#include <QDate>
#include <QObject>

class CommandHost;
class QSystemTrayIcon;
class QTimer;

// The tray notice: while the program runs, an icon in the desktop's tray (where there is
// one) says what falls due today, at start-up and again when the date changes; a click on
// it or on its message opens the reminder centre. Switched on or off in 自定义设置 and
// remembered in Config.ini (key awoketray of section set, on when absent).
class AwokeTray : public QObject {
    Q_OBJECT
public:
    explicit AwokeTray(CommandHost& host, QObject* parent = nullptr);
    ~AwokeTray() override;

    // Shows or hides the icon by the switch and counts again when the day is new (or
    // `force`); a message pops up when something falls due.
    void refresh(bool force = false);

    bool iconShown() const;
    // The day last counted and what fell due on it.
    QDate countedDay() const { return counted_; }
    const AwokeLists::DueCounts& counts() const { return counts_; }
    QSystemTrayIcon* icon() const { return icon_; }

    static bool enabled();
    static void setEnabled(bool on);
    // The running notice follows the switch at once (nothing when none runs).
    static void applySwitch();

private:
    void openCentre();

    CommandHost& host_;
    QSystemTrayIcon* icon_ = nullptr;
    QTimer* dayCheck_;
    QDate counted_;
    AwokeLists::DueCounts counts_;
};
