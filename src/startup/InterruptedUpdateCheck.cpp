#include "startup/InterruptedUpdateCheck.h"

#include "databases/ConnectStrings.h"
#include "databases/InterruptedUpdate.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "services/CloseDatabases.h"
#include "services/RunLog.h"
#include "services/VersionInfo.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "startup/UpdateProgressWindow.h"

#include <QScopedValueRollback>

namespace {

// The version this program stamps when the update recorded none.
// As the server installation stamps it: major.minor.revision without padding.
QString ThisVersion()
{
    const qint32 release = ParseVersionNumber(ProgramVersionText());
    return QStringLiteral("%1.%2.%3").arg(release / 1000000).arg(release % 1000000 / 10000).arg(release % 10000);
}

QString WhatHappened(const InterruptedUpdate& found)
{
    QString text = QStringLiteral("An update of the shared database '") + found.live + QStringLiteral("' was cut short");
    const QString made = DescribeBackup(found.backup);
    const QString when = made.isEmpty() ? QString() : QStringLiteral(" (") + made + u')';
    if (found.kind == InterruptedUpdate::Kind::DatabaseAside)
        return text + QStringLiteral(": the database ") + (found.liveMissing ? QStringLiteral("is missing") : QStringLiteral("is empty"))
            + QStringLiteral(" under its own name and whole under the backup name '") + found.backup + u'\'' + when + u'.';
    text += QStringLiteral(" and no update is running: the database is whole, but every workstation is refused "
                           "until the update is finished or undone.");
    if (!found.backup.isEmpty())
        text += QStringLiteral(" Its backup is '") + found.backup + u'\'' + when + u'.';
    return text;
}

} // namespace

void CheckInterruptedUpdate()
{
    // Only a file database has files an update can leave behind.
    if (!ParseDBConnect(gDataConnect, QStringLiteral("Server=")).isEmpty())
        return;
    const QString live = ParseDBConnect(gDataConnect, QStringLiteral("Data Source="));
    if (live.isEmpty())
        return;
    const InterruptedUpdate found = [&] {
        // A database another workstation holds at this moment is in use, not
        // left by an update: no wait here; the opening that follows tells
        // the user of the wait.
        const QScopedValueRollback glance(platform::Connection::BusyTimeoutMs, 300);
        return FindInterruptedUpdate(live, gDataDBPassword);
    }();
    if (found.kind == InterruptedUpdate::Kind::None)
        return;
    const QString happened = WhatHappened(found);
    WriteLog(happened);
    const int answer = ShowMessage(happened + vbCrLf + vbCrLf + QStringLiteral("An administrator may finish the update or undo it.")
                                  + vbCrLf + QStringLiteral("Respond 'YES' to finish the update") + vbCrLf
                                  + QStringLiteral("Respond 'NO' to undo it and put back the database as it was before")
                                  + vbCrLf + QStringLiteral("Respond 'CANCEL' to exit the program"),
                              vbYesNoCancel | vbExclamation | vbDefaultButton3);
    if (answer != vbYes && answer != vbNo)
        EndProgram(0);
    const bool finish = answer == vbYes;
    try {
        UpdateProgressWindow progress(finish ? QStringLiteral("Finishing the update of the shared database '") + found.live + u'\''
                                             : QStringLiteral("Undoing the update of the shared database '") + found.live + u'\'');
        if (finish)
            FinishInterruptedUpdate(found, gDataDBPassword, ThisVersion(), progress.Steps());
        else
            UndoInterruptedUpdate(found, gDataDBPassword, ThisVersion(), progress.Steps());
    } catch (const platform::DataError& e) {
        ShowMessage((finish ? QStringLiteral("The update could not be finished: ") : QStringLiteral("The update could not be undone: "))
                   + e.Description() + vbCrLf + QStringLiteral("Please contact Information Services."),
               vbOKOnly | vbCritical);
        EndProgram(0);
    }
    const QString done = finish ? QStringLiteral("The update of the shared database was finished.")
                                : QStringLiteral("The update of the shared database was undone.");
    WriteLog(done);
    ShowMessage(done, vbOKOnly | vbInformation);
}
