/*
 * Lays out the landscape client matrix from one table of service columns. The constructor hands
 * the names of the mark cells and their totals to MatrixLayout, then adds the sections from the
 * report header down to the report footer. Heads, cells and totals take their place from a
 * column's index in that table, so they stay in line with each other when the table changes. The
 * shared helpers add the common header and footer controls first, and the constructor then adjusts
 * some of them by name.
 */
#include "reports/matrices/rptDCSMatrix.h"

#include <algorithm>
#include <iterator>
#include <tuple>

using namespace report;
using matrix::Grey;

namespace {
// Turned letter paper is 15840 wide at 1440 to the inch, and 15840 - 2 * 1080 = 13680.
constexpr double kWidth = 13680;       // landscape letter with 1080 side margins
constexpr double kHeadHeight = 1440;   // the page header with the slanted heads
constexpr double kRow = 270;
constexpr double kCell = 450;
constexpr double kFirstCell = 4950;
// The service area is 8010 wide from kFirstCell. Fifteen columns take 6750 of it and a grey filler
// the other 1260. Two more columns would still fit; a third would end at 4950 + 18 * 450 = 13050
// and make the filler's width negative.
constexpr double kLastCellEnd = 12960;

// With mark set, the names of cell and total go to MatrixLayout and the total stays unbound;
// without it, the total is bound to the cell's own field and summed.
struct Column {
    const char* cell;
    const char* field;
    const char* head;
    const char* total;
    bool mark;
};

// The service columns from left to right, each kCell wide from kFirstCell.
const Column kColumns[] = {
    {"txtCSC", "TotCSC", "CSC", "txtTotCSC", true},
    {"txtFFSRet", "TotFFS", "FFS", "txtTotFFSRet", true},
    {"txtEval", "TotEvaluation", "   Evaluation", "txtTotEval", true},
    {"txtStudent", "TotStudent", "Student", "txtTotStudent", true},
    {"txtJob_Retention", "TotJobRetention", "Job Retention", "txtTotJob_Retention", true},
    {"txtPlaced_Retained", "TotPlacedRetained", "Placed/Retained", "txtTotPlaced_Retained", true},
    {"txtEquipLoan", "TotEquipmentLoan", "Equipment Loan", "txtTotEquipLoan", true},
    {"txtOnSite", "TotOnSite", "On-Site", "txtTotOnSite", false},
    {"Field3", "TotOnsiteTraining", "On-Site Training", "txtTotOnsiteTraining", false},
    {"txtOST", "TotOST", "OST", "txtTotOST", true},
    {"txtContacts", "TotOSTContacts", "Contacts", "Field17", false},
    {"txtUnits", "TotOSTUnits", "Units", "Field18", false},
    {"txtEPJDP", "TotEPJDP", "EPJDP", "txtTotEPJDP", true},
    {"Field4", "TotEPJDPContacts", "Contacts", "Field21", false},
    {"Field5", "TotEPJDPUnits", "Units", "Field22", false},
};
constexpr int kColumnCount = int(std::size(kColumns));

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Runs in the constructor's initializer list, before any section exists, so it can pass on names
// only. The controls must later be added under exactly these names.
QList<MatrixLayout::MarkColumn> Marks()
{
    // Counted in the order CSC, FFS, Evaluation, Student, Job Retention,
    // Placed/Retained, Equipment Loan, OST, EPJDP: the order of the columns.
    QList<MatrixLayout::MarkColumn> marks;
    for (const Column& c : kColumns)
        if (c.mark)
            marks.append({S(c.cell), S(c.total)});
    return marks;
}

// Also used with i equal to kColumnCount, which gives the right edge of the last column: 4950 + 15
// * 450 = 11700, where the filler begins.
double CellLeft(int i)
{
    return kFirstCell + i * kCell;
}

void BuildPageHeader(Section& head)
{
    head.AddShape(QStringLiteral("shpRecordHead"), 810, 0, 360, kHeadHeight, Grey(), true);
    head.AddShape(QStringLiteral("shpLastNameHead"), 1170, 0, 1890, kHeadHeight, Grey(), true);
    head.AddShape(QStringLiteral("shpFirstNameHead"), 3060, 0, 1890, kHeadHeight, Grey(), true);
    head.AddShape(QStringLiteral("shpServiceHeads"), kFirstCell, 0, kLastCellEnd - kFirstCell, kHeadHeight, Grey(), true);
    for (const auto& [name, caption, left] : {std::tuple{"lblLastName", "LAST NAME", 1170.0},
                                              std::tuple{"lblFirstName", "FIRST NAME", 3060.0}}) {
        Control* l = head.AddLabel(S(name), S(caption), left, 0, 1890, kHeadHeight - 45, Arial(10, true), HAlign::Center);
        l->alignBottom = true;
    }
    // Each head rises at 45 degrees inside its column, between lines drawn
    // at 45 degrees from the column boundaries: 10-point text starting 360
    // right of the column's left edge keeps clear of both lines.
    const double rise = kHeadHeight - 90;
    // There is one line more than there are columns, because the last column needs a line on its
    // right as well.
    for (int i = 0; i <= kColumnCount; ++i) {
        const double x = CellLeft(i);
        // Cuts a line that would pass the end of the area, by the same amount across and up, so it
        // keeps its 45 degrees. The first line runs from (4950, 1440) to (6300, 90); the last
        // starts at 11700 with 1260 left and stops at (12960, 180).
        const double run = std::min(rise, kLastCellEnd - x);
        head.AddLine(QStringLiteral("lnHead%1").arg(i + 1), x, kHeadHeight, x + run, kHeadHeight - run, 15);
    }
    for (int i = 0; i < kColumnCount; ++i) {
        Control* l = head.AddLabel(QStringLiteral("lblHead%1").arg(i + 1), S(kColumns[i].head), CellLeft(i) + 360, 0,
                                   rise, kHeadHeight - 60, Arial(10, true));
        l->angle = 45;
        l->wordWrap = false;
    }
}

void BuildDetail(Section& d)
{
    // Framed cells, the text a little inside its frame.
    auto cell = [&](const QString& name, const QString& field, double left, double width, const Font& font,
                    HAlign align, const QString& format) {
        d.AddShape(QStringLiteral("shp") + name, left, 0, width, kRow, {}, true);
        // Only left-aligned text needs the inset: a last name's frame starts at 1170 and is 1890
        // wide, its text starts at 1230 and is 1830 wide.
        const double inset = align == HAlign::Left ? 60 : 0;
        Control* c = d.AddField(name, field, left + inset, 30, width - inset, kRow - 30, font, format);
        c->align = align;
        return c;
    };
    cell(QStringLiteral("txtRecord"), {}, 810, 360, Arial(8), HAlign::Center, {});
    // A long name is set smaller first, then wraps and the row grows.
    cell(QStringLiteral("txtLastName"), QStringLiteral("ClientLastName"), 1170, 1890, Arial(9), HAlign::Left, {})
        ->shrinkToFitSize = 7;
    cell(QStringLiteral("txtFirstName"), QStringLiteral("ClientFirstName"), 3060, 1890, Arial(9), HAlign::Left, {})
        ->shrinkToFitSize = 7;
    for (int i = 0; i < kColumnCount; ++i)
        cell(S(kColumns[i].cell), S(kColumns[i].field), CellLeft(i), kCell, Arial(9, kColumns[i].mark), HAlign::Center,
             QStringLiteral("#"));
    Control* rest = d.AddField(QStringLiteral("Field2"), {}, CellLeft(kColumnCount), 0,
                               kLastCellEnd - CellLeft(kColumnCount), kRow, Arial(9));
    rest->backColor = Grey();
    rest->border = true;
}

void BuildReportFooter(Section& f)
{
    f.AddLine(QStringLiteral("Line3"), 810, 0, kLastCellEnd, 0, 30);
    Control* caption = f.AddLabel(QStringLiteral("lblTotals"), QStringLiteral("TOTALS:"), 810, 60, kFirstCell - 810, 540,
                                  Arial(10, true), HAlign::Right);
    caption->backColor = Grey();
    caption->border = true;
    // Totals sit 900 wide under their columns, on an upper and a lower line
    // by turns, since a column is narrower than its total.
    for (int i = 0; i < kColumnCount; ++i) {
        // Totals on the same line belong to columns 900 apart, so they touch without overlapping:
        // the first runs from 4725 to 5625, where the third begins.
        const double top = i % 2 == 0 ? 60 : 330;
        // A mark column counts clients, which a sum over its field would not give: a client with
        // three CSC notes is one marked client but would add 3.
        Control* t = f.AddField(S(kColumns[i].total), kColumns[i].mark ? QString() : S(kColumns[i].field),
                                CellLeft(i) + kCell / 2 - 450, top, 900, 270, Arial(9, true));
        t->align = HAlign::Center;
        if (!kColumns[i].mark)
            t->summaryType = SummaryType::GrandTotal;
    }
    Control* rest = f.AddField(QStringLiteral("Field19"), {}, CellLeft(kColumnCount), 60,
                               kLastCellEnd - CellLeft(kColumnCount), 540, Arial(9));
    rest->backColor = Grey();
    rest->border = true;
}

} // namespace

