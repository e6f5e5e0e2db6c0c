#include "shell/MainMenu.h"
#include "shell/WebUpdate.h"
#include "shell/MainMenuData.h"

#include "forms/controls/ControlKinds.h"
#include "services/ErrorReport.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "forms/window/Help.h"
#include "state/MessageState.h"
#include "services/Pictures.h"
#include "state/ProgramIdentity.h"
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "services/CloseDatabases.h"
#include "databases/ControlDatabase.h"
#include "databases/ConnectStrings.h"
#include "databases/DataDatabase.h"
#include "state/Session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using platform::ScreenRegistry;

namespace {

const QString kDefaultHint = QStringLiteral("Please press a command button or select an function from the menu bar");
const QString kScreenTitle = QStringLiteral("Main Menu");


// A picture of the desktop's icon theme, or one of the toolbar pictures.
QIcon ButtonPicture(const char* themeName, int storeIndex)
{
    const QString name = QString::fromLatin1(themeName);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return PictureStoreImage(storeIndex);
}

// The status-bar prompt of a button while it has the focus.
QString FocusPrompt(const QString& button)
{
    if (button == QLatin1String("cmdIntake"))
        return QStringLiteral("Add, Modify or View an Intake Record");
    if (button == QLatin1String("cmdPassword"))
        return QStringLiteral("Update your login password");
    if (button == QLatin1String("cmdReports"))
        return QStringLiteral("Select and Print a report");
    if (button == QLatin1String("cmdExit"))
        return QStringLiteral("Exit ") + gAppTitle;
    if (button.startsWith(QLatin1String("cmdDRCounselors")))
        return QStringLiteral("Edit or Add Employee information");
    if (button == QLatin1String("cmdUsers"))
        return QStringLiteral("Add, Modify, Delete or View ") + gAppTitle + QStringLiteral(" User Information");
    if (button == QLatin1String("cmdServer"))
        return QStringLiteral("Install or Update the Server files");
    return {};
}

// Runs the status test of the shared database. After a log-off every
// database and window is closed (this window among them) and the program is
// already leaving its event loops: the caller returns at once.
void RunStatusTest()
{
    if (gTestDatabaseStatus)
        gTestDatabaseStatus();
}

// The main menu whose labels follow the database label: an unloaded one
// may be deleted after the next one was loaded, and must not take the next
// one's link along.
const MainMenu* g_labelOwner = nullptr;

} // namespace

MainMenu::MainMenu(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("MainMenu"));
    setProperty("HelpContextID", kHelpContextId);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainMenu_Client"));
    central->setAutoFillBackground(true);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(0);  // idle until the first activation
    connect(m_timer, &QTimer::timeout, this, &MainMenu::Timer1_Timer);

    BuildFrames();
    BuildMenus();
    BuildPictureStore();

    ShowDatabaseLabel(0, DatabaseLabel(0));
    ShowDatabaseLabel(1, DatabaseLabel(1));
    QPointer<MainMenu> self(this);
    g_labelOwner = this;
    gDatabaseLabelChanged = [self](int element, const QString& caption) {
        if (self)
            self->ShowDatabaseLabel(element, caption);
    };

    Form_Load();
}

MainMenu::~MainMenu()
{
    if (g_labelOwner != this)
        return;
    g_labelOwner = nullptr;
    gDatabaseLabelChanged = nullptr;
}

QToolButton* MainMenu::AddButton(QGridLayout* frame, const QString& name, const QString& caption, const QIcon& picture,
                                 int column, int row, void (MainMenu::*handler)())
{
    auto* button = new QToolButton(frame->parentWidget());
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(picture);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::StrongFocus);
    // The buttons of a column share one width, at least as designed.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame->setColumnMinimumWidth(column, 170);
    frame->setRowMinimumHeight(row, 46);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, handler);
    frame->addWidget(button, row, column);
    return button;
}

