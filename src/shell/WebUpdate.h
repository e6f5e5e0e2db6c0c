#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;

// The web update check: asks the update site (the second web link) for a
// newer release, offers it, and either downloads, verifies and installs it or
// leads the user to a manual download.
//
// The site's update folder is gWeb2URL + "/" + the program's base name in
// capitals + "/". Its "version.txt" is one record of tab-separated fields:
//   1  the released version ("3.10.0001"; compared part by part as numbers)
//   2  the file the browser opens for a manual download
//   3  a text file with upgrade instructions shown before a manual download
//   4  a file fetched once the user accepts (its content is not used)
//   5, 6  not used
//   7  any text: the release may be installed automatically; empty: manual only
//   8  the SHA-256 sum of "Update.zip", 64 hexadecimal digits; without a sum
//      that matches, nothing downloaded is unpacked or run
// Blanks and line breaks around the version (field 1) and the sum (field 8)
// do not count.

// Runs the check. `silent` only keeps back the no-connection and no-update
// messages (the automatic check at start-up).
void mnuUpdateCheck_Click(bool silent);
inline void CheckForUpdates(bool quiet) { mnuUpdateCheck_Click(quiet); }

// Downloads ADDRESS (http or https only) to PATH; true when the file exists
// afterwards. A failed download leaves no file behind.
bool InternetGetFile(const QString& address, const QString& path, bool deleteFirst);

// The processor id of this machine (vendor, family, model and stepping read
// from /proc/cpuinfo), empty when it cannot be read.
QString GetProcessorID();

// One more than the number of DELIMITER in TEXT (case-insensitive); 1 for "".
int CountFields(const QString& text, const QString& delimiter);

// Release code of a version text: "1.02.0013" -> "010213", "12.03.0045" -> "120345".
QString ReleaseCode(const QString& versionText);

// Compares two version texts part by part as numbers ("10.00.0001" is newer
// than "9.99.9999"); blanks and line breaks around them are ignored. Negative,
// 0 or positive as A is older than, equal to or newer than B.
int CompareVersions(const QString& a, const QString& b);

// The update folder and the request page of the update site.
QString UpdateFolderAddress();
QString RequestPageAddress(const QString& versionText, const QString& processorId);
// The program folder's "Updates" folder (ends with "/").
QString UpdatesFolder();

// Unpacks the zip archive into FOLDER; the names of the files written, or
// nullopt when the archive cannot be read. Entries that would land outside
// the folder and the program's databases, lock files and backups are skipped.
std::optional<QStringList> UnpackArchive(const QString& archive, const QString& folder);

// The text of the installer script that, once process PID has ended, copies
// FILES (relative to the Updates folder) into the program folder and starts
// the program again.
QString UpdateScriptText(qint64 pid, const QStringList& files);

// Milliseconds a request or a download may take before it counts as failed.
void SetNetworkTimeout(int milliseconds);

// The automatic check.
// Due when there is no last date, or when the last date plus the interval
// (30 days when no interval is given) is today or earlier.
bool AutomaticCheckDue(const QDate& today, std::optional<int> interval, const QDate& lastDate);
// The same from the settings row (Interval, LastDate).
bool AutomaticCheckDue(const QDate& today);
// Captions the switch after Opt3 and, when on and due, records today's date
// and runs a silent check. Returns Opt3.
bool rtnSetAutoUpdates(QAction* menuItem);
// Switches Opt3, captions the switch and stores the setting; switching it on
// runs a due check at once. Returns the new state.
bool rtnToggleAutoUpdates(QAction* menuItem);
// The switch's caption for a state: "&Disable Automatic Updates" or "&Enable ...".
QString AutoUpdateCaption(bool on);
