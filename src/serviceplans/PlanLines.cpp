#include "serviceplans/PlanLines.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"

#include <QDate>
#include <QRandomGenerator>

#include <chrono>
#include <thread>

using namespace platform;

namespace {

// How often a save broken off by a deadlock is made in all.
constexpr int kRewriteAttempts = 3;

Connection& DataConnection()
{
    if (!gDataConnection || !gDataConnection->IsOpen())
        throw DataError(err::ObjectNotSet, QStringLiteral("The data connection is not open"));
    return *gDataConnection;
}

// A stored text; a column without a value shows as an empty box.
QString TextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// The plan's rows of TABLE in Sequence order, read whole: the screen keeps
// what it shows in its own boxes, not in a set shared with another form.
Recordset PlanRows(const QString& columns, const QString& table, const QString& socSecNo, int serviceId)
{
    Recordset rows;
    rows.Open(QStringLiteral("SELECT %1 FROM %2 WHERE SocSecNo=? AND ServiceID=? ORDER BY Sequence").arg(columns, table),
              DataConnection(), adOpenStatic, adLockReadOnly, {socSecNo, serviceId});
    return rows;
}

bool Filled(const RasiLine& line)
{
    return !line.responsible.isEmpty() || !line.authority.isEmpty() || !line.support.isEmpty()
        || !line.informed.isEmpty();
}

// A typed completion date as stored: the date, or no value when the box is
// empty or holds no date.
QVariant StoredDate(const QString& typed)
{
    const QDate date = ParseUsDate(FormatDateValue(typed));
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

void WriteLines(Connection& connection, const QString& socSecNo, int serviceId, const PlanLines& lines,
                long enteredBy)
{
    const QVariantList plan{socSecNo, serviceId};
    const QDate today = QDate::currentDate();
    connection.Execute(QStringLiteral("DELETE FROM RASI WHERE SocSecNo=? AND ServiceID=?"), plan);
    for (int k = 0; k < static_cast<int>(lines.rasi.size()); ++k) {
        const RasiLine& line = lines.rasi[k];
        if (!Filled(line))
            continue;
        connection.Execute(QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, "
                                          "PersonAuthority, PersonSupport, PersonInformed, EntryDate, EnteredBy) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {socSecNo, serviceId, k, line.responsible, line.authority, line.support, line.informed,
                            today, static_cast<qlonglong>(enteredBy)});
    }
    connection.Execute(QStringLiteral("DELETE FROM Milestones WHERE SocSecNo=? AND ServiceID=?"), plan);
    for (int k = 0; k < static_cast<int>(lines.milestones.size()); ++k) {
        const MilestoneLine& line = lines.milestones[k];
        if (line.milestone.isEmpty())
            continue;  // a date without its milestone is not kept
        connection.Execute(QStringLiteral("INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, "
                                          "MilestoneDate, EntryDate, EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {socSecNo, serviceId, k, line.milestone, StoredDate(line.date), today,
                            static_cast<qlonglong>(enteredBy)});
    }
}

} // namespace

PlanLines ReadPlanLines(const QString& socSecNo, int serviceId)
{
    PlanLines lines;
    Recordset rasi = PlanRows(QStringLiteral("PersonResponsible, PersonAuthority, PersonSupport, PersonInformed"),
                              QStringLiteral("RASI"), socSecNo, serviceId);
    for (; !rasi.Eof(); rasi.MoveNext()) {
        // The rows fill the places from the first on, whatever their Sequence.
        if (lines.rasiStored < static_cast<int>(lines.rasi.size()))
            lines.rasi[lines.rasiStored] = {TextOf(rasi.Value(0)), TextOf(rasi.Value(1)), TextOf(rasi.Value(2)),
                                            TextOf(rasi.Value(3))};
        ++lines.rasiStored;
    }
    Recordset milestones = PlanRows(QStringLiteral("Milestone, MilestoneDate"), QStringLiteral("Milestones"),
                                    socSecNo, serviceId);
    for (; !milestones.Eof(); milestones.MoveNext()) {
        if (lines.milestonesStored < static_cast<int>(lines.milestones.size()))
            lines.milestones[lines.milestonesStored] = {TextOf(milestones.Value(0)),
                                                        FormatDateValue(milestones.Value(1))};
        ++lines.milestonesStored;
    }
    return lines;
}

void RewritePlanLines(const QString& socSecNo, int serviceId, const PlanLines& lines, long enteredBy)
{
    Connection& connection = DataConnection();
    for (int attempt = 1;; ++attempt) {
        // Two workstations saving the same plan wait for each other instead
        // of mixing their lines; a failure leaves the lines as they were.
        connection.BeginTrans();
        try {
            WriteLines(connection, socSecNo, serviceId, lines, enteredBy);
            connection.CommitTrans();
            return;
        } catch (const DataError& e) {
            if (connection.InTransaction())
                connection.RollbackTrans();
            // The server broke a deadlock with another workstation saving the
            // same plan (at once, without waiting): the whole save is made
            // again, after a moment of this workstation's own.
            if (e.Number() != err::WriteConflict || attempt == kRewriteAttempts)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(1, 5 * attempt + 2)));
        } catch (...) {
            if (connection.InTransaction())
                connection.RollbackTrans();
            throw;
        }
    }
}
