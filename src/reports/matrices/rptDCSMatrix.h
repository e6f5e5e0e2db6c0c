#pragma once

#include "reports/matrices/MatrixLayout.h"

// Reports 1, 4 and 5, the direct client services matrix (landscape): one
// row per client with fifteen service columns under slanted heads; nine of
// them mark the client ("X"), six print the client's count or sum (on-site
// notes, on-site training notes, and the contacts and units of OST and of
// EPJDP). The totals row gives the marked clients per mark column and the
// sum of each number column.
class rptDCSMatrix : public MatrixLayout {
public:
    static constexpr QStringView kName = u"rptDCSMatrix";
    rptDCSMatrix();
};
