#include "serviceplans/PlanLines.h"

// Not yet read or written: the RASI tab's lines are being built.
PlanLines ReadPlanLines(const QString&, int) { return {}; }

void RewritePlanLines(const QString&, int, const PlanLines&, long) {}
