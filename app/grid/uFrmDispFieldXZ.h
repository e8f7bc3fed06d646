#pragma once

#include "app/grid/GridColumn.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

// The column chooser "字段列表": one tick per column caption, ticked when visible.
class TFrmDispFieldXZ : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDispFieldXZ(QWidget* parent = nullptr);

    void LoadColumns(const QList<GridColumn>& columns);
    QList<bool> Ticks() const;

    void btnOKClick();
    void btnCancelClick();

    QListWidget* CheckListBox1;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
