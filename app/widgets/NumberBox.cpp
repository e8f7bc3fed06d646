#include "app/widgets/NumberBox.h"

#include "app/NumberFormat.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The decimals a display format shows at most ("0.00##" → 4); a format without a point
// shows none.
int decimalsOf(const QString& format)
{
    const QString positive = format.section(QLatin1Char(';'), 0, 0);
    const int point = positive.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    int n = 0;
    for (int i = point + 1; i < positive.size(); ++i) {
        const QChar c = positive.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) ++n;
        else if (c != QLatin1Char(',')) break;
    }
    return n;
}

QString plain(const QString& text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    return s;
}

}  // namespace

NumberBox::NumberBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // The value is kept finer than any display format shows.
    setDecimals(8);
    // Wide enough for any amount a contract carries, short of losing cents to rounding.
    setRange(-999999999999.0, 999999999999.0);
    setDisplayFormat(QStringLiteral(",0.00##;-,0.00##"));
}

void NumberBox::setDisplayFormat(const QString& format)
{
    format_ = format;
    if (!typedDecimalsFixed_) typedDecimals_ = decimalsOf(format);
    lineEdit()->setText(textFromValue(value()));
}

void NumberBox::setTypedDecimals(int decimals)
{
    typedDecimals_ = decimals;
    typedDecimalsFixed_ = true;
}

bool NumberBox::editing() const
{
    return hasFocus() && !isReadOnly();
}

QString NumberBox::textFromValue(double value) const
{
    return FormatNumber(value, editing() ? QStringLiteral("0.########") : format_);
}

double NumberBox::valueFromText(const QString& text) const
{
    // The text shown for the value is that value, not its rounded display.
    if (text == textFromValue(value())) return value();
    return QLocale::c().toDouble(plain(text));
}

QValidator::State NumberBox::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QString s = plain(input);
    static const QRegularExpression number(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    if (!number.match(s).hasMatch()) return QValidator::Invalid;
    // The text put up for a loaded value may carry more decimals than can be typed.
    if (input == textFromValue(value())) return QValidator::Acceptable;
    const int point = s.indexOf(QLatin1Char('.'));
    if (point >= 0 && s.size() - point - 1 > typedDecimals_) return QValidator::Invalid;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok) return QValidator::Intermediate;   // "", "-", "." on the way to a number
    if (v < minimum() || v > maximum()) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void NumberBox::fixup(QString& input) const
{
    // A box left empty (or with a lone sign) means no amount.
    bool ok = false;
    QLocale::c().toDouble(plain(input), &ok);
    if (!ok) input = textFromValue(0);
}

void NumberBox::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    if (isReadOnly()) return;
    lineEdit()->setText(textFromValue(value()));
    selectAll();
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    lineEdit()->setText(textFromValue(value()));
}
