#pragma once

#include <QDate>
#include <QString>
#include <array>

// The report context: calling form, output mode, report number and period.
enum OutputMode { OutputView = 2, OutputPrint = 3, OutputPdf = 4, OutputText = 5 };
extern QString gReportForm;
extern int gOutputMode;
extern int gReportNumber;
extern std::array<QDate, 2> gReportDates;  // start, end
