/*
 * Lays out the portrait placement matrix from a single table that describes the whole row, the
 * line number and the names included. The constructor passes the mark columns to MatrixLayout,
 * then walks the table once for heads and detail cells and once more for the totals. Whether an
 * entry has a field and a total decides how its cell is aligned, set and formatted.
 */
#include "reports/matrices/rptSPLMatrix.h"

using namespace report;
using matrix::Grey;

namespace {
constexpr double kWidth = 10800;     // portrait letter with 720 side margins
constexpr double kTableEnd = 8280;
constexpr double kRow = 270;

struct Column {
    const char* cell;
    const char* field;
    const char* head;
    const char* total;
    double left;
    double width;
};

// Each left is the left before it plus that column's width, and the last column ends at 7380 + 900
// = 8280, which is kTableEnd. Changing one width therefore means moving every later left and
// kTableEnd too. A null field leaves the cell unbound, and a null total keeps the column out of
// the marks.
const Column kColumns[] = {
    {"txtRecord", nullptr, "Line", nullptr, 0, 900},
    {"txtLastName", "ClientLastName", "LAST NAME", nullptr, 900, 1890},
    {"txtFirstName", "ClientFirstName", "FIRST NAME", nullptr, 2790, 1890},
    {"txtCSC", "TotCSC", "CSC", "txtTotCSC", 4680, 900},
    {"txtFFSRet", "TotFFS", "FFS", "txtTotFFSRet", 5580, 900},
    {"txtJob_Retention", "TotJobRetention", "Job Ret", "txtTotJob_Retention", 6480, 900},
    {"txtPlaced_Retained", "TotPlacedRetained", "PLD", "txtTotPlaced_Retained", 7380, 900},
};

QString S(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

QList<MatrixLayout::MarkColumn> Marks()
{
    QList<MatrixLayout::MarkColumn> marks;
    for (const Column& c : kColumns)
        if (c.total)
            marks.append({S(c.cell), S(c.total)});
    return marks;
}
} // namespace

rptSPLMatrix::rptSPLMatrix() : MatrixLayout(kName.toString(), Marks())
{
    Section* header = SetReportHeader(2070);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    Ctl(QStringLiteral("lblReportHeader")).width = 10710;
    AddPeriodLabel(*header, kWidth, 0, 1620);
    Ctl(QStringLiteral("lblReportPeriod")).width = 8370;
    matrix::AddNameLine(*header, 8370, 10710, 1620);
    Ctl(QStringLiteral("txtAssignedTo")).align = HAlign::Right;
    header->AddLine(QStringLiteral("Line5"), 0, 1980, kWidth, 1980, 30);

    Section* head = SetPageHeader(kRow);
    head->AddShape(QStringLiteral("shpHeads"), 0, 0, kTableEnd, kRow, Grey(), true);
    Section* detail = SetDetail(kRow);
    for (const Column& c : kColumns) {
        // Dropping the first three letters turns txtCSC into lblCSC and shpCSC, so a cell name in
        // the table needs a prefix of that length.
        head->AddLabel(QStringLiteral("lbl") + S(c.cell).mid(3), S(c.head), c.left, 15, c.width, kRow - 15,
                       Arial(10, true), HAlign::Center);
        // Framed cells, the names a little inside their frames.
        const bool name = c.field && !c.total;
        // Only the two name columns have a field but no total. The line number has neither, so it
        // is centered like the marks but not bold.
        const double inset = name ? 60 : 0;
        detail->AddShape(QStringLiteral("shp") + S(c.cell).mid(3), c.left, 0, c.width, kRow, {}, true);
        Control* cell = detail->AddField(S(c.cell), S(c.field), c.left + inset, 30, c.width - inset, kRow - 30,
                                         Arial(9, !name && c.field), c.total ? QStringLiteral("#") : QString());
        cell->align = name ? HAlign::Left : HAlign::Center;
        if (name)
            cell->shrinkToFitSize = 7;  // smaller first, then wraps and the row grows
    }

    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);

    Section* footer = SetReportFooter(330);
    Control* band = footer->AddShape(QStringLiteral("shpTotals"), 0, 30, kTableEnd, kRow, Grey(), true);
    band->lineWidth = 15;
    // The caption ends at 900 + 3780 = 4680, the left edge of the first mark column, so it stands
    // directly before the totals.
    footer->AddLabel(QStringLiteral("lblTotals"), QStringLiteral("TOTALS:"), 900, 45, 3780, kRow - 15,
                     Arial(10, true), HAlign::Right);
    for (const Column& c : kColumns) {
        if (!c.total)
            continue;
        footer->AddField(S(c.total), {}, c.left, 45, c.width, kRow - 15, Arial(9, true))->align = HAlign::Center;
    }
}
