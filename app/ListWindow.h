#pragma once

#include "app/grid/GridColumn.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QVariant>

class CheckDateEdit;
class DBGridEh;
class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class RecordSet;

// The commands of a list window's tool bar. Each has its icon, its key and its handler
// in ListWindow; a window lists the ones it offers.
enum class ListCommand { New, Edit, Delete, Query, First, Prior, Next, Last, Print, Design, Export, Exit };

// One button of the tool bar: its command, its object name and caption.
struct ListToolButton {
    ListCommand command;
    const char* name;
    QString text;
    bool groupStart = false;   // a separator goes before it
};

// How a list window is put together. The windows differ in these values and in the
// filters they add to the filter bar; the skeleton is written once.
struct ListWindowSetup {
    QString name;                     // object name of the window
    QString caption;
    QSize size{1000, 640};

    // A managing list has a tool bar; a picker has 确定 and a cancel button instead, and
    // Enter or a double-click on the list takes the row.
    QList<ListToolButton> toolBar;
    bool picker = false;
    QString cancelText = QStringLiteral("取消");

    // The navigation buttons either switch each other by the list's beginning and end
    // marks as they are pressed, or follow the current row wherever it moves.
    enum class Navigation { ByMarks, ByPosition };
    Navigation navigation = Navigation::ByMarks;
    // Whether Home, End, PgUp, PgDn and Delete act on the list while typing in a box.
    bool listKeysWhileTyping = false;
    // Enter in a search box runs the search at once, then moves on to the next control
    // or to the list.
    enum class SearchEnter { NextControl, ToList };
    SearchEnter searchEnter = SearchEnter::NextControl;

    const char* recordsName = "QryTable";
    QString gridName;                 // accessible name of the grid
    QList<GridColumn> columns;        // design columns, replaced by the stored layout
    bool footer = true;
    QString layoutName;               // stored layout, loaded on the first show; empty: none
    QString saveLayoutName;           // the grid's pop-up menu saves under it; empty: no menu
    int sidePanelWidth = 180;

    QString reportName;               // template of 打印 and 设置
    QString exportTitle;              // spreadsheet title of 导出
    QString deleteTable;              // the table 删除 deletes from (by F_ID)
    int deleteAskKind = 1;            // ShowMess kind of the delete question; 1 answers go on

    int statusPanels = 0;             // 0: no status bar; the last panel shows the publisher
    int countPanel = -1;              // the panel showing the row count
    QString countText = QStringLiteral("记录数：");

    // 新增 修改 删除 | 首项 前项 后项 末项 | 打印 设置 导出 | 退出, the export button named
    // exportName.
    static QList<ListToolButton> managerToolBar(const char* exportName = "tbExport");
    // 查询 | 首项 前项 后项 末项 | 打印 设置 导出 | 退出, for lists that are only read.
    static QList<ListToolButton> queryToolBar(const char* exportName = "tbExport");
};

// A list window: tool bar (or picker buttons), filter bar, an optional side panel beside
// a grid over one record set with its stored layout and pop-up menu, a status bar with
// the row count, a search that waits for typing to pause, and the keys. A window gives
// its setup, adds its filters and says how its list is opened; the commands of the tool
// bar ask it only for what is its own (the editor, the delete question, report values).
class ListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ListWindow(const ListWindowSetup& setup, QWidget* parent = nullptr);
    ~ListWindow() override;

    const ListWindowSetup& setup() const { return setup_; }

    // The first show: the stored layout, the publisher panel, then the window's own
    // defaults and first list (prepare). Runs once; showing runs it if nobody did.
    void FormShow();
    // Opens the list from the filters as they stand (a search waiting for the typing
    // pause is done with) and shows the count.
    void RefreshList();

    // A report variable while printing or designing; none by default.
    virtual QVariant GetReportValue(const QString& name) const;

    // Tool bar commands.
    void tbNewClick();
    void tbEditClick();
    void tbDelClick();
    void tbQueryClick();
    void tbFirstClick();
    void tbPriorClick();
    void tbNextClick();
    void tbLastClick();
    void tbPrintClick();
    void tbsetClick();
    void tbExportClick();
    void tbExitClick();
    // Picker buttons: 确定 and the cancel button.
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGridEh1DblClick();
    void DBGridEh1TitleClick(int position);

    // The tool button of a command; null when the window does not offer it.
    QToolButton* button(ListCommand command) const;

    QToolBar* ToolBar1 = nullptr;
    QToolButton *tbNew = nullptr, *tbEdit = nullptr, *tbDel = nullptr, *tbQuery = nullptr, *tbFirst = nullptr,
                *tbPrior = nullptr, *tbNext = nullptr, *tbLast = nullptr, *tbPrint = nullptr, *tbset = nullptr,
                *tbExport = nullptr, *tbExit = nullptr;
    QSplitter* Splitter1 = nullptr;
    DBGridEh* DBGridEh1 = nullptr;
    RecordSet* QryTable = nullptr;
    QMenu* pmGrid = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QList<QLabel*> StatusPanels;
    QPushButton* BitBtn1 = nullptr;   // picker: 确定
    QPushButton* BitBtn2 = nullptr;   // picker: 取消 / 关闭

