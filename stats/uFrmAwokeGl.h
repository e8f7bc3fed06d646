#pragma once

#include <QDate>
#include <QDialog>
#include <array>

class CommandHost;
class DBGridEh;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class RecordSet;

// "业务提醒": what falls due in the next days, on three tabs (money, contracts ending,
// dated reminders), receivable above and payable below. Opened modally by the main
// window's command, or at start-up without blocking and above the other windows.
// "定位到此合同" (and a double-click) moves the main list to the row's contract and
// closes a modal centre; the start-up one stays.
class TfrmAwokeGl : public QDialog {
    Q_OBJECT
public:
    // host: the window whose contract list "定位到此合同" moves; may be null.
    explicit TfrmAwokeGl(CommandHost* host, QWidget* parent = nullptr);
    ~TfrmAwokeGl() override;

    // Reads the keys into the boxes, loads the six lists and their layouts, shows
    // "报表设置" to admin. Runs once; showing runs it if nobody did.
    void FormShow();
    // Writes the keys of the boxes back (section set of Config.ini).
    void FormClose();
    // "刷新(&R)": reads the six lists again with the day counts as they stand.
    void Button1Click();
    // "打印(&P)" and "报表设置": the active tab's template over its two lists.
    void Button2Click();
    void Button4Click();
    // "导出日历": the six lists as they stand to an iCalendar file the user names.
    void btnCalendarClick();
    // "定位到此合同" on the upper (side 0) or lower (side 1) list of the current tab.
    void locateContract(int side);

    // Whether every list is empty (or could not be read).
    bool allEmpty() const;
    // The workstation's date the lists were read for.
    QDate today() const { return today_; }

    QTabWidget* PageControl1;
    std::array<QSpinBox*, 3> rseDates{};        // rseDate, rseDate1, rseDate2
    std::array<DBGridEh*, 6> grids{};           // DBGridEh1..6
    std::array<RecordSet*, 6> queries{};        // QryTable1..6
    QCheckBox* CheckBox1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *btnCalendar;
    QMenu *PopupMenu1, *PopupMenu2;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeTab(int tab);
    QMenu* makeSideMenu(int side);
    DBGridEh* sideGrid(int side) const;
    void loadList(int number);
    void paintDueToday(int number);
    void showReport(bool design);

    CommandHost* host_;
    QDate today_;
    bool shown_ = false;
};

// At start-up, when the key awokeflag is set: the centre without blocking, above the other
// windows, deleted when it closes; closed at once (its keys written) when nothing is due.
// The centre shown, or null.
TfrmAwokeGl* ShowAwokeAtStart(CommandHost& host);
// The main window's command: the centre, modal, freed after it closes.
void OpenAwokeCentre(CommandHost& host);
