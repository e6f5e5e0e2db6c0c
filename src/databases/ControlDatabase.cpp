/*
 * Keeps the program's settings row and its data connection string in step. Start-up opens the
 * control database beside the program, reads the row through the kColumns table into gIniSettings,
 * and derives from it the connection string, web links and SQL dialect. Without a stored
 * connection the default local database is tried, and the connection loop then opens the data
 * database, asking for a location until that succeeds. Changes go the other way: a caller fills
 * gIniSettings first, then rtnSaveINIData copies one group of fields into the row. gUseINIFile,
 * settled when the settings table is first opened, decides for reads and writes alike whether
 * columns are reached by name with typed values or by position with enciphered text.
 */
#include "databases/ControlDatabase.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "services/UncPaths.h"
#include "rules/Cipher.h"
#include "rules/Formatting.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/SettingsStore.h"
#include "platform/data/functions/VbFunctions.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "databases/StartupSeams.h"
#include "databases/ConnectStrings.h"
#include "databases/DataDatabase.h"
#include "platform/system/FolderPath.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

namespace {

const QString kDefaultWeb2URL = QStringLiteral("https://www.example.org/intake");
const QString kDefaultWeb2Name = QStringLiteral("Program Support Web Site");

// Decides how a value is converted on reading: deciphered text goes through FromSettingsText,
// while a typed column is converted in ReadSettingsRow.
enum class FieldType { Text, Integer, YesNo, Date };

struct SettingsColumn {
    // Serves three purposes at once: the column index in table INI, the index into gIniFieldNames,
    // and the case label in FieldValue and SetFieldValue. The gaps in kColumns are deliberate
    // positions to keep, since renumbering would read and write the wrong columns.
    int position;
    // The column name in table INIFile, which is looked up by name. Table INI is read by position,
    // so there the name serves only for messages.
    const char* name;
    FieldType type;
};

// The described columns of the settings row, in column order.
constexpr SettingsColumn kColumns[] = {
    {0, "User", FieldType::Text},          {1, "Company", FieldType::Text},
    {3, "Version", FieldType::Text},       {6, "ProviderIndex", FieldType::Integer},
    {7, "dbConnect", FieldType::Text},     {8, "Opt0", FieldType::YesNo},
    {9, "Opt1", FieldType::YesNo},         {10, "Opt2", FieldType::YesNo},
    {11, "Opt3", FieldType::YesNo},        {13, "Website", FieldType::Text},
    {14, "WebName", FieldType::Text},      {15, "TechSupportEmail", FieldType::Text},
    {16, "MDACVersion", FieldType::Text},  {17, "Interval", FieldType::Integer},
    {18, "LastDate", FieldType::Date},     {19, "IsServerProduct", FieldType::YesNo},
    {21, "UOpt0", FieldType::YesNo},       {22, "UOpt1", FieldType::YesNo},
    {23, "UOpt2", FieldType::YesNo},       {24, "UOpt3", FieldType::YesNo},
    {25, "UField0", FieldType::Text},      {26, "UField1", FieldType::Text},
    {27, "UField2", FieldType::Text},      {28, "UField3", FieldType::Text},
    {32, "WebSite2", FieldType::Text},     {33, "WebName2", FieldType::Text},
    {34, "ProductFamily", FieldType::Text},
};

// A settings field by position, as a variant of its type.
QVariant FieldValue(int position)
{
    const IniSettings& s = gIniSettings;
    switch (position) {
    case 0: return s.User;
    case 1: return s.Company;
    case 3: return s.Version;
    case 6: return s.ProviderIndex;
    case 7: return s.dbConnect;
    case 8: return s.Opt0;
    case 9: return s.Opt1;
    case 10: return s.Opt2;
    case 11: return s.Opt3;
    case 13: return s.Website;
    case 14: return s.WebName;
    case 15: return s.TechSupportEmail;
    case 16: return s.MDACVersion;
    case 17: return s.Interval;
    case 18: return s.LastDate;
    case 19: return s.IsServerProduct;
    case 21: return s.UOpt0;
    case 22: return s.UOpt1;
    case 23: return s.UOpt2;
    case 24: return s.UOpt3;
    case 25: return s.UField0;
    case 26: return s.UField1;
    case 27: return s.UField2;
    case 28: return s.UField3;
    case 32: return s.WebSite2;
    case 33: return s.WebName2;
    case 34: return s.ProductFamily;
    // A position without a field gives an invalid variant and no error, so a new column needs a
    // case here, one in SetFieldValue and a row in kColumns.
    default: return {};
    }
}

// The counterpart of FieldValue. Integers are narrowed to 16 bits without a check, so the range
// has to be tested before the call, as FromSettingsText does. An unknown position is ignored.
void SetFieldValue(int position, const QVariant& v)
{
    IniSettings& s = gIniSettings;
    switch (position) {
    case 0: s.User = v.toString(); break;
    case 1: s.Company = v.toString(); break;
    case 3: s.Version = v.toString(); break;
    case 6: s.ProviderIndex = static_cast<qint16>(v.toInt()); break;
    case 7: s.dbConnect = v.toString(); break;
    case 8: s.Opt0 = v.toBool(); break;
    case 9: s.Opt1 = v.toBool(); break;
    case 10: s.Opt2 = v.toBool(); break;
    case 11: s.Opt3 = v.toBool(); break;
    case 13: s.Website = v.toString(); break;
    case 14: s.WebName = v.toString(); break;
    case 15: s.TechSupportEmail = v.toString(); break;
    case 16: s.MDACVersion = v.toString(); break;
    case 17: s.Interval = static_cast<qint16>(v.toInt()); break;
    case 18: s.LastDate = v.toDate(); break;
    case 19: s.IsServerProduct = v.toBool(); break;
    case 21: s.UOpt0 = v.toBool(); break;
    case 22: s.UOpt1 = v.toBool(); break;
    case 23: s.UOpt2 = v.toBool(); break;
    case 24: s.UOpt3 = v.toBool(); break;
    case 25: s.UField0 = v.toString(); break;
    case 26: s.UField1 = v.toString(); break;
    case 27: s.UField2 = v.toString(); break;
    case 28: s.UField3 = v.toString(); break;
    case 32: s.WebSite2 = v.toString(); break;
    case 33: s.WebName2 = v.toString(); break;
    case 34: s.ProductFamily = v.toString(); break;
    default: break;
    }
}

// Reports the setting by its column name, so LoadINIFileArrays must have run before. It leaves by
// exception, which is why the callers carry on without a return after it.
[[noreturn]] void BadSetting(int position, const QString& text)
{
    throw DataError(13, QStringLiteral("Type mismatch: the setting %1 holds \"%2\".").arg(gIniFieldNames[position], text));
}

// Converts a deciphered text of a table INI to the field's type.
QVariant FromSettingsText(const SettingsColumn& column, const QString& text)
{
    switch (column.type) {
    case FieldType::Text:
        return text;
    case FieldType::Integer: {
        bool ok = false;
        // The limits are those of the 16-bit fields in gIniSettings. A text of "32768" is refused
        // here, because the cast in SetFieldValue would turn it into -32768. An empty text is
        // refused as well.
        const int n = text.trimmed().toInt(&ok);
        if (!ok || n < -32768 || n > 32767)
            BadSetting(column.position, text);
        return n;
    }
    // Accepts the words True and False in any case, then any number, where everything but zero
    // means yes. So "-1", which ToSettingsText writes, and "1" both give true, "0" gives false,
    // and "yes" or an empty text raises the type mismatch.
    case FieldType::YesNo: {
        const QString t = text.trimmed();
        if (!t.compare(QLatin1String("True"), Qt::CaseInsensitive))
            return true;
        if (!t.compare(QLatin1String("False"), Qt::CaseInsensitive))
            return false;
        bool ok = false;
        const double n = t.toDouble(&ok);
        if (!ok)
            BadSetting(column.position, text);
        return n != 0;
    }
    case FieldType::Date: {
        const QVariant d = vb::ToDateValue(text);
        if (d.isNull())
            BadSetting(column.position, text);
        return d.toDate();
    }
    }
    return text;
}

// The text form a table INI keeps a value in, before it is enciphered.
QString ToSettingsText(const QVariant& v)
{
    // The forms must stay readable by FromSettingsText, which takes them back after deciphering. A
    // yes is written as "-1" and a no as "0"; integers and texts keep their plain string form.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QDate: return UsDateText(v.toDate());
    default: return v.toString();
    }
}