protected:
    // Opens the list statement of the filters in QryTable (through OpenQuery).
    virtual void openList() = 0;
    // The window's defaults and its first list, at the first show.
    virtual void prepare() { RefreshList(); }
    // After every change of the rows: a new list, a delete, an editor's save.
    virtual void listChanged() {}
    // 新增 (mode 0) and 修改 (mode 1, on a list that is not empty).
    virtual void openEditor(int /*mode*/) {}
    // The question 删除 asks about the current row.
    virtual QString deleteQuestion() const { return {}; }
    // Keys of the window's own, seen before the shared ones; true when used.
    virtual bool windowKey(QKeyEvent* /*key*/, QWidget* /*focus*/) { return false; }

    // Building blocks, in the order the window calls them.
    QHBoxLayout* filterBar() const { return filterBar_; }
    QHBoxLayout* buttonBar() const { return buttonBar_; }
    // The widget beside the grid (a value list or a category tree).
    void setSidePanel(QWidget* panel);
    QWidget* sidePanel() const { return sidePanel_; }
    // A checkable button at the filter bar's start that shows or hides the side panel.
    QToolButton* addPanelToggle(const char* name, const QString& text, QStyle::StandardPixmap icon,
                                const QString& tip);
    void togglePanel();
    // A labelled search box: the list follows it when typing pauses, Enter searches now.
    QLineEdit* addSearchEdit(const char* name, const QString& label, bool chinese);
    // "查询类型" and "查询内容" pair (ComboBox1, Edit1): no field chosen at the start,
    // choosing another empties the text.
    struct FieldSearch {
        QComboBox* field;
        QLineEdit* text;
    };
    FieldSearch addFieldSearch(const QString& fieldLabel, const QStringList& fields);
    // A labelled date with a tick box in front (dateName and tickName are their
    // accessible names); the list follows it when it changes.
    CheckDateEdit* addDateFilter(const char* name, const QString& label, const QString& dateName,
                                 const QString& tickName);
    // Enter in this control reads the list now (as in the search boxes).
    void searchOnEnter(QWidget* control);
    // A button that reads the list now.
    QToolButton* addSearchButton(const char* name, const QString& text);
    // A filter changed: the list is read again when typing pauses, unless the program is
    // setting filters (fillingFilters).
    void searchAfterPause();
    // Runs a search still waiting for the pause, so that a command acts on the row shown.
    void settleList();
    bool fillingFilters = false;

    void showEvent(QShowEvent* event) override;

private:
    void createToolBar();
    void createPickerButtons();
    void listReset();
    void followCurrentRow();
    bool handleKey(QKeyEvent* key, QWidget* focus);
    bool commandKey(QKeyEvent* key, QWidget* focus);

    ListWindowSetup setup_;
    QHBoxLayout* filterBar_;
    QHBoxLayout* buttonBar_ = nullptr;
    QWidget* sidePanel_ = nullptr;
    QToolButton* panelToggle_ = nullptr;
    QList<QWidget*> searchControls_;
    QHash<int, QToolButton*> buttons_;
    QTimer* searchTimer_;
    bool shown_ = false;
};
