// The screens built in code follow the font size: at a large application
// font every visible caption is shown whole, no two controls overlap and
// every control lies inside its window.
#include "app/ScreenList.h"
#include "authorizations/frmStateAuthorization.h"
#include "outcomes/frmFollowUp.h"
#include "outcomes/frmStatusReport.h"
#include "casenotes/frmCaseNotes.h"
#include "databases/ControlDatabase.h"
#include "outcomes/frmClosure.h"
#include "outcomes/frmPlacement.h"
#include "databases/DataDatabase.h"
#include "forms/search/SearchScreen.h"
#include "clientforms/frmSpellCheck.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "reportmenu/frmReports.h"
#include "serviceplans/frmVSPCAST.h"
#include "serviceplans/frmVSPEPJDP.h"
#include "serviceplans/frmVSPJAR.h"
#include "serviceplans/frmVSPOST.h"
#include "services/SpellingSession.h"
#include "shell/MainMenu.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "startup/SplashScreen.h"
#include "startup/frmDatabase.h"
#include "startup/frmLDBUsers.h"
#include "startup/frmLogoff.h"
#include "databases/StartupSeams.h"
#include "platform/data/connection/Connection.h"
#include "support/TestSession.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "platform/data/connection/Connection.h"
#include "state/ReportContext.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <initializer_list>
#include <QTextEdit>
#include <QToolBar>
#include <functional>
#include <memory>

using platform::ScreenRegistry;

namespace {

// The controls whose places are checked: what a user reads or operates.
bool IsControl(const QWidget* w)
{
    // qobject_cast also accepts subclasses, so QAbstractScrollArea brings in text edits, lists and
    // tables. QTabWidget and plain QWidget pages are not named: they count as mere containers, and
    // the controls on them are judged one by one.
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QCalendarWidget*>(w)
        || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QStatusBar*>(w)
        || qobject_cast<const QMenuBar*>(w);
}

// A control made of parts of its own (a calendar's buttons, a list's
// viewport, a tool bar's buttons): its parts are its own business.
bool IsCompound(const QWidget* w)
{
    // Group boxes are left out because the controls inside one belong to the screen and must be
    // checked themselves. For the remaining kinds, Controls() stops at the outer widget and skips
    // what lies within.
    return IsControl(w) && !qobject_cast<const QGroupBox*>(w) && !qobject_cast<const QLabel*>(w);
}

// Gathers the outermost controls of a window. It walks the whole widget tree and drops whatever is
// hidden, is a window of its own, is not a control, or sits inside a compound control.
QList<QWidget*> Controls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so controls on tab
        // pages that are not current drop out; that is why the openers pick a tab. Names starting
        // with "qt_" are the ones Qt gives to its internal helper widgets.
        if (!w->isVisibleTo(window) || w->isWindow() || !IsControl(w) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        bool part = false;
        // Climbs from the parent up to, but not including, the window. A line edit inside a spin
        // box meets the spin box and is a part; a button in a group box on a tab page meets no
        // compound control and is kept. The isWindow test drops the contents of a separate popup
        // or dialog whose parent is a widget of this window.
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || IsCompound(up) || up->isWindow();
        if (!part)
            controls << w;
    }
    return controls;
}

// Names a control for a fault line. A QPushButton called cmdSave with the text Save gives: cmdSave
// (QPushButton "Save"). Kinds without a caption here, such as line edits, show empty quotes.
QString Describe(const QWidget* w)
{
    QString caption;
    if (auto* label = qobject_cast<const QLabel*>(w))
        caption = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        caption = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        caption = box->title();
    // The three-argument form of arg() fills the places in one pass, so a caption that itself
    // holds "%1" is not substituted again.
    return QStringLiteral("%1 (%2 \"%3\")").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), caption);
}

// The widget's rectangle in the window's coordinates, whatever the depth of nesting, so that two
// controls with different parents can be compared. mapTo requires the window to be an ancestor of
// the widget.
QRect Place(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// Strict test: a widget is not its own ancestor, and the climb ends with false once there is no
// parent left.
bool IsAncestor(const QWidget* up, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == up)
            return true;
    // Reached only when the chain of parents ran out without meeting the widget asked about.
    return false;
}