void MainMenu::BuildFrames()
{
    QWidget* client = centralWidget();
    auto frame = [&](const char* name, const QString& caption) {
        auto* box = new QGroupBox(caption, client);
        box->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(6);
        return std::pair{box, grid};
    };

    auto [programs, programsGrid] = frame("Frame2", QStringLiteral("Programs"));
    AddButton(programsGrid, QStringLiteral("cmdIntake"), QStringLiteral("Client Intake"), ButtonPicture("contact-new", 1), 0, 0,
              &MainMenu::cmdIntake_Click);
    AddButton(programsGrid, QStringLiteral("cmdPassword"), QStringLiteral("User Information"),
              ButtonPicture("dialog-password", 21), 0, 1, &MainMenu::cmdPassword_Click);
    AddButton(programsGrid, QStringLiteral("cmdReports"), QStringLiteral("Reports"), ButtonPicture("document-print", 4), 0, 2,
              &MainMenu::cmdReports_Click);
    AddButton(programsGrid, QStringLiteral("cmdExit"), QStringLiteral("Exit Program"), ButtonPicture("application-exit", 13),
              0, 3, &MainMenu::mnuExit_Click);

    // The provider's and the administrator's frames share one place: no user type shows both.
    auto [provider, providerGrid] = frame("fraProvider", QStringLiteral("Provider Services"));
    AddButton(providerGrid, QStringLiteral("cmdCaseNotes_1"), QStringLiteral("Case Notes"), ButtonPicture("accessories-text-editor", 0),
              0, 0, &MainMenu::cmdCaseNotes_Click);
    AddButton(providerGrid, QStringLiteral("cmdStateAuthorization_1"), QStringLiteral("State Authorization"),
              ButtonPicture("document-properties", 5), 0, 1, &MainMenu::cmdStateAuthorization_Click);
    AddButton(providerGrid, QStringLiteral("cmdDRCounselors_1"), QStringLiteral("DR Counselors"), ButtonPicture("x-office-address-book", 10),
              0, 2, &MainMenu::cmdDRCounselors_Click);
    AddButton(providerGrid, QStringLiteral("cmdDistricts_1"), QStringLiteral("Districts && Branches"),
              ButtonPicture("go-home", 6), 0, 3, &MainMenu::cmdDistricts_Click);
    provider->hide();

    auto [admin, adminGrid] = frame("fraAdministration", QStringLiteral("Administration"));
    AddButton(adminGrid, QStringLiteral("cmdCaseNotes_0"), QStringLiteral("Case Notes"), ButtonPicture("accessories-text-editor", 0),
              0, 0, &MainMenu::cmdCaseNotes_Click);
    AddButton(adminGrid, QStringLiteral("cmdStateAuthorization_0"), QStringLiteral("State Authorization"),
              ButtonPicture("document-properties", 5), 0, 1, &MainMenu::cmdStateAuthorization_Click);
    AddButton(adminGrid, QStringLiteral("cmdUsers"), QStringLiteral("Users"), ButtonPicture("system-users", 21), 0, 2,
              &MainMenu::cmdUsers_Click);
    AddButton(adminGrid, QStringLiteral("cmdDRCounselors_0"), QStringLiteral("DR Counselors"), ButtonPicture("x-office-address-book", 10),
              0, 3, &MainMenu::cmdDRCounselors_Click);
    AddButton(adminGrid, QStringLiteral("cmdDistricts_0"), QStringLiteral("Districts && Branches"),
              ButtonPicture("go-home", 6), 0, 4, &MainMenu::cmdDistricts_Click);
    AddButton(adminGrid, QStringLiteral("cmdServer"), QStringLiteral("Server Installation"), ButtonPicture("network-server", 12),
              1, 0, &MainMenu::cmdServer_Click);
    AddButton(adminGrid, QStringLiteral("cmdSetup"), QStringLiteral("Setup Company"), ButtonPicture("preferences-system", 2),
              1, 1, &MainMenu::cmdSetup_Click);
    admin->hide();

    for (int element = 0; element < 2; ++element) {
        auto* label = new QLabel(client);
        label->setObjectName(QStringLiteral("lblDatabase_%1").arg(element));
        label->setAlignment(element == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        m_lblDatabase[element] = label;
    }
    m_lblDatabase[0]->setMinimumWidth(3300 / 15);
    // A long database location is cut at the window's edge (and read whole
    // in its tip): it never widens the window.
    m_lblDatabase[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The frames side by side at the top, the database line at the bottom.
    auto* frames = new QHBoxLayout;
    frames->addWidget(programs, 0, Qt::AlignTop);
    frames->addWidget(provider, 0, Qt::AlignTop);
    frames->addWidget(admin, 0, Qt::AlignTop);
    frames->addStretch(1);
    auto* database = new QHBoxLayout;
    database->addWidget(m_lblDatabase[0]);
    database->addWidget(m_lblDatabase[1], 1);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(14, 12, 14, 8);
    layout->addLayout(frames);
    layout->addStretch(1);
    layout->addLayout(database);
}

QAction* MainMenu::AddItem(QMenu* menu, const QString& name, const QString& caption, void (MainMenu::*handler)())
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (handler)
        connect(item, &QAction::triggered, this, handler);
    return item;
}

void MainMenu::BuildMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Title"));
        return m;
    };

    QMenu* file = menu("mnuFile", QStringLiteral("&File"));
    AddItem(file, QStringLiteral("mnuIntake"), QStringLiteral("&Client Intake"), &MainMenu::cmdIntake_Click);
    AddItem(file, QStringLiteral("mnuPassword"), QStringLiteral("Change &User Information"), &MainMenu::cmdPassword_Click);
    AddItem(file, QStringLiteral("mnuPrint"), QStringLiteral("&Print Reports"), &MainMenu::cmdReports_Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    AddItem(file, QStringLiteral("mnuLogon"), QStringLiteral("&Logon as different user"), &MainMenu::mnuLogon_Click);
    file->addSeparator();
    AddItem(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit"), &MainMenu::mnuExit_Click);

    QMenu* database = menu("mnuDatabase", QStringLiteral("&Database"));
    const QString databaseItems[] = {QStringLiteral("Use &Local Database"), QStringLiteral("Use &Network Database"),
                                     QStringLiteral("Use &Server Database"), QStringLiteral("&Change Database Location...")};
    for (int index = 0; index < 4; ++index) {
        QAction* item = database->addAction(databaseItems[index]);
        item->setObjectName(QStringLiteral("mnuDatabaseOption_%1").arg(index));
        item->setVisible(index == 3);
        if (index == 1) {
            // Never shown; the status test reads its tick.
            item->setCheckable(true);
            item->setChecked(true);
        }
        connect(item, &QAction::triggered, this, [this, index] { mnuDatabaseOption_Click(index); });
    }
    database->menuAction()->setEnabled(false);

    // The Cases menu's title is itself the command.
    QAction* cases = bar->addAction(QStringLiteral("&Cases"));
    cases->setObjectName(QStringLiteral("mnuCases"));
    connect(cases, &QAction::triggered, this, &MainMenu::cmdCaseNotes_Click);

    QMenu* admin = menu("mnuAdmin", QStringLiteral("&Administration"));
    AddItem(admin, QStringLiteral("mnuUsers"), QStringLiteral("&User Maintenance"), &MainMenu::cmdUsers_Click);
    AddItem(admin, QStringLiteral("mnuDRCounselors"), QStringLiteral("&DR Counselor Maintenance"), &MainMenu::cmdDRCounselors_Click);
    AddItem(admin, QStringLiteral("mnuDistricts"), QStringLiteral("&District && Branch Maintenance"), &MainMenu::cmdDistricts_Click);
    AddItem(admin, QStringLiteral("mnuSetup"), QStringLiteral("Setup &Company Information"), &MainMenu::cmdSetup_Click);
    AddItem(admin, QStringLiteral("mnuServer"), QStringLiteral("Server &Installation"), &MainMenu::cmdServer_Click)->setVisible(false);
    admin->menuAction()->setEnabled(false);

    QMenu* tools = menu("mnuTools", QStringLiteral("&Tools"));
    AddItem(tools, QStringLiteral("mnuImport"), QStringLiteral("&Import Records"), &MainMenu::mnuImport_Click);
    tools->menuAction()->setVisible(false);

    QAction* documents = bar->addAction(QStringLiteral("&Documentation"));
    documents->setObjectName(QStringLiteral("mnuDocuments"));
    documents->setVisible(false);
    connect(documents, &QAction::triggered, this, &MainMenu::mnuDocuments_Click);

    QMenu* help = menu("mnuHelp", QStringLiteral("&Help"));
    AddItem(help, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"), &MainMenu::mnuContents_Click)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    AddItem(help, QStringLiteral("mnuUpdateCheck"), QStringLiteral("Check for updates"), &MainMenu::mnuUpdateCheck_Click);
    AddItem(help, QStringLiteral("mnuAutoUpdate"), QStringLiteral("Disable Automatic Updates"), &MainMenu::mnuAutoUpdate_Click);
    AddItem(help, QStringLiteral("mnuWeb1"), QStringLiteral("Web Site 1"), &MainMenu::mnuWeb1_Click);
    AddItem(help, QStringLiteral("mnuWeb2"), QStringLiteral("Web Site 2"), &MainMenu::mnuWeb2_Click);
    help->addSeparator();
    AddItem(help, QStringLiteral("mnuAbout"), QStringLiteral("&About Program"), &MainMenu::mnuAbout_Click);
}

void MainMenu::BuildPictureStore()
{
    auto* store = new QGroupBox(centralWidget());
    store->setObjectName(QStringLiteral("fraImages"));
    auto* pictures = new QHBoxLayout(store);
    for (int index = 0; index < 24; ++index) {
        auto* picture = new QLabel(store);
        picture->setObjectName(QStringLiteral("imgPicture_%1").arg(index));
        const QIcon icon = PictureStoreImage(index);
        if (!icon.isNull())
            picture->setPixmap(icon.pixmap(32, 32));
        picture->setFixedSize(32, 32);
        pictures->addWidget(picture);
    }
    store->hide();
}

void MainMenu::ShowDatabaseLabel(int element, const QString& caption)
{
    if (element < 0 || element > 1 || !m_lblDatabase[element])
        return;
    m_lblDatabase[element]->setText(caption);
    if (element == 1)
        m_lblDatabase[element]->setToolTip(caption);
}

void MainMenu::Form_Load()
{
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        gLockedColor = 0xE6D8C1;
        gEditColor[0] = 0xFFFFFF;
        gOptionalColor = 0xC0FFFF;
        InitializeForm(this, 1, kScreenTitle);
        SetProgramDisplay(this);
        ShowStatusMessage(this, QStringLiteral("Initializing Program..."));

        auto tip = [this](const QString& name, const QString& text) {
            for (QAbstractButton* button : findChildren<QAbstractButton*>())
                if (button->objectName() == name || button->objectName().startsWith(name + u'_'))
                    button->setToolTip(text);
        };
        tip(QStringLiteral("cmdIntake"), QStringLiteral("Enter or View a Client Intake Information"));
        tip(QStringLiteral("cmdPassword"), QStringLiteral("Change your Password"));
        tip(QStringLiteral("cmdReports"), QStringLiteral("Print Reports"));
        tip(QStringLiteral("cmdExit"), QStringLiteral("Exit ") + gAppTitle);
        tip(QStringLiteral("cmdCaseNotes"), QStringLiteral("Edit Case Notes"));
        tip(QStringLiteral("cmdStateAuthorization"), QStringLiteral("Enter or View State Authorization Information"));
        tip(QStringLiteral("cmdDRCounselors"), QStringLiteral("Edit Dept of Rehab Counselors"));
        tip(QStringLiteral("cmdUsers"), QStringLiteral("Edit Users"));
        tip(QStringLiteral("cmdSetup"), QStringLiteral("Setup Company Information"));
        tip(QStringLiteral("cmdServer"), QStringLiteral("Install or Update Server"));

        ShowDocumentsMenu(this);
        // The switch offers the opposite of the stored setting; a due
        // automatic check runs now, before the menu is first shown.
        rtnSetAutoUpdates(MenuItem(this, QStringLiteral("mnuAutoUpdate")));
        RestoreMousePointer();
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const platform::DataError& e) {
        UnexpectedError(objectName() + QStringLiteral(":Form_Load"), e);
    }
}

void MainMenu::Form_Activate()
{
    try {
        gDefaultStatusText = kDefaultHint;
        ShowLoadingMessage(kScreenTitle);
        SetMenusForUserType(m_session.SignedInUserType());
        if (m_timer->interval() == 0) {
            m_timer->setInterval(kStatusTestInterval);
            m_timer->start();
        }
        RestoreMousePointer();
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const platform::DataError& e) {
        UnexpectedError(objectName() + QStringLiteral(":Form_Activate"), e);
    }
}

void MainMenu::ShowLoadingMessage(const QString& name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowStatusMessage(this, QStringLiteral("Loading ") + name + QStringLiteral(" Screen"));
    ShowStatusMessage(this, gDefaultStatusText);
}

void MainMenu::SetMenusForUserType(UserType userType)
{
    bool provider = false;
    bool administration = false;
    bool cases = true;
    bool admin = false;
    bool tools = false;
    switch (userType) {
    case UserType::Provider:
        provider = true;
        break;
    case UserType::DataEntry:
    case UserType::ViewOnly:
        cases = false;
        break;
    case UserType::Administrator: {
        administration = true;
        admin = true;
        // The import is offered while the database holds no client.
        tools = m_session.gDataConnection && !HoldsClients(m_session);
        break;
    }
    default:
        break;
    }
    auto* fraProvider = findChild<QWidget*>(QStringLiteral("fraProvider"));
    auto* fraAdministration = findChild<QWidget*>(QStringLiteral("fraAdministration"));
    if (fraProvider && fraAdministration) {
        // The window is as large as the widest frames need (the
        // administrator's two columns) whoever signs on, so that it keeps
        // its size from one user to the next. The two frames are never in
        // sight together, not even for a moment: the window would grow to
        // hold both (a frame shown in a shown window lays it out at once).
        fraProvider->setVisible(false);
        fraAdministration->setVisible(true);
        const QSize widest = LayoutSize(this, size());
        fraAdministration->setVisible(administration);
        fraProvider->setVisible(provider);
        if (widest != size())
            resize(widest);
    }
    if (QAction* item = MenuItem(this, QStringLiteral("mnuCases")))
        item->setVisible(cases);
    if (QAction* item = MenuItem(this, QStringLiteral("mnuAdmin")))
        item->setEnabled(admin);
    if (QAction* item = MenuItem(this, QStringLiteral("mnuTools")))
        item->setVisible(tools);
}

void MainMenu::Timer1_Timer()
{
    // A tick that arrives while the status test itself waits on a window
    // (the log-off warning) must not start a second one.
    static bool running = false;
    if (running || gDataChanged || IsCommandRunning())
        return;
    struct Running {
        Running() { running = true; }
        ~Running() { running = false; }
    } guard;
    // The test may log off, which unloads this window: nothing of it is used afterwards.
    RunStatusTest();
}

void MainMenu::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        if (m_activatePending) {
            m_activatePending = false;
            Form_Activate();
        }
        return;
    }
    // Another screen of the program took over: coming back is an activation.
    QWidget* now = QApplication::activeWindow();
    if (now && now != this && !now->objectName().isEmpty() && ScreenRegistry::Find(now->objectName()) == now)
        m_activatePending = true;
}

