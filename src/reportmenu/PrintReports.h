#pragma once

#include "state/ReportRequest.h"

#include <QString>
#include <functional>

namespace platform { class Connection; }

// Builds the requested report (a registered number) and outputs it as the
// request's output mode says: 3 printed, 4 shown and then written to a PDF
// file the user names, any other value shown maximised. Its rows are read on
// DATA (the program's data connection) where the engine allows, else on a
// connection of the run's own. A number no registration row holds does
// nothing.
void PrintReports(const ReportRequest& request, platform::Connection* data);

// Tests replace the report building to see what the report menu asked for.
extern std::function<void(const ReportRequest& request)> gPrintReportsOverride;

#include "reports/ReportSetUp.h"

#include <QDate>
#include <QStringList>
#include <memory>

namespace report { class Report; struct Document; class ReportRun; }
class ReportFrame;

// Writes a built report to a PDF file that the user names in the "Select
// Output File Name" dialog; an existing file is replaced only when the user
// agrees, and Cancel writes nothing. LAIDOUT, when given, holds the pages of
// a run with the same page set-up (the preview), which are reused; otherwise
// the report is run, reading on DATA as PrintReports does.
void CreatePDFFile(report::Report& layout, platform::Connection* data, const report::Document* laidOut = nullptr);
// The file the user names for a PDF in the "Select Output File Name"
// dialog; empty on Cancel or when an existing file is not to be replaced.
QString AskPdfFile(const QString& layoutName);
// Writes a run that may still be laying out (the preview's) to PATH, asked
// for by AskPdfFile: what is left is laid out and the file written with a
// progress bar and Cancel; a cancelled file is not left behind.
void CreatePDFFile(const std::shared_ptr<report::ReportRun>& run, const QString& path);

// Test seams. The file dialog: returns the chosen path or empty on Cancel.
extern std::function<QString(const QString& title, const QString& folder, const QString& proposed,
                             const QString& filter)> gPdfFileDialog;
// Printing on the default printer (tests see the pages instead).
extern std::function<void(const report::Document& document)> gPrintDocumentOverride;
// The PDF progress (0 to 1000) as it is shown; returning false cancels, as
// the progress bar's Cancel does.
extern std::function<bool(int progress)> gPdfProgressOverride;
// Layout creation (tests hand in fixture layouts); default CreateReportLayout.
extern std::function<std::unique_ptr<ReportFrame>(const QString& layoutName)> gReportLayoutFactory;
// The text file of output mode 5: the program folder + the executable's name + ".TXT".
QString TextOutputPath();