// What is wrong with the window as shown, one line per fault.
QStringList Faults(QWidget* window)
{
    // Two passes over the same list: the first judges each control alone, for its place and its
    // size, the second compares the controls in pairs. An empty result means the screen passed.
    QStringList faults;
    const QList<QWidget*> controls = Controls(window);
    for (QWidget* w : controls) {
        const QRect place = Place(w, window);
        // Touching the window's edge is allowed; one pixel beyond is a fault. A control found
        // outside still goes on to the size check, so it can yield two lines. In these messages
        // .arg() binds to the literal before the + is applied, so a "%" in the description is left
        // alone.
        if (!window->rect().contains(place))
            faults << Describe(w) + QStringLiteral(" lies outside the window (%1,%2 %3x%4 in %5x%6)")
                                        .arg(place.x())
                                        .arg(place.y())
                                        .arg(place.width())
                                        .arg(place.height())
                                        .arg(window->width())
                                        .arg(window->height());
        // Stays unset unless a branch below fills it; the branches that have no size to compare
        // leave through continue, before the comparison at the end of the loop.
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label with neither text nor picture has nothing to cut off, and one with scaled
            // contents fits its picture to whatever size it has, so its size hint says nothing
            // about loss.
            if (label->hasScaledContents() || (label->text().isEmpty() && label->pixmap().isNull()))
                continue;
            // A wrapping label may be narrower than its text on one line, so only its height is
            // judged, for the width it really has. If the text takes 60 pixels of height at that
            // width and the label is 40 high, it is a fault; the width of 0 always passes.
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The size hint comes from the button's style and its current font, so it covers the
            // room around the caption as well as the text.
            needed = button->sizeHint();
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (box->title().isEmpty())
                continue;
            // A group box's size hint would speak for its contents too; here only the title
            // matters, so it is measured directly as one line of text in the box's font.
            needed = QSize(box->fontMetrics().horizontalAdvance(box->title()), box->fontMetrics().height());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A short value of a fixed form (a number, a phone, a date, a
            // ZIP) is read at a glance: it shows whole, at every font size.
            static const QRegularExpression fixedForm(QStringLiteral("^[0-9()/.,$ x-]+$"));
            // The whole text has to be of this form: "95814-1234" and "1234.5" are checked, while
            // "A-100" and "Ann Adams" are passed over, since a long free text may scroll in its
            // box. An empty box does not match either, because the pattern wants at least one
            // character.
            if (!fixedForm.match(edit->text()).hasMatch())
                continue;
            QStyleOptionFrame frame;
            frame.initFrom(edit);
            // The room for text is what the style leaves inside the box, less the text margins set
            // on the edit. Comparing with the full width of the widget would count pixels where no
            // text is drawn.
            const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                                   .marginsRemoved(edit->textMargins());
            // The box's own 2-pixel inner margin on each side.
            const int text = edit->fontMetrics().horizontalAdvance(edit->text()) + 4;
            // With 4 pixels added, a text 70 pixels wide needs 74: a room of 74 passes, one of 73
            // is reported. The text can go through the chained arg() calls because the pattern
            // above admits no percent sign.
            if (text > room.width())
                faults << Describe(w) + QStringLiteral(" shows \"%1\" cut: %2 pixels for %3")
                                            .arg(edit->text())
                                            .arg(room.width())
                                            .arg(text);
            // Line edits have been judged by their text, and the size comparison below would have
            // no needed size for them.
            continue;
        } else {
            // Combo boxes, spin boxes, scroll areas, calendars and the bars have no caption
            // measured here; they are checked for place and overlap only.
            continue;
        }
        // Either direction is enough for a fault: a caption that needs 90x20 in a control of 80x24
        // is reported for its width.
        if (w->width() < needed.width() || w->height() < needed.height())
            faults << Describe(w)
                    + QStringLiteral(" is %1x%2, its caption needs %3x%4")
                          .arg(w->width())
                          .arg(w->height())
                          .arg(needed.width())
                          .arg(needed.height());
    }
    // Starting j after i visits each pair once and keeps a control from being compared with
    // itself.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A group box rightly covers the controls it holds, so such pairs are passed over. A
            // control that lies over a group box without being its child is still reported.
            if (IsAncestor(a, b) || IsAncestor(b, a))
                continue;
            // Neighbours may touch: a control at x 0 with width 10 ends at pixel 9 and does not
            // intersect one that starts at x 10. One shared pixel is an overlap.
            if (Place(a, window).intersects(Place(b, window)))
                faults << Describe(a) + QStringLiteral(" overlaps ") + Describe(b);
        }
    return faults;
}

using Opener = std::function<QWidget*()>;

// A client form on the shipped data database, shown for a client.
QWidget* ClientForm(const QString& screen)
{
    // A connection object already in the session is kept. Otherwise the file in gProgramFolder is
    // opened, which init() points at the row's own folder; the path is joined without a separator,
    // so the folder has to end in one.
    if (!TestSession().gDataConnection) {
        TestSession().gDataConnection = std::make_unique<platform::Connection>();
        TestSession().gDataConnection->Open(JetConnection(gProgramFolder + QStringLiteral("IntakeDB.mdb")));
    }
    // Set before the screen is loaded, so that it finds its client. No rows are added here, unlike
    // in the openers that use OpenDataWith: the screen shows what the built data file holds for
    // this number.
    TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
    return ScreenRegistry::Load(screen);
}

} // namespace