void MainMenu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_activatePending = true;
    if (isActiveWindow()) {
        m_activatePending = false;
        Form_Activate();
    }
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    // The program's own unloading never closes the window; a close from
    // outside (the close box, the session ending) is Exit, never cancelled.
    event->accept();
    mnuExit_Click();
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const QString prompt = FocusPrompt(watched->objectName());
        if (!prompt.isEmpty())
            ShowStatusMessage(this, prompt);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainMenu::ShowScreen(const QString& name)
{
    // A screen that this installation does not provide yet says so.
    if (!ScreenRegistry::Show(name))
        MenuNotAvailable(this);
}

void MainMenu::cmdIntake_Click()
{
    UnloadReportMenu();
    ShowScreen(QStringLiteral("frmIntake"));
}

void MainMenu::cmdPassword_Click() { ShowScreen(QStringLiteral("frmPassword")); }

void MainMenu::cmdReports_Click()
{
    if (!gShowReportMenu) {
        MenuNotAvailable(this);
        return;
    }
    gShowReportMenu(QStringLiteral("MainMenu"), SignedInUserReportRequest(m_session.gUserID));
}

void MainMenu::mnuExit_Click()
{
    // The main menu goes first, then every database and window; the window
    // object itself is deleted once this handler has returned.
    ScreenRegistry::Unload(QStringLiteral("MainMenu"));
    EndProgram(0);
}

