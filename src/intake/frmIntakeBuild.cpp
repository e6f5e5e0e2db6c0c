// The intake form's building: its header, its tabs, the Forms tab's buttons
// and the Forms and Tools menus; and the opening of the client forms.
#include "intake/frmIntake.h"

#include "clientforms/WrappingTabBar.h"
#include "forms/fields/FieldTable.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeHubForms.h"
#include "intake/IntakeVoice.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/Pictures.h"
#include "state/Session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The header: the client list and what identifies the chosen client. The
// names are kept (hidden) for the client forms to read.
const FieldSpec kHeaderFields[] = {
    {"cboClients", "Select Client Name:", nullptr, RecordForm::FieldKind::Combo,
     "Please select Client Name (Last Name, First Name)"},
    {"txtSSN", "Social Security Number:", nullptr, RecordForm::FieldKind::Text, "Client's Social Security #"},
    {"txtClientHomePhone", "Home Phone Number:", nullptr, RecordForm::FieldKind::Text, "Client's Home Phone Number"},
    {"txtClientFirstName", "First Name:"},
    {"txtClientLastName", "Last Name:"},
};

} // namespace

QStringList frmIntake::TabCaptions()
{
    return {QStringLiteral("Forms"),
            QStringLiteral("Client Information"),
            QStringLiteral("Programs and Contacts"),
            QStringLiteral("Medical Information"),
            QStringLiteral("Income"),
            QStringLiteral("Referral-Requested Services"),
            QStringLiteral("Education and Goals"),
            QStringLiteral("Employment"),
            QStringLiteral("Technology")};
}

