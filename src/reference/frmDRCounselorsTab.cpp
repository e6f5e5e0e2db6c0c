/*
 * Builds the counselor page from one field table and fills in the starting values of a new
 * counselor. The table drives both the rows on the page and the fields declared to the screen,
 * while the controls themselves are kept in the screen's own members. A change of district runs
 * the screen's FillBranches, which refills the branch list.
 */
#include "reference/frmDRCounselorsTab.h"

#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "reference/frmDRCounselorsData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Kind = RecordForm::FieldKind;

// The district comes before the branch: choosing it fills the branch list.
const FieldSpec kFields[] = {
    {"txtCounselorID", "Counselor ID:", "DRCounselorID", Kind::Text, "Counselor ID"},
    {"txtCounselorName", "Counselor Name:", "CounselorName", Kind::Text, "Please enter the Counselor Full Name"},
    {"cboDistrict", "District:", "DistNo", Kind::Combo, "Please select a District Name"},
    {"cboBranch", "Branch:", "BranchNo", Kind::Combo, "Please select a Branch Name"},
    {"txtPhone", "Phone Number:", "Phone", Kind::Phone, "Please enter the Counselor Phone Number"},
    {"cboJobTitle", "Job Title:", "JobTitleID", Kind::Combo, "Please select a Job Title"},
    {"txtEmail", "EMail Address:", "EMail", Kind::Text, "Please enter the Counselor Email Address"},
    {"chkIsActive", "Active Counselor:", "IsActive", Kind::Check, "Counselor is Active"},
};

} // namespace

// Rows are made in table order, then each control is fetched by name, so the names asked for here
// must match those in kFields.
void frmDRCounselors::CounselorTab::Build(QWidget* page)
{
    // A district chosen refills the branch list with its branches.
    m_screen.OnField(QStringLiteral("cboDistrict"), {.changed = [this] { m_screen.FillBranches(); }});
    auto* column = new QVBoxLayout(page);

    // The frame's caption is the one the screen has always shown.
    m_screen.Frame1 = new QGroupBox(QStringLiteral("Department of Rehabilitation Counselors"), page);
    m_screen.Frame1->setObjectName(QStringLiteral("Frame1"));
    // The selector finds the frame by its object name, so it must change together with the name
    // set above.
    m_screen.Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: blue; }"));
    auto* form = new QFormLayout(m_screen.Frame1);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const FieldControls made = AddFieldRows(form, m_screen.Frame1, kFields);
    m_screen.txtCounselorID = made.Get<QLineEdit>("txtCounselorID");
    m_screen.txtCounselorID->setAlignment(Qt::AlignRight);
    m_screen.txtCounselorName = made.Get<QLineEdit>("txtCounselorName");
    m_screen.cboDistrict = made.Get<QComboBox>("cboDistrict");
    m_screen.cboBranch = made.Get<QComboBox>("cboBranch");
    m_screen.txtPhone = made.Get<QLineEdit>("txtPhone");
    m_screen.cboJobTitle = made.Get<QComboBox>("cboJobTitle");
    m_screen.txtEmail = made.Get<QLineEdit>("txtEmail");
    m_screen.chkIsActive = made.Get<QCheckBox>("chkIsActive");
    // Widths as designed (in twips / 15), grown with the font.
    const int em = m_screen.fontMetrics().averageCharWidth();
    // The design width is the floor: at an average character width of 8 pixels, 8 * 8 = 64 and 65
    // is used; at 10 pixels, 80 is used.
    m_screen.txtCounselorID->setMinimumWidth(std::max(65, em * 8));
    m_screen.txtCounselorName->setMinimumWidth(std::max(193, em * 26));
    for (QComboBox* list : {m_screen.cboDistrict, m_screen.cboBranch, m_screen.cboJobTitle})
        list->setMinimumWidth(std::max(209, em * 28));
    m_screen.txtPhone->setMinimumWidth(std::max(89, em * 15));
    m_screen.txtEmail->setMinimumWidth(std::max(209, em * 28));
    column->addWidget(m_screen.Frame1);
    column->addStretch(1);
    // Uses the same table as the rows above, so a field added to kFields is both shown and
    // declared.
    m_screen.DeclareFields(0, kFields);
}

void frmDRCounselors::CounselorTab::NewDefaults()
{
    // Only a placeholder: the real key is numbered when the counselor is saved.
    m_screen.txtCounselorID->setText(QStringLiteral("NEW"));
    // The user types the name in front of the "@"; with an empty domain the box holds just that
    // sign.
    m_screen.txtEmail->setText(u'@' + gCounselorEmailDomain);
    m_screen.chkIsActive->setChecked(true);
}
