#pragma once

#include <QString>

#include <array>

// A plan's RASI lines and milestones as the RASI tab holds them: four lines
// of who is responsible, who has the authority, who will provide support and
// who needs to be informed, and three milestones, each with the date by
// which it is to be completed. The lines belong to a client and a plan.
struct RasiLine {
    QString responsible;
    QString authority;
    QString support;
    QString informed;
};

struct MilestoneLine {
    QString milestone;
    QString date;  // "MM/DD/YYYY", or empty for none
};

struct PlanLines {
    std::array<RasiLine, 4> rasi;
    std::array<MilestoneLine, 3> milestones;
    // How many rows the plan has stored; more than the places above means the
    // screen shows the first ones and says that more are stored.
    int rasiStored = 0;
    int milestonesStored = 0;
};

// The plan's lines as stored, filling the places from the first on in
// Sequence order, and how many of each are stored. A failure of the
// database is raised to the caller as a platform::DataError.
PlanLines ReadPlanLines(const QString& socSecNo, int serviceId);

// Replaces all of the plan's lines by the filled ones of `lines` (a line
// counts as filled when any of its boxes holds text, blanks included; a
// milestone when its text does, and its date is kept only when it is one),
// each stamped with today and the user, in one transaction: either every
// line is replaced or the plan keeps the lines it had (the failure is raised
// to the caller as a platform::DataError).
void RewritePlanLines(const QString& socSecNo, int serviceId, const PlanLines& lines, long enteredBy);
