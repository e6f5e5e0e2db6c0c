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
#include "state/Session.h"

#include <type_traits>

using platform::ScreenRegistry;

namespace {
// A screen that works on the session is made for it; the others need none.
template <typename Screen>
void Add(Session& session, const char* name)
{
    ScreenRegistry::Register(QString::fromLatin1(name), [&session]() -> QWidget* {
        if constexpr (std::is_constructible_v<Screen, Session&>)
            return new Screen(session);
        else
            return new Screen;
    });
}
} // namespace

void RegisterScreens(Session& session)
{
    Add<SplashScreen>(session, "SplashScreen");
    Add<MainMenu>(session, "MainMenu");
    Add<frmLogin>(session, "frmLogin");
    Add<frmLogoff>(session, "frmLogoff");
    Add<frmAbout>(session, "frmAbout");
    Add<frmDatabase>(session, "frmDatabase");
    Add<frmLDBUsers>(session, "frmLDBUsers");
    Add<SearchScreen>(session, "SearchScreen");
    Add<frmUsers>(session, "frmUsers");
    Add<frmPassword>(session, "frmPassword");
    Add<frmSetup>(session, "frmSetup");
    Add<frmIntake>(session, "frmIntake");
    Add<frmReports>(session, "frmReports");
    Add<frmContracts>(session, "frmContracts");
    Add<frmDRCounselors>(session, "frmDRCounselors");
    Add<frmCaseNoteHistory>(session, "frmCaseNoteHistory");
    Add<frmCaseNotes>(session, "frmCaseNotes");
    Add<frmStateAuthorization>(session, "frmStateAuthorization");
    Add<frmDistricts>(session, "frmDistricts");
    Add<frmFollowUp>(session, "frmFollowUp");
    Add<frmAuthorization>(session, "frmAuthorization");
    Add<frmPhotoRelease>(session, "frmPhotoRelease");
    Add<frmStatusReport>(session, "frmStatusReport");
    // The case closure, opened from the intake form.
    Add<frmClosure>(session, "frmClosure");
    Add<frmPlacement>(session, "frmPlacement");
    // The CAST vocational service plan, opened from the intake form.
    Add<frmVSPCAST>(session, "frmVSPCAST");
    // The EPJDP vocational service plan, opened from the intake form.
    Add<frmVSPEPJDP>(session, "frmVSPEPJDP");
    // The OST vocational service plan, opened from the intake form.
    Add<frmVSPOST>(session, "frmVSPOST");
    // The access technology services plan, opened from the intake form.
    Add<frmVSPJAR>(session, "frmVSPJAR");
    // The main menu's Tools command "&Import Records"; its error log is report 10.
    Add<frmImport>(session, "frmImport");
    // The main menu's server installation: new, or an update with the shared database's upgrade.
    Add<frmServer>(session, "frmServer");
    // The import's error log is shown for the signed-in user.
    gImportPrintReport = [&session](int reportNumber, const QString& title) {
        ReportRequest request = SignedInUserReportRequest(session.gUserID);
        request.number = reportNumber;
        request.title = title;
        PrintReports(request, session.gDataConnection.get());
    };
    // Every data form's Print and the main menu's Reports open the report menu.
    InstallReportMenu();
    RegisterReportLayouts();
}
