#include "outcomes/frmClosure.h"

#include "clientforms/LookupForScreen.h"
#include "clientforms/LookupControls.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "outcomes/frmClosureData.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmClosure");
const QString kTitle = QStringLiteral("Case Closure");

// View-only users browse and print; every other user type also adds and
// changes closures. Nobody deletes one, and a case has one closure, so there
// is nothing to move between.
constexpr int kBrowseMask = tbPrint | tbReturn;
static_assert(kBrowseMask == 136);
constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbReturn;
static_assert(kEditMask == 27784);

using Kind = RecordForm::FieldKind;

// The case to close, chosen in the screen's own list.
const FieldSpec kCaseFields[] = {
    {"cboServicePlan", "Select Case to Close:", nullptr, Kind::Combo, "Please select a Service Plan"},
};
// The closure, with the case's provider and the client's counselor shown
// beside it (looked up, never stored).
const FieldSpec kClosureFields[] = {
    {"txtCloseDate", "Date Case Closed:", "CloseDate", Kind::Date, "Please enter the Case Closure Date"},
    {"txtDRCounselor", "ZOD Counselor:", nullptr, Kind::Text, "ZOD Counselor Name"},
    {"txtClosureReason", "Reason for Closure:", "ClosureReason", Kind::Text, "Please enter the Case Closure Reason",
     LinesField},
    {"txtClientNotificationDate", "Date Client was Notified of Closure:", "ClientNotificationDate", Kind::Date,
     "Please enter the Client Notification Date"},
    {"txtCounselorNotificationDate", "Date DR Counselor Notified (if applicable):", "CounselorNotificationDate",
     Kind::Date, "Please enter the Date DR Counselor Notified"},
    {"txtProvider", "Primary Service Provider:", nullptr, Kind::Text, "Primary Service Provider"},
    {"txtEntryDate", "Date Entered:", "EntryDate", Kind::Date, "Please enter the Date Form Filled In"},
};

} // namespace

// The closure's fields, the screen's one tab: the case's provider and the
// client's counselor shown beside a closure, new or stored.
class frmClosure::ClosureTab : public ScreenTabPart<frmClosure> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The frame of the fields, made on the page; the screen lays it out.
    void Build(QWidget* page) override;
    void Show(Recordset* row) override
    {
        if (row)
            m_screen.ShowProviderAndCounselor();
    }
    void NewDefaults() override { m_screen.ShowProviderAndCounselor(); }
};

void frmClosure::ClosureTab::Build(QWidget* page)
{
    frmClosure& s = m_screen;
    s.fraClosure = new QGroupBox(page);
    s.fraClosure->setObjectName(QStringLiteral("fraClosure"));
    auto* rows = new QFormLayout(s.fraClosure);
    rows->setLabelAlignment(Qt::AlignRight);
    s.Label2 = new QLabel(QStringLiteral("Case Closure Information"), s.fraClosure);
    s.Label2->setObjectName(QStringLiteral("Label2"));
    QPalette heading = s.Label2->palette();
    heading.setColor(QPalette::WindowText, Qt::blue);
    s.Label2->setPalette(heading);
    rows->addRow(s.Label2);

    // The counselor is shown beside the close date, under its own caption.
    const FieldTable fields = kClosureFields;
    s.txtCloseDate = static_cast<QLineEdit*>(MakeField(s.fraClosure, fields["txtCloseDate"]));
    s.txtDRCounselor = static_cast<QLineEdit*>(MakeField(s.fraClosure, fields["txtDRCounselor"]));
    auto* closed = new QHBoxLayout;
    closed->addWidget(s.txtCloseDate);
    closed->addWidget(MakeFieldCaption(s.fraClosure, fields["txtDRCounselor"], s.txtDRCounselor));
    closed->addWidget(s.txtDRCounselor, 1);
    rows->addRow(MakeFieldCaption(s.fraClosure, fields["txtCloseDate"], s.txtCloseDate), closed);

    const FieldControls made = AddFieldRows(rows, s.fraClosure, FieldTable(std::span(kClosureFields).subspan(2)));
    s.txtClosureReason = made.Get<QPlainTextEdit>("txtClosureReason");
    s.txtClientNotificationDate = made.Get<QLineEdit>("txtClientNotificationDate");
    s.txtCounselorNotificationDate = made.Get<QLineEdit>("txtCounselorNotificationDate");
    s.txtProvider = made.Get<QLineEdit>("txtProvider");
    s.txtEntryDate = made.Get<QLineEdit>("txtEntryDate");

    // A date box holds a whole date at any font size.
    const int dateWidth = s.txtCloseDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    for (QLineEdit* date : {s.txtCloseDate, s.txtClientNotificationDate, s.txtCounselorNotificationDate, s.txtEntryDate}) {
        date->setMinimumWidth(dateWidth);
        date->setMaximumWidth(std::max(120, dateWidth));
    }
    // A counselor's whole name beside the date, at any font size.
    s.txtDRCounselor->setMinimumWidth(s.txtDRCounselor->fontMetrics().averageCharWidth() * 20);
    s.txtClosureReason->setMinimumHeight(s.txtClosureReason->fontMetrics().lineSpacing() * 6);
    s.SetShownOnly({s.txtProvider, s.txtDRCounselor});  // looked up, never typed
    s.DeclareFields(0, kClosureFields);
}

frmClosure::frmClosure(Session& session, QWidget* parent) : ClientPlanForm(session, kName, kTitle, parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildClientHeader(central, column);
    QGroupBox* fraCase = BuildCaseFrame(central, kCaseFields[0]);
    BlueTitle(fraCase);  // the "Select Case" heading
    column->addWidget(fraCase);
    DeclareFields(0, kCaseFields);
    SetTabPart(0, std::make_unique<ClosureTab>(*this), central);
    column->addWidget(fraClosure, 1);
    column->addStretch(1);
    setCentralWidget(central);
    // Closures are never deleted, and a case has one: New only while it has
    // none, and nothing to move between. The intake form is hidden while the
    // closure is open.
    Declare({.offered = ViewOnlyBrowses(kBrowseMask, kEditMask),
             .reports = {9},
             .notOffered = {Command::Delete, Command::Navigate},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             .oneRowPerPlan = true,
             .rows = {RowsOfCase(ClosureRowsSql())},
             // Today's entry date is a new closure's first entry: Save is
             // offered at once, and Cancel asks before it is dropped.
             .steps = {{.commands = {{Command::New, {.typed = [this] { txtEntryDate->setText(UsDateText(Today())); }}}}}}});
    // The case is chosen in the screen's own list of every plan the client
    // has rows in; with exactly one, that plan is chosen and its closure loaded.
    DeclareCases({.cases = [this](QComboBox* list, const QString& client) { LoadActiveServicePlans(Data(), list, client, false); }});
    SetReturnCaption(QStringLiteral("&Return to Previous Form"));
    SetRefusal(QStringLiteral("Unable to initiate a Case Closure because ")
               + QStringLiteral("no Service Plans have been Recorded for this Client."));
    SetFirstField(QStringLiteral("txtCloseDate"));

    resize(642, 484);  // 9,630 by 7,260 twips
}

void frmClosure::ShowProviderAndCounselor()
{
    BrowseModeHold hold(RecordState(), 0);
    txtProvider->setText(PlanKey() > 0 ? LookupForScreen([&] { return getPrimaryServiceProvider(Data(), ClientKey(), PlanKey()); })
                                       : QString());
    txtDRCounselor->setText(LookupForScreen(getDRCounselor, Data(), ClientKey(), PlanKey()));
}

