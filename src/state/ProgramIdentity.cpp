/*
 * Holds the program-wide identity and folder strings and builds texts from compiled-in values.
 * ParseCompanyName fills the short name and the company lines from CompanyText; both stay empty
 * until it runs. The version text and the executable name are returned to the caller and not
 * stored in the globals.
 */
#include "state/ProgramIdentity.h"

#include <QStringList>

#ifndef INTAKE_COMPANY_TEXT
#define INTAKE_COMPANY_TEXT "Vocational Services Center; Client Intake and Case Management"
#endif

QString gAppTitle = QStringLiteral("Client Intake");
QString gExeName = QStringLiteral("Intake");
QString gVersionText;
QString gExeDate;
QString gProgramFolder;
QString gCompanyShortName;
std::array<QString, 6> gCompanyLines;
QString gDatabaseFolder;
QString gNetworkFolder;
QString gSourceFolder;
QString gControlDBPath;
QString gUpdateAppDir;
QString gDatabaseVersion;
QString gDatabaseDate;
QString gWeb1URL;
QString gWeb1Name;
QString gWeb2URL;
QString gWeb2Name;

QString CompanyText() { return QStringLiteral(INTAKE_COMPANY_TEXT); }

void ParseCompanyName()
{
    const QString text = CompanyText();
    const qsizetype blank = text.indexOf(u' ');
    // Text without a blank is taken whole; the default text gives "Vocational".
    gCompanyShortName = blank < 0 ? text : text.left(blank);
    for (QString& line : gCompanyLines)
        line.clear();
    const QStringList pieces = text.split(u';');
    int element = 1;
    for (const QString& piece : pieces) {
        // Pieces past the fifth are dropped, which keeps the index inside the array.
        if (element > 5)
            break;
        // A closing ";" leaves an empty last piece, which takes no element; an empty piece between
        // others still uses one up.
        if (&piece == &pieces.last() && piece.trimmed().isEmpty())
            break;
        gCompanyLines[element++] = piece.trimmed();
    }
}

QString ProgramVersionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(INTAKE_VERSION_MAJOR)
        .arg(INTAKE_VERSION_MINOR, 2, 10, QChar(u'0'))
        .arg(INTAKE_VERSION_PATCH, 4, 10, QChar(u'0'));
}

QString ExecutableFileName(const QString& baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}
