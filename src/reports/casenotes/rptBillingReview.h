#pragma once

#include "reports/common/OutcomeLayoutParts.h"

// Report 29, the billing review: the case notes recorded without an
// authorization although the client holds one of the same program whose
// months cover the note, EPJDP first and OST on a page of its own, each
// under its heading (a heading over nothing when no note is found). The
// layout has no rows of its own: it binds one subAuthorizationReview per
// program when it starts.
class rptBillingReview : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptBillingReview";
    rptBillingReview();
    bool ReportStart() override;

private:
    void DetailFormat();
};

// The notes of one program under the billing review's heading, provider by
// provider (each after the first on a new page) and client by client, one
// row per note and authorization. A header belongs to the provider's or the
// client's key, so two clients of one name get a header each, each with its
// own number. An empty result prints nothing; a query that fails ends the
// run with its error.
class subAuthorizationReview : public outcome::OutcomePrintout {
public:
    subAuthorizationReview();
};
