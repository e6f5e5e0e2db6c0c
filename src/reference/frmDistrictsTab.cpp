/*
 * Builds the boxes of one office and supplies the rules for adding one, for the district tab or
 * the branch tab depending on m_tab. A field table per tab drives both the layout and the binding
 * to columns, and the two tables name the same columns in the same order. An office's key is the
 * pair DistNo and BranchNo: the user types one half, and Write fills in the other for a new row.
 * For a branch that half is the screen's m_branchDistrict, so Steps refuses New while it is empty.
 */
#include "reference/frmDistrictsTab.h"

#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/MessageBox.h"
#include "state/FormState.h"
#include "state/MessageState.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

using namespace platform;

namespace {

// Must agree with the screen's own tab numbers, which are what arrives in m_tab and in Steps.
constexpr int kDistrictTab = 0;
constexpr int kBranchTab = 1;

using Kind = RecordForm::FieldKind;

// The numbers identify an office: typed when it is added, never changed.
// A branch's district is the one whose branches are shown (the tab's own write).
const FieldSpec kDistrictFields[] = {
    {"txtDistNo", "District Number:", "DistNo", Kind::Number, "Please enter the District Number", KeyField},
    {"txtDistName", "District Name:", "DistName", Kind::Text, "Please enter the District Name"},
    {"txtAddress1", "Address Line 1", "Address1", Kind::Text, "Please enter the Address Line 1"},
    {"txtAddress2", "Address Line 2:", "Address2", Kind::Text, "Please enter the Address Line 2"},
    // With a buddy the doubled ampersand shows as one.
    {"txtCity", "City, State && ZIP", "City", Kind::Text, "Please enter the City"},
    {"txtState", "", "State", Kind::Upper, "Please enter the State", BesideField},
    {"txtZIP", "", "ZIP", Kind::Zip, "Please enter the Zipcode", BesideField},
    {"txtPhone1", "Phone Number 1:", "Phone1", Kind::Phone, "Please enter the Primary Phone Number"},
    {"txtPhone2", "Phone Number 2:", "Phone2", Kind::Phone, "Please enter the Alternate Phone Number"},
    {"txtFAX", "FAX Number:", "FAX", Kind::Phone, "Please enter the FAX Number"},
};
// A branch's name is kept in DistName as well. The object names differ from the district table's
// because both tabs live in one window, where boxes are looked up by name. Keep the rows in the
// same order as above, since the widths are shared.
const FieldSpec kBranchFields[] = {
    {"txtBranchNo", "Branch Number:", "BranchNo", Kind::Number, "Please enter the Branch Number", KeyField},
    {"txtBranchName", "Branch Name:", "DistName", Kind::Text, "Please enter the Branch Name"},
    {"txtBranchAddress1", "Address Line 1", "Address1", Kind::Text, "Please enter the Address Line 1"},
    {"txtBranchAddress2", "Address Line 2:", "Address2", Kind::Text, "Please enter the Address Line 2"},
    {"txtBranchCity", "City, State && ZIP", "City", Kind::Text, "Please enter the City"},
    {"txtBranchState", "", "State", Kind::Upper, "Please enter the State", BesideField},
    {"txtBranchZIP", "", "ZIP", Kind::Zip, "Please enter the Zipcode", BesideField},
    {"txtBranchPhone1", "Phone Number 1:", "Phone1", Kind::Phone, "Please enter the Primary Phone Number"},
    {"txtBranchPhone2", "Phone Number 2:", "Phone2", Kind::Phone, "Please enter the Alternate Phone Number"},
    {"txtBranchFAX", "FAX Number:", "FAX", Kind::Phone, "Please enter the FAX"},
};
// The boxes' widths in characters, in the order of either table.
constexpr int kWidths[] = {8, 40, 40, 40, 26, 4, 10, 16, 16, 16};
// A field added to one table without a width would make Build read past the end of kWidths; this
// stops the build first.
static_assert(std::size(kWidths) == std::size(kDistrictFields) && std::size(kWidths) == std::size(kBranchFields));

FieldTable FieldsOf(int tab) { return tab == kDistrictTab ? FieldTable(kDistrictFields) : FieldTable(kBranchFields); }

// A box as wide as about CHARS characters of the current font.
QLineEdit* Sized(QLineEdit* box, int chars)
{
    // With an average character 7 pixels wide, 8 characters give 7 * 8 + 12 = 68 pixels. This is
    // an upper limit, so a layout may still make the box narrower.
    box->setMaximumWidth(box->fontMetrics().averageCharWidth() * chars + 12);
    return box;
}

} // namespace

