/*
 * Keeps a tray icon that shows how many money lines, contracts and reminders fall due today, and
 * opens the reminder centre when clicked. A one-minute timer calls refresh, which queries again
 * only when the date has changed, the icon is hidden, or the call is forced. The balloon message
 * comes once per new day, and only when something is due. The on/off switch lives in the ini file,
 * and running() points to the latest tray so applySwitch can refresh it after the switch changes.
 */
#include "stats/AwokeTray.h"

#include "app/DataDm.h"
#include "app/IniFile.h"
#include "app/PubUnit.h"
#include "app/commands/CommandTable.h"
#include "platform/db/DbError.h"
#include "stats/uFrmAwokeGl.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {

const QString kSection = QStringLiteral("set");
const QString kKey = QStringLiteral("awoketray");
// How often the date is looked at: a notice for the new day comes at most this late.
constexpr int kDayCheckMs = 60 * 1000;

// QPointer becomes null when the tray is destroyed, so applySwitch then does nothing.
QPointer<AwokeTray>& running()
{
    static QPointer<AwokeTray> tray;
    return tray;
}

}  // namespace

AwokeTray::AwokeTray(CommandHost& host, QObject* parent) : QObject(parent), host_(host), dayCheck_(new QTimer(this))
{
    running() = this;
    dayCheck_->setInterval(kDayCheckMs);
    connect(dayCheck_, &QTimer::timeout, this, [this] { refresh(); });
    dayCheck_->start();
}

AwokeTray::~AwokeTray() = default;

// Without an ini file, or without the key, the tray is on.
bool AwokeTray::enabled() { return !IniFile || IniFile->readBool(kSection, kKey, true); }

void AwokeTray::setEnabled(bool on)
{
    if (IniFile) IniFile->writeBool(kSection, kKey, on);
}

void AwokeTray::applySwitch()
{
    if (running()) running()->refresh(true);
}

bool AwokeTray::iconShown() const { return icon_ && icon_->isVisible(); }

void AwokeTray::refresh(bool force)
{
    if (!enabled() || !QSystemTrayIcon::isSystemTrayAvailable()) {
        if (icon_) icon_->hide();
        // Clearing the counted day means that once switched back on, the next refresh queries
        // again and treats the day as new, so the message shows again.
        counted_ = {};
        return;
    }
    const QDate today = QDate::currentDate();
    // The count is kept while the day is unchanged and the icon is visible.
    if (!force && today == counted_ && iconShown()) return;
    if (!dmData || !dmData->db()) return;
    try {
        counts_ = AwokeLists::dueOn(*dmData->db(), today);
    } catch (const DbError&) {
        // The connection is down: the next look at the date tries again.
        return;
    }
    // Compared before counted_ is overwritten on the next line.
    const bool newDay = today != counted_;
    counted_ = today;
    if (!icon_) {
        // Falls back to a standard information icon when the application has no window icon, so
        // the tray never gets an empty one.
        icon_ = new QSystemTrayIcon(QApplication::windowIcon().isNull()
                                        ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                        : QApplication::windowIcon(),
                                    this);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) openCentre();
        });
        connect(icon_, &QSystemTrayIcon::messageClicked, this, &AwokeTray::openCentre);
    }
    const QString text = AwokeLists::dueText(counts_);
    icon_->setToolTip(AppTitle.trimmed() + QLatin1Char('\n') + text);
    icon_->show();
    // Shown only on the first successful count of a day.
    if (newDay && counts_.any()) icon_->showMessage(QStringLiteral("今日到期"), text, QSystemTrayIcon::Information);
}

void AwokeTray::openCentre()
{
    // With no host window, the centre opens directly.
    if (QWidget* w = host_.hostWindow()) {
        // Not over a window that is waiting for an answer.
        if (QApplication::activeModalWidget()) return;
        w->activateWindow();
    }
    OpenAwokeCentre(host_);
}