void MainMenu::mnuLogon_Click()
{
    if (gLoginAndSetAccess)
        gLoginAndSetAccess();
}

void MainMenu::cmdCaseNotes_Click() { ShowScreen(QStringLiteral("frmCaseNotes")); }

void MainMenu::cmdStateAuthorization_Click() { ShowScreen(QStringLiteral("frmStateAuthorization")); }

void MainMenu::cmdDRCounselors_Click() { ShowScreen(QStringLiteral("frmDRCounselors")); }

void MainMenu::cmdDistricts_Click() { ShowScreen(QStringLiteral("frmDistricts")); }

void MainMenu::cmdUsers_Click() { ShowScreen(QStringLiteral("frmUsers")); }

void MainMenu::cmdSetup_Click() { ShowScreen(QStringLiteral("frmSetup")); }

void MainMenu::cmdServer_Click()
{
    // Rights are checked where the command runs, not only by the frame shown.
    if (m_session.SignedInUserType() != UserType::Administrator) {
        MenuNotAvailable(this);
        return;
    }
    // One answer everywhere: the shared database's folder as the start-up and
    // the database label name it (a server's name is no folder).
    const QString shared = SharedDatabaseFolder(m_session);
    const QString serverName = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Server="));
    if (!serverName.isEmpty() || gNetworkFolder.size() < 2)
        gNetworkFolder = platform::SettingsStore::GetSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"));
    if (gNetworkFolder.isEmpty())
        gNetworkFolder = shared;
    const QString server = QStringLiteral("frmServer");
    QWidget* installation = ScreenRegistry::Load(server);
    if (!installation) {
        MenuNotAvailable(this);
        return;
    }
    // No status test while the installation screen is loaded (an update marks
    // the shared database as under maintenance); it runs again once the
    // screen has gone, however it went.
    m_timer->stop();
    connect(installation, &QObject::destroyed, this, &MainMenu::RestartStatusTest, Qt::UniqueConnection);
    QString text = QStringLiteral("NOTE:  Before updating the server installation, you must first install ")
        + QStringLiteral("the most current version of the ") + gAppTitle + QStringLiteral(" on this machine.") + vbCrLf + vbCrLf;
    // The shared database is about to be moved or replaced: let go of it,
    // wherever its folder is mounted.
    if (!gNetworkFolder.isEmpty() || !serverName.isEmpty())
        rtnCloseDatabase(m_session);
    // The start-up told an administrator on an older shared database that
    // the update is chosen: it is.
    const int option = !gNetworkFolder.isEmpty() || IsOlderRelease(gDatabaseVersion) ? 1 : 0;
    if (option == 0) {
        text += QStringLiteral("This appears to be a new installation, please ensure that your Information Services (IS) ")
            + QStringLiteral("department has already established a unique shared directory for this application.  ")
            + QStringLiteral("You will need the folder where that shared directory is mounted on this workstation ")
            + QStringLiteral("(e.g. /mnt/server/Intake).")
            + vbCrLf + vbCrLf;
    } else if (!serverName.isEmpty()) {
        text += QStringLiteral("The shared database '") + ParseDBConnect(m_session.gDataConnect, QStringLiteral("Database="))
            + QStringLiteral("' on the server '") + serverName + QStringLiteral("' will be updated in this process, ")
            + (gNetworkFolder.isEmpty() ? QStringLiteral("and the program in the folder where the share is mounted on this workstation.")
                                        : QStringLiteral("and the program in '") + gNetworkFolder + QStringLiteral("'."))
            + vbCrLf + vbCrLf;
    } else {
        text += QStringLiteral("The Network Database located at '") + (gNetworkFolder.isEmpty() ? ParseDBConnect(m_session.gDataConnect, QStringLiteral("Data Source=")) : gNetworkFolder)
            + QStringLiteral("' will be updated in this process.") + vbCrLf + vbCrLf;
    }
    if (auto* choice = installation->findChild<QRadioButton*>(QStringLiteral("optType_%1").arg(option)))
        choice->setChecked(true);
    // An empty folder stays empty: a lone separator would read as a folder later.
    if (!gNetworkFolder.isEmpty() && !gNetworkFolder.endsWith(u'/') && !gNetworkFolder.endsWith(u'\\'))
        gNetworkFolder += u'/';
    text += QStringLiteral("Do you wish to continue with the Server Installation process.");
    if (ShowMessage(text, vbYesNo | vbQuestion) == vbYes) {
        ScreenRegistry::Show(server);
        return;
    }
    ScreenRegistry::Unload(server);
    rtnOpenDatabase(m_session);
    show();
}

