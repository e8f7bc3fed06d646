#pragma once

#include "app/ListWindow.h"
#include "stats/StatListKind.h"

class StatFilterPanel;

// A statistics list: the list window with 查询 首项 前项 后项 末项 打印 设置 导出 退出, the
// filters of its description above a read-only grid, and nothing listed until the first
// 查询. Payable rows are red where the description says so; title clicks sort as it says.
class StatListWindow : public ListWindow {
    Q_OBJECT
public:
    StatListWindow(const StatListKind& kind, const char* name, QWidget* parent = nullptr);
    ~StatListWindow() override;

    const StatListKind& kind() const { return kind_; }
    StatFilterPanel* filters() const { return filters_; }

    // "memoDate": the dates of the filters as a line; "sCurKHname": the organisation.
    QVariant GetReportValue(const QString& name) const override;

protected:
    void openList() override;
    // The filters' defaults; the commands that need a list wait for the first 查询.
    void prepare() override;
    void listChanged() override;

private:
    const StatListKind& kind_;
    StatFilterPanel* filters_;
};
