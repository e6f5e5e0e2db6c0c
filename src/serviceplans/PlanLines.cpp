#include "serviceplans/PlanLines.h"
#include "forms/statements/ClientStored.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <chrono>
#include <span>
#include <thread>

using namespace platform;

namespace {

// How often a save broken off by a deadlock is made in all.
constexpr int kSaveAttempts = 3;


// A stored text; a column without a value shows as an empty box.
QString TextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// A table of plan lines: its name and the columns a line shows.
struct LineTable {
    QString name;
    QStringList columns;
};

const LineTable kRasi{QStringLiteral("RASI"),
                      {QStringLiteral("PersonResponsible"), QStringLiteral("PersonAuthority"),
                       QStringLiteral("PersonSupport"), QStringLiteral("PersonInformed")}};
const LineTable kMilestones{QStringLiteral("Milestones"), {QStringLiteral("Milestone"), QStringLiteral("MilestoneDate")}};

// The plan's rows of TABLE in Sequence order, read whole: the screen keeps
// what it shows in its own boxes, not in a set shared with another form.
Recordset PlanRows(const Session& session, const LineTable& table, const QString& socSecNo, int serviceId)
{
    Recordset rows;
    rows.Open(QStringLiteral("SELECT Sequence, %1 FROM %2 WHERE SocSecNo=? AND ServiceID=? ORDER BY Sequence")
                  .arg(table.columns.join(QStringLiteral(", ")), table.name),
              session.Data(), adOpenStatic, adLockReadOnly, {socSecNo, serviceId});
    return rows;
}

// A milestone's stored date as the tab shows it.
QString ShownDate(const QVariant& stored) { return FormatDateValue(stored); }

// A line's values as the tab shows them, the way two lines are compared.
QStringList Shown(const RasiLine& line) { return {line.responsible, line.authority, line.support, line.informed}; }
QStringList Shown(const MilestoneLine& line) { return {line.milestone, FormatDateValue(line.date)}; }

// A typed completion date as stored: the date, or no value when the box is
// empty or holds no date.
QVariant StoredDate(const QString& typed)
{
    const QDate date = ParseUsDate(FormatDateValue(typed));
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// One place of the tab whose line changed: what it showed when read (and
// under which Sequence, when it showed a stored line) and what it holds now.
struct ChangedPlace {
    std::optional<int> sequence;
    int newSequence = 0;  // for a place that showed no stored line
    QStringList read;
    QStringList typed;
    QVariantList values;  // the typed line as stored
    bool filled = false;
};

// The Sequence a filled place without a stored line is added under. The
// stored lines fill the places from the first on, so the new line follows
// the last of them, as many places further as it stands after it: the
// place's own number while the stored lines are numbered from 0. The same
// place gets the same number at every workstation that read the same lines.
int NewSequence(std::span<const std::optional<int>> sequences, int place)
{
    int shown = 0;
    std::optional<int> last;
    for (const std::optional<int>& sequence : sequences)
        if (sequence) {
            ++shown;
            last = sequence;
        }
    return place + (last ? std::max(0, *last + 1 - shown) : 0);
}

QList<ChangedPlace> ChangedRasi(const PlanLines& read, const PlanLines& typed)
{
    QList<ChangedPlace> changed;
    for (int k = 0; k < static_cast<int>(typed.rasi.size()); ++k) {
        const RasiLine& line = typed.rasi[k];
        const std::optional<int> sequence = read.rasiSequence[k];
        const bool filled = !Shown(line).join(QString()).isEmpty();
        if ((sequence && line == read.rasi[k]) || (!sequence && !filled))
            continue;
        changed << ChangedPlace{sequence, NewSequence(read.rasiSequence, k), Shown(read.rasi[k]), Shown(line),
                                {line.responsible, line.authority, line.support, line.informed}, filled};
    }
    return changed;
}

QList<ChangedPlace> ChangedMilestones(const PlanLines& read, const PlanLines& typed)
{
    QList<ChangedPlace> changed;
    for (int k = 0; k < static_cast<int>(typed.milestones.size()); ++k) {
        const MilestoneLine& line = typed.milestones[k];
        const std::optional<int> sequence = read.milestoneSequence[k];
        const bool filled = !line.milestone.isEmpty();  // a date without its milestone is not kept
        if ((sequence && Shown(line) == Shown(read.milestones[k])) || (!sequence && !filled))
            continue;
        changed << ChangedPlace{sequence, NewSequence(read.milestoneSequence, k), Shown(read.milestones[k]),
                                Shown(line), {line.milestone, StoredDate(line.date)}, filled};
    }
    return changed;
}

DataError SavedElsewhere()
{
    return DataError(err::RowChangedByOther,
                     QStringLiteral("A line of the plan was changed, added or removed at another workstation after it "
                                    "was read, so these changes were not saved."),
                     QStringLiteral("PlanLines"));
}

// The plan's lines of TABLE as stored now, by Sequence, each as the tab
// would show it; read so that no other workstation changes them until the
// transaction ends.
QMap<int, QStringList> LinesNow(Connection& connection, const LineTable& table, const QString& socSecNo, int serviceId)
{
    Recordset rows;
    rows.Open(connection.LockingRead(table.name, QStringLiteral("SELECT Sequence, %1 FROM %2 WHERE SocSecNo=? AND ServiceID=?")
                                                     .arg(table.columns.join(QStringLiteral(", ")), table.name)),
              connection, adOpenStatic, adLockReadOnly, {socSecNo, serviceId});
    QMap<int, QStringList> lines;
    for (; !rows.Eof(); rows.MoveNext()) {
        QStringList shown;
        for (int c = 1; c < rows.FieldCount(); ++c)
            shown << (table.columns[c - 1] == QLatin1String("MilestoneDate") ? ShownDate(rows.Value(c)) : TextOf(rows.Value(c)));
        lines.insert(rows.Value(0).toInt(), shown);
    }
    return lines;
}

// Writes the changed places of TABLE, each by its key, after checking that
// no other workstation saved its line since it was read.
void WriteChanged(Connection& connection, const LineTable& table, const QList<ChangedPlace>& places,
                  const QString& socSecNo, int serviceId, long enteredBy)
{
    if (places.isEmpty())
        return;
    const QMap<int, QStringList> now = LinesNow(connection, table, socSecNo, serviceId);
    const QVariantList stamp{Today(), static_cast<qlonglong>(enteredBy)};
    const QString key = QStringLiteral(" WHERE SocSecNo=? AND ServiceID=? AND Sequence=?");
    for (const ChangedPlace& place : places) {
        if (!place.sequence) {
            if (now.contains(place.newSequence))
                throw SavedElsewhere();
            try {
                connection.Execute(QStringLiteral("INSERT INTO %1 (SocSecNo, ServiceID, Sequence, %2, EntryDate, EnteredBy) "
                                                  "VALUES (?, ?, ?, %3?, ?)")
                                       .arg(table.name, table.columns.join(QStringLiteral(", ")),
                                            QStringLiteral("?, ").repeated(table.columns.size())),
                                   QVariantList{socSecNo, serviceId, place.newSequence} + place.values + stamp);
            } catch (const DataError& e) {
                if (e.Number() == err::DuplicateKey)
                    throw SavedElsewhere();
                throw;
            }
            continue;
        }
        const QVariantList row{socSecNo, serviceId, *place.sequence};
        if (!now.contains(*place.sequence) || now.value(*place.sequence) != place.read)
            throw SavedElsewhere();
        if (!place.filled) {
            connection.Execute(QStringLiteral("DELETE FROM ") + table.name + key, row);
            continue;
        }
        QStringList sets;
        QVariantList values;
        for (int c = 0; c < table.columns.size(); ++c)
            if (place.typed[c] != place.read[c]) {
                sets << table.columns[c] + QStringLiteral("=?");
                values << place.values[c];
            }
        connection.Execute(QStringLiteral("UPDATE %1 SET %2, EntryDate=?, EnteredBy=?").arg(table.name, sets.join(QStringLiteral(", ")))
                               + key,
                           values + stamp + row);
    }
}

} // namespace

PlanLines ReadPlanLines(const Session& session, const QString& socSecNo, int serviceId)
{
    PlanLines lines;
    Recordset rasi = PlanRows(session, kRasi, socSecNo, serviceId);
    for (; !rasi.Eof(); rasi.MoveNext()) {
        // The rows fill the places from the first on, whatever their Sequence.
        if (const int k = lines.rasiStored++; k < static_cast<int>(lines.rasi.size())) {
            lines.rasi[k] = {TextOf(rasi.Value(1)), TextOf(rasi.Value(2)), TextOf(rasi.Value(3)), TextOf(rasi.Value(4))};
            lines.rasiSequence[k] = rasi.Value(0).toInt();
        }
    }
    Recordset milestones = PlanRows(session, kMilestones, socSecNo, serviceId);
    for (; !milestones.Eof(); milestones.MoveNext()) {
        if (const int k = lines.milestonesStored++; k < static_cast<int>(lines.milestones.size())) {
            lines.milestones[k] = {TextOf(milestones.Value(1)), ShownDate(milestones.Value(2))};
            lines.milestoneSequence[k] = milestones.Value(0).toInt();
        }
    }
    return lines;
}

void SavePlanLines(const Session& session, const QString& socSecNo, int serviceId, const PlanLines& read, const PlanLines& typed, long enteredBy)
{
    const QList<ChangedPlace> rasi = ChangedRasi(read, typed);
    const QList<ChangedPlace> milestones = ChangedMilestones(read, typed);
    if (rasi.isEmpty() && milestones.isEmpty())
        return;  // nothing changed: nothing is written, no stamp moves
    Connection& connection = session.Data();
    for (int attempt = 1;; ++attempt) {
        // Two workstations saving the same plan wait for each other; a
        // failure leaves the lines as they were.
        connection.BeginTrans();
        try {
            RequireStoredClient(connection, socSecNo);  // no lines for a client deleted meanwhile
            WriteChanged(connection, kRasi, rasi, socSecNo, serviceId, enteredBy);
            WriteChanged(connection, kMilestones, milestones, socSecNo, serviceId, enteredBy);
            connection.CommitTrans();
            return;
        } catch (const DataError& e) {
            if (connection.InTransaction())
                connection.RollbackTrans();
            // The server broke a deadlock with another workstation saving the
            // same plan (at once, without waiting): the whole save is made
            // again, after a moment of this workstation's own.
            if (e.Number() != err::WriteConflict || attempt == kSaveAttempts)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(1, 5 * attempt + 2)));
        } catch (...) {
            if (connection.InTransaction())
                connection.RollbackTrans();
            throw;
        }
    }
}
