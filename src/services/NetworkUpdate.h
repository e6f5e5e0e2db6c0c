#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Brings this workstation up to the release installed in the network folder.
//
// Only files the release names, with their SHA-256 sums, are ever copied or
// run. The release names them in the update manifest, the text file
// "manifest.sha256" in the network folder, in the form sha256sum writes:
//
//     <64 hexadecimal digits><blank><blank or '*'><relative path>
//
// e.g. "9f86d081...0f00a08  Intake" or "9f86d081...0f00a08 *Setup/Setup".
// Paths are relative to the network folder, with '/' between folders; a path
// that is absolute or climbs out of the folder (".."), a malformed line, and a
// path listed twice with different sums are ignored. Blank lines and lines
// starting with '#' are comments.
//
// Each file is first copied into the staging folder "UpdateFiles" of the
// program folder and its copy's sum is compared with the manifest; only a
// verified copy is handed to the updater or started. The databases (".mdb",
// ".CFG"), their lock files (".ldb"), backups, logs and the program's update
// list are never copied, whatever the manifest says.
//
// A copy update (only the revision is newer) writes the update list
// (program folder + base name + ".dat"; one "source, destination" line per
// verified file, CR LF, the program first), starts the updater "UpdApp" of the
// program folder and ends the program. A full installation offers to run the
// setup program "Setup/Disk1/Setup" or "Setup/Setup" of the network folder.
// When it returns, its caller ends the program.
void UpdateApplication(bool fullInstallation);

// The manifest's sums by relative path (lower-case hexadecimal).
QHash<QString, QString> ReadUpdateManifest(const QString& manifestPath);

// True for the files an update never copies: databases, lock files, backups,
// logs, the update list and the manifest.
bool IsNeverCopied(const QString& fileName);

// The SHA-256 sum of a file in lower-case hexadecimal; empty when unreadable.
QString FileSha256(const QString& path);

QString UpdateStagingFolder();   // program folder + "UpdateFiles/"
QString UpdateListPath();        // program folder + base name + ".dat"
