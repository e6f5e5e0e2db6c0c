/*
 * Builds the fields of one authorization and moves the values that need special handling between
 * the row and the controls. Before a row is shown, a step from Steps clears the items added for
 * the previous row; Show then adds items for a counselor or service code the lists lack, and Write
 * reads the service code back from the chosen item. Two item roles carry this state: one marks an
 * added item, the other keeps the service code's stored text. The controls are members of the
 * screen that Build fills in, so Build has to run before anything that touches them.
 */
#include "authorizations/frmStateAuthorizationTab.h"

#include "authorizations/frmStateAuthorizationData.h"
#include "clientforms/LookupForScreen.h"
#include "forms/fields/FieldTable.h"
#include "forms/controls/FormRows.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/LookupFailure.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/Formatting.h"
#include "state/FormState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include <optional>

using namespace platform;

namespace {

// A list item that shows a stored value the list does not offer; its text
// as stored (service code) is kept beside it.
constexpr int kStoredOnlyRole = Qt::UserRole + 1;
constexpr int kStoredTextRole = Qt::UserRole + 2;

using Kind = RecordForm::FieldKind;

// The document number is the department's own text: shown and saved as typed.
// The service code is a text column shown as the department's code: the
// screen shows and writes it itself.
const FieldSpec kFields[] = {
    {"txtDistrictName", "District Name:", nullptr, Kind::Text, "District Name"},
    {"txtDocNo", "Document Number:", "DocNo", Kind::Text, "Please enter the Document Number"},
    {"txtID", "State Authorization ID:", "ID", Kind::Text, "State Authorization ID"},
    {"cboDRCounselor", "Assigned ZOD Counselor:", "DRCounselorID", Kind::Combo, "Please select a DR Counselor Name"},
    {"txtCSCSvcStartDate", "Service Start Date:", "CSCSvcStartDate", Kind::Date, "Please enter the Date Service Begins"},
    {"txtCSCSvcEndDate", "Service End Date:", "CSCSvcEndDate", Kind::Date, "Please enter the Date Service Ends"},
    {"cboServiceCode", "Service Code:", nullptr, Kind::Combo, "Please select a Service Code"},
    {"chkDRAuth", "DR Authorized?", "DRAuth", Kind::Check, "Authorized by Dept of Rehab?", CaptionOnBox},
    {"txtEntryDate", "Date Entered:", "EntryDate", Kind::Date, "Please enter the Date Form Completed"},
};

// An item without the role yields an invalid variant, which reads as false, so ordinary items and
// index -1 (nothing chosen) both count as not stored-only.
bool IsStoredOnly(const QComboBox* list, int index)
{
    return index >= 0 && list->itemData(index, kStoredOnlyRole).toBool();
}

} // namespace

void frmStateAuthorization::AuthorizationTab::Build(QWidget* page)
{
    // Registered by the control's name, as the list itself is only made further down. The district
    // has no column in kFields and is filled from the counselor instead.
    m_screen.OnField(QStringLiteral("cboDRCounselor"), {.changed = [this] { CounselorChosen(); }});
    frmStateAuthorization& s = m_screen;
    s.fraStateAuthorization = new QGroupBox(QStringLiteral("State Authorization Information"), page);
    s.fraStateAuthorization->setObjectName(QStringLiteral("fraStateAuthorization"));
    auto* form = new QFormLayout(s.fraStateAuthorization);
    form->setLabelAlignment(Qt::AlignRight);
    // Get finds the controls by the names in kFields, so renaming one there means renaming it here
    // too.
    const FieldControls made = AddFieldRows(form, s.fraStateAuthorization, kFields);
    s.txtDistrictName = made.Get<QLineEdit>("txtDistrictName");
    s.txtDocNo = made.Get<QLineEdit>("txtDocNo");
    s.txtID = made.Get<QLineEdit>("txtID");
    s.txtID->setAlignment(Qt::AlignRight);
    s.cboDRCounselor = made.Get<QComboBox>("cboDRCounselor");
    s.txtCSCSvcStartDate = made.Get<QLineEdit>("txtCSCSvcStartDate");
    s.txtCSCSvcEndDate = made.Get<QLineEdit>("txtCSCSvcEndDate");
    s.cboServiceCode = made.Get<QComboBox>("cboServiceCode");
    s.chkDRAuth = made.Get<QCheckBox>("chkDRAuth");
    s.txtEntryDate = made.Get<QLineEdit>("txtEntryDate");
    for (QLineEdit* narrow : {s.txtID, s.txtCSCSvcStartDate, s.txtCSCSvcEndDate, s.txtEntryDate})
        narrow->setMaximumWidth(120);
    s.cboServiceCode->setMaximumWidth(120);
    s.DeclareFields(0, kFields);
}

void frmStateAuthorization::AuthorizationTab::RemoveStoredOnlyItems(QComboBox* list)
{
    // Runs from the last item down, because removing an item shifts those after it: going upward
    // would skip the second of two neighbouring marked items.
    for (int i = list->count() - 1; i >= 0; --i)
        if (IsStoredOnly(list, i))
            list->removeItem(i);
}

