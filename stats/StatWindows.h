#pragma once

#include "stats/StatListWindow.h"
#include "stats/StatLists.h"

class QWidget;

// The statistics lists and summaries of the main window's 统计 menu, each its description
// on the statistics list window.

// "合同收款明细统计列表" (403): money lines signed by their contract's direction.
class TfrmSKdetailTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmSKdetailTJ(QWidget* parent = nullptr) : StatListWindow(StatLists::receipts(), "frmSKdetailTJ", parent) {}
};

// "合同收款汇总统计列表" (404): one row per contract.
class TfrmSKtotalTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmSKtotalTJ(QWidget* parent = nullptr)
        : StatListWindow(StatLists::contractSummary(), "frmSKtotalTJ", parent) {}
};

// "客户合同收款汇总统计列表" (405): one row per pair of parties, currency and direction.
class TfrmKHSKtotalTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmKHSKtotalTJ(QWidget* parent = nullptr)
        : StatListWindow(StatLists::partySummary(), "frmKHSKtotalTJ", parent) {}
};

// "合同执行情况统计列表" (406).
class TfrmZXdetailTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmZXdetailTJ(QWidget* parent = nullptr) : StatListWindow(StatLists::execution(), "frmZXdetailTJ", parent) {}
};

// "合同提醒统计列表" (407).
class TfrmTXdetailTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmTXdetailTJ(QWidget* parent = nullptr) : StatListWindow(StatLists::reminders(), "frmTXdetailTJ", parent) {}
};

// "合同变更记录查询统计列表" (408): this year's changes or a period, approval dates.
class TfrmBGdetailTJ : public StatListWindow {
    Q_OBJECT
public:
    explicit TfrmBGdetailTJ(QWidget* parent = nullptr) : StatListWindow(StatLists::changes(), "frmBGdetailTJ", parent) {}
};

// The main window's statistics commands: 401 the chart, 403..408 the lists above, 409 the
// ageing (uFrmZLfxTJ). Creates
// the command's window, places it, shows it modally and frees it; false for another code.
bool OpenStatistics(int command, QWidget* parent);
