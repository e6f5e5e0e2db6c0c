/*
 * Writes 5 as " 5" and -5 as "-5".
 */
#include "reports/common/ReportNumberText.h"

QString ReportNumberText(long number)
{
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}
