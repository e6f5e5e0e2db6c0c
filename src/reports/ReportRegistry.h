#pragma once

#include "state/ReportRequest.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ReportFrame;

// One registration row per report: its numbers, its layout, the statement it
// builds from the request, its page set-up and its period label. Where two
// reports share a layout but differ in what they select or how they break
// pages, each has a row of its own: no statement or layout asks which report
// number it runs for. A new
// report is one row here, one statement and one layout; the report catalogue
// in the control database stays what the report menu lists.

// How a report's period label is filled.
enum class PeriodLabel { None, Period, Month, Cleared, Own };

struct ReportRegistration {
    QList<int> numbers;
    QString layout;                                            // the layout's name, its class's kName
    std::unique_ptr<ReportFrame> (*makeLayout)() = nullptr;
    QString (*statement)(const ReportRequest&) = nullptr;      // none: the layout reads its own rows
    int orientation = 1;                                       // 1 portrait, 2 landscape
    int paper = 0;                                             // 0 the printer's default (letter), 5 legal
    int sideMargins = 720;                                     // left and right, twips
    PeriodLabel period = PeriodLabel::None;
    QStringList periodLabels;                                  // the labels the period text goes into
    QStringList clearedLabels;                                 // labels emptied
    QString (*ownPeriodText)(const ReportRequest&) = nullptr;  // the text of PeriodLabel::Own
    QString header;                                            // the report header; empty: the title
    int contractService = 0;                                   // the contract report's service, or 0
    bool newPageEachGroup = false;                             // each group of the layout's first level after
                                                               // the first starts a new page
};

// The registration of a report number, or nullptr for a number no row holds.
const ReportRegistration* FindReportRegistration(int reportNumber);
// Every registered report number, in order.
QList<int> ReportNumbers();
// The report's statement for the request, in the file-database dialect;
// empty for a report whose layout reads its own rows.
QString ReportSQL(const ReportRequest& request);
// The service whose goals a contract report prints (24: 1, 25: 2), else 0.
int ContractServiceOf(int reportNumber);

// Makes every registered layout known to report building by its name.
void RegisterReportLayouts();