// Lays out one row per entry of the tab's table, then sizes the boxes from kWidths. The same table
// goes to DeclareFields at the end, so the names the screen looks for are the ones the boxes were
// given.
void frmDistricts::OfficeTab::Build(QWidget* page)
{
    const int tab = m_tab;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    frame->setObjectName(tab == kDistrictTab ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    auto* form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const FieldTable fields = FieldsOf(tab);
    const FieldControls made = AddFieldRows(form, frame, fields);
    int i = 0;
    // The widths have no names of their own: i advances with the fields, so reordering a table
    // gives boxes the wrong width without any error.
    for (const FieldSpec& field : fields)
        Sized(made.Get<QLineEdit>(field.name), kWidths[i++]);
    // Relies on the number being the first entry of both tables.
    made.Get<QLineEdit>(fields.begin()->name)->setAlignment(Qt::AlignRight);  // the office's number
    pageLayout->addWidget(frame);
    pageLayout->addStretch(1);
    m_screen.DeclareFields(tab, fields);
}

// Static because the screen's constructor declares the steps before it creates the tab parts.
TabSteps frmDistricts::OfficeTab::Steps(const frmDistricts& s, int tab)
{
    if (tab == kDistrictTab)
        return {.commands = {{RecordCommand::New, {.focus = QStringLiteral("txtDistNo")}},
                             {RecordCommand::Modify, {.focus = QStringLiteral("txtDistName")}}}};
    // The check holds the screen by reference and reads BranchDistrict when New is chosen. Reading
    // it here would be too early, as no branches have been loaded while the screen is being
    // constructed.
    return {.commands = {{RecordCommand::New, {.before = [&s] {
                                                   if (s.BranchDistrict().isValid())
                                                       return true;
                                                   QApplication::beep();
                                                   ShowMessage(NoDistrictMessage(), vbOKOnly | vbExclamation);
                                                   return false;
                                               },
                                               .focus = QStringLiteral("txtBranchNo")}},
                         {RecordCommand::Modify, {.focus = QStringLiteral("txtBranchName")}}}};
}

// Refuses number 0 for a new branch. Stored branches skip the test because their number cannot be
// edited, and districts skip it because they have no branch box: Write gives them the 0.
bool frmDistricts::OfficeTab::Checks()
{
    // BranchNo 0 is the district's own row: a branch never takes it.
    if (m_tab != kBranchTab || m_screen.RecordModeOf(kBranchTab) != ModeNew)
        return true;
    auto* number = m_screen.findChild<QLineEdit*>(QStringLiteral("txtBranchNo"));
    bool ok = false;
    // The value is rounded before it is compared, so 0, 0.0 and 0.4 are all refused while 3
    // passes. Empty text or letters leave ok false and pass on to the box's own check.
    const double typed = number->text().trimmed().toDouble(&ok);
    if (!ok || std::nearbyint(typed) != 0)
        return true;  // not a number: the box's own check tells
    QApplication::beep();
    ShowMessage(frmDistricts::BranchZeroMessage(), vbOKOnly | vbExclamation);
    // Focus is set after the message has been closed, leaving the cursor where the number must be
    // corrected.
    number->setFocus();
    return false;
}

// Completes the key of a new row with the half that has no box. Typing branch 3 while district
// 10's branches are shown stores DistNo 10, BranchNo 3; typing district 10 on the first tab stores
// DistNo 10, BranchNo 0.
void frmDistricts::OfficeTab::Write(Recordset& rs, bool newRow)
{
    if (!newRow)
        return;  // the numbers of a stored office never change
    // A district row without this 0 would not match the BranchNo=0 condition of the district list.
    if (m_tab == kDistrictTab)
        rs.SetValue(QStringLiteral("BranchNo"), 0);
    else
        rs.SetValue(QStringLiteral("DistNo"), m_screen.m_branchDistrict);
}
