#pragma once

#include <QDoubleSpinBox>

// A box for money and other numbers: accepts only a number (thousands separators may be
// typed), and shows its value through the program's one number formatter with a display
// format such as TotalFormat. The format decides how many decimals can be typed; a value
// that was loaded keeps its own decimals until it is changed, so showing fewer decimals
// never rounds a stored amount.
class NumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& format);
    const QString& displayFormat() const { return format_; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    QString format_;
    int typedDecimals_ = 6;
};
