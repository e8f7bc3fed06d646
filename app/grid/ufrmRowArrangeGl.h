#pragma once

#include "app/grid/GridColumn.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class DBGridEh;
class QLabel;
class QPushButton;
class QTableWidget;

// The sort dialog "排序对话框": one row per grid column (caption, direction); a
// double-click cycles the direction (none → 升序 → 降序 → none), 上移/下移 set the
// priority, and 确定 gives the sort text, such as "f_code DESC,f_name ASC,".
class TfrmRowArrangeGl : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRowArrangeGl(QWidget* parent = nullptr);

    void LoadColumns(const QList<GridColumn>& columns);

    void ListDblClick(int row);
    void btnUpClick();
    void btnDownClick();
    void btnOKClick();
    void btnCancelClick();

    // After 确定 the sort text (each marked field with " ASC" or " DESC" and a comma, the
    // first row first); empty after 取消 or with nothing marked.
    QString SortText() const { return sortText_; }

    // Shows the dialog on a grid's columns; the sort text, and whether 确定 closed it.
    static QString Arrange(DBGridEh* grid, bool* accepted = nullptr, QWidget* parent = nullptr);

    QTableWidget* vleList;
    QLabel* Label1;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void swapRows(int a, int b);

    QList<QPair<QString, QString>> fields_;   // lower-cased field name, caption; in grid order
    QString sortText_;
};