// Qt Test runs init(), the test function and cleanup() once per data row, so a row has its own
// folder, databases and settings. Within a row the font is set first, then the opener fills the
// data and builds the window, then the window is shown and measured. The process-wide globals and
// the session outlive a row, which is why init() and cleanup() put them back.
class TestScreenLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Exists from before the control database is opened until after the databases are closed, so
    // it is in place during both.
    std::unique_ptr<ScriptedMessages> m_messages;
    // The speller and the session are members, not locals of the opener, because the dialog goes
    // on being used after the opener has returned. The session is built on the speller and the
    // dialog on the session, so they have to be released in the opposite order.
    std::unique_ptr<Speller> m_speller;
    std::unique_ptr<SpellingSession> m_session;
    // The font the application started with: the base from which a row's font is made, and the one
    // restored after it.
    QFont m_normalFont;

    // The screens' data file opened as the data connection, with ROWS added.
    void OpenDataWith(std::initializer_list<const char*> rows)
    {
        // Fills both session fields, the connect string and the open connection, for code that
        // reads either. An earlier connection is replaced. The statements run in the order given,
        // and an empty list just opens the file.
        TestSession().gDataConnect = JetConnection(m_folder->Path() + QStringLiteral("IntakeDB.mdb"));
        TestSession().gDataConnection = std::make_unique<platform::Connection>();
        TestSession().gDataConnection->Open(TestSession().gDataConnect);
        for (const char* row : rows)
            TestSession().gDataConnection->Execute(QString::fromLatin1(row));
    }

    // The CAST plan screen on a tab, for a client whose plan has a row with
    // every general field, every list and the other strategy filled.
    QWidget* CastPlanOnTab(int tab)
    {
        // Adjacent literals join into one statement and a comma starts the next, so a comma lost
        // between two statements would merge them. The deletes come first, leaving the rows added
        // here as the only ones in these two tables.
        OpenDataWith({"DELETE FROM VSPCAST", "DELETE FROM Intake",
              "INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
              "INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID, "
              "ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth, SDMPrelimInterview, "
              "SDMVisionAssessmentDate, VSSOM, VSSESL, VSSCounseling, VSSTyping, VSSSchooling, VSSCareer, VSSImpressions, "
              "VSSOtherDescription, VSSOther, JPCMethods, JPCListening, CPPMeetingInterval) VALUES ('111223333', 3, "
              "#01/02/2024#, 1, -1, -1, 'An office job near home', 1, True, False, 20, 80, True, #02/03/2024#, 1, 2, 0, "
              "1, 2, 0, 1, 'Braille', 2, True, True, 1)"});
        // Must be the number used in the rows above, and must be set before the form loads, or the
        // form would look for another client.
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        auto* form = new frmVSPCAST(TestSession());
        form->Form_Load();
        // The tab is chosen last, on a form that is already filled. The widget is found by its
        // object name, so renaming SSTab1 in the form breaks this line. An index without a tab
        // leaves the current page as it was, and the row would then measure the wrong page.
        form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return form;
    }

    // The EPJDP plan screen on a tab, for a client whose plan has a row with
    // every general field filled, its first plan chosen.
    QWidget* EpjdpPlanOnTab(int tab)
    {
        // Same pattern as the CAST opener with this plan's own table. The plan row carries the
        // client number of the Intake row, which ties the two together.
        OpenDataWith({"DELETE FROM VSPEPJDP", "DELETE FROM Intake",
              "INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
              "INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID, "
              "ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth, SDMLevel, VSSOM, "
              "VSSOtherDescription, VSSOther, CPPMeetingInterval, JDIOtherDescription) VALUES ('111223333', 2, "
              "#01/02/2024#, 1, -1, -1, 'An office job near home', 1, True, False, 20, 80, 1, 2, 'Braille', 1, 2, 'Arts')"});
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        auto* form = new frmVSPEPJDP(TestSession());
        form->Form_Load();
        // Comes after Form_Load, so that the list has had its chance to be filled. If the first
        // plan is already the current one, Qt sends no change signal.
        form->findChild<QComboBox*>(QStringLiteral("cboServicePlan"))->setCurrentIndex(0);
        form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return form;
    }

    // The OST plan screen on a tab, for a client whose plan has a row with
    // every general field and every text of the training pages filled.
    QWidget* OstPlanOnTab(int tab)
    {
        // Dates between # signs are read by Jet with the month first: #12/24/2024# is 24 December
        // and #01/02/2024# is 2 January.
        OpenDataWith({"DELETE FROM VSPOST", "DELETE FROM Intake",
              "INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
              "INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID, "
              "ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth, SDMBraille, CDCLevel, "
              "CDCOther, CDCOtherDescription, AccessTechnologyTraining, NoteBL, ASJAWS) VALUES ('111223333', 1, "
              "#12/24/2024#, 1, -1, -1, 'An office job near home', 1, True, False, 20, 80, True, 2, True, "
              "'Desktop publishing', 'Screen reader basics', True, True)"});
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        auto* form = new frmVSPOST(TestSession());
        form->Form_Load();
        // Tabs 0 to 3 of this form are asked for by the openers, each in a row of its own, because
        // controls on the other pages are hidden and not measured.
        form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return form;
    }

    // The access technology plan screen on a tab, for a client whose
    // technical evaluation plan has a row with every general field, every
    // activity and the Other text filled, and its RASI lines and milestones.
    QWidget* JarPlanOnTab(int tab)
    {
        // Four tables are emptied and filled. The RASI and Milestones rows belong to the plan
        // through the same client number and ServiceID 6, so a change of the service in one row
        // has to be made in all three.
        OpenDataWith({"DELETE FROM VSPJAR", "DELETE FROM RASI", "DELETE FROM Milestones", "DELETE FROM Intake",
              "INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
              "INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, ThirdProviderID, "
              "ClientObjectives, StatusIPE, IsWeeklyEmail, IsMonthlyStatus, HrsPerWeek, HrsPerMonth, SDMPrelimInterview, "
              "JARReview, JARAnalysis, JARAssessment, JARRestructuring, JARJaws, JARWindowEyes, JARInstallation, "
              "JAREquipment, JARReferOST, JARReferVocational, JARReport, JARResearch, JARFollowUp, JARClosure, JAROther, "
              "JAROtherDescription) VALUES ('111223333', 6, #01/02/2024#, 1, -1, -1, 'Keep the job at the library', 2, "
              "True, True, 20, 80, True, True, True, True, True, True, True, True, True, True, True, True, True, True, "
              "True, True, 'Braille embosser set-up and a second monitor')",
              "INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, "
              "PersonInformed) VALUES ('111223333', 6, 0, 'Ann Adams', 'Pat Provider', 'Quinn Tech', 'Carl Counselor')",
              "INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('111223333', 6, 0, "
              "'Screen reader scripted for the catalogue', #06/30/2025#)"});
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        auto* form = new frmVSPJAR(TestSession());
        form->Form_Load();
        auto* plans = form->findChild<QComboBox*>(QStringLiteral("cboServicePlan"));
        // Chosen by its caption rather than by position, so the order of the list does not matter.
        // The caption must match exactly: without a match findText gives -1, and setting that
        // clears the choice instead of showing the plan.
        plans->setCurrentIndex(plans->findText(QStringLiteral("Technical Evaluation")));
        form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return form;
    }

    // A client with one job plan, its placement and its employer, so that
    // every field shows a value; the tab given shown.
    QWidget* Placement(int tab)
    {
        // The rows hang together by their numbers: the placement has ServiceID 4 like the plan,
        // AuthorizationID 1 like the authorization and EmployerID 1 like the employer. Its date, 4
        // March 2024, lies between the authorization's start in January 2024 and its end in 2099.
        // Change a key in one row and the others must follow.
        OpenDataWith({"INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
              "INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #01/02/2024#, 1)",
              "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
              "VALUES (1, '111223333', 'A-100', #01/02/2024#, #12/31/2099#, '2')",
              "INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerAddress, EmployerCity, EmployerState, "
              "EmployerZIP, EmployerPhone, JobTitle, HireDate, SupervisorName, SupervisorPhone, Benefits, Salary, SalaryRate, "
              "DaysPerWeek, HoursPerDay) VALUES (1, '111223333', 'Acme Tools and Hardware', '1200 Main Street', 'Sacramento', "
              "'CA', '95814-1234', '9165551234', 'Stock Clerk', #02/01/2024#, 'Sam Supervisor', '9165554321', True, 1234.5, 2, "
              "5, 8)",
              "INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, HowJobFound) "
              "VALUES ('111223333', 4, #03/04/2024#, True, 1, 1, 'A job fair at the community college.')"});
        TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
        auto* form = new frmPlacement(TestSession());
        form->Form_Load();
        // Tab 0 serves the frmPlacement row and tab 1 the frmPlacementEmployerTab row; both are
        // filled from the same data.
        form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        return form;
    }