// The positions where an empty deciphered text leaves the field as it was. For ProviderIndex (6)
// this also avoids the type mismatch an empty number would raise; Interval (17) is not among them,
// so an empty text there is an error.
bool ReadOnlyWhenNotEmpty(int position)
{
    return position == 6 || position == 7 || position == 13 || position == 14 || position == 15 || position == 16
        || position == 18;
}

// Fills gIniSettings from the current row, so the recordset must already stand on it. A null
// column leaves its field unchanged in both table forms; it does not reset it.
void ReadSettingsRow(Recordset& rs)
{
    for (const SettingsColumn& column : kColumns) {
        if (gUseINIFile) {
            // INIFile may lack columns from position 19 on: without ProductFamily (34) the loop
            // goes on, but without Interval (17) it raises ItemNotFound.
            const int index = rs.FieldIndex(QString::fromLatin1(column.name));
            if (index < 0) {
                if (column.position >= 19)
                    continue;  // later columns may be missing from an older table
                throw DataError(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection (%1).")
                                                       .arg(QString::fromLatin1(column.name)));
            }
            const QVariant v = rs.Value(index);
            if (v.isNull())
                continue;
            QVariant typed;
            switch (column.type) {
            case FieldType::Text: typed = v.toString(); break;
            case FieldType::Integer: typed = v.toInt(); break;
            case FieldType::YesNo: typed = v.toLongLong() != 0 || v.toString() == QLatin1String("True"); break;
            case FieldType::Date: typed = vb::ToDateValue(v).toDate(); break;
            }
            SetFieldValue(column.position, typed);
        } else {
            // Table INI has no such tolerance: with 34 columns the last index is 33, so position
            // 34 raises ItemNotFound.
            if (column.position >= rs.FieldCount())
                throw DataError(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection (position %1).")
                                                       .arg(column.position));
            const QVariant v = rs.Value(column.position);
            if (v.isNull())
                continue;
            // The second argument gives the direction: 1 here to decipher, 0 in WriteSetting and
            // rtnSaveINIData to encipher. Both sides must keep the same third argument.
            const QString text = rtnCipher(v.toString(), 1, 1);
            if (ReadOnlyWhenNotEmpty(column.position) && text.isEmpty())
                continue;
            SetFieldValue(column.position, FromSettingsText(column, text));
        }
    }
}

