#pragma once

#include <QDoubleSpinBox>

// The box for money and other numbers in every editor: only a number can be typed
// (thousands separators may be), and the value is shown through the program's one number
// formatter with a display format such as TotalFormat. The format changes only the look:
// while the box is being edited it shows the whole value plainly, and a loaded value keeps
// all its decimals until it is changed, so showing fewer decimals never rounds an amount.
class NumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& format);
    const QString& displayFormat() const { return format_; }
    // How many decimals can be typed; unless set, as many as the display format shows.
    void setTypedDecimals(int decimals);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool editing() const;

    QString format_;
    int typedDecimals_ = 0;
    bool typedDecimalsFixed_ = false;
};
