/*
 * Reports a failed lookup on a screen and keeps what a later save must know about it.
 * TellLookupFailure logs the failure, then shows a message unless the same cause was already told
 * on that screen. Two further records serve saving: a mark on each list that could not be read,
 * and a count of the saves in progress, which LookupStopsTheSave consults. All of this state is
 * shared without a lock.
 */
#include "forms/controls/LookupFailure.h"

#include "platform/data/connection/Connection.h"
#include "platform/system/MessageBox.h"
#include "platform/system/WindowHooks.h"
#include "services/RunLog.h"
#include "state/FormState.h"
#include "state/MessageState.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QSet>

using namespace platform;

namespace {

constexpr const char* kUnreadProperty = "listUnread";

// The causes told on each screen: a missing table by its name, any other
// failure by its error number.
QHash<const QObject*, QSet<QString>>& ToldCauses()
{
    static QHash<const QObject*, QSet<QString>> told;
    return told;
}

// Records CAUSE for SCREEN and answers whether it was new. With no screen there is nothing to
// remember it by, so it counts as new each time.
bool FirstTimeOn(const QObject* screen, const QString& cause)
{
    if (!screen)
        return true;
    auto& told = ToldCauses();
    // Connected only while the screen has no entry, hence once per screen. Without the removal, a
    // later screen created at the same address would inherit these causes and stay silent.
    if (!told.contains(screen))
        QObject::connect(screen, &QObject::destroyed, [screen] { ToldCauses().remove(screen); });
    QSet<QString>& causes = told[screen];
    if (causes.contains(cause))
        return false;
    causes.insert(cause);
    return true;
}

} // namespace

void TellLookupFailure(const DataError& error, const QObject* screen)
{
    // Logged before the repeat test, which may return early.
    WriteLog(error.Source() + QStringLiteral(": error ") + QString::number(error.Number()) + QStringLiteral(": ")
             + error.Description());
    const QString table = Connection::MissingTable(error);
    // Lower case makes "Clients" and "CLIENTS" one cause.
    if (!FirstTimeOn(screen ? screen : ActiveFormState(),
                     table.isEmpty() ? QString::number(error.Number()) : table.toLower()))
        return;
    QString text;
    if (!table.isEmpty()) {
        text = QStringLiteral("The table '") + table + QStringLiteral("' is missing from the data database.") + vbCrLf
            + QStringLiteral("What this screen shows from it stays empty until it is restored.  Please contact "
                             "Information Services.");
    } else {
        text = QStringLiteral("Part of this screen could not be read from the data database.") + vbCrLf
            + (IsEnvironmentFailure(error) ? Connection::FailureInPlainWords(error)
                                           : QStringLiteral("Error ") + QString::number(error.Number()) + QStringLiteral(": ")
                       + error.Description());
    }
    Beep();
    ShowMessage(text, vbOKOnly | vbExclamation);
}

void MarkListUnread(QComboBox* list, bool unread)
{
    if (list)
        list->setProperty(kUnreadProperty, unread);
}

bool ListUnread(const QComboBox* list) { return list && list->property(kUnreadProperty).toBool(); }

namespace {
int g_savesRunning = 0;
}

// A count rather than a flag: when one save runs inside another, the inner one's end leaves the
// outer still counted.
SaveRunning::SaveRunning() { ++g_savesRunning; }

SaveRunning::~SaveRunning() { --g_savesRunning; }

bool LookupStopsTheSave(const DataError& error)
{
    // Only a database held or gone stops it: the write would meet the same.
    // A missing or damaged table is told apart, as the save may not need it.
    const FailureCause cause = CauseOf(error);
    return g_savesRunning > 0 && (cause == FailureCause::Locked || cause == FailureCause::ConnectionLost);
}
