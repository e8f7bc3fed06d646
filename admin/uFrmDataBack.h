#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RadioGroup;

// "系统备份及恢复": the backup folder, the automatic backup rule, a backup now and a
// restore from a backup file.
class TFrmDataBack : public QDialog {
    Q_OBJECT
public:
    // afterRestore re-reads what the opener shows when a restore is kept and the run
    // goes on.
    explicit TFrmDataBack(std::function<void()> afterRestore = {}, QWidget* parent = nullptr);

    void SpeedButton1Click();   // browse for the folder
    bool Button1Click();        // "确定": keep the folder and the rule
    bool BackDataClick();       // "备份": true when the backup was written
    void RecoverDataClick();    // "恢复"

    QLineEdit* edtBackPath;     // "备份路径"
    QToolButton* SpeedButton1;
    QLabel* lblNote;
    RadioGroup* RadioGroup1;    // "自动备份": BackupMode 0..3
    QPushButton* BackData;      // "备份"
    QPushButton* RecoverData;   // "恢复"
    QPushButton* Button1;       // "确定"
    QPushButton* Button2;       // "关闭"

private:
    QString folderText() const;
    bool restoreAllowed();
    void restoreFrom(const QString& file);

    std::function<void()> afterRestore_;
};