frmIntake::frmIntake(Session& session, QWidget* parent) : RecordForm(session, QStringLiteral("frmIntake"), QStringLiteral("Client Intake Form"), parent)
{
    setObjectName(QStringLiteral("frmIntake"));
    SetTabCount(kTabCount);
    SetCaption(QStringLiteral("Client Intake Form") + QStringLiteral(" - ") + session.gUserFullName);
    SetLoadPrompt(QStringLiteral("Please select a Client Name from List"));
    // Providers and view-only users browse; data entry and administrators edit;
    // other types get no toolbar.
    constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
    constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
    static_assert(kBrowseMask == 168 && kEditMask == 27816);
    // The Forms tab (0) is the form's own; each other tab is a part of its own.
    std::array<std::unique_ptr<IntakeTab>, kTabCount> tabs{nullptr,
                                                            MakeClientInformationTab(*this),
                                                            MakeProgramsContactsTab(*this),
                                                            MakeMedicalTab(*this),
                                                            MakeIncomeTab(*this),
                                                            MakeReferralServicesTab(*this),
                                                            MakeEducationGoalsTab(*this),
                                                            MakeEmploymentTab(*this),
                                                            MakeTechnologyTab(*this)};
    QList<TabSteps> steps(1);
    for (int t = 1; t < kTabCount; ++t)
        steps << tabs[t]->Steps();
    // The File items are shown only with their toolbar groups: a user
    // without them has no such item, and its key does nothing. A client is
    // never deleted here. The
    // header's list and boxes belong to no record; the reports print the
    // client the header shows. A chosen tab's name is spoken when the voice
    // is on, and Return silences it.
    Declare({.offered = DataEntryEdits(kBrowseMask, kEditMask),
             .reports = {7, 11},
             .notOffered = {RecordCommand::Delete},
             .caller = QStringLiteral("MainMenu"),
             // New adds a client on Client Information, the client's income,
             // jobs and technology on their tabs; the other tabs only change
             // the client's row. On the Forms tab it stays in sight, off.
             .newOnTabs = {0, 1, 4, 7, 8},
             .steps = steps,
             .outsideRecords = {QStringLiteral("cboClients"), QStringLiteral("txtSSN"),
                                QStringLiteral("txtClientHomePhone"), QStringLiteral("txtClientFirstName"),
                                QStringLiteral("txtClientLastName")},
             .printsShownClient = true,
             .tabChosen = [this](const QString& name) { Speak(name); },
             .returning = [this] { InitVoice(false); }});
    SetGeneratedKey(7, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
    // Each tab's rows are the client's: the tab writes the client key (and a
    // technology row's location) with a new row itself. Rows of the Intake
    // table say who saved them.
    for (int t = 1; t < kTabCount; ++t)
        SetOwnColumn(t, QStringLiteral("SocSecNo"));
    SetOwnColumn(8, QStringLiteral("Location"));
    // The amounts of income and employment are 0 when left empty.
    SetEmptyNumbersAsZero(4);
    SetEmptyNumbersAsZero(7);
    for (int t = 0; t < kTabCount; ++t)
        if (UsesIntakeRows(t))
            SetStampsEnteredBy(t);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->addLayout(BuildHeader(central));

    // Nine captions do not fit one row at the form's width: the tabs wrap.
    SSTab1 = new WrappingTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const QStringList captions = TabCaptions();
    for (int t = 0; t < kTabCount; ++t) {
        auto* page = new QWidget(SSTab1);
        page->setObjectName(QStringLiteral("SSTab1Page%1").arg(t));
        SSTab1->addTab(page, captions[t]);
        m_tabs[t] = tabs[t].get();
        if (t == 0)
            BuildFormsTab(page);  // the Forms tab opens the client forms and saves nothing
        else
            SetTabPart(t, std::move(tabs[t]), page);
    }
    SetFirstField(QStringLiteral("cmdReleaseAuth"));
    column->addWidget(SSTab1, 1);
    setCentralWidget(central);
    BuildMenus();
    KeepDatesAndPhonesWhole();

    ListenToClientChoice();
    resize(642, 484);  // 9,630 by 7,260 twips
}

QGridLayout* frmIntake::BuildHeader(QWidget* central)
{
    auto* grid = new QGridLayout;
    const FieldTable fields = kHeaderFields;
    cboClients = static_cast<QComboBox*>(MakeField(central, fields["cboClients"]));
    cboClients->setMinimumWidth(241);  // 3,615 twips
    lblClients = MakeFieldCaption(central, fields["cboClients"], cboClients);
    lblClients->setObjectName(QStringLiteral("lblClients"));
    grid->addWidget(lblClients, 0, 0);
    grid->addWidget(cboClients, 1, 0);

    auto box = [central, grid, &fields](const char* name, int row, int column) {
        QWidget* edit = MakeField(central, fields[name]);
        QLabel* label = MakeFieldCaption(central, fields[name], edit);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        return std::pair{label, static_cast<QLineEdit*>(edit)};
    };
    txtSSN = box("txtSSN", 0, 1).second;
    txtClientHomePhone = box("txtClientHomePhone", 1, 1).second;
    auto [firstLabel, first] = box("txtClientFirstName", 0, 3);
    auto [lastLabel, last] = box("txtClientLastName", 1, 3);
    txtClientFirstName = first;
    txtClientLastName = last;
    for (QWidget* hidden : {static_cast<QWidget*>(firstLabel), static_cast<QWidget*>(first),
                            static_cast<QWidget*>(lastLabel), static_cast<QWidget*>(last)})
        hidden->setVisible(false);
    grid->setColumnStretch(0, 1);
    DeclareFields(0, kHeaderFields);
    return grid;
}

void frmIntake::BuildFormsTab(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    const std::span<const HubForm> forms = HubForms();
    m_formButtons.assign(forms.size(), nullptr);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const HubForm& form = forms[i];
        // Every button opens a client's form: one picture for all of them, so
        // none suggests a command it does not run.
        auto* button = new QPushButton(ToolbarPicture(QStringLiteral("modify")), QString::fromLatin1(form.buttonCaption), page);
        button->setObjectName(QString::fromLatin1(form.button));
        m_formButtons[i] = button;
        button->setIconSize(QSize(24, 24));
        button->setMinimumSize(105, 65);  // 1,575 by 975 twips, wider where the caption needs it
        const HubPlace place = HubGridPlace(i);
        grid->addWidget(button, place.row, place.column);
        const QString screen = QString::fromLatin1(form.screen);
        connect(button, &QPushButton::clicked, this, [this, screen] { OpenClientForm(screen); });
        SetPrompt(button->objectName(), QString::fromLatin1(form.prompt));
        button->installEventFilter(this);  // its prompt on getting the focus
    }
    // The buttons keep their size: the space left lies below and to the right.
    grid->setRowStretch(kHubRows, 1);
    grid->setColumnStretch(HubGridPlace(forms.size() - 1).column + 1, 1);
}

