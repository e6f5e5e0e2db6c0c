#include "state/ReportRequest.h"

#include "state/SignedInUser.h"

ReportRequest SignedInUserReportRequest()
{
    ReportRequest request;
    request.userID = gUserID;
    return request;
}
