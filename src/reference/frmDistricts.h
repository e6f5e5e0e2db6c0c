#pragma once

#include "forms/template/RecordForm.h"

#include <QVariant>

class Session;

class QGroupBox;
class QLineEdit;
class QTabWidget;

// The department's district and branch offices. The first tab lists the
// district offices (BranchNo 0), the second the branch offices of the
// district that was current when that tab was chosen; each tab has its own
// mode, saved row and count, and while one tab is being edited the other
// cannot be chosen.
//
// Administrators and data entry users add, change and delete offices;
// providers and view-only users browse, find and print; other user types
// only browse. Find always searches the districts, by name or number.
//
// A district that still has branch offices or counselors, and a branch that
// counselors still name, is not deleted: the message says what uses it.
class frmDistricts : public RecordForm {
    Q_OBJECT

public:
    explicit frmDistricts(Session& session, QWidget* parent = nullptr);

    void LoadFields() override;
    QStringList DeleteRefusal(int tab) override;

    // The district whose branches the Branch Offices tab holds (none when no
    // district was current as they were loaded).
    QVariant BranchDistrict() const { return m_branchDistrict; }

    static QString NoDistrictMessage();
    static QString BranchZeroMessage();
    // The refusal of a new office whose numbers are stored already, naming it
    // by the typed numbers ("Branch 3 of District 10 already exists.").
    QString DuplicateOfficeMessage(int tab) const;

protected:
    void TabChanged(int tab) override;

private:
    class OfficeTab;

    // The branches of the district now current on the District Offices tab.
    void LoadFieldsBranches();

    QVariant m_branchDistrict;
    QTabWidget* SSTab1 = nullptr;
};
