#include "AmountEdit.h"

#include "app/NumberFormat.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString plain(const QString& text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    return s;
}

}  // namespace

AmountEdit::AmountEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setDecimals(4);
    // Far beyond any contract amount, still exact to the fourth decimal in a double.
    setRange(-99999999999.0, 99999999999.0);
    setDisplayFormat(QStringLiteral(",0.00##;-,0.00##"));
}

void AmountEdit::setDisplayFormat(const QString& format)
{
    format_ = format;
    lineEdit()->setText(textFromValue(value()));
}

QString AmountEdit::textFromValue(double value) const
{
    // A format of two decimals must not round what is being edited.
    const bool editing = hasFocus() && !isReadOnly();
    return FormatNumber(value, editing ? QStringLiteral("0.####") : format_);
}

void AmountEdit::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    if (isReadOnly()) return;
    lineEdit()->setText(textFromValue(value()));
    selectAll();
}

void AmountEdit::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    lineEdit()->setText(textFromValue(value()));
}

double AmountEdit::valueFromText(const QString& text) const
{
    return QLocale::c().toDouble(plain(text));
}

QValidator::State AmountEdit::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QString s = plain(input);
    static const QRegularExpression number(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    if (!number.match(s).hasMatch()) return QValidator::Invalid;
    const int point = s.indexOf(QLatin1Char('.'));
    if (point >= 0 && s.size() - point - 1 > decimals()) return QValidator::Invalid;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok) return QValidator::Intermediate;   // "", "-", "." on the way to a number
    if (v < minimum() || v > maximum()) return QValidator::Invalid;
    return QValidator::Acceptable;
}

void AmountEdit::fixup(QString& input) const
{
    // A box left empty (or with a lone sign) means no amount.
    bool ok = false;
    QLocale::c().toDouble(plain(input), &ok);
    if (!ok) input = textFromValue(0);
}
