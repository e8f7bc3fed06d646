#pragma once

#include <QListWidget>

// A check list shown in two columns, filled row by row; the cells follow the width.
class TwoColumnList final : public QListWidget {
public:
    explicit TwoColumnList(QWidget* parent = nullptr);

    // Sizes the cells after items were added.
    void layoutColumns();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