// Opened with optimistic locking because rtnSaveINIData edits the row through the same recordset
// that start-up only reads.
Recordset OpenSettingsTable()
{
    Recordset rs;
    rs.Open(gUseINIFile ? QStringLiteral("SELECT * FROM INIFIle") : QStringLiteral("SELECT * FROM INI"), *gControlDB,
            adOpenKeyset, adLockOptimistic);
    return rs;
}

// Only changes the field in the recordset; the caller has to call Update. Positions written to
// INIFile need a name in gIniFieldNames.
void WriteSetting(Recordset& rs, int position)
{
    const QVariant value = FieldValue(position);
    if (gUseINIFile)
        rs.SetValue(gIniFieldNames[position], value);
    else
        rs.SetValue(position, rtnCipher(ToSettingsText(value), 0, 1));
}

// Takes the later of the two separators, so Windows, UNC and Linux paths work alike, and keeps it
// at the end: "C:\Data\x.mdb" gives "C:\Data\". A bare file name gives an empty string.
QString FolderOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

// Reads back the NDIR value that WriteRegistryKeys stores, so the answer can come from an earlier
// run. Application and section names must match those SaveINIValues passes.
QString InstalledFolder()
{
    return platform::SettingsStore::GetSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"));
}

bool SameFolder(const QString& a, const QString& b)
{
    // The canonical path resolves links, so two spellings of one folder match. Qt returns it empty
    // for a path that does not exist, and without the test for that two different missing folders
    // would count as the same.
    const QString left = QFileInfo(a).canonicalFilePath();
    return QDir::cleanPath(a) == QDir::cleanPath(b) || (!left.isEmpty() && left == QFileInfo(b).canonicalFilePath());
}

} // namespace

