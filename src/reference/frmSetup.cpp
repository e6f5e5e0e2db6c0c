#include "reference/frmSetup.h"

#include "databases/ControlDatabase.h"
#include "forms/DataControls.h"
#include "forms/FieldTable.h"
#include "forms/FormRows.h"
#include "forms/FormSetup.h"
#include "forms/SelectionLists.h"
#include "forms/SetToolBar.h"
#include "platform/data/DataError.h"
#include "platform/system/MessageBox.h"
#include "reference/frmSetupData.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/SignedInUser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace platform;

namespace {

using Kind = RecordForm::FieldKind;

// The web settings are not columns of the row: DisplayExtra shows them and
// UpdateFields writes them to the control database.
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

frmSetup::frmSetup(QWidget* parent)
    : RecordForm(QStringLiteral("frmSetup"), QStringLiteral("Setup Company Information"), parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup Company Information"));  // until the set-up gives the program's caption
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    Frame1 = new QGroupBox(QStringLiteral("Company Information"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(Frame1);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const FieldControls made = AddFieldRows(form, Frame1, kFields);
    cboFYStartMonth = made.Get<QComboBox>("cboFYStartMonth");
    txtContractNumber = made.Get<QLineEdit>("txtContractNumber");
    txtWebSite = made.Get<QLineEdit>("txtWebSite");
    txtWebname = made.Get<QLineEdit>("txtWebname");
    txtTechSupportEmail = made.Get<QLineEdit>("txtTechSupportEmail");
    column->addWidget(Frame1);
    column->addStretch(1);
    setCentralWidget(central);

    constexpr int kMask = tbModify | tbSave | tbCancel | tbReturn;
    static_assert(kMask == 19464);
    // One row, changed in place: nothing to add, print or move through.
    Declare({.offered = EveryType(kMask),
             .design = {.hiddenItems = {QStringLiteral("mnuNew"), QStringLiteral("mnuPrint"), QStringLiteral("mnuNavigation")}},
             .caller = QStringLiteral("MainMenu")});
    DeclareFields(0, kFields);
    SetFirstField(QStringLiteral("cboFYStartMonth"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

Recordset& frmSetup::RecordsetOf(int) { return m_settings; }

void frmSetup::showEvent(QShowEvent* event)
{
    if (!IsLoaded() && SignedInUserType() != UserType::Administrator) {
        // Whoever opens the screen, only an administrator may keep the settings.
        QMainWindow::showEvent(event);
        MenuNotAvailable();
        UnloadForm();
        return;
    }
    RecordForm::showEvent(event);
}

void frmSetup::LoadComboBoxes()
{
    // The twelve months in calendar order, each with its number as item data.
    cboFYStartMonth->clear();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        cboFYStartMonth->addItem(english.monthName(month, QLocale::LongFormat), month);
    cboFYStartMonth->setCurrentIndex(-1);
}

void frmSetup::LoadFields()
{
    try {
        OpenCompanySettings(m_settings);
        DataControl(this, CountRecords, m_settings, 0);  // the position is not shown
        DisplayFields();
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(QStringLiteral("LoadFields"), e);
    }
}

void frmSetup::DisplayExtra(int, Recordset&)
{
    txtWebSite->setText(gIniSettings.Website);
    txtWebname->setText(gIniSettings.WebName);
    txtTechSupportEmail->setText(gIniSettings.TechSupportEmail);
}

bool frmSetup::FormChecks()
{
    if (FiscalMonth(GetComboValue(cboFYStartMonth)) == 0) {
        ShowMessage(QStringLiteral("Please select a Fiscal Year Start Month"), vbOKOnly | vbExclamation);
        cboFYStartMonth->setFocus();
        return false;
    }
    if (const QString problem = WebAddressProblem(txtWebSite->text()); !problem.isEmpty()) {
        ShowMessage(problem, vbOKOnly | vbExclamation);
        txtWebSite->setFocus();
        txtWebSite->selectAll();
        return false;
    }
    return true;
}

void frmSetup::UpdateFields()
{
    if (RecordModeOf(0) != ModeModify)
        return;
    Recordset& rs = m_settings;
    try {
        WriteBoundColumns(0, rs, false);
        StoreRow(0, rs, false);
    } catch (const DataError& e) {
        // The row keeps its stored values and the web settings are not written.
        SaveRefused(rs, e, QStringLiteral("frmSetup:UpdateFields"));
        return;
    }
    gIniSettings.Website = txtWebSite->text();
    gIniSettings.WebName = txtWebname->text();
    gIniSettings.TechSupportEmail = txtTechSupportEmail->text();
    rtnSaveINIData(34, 0);
    try {
        if (RecordBookmarkOf(0).isValid())
            rs.SetBookmark(RecordBookmarkOf(0));
    } catch (const DataError&) {
    }
    DisplayFields();
}
