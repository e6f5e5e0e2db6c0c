/*
 * Lays out the company settings and checks them before they are saved. The values have two homes:
 * the month and contract number are bound to columns of the settings row, while the three web
 * settings have no column and are filled from gIniSettings by Show. Build stores the boxes in the
 * screen's own pointers, which Show, Checks and the screen's loading and saving code then use, so
 * it has to run before any of them.
 */
#include "reference/frmSetupTab.h"

#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/controls/SelectionLists.h"
#include "platform/system/MessageBox.h"
#include "reference/frmSetupData.h"
#include "state/MessageState.h"
#include "state/DataAccessState.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace platform;

namespace {

using Kind = RecordForm::FieldKind;

// The web settings are not columns of the row: the tab's part shows them and
// the save writes them to the control database once the row is stored.
const FieldSpec kFields[] = {
    {"cboFYStartMonth", "Fiscal Year Start Month:", "FYStartMonth", Kind::Combo,
     "Please select a Company Fiscal Year Start MO."},
    {"txtContractNumber", "Contract Number:", "ContractNumber", Kind::Text, "Please enter the State Contract Number"},
    {"txtWebSite", "Web Site Location:", nullptr, Kind::Text, "Please enter the Company Web Site Address"},
    {"txtWebname", "Company Name:", nullptr, Kind::Text, "Please enter the Company Name"},
    {"txtTechSupportEmail", "Technical Support EMail Address:", nullptr, Kind::Text,
     "Please enter the Technical Support Email Addr."},
};
} // namespace

void frmSetup::SetupTab::Build(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    m_screen.Frame1 = new QGroupBox(QStringLiteral("Company Information"), page);
    m_screen.Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(m_screen.Frame1);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The boxes are created with the object names given in kFields. The lookups below must repeat
    // those names and ask for the matching widget type: a combo box for Kind::Combo, a line edit
    // for Kind::Text.
    const FieldControls made = AddFieldRows(form, m_screen.Frame1, kFields);
    m_screen.cboFYStartMonth = made.Get<QComboBox>("cboFYStartMonth");
    m_screen.txtContractNumber = made.Get<QLineEdit>("txtContractNumber");
    m_screen.txtWebSite = made.Get<QLineEdit>("txtWebSite");
    m_screen.txtWebname = made.Get<QLineEdit>("txtWebname");
    m_screen.txtTechSupportEmail = made.Get<QLineEdit>("txtTechSupportEmail");
    column->addWidget(m_screen.Frame1);
    column->addStretch(1);
    // Entries whose column is nullptr are declared too, although the row holds no value for them.
    m_screen.DeclareFields(0, kFields);
}

// Fills the boxes that have no column. The row's contents are not read: it just tells whether
// there is a record to show, and without one the boxes are left as they are.
void frmSetup::SetupTab::Show(Recordset* row)
{
    if (!row)
        return;
    m_screen.txtWebSite->setText(gIniSettings.Website);
    m_screen.txtWebname->setText(gIniSettings.WebName);
    m_screen.txtTechSupportEmail->setText(gIniSettings.TechSupportEmail);
}

// Stops at the first problem, so the user gets one message at a time with the focus on the box
// concerned.
bool frmSetup::SetupTab::Checks()
{
    // With no month selected there is no valid value, and FiscalMonth turns that into 0 just as it
    // does a number outside 1 to 12.
    if (FiscalMonth(GetComboValue(m_screen.cboFYStartMonth)) == 0) {
        ShowMessage(QStringLiteral("Please select a Fiscal Year Start Month"), vbOKOnly | vbExclamation);
        m_screen.cboFYStartMonth->setFocus();
        return false;
    }
    // An empty address yields no problem, so the web site may be left blank. The contract number,
    // company name and support address are not examined here.
    if (const QString problem = WebAddressProblem(m_screen.txtWebSite->text()); !problem.isEmpty()) {
        ShowMessage(problem, vbOKOnly | vbExclamation);
        m_screen.txtWebSite->setFocus();
        // Selects the whole address, so typing replaces it at once.
        m_screen.txtWebSite->selectAll();
        return false;
    }
    return true;
}