QString SharedDatabaseFolder(const Session& session)
{
    if (!ParseDBConnect(session.gDataConnect, QStringLiteral("Server=")).isEmpty())
        return WithSeparator(InstalledFolder());
    const QString source = ParseDBConnect(session.gDataConnect, QStringLiteral("Data Source="));
    if (source.isEmpty())
        return {};
    // The current network folder is tried before the one stored for the user. A folder of a single
    // character is skipped, since "/" alone would be the start of every absolute Linux path. The
    // comparison is case-sensitive.
    for (const QString& named : {gNetworkFolder, InstalledFolder()}) {
        const QString folder = WithSeparator(named);
        if (folder.size() > 1 && source.startsWith(folder))
            return folder;
    }
    const QString own = FolderOf(source);
    // A UNC name that differs from the path means the drive letter or path stands for a share, so
    // the database's own folder is the answer even if it is also the program folder.
    if (GetUNCName(source) != source)
        return own;
    // Without a known program folder nothing can be told apart from it, so the database counts as
    // not shared.
    if (own.isEmpty() || gProgramFolder.isEmpty() || SameFolder(own, gProgramFolder))
        return {};
    return own;
}

// Must run before a setting is written to INIFile or reported by BadSetting, as both take the name
// from here. Positions that kColumns does not list, such as 2 or 12, stay empty.
void LoadINIFileArrays()
{
    for (QString& name : gIniFieldNames)
        name.clear();
    for (const SettingsColumn& column : kColumns)
        gIniFieldNames[column.position] = QString::fromLatin1(column.name);
}

namespace {

// Without its control database the program cannot start: the message says
// which file is missing and where it was looked for, and the program ends.
[[noreturn]] void ControlDatabaseMissing()
{
    // With no program folder set, the file name is relative and is looked for in the current
    // directory, so the message names that one.
    const QString folder = QDir::toNativeSeparators(gProgramFolder.isEmpty() ? QDir::currentPath() : gProgramFolder);
    const QString text = QStringLiteral("The control database ") + gExeName + QStringLiteral(".CFG is missing.") + vbCrLf
        + QStringLiteral("It was looked for in the program folder ") + folder + QStringLiteral(" (also as ") + gExeName
        + QStringLiteral(".mdb).") + vbCrLf + QStringLiteral("Please reinstall the program or contact Information Services.");
    WriteLog(text);
    ShowMessage(text, vbOKOnly | vbCritical);
    throw ProgramTerminated(1);
}

// A control database that is no database file (or is cut short) stops the
// start-up as plainly as a missing one: which file, where, and the end.
[[noreturn]] void ControlDatabaseUnreadable()
{
    // Takes name and folder from gControlDBPath, so it names whichever of the .CFG and .mdb files
    // was actually found.
    const QFileInfo file(gControlDBPath);
    const QString text = QStringLiteral("The control database ") + file.fileName()
        + QStringLiteral(" is not a database file the program can open.") + vbCrLf
        + QStringLiteral("It is in the program folder ") + QDir::toNativeSeparators(file.absolutePath() + u'/') + u'.' + vbCrLf
        + QStringLiteral("Please reinstall the program or contact Information Services.");
    WriteLog(text);
    ShowMessage(text, vbOKOnly | vbCritical);
    throw ProgramTerminated(1);
}

} // namespace

