#include "app/ScreenList.h"

#include "authorizations/frmStateAuthorization.h"
#include "casenotes/frmCaseNoteHistory.h"
#include "outcomes/frmFollowUp.h"
#include "casenotes/frmCaseNotes.h"
#include "authorizations/frmAuthorization.h"
#include "authorizations/frmPhotoRelease.h"
#include "forms/search/SearchScreen.h"
#include "import/ImportScreen.h"
#include "installation/frmServer.h"
#include "intake/frmIntake.h"
#include "outcomes/frmClosure.h"
#include "outcomes/frmPlacement.h"
#include "outcomes/frmStatusReport.h"
#include "platform/ui/ScreenRegistry.h"
#include "reference/frmContracts.h"
#include "reference/frmDRCounselors.h"
#include "reference/frmDistricts.h"
#include "reportmenu/PrintReports.h"
#include "reportmenu/frmReports.h"
#include "reports/ReportRegistry.h"
#include "serviceplans/frmVSPCAST.h"
#include "serviceplans/frmVSPEPJDP.h"
#include "serviceplans/frmVSPJAR.h"
#include "serviceplans/frmVSPOST.h"
#include "shell/MainMenu.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "startup/frmLogoff.h"
#include "shell/frmPassword.h"
#include "shell/frmUsers.h"
#include "reference/frmSetup.h"
#include "startup/SplashScreen.h"
#include "startup/frmDatabase.h"
#include "startup/frmLDBUsers.h"
#include "state/DataAccessState.h"

using platform::ScreenRegistry;

namespace {
template <typename Screen>
void Add(const char* name)
{
    ScreenRegistry::Register(QString::fromLatin1(name), [] { return static_cast<QWidget*>(new Screen); });
}
} // namespace

void RegisterScreens()
{
    Add<SplashScreen>("SplashScreen");
    Add<MainMenu>("MainMenu");
    Add<frmLogin>("frmLogin");
    Add<frmLogoff>("frmLogoff");
    Add<frmAbout>("frmAbout");
    Add<frmDatabase>("frmDatabase");
    Add<frmLDBUsers>("frmLDBUsers");
    Add<SearchScreen>("SearchScreen");
    Add<frmUsers>("frmUsers");
    Add<frmPassword>("frmPassword");
    Add<frmSetup>("frmSetup");
    Add<frmIntake>("frmIntake");
    Add<frmReports>("frmReports");
    Add<frmContracts>("frmContracts");
    Add<frmDRCounselors>("frmDRCounselors");
    Add<frmCaseNoteHistory>("frmCaseNoteHistory");
    Add<frmCaseNotes>("frmCaseNotes");
    Add<frmStateAuthorization>("frmStateAuthorization");
    Add<frmDistricts>("frmDistricts");
    Add<frmFollowUp>("frmFollowUp");
    Add<frmAuthorization>("frmAuthorization");
    Add<frmPhotoRelease>("frmPhotoRelease");
    Add<frmStatusReport>("frmStatusReport");
    // The case closure, opened from the intake form.
    Add<frmClosure>("frmClosure");
    Add<frmPlacement>("frmPlacement");
    // The CAST vocational service plan, opened from the intake form.
    Add<frmVSPCAST>("frmVSPCAST");
    // The EPJDP vocational service plan, opened from the intake form.
    Add<frmVSPEPJDP>("frmVSPEPJDP");
    // The OST vocational service plan, opened from the intake form.
    Add<frmVSPOST>("frmVSPOST");
    // The access technology services plan, opened from the intake form.
    Add<frmVSPJAR>("frmVSPJAR");
    // The main menu's Tools command "&Import Records"; its error log is report 10.
    Add<frmImport>("frmImport");
    // The main menu's server installation: new, or an update with the shared database's upgrade.
    Add<frmServer>("frmServer");
    // The import's error log is shown for the signed-in user.
    gImportPrintReport = [](int reportNumber, const QString& title) {
        ReportRequest request = SignedInUserReportRequest();
        request.number = reportNumber;
        request.title = title;
        PrintReports(request, gDataConnection.get());
    };
    // Every data form's Print and the main menu's Reports open the report menu.
    InstallReportMenu();
    RegisterReportLayouts();
}
