#pragma once

// What the descriptions of the screens say each one hides, fixes and never
// does; tst_every_form checks every registered screen's declaration says at
// least this, and fails for a registered screen these lists leave out: a new
// screen is added here with what its description says (nothing, if nothing).
#include "forms/template/RecordForm.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace everyform {

using Command = RecordForm::Command;

// What the screens' descriptions hide of the template's menus and which have
// a fixed border; each screen must declare at least this.
struct DesignCase {
    const char* screen;
    QStringList hidden;
    bool fixedBorder;
};

// What the descriptions of the data forms say they never do, and the menus
// kept out of sight while the toolbar still runs their commands; each form
// must declare at least this.
struct OfferCase {
    const char* screen;
    QList<Command> notOffered;
    QStringList menusHidden = {};
};
inline const QList<OfferCase>& DescribedOffers()
{
    static const QList<OfferCase> offers{
        {"frmAuthorization", {Command::Delete}}, {"frmPhotoRelease", {Command::Delete}},
        {"frmFollowUp", {Command::Delete}, {QStringLiteral("mnuNavigation")}}, {"frmPlacement", {Command::Delete}},
        {"frmClosure", {Command::Delete, Command::Navigate}},
        {"frmVSPCAST", {Command::Delete, Command::Find, Command::FindNext, Command::Navigate}},
        {"frmVSPEPJDP", {Command::Delete, Command::Find, Command::FindNext, Command::Navigate}},
        {"frmVSPOST", {Command::Delete, Command::Find, Command::FindNext, Command::Navigate}},
        {"frmVSPJAR", {Command::Delete, Command::Find, Command::FindNext, Command::Navigate}},
        {"frmIntake", {Command::Delete}}, {"frmStateAuthorization", {}}, {"frmStatusReport", {}}, {"frmCaseNotes", {}},
        {"frmDistricts", {}}, {"frmDRCounselors", {}}, {"frmContracts", {}}, {"frmSetup", {}}, {"frmUsers", {}},
        {"frmPassword", {}}, {"frmServer", {}},
    };
    return offers;
}
inline const QList<DesignCase>& DescribedDesigns()
{
    static const QList<DesignCase> designs{
        {"frmDistricts", {QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste")}, true},
        {"frmCaseNotes", {QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste")}, true},
        {"frmCaseNoteHistory", {}, true}, {"frmAuthorization", {}, true}, {"frmPhotoRelease", {}, true},
        {"frmFollowUp", {}, true},        {"frmStatusReport", {}, true},  {"frmClosure", {}, true},
        {"frmPlacement", {}, true},       {"frmVSPCAST", {}, true},       {"frmVSPEPJDP", {}, true},
        {"frmVSPOST", {}, true},          {"frmVSPJAR", {}, true},
        {"frmSetup", {QStringLiteral("mnuNew"), QStringLiteral("mnuPrint"), QStringLiteral("mnuNavigation")}, false},
        {"frmServer", {QStringLiteral("mnuPrint"), QStringLiteral("mnuNavigation")}, false},
        {"frmDRCounselors", {QStringLiteral("mnuDelete"), QStringLiteral("mnuCut"), QStringLiteral("mnuCopy")}, true},
        {"frmContracts",
         {QStringLiteral("mnuNew"), QStringLiteral("mnuDelete"), QStringLiteral("mnuPrint"), QStringLiteral("mnuEdit"),
          QStringLiteral("mnuNavigation")},
         false},
        {"frmPassword", {QStringLiteral("mnuNavigation")}, false},
        {"frmIntake", {}, false},    {"frmStateAuthorization", {}, false}, {"frmUsers", {}, false},
        {"frmReports", {}, false},   {"MainMenu", {}, false},              {"SearchScreen", {}, false},
        {"SplashScreen", {}, false}, {"frmAbout", {}, false},              {"frmDatabase", {}, false},
        {"frmImport", {}, false},    {"frmLDBUsers", {}, false},           {"frmLogin", {}, false},
        {"frmLogoff", {}, false},
    };
    return designs;
}

} // namespace everyform