private slots:
    // Runs once, before the data function, which reads the registered names and so needs
    // RegisterScreens to have been called.
    void initTestCase()
    {
        platform::SetPauseScale(0);
        RegisterScreens(TestSession());
        // Read before a row changes the application font; taken later it could already be one of
        // the test sizes.
        m_normalFont = QApplication::font();
    }

    void init()
    {
        // The new folder is made before the old one is released, so a row's folder lasts beyond
        // its cleanup(), where the databases in it are closed.
        m_folder = std::make_unique<TestFolder>();
        gUseINIFile = false;
        TestSession().gDataConnect.clear();
        gProviderIndex = -1;
        gDatabaseFolder.clear();
        // The same folder in which the two database files are built below; ClientForm() finds
        // IntakeDB.mdb through this global.
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        // Keeps the settings under the row's folder, so a value stored by one screen does not
        // reach the next row or the user's own settings.
        platform::SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        // Both files have to be built before OpenControlDatabase is called below and before an
        // opener connects to the data file.
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        m_messages = std::make_unique<ScriptedMessages>();
        // A result other than 0 ends init() at this line, and Qt Test then does not run the test
        // function for the row.
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        TestSession().gUserAccess = {9, 0};
        gTestDatabaseStatus = nullptr;
    }

    // Runs after a row whether it passed or failed. The order matters: screens go first, while
    // their connections still exist, then the databases are closed, then the session is released
    // before the speller it was built on.
    void cleanup()
    {
        QApplication::setFont(m_normalFont);
        ScreenRegistry::UnloadAll();
        gNetworkFolder.clear();
        gSourceFolder.clear();
        CloseAllDatabases();
        rtnCloseDatabase(TestSession());
        m_session.reset();
        m_speller.reset();
        m_messages.reset();
        // Objects given to deleteLater() wait for control to return to an event loop, which does
        // not happen between rows. Sending these events by hand removes them now, so they do not
        // live on into the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every registered screen is laid out here at 9 and 14 pt (a row of its
    // name, with an opener below), or named among those not yet checked.
    void captionsWholeAndNothingOverlaps_data()
    {
        // The columns must keep the names and types that QFETCH asks for in the test function.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("pointSize");
        // These are keys of the openers map, not just registered names: a form with tabs has a row
        // for each page under a name such as "frmVSPCAST tab 1". A name added here without an
        // opener would make the test call an empty function, which throws.
        const QStringList screens{"frmLDBUsers", "frmReports", "frmReportsListOnly", "frmLogin", "SearchScreen",
                                   "SplashScreen", "MainMenu", "frmDatabase", "frmSpellCheck", "frmAbout", "frmLogoff",
                                   "frmDRCounselors", "frmStateAuthorization", "frmDistricts", "frmFollowUp", "frmCaseNotes",
                                   "frmAuthorization", "frmPhotoRelease", "frmStatusReport",
                                   "frmClosure", "frmVSPCAST", "frmVSPCAST tab 1", "frmVSPCAST tab 2", "frmVSPCAST tab 3",
                                   "frmVSPEPJDP", "frmVSPEPJDP tab 1", "frmVSPEPJDP tab 2",
                                   "frmVSPEPJDP tab 3", "frmVSPOST", "frmVSPOST tab 1", "frmVSPOST tab 2",
                                   "frmVSPOST tab 3", "frmVSPJAR", "frmVSPJAR tab 1", "frmVSPJAR tab 2",
                                   "frmPlacement", "frmPlacementEmployerTab", "frmServer"};
        const QStringList notChecked{"frmIntake", "frmUsers", "frmPassword", "frmSetup", "frmContracts",
                                     "frmCaseNoteHistory", "frmImport"};
        // Guards the lists themselves: a screen newly added to the registry fails here until it is
        // put in one of them, so it cannot go unmeasured unnoticed.
        for (const QString& name : ScreenRegistry::Names())
            QVERIFY2(screens.contains(name) || notChecked.contains(name),
                     qPrintable(name + QStringLiteral(": a registered screen without a row and an opener here")));
        // Crosses the screens with both sizes; a row is called, for example, "frmLogin at 14 pt",
        // and can be run alone by that name.
        for (const QString& screen : screens)
            for (int points : {9, 14})
                QTest::addRow("%s at %d pt", qPrintable(screen), points) << screen << points;
    }
    void captionsWholeAndNothingOverlaps()
    {
        QFETCH(QString, screen);
        QFETCH(int, pointSize);
        // A copy of the starting font, so only the size differs between the rows and the family
        // stays the same.
        QFont large = m_normalFont;
        large.setPointSize(pointSize);
        // Set before the opener runs, because screens built in code may take their measures from
        // the font while they are constructed.
        QApplication::setFont(large);

        // The map is built anew for each row, but only the opener of the row's own screen is
        // called, so the others add no data and create no window. Openers that use the row's
        // folder or its members capture this.
        const QMap<QString, Opener> openers{
            {QStringLiteral("frmLDBUsers"), [] { return new frmLDBUsers(TestSession()); }},
            {QStringLiteral("frmReports"),
             [this] {
                 // The data database gives a fiscal year's preset its first month.
                 OpenDataWith({});
                 // A process-wide value, set before the form is created so that the form can read
                 // it while loading.
                 gReportForm = QStringLiteral("MainMenu");
                 auto* menu = new frmReports(TestSession());
                 menu->Form_Load();
                 // A report of a date range shows both calendars.
                 auto* names = menu->findChild<QComboBox*>(QStringLiteral("cboReportNames"));
                 auto* calendar = menu->findChild<QCalendarWidget*>(QStringLiteral("calEndDate"));
                 // Steps through the reports until one brings up the end date's calendar, or the
                 // names run out. isVisibleTo is needed because the menu itself is not shown yet,
                 // and isVisible would be false throughout.
                 for (int i = 0; i < names->count() && !calendar->isVisibleTo(menu); ++i)
                     names->setCurrentIndex(i);
                 return menu;
             }},
            {QStringLiteral("frmReportsListOnly"),
             [] {
                 // Until a report is chosen the short window shows the list only.
                 gReportForm = QStringLiteral("MainMenu");
                 // The counterpart of the frmReports opener: no report is chosen and no data file
                 // opened, so the window is measured in its short state.
                 auto* menu = new frmReports(TestSession());
                 menu->Form_Load();
                 return menu;
             }},
            {QStringLiteral("frmLogin"), [] { return new frmLogin(TestSession()); }},
            {QStringLiteral("SearchScreen"),
             [] {
                 auto* search = new SearchScreen;
                 // The captions are supplied from outside the screen, by index, so the opener
                 // gives three realistic ones to be measured.
                 search->SetOptionCaption(0, QStringLiteral("Social Security Number"));
                 search->SetOptionCaption(1, QStringLiteral("Client Last Name"));
                 search->SetOptionCaption(2, QStringLiteral("Client First Name"));
                 return search;
             }},
            {QStringLiteral("SplashScreen"), [] { return new SplashScreen; }},
            {QStringLiteral("MainMenu"),
             [] {
                 // Comes from the registry, not from new, so the registry keeps it and cleanup()
                 // unloads it.
                 auto* menu = qobject_cast<MainMenu*>(ScreenRegistry::Load(QStringLiteral("MainMenu")));
                 menu->SetMenusForUserType(UserType::Administrator);
                 return menu;
             }},
            {QStringLiteral("frmDatabase"), [] { return new frmDatabase(TestSession()); }},
            {QStringLiteral("frmSpellCheck"),
             [this] {
                 m_speller = std::make_unique<Speller>();
                 // The text holds one misspelled word, "clinet", for the dialog to work on. The
                 // speller must exist first, and the session before the dialog.
                 m_session = std::make_unique<SpellingSession>(*m_speller, QStringLiteral("The clinet came today."));
                 auto* dialog = new frmSpellCheck(*m_session);
                 dialog->Start();
                 return dialog;
             }},
            {QStringLiteral("frmAbout"), [] { return new frmAbout; }},
            {QStringLiteral("frmDRCounselors"),
             [this] {
                 // A counselor in a branch office, so every list shows a choice.
                 OpenDataWith({"INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 0, 'North District')",
                                         "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 1, 'Harbor Branch')",
                                         "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, "
                                         "JobTitleID, EMail, IsActive) VALUES (1, 1, 1, 'Ann Adams', '5550001111', 2, "
                                         "'ann@dr.example.gov', True)"});
                 // The counselor row refers to district 1, branch 1, which is the Harbor Branch
                 // row; branch 0 is the district's own row. The data is in place before the screen
                 // is loaded.
                 return ScreenRegistry::Load(QStringLiteral("frmDRCounselors"));
              }},
            {QStringLiteral("frmStateAuthorization"),
             [this] {
                 // A client with an authorization, so that every field shows a value.
                 TestSession().gDataConnect = JetConnection(m_folder->Path() + QStringLiteral("IntakeDB.mdb"));
                 // The same steps as OpenDataWith, written out. The client's row goes in before
                 // the authorization that carries its number.
                 TestSession().gDataConnection = std::make_unique<platform::Connection>();
                 TestSession().gDataConnection->Open(TestSession().gDataConnect);
                 TestSession().gDataConnection->Execute(QStringLiteral(
                     "INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')"));
                 TestSession().gDataConnection->Execute(QStringLiteral(
                     "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, ServiceCode) "
                     "VALUES (1, '111223333', 'A-100', #01/02/2024#, '1')"));
                 TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
                 return new frmStateAuthorization(TestSession());
              }},
            {QStringLiteral("frmDistricts"),
             [this] {
                 // The screen reads its offices as it is shown.
                 TestSession().gDataConnection = std::make_unique<platform::Connection>();
                 // Only the connection is opened here; gDataConnect stays empty, as init() left
                 // it.
                 TestSession().gDataConnection->Open(JetConnection(m_folder->Path() + QStringLiteral("IntakeDB.mdb")));
                 return platform::ScreenRegistry::Load(QStringLiteral("frmDistricts"));
             }},
            {QStringLiteral("frmFollowUp"),
             [this] {
                 // A client with one job case and its follow-up, so that every field shows a value.
                 OpenDataWith({"INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
                       "INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #01/02/2024#, 1)",
                       "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
                       "VALUES (1, '111223333', 'A-100', #01/02/2024#, #12/31/2099#, '2')",
                       "INSERT INTO FollowUp (SocSecNo, ServiceID, Date30Day, IsCaseClosure, CaseClosureExplain, "
                       "FollowUpServices, DrCounselorNotified, DrCounselorNotifyDate, EntryDate, AuthorizationID) VALUES "
                       "('111223333', 4, #02/01/2024#, True, 'Working', 'Job coaching', True, #02/02/2024#, #02/03/2024#, 1)"});
                 // The follow-up matches the job case by ServiceID 4 and the authorization by
                 // AuthorizationID 1; these numbers have to change together.
                 TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
                 return new frmFollowUp(TestSession());
             }},
            {QStringLiteral("frmClosure"),
             [this] {
                 // A client with one plan and its closure, so that every field shows a value.
                 OpenDataWith({"INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
                       "INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES ('111223333', 4, #01/02/2024#, 1)",
                       "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                       "VALUES (1, 1, 0, 'Carl Counselor', True)",
                       "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, ServiceCode) "
                       "VALUES (1, '111223333', 'A-100', 1, #01/02/2024#, '2')",
                       "INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, ClientNotificationDate, "
                       "CounselorNotificationDate, EntryDate) VALUES ('111223333', 4, #03/01/2024#, 'Working full time', "
                       "#03/02/2024#, #03/03/2024#, #03/04/2024#)"});
                 // The closure belongs to the plan through the client number and ServiceID 4, and
                 // the authorization leads to the counselor through DRCounselorID 1.
                 TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
                 return new frmClosure(TestSession());
             }},
            {QStringLiteral("frmVSPCAST"), [this] { return CastPlanOnTab(0); }},
            {QStringLiteral("frmVSPCAST tab 1"), [this] { return CastPlanOnTab(1); }},
            {QStringLiteral("frmVSPCAST tab 2"), [this] { return CastPlanOnTab(2); }},
            {QStringLiteral("frmVSPCAST tab 3"), [this] { return CastPlanOnTab(3); }},
            {QStringLiteral("frmVSPEPJDP"), [this] { return EpjdpPlanOnTab(0); }},
            {QStringLiteral("frmVSPEPJDP tab 1"), [this] { return EpjdpPlanOnTab(1); }},
            {QStringLiteral("frmVSPEPJDP tab 2"), [this] { return EpjdpPlanOnTab(2); }},
            {QStringLiteral("frmVSPEPJDP tab 3"), [this] { return EpjdpPlanOnTab(3); }},
            {QStringLiteral("frmVSPOST"), [this] { return OstPlanOnTab(0); }},
            {QStringLiteral("frmVSPOST tab 1"), [this] { return OstPlanOnTab(1); }},
            {QStringLiteral("frmVSPOST tab 2"), [this] { return OstPlanOnTab(2); }},
            {QStringLiteral("frmVSPOST tab 3"), [this] { return OstPlanOnTab(3); }},
            {QStringLiteral("frmVSPJAR"), [this] { return JarPlanOnTab(0); }},
            {QStringLiteral("frmVSPJAR tab 1"), [this] { return JarPlanOnTab(1); }},
            {QStringLiteral("frmVSPJAR tab 2"), [this] { return JarPlanOnTab(2); }},
            {QStringLiteral("frmPlacement"), [this] { return Placement(0); }},
            {QStringLiteral("frmPlacementEmployerTab"), [this] { return Placement(1); }},
            {QStringLiteral("frmCaseNotes"),
             [this] {
                 // A client's note against an authorization, so that every field shows a value.
                 OpenDataWith({"INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
                       "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
                       "VALUES (1, '111223333', 'A-100', #01/02/2024#, #12/31/2024#, '1')",
                       "INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, OSTUnits, CaseNote, "
                       "AuthorizationID) VALUES ('111223333', 1, 0, #03/04/2024#, True, 2, 8, 'Met the client at work.', 1)"});
                 // The note points to authorization 1, and its date, 4 March 2024, falls between
                 // that authorization's start and its end on 31 December 2024.
                 TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
                 return new frmCaseNotes(TestSession());
             }},
            {QStringLiteral("frmStatusReport"),
             [this] {
                 // A client's report against an authorization, its plan chosen, so that every field shows a value.
                 OpenDataWith({"INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES ('111223333', 'Ann', 'Adams', '5551234567')",
                       "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, ServiceCode) "
                       "VALUES (1, '111223333', 'A-100', #01/02/2024#, #12/31/2099#, '1')",
                       "INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, ServicesInProgress, "
                       "WrittenEvaluationDate, EnteredBy, AuthorizationID) VALUES (1, '111223333', 1, #03/04/2024#, "
                       "'Waiting for the class to start.', 'Job coaching', #04/30/2024#, 1, 1)"});
                 TestSession().gCurrentSocSecNo = QStringLiteral("111223333");
                 auto* form = new frmStatusReport(TestSession());
                 form->Form_Load();
                 // The plan is picked after Form_Load, once the form has loaded its client; the
                 // report row above has ServiceID 1.
                 form->findChild<QComboBox*>(QStringLiteral("cboServicePlan"))->setCurrentIndex(0);
                 return form;
             }},
            {QStringLiteral("frmAuthorization"), [] { return ClientForm(QStringLiteral("frmAuthorization")); }},
            {QStringLiteral("frmPhotoRelease"), [] { return ClientForm(QStringLiteral("frmPhotoRelease")); }},
            {QStringLiteral("frmServer"),
             [this] {
                 // The folders of an earlier installation: the media's files listed.
                 const QString media = m_folder->Path() + QStringLiteral("media/");
                 // Makes empty files, one of them in a subfolder. mkpath creates the folder part
                 // of each path first, since QFile does not create missing folders; for "Setup"
                 // that part is the media folder itself. The file closes when made goes out of
                 // scope.
                 for (const char* file : {"Setup", "Layout.bin", "DATA1.CAB", "Disk1/Readme.txt"}) {
                     QDir().mkpath(QFileInfo(media + QLatin1String(file)).path());
                     QFile made(media + QLatin1String(file));
                     made.open(QIODevice::WriteOnly);
                 }
                 // Both folders are globals that must be set before the screen loads; cleanup()
                 // clears them so that later rows start without them.
                 gNetworkFolder = QStringLiteral("/mnt/server/Intake/");
                 gSourceFolder = media;
                 return ScreenRegistry::Load(QStringLiteral("frmServer"));
             }},
            {QStringLiteral("frmLogoff"),
             [] { return new frmLogoff(TestSession(), QStringLiteral("The database has to be updated. ")); }},
        };
        QWidget* window = openers.value(screen)();
        QVERIFY(window);
        // Tells who owns the window. One held by the registry is unloaded in cleanup(); one made
        // with new is deleted below. An opener that uses ScreenRegistry::Load therefore needs a
        // row name equal to the registered name, or the window would be deleted here while the
        // registry still holds it.
        const bool registered = ScreenRegistry::Find(screen) == window;
        window->show();
        // Layouts settle only when the window is shown, so measuring waits until it is exposed,
        // and processEvents then works off the events still queued.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screens to look at.
        const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS");
        // Saved before the faults are judged, so a failing row leaves its picture too, under a
        // name such as frmLogin-14pt.png. Without the variable no picture is written.
        if (!shot.isEmpty() && QDir().mkpath(shot))
            window->grab().save(shot + QStringLiteral("/%1-%2pt.png").arg(screen).arg(pointSize));
        // The faults are plain strings, so they outlast the window. It is deleted before QVERIFY2,
        // because a failing QVERIFY2 returns at once and would skip the delete.
        const QStringList faults = Faults(window);
        if (!registered)
            delete window;
        // Reports the row's faults together, one to a line, rather than stopping at the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestScreenLayouts)
#include "tst_screen_layouts.moc"
