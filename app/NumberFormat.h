#pragma once

#include <QString>
#include <QStringList>

// The display format of money and quantities: kind 1 "0." + decimals "#"; kinds 2 and 3
// ",0." + decimals characters, the first two "0" and the rest "#" (",0.00##"); any other
// kind gives an empty format.
QString MakeNumberFormat(int decimals, int kind);

// Shows a number by a display-format text, the one formatter of every grid, editor and
// report. "0" is a digit always shown, "#" a digit shown when needed, "." the decimal
// point (left out when no digit follows), "," anywhere in the number turns on thousands
// grouping, ";" separates the sections for positive, negative and zero values (a
// negative section carries its own sign), text in quotes and other characters are
// copied. An empty format shows the shortest exact form.
QString FormatNumber(double value, const QString& displayFormat);

// The pieces of a display format that other renderings of it (spreadsheet number
// formats) share: its sections split on ";" outside quotes, and whether a character
// stands for a digit, the decimal point or grouping.
QStringList DisplayFormatSections(const QString& displayFormat);
bool IsNumberPlaceholder(QChar c);
