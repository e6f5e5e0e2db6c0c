/*
 * Turns a DataError caught by the lookup templates into a line in the run log and one warning
 * message, worded differently for a missing table, an environment failure and any other error.
 */
#include "clientforms/LookupForScreen.h"

#include "platform/data/Connection.h"
#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"
#include "services/RunLog.h"
#include "state/MessageState.h"

using namespace platform;

void TellLookupFailure(const DataError& error)
{
    // Logged first with source, number and description, because the message below may put plain
    // words in their place.
    WriteLog(error.Source() + QStringLiteral(": error ") + QString::number(error.Number()) + QStringLiteral(": ")
             + error.Description());
    const QString table = Connection::MissingTable(error);
    QString text;
    if (!table.isEmpty()) {
        text = QStringLiteral("The table '") + table + QStringLiteral("' is missing from the data database.") + vbCrLf
            + QStringLiteral("What this screen shows from it stays empty until it is restored.  Please contact "
                             "Information Services.");
    } else {
        // The brackets make the whole choice one operand, so the opening sentence stands before
        // either ending.
        text = QStringLiteral("Part of this screen could not be read from the data database.") + vbCrLf
            + (IsEnvironmentFailure(error) ? CauseInPlainWords(CauseOf(error))
                                           : QStringLiteral("Error ") + QString::number(error.Number()) + QStringLiteral(": ")
                       + error.Description());
    }
    Beep();
    ShowMessage(text, vbOKOnly | vbExclamation);
}
