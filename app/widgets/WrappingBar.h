#pragma once

#include <QWidget>

class QGridLayout;
class QHBoxLayout;

// A bar of two groups of controls: side by side while the width allows, the second group
// under the first when it does not (a small screen, a narrow window), so that no control
// is ever squeezed below its size or drawn over its neighbour.
class WrappingBar : public QWidget {
    Q_OBJECT
public:
    explicit WrappingBar(QWidget* parent = nullptr);

    QHBoxLayout* firstRow() const { return firstRow_; }
    QHBoxLayout* secondRow() const { return secondRow_; }
    bool isWrapped() const { return wrapped_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(bool wrapped);

    QGridLayout* grid_;
    QWidget* first_;
    QWidget* second_;
    QHBoxLayout* firstRow_;
    QHBoxLayout* secondRow_;
    bool wrapped_ = false;
};