long OpenControlDatabase(Session& session)
{
    try {
        WriteLog(QStringLiteral("Opening Control Database"));
        LoadINIFileArrays();
        gScreenTitle = gAppTitle + QStringLiteral(" - Initialization");
        gControlDBPath = gProgramFolder + gExeName + QStringLiteral(".CFG");
        if (!QFileInfo::exists(gControlDBPath))
            gControlDBPath = gProgramFolder + gExeName + QStringLiteral(".mdb");
        if (!QFileInfo::exists(gControlDBPath))
            ControlDatabaseMissing();
        // An empty file would open as an empty database without a settings table.
        if (QFileInfo(gControlDBPath).size() == 0)
            ControlDatabaseUnreadable();
        // Path and password are quoted because a semicolon or quote inside either would otherwise
        // end the value early and change the rest of the string.
        const QString connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Persist Security Info=False;")
            + QStringLiteral("Data Source=") + ConnectionString::QuoteValue(gControlDBPath) + u';'
            + QStringLiteral("JET OLEDB:Database Password=") + ConnectionString::QuoteValue(gControlDBPassword) + u';'
            + QStringLiteral("Mode=ReadWrite;");
        // Opened in a local variable first, so that a failed Open leaves gControlConnection as it
        // was. The same file is then opened again as gControlDB, the connection the settings are
        // read and written through.
        auto second = std::make_unique<Connection>();
        second->Open(connect);
        gControlConnection = std::move(second);

        if (gControlDB)
            gControlDB->Close();
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(connect);

        Recordset settings;
        try {
            settings = OpenSettingsTable();
        } catch (const DataError& e) {
            // Only a missing INI table leads to the second attempt with INIFile. Any other error
            // is passed on, and so is a failure when INIFile was already in use, as there is no
            // further table to try.
            if (e.Number() != err::TableNotFound || !e.Description().contains(QLatin1String("INI"), Qt::CaseInsensitive)
                || gUseINIFile)
                throw;
            gUseINIFile = true;
            settings = OpenSettingsTable();
        }
        // Stays -1 when neither the settings nor GetDefaultDatabase supplies a driver.
        gProviderIndex = -1;
        settings.MoveFirst();
        ReadSettingsRow(settings);
        settings.Close();

        gDatabaseVersion = gIniSettings.Version;
        gWeb1URL = gIniSettings.Website;
        gWeb1Name = gIniSettings.WebName;
        gWeb2URL = gIniSettings.WebSite2;
        gWeb2Name = gIniSettings.WebName2;
        // Address and name are replaced together, so a stored WebName2 without an address is
        // dropped too.
        if (gWeb2URL.isEmpty()) {
            gWeb2URL = kDefaultWeb2URL;
            gWeb2Name = kDefaultWeb2Name;
        }
        ParseCompanyName();
        gDatabaseFolder.clear();
        if (gIniSettings.dbConnect.isEmpty()) {
            session.gDataConnect.clear();
            GetDefaultDatabase(session);
        } else {
            session.gDataConnect = gIniSettings.dbConnect;
            gProviderIndex = gIniSettings.ProviderIndex;
        }
        // At this stage gDatabaseFolder holds the whole file path or the server's database name,
        // the latter winning when both are present. What matters to rtnOpenNetworkDatabase is
        // whether it is empty: then the dialog comes before any attempt to open.
        const QString source = ParseDBConnect(session.gDataConnect, QStringLiteral("Data Source="));
        if (!source.isEmpty())
            gDatabaseFolder = source;
        const QString database = ParseDBConnect(session.gDataConnect, QStringLiteral("database="));
        if (!database.isEmpty())
            gDatabaseFolder = database;
        SetSQLGlobals(session.gDataConnect);
        WriteLog(QStringLiteral("Control Database Opened Successfully"));
        return 0;
    } catch (const DataError& e) {
        if (e.Number() == err::UnrecognizedFormat)
            ControlDatabaseUnreadable();
        UnexpectedError(QStringLiteral("OpenControlDatabase"), e);
    }
}

