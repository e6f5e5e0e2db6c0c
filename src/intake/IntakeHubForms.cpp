/*
 * Supplies the table from which the Forms tab's buttons and the Forms menu's items are made, one
 * entry per client form.
 */
#include "intake/IntakeHubForms.h"

std::span<const HubForm> HubForms()
{
    // Order matters: HubGridPlace turns an entry's index into its place, so the fourth entry
    // (index 3) stands at row 0, column 1, and inserting one shifts those after it.
    static constexpr HubForm kForms[] = {
        {"cmdReleaseAuth", "Release Authorization", "mnuReleaseAuth", "&Release Authorization", "Release Authorization Form",
         "frmAuthorization"},
        {"cmdPhotoRelease", "Photo Release", "mnuPhotoRelease", "&Photo Release", "Photo Release Form", "frmPhotoRelease"},
        {"cmdVSPCAST", "CAST-VSP", "mnuVSPCAST", "C&AST VSP", "CAST-VSP Form", "frmVSPCAST"},
        {"cmdVSPATS", "ATS-VSP", "mnuVSPATS", "Access &Technology VSP", "ATS-VSP Form", "frmVSPJAR"},
        {"cmdVSPOST", "OST-VSP", "mnuVSPOST", "&OST VSP", "OST-VSP Form", "frmVSPOST"},
        {"cmdVSPEPJDP", "EPJDP-VSP", "mnuVSPEPJDP", "&EPJDP VSP", "EPJDP-VSP Form", "frmVSPEPJDP"},
        {"cmdPlacement", "Placement Form", "mnuPlacement", "P&lacement", "Placement Form", "frmPlacement"},
        {"cmdFollowUp", "Follow-Up Form", "mnuFollowUp", "&Follow-Up Form", "Follow-Up Form", "frmFollowUp"},
        {"cmdClosure", "Case Closure Form", "mnuClosure", "&Case Closure", "Closure Form", "frmClosure"},
        {"cmdStatusReport", "Status Report", "mnuStatusReport", "&Status Report", "Status Report Form", "frmStatusReport"},
    };
    // The span only points at the table, which stays valid after the return because kForms is
    // static.
    return kForms;
}
