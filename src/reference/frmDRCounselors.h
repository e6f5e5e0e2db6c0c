#pragma once

#include "forms/template/RecordForm.h"

class Session;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The department's counselors: browsed one at a time in name order, found by
// name, added and changed; never deleted (a counselor who no longer serves is
// marked inactive, so the authorizations and reports naming the counselor
// stay complete). The key is numbered by the program when a new counselor is
// saved.
//
// Data entry users and administrators add and change counselors; providers
// and view-only users browse, find and print; any other user type only
// browses. The screen decides this itself from the signed-in user's type,
// for the toolbar, the menus and their shortcuts alike.
//
// The branch list holds "District Office" (0) and the chosen district's
// branches; choosing another district while a counselor is edited selects
// "District Office", as a branch number names a branch of one district only.
class frmDRCounselors : public RecordForm {
    Q_OBJECT

public:
    explicit frmDRCounselors(Session& session, QWidget* parent = nullptr);

    void LoadComboBoxes() override;

protected:
    void FormLoaded() override;

private:
    class CounselorTab;

    // Refills the branch list for the chosen district: "District Office"
    // first, then its branches; with no district the list stays empty.
    void FillBranches();

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtCounselorID = nullptr;
    QLineEdit* txtCounselorName = nullptr;
    QComboBox* cboDistrict = nullptr;
    QComboBox* cboBranch = nullptr;
    QLineEdit* txtPhone = nullptr;
    QComboBox* cboJobTitle = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkIsActive = nullptr;
};
