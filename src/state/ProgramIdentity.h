#pragma once

#include <QString>
#include <array>

// Program identity and folders. Folders end with a separator.
extern QString gAppTitle;
extern QString gExeName;          // the executable's base name
extern QString gVersionText;      // major "#0", minor "00", revision "0000", joined by points
extern QString gExeDate;
extern QString gProgramFolder;
extern QString gCompanyShortName;
extern std::array<QString, 6> gCompanyLines;  // elements 1 to 5 are used
extern QString gDatabaseFolder;
extern QString gNetworkFolder;
extern QString gSourceFolder;
extern QString gControlDBPath;
extern QString gUpdateAppDir;
extern QString gDatabaseVersion;
extern QString gDatabaseDate;     // MM/DD/YY, shown beside the database version
extern QString gWeb1URL;
extern QString gWeb1Name;
extern QString gWeb2URL;
extern QString gWeb2Name;

// The company text of the program's version information: name, then
// ";"-separated address lines.
QString CompanyText();
// Splits the company text into gCompanyShortName (up to the first blank) and
// gCompanyLines 1 to 5 (the ";"-separated pieces, trimmed).
void ParseCompanyName();

// The program's own version text, compiled in: major "#0", minor "00",
// revision "0000", joined by points (e.g. "3.10.0000").
QString ProgramVersionText();
// The file name of an executable with this base name on this system (the
// base name itself here; Windows would add ".exe").
QString ExecutableFileName(const QString& baseName);