void MainMenu::RestartStatusTest()
{
    // A timer that never ran waits for the first activation.
    if (m_timer->interval() != 0)
        m_timer->start();
}

void MainMenu::mnuDatabaseOption_Click(int index)
{
    if (isVisible() && index == 3) {
        hide();
        if (gShowDatabaseDialog) {
            gShowDatabaseDialog();
        } else if (ScreenRegistry::ShowModal(QStringLiteral("frmDatabase")) < 0) {
            MenuNotAvailable(this);
        }
        SaveINIValues(m_session);
        show();
        repaint();
    }
    RunStatusTest();
}

void MainMenu::mnuImport_Click()
{
    ShowScreen(QStringLiteral("frmImport"));
    // The import is offered while the database holds no client: once a run
    // brought some, the command goes at once, also when no report window
    // came between to activate the menu again.
    try {
        SetMenusForUserType(m_session.SignedInUserType());
    } catch (const platform::DataError& e) {
        UnexpectedError(objectName() + QStringLiteral(":mnuImport_Click"), e);
    }
}

void MainMenu::mnuDocuments_Click() { OpenDocument(gExeName + QStringLiteral(".PDF")); }

void MainMenu::mnuContents_Click() { rtnHelpContents(QString()); }

void MainMenu::mnuUpdateCheck_Click() { ::mnuUpdateCheck_Click(false); }

void MainMenu::mnuAutoUpdate_Click() { rtnToggleAutoUpdates(MenuItem(this, QStringLiteral("mnuAutoUpdate"))); }

void MainMenu::mnuWeb1_Click() { OpenWithShell(gWeb1URL, this); }

void MainMenu::mnuWeb2_Click() { OpenWithShell(gWeb2URL, this); }

void MainMenu::mnuAbout_Click()
{
    if (ScreenRegistry::ShowModal(QStringLiteral("frmAbout")) < 0)
        MenuNotAvailable(this);
}
