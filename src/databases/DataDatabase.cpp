#include "databases/DataDatabase.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/IntakeRecordsets.h"
#include "platform/data/DataError.h"
#include "platform/system/MessageBox.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "databases/ConnectStrings.h"

#include <QFileInfo>

using namespace platform;

namespace {
void RenewSharedRecordsets()
{
    for (Recordset* rs : {&gUsersRecordset, &gAuthorizationRecordset, &gCaseNotesRecordset,
                          &gCounselorsRecordset, &gDistrictsRecordset, &gBranchesRecordset, &gPhotoReleaseRecordset})
        *rs = Recordset();
    gIntakeRecordset = std::make_unique<Recordset>();
    gIncomeRecordset.reset();
    gEmployersRecordset.reset();
    gTechnologyRecordset.reset();
}
}

long rtnOpenDatabase()
{
    try {
        SetSQLGlobals();
        // The new connection replaces the old one only once it is open.
        auto connection = std::make_unique<Connection>();
        connection->ConnectionTimeout = 30;
        connection->Open(gDataConnect);
        RenewSharedRecordsets();
        gDataConnection = std::move(connection);
        ReadServerINI();
        return 0;
    } catch (const DataError& e) {
        gMessageText = e.Description() + vbCrLf + QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program");
        gLastAnswer = MsgBox(gMessageText, vbOKCancel | vbExclamation, gScreenTitle);
        if (gLastAnswer == vbCancel)
            TerminatedByUser(2);
        return e.Number();
    }
}


void ReadServerINI()
{
    if (!gDataConnection)
        return;
    try {
        Recordset rs;
        rs.Open(QStringLiteral("INIFile"), *gDataConnection, adOpenStatic, adLockReadOnly);
        if (!rs.Eof()) {
            rs.MoveFirst();
            const QVariant version = rs.Value(QStringLiteral("Version"));
            if (!version.isNull())
                gDatabaseVersion = version.toString();
        }
    } catch (const DataError&) {
        // No settings row or no version: the version shown stays as it was.
    }
    // The date beside the version: the day the shared database file last changed.
    const QString file = ParseDBConnect(gDataConnect, QStringLiteral("Data Source="));
    const QFileInfo info(file);
    gDatabaseDate = info.isFile() ? info.lastModified().toString(QStringLiteral("MM/dd/yy")) : QString();
    SetDatabaseLabel(0, QStringLiteral("Server Database Location:"));
    SetDatabaseLabel(1, gDatabaseFolder.toUpper());
}

