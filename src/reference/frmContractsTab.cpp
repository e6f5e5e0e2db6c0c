#include "reference/frmContractsTab.h"

#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "platform/data/recordset/Recordset.h"
#include "reference/frmContractsData.h"
#include "rules/Formatting.h"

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

using Kind = RecordForm::FieldKind;

// The goals are written as whole numbers by the form itself (SetOwnColumn, the tab's own write);
// the contract number goes back as it was read.
const FieldSpec kFields[] = {
    {"txtServiceType", "Service Type:", nullptr, Kind::Text, "Service Type (OST or EPJDP)"},
    {"txtCSCTotalClients", "CSC Total Clients:", "CSCTotalClients", Kind::Number,
     "Please enter the CSC Goals for Total Clients", CountField},
    {"txtCSCClientsMonth", "CSC Clients per Month:", "CSCClientsMonth", Kind::Number,
     "Please enter the CSC Goals for Clients/mo.", CountField},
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

void frmContracts::ContractTab::Build(QWidget* page)
{
    auto* column = new QVBoxLayout(page);

    // The frame's caption is the one the screen has always shown.
    m_screen.fraContracts = new QGroupBox(QStringLiteral("Department of Rehabilitation Contracts"), page);
    m_screen.fraContracts->setObjectName(QStringLiteral("fraContracts"));
    auto* inside = new QHBoxLayout(m_screen.fraContracts);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    const FieldControls made = AddFieldRows(form, m_screen.fraContracts, kFields);
    m_screen.txtServiceType = made.Get<QLineEdit>("txtServiceType");
    m_screen.txtCSCTotalClients = made.Get<QLineEdit>("txtCSCTotalClients");
    m_screen.txtCSCClientsMonth = made.Get<QLineEdit>("txtCSCClientsMonth");
    m_screen.txtContractNumber = made.Get<QLineEdit>("txtContractNumber");
    m_screen.txtCSCTotalClients->setAlignment(Qt::AlignRight);
    m_screen.txtCSCClientsMonth->setAlignment(Qt::AlignRight);
    m_screen.lblContractNumber = qobject_cast<QLabel*>(form->labelForField(m_screen.txtContractNumber));
    // The contract number is carried, never shown: the reports print the
    // program's own contract number.
    form->setRowVisible(m_screen.txtContractNumber, false);
    for (QLineEdit* box : {m_screen.txtServiceType, m_screen.txtCSCTotalClients, m_screen.txtCSCClientsMonth})
        box->setMaximumWidth(140);
    inside->addLayout(form);
    m_screen.lblView = Note(m_screen.fraContracts, "lblView",
                            QStringLiteral("Make any needed changes, then exit this form to print the report."));
    inside->addWidget(m_screen.lblView, 1);
    column->addWidget(m_screen.fraContracts);

    m_screen.Label2 = Note(page, "Label2",
                           QStringLiteral("NOTE:  You may want to run the 'Billing Review Report' before finalizing your billing cycle ")
                               + QStringLiteral("for this month!"));
    column->addWidget(m_screen.Label2);
    column->addStretch(1);
    m_screen.DeclareFields(0, kFields);
}

void frmContracts::ContractTab::Show(Recordset* row)
{
    if (!row)
        return;
    Recordset& rs = *row;
    m_screen.txtServiceType->setText(ContractServiceType(rs.Value(QStringLiteral("ServiceID"))));
}

void frmContracts::ContractTab::Write(Recordset& rs, bool)
{
    rs.SetValue(QStringLiteral("CSCTotalClients"), GoalValue(m_screen.txtCSCTotalClients->text()));
    rs.SetValue(QStringLiteral("CSCClientsMonth"), GoalValue(m_screen.txtCSCClientsMonth->text()));
}
