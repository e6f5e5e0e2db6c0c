/*
 * Defines the shared record context, which starts with no client, plan or authorization.
 */
#include "state/RecordContext.h"

QString gCurrentSocSecNo;
int gServiceID = 0;
long gAuthorizationID = 0;
