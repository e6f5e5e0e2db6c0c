#pragma once

#include <QString>
#include <array>

// Version strings of an executable file, indexes 0 to 8:
// CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
// OriginalFileName, ProductName, ProductVersion, OLESelfRegister. An element
// that still holds its own name was not found for the file.
extern std::array<QString, 9> gFileVersionInfo;

// Fills gFileVersionInfo for the file at PATH.
//
// Files here carry no version resource. The running program answers with its
// compiled-in version; any other file (a copy of the program on the network
// share, a setup program) with its version sidecar: a text file named after
// it with ".version" added ("Intake.version" beside "Intake"), one
// "Name=value" line per version string, '#' starting a comment. The server
// installation writes the sidecar with WriteFileVersionInfo when it copies
// the program. A file without a sidecar has no version information.
void ReadFileVersionInfo(const QString& path);

// Writes the running program's version strings as the sidecar of the file at
// PATH (PATH + ".version"); false when it cannot be written.
bool WriteFileVersionInfo(const QString& path);

// The sidecar path of a file: PATH + ".version".
QString VersionSidecarPath(const QString& path);

// "major.minor.revision" as one comparable number:
// major x 1,000,000 + minor x 10,000 + revision; 0 when it does not fit.
qint32 ParseVersionNumber(const QString& text);