void rtnSaveINIData(int group, int item)
{
    try {
        // Groups map to column positions: group 2 with item 2 gives 10 (Opt2), group 64 with item
        // 1 gives 22 (UOpt1). An item outside 0 to 3 or an unknown group leaves the list empty,
        // and the table is not opened.
        QList<int> positions;
        switch (group) {
        case 1: positions = {6, 7}; break;
        case 2: if (item >= 0 && item <= 3) positions = {8 + item}; break;
        case 4: positions = {17, 18}; break;
        case 34: positions = {13, 14, 15}; break;
        case 64: if (item >= 0 && item <= 3) positions = {21 + item}; break;
        default: break;
        }
        if (positions.isEmpty())
            return;
        Recordset rs = OpenSettingsTable();
        rs.MoveFirst();
        if (rs.Eof())
            throw DataError(err::NoCurrentRecord, QStringLiteral("The settings table holds no row."));
        // The values come from gIniSettings, so callers assign there first. Position 7 is handled
        // apart because its stored text differs from the one in memory, which is left unchanged.
        for (int position : positions) {
            if (position == 7) {
                // A server password never goes into the settings row.
                const QString stored = StorableConnectString(gIniSettings.dbConnect);
                if (gUseINIFile)
                    rs.SetValue(gIniFieldNames[7], stored);
                else
                    rs.SetValue(7, rtnCipher(stored, 0, 1));
                continue;
            }
            WriteSetting(rs, position);
        }
        // One Update after the loop covers the whole group, so driver and connection string are
        // saved together.
        rs.Update();
        rs.Close();
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("modOpenControlDB:rtnSaveINIData"), e);
    }
}

void SaveINIValues(Session& session)
{
    try {
        // Both fields must be set before rtnSaveINIData, which writes them from gIniSettings and
        // not from the session.
        gIniSettings.dbConnect = session.gDataConnect;
        gIniSettings.ProviderIndex = static_cast<qint16>(gProviderIndex);
        rtnSaveINIData(1, 0);
        SetSQLGlobals(session.gDataConnect);
        QString shown;
        const QString server = ParseDBConnect(session.gDataConnect, QStringLiteral("Server="));
        if (!server.isEmpty()) {
            gNetworkFolder = server;
            SetDatabaseLabel(0, QStringLiteral("Using Network Database"));
            shown = server;
        } else {
            const QString source = ParseDBConnect(session.gDataConnect, QStringLiteral("Data Source="));
            // The folder holding the database file, shared or not.
            if (IsLocalDrivePath(source))
                gDatabaseFolder = FolderOf(source);
            // A path on a local drive can still be a shared database, for example on the file
            // server itself, so SharedDatabaseFolder has the last word on the label.
            if (IsLocalDrivePath(source) && SharedDatabaseFolder(session).isEmpty()) {
                SetDatabaseLabel(0, QStringLiteral("Using Local Database"));
            } else {
                // A UNC or drive path is cut to its folder, so "//srv/data/x.mdb" gives
                // "//srv/data/". A source that is neither is kept whole, as it need not be a file
                // path.
                gNetworkFolder = source.startsWith(QLatin1String("\\\\")) || source.startsWith(QLatin1String("//"))
                        || IsLocalDrivePath(source)
                    ? FolderOf(source)
                    : source;
                SetDatabaseLabel(0, QStringLiteral("Using Network Database"));
            }
            shown = source;
        }
        SetDatabaseLabel(1, shown);  // as it is: a Linux path is case-sensitive
        // Comes last because it stores the folders set above.
        WriteRegistryKeys(gExeName, QStringLiteral("Directories"));
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("SaveINIValues"), e);
    }
}

void WriteRegistryKeys(const QString& application, const QString& section)
{
    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("ADIR"), gDatabaseFolder},
        {QStringLiteral("DDIR"), gProgramFolder},
        {QStringLiteral("NDIR"), gNetworkFolder},
        {QStringLiteral("SDIR"), gSourceFolder},
    };
    for (const auto& [key, value] : keys) {
        // An empty folder leaves the value stored earlier in place, so a run that does not know
        // the network folder does not erase NDIR.
        if (value.isEmpty())
            continue;
        if (SettingsStore::GetSetting(application, section, key) != value)
            SettingsStore::SaveSetting(application, section, key, value);
    }
}

