#pragma once

#include "reports/matrices/MatrixLayout.h"

// Report 31, the placement matrix (portrait): one row per client with a job
// retention or placement note in the period, marked CSC or FFS by the
// client's program and under Job Ret and PLD by the kinds of those notes;
// the totals row gives the marked clients per column.
class rptSPLMatrix : public MatrixLayout {
public:
    static constexpr QStringView kName = u"rptSPLMatrix";
    rptSPLMatrix();
};
