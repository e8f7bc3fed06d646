/*
 * Sets the process's default locale to Simplified Chinese for China.
 */
#include "app/ProgramLocale.h"

#include <QLocale>

void UseProgramLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
}