void GetDefaultDatabase(Session& session)
{
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID ") + QStringLiteral("FROM DataProviders ") + QStringLiteral("WHERE IsSupported<>0"),
                *gControlDB, adOpenStatic, adLockReadOnly);
        // A default exists only if exactly one driver is marked as supported; with none or
        // several, the choice is left to the dialog.
        if (rs.RecordCount() != 1)
            return;
        rs.MoveLast();
        const int driver = rs.Value(QStringLiteral("ID")).toInt();
        // The default is a database file beside the program, which only the two Jet drivers open.
        if (driver != 1 && driver != 2)
            return;
        QString path = gProgramFolder + QStringLiteral("IntakeDB.mdb");
        // An update cut short may have left the live name empty or missing:
        // it is finished or undone before the database is judged.
        if (gCheckInterruptedUpdate)
            gCheckInterruptedUpdate(MakeConnectString(driver, path, gDataDBPassword, QString(), QString()));
        // Tested after the interrupted update is dealt with, since that may bring the file back.
        // Returning here leaves gDataConnect as OpenControlDatabase cleared it, and the dialog
        // follows.
        if (!QFileInfo::exists(path))
            return;
        if (BuildConnectString(session, driver, path, gDataDBPassword, QString(), QString()) != 0) {
            // The user has been told why it did not open: the start-up asks
            // for the location next instead of trying it again.
            session.gDataConnect.clear();
            return;
        }
        // BuildConnectString does not set gProviderIndex, so it is set here, and only once the
        // database has opened.
        gProviderIndex = driver;
        gIniSettings.ProviderIndex = static_cast<qint16>(driver);
        gIniSettings.dbConnect = session.gDataConnect;
        rtnSaveINIData(1, 0);
    } catch (const DataError& e) {
        // A provider table without a usable row means no default, not a failure.
        if (e.Number() == err::NoCurrentRecord)
            return;
        UnexpectedError(QStringLiteral("GetDefaultDatabase"), e);
    }
}

void rtnOpenNetworkDatabase(Session& session)
{
    try {
        WriteLog(QStringLiteral("Opening Network Database..."));
        // Left only when rtnOpenDatabase returns 0 or the user ends the program. After the dialog
        // the loop starts again, so a location given there is opened and tested like a stored one.
        for (;;) {
            bool showDialog = gDatabaseFolder.isEmpty();
            if (!showDialog) {
                const long result = rtnOpenDatabase(session);
                if (result == 0)
                    break;
                // A database refused as no data database has been named
                // already; the dialog follows at once.
                if (!session.gDataConnect.isEmpty() && result != err::TableNotFound) {
                    ShowMessage(QStringLiteral("Network Database is not available") + vbCrLf
                               + QStringLiteral("Please supply the database connection information"),
                           vbOKOnly | vbCritical);
                }
            }
            if (gShowDatabaseDialog)
                gShowDatabaseDialog();
            // Tells whether the dialog supplied a location. On OK the folder is still empty, so
            // the next round skips the attempt to open and shows the dialog again.
            if (gDatabaseFolder.isEmpty()) {
                const int answer = ShowMessage(QStringLiteral("You have not selected a database location") + vbCrLf
                                                   + QStringLiteral("Respond 'OK' to try again or 'CANCEL' to exit program"),
                                               vbOKCancel | vbQuestion);
                if (answer == vbCancel)
                    TerminatedByUser(2);
            }
        }
        // Must come before the comparison below: it cuts a local database path down to its folder,
        // and only in that form can it equal gProgramFolder.
        SaveINIValues(session);
        if (gDatabaseFolder.toUpper() != gProgramFolder.toUpper() && gTestDatabaseStatus)
            gTestDatabaseStatus();
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("modOpenControlDB:rtnOpenNetworkDatabase"), e);
    }
}

long BuildConnectString(Session& session, int provider, QString& source, const QString& password, const QString& server,
                        const QString& userID)
{
    // Built before the source is replaced for driver 4, so MakeConnectString still sees the value
    // the caller passed.
    const QString connect = MakeConnectString(provider, source, password, server, userID);
    if (provider == 4)
        source = server;
    // Set before the call because rtnOpenDatabase takes the string from the session. It stays
    // there when opening fails, which is why GetDefaultDatabase clears it itself.
    session.gDataConnect = connect;
    // Stored before it is used, and also when it does not open; a database
    // that opens but is not a data database is never stored.
    return rtnOpenDatabase(session, [&session, provider] {
        gIniSettings.ProviderIndex = static_cast<qint16>(provider);
        gIniSettings.dbConnect = session.gDataConnect;
        rtnSaveINIData(1, 0);
    });
}
