#include "reference/frmSetup.h"

#include "databases/ControlDatabase.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "reference/frmSetupData.h"
#include "reference/frmSetupTab.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

using namespace platform;


frmSetup::frmSetup(Session& session, QWidget* parent)
    : RecordForm(session, QStringLiteral("frmSetup"), QStringLiteral("Setup Company Information"), parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup Company Information"));  // until the set-up gives the program's caption
    auto* central = new QWidget(this);
    SetTabPart(0, std::make_unique<SetupTab>(*this), central);
    setCentralWidget(central);

    constexpr int kMask = tbModify | tbSave | tbCancel | tbReturn;
    static_assert(kMask == 19464);
    // One row, changed in place: nothing to add, print or move through.
    Declare({.offered = EveryType(kMask),
             .design = {.hiddenItems = {QStringLiteral("mnuNew"), QStringLiteral("mnuPrint"), QStringLiteral("mnuNavigation")}},
             .caller = QStringLiteral("MainMenu"),
             .rows = {RowsSource::Held(m_settings)},
             // Whoever opens the screen, only an administrator may keep the settings.
             .openedBy = {UserType::Administrator}});
    SetFirstField(QStringLiteral("cboFYStartMonth"));
    resize(642, 484);  // 9,630 by 7,260 twips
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
        OpenCompanySettings(CurrentSession(), m_settings);
        DataControl(this, CountRecords, m_settings, 0);  // the position is not shown
        DisplayFields();
    } catch (const DataError& e) {
        if (!ScreenTableMissing(this, e))
            UnexpectedError(QStringLiteral("LoadFields"), e);
    }
}

void frmSetup::RowStored(int, Recordset& rs, bool)
{
    // The row is stored: the web settings follow in this workstation's
    // control database (a refused save writes neither).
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
