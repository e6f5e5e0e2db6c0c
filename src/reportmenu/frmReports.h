#pragma once

class Session;

#include "rules/DateRanges.h"
#include "state/ReportRequest.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <QVector>
#include <functional>

class QAction;
class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QStatusBar;
class QToolBar;

// Sets gReportForm to the calling screen's name and shows the report menu
// modally for what the screen shows (REQUEST); true once the menu has been
// closed, false when it was not shown (the screen has no reports).
bool ShowReportMenu(const QString& formName, const ReportRequest& request);

// The report menu: the catalogue's reports of the calling screen that the
// signed-in user's type may run, the period on two calendars preset from the
// selected report's date-range code, and the output commands that hand the
// report to PrintReports: the calling screen's request with the chosen
// report, its title, the period and the output.
class frmReports : public QMainWindow {
    Q_OBJECT

public:
    // Window heights (twips): the list only, and the list with calendars.
    static constexpr int kListHeight = 2655;
    static constexpr int kCalendarHeight = 6450;
    static constexpr int kWidth = 6720;
    // The report menu's topic of the help file (Help Topics, F1).
    static constexpr qint32 kHelpContextId = 3000;

    explicit frmReports(Session& session, QWidget* parent = nullptr);
    ~frmReports() override;

    // Loads the screen: set-up, toolbar, output switches, the catalogue's
    // shape and the list. False when the list could not be loaded (the menu
    // has then unloaded itself).
    bool Form_Load();
    bool IsLoaded() const { return m_loaded; }
    bool IsUnloading() const;
    bool LoadReportNames();
    // Reloads the list when the calling screen changed since it was loaded.
    void Form_Activate();

    // What the calling screen shows; the reports run for it.
    void SetRequest(const ReportRequest& request) { m_request = request; }

    // The output commands (OutputMode 2, 3, 4, 5) and Return.
    void mnuView_Click();
    void mnuPrint_Click();
    void mnuPDF_Click();
    void mnuText_Click();
    void mnuReturn_Click();
    void RunSelectedReport(int outputMode);

    // The period presets of the selected report.
    void SetCalendarDates(int code);
    void ResetCalendarDates();
    QDate GetCalendarDate(QCalendarWidget* calendar) const;
    bool ShowCalendar(QWidget* calendar, bool visible);

    // The fiscal year's first day (tests set it); by default from the
    // settings row of the data connection (FiscalYearStartFromSettings).
    reports::FiscalYearStart FiscalYearStart;

    int SelectedReport() const { return m_selectedReport; }
    bool HasUserLevel() const { return m_hasUserLevel; }
    QString ListFormName() const { return m_listFormName; }
    // The designed window height (twips) the menu currently has.
    int HeightTwips() const { return m_heightTwips; }
    // The date use and the date-range code the open menu holds for a report number.
    int DateUse(int reportNumber) const;
    int DateRange(int reportNumber) const;

    // Shows the menu modally and returns when it has been closed.
    void ShowModal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    struct ReportSetting {
        int dateUse = 0;
        int dateRange = 0;
    };

    void BuildScreen();
    void BuildMenus();
    void SetToolbars();
    void SetOutputs(bool enabled);
    void ReportSelected();
    void RunOutput(int mode, const QString& status);
    void SetHeight(int twips);
    void Unload();
    QAction* Output(const QString& key) const;
    void OnFocusChanged(QWidget* now);

    QToolBar* Toolbar1 = nullptr;
    QGroupBox* fraSelection = nullptr;
    QGroupBox* fraDates = nullptr;
    QComboBox* cboReportNames = nullptr;
    QCalendarWidget* calStartDate = nullptr;
    QCalendarWidget* calEndDate = nullptr;
    QLabel* lblStartDate = nullptr;
    QLabel* lblEndDate = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    ReportRequest m_request;
    QVector<ReportSetting> m_reportSettings;
    int m_selectedReport = -1;
    bool m_hasUserLevel = true;
    QString m_listFormName;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_running = false;
    int m_heightTwips = kCalendarHeight;
};

// Installs ShowReportMenu as the Print command of every data form and the
// main menu's Reports command.
void InstallReportMenu();
