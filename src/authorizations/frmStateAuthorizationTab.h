#pragma once

#include "authorizations/frmStateAuthorization.h"
#include "forms/template/TabPart.h"
#include "forms/template/TabSteps.h"

// The fields of one authorization, the screen's only tab. A counselor who
// has become inactive and a service code the department's list does not
// hold are shown as stored (an item of their own in the list) and kept by a
// save that leaves them.
class frmStateAuthorization::AuthorizationTab : public ScreenTabPart<frmStateAuthorization> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The frame of the fields, made on the page; the screen lays it out.
    void Build(QWidget* page) override;
    QGroupBox* Frame() const { return m_screen.fraStateAuthorization; }
    // A stored counselor or code the lists lack, shown as stored.
    void Show(platform::Recordset* row) override;
    // The service code as the department's code, or as stored.
    void Write(platform::Recordset& rs, bool newRow) override;
    // A new authorization chooses no counselor and no code.
    void NewDefaults() override;
    // New needs a client to add the authorization for, and fills in today's
    // date as typed (it counts as a change); only a row shown in browse mode
    // is deleted. The items the last row added for its stored values go
    // before a row is shown; after it New stays off while no client is chosen.
    TabSteps Steps();
    // A counselor chosen shows the district the counselor belongs to.
    void CounselorChosen();

    // Items added to show a stored value that the list does not offer.
    static void RemoveStoredOnlyItems(QComboBox* list);

private:
    void ShowStoredCounselor(const QVariant& value);
    void ShowStoredServiceCode(const QVariant& value);
};
