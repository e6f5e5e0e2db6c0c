#pragma once

#include <QString>

// A number of the report context as the report statements write it: decimal,
// one leading blank when zero or positive, a minus sign when negative.
QString ReportNumberText(long number);
