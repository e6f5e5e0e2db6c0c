#pragma once

class Session;

#include "state/UserType.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QGridLayout;
class QLabel;
class QTimer;
class QToolButton;

// The program's shell: the frames of picture buttons and the menus offered
// by the signed-in user's type, the timed status test of the shared
// database, the database label, and the picture store of every toolbar.
// Loaded (hidden) by the login screen, shown once the user has signed in,
// unloaded only when the program ends.
class MainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit MainMenu(Session& session, QWidget* parent = nullptr);
    ~MainMenu() override;

    // The status-test timer's interval once it runs: the largest a window
    // timer takes.
    static constexpr int kStatusTestInterval = 65535;
    // The main menu's topic of the help file (Help Topics, F1).
    static constexpr qint32 kHelpContextId = 1000;

    // Loading: colours, window set-up, tooltips, documentation item and the
    // automatic update check. The constructor runs it.
    void Form_Load();
    // Each time the window becomes active: title, default hint, and the
    // frames and menus of the signed-in user's type; starts the timer.
    void Form_Activate();
    // "Loading <name> Screen", then the default hint, in the status bar.
    void ShowLoadingMessage(const QString& name);

    // The frames and menus for a user type (the Tools menu of an
    // administrator follows whether Intake holds a row).
    void SetMenusForUserType(UserType userType);

public slots:
    // One tick of the status-test timer: the status test runs unless the
    // active data form holds unsaved changes or a command is under way.
    void Timer1_Timer();

    void cmdIntake_Click();
    void cmdPassword_Click();
    void cmdReports_Click();
    void mnuExit_Click();
    void mnuLogon_Click();
    void cmdCaseNotes_Click();
    void cmdStateAuthorization_Click();
    void cmdDRCounselors_Click();
    void cmdDistricts_Click();
    void cmdUsers_Click();
    void cmdSetup_Click();
    void cmdServer_Click();
    void mnuDatabaseOption_Click(int index);
    void mnuImport_Click();
    void mnuDocuments_Click();
    void mnuContents_Click();
    void mnuUpdateCheck_Click();
    void mnuAutoUpdate_Click();
    void mnuWeb1_Click();
    void mnuWeb2_Click();
    void mnuAbout_Click();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    void BuildFrames();
    void BuildMenus();
    void BuildPictureStore();
    // A picture button of a frame, at COLUMN and ROW of the frame's grid.
    QToolButton* AddButton(QGridLayout* frame, const QString& name, const QString& caption, const QIcon& picture,
                           int column, int row, void (MainMenu::*handler)());
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, void (MainMenu::*handler)());
    void ShowDatabaseLabel(int element, const QString& caption);
    void ShowScreen(const QString& name);
    // The status test's timer again, once the server installation screen has gone.
    void RestartStatusTest();

    QTimer* m_timer = nullptr;
    QLabel* m_lblDatabase[2] = {nullptr, nullptr};
    // Set when the window is shown or another screen of the program takes
    // over, so that coming back runs the activation; a message box or
    // another program does not.
    bool m_activatePending = true;
};