rptDCSMatrix::rptDCSMatrix() : MatrixLayout(kName.toString(), Marks())
{
    Section* header = SetReportHeader(2070);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    AddPeriodLabel(*header, kWidth, 0, 1620);
    // Ctl looks a control up by name, so this has to come after AddPeriodLabel. The name line
    // below gets the same 11340; change the two together.
    Ctl(QStringLiteral("lblReportPeriod")).width = 11340;
    matrix::AddNameLine(*header, 11340, kWidth, 1620);
    Ctl(QStringLiteral("txtAssignedTo")).align = HAlign::Right;
    header->AddLine(QStringLiteral("Line5"), 0, 1980, kWidth, 1980, 30);

    BuildPageHeader(*SetPageHeader(kHeadHeight));
    BuildDetail(*SetDetail(kRow));

    Section* footer = SetPageFooter(540);
    AddPageFooter(*footer, kWidth, 90, 270);
    Control& pageNumber = Ctl(QStringLiteral("lblPageNumber"));
    // The right edge of the page number lands at 7200, where the page count starts, so the two
    // stay side by side whatever the label's width.
    pageNumber.left = 7200 - pageNumber.width;
    Control& pageCount = Ctl(QStringLiteral("txtPageCount"));
    pageCount.left = 7200;
    pageCount.width = 540;

    BuildReportFooter(*SetReportFooter(690));
}
