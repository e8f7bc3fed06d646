#pragma once

#include <QDoubleSpinBox>

// The amount boxes of the record editors: a number with up to four decimals, nothing
// else can be typed (grouping commas may be), shown through the program's number
// formatter with a display format. The format changes only the look, never the
// decimals kept: while the box has the focus it shows the whole number plainly.
class AmountEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& format);
    const QString& displayFormat() const { return format_; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString format_;
};
