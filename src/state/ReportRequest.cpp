/*
 * Builds a report request that carries only a user.
 */
#include "state/ReportRequest.h"

ReportRequest SignedInUserReportRequest(long userId)
{
    // The other fields keep their defaults, so the output mode is OutputView.
    ReportRequest request;
    request.userID = userId;
    return request;
}
