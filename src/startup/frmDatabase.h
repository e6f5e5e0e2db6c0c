#pragma once

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

class Session;

class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

// The database-location dialog: the user chooses the driver, the database
// file or server and database name, and a login; "Make Connection" builds the
// connection string, stores it in the settings and opens the data connection.
// Shown modally by start-up, by the status test and by the main menu; whoever
// opened it stores the connection in use afterwards.
class frmDatabase : public QDialog {
    Q_OBJECT
public:
    // The dialog's topic of the help file (Help Topics, F1).
    static constexpr qint32 kHelpContextId = 1010;
    explicit frmDatabase(Session& session, QWidget* parent = nullptr);

    // Kept between openings during a run: the driver last chosen in the list,
    // and the connection string in use before a Make Connection that failed
    // (empty once one succeeds).
    static qint16 mDriverNumber;
    static QString mSavedConnect;

    // The commands, as their buttons and menu items run them.
    void ChooseDriver();          // cboDataProvider click
    void GetDirectory();          // cmdBrowse click
    void MakeConnection();        // cmdBuildConnection click
    void ReturnToCaller();        // cmdReturn, mnuReturn

    // Set when the user chose to end the program inside one of the commands:
    // the dialog closes and whoever showed it ends the program.
    std::exception_ptr PendingEnd() const { return m_pendingEnd; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLoad();
    void LoadFields();
    // Runs a command; an end of the program is kept for the caller.
    void Guarded(const std::function<void()>& command);
    // Return; false when the dialog has to stay open.
    bool Return(bool userClosing);
    void FocusListOrLocation();
    void CloseFromCode();
    int SelectedDriver() const;
    // The driver's database plug-in is missing (or the driver is never
    // available here): says so; true when it is usable.
    bool DriverUsable(int driver);

    Session& m_session;
    QMenuBar* m_menuBar = nullptr;
    QLabel* m_lblDataProvider = nullptr;
    QComboBox* m_cboDataProvider = nullptr;
    QLabel* m_lblDataSource = nullptr;
    QLineEdit* m_txtDataSource = nullptr;
    QPushButton* m_cmdBrowse = nullptr;
    QLineEdit* m_txtLoginID = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QLabel* m_lblServer = nullptr;
    QLineEdit* m_txtServer = nullptr;
    QPushButton* m_cmdBuildConnection = nullptr;
    QPushButton* m_cmdReturn = nullptr;

    bool m_closingFromCode = false;
    std::exception_ptr m_pendingEnd;
};

// The Qt database plug-in a driver number needs ("QSQLITE" for the file
// database, "QODBC" for SQL Server, "QMYSQL" for MariaDB/MySQL); empty for a
// driver this program never connects with (Oracle) or an unknown number.
QString RequiredSqlPlugin(int driver);
// Whether the plug-in of the driver is installed; tests replace the check.
extern std::function<bool(const QString& plugin)> gSqlPluginAvailable;
bool DriverPluginAvailable(int driver);

// The file choice of BROWSE: owner, initial folder, proposed file name; the
// chosen file's full path, or empty when cancelled. Tests replace it.
extern std::function<QString(QWidget* owner, const QString& folder, const QString& file)> gOpenDatabaseFile;

// Shows the dialog modally (through the screen list when it is registered
// there), unloads it afterwards and ends the program when the user chose so
// inside it.
void ShowDatabaseDialog(Session& session);
// Makes start-up's connection loop use the dialog.
void InstallDatabaseDialog(Session& session);
