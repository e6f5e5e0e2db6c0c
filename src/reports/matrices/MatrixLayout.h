#pragma once

#include "reports/base/ReportFrame.h"

#include <QList>
#include <vector>

// What the two service matrices share: one row per client numbered in print
// order, an "X" in each mark column in which the client had a note of that
// kind, the number of marked clients under each mark column in the totals
// row, and the name line of the report header ("Name: " and the provider of
// the notes, when the query gives one). A query that cannot be run ends the
// run with its error (message and run log, by report building), never with
// "Nothing to report".
class MatrixLayout : public ReportFrame {
public:
    // A mark column: the detail cell and the total under it.
    struct MarkColumn {
        QString cell;
        QString total;
    };

    MatrixLayout(const QString& name, QList<MarkColumn> marks);

    void Format(report::Section& section) override;

    // The number of clients marked in each mark column so far, in the order given.
    const std::vector<int>& MarkedClients() const { return m_marked; }

protected:
    void OwnReportStart() override;

private:
    QList<MarkColumn> m_marks;
    std::vector<int> m_marked;
};

namespace matrix {
// The light grey of the column heads, the totals and the empty cells.
QColor Grey();
// The name line right of the period, from LEFT to the right edge WIDTH.
void AddNameLine(report::Section& header, double left, double width, double top);
} // namespace matrix
