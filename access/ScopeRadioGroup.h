#pragma once

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

// rgXTflag: the three data scopes of an operator, index 0, 1, 2 = OperList.F_xtFlag.
class ScopeRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ScopeRadioGroup(QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);   // an index outside 0..2 chooses none
    QRadioButton* item(int index) const;

signals:
    void itemClicked(int index);

private:
    QButtonGroup* group_;
};
