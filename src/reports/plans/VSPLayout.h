#pragma once

#include "reports/base/ReportFrame.h"
#include "reports/plans/VSPRows.h"

#include <optional>

// What the four service-plan printouts share: the page furniture, the common
// plan part at the top of the detail and the service agreement at its end
// (sub-reports created afresh for each plan row), and the rules that turn
// the plan row's coded numbers into ticked boxes. A plan layout lists its own
// rows between the two and sets its computed marks in SetMarks.
class VSPLayout : public ReportFrame {
public:
    void Format(report::Section& section) override;

    // The plan table the layout prints ("VSPEPJDP", "VSPCAST", ...).
    const QString& PlanTable() const { return m_planTable; }

protected:
    VSPLayout(const QString& name, const QString& planTable);

    // The detail's rows after the common plan part and the heading of the
    // service delivery model; EndDetail adds the service agreement.
    vsp::Rows BeginDetail();
    void EndDetail(vsp::Rows& rows);

    // The layout's own computed marks, from the current plan row.
    virtual void SetMarks() {}

    // A coded column's number; none when it is NULL or not a number.
    std::optional<int> Code(const QString& column) const;
    void Tick(const QString& control, bool ticked) { Ctl(control).checked = ticked; }

    // The eight vocational skills strategies: a box per strategy with its
    // "During" and "Before" boxes, and the other-strategy text.
    void AddStrategyRows(vsp::Rows& rows);
    void SetStrategies();
    // "Meet with Client:" and its three intervals.
    void AddMeetingRow(vsp::Rows& rows);
    void SetMeetingInterval();
    // The level word of a computer-skills level column.
    void SetLevelText(const QString& control, const QString& column);

private:
    QString m_planTable;
};
