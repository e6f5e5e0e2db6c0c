#pragma once

// What the import run's tests share: the shipped databases built once and
// copied for each case on either backend, the scripted file dialog and
// report, the Tools command as the administrator chooses it, the rows other
// work left in the tables the import empties, and a trigger that refuses a
// row half-way.

#include "app/ScreenList.h"
#include "forms/window/FormSetup.h"
#include "import/ImportScreen.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/ImportErrors.h"
#include "services/ErrorReport.h"
#include "shell/MainMenu.h"
#include "state/DataAccessState.h"
#include "state/IntakeRecordsets.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

namespace import_run {

inline const QString kNothingChanged = QStringLiteral("\r\nNothing was changed.");
inline const QString kQuestion = QStringLiteral("This routine will import existing Intake Data \r\nDo you wish to continue?");
inline const QString kNotAvailable = QStringLiteral("This menu selection is not currently available");

inline QString Query(const QString& sql)
{
    platform::Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, platform::adOpenStatic, platform::adLockReadOnly);
    return Rows(rs);
}

// A table's rows, one text each, for a comparison that names the first row that differs.
inline QStringList Lines(const QString& rows) { return rows.split(u'|'); }

} // namespace import_run

class ImportRunFixture {
protected:
    // DATABASE names the server database: each test program its own, so two
    // programs run side by side never build one another's tables.
    explicit ImportRunFixture(QString backend, QString database = QStringLiteral("import_data"))
        : m_backend(std::move(backend)), m_database(std::move(database)) {}

    // Once: the screens and the shipped databases.
    void BuildShipped()
    {
        RegisterScreens(TestSession());
        m_shipped = std::make_unique<TestFolder>();
        m_shipped->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        m_shipped->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
    }

    // After each case.
    void CleanUp()
    {
        UnloadScreens();
        gImportErrorRecordset.Close();
        gDatabaseFolder.clear();
        CloseIntakeRecordsets();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_messages.reset();
        m_folder.reset();
    }

    QString m_backend;
    QString m_database;
    QString m_connect;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    QStringList m_reports;
    QString m_chosenFile;
    QString m_dialogFolder;    // where the dialog opened
    QString m_proposedFile;    // the file it proposed there
    std::function<void()> m_whileChoosing;

    QString OlderPath() const { return m_folder->Path() + QStringLiteral("Older.mdb"); }

    // The shipped databases are built once; each case works on copies.
    std::unique_ptr<TestFolder> m_shipped;

    QString Copy(const char* file)
    {
        const QString path = m_folder->Path() + QLatin1String(file);
        QFile::copy(m_shipped->Path() + QLatin1String(file), path);
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    bool Prepare()
    {
        m_folder = std::make_unique<TestFolder>();
        if (m_backend == QLatin1String("sqlite")) {
            m_connect = JetConnection(Copy("IntakeDB.mdb"));
            StartFormTest(m_backend, QStringLiteral("unused"), QStringLiteral("CREATE TABLE Unused (ID LONG)"), *m_folder);
            TestSession().gDataConnect = m_connect;
        } else {
            m_connect = StartFormTest(m_backend, m_database, ShippedStatements("data.sql"), *m_folder);
        }
        if (m_connect.isEmpty())
            return false;
        OpenDataConnection(m_connect);
        gControlDB = std::make_unique<platform::Connection>();
        gControlDB->Open(JetConnection(Copy("Intake.CFG")));
        TestSession().gUserID = 1;  // the shipped administrator
        TestSession().gUserAccess = {9, 0};
        gScreenTitle = QStringLiteral("Main Menu");
        TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO ZipCodes (ZipCode, COUNTY) VALUES ('05401', 'Chittenden')"));
        m_messages = std::make_unique<ScriptedMessages>();
        m_reports.clear();
        m_chosenFile = OlderPath();
        m_whileChoosing = nullptr;
        gImportFileDialog = [this](QWidget*, const QString& folder, const QString& proposed) {
            m_dialogFolder = folder;
            m_proposedFile = proposed;
            if (m_whileChoosing)
                m_whileChoosing();
            return m_chosenFile;
        };
        gImportPrintReport = [this](int number, const QString& title) {
            m_reports << QString::number(number) + u' ' + title;
        };
        gOpenLogViewer = [](const QString&) {};
        return true;
    }

    // The Tools command of the main menu, as the administrator chooses it.
    void ChooseImport(int answer = vbYes)
    {
        m_messages->Answer(answer);
        auto* menu = qobject_cast<MainMenu*>(platform::ScreenRegistry::Load(QStringLiteral("MainMenu")));
        QVERIFY(menu);
        menu->mnuImport_Click();
        Settle();
    }

    // Rows of every table the import empties, as other work left them.
    void SeedEarlierRows()
    {
        for (const char* sql : {
                 "INSERT INTO Employers (EmployerID, SocSecNo, EmployerName) VALUES (41, '999999999', 'Earlier')",
                 "INSERT INTO Technology (SocSecNo, Location, AccessTech) VALUES ('999999999', 1, 'Earlier')",
                 "INSERT INTO Income (SocSecNo, OtherDescription) VALUES ('999999999', 'Earlier')",
                 "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) VALUES ('999999999', 1, 'F', 'Earlier')"})
            TestSession().gDataConnection->Execute(QString::fromLatin1(sql));
    }

    static QString AllRows()
    {
        using import_run::Query;
        return Query(QStringLiteral("SELECT SocSecNo, FirstName FROM Intake ORDER BY SocSecNo")) + u'/'
            + Query(QStringLiteral("SELECT EmployerID, SocSecNo, EmployerName FROM Employers ORDER BY EmployerID")) + u'/'
            + Query(QStringLiteral("SELECT SocSecNo, Location, AccessTech FROM Technology ORDER BY SocSecNo")) + u'/'
            + Query(QStringLiteral("SELECT SocSecNo, OtherDescription FROM Income ORDER BY SocSecNo")) + u'/'
            + Query(QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable"));
    }
    static QString EarlierRows()
    {
        return QStringLiteral("/41,999999999,Earlier/999999999,1,Earlier/999999999,Earlier/999999999,1,F,Earlier");
    }

    // A trigger that refuses one client's set-up, as a rule of the database would.
    void RefuseTechnologyOf(const QString& number)
    {
        const QString sql = m_backend == QLatin1String("mariadb")
            ? QStringLiteral("CREATE TRIGGER refuse_import BEFORE INSERT ON Technology FOR EACH ROW BEGIN "
                             "IF NEW.SocSecNo = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                             "END IF; END")
            : QStringLiteral("CREATE TRIGGER refuse_import BEFORE INSERT ON Technology WHEN NEW.SocSecNo = '%1' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QSqlQuery q(TestSession().gDataConnection->Database());
        QVERIFY2(q.exec(sql.arg(number)), qPrintable(q.lastError().text()));
    }
};
