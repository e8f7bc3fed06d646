#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A group of radio buttons chosen by index (0 is the first item), the first one chosen
// at the start. Items are laid out in a row, or in a column.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QStringList& items, QWidget* parent = nullptr,
                        Qt::Orientation orientation = Qt::Horizontal);

    int itemIndex() const;            // -1 while none is chosen
    void setItemIndex(int index);     // an index outside the items chooses none
    QRadioButton* item(int index) const;
    int count() const;

signals:
    // The user clicked an item (also when it was chosen already).
    void itemClicked(int index);

private:
    QButtonGroup* group_;
};