void frmIntake::BuildMenus()
{
    auto* help = findChild<QMenu*>(QStringLiteral("mnuHelp"));
    QAction* before = help ? help->menuAction() : nullptr;

    auto* forms = new QMenu(QStringLiteral("F&orms"), this);
    forms->setObjectName(QStringLiteral("mnuForms"));
    for (const HubForm& form : HubForms()) {
        QAction* a = forms->addAction(QString::fromLatin1(form.itemCaption));
        a->setObjectName(QString::fromLatin1(form.item));
        const QString screen = QString::fromLatin1(form.screen);
        connect(a, &QAction::triggered, this, [this, screen] { OpenClientForm(screen); });
    }
    menuBar()->insertMenu(before, forms);

    auto* tools = new QMenu(QStringLiteral("&Tools"), this);
    tools->setObjectName(QStringLiteral("mnuTools"));
    const QStringList items{QStringLiteral("Go To F&orms Tab"),
                            QStringLiteral("Go To &Client Information Tab"),
                            QStringLiteral("Go To &Programs and Contacts Tab"),
                            QStringLiteral("Go To &Medical Information Tab"),
                            QStringLiteral("Go To &Income Tab"),
                            QStringLiteral("Go To &Referral-Requested Services Tab"),
                            QStringLiteral("Go To Education and &Goals Tab"),
                            QStringLiteral("Go To &Employment Tab"),
                            QStringLiteral("Go To &Technology Tab")};
    for (int t = 0; t < kTabCount; ++t) {
        QAction* a = tools->addAction(items[t]);
        a->setObjectName(QStringLiteral("mnuTab_%1").arg(t));
        connect(a, &QAction::triggered, this, [this, t] { mnuTab_Click(t); });
    }
    tools->addSeparator()->setObjectName(QStringLiteral("mnuD6"));
    m_client.tabStops.AddItem(tools, this, [this] { return CurrentTab(); });
    QAction* voice = tools->addAction(QStringLiteral("&Enable Voice on Tab Selection"));
    voice->setObjectName(QStringLiteral("mnuVoice"));
    connect(voice, &QAction::triggered, this, [this] { mnuVoice_Click(0); });
    menuBar()->insertMenu(before, tools);
}

void frmIntake::KeepDatesAndPhonesWhole()
{
    // A grid column shared with check boxes can be narrow: a date or phone
    // box never gets narrower than its whole formatted value.
    for (int t = 1; t < kTabCount; ++t)
        for (const FieldBinding& b : Bindings(t)) {
            auto* box = findChild<QLineEdit*>(b.control);
            if (!box)
                continue;
            QString sample;
            if (b.kind == FieldKind::Date)
                sample = QStringLiteral("00/00/00000");
            else if (b.kind == FieldKind::Phone || b.control.contains(QLatin1String("Phone")))
                sample = QStringLiteral("(000) 000-00000");
            if (!sample.isEmpty())
                box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + 12);
        }
}

void frmIntake::OpenClientForm(const QString& screen)
{
    // A client form this installation does not provide yet says so.
    if (!ScreenRegistry::IsRegistered(screen) || !ScreenRegistry::Show(screen))
        MenuNotAvailable(this);
}
