#pragma once

#include "app/ListWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

// "客户档案资料管理": the client archive, filtered by client category, search field
// and text, with clients out of use shown on request (in red).
class TfrmCltMan : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmCltMan(QWidget* parent = nullptr);

    // Creates the window, places it over the main window, shows it modally and frees it.
    static void Execute(QWidget* parent = nullptr);

    void RefreshClientList() { RefreshList(); }
    void ToolButton1Click() { tbExportClick(); }   // "导出"
    void SpeedButton2Click() { togglePanel(); }     // shows or hides the category tree

    QToolButton* SpeedButton2;
    QComboBox* ComboBox1;      // search field
    QLineEdit* Edit1;          // search text
    QToolButton* SpeedButton1; // search now
    QCheckBox* CheckBox2;      // "包含已停用"
    QTreeWidget* tvTree;

protected:
    void prepare() override;
    void openList() override;
    void listChanged() override;
    void openEditor(int mode) override;
    QString deleteQuestion() const override;
    bool windowKey(QKeyEvent* key, QWidget* focus) override;
};
