#pragma once

#include "forms/template/RecordForm.h"
#include "platform/data/recordset/Recordset.h"

class Session;

class QComboBox;
class QGroupBox;
class QLineEdit;

// The company settings of the site, for administrators only. The fiscal
// year's first month and the state contract number are kept in the data
// database's settings row (INIFile, the program's own row) and hold for every
// workstation; the web site, the company name and the technical-support
// address are kept in this workstation's control database.
class frmSetup : public RecordForm {
    Q_OBJECT

public:
    explicit frmSetup(Session& session, QWidget* parent = nullptr);

    void LoadComboBoxes() override;
    void LoadFields() override;

protected:
    // The web settings written once the row is stored.
    void RowStored(int tab, platform::Recordset& rs, bool adding) override;

private:
    class SetupTab;

    platform::Recordset m_settings;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cboFYStartMonth = nullptr;
    QLineEdit* txtContractNumber = nullptr;
    QLineEdit* txtWebSite = nullptr;
    QLineEdit* txtWebname = nullptr;
    QLineEdit* txtTechSupportEmail = nullptr;
};
