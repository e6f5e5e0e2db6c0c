/*
 * Lets the user pick a driver and a data location, then builds and opens the connection from them.
 * The constructor lays out the window, connects the signals and fills the fields from the session;
 * the driver, browse, connect and return commands then run through Guarded, which reports data
 * errors and holds back an end of the program for the caller. The chosen driver decides which
 * fields show, MakeConnection checks them and builds the string, and Return closes the dialog,
 * first reopening the former connection if an attempt failed. The static driver number and saved
 * string outlive each dialog object.
 */
#include "startup/frmDatabase.h"
#include "startup/frmDatabaseData.h"

#include "forms/controls/ControlKinds.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "services/ErrorReport.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "services/Launching.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QVBoxLayout>

using namespace platform;

// 0 means that no driver has been chosen yet in this run; ChooseDriver compares each choice with
// this number to decide whether the typed fields still apply.
qint16 frmDatabase::mDriverNumber = 0;
QString frmDatabase::mSavedConnect;

// Asks Qt by plug-in name, for example "QSQLITE", so the answer depends on what is installed with
// the program and not on any open connection.
std::function<bool(const QString&)> gSqlPluginAvailable = [](const QString& plugin) {
    return QSqlDatabase::isDriverAvailable(plugin);
};

std::function<QString(QWidget*, const QString&, const QString&)> gOpenDatabaseFile =
    [](QWidget* owner, const QString& folder, const QString& file) {
        QFileDialog dialog(owner, QStringLiteral("Open a Database"), folder,
                           QStringLiteral("Access Files (*.mdb *.MDB);;All Files (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);  // the file must exist
        dialog.setDefaultSuffix(QStringLiteral("mdb"));
        // Proposes the file name inside the starting folder; ExistingFile mode still refuses it if
        // no such file is there.
        dialog.selectFile(file);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // value(0) yields an empty string for an empty list, so the caller sees the same result as
        // for a cancelled dialog.
        return dialog.selectedFiles().value(0);
    };

namespace {

const QString kName = QStringLiteral("frmDatabase");

QLabel* Caption(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Named<QLabel>(parent, name);
    label->setText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QString UnsupportedText()
{
    return QStringLiteral("The selected Database Type is not currently supported") + vbCrLf
        + QStringLiteral("Please make another selection");
}

// The location the dialog offers: the database file itself (or the server's
// database name), not the folder the settings keep for the other folders.
QString PrefilledLocation(const Session& session)
{
    // The key looked up depends on the kind of driver: 1 and 2 keep a file path under "Data
    // Source=", 3 and 5 a database name under "database=". When the key gives nothing, or the
    // provider number is another one, gDatabaseFolder is offered instead.
    QString location;
    switch (gProviderIndex) {
    case 1:
    case 2:
        location = ParseDBConnect(session.gDataConnect, QStringLiteral("Data Source="));
        break;
    case 3:
    case 5:
        location = ParseDBConnect(session.gDataConnect, QStringLiteral("database="));
        break;
    default:
        break;
    }
    return location.isEmpty() ? gDatabaseFolder : location;
}

} // namespace

QString RequiredSqlPlugin(int driver)
{
    // Drivers 1 and 2 share the SQLite engine. The names come from the engine table, so the
    // availability check asks for the same plug-in the engine reports.
    switch (driver) {
    case 1:
    case 2: return platform::DatabaseEngine::For(platform::Backend::SQLite).QtDriver();
    case 3: return platform::DatabaseEngine::For(platform::Backend::ODBC).QtDriver();
    case 5: return platform::DatabaseEngine::For(platform::Backend::MariaDB).QtDriver();
    default: return {};  // Oracle is never connected by this program
    }
}

bool DriverPluginAvailable(int driver)
{
    const QString plugin = RequiredSqlPlugin(driver);
    // The order of the tests matters: a driver without a plug-in is refused before anything is
    // asked, and an empty std::function is never called, which would throw std::bad_function_call.
    return !plugin.isEmpty() && gSqlPluginAvailable && gSqlPluginAvailable(plugin);
}

frmDatabase::frmDatabase(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_session(session)
{
    setObjectName(kName);
    setProperty("HelpContextID", kHelpContextId);
    setWindowTitle(QStringLiteral("Configure Database"));
    setModal(true);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the menu inside the dialog on platforms that would otherwise move it to a shared bar
    // at the top of the screen.
    m_menuBar->setNativeMenuBar(false);
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* mnuReturn = file->addAction(QStringLiteral("&Return to Main Menu"));
    mnuReturn->setObjectName(QStringLiteral("mnuReturn"));
    mnuReturn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QMenu* help = m_menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* mnuContents = help->addAction(QStringLiteral("Help &Topics"));
    mnuContents->setObjectName(QStringLiteral("mnuContents"));
    mnuContents->setShortcut(QKeySequence(Qt::Key_F1));
    for (const char* name : {"mnuIndex", "mnuSearchHelp"}) {
        QAction* hidden = help->addAction(QString());
        hidden->setObjectName(QString::fromLatin1(name));
        hidden->setVisible(false);
    }
    QAction* mnuWeb1 = help->addAction(QString());
    mnuWeb1->setObjectName(QStringLiteral("mnuWeb1"));
    mnuWeb1->setVisible(false);
    QAction* mnuWeb2 = help->addAction(QString());
    mnuWeb2->setObjectName(QStringLiteral("mnuWeb2"));
    mnuWeb2->setVisible(false);
    help->addSeparator();
    QAction* mnuAbout = help->addAction(QStringLiteral("&About Program"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    // The shortcuts work while the dialog has the focus, not only in the open menu.
    addAction(mnuReturn);
    addAction(mnuContents);

    m_lblDataProvider = Caption(this, "lblDataProvider", QStringLiteral("Database Driver:"));
    m_cboDataProvider = Named<QComboBox>(this, "cboDataProvider");
    m_cboDataProvider->setEditable(false);
    m_lblDataSource = Caption(this, "lblDataSource", QStringLiteral("Database Name/Location:"));
    m_txtDataSource = Named<QLineEdit>(this, "txtDataSource");
    m_cmdBrowse = Named<QPushButton>(this, "cmdBrowse");
    m_cmdBrowse->setText(QStringLiteral("BROWSE"));
    m_cmdBrowse->setToolTip(QStringLiteral("Select a Database"));
    QLabel* lblLoginID = Caption(this, "lblLoginID", QStringLiteral("Login ID:"));
    m_txtLoginID = Named<QLineEdit>(this, "txtLoginID");
    QLabel* lblPassword = Caption(this, "lblPassword", QStringLiteral("Password:"));
    m_txtPassword = Named<QLineEdit>(this, "txtPassword");
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_lblServer = Caption(this, "lblServer", QStringLiteral("Server Name:"));
    m_txtServer = Named<QLineEdit>(this, "txtServer");
    SetBackColor(m_txtLoginID, gOptionalColor);
    SetBackColor(m_txtPassword, gOptionalColor);
    SetBackColor(m_txtServer, gEditColor[0]);

    m_cmdBuildConnection = Named<QPushButton>(this, "cmdBuildConnection");
    m_cmdBuildConnection->setText(QStringLiteral("Make Connection"));
    m_cmdReturn = Named<QPushButton>(this, "cmdReturn");
    m_cmdReturn->setText(QStringLiteral("CANCEL"));
    m_cmdReturn->setToolTip(QStringLiteral("Return without changing Database Location"));

    // Captions right-aligned beside their boxes, BROWSE under the location,
    // the two buttons centred below; a hidden row takes no room.
    auto* fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    fields->setColumnMinimumWidth(1, 216);
    // One pair for each grid row, top to bottom. BROWSE has no caption, so its row leaves column 0
    // empty and the button sits at the right edge under the location box.
    const std::pair<QWidget*, QWidget*> rows[] = {{m_lblDataProvider, m_cboDataProvider},
                                                  {m_lblDataSource, m_txtDataSource},
                                                  {nullptr, m_cmdBrowse},
                                                  {lblLoginID, m_txtLoginID},
                                                  {lblPassword, m_txtPassword},
                                                  {m_lblServer, m_txtServer}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        if (caption)
            fields->addWidget(caption, row, 0);
        fields->addWidget(field, row, 1, field == m_cmdBrowse ? Qt::AlignRight : Qt::Alignment());
        ++row;
    }
    for (QPushButton* button : {m_cmdBuildConnection, m_cmdReturn})
        button->setMinimumSize(136, 32);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdBuildConnection);
    buttons->addSpacing(20);
    buttons->addWidget(m_cmdReturn);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Sized with every row shown, so that the rows a driver shows later fit.
    FixToLayout(this, QSize(436, 300));
    // These may be hidden only after FixToLayout has measured the full window. ChooseDriver shows
    // again the ones that the selected driver needs.
    m_cmdBrowse->setHidden(true);
    m_lblServer->setHidden(true);
    m_txtServer->setHidden(true);
    for (QPushButton* button : {m_cmdBrowse, m_cmdBuildConnection, m_cmdReturn}) {
        // QDialog makes its push buttons auto-default, so Enter could press one of them; switching
        // this off leaves Enter to the event filter, which moves between fields.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The filter gives these five fields their prompt and select-all on focus, and their handling
    // of Enter.
    for (QWidget* field : std::initializer_list<QWidget*>{m_cboDataProvider, m_txtDataSource, m_txtLoginID,
                                                          m_txtPassword, m_txtServer})
        field->installEventFilter(this);
    setTabOrder(m_cboDataProvider, m_txtDataSource);
    setTabOrder(m_txtDataSource, m_cmdBrowse);
    setTabOrder(m_cmdBrowse, m_txtLoginID);
    setTabOrder(m_txtLoginID, m_txtPassword);
    setTabOrder(m_txtPassword, m_txtServer);
    setTabOrder(m_txtServer, m_cmdBuildConnection);
    setTabOrder(m_cmdBuildConnection, m_cmdReturn);

    // An index of -1 means that the selection was taken away, which is not a choice of driver, so
    // ChooseDriver is not run for it.
    connect(m_cboDataProvider, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Guarded([this] { ChooseDriver(); });
    });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { Guarded([this] { GetDirectory(); }); });
    connect(m_cmdBuildConnection, &QPushButton::clicked, this, [this] { Guarded([this] { MakeConnection(); }); });
    connect(m_cmdReturn, &QPushButton::clicked, this, [this] { Guarded([this] { ReturnToCaller(); }); });
    connect(mnuReturn, &QAction::triggered, this, [this] { Guarded([this] { ReturnToCaller(); }); });
    connect(mnuContents, &QAction::triggered, this, [] { rtnHelpContents(kName); });
    connect(mnuWeb1, &QAction::triggered, this, [this] { OpenWithShell(gWeb1URL, this); });
    connect(mnuWeb2, &QAction::triggered, this, [this] { OpenWithShell(gWeb2URL, this); });
    connect(mnuAbout, &QAction::triggered, this, [] {
        if (ScreenRegistry::IsRegistered(QStringLiteral("frmAbout")))
            ScreenRegistry::ShowModal(QStringLiteral("frmAbout"));
    });

    // Comes after the connections, because selecting the current provider while loading must reach
    // ChooseDriver to show the right rows for it.
    FormLoad();
}

void frmDatabase::FormLoad()
{
    // A failure in the general form setup is reported but does not stop the loading: LoadFields
    // still runs, with its own error handling.
    try {
        InitializeForm(this, 0, QStringLiteral("Select Database"));  // the hourglass until the fields are filled
        SetProgramDisplay(this);
    } catch (const DataError& e) {
        // The normal pointer comes back before the message, so the user does not answer it under
        // an hourglass.
        RestoreMousePointer();
        UnexpectedError(kName + QStringLiteral(":Form_Load"), e);
    }
    LoadFields();
    RestoreMousePointer();
}

void frmDatabase::LoadFields()
{
    try {
        {
            // Emptying the list changes its current index; the blocker keeps that from being taken
            // for a choice by the user.
            const QSignalBlocker quiet(m_cboDataProvider);
            m_cboDataProvider->clear();
        }
        // ReadDataProviders dereferences gControlDB, so a null pointer has to be caught here.
        // Throwing DataError sends this case down the same reporting path as a failed query.
        if (!gControlDB)
            throw DataError(err::NoCurrentRecord, QStringLiteral("The control database is not open."));
        const QList<DataProviderItem> providers = ReadDataProviders();
        if (providers.isEmpty())
            throw DataError(err::NoCurrentRecord, QStringLiteral("No current record."));
        {
            // Adding the first item to an empty combo box selects it by itself. The signals stay
            // blocked until the index is back at -1, so no driver counts as chosen merely because
            // it sorts first.
            const QSignalBlocker quiet(m_cboDataProvider);
            for (const DataProviderItem& provider : providers) {
                // A provider without a description would be a blank line in the list, so it is
                // left out. The id goes along as item data, which is where SelectedDriver reads
                // it.
                if (!provider.description.isEmpty())
                    m_cboDataProvider->addItem(provider.description, provider.id);
            }
            m_cboDataProvider->setCurrentIndex(-1);
        }

        // The provider is selected before the boxes are filled: a change of driver makes
        // ChooseDriver empty all four of them, which would wipe texts set earlier.
        SetComboElement(m_cboDataProvider, gProviderIndex, 0);
        m_txtDataSource->setText(PrefilledLocation(m_session));
        m_txtServer->setText(ParseDBConnect(m_session.gDataConnect, QStringLiteral("Server=")));
        m_txtLoginID->setText(ParseDBConnect(m_session.gDataConnect, QStringLiteral("UID=")));
        m_txtPassword->clear();  // a password is never shown back

        // Counts the items in the list and not the rows read, since providers without a
        // description were skipped. With one item there is nothing to choose, so the list and its
        // caption disappear.
        const bool onlyOne = m_cboDataProvider->count() == 1;
        if (onlyOne)
            m_cboDataProvider->setCurrentIndex(0);
        m_cboDataProvider->setHidden(onlyOne);
        m_lblDataProvider->setHidden(onlyOne);
    } catch (const DataError& e) {
        RestoreMousePointer();
        UnexpectedError(kName + QStringLiteral(":LoadFields"), e);
    }
}

int frmDatabase::SelectedDriver() const
{
    const int index = m_cboDataProvider->currentIndex();
    // Returns the provider id stored with the item, not its position in the list; -1 stands for no
    // selection.
    return index < 0 ? -1 : m_cboDataProvider->itemData(index).toInt();
}

bool frmDatabase::DriverUsable(int driver)
{
    if (DriverPluginAvailable(driver))
        return true;
    // The middle line appears only when a plug-in is known but not installed. Driver 4 has no
    // plug-in name, so its message has just the first and last lines.
    QString text = QStringLiteral("The selected Database Type is not currently supported");
    const QString plugin = RequiredSqlPlugin(driver);
    if (!plugin.isEmpty())
        text += vbCrLf + QStringLiteral("Its database driver (%1) is not installed on this computer").arg(plugin);
    text += vbCrLf + QStringLiteral("Please make another selection");
    ShowMessage(text, vbOKOnly | vbInformation, this);
    return false;
}

void frmDatabase::ChooseDriver()
{
    const int n = SelectedDriver();
    if (n < 0)
        return;
    // A driver this computer cannot use changes nothing: the choice goes back
    // to the driver chosen before and the typed fields stay.
    if (n >= 1 && n <= 5 && !DriverUsable(n)) {
        // Blocked so that putting the old choice back does not run ChooseDriver again. When no
        // item carries the earlier number, findData returns -1 and the list shows no selection.
        const QSignalBlocker quiet(m_cboDataProvider);
        m_cboDataProvider->setCurrentIndex(m_cboDataProvider->findData(int(mDriverNumber)));
        return;
    }
    // Texts typed for one driver mean nothing to another: a file path is no database name on a
    // server. Choosing the same driver again keeps them.
    if (n != mDriverNumber) {
        m_txtDataSource->clear();
        m_txtLoginID->clear();
        m_txtPassword->clear();
        m_txtServer->clear();
    }
    mDriverNumber = static_cast<qint16>(n);
    // Sets the visibility of every driver-dependent row in one go, so nothing is left over from
    // the driver shown before.
    auto layout = [this](bool location, bool server, bool browse, long loginColor) {
        SetBackColor(m_txtLoginID, loginColor);
        m_lblDataSource->setHidden(!location);
        m_txtDataSource->setHidden(!location);
        m_lblServer->setHidden(!server);
        m_txtServer->setHidden(!server);
        m_cmdBrowse->setHidden(!browse);
    };
    switch (n) {
    case 1:
    // The file drivers need a path, which BROWSE can fetch, and no server; their login box keeps
    // the colour of an optional field.
    case 2: layout(true, false, true, gOptionalColor); break;
    case 3: layout(true, true, false, gEditColor[0]); break;
    case 4: layout(false, true, false, gEditColor[0]); break;
    case 5: layout(true, true, false, gEditColor[0]); break;
    default:
        // Reached by a provider id outside 1 to 5, which skipped the plug-in check above. The
        // selection is cleared with signals blocked, so the handler does not run again.
        ShowMessage(UnsupportedText(), vbOKOnly | vbInformation, this);
        {
            const QSignalBlocker quiet(m_cboDataProvider);
            m_cboDataProvider->setCurrentIndex(-1);
        }
        break;
    }
}

void frmDatabase::GetDirectory()
{
    // A file dialog can change the current directory of the whole process, which would shift every
    // relative path. It is put back both after the choice and after an error.
    const QString previousDirectory = QDir::currentPath();
    try {
        QString folder = gDatabaseFolder;
        // The picker needs a folder: with a setting of C:/Data/IntakeDB.mdb, isDir is false and
        // absolutePath gives C:/Data. A path that does not exist also loses its last part this
        // way.
        const QFileInfo info(folder);
        if (!folder.isEmpty() && !info.isDir())
            folder = info.absolutePath();  // the location may name the file itself
        const QString chosen = gOpenDatabaseFile ? gOpenDatabaseFile(this, folder, QStringLiteral("IntakeDB.mdb"))
                                                 : QString();
        QDir::setCurrent(previousDirectory);
        m_txtDataSource->setText(chosen);  // cancelled: the location is emptied
        m_txtDataSource->setFocus();
        update();
    } catch (const ProgramTerminated&) {
        // Passed on untouched so that Guarded can close the dialog; the general handler below must
        // not turn an end of the program into an error message.
        throw;
    } catch (const std::exception& e) {
        QDir::setCurrent(previousDirectory);
        UnexpectedError(kName + QStringLiteral(":GetDirectory"), err::GeneralFailure, QString::fromLocal8Bit(e.what()));
    }
}

void frmDatabase::MakeConnection()
{
    const int driver = SelectedDriver();
    // Shows the reason first and then moves the focus, so the user lands in the field to correct
    // once the message is gone.
    auto refuse = [this](const QString& text, QWidget* focus) {
        ShowMessage(text, vbOKOnly | vbExclamation, this);
        focus->setFocus();
    };
    if (driver < 0) {
        refuse(QStringLiteral("You must select a Provider Name"), m_cboDataProvider);
        return;
    }
    // What is required depends on the driver: 3 must have a server name, while 1, 2 and 5 must
    // have a location. The first missing entry ends the command before any state changes.
    if (driver == 3 && m_txtServer->text().isEmpty()) {
        refuse(QStringLiteral("You must enter a SQL Server Name"), m_txtServer);
        return;
    }
    if ((driver == 1 || driver == 2 || driver == 5) && m_txtDataSource->text().isEmpty()) {
        refuse(QStringLiteral("You must enter a Datasource"), m_txtDataSource);
        return;
    }
    // Nothing is stored for a driver whose database plug-in is missing: a
    // stored string that can never open would stop every later start.
    if (!DriverUsable(driver))
        return;

    // Saved before BuildConnectString runs, because after a failure the session string is set back
    // from this copy. While it is not empty, Return knows that a former connection has to be
    // reopened.
    mSavedConnect = m_session.gDataConnect;
    QString source = m_txtDataSource->text();
    const long result = BuildConnectString(m_session, driver, source, m_txtPassword->text(), m_txtServer->text(),
                                           m_txtLoginID->text());
    if (result != 0) {
        m_session.gDataConnect = mSavedConnect;  // the previous string; Return reopens it
        FocusListOrLocation();
        return;
    }
    // Must be empty before Return is called, or Return would treat the new connection as a failed
    // attempt and reopen the database.
    mSavedConnect.clear();
    // Location and provider number change only after success, so after a failed attempt the next
    // opening still offers the settings of the former connection.
    gDatabaseFolder = source;
    gProviderIndex = driver;
    Return(false);
}

void frmDatabase::ReturnToCaller() { Return(false); }

bool frmDatabase::Return(bool userClosing)
{
    try {
        // An empty string means that no attempt failed, or that there was no earlier connection to
        // go back to; the dialog then simply closes.
        if (!mSavedConnect.isEmpty()) {
            // The last Make Connection failed: the connection in use before it comes back.
            if (rtnOpenDatabase(m_session) != 0) {
                MsgBox(QStringLiteral("You must specify a valid database location"), vbOKOnly | vbExclamation, gAppTitle);
                // With CANCEL, Escape or the menu the dialog stays open for another try. When the
                // window itself is being closed it cannot be held, so the failure is only
                // reported.
                if (!userClosing) {
                    FocusListOrLocation();
                    return false;
                }
            }
        }
    } catch (const ProgramTerminated&) {
        // Stands before the general handler, which would otherwise swallow the user's wish to end
        // the program.
        throw;
    } catch (const std::exception&) {
        // Leaving the dialog never fails.
    }
    RestoreMousePointer();
    // When the user closes the window, closeEvent finishes the closing itself, so it is not done
    // here as well.
    if (!userClosing)
        CloseFromCode();
    return true;
}

void frmDatabase::FocusListOrLocation()
{
    // The list is hidden when there is only one provider, and a hidden field is no use as the
    // place to go on typing.
    if (!m_cboDataProvider->isHidden())
        m_cboDataProvider->setFocus();
    else
        m_txtDataSource->setFocus();
}

void frmDatabase::CloseFromCode()
{
    // While the flag is set, closeEvent and reject treat the closing as decided. Without it,
    // either of them being reached from done() would start Return a second time.
    m_closingFromCode = true;
    done(QDialog::Rejected);
    m_closingFromCode = false;
}

void frmDatabase::Guarded(const std::function<void()>& command)
{
    // The two levels are needed: an end of the program raised while UnexpectedError is reporting a
    // data error leaves the inner handler and is still caught by the outer one. Qt does not
    // support exceptions passing through its event loop, so the end is stored instead of thrown
    // on.
    try {
        try {
            command();
        } catch (const DataError& e) {
            UnexpectedError(kName, e);
        }
    } catch (const ProgramTerminated&) {
        // The user ended the program inside the dialog: it closes, and the
        // caller ends the program once the modal loop has returned.
        m_pendingEnd = std::current_exception();
        RestoreMousePointer();
        CloseFromCode();
    }
}

void frmDatabase::closeEvent(QCloseEvent* event)
{
    if (!m_closingFromCode && isVisible())
        Guarded([this] { Return(true); });  // the window closes in any case
    // Asked again because the command above may have closed the dialog already, when the user
    // ended the program inside it. Otherwise done() sets the result and ends the modal loop.
    if (isVisible()) {
        m_closingFromCode = true;
        done(QDialog::Rejected);
        m_closingFromCode = false;
    }
    event->accept();
}

void frmDatabase::reject()
{
    // Escape: the same as CANCEL.
    if (m_closingFromCode) {
        // The flag shows that the closing comes from the code, so only the base class has work to
        // do; running Return here would loop back into closing.
        QDialog::reject();
        return;
    }
    Guarded([this] { Return(false); });
}

bool frmDatabase::eventFilter(QObject* watched, QEvent* event)
{
    // A focus event is only used here and then goes on to the base class, so the field still takes
    // the focus in the normal way.
    if (event->type() == QEvent::FocusIn) {
        QString prompt;
        if (watched == m_cboDataProvider)
            prompt = QStringLiteral("Select a Provider Name from the List");
        else if (watched == m_txtDataSource)
            prompt = QStringLiteral("Enter the Database Name (and location as necessary)");
        else if (watched == m_txtLoginID)
            prompt = QStringLiteral("Enter the User Login ID, if any");
        else if (watched == m_txtPassword)
            prompt = QStringLiteral("Enter the User Password, if any");
        else if (watched == m_txtServer)
            prompt = QStringLiteral("Enter the Server Name");
        // Selects the whole text so that typing replaces it; the provider list is no QLineEdit and
        // is passed over.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->selectAll();
        ShowStatusMessage(this, prompt);  // no status bar here: shows nothing
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int code = 13;
            HandleKeyPress(code, qobject_cast<QWidget*>(watched));
            return true;  // Enter moves to the next field; it never makes the connection
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowDatabaseDialog(Session& session)
{
    // Holds the end of the program outside both branches, so it is thrown only after the dialog
    // has been unloaded or destroyed.
    std::exception_ptr pending;
    if (ScreenRegistry::IsRegistered(kName)) {
        // Loading runs the constructor, and a driver selected there already goes through Guarded.
        // The user may therefore have ended the program before the dialog was ever shown, in which
        // case showing it is skipped.
        QWidget* window = ScreenRegistry::Load(kName);
        auto* dialog = qobject_cast<frmDatabase*>(window);
        if (!dialog || !dialog->PendingEnd())
            ScreenRegistry::ShowModal(kName);
        if (dialog)
            pending = dialog->PendingEnd();
        // PendingEnd has to be read before this call, since the dialog must not be used once it is
        // unloaded.
        ScreenRegistry::Unload(kName);
    } else {
        frmDatabase dialog(session);
        if (!dialog.PendingEnd())
            dialog.exec();
        pending = dialog.PendingEnd();
    }
    if (pending)
        std::rethrow_exception(pending);
}

void InstallDatabaseDialog(Session& session)
{
    // The session is captured by reference, so it must live for as long as gShowDatabaseDialog can
    // be called.
    gShowDatabaseDialog = [&session] { ShowDatabaseDialog(session); };
}
