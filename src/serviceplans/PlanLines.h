#pragma once

#include <QString>

#include <array>
#include <optional>

class Session;

// A plan's RASI lines and milestones as the RASI tab holds them: four lines
// of who is responsible, who has the authority, who will provide support and
// who needs to be informed, and three milestones, each with the date by
// which it is to be completed. The lines belong to a client and a plan; a
// stored line is known by its Sequence.
struct RasiLine {
    QString responsible;
    QString authority;
    QString support;
    QString informed;
    bool operator==(const RasiLine&) const = default;
};

struct MilestoneLine {
    QString milestone;
    QString date;  // "MM/DD/YYYY", or empty for none
};

struct PlanLines {
    std::array<RasiLine, 4> rasi;
    std::array<MilestoneLine, 3> milestones;
    // The Sequence of the stored line each place shows; none for a place
    // that shows no stored line (as typed lines have).
    std::array<std::optional<int>, 4> rasiSequence;
    std::array<std::optional<int>, 3> milestoneSequence;
    // How many rows the plan has stored; more than the places above means the
    // screen shows the first ones and says that more are stored.
    int rasiStored = 0;
    int milestonesStored = 0;
};

// The plan's lines as stored, filling the places from the first on in
// Sequence order, and how many of each are stored. A failure of the
// database is raised to the caller as a platform::DataError.
PlanLines ReadPlanLines(const Session& session, const QString& socSecNo, int serviceId);

// Writes back the lines of `typed` that differ from the lines `read` showed
// in the same places, each by its key, in one transaction; the lines the
// places do not show and the lines left alone keep their Sequence and stamp.
// A changed line that was stored is updated (its changed columns) or, no
// longer filled, deleted; a filled line in a place that showed none is
// added with a Sequence after the stored line shown before it (the place's
// own number while the stored lines are numbered from 0). A line counts as
// filled when any of its boxes holds text, blanks included; a milestone when
// its text does, and its date is kept only when it is one. Each written line
// is stamped with today and the user.
//
// Every stored line that is written must still hold what `read` showed, and
// a place's new Sequence must still be free: otherwise another workstation
// saved the line since, nothing is written and platform::DataError
// RowChangedByOther is raised. Any other failure of the database is raised
// as well, and the plan keeps the lines it had.
void SavePlanLines(const Session& session, const QString& socSecNo, int serviceId, const PlanLines& read, const PlanLines& typed,
                   long enteredBy);