void frmStateAuthorization::AuthorizationTab::Show(Recordset* row)
{
    if (!row)
        return;
    BrowseModeHold hold(m_screen.RecordState(), 0);
    ShowStoredCounselor(row->Value(QStringLiteral("DRCounselorID")));
    ShowStoredServiceCode(row->Value(QStringLiteral("ServiceCode")));
}

void frmStateAuthorization::AuthorizationTab::ShowStoredCounselor(const QVariant& value)
{
    QComboBox* list = m_screen.cboDRCounselor;
    // Nothing is added when no counselor is stored or the list already has that number chosen.
    if (value.isNull() || GetComboValue(list) == QVariant(value.toInt()))
        return;
    // A counselor no longer in the list of active counselors.
    // Without the counselors' table the name cannot be read: the number
    // shows, and stays stored.
    const qlonglong id = value.toLongLong();
    QString text = QString::number(id);
    try {
        const std::optional<QString> name = CounselorName(m_screen.CurrentSession(), id);
        // With 7 stored, a counselor found shows as the name plus (inactive), a missing one as 7
        // (not on file), and a failed lookup as plain 7.
        text = name ? *name + QStringLiteral(" (inactive)") : text + QStringLiteral(" (not on file)");
    } catch (const DataError& e) {
        TellLookupFailure(e, &m_screen);
    }
    // The number goes in as the item's data, so the choice still stands for the stored counselor
    // whatever the text says.
    list->addItem(text, static_cast<int>(id));
    list->setItemData(list->count() - 1, true, kStoredOnlyRole);
    list->setCurrentIndex(list->count() - 1);
}

void frmStateAuthorization::AuthorizationTab::ShowStoredServiceCode(const QVariant& value)
{
    QComboBox* list = m_screen.cboServiceCode;
    const QString code = value.isNull() ? QString() : value.toString().trimmed();
    if (code.isEmpty()) {
        list->setCurrentIndex(-1);
        return;
    }
    // Compares text, not numbers: a stored 1 selects the item labelled 40, whose data is 1, but a
    // stored 01 differs from it and gets an item of its own.
    for (int i = 0; i < list->count(); ++i)
        if (!IsStoredOnly(list, i) && QString::number(list->itemData(i).toInt()) == code) {
            list->setCurrentIndex(i);
            return;
        }
    // A code the department's list does not hold: shown and kept as stored.
    list->addItem(code, code.toInt());
    const int added = list->count() - 1;
    list->setItemData(added, true, kStoredOnlyRole);
    // A code that is no number, such as A7, becomes 0 as item data; this role keeps the text so
    // that Write can put A7 back.
    list->setItemData(added, code, kStoredTextRole);
    list->setCurrentIndex(added);
}

void frmStateAuthorization::AuthorizationTab::NewDefaults()
{
    const auto lists = {m_screen.cboDRCounselor, m_screen.cboServiceCode};
    for (QComboBox* list : lists)
        RemoveStoredOnlyItems(list);
    // Cleared after the removals, since taking out the current item makes the combo box move to
    // another one.
    for (QComboBox* list : lists)
        list->setCurrentIndex(-1);
}

TabSteps frmStateAuthorization::AuthorizationTab::Steps()
{
    frmStateAuthorization& s = m_screen;
    // The lambdas refer to the screen behind s, not to the local reference, so they stay usable
    // after this call for as long as the screen exists.
    return {.commands = {{RecordCommand::New, {.before = [&s] {
                                                   if (!s.ClientKey().isEmpty())
                                                       return true;
                                                   MenuNotAvailable(&s);
                                                   return false;
                                               },
                                               .typed = [&s] { s.txtEntryDate->setText(UsDateText(Today())); }}},
                         {RecordCommand::Delete, {.before = [&s] { return s.RecordModeOf(0) == ModeBrowse; }}}},
            .showing = [&s] {
                RemoveStoredOnlyItems(s.cboDRCounselor);
                RemoveStoredOnlyItems(s.cboServiceCode);
            },
            .shown = [&s] { s.OfferNewForClient(); }};
}

void frmStateAuthorization::AuthorizationTab::CounselorChosen()
{
    const QVariant counselor = GetComboValue(m_screen.cboDRCounselor);
    m_screen.txtDistrictName->setText(counselor.isNull() ? QString()
                                                         : LookupForScreen(getDistrictName, m_screen.Data(), counselor.toLongLong()));
}

void frmStateAuthorization::AuthorizationTab::Write(Recordset& rs, bool)
{
    const QComboBox* list = m_screen.cboServiceCode;
    const int index = list->currentIndex();
    // Stays null when nothing is chosen, and is then written as null. Otherwise choosing 40 writes
    // 1, and an added item writes its kept text.
    QVariant code;
    if (IsStoredOnly(list, index))
        code = list->itemData(index, kStoredTextRole).toString();
    else if (index >= 0)
        code = QString::number(list->itemData(index).toInt());
    rs.SetValue(QStringLiteral("ServiceCode"), code);
}
