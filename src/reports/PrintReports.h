#pragma once

#include <QString>
#include <functional>

// Builds one report (1 to 35) from the report context and outputs it as
// gOutputMode says: 3 printed, 4 shown and then written to a PDF file the user
// names, any other value shown maximised. A number outside 1 to 35 does nothing.
void PrintReports(int reportNumber, const QString& title);

// Tests replace the report building to see what the report menu asked for.
extern std::function<void(int reportNumber, const QString& title)> gPrintReportsOverride;
