#include "reference/frmContracts.h"

#include "forms/ControlKinds.h"
#include "forms/FieldTable.h"
#include "forms/FormRows.h"
#include "forms/FormSetup.h"
#include "forms/SetToolBar.h"
#include "platform/data/Recordset.h"
#include "reference/frmContractsData.h"
#include "rules/Formatting.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"

#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmContracts");
const QString kTitle = QStringLiteral("Department of Rehabilitation Contracts");

using Kind = RecordForm::FieldKind;

// The goals are written as whole numbers by the form itself (SetOwnColumn);
// the contract number goes back as it was read.
const FieldSpec kFields[] = {
    {"txtServiceType", "Service Type:", nullptr, Kind::Text, "Service Type (OST or EPJDP)"},
    {"txtCSCTotalClients", "CSC Total Clients:", "CSCTotalClients", Kind::Number,
     "Please enter the CSC Goals for Total Clients"},
    {"txtCSCClientsMonth", "CSC Clients per Month:", "CSCClientsMonth", Kind::Number,
     "Please enter the CSC Goals for Clients/mo."},
    {"txtContractNumber", "Contract Number:", "ContractNumber"},
};

// The two notes: red, bold and centred, a size above the fields.
QLabel* Note(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Named<QLabel>(parent, name);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

// A goal as the column keeps it; an empty box is 0. The box's check has
// already refused what is no whole number or does not fit the column.
qlonglong GoalValue(const QString& text)
{
    const std::optional<QString> number = NumberBoxText(text);
    if (!number || number->isEmpty())
        return 0;
    return static_cast<qlonglong>(std::nearbyint(QLocale::c().toDouble(*number)));
}

} // namespace

frmContracts::frmContracts(QWidget* parent) : RecordForm(kName, kTitle, parent)
{
    setObjectName(kName);
    // No rows are added, deleted, printed, searched or moved between here.
    // Data entry users and administrators change the goals; the other user
    // types look at them and return to the report.
    constexpr int kEditMask = tbModify | tbSave | tbCancel | tbReturn;
    static_assert(kEditMask == 19464);
    Declare({.offered = OnlyDataEntryEdits(tbReturn, kEditMask),
             .design = {.hiddenItems = {QStringLiteral("mnuNew"), QStringLiteral("mnuDelete"), QStringLiteral("mnuPrint"),
                                        QStringLiteral("mnuEdit"), QStringLiteral("mnuNavigation")}}});
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    // The frame's caption is the one the screen has always shown.
    fraContracts = new QGroupBox(QStringLiteral("Department of Rehabilitaton Contracts"), central);
    fraContracts->setObjectName(QStringLiteral("fraContracts"));
    auto* inside = new QHBoxLayout(fraContracts);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    const FieldControls made = AddFieldRows(form, fraContracts, kFields);
    txtServiceType = made.Get<QLineEdit>("txtServiceType");
    txtCSCTotalClients = made.Get<QLineEdit>("txtCSCTotalClients");
    txtCSCClientsMonth = made.Get<QLineEdit>("txtCSCClientsMonth");
    txtContractNumber = made.Get<QLineEdit>("txtContractNumber");
    txtCSCTotalClients->setAlignment(Qt::AlignRight);
    txtCSCClientsMonth->setAlignment(Qt::AlignRight);
    lblContractNumber = qobject_cast<QLabel*>(form->labelForField(txtContractNumber));
    // The contract number is carried, never shown: the reports print the
    // program's own contract number.
    form->setRowVisible(txtContractNumber, false);
    for (QLineEdit* box : {txtServiceType, txtCSCTotalClients, txtCSCClientsMonth})
        box->setMaximumWidth(140);
    inside->addLayout(form);
    lblView = Note(fraContracts, "lblView", QStringLiteral("Make any needed changes, then exit this form to print the report."));
    inside->addWidget(lblView, 1);
    column->addWidget(fraContracts);

    Label2 = Note(central, "Label2",
                  QStringLiteral("NOTE:  You may want to run the 'Billing Review Report' before finalizing your billing cycle ")
                      + QStringLiteral("for this month!"));
    column->addWidget(Label2);
    column->addStretch(1);
    setCentralWidget(central);

    SetCaption(kTitle);
    // Shown by report building while the report menu waits for it.
    SetReturnKeepsReportMenu();

    DeclareFields(0, kFields);
    SetOwnColumn(0, QStringLiteral("CSCTotalClients"));
    SetOwnColumn(0, QStringLiteral("CSCClientsMonth"));
    SetFirstField(QStringLiteral("txtCSCTotalClients"));
    resize(642, 484);  // 9,630 by 7,260 twips
}

Recordset& frmContracts::RecordsetOf(int) { return gContractsRecordset; }

void frmContracts::LoadFields()
{
    // The row of the service chosen when the screen loads.
    m_service = gServiceID;
    SetQuery(0, ContractGoalsSql(), {gServiceID});
    RecordForm::LoadFields();
}

void frmContracts::DisplayExtra(int, Recordset& rs)
{
    txtServiceType->setText(ContractServiceType(rs.Value(QStringLiteral("ServiceID"))));
}

void frmContracts::WriteExtraColumns(int, Recordset& rs)
{
    rs.SetValue(QStringLiteral("CSCTotalClients"), GoalValue(txtCSCTotalClients->text()));
    rs.SetValue(QStringLiteral("CSCClientsMonth"), GoalValue(txtCSCClientsMonth->text()));
}

void frmContracts::FieldGotFocus(QWidget* control)
{
    // The service type shows its prompt only; the goals select their text too.
    if (control == txtServiceType) {
        ShowStatusMessage(this, FieldPrompt(control));
        return;
    }
    RecordForm::FieldGotFocus(control);
}

void frmContracts::showEvent(QShowEvent* event)
{
    const bool loaded = IsLoaded();
    RecordForm::showEvent(event);
    // Shown again for the other contract report: its row is read anew.
    if (loaded && m_service != gServiceID) {
        MakeActive();
        LoadFields();
    }
}
