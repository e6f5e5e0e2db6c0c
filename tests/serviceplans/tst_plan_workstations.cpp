// One plan kept at two workstations, on SQLite and on the MariaDB server:
// the EPJDP screen driven offscreen while "the other workstation" (a
// connection of its own) saves between this screen's Modify or New and its
// Save. The RASI tab writes back only the lines that changed, by their key,
// each checked against what this screen read; the hours of a plan row stay
// empty unless typed; a plan row added at the other workstation meanwhile is
// shown once the refused New is cancelled; a value beyond its column is told
// as what it is; a missing lines table is named.
#include "serviceplans/frmVSPEPJDP.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/UserType.h"
#include "serviceplans/PlanScreenTesting.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using namespace platform;

namespace {

const QString kAdams = QStringLiteral("111223333");  // no plan row
const QString kBrown = QStringLiteral("222334444");  // plan 2 with one line of each
const QString kCarter = QStringLiteral("333445555");  // plan 2 with more lines than the tab shows
const QString kPlan = QStringLiteral("EPJDP Employment Preparation");
constexpr int kRasiTab = 3;

const QString kConflict = QStringLiteral("This record was changed at another workstation after you began editing it.\r\n"
                                         "Your changes have not been saved. Cancel them to see the record as it is now.");
const QString kAdded = QStringLiteral("This plan was added at another workstation after you began entering it.\r\n"
                                      "Your entries have not been saved. Cancel them to see the plan as it was saved there.");

void AddRows(Connection& c)
{
    for (const char* table : {"VSPEPJDP", "RASI", "Milestones", "Intake"})
        c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    c.Execute(QStringLiteral("DELETE FROM UserNames WHERE ID <> 1"));
    c.Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType) VALUES (5, 'QUINN', 'Quinn', 'Placer', 1)"));
    const QString client = QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES (?, ?, ?)");
    c.Execute(client, {kAdams, QStringLiteral("Ann"), QStringLiteral("Adams")});
    c.Execute(client, {kBrown, QStringLiteral("Bob"), QStringLiteral("Brown")});
    c.Execute(client, {kCarter, QStringLiteral("Cy"), QStringLiteral("Carter")});
    // Plan rows as an import leaves them: hours per week without a value.
    const QString plan = QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, HrsPerMonth, "
                                        "EnteredBy) VALUES (?, 2, #03/04/2024#, 5, ?, 1)");
    c.Execute(plan, {kBrown, 20});
    c.Execute(plan, {kCarter, QVariant()});
    // The lines, saved by user 8 on 01/05/2020.
    const QString rasi = QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, "
                                        "EntryDate, EnteredBy) VALUES (?, 2, ?, ?, ?, #01/05/2020#, 8)");
    const QString milestone = QStringLiteral("INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate, "
                                             "EntryDate, EnteredBy) VALUES (?, 2, ?, ?, ?, #01/05/2020#, 8)");
    c.Execute(rasi, {kBrown, 0, QStringLiteral("R0"), QStringLiteral("A0")});
    c.Execute(milestone, {kBrown, 0, QStringLiteral("M0"), QDate(2020, 2, 3)});
    for (int sequence : {0, 2, 5, 7, 9})
        c.Execute(rasi, {kCarter, sequence, QStringLiteral("R%1").arg(sequence), QVariant()});
    for (int sequence : {1, 3, 4, 6})
        c.Execute(milestone, {kCarter, sequence, QStringLiteral("M%1").arg(sequence), QVariant()});
}

// A stamp as the cases write it: "today" for the day of the run.
QString Stamp(const QVariant& date, const QVariant& user)
{
    const QString day = FormatDateValue(date);
    return (day == UsDateText(QDate::currentDate()) ? QStringLiteral("today") : day) + u'|' + Render(user);
}

// The client's RASI lines of plan 2 as "Sequence|Responsible|Authority|stamp".
QStringList StoredRasi(const QString& client)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Sequence, PersonResponsible, PersonAuthority, EntryDate, EnteredBy FROM RASI "
                           "WHERE SocSecNo = ? AND ServiceID = 2 ORDER BY Sequence"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << Render(rs.Value(0)) + u'|' + Render(rs.Value(1)) + u'|' + Render(rs.Value(2)) + u'|'
                + Stamp(rs.Value(3), rs.Value(4));
    return rows;
}

// The client's milestones of plan 2 as "Sequence|Milestone|MM/DD/YYYY|stamp".
QStringList StoredMilestones(const QString& client)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Sequence, Milestone, MilestoneDate, EntryDate, EnteredBy FROM Milestones "
                           "WHERE SocSecNo = ? AND ServiceID = 2 ORDER BY Sequence"),
            *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {client});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << Render(rs.Value(0)) + u'|' + Render(rs.Value(1)) + u'|' + FormatDateValue(rs.Value(2)) + u'|'
                + Stamp(rs.Value(3), rs.Value(4));
    return rows;
}

QString Stored(const QString& client, const QStringList& columns)
{
    return StoredPlanColumns(QStringLiteral("VSPEPJDP"), client, columns);
}

bool Offered(RecordForm* form, const char* key, const char* item)
{
    QAction* button = ToolbarButton(form, QString::fromLatin1(key));
    QAction* menu = form->Menu(QString::fromLatin1(item));
    return button && button->isVisible() && button->isEnabled() && menu && menu->isVisible() && menu->isEnabled();
}

QString ShownText(QWidget* form, const char* name)
{
    if (auto* lines = form->findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
        return lines->toPlainText();
    return Box(form, name)->text();
}

// The other workstation's own statements, today's stamp and user 9 where it saves.
QString TodayLiteral() { return QStringLiteral("#") + UsDateText(QDate::currentDate()) + u'#'; }

} // namespace

Q_DECLARE_METATYPE(Edits)

class TestPlanWorkstations : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    bool m_statusColumnChanged = false;  // until the case ends

    std::unique_ptr<frmVSPEPJDP> Open(const QString& client, int tab)
    {
        TestSession().gCurrentSocSecNo = client;
        auto form = ShowForm<frmVSPEPJDP>();
        Choose(form.get(), "cboServicePlan", kPlan);
        Tabs(form.get())->setCurrentIndex(tab);
        return form;
    }

    // Runs STATEMENTS at the other workstation, on a connection of its own.
    void AtOtherWorkstation(const QStringList& statements)
    {
        Connection other;
        other.Open(m_connect);
        for (const QString& sql : statements)
            other.Execute(sql);
    }

    // Runs a statement the data layer does not translate (tables renamed or changed).
    static void RunNative(const QString& sql)
    {
        QSqlQuery query(TestSession().gDataConnection->Database());
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text() + u' ' + sql));
    }

    // VSPEPJDP.StatusIPE given the column type TYPE, its values dropped.
    void SetStatusColumnType(const QString& type)
    {
        if (m_backend == QLatin1String("mariadb")) {
            RunNative(QStringLiteral("ALTER TABLE vspepjdp MODIFY StatusIPE ") + type);
        } else {
            RunNative(QStringLiteral("ALTER TABLE VSPEPJDP DROP COLUMN StatusIPE"));
            RunNative(QStringLiteral("ALTER TABLE VSPEPJDP ADD COLUMN StatusIPE ") + type);
        }
        m_statusColumnChanged = true;
    }

private slots:
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("planworkstations_test"), ShippedStatements("data.sql"), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenControlFile(m_folder);
    }

    void cleanupTestCase() { gControlDB.reset(); }

    void init() { StartPlanCase(m_connect, AddRows); }

    void cleanup()
    {
        if (m_statusColumnChanged)
            SetStatusColumnType(m_backend == QLatin1String("mariadb") ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER"));
        m_statusColumnChanged = false;
        EndPlanCase();
    }

    // Both workstations began Modify on the RASI tab with the same lines.
    // The other one saved first (its statements); this one's Save writes
    // only the lines it changed, by their key: a line the other one changed,
    // added or removed meanwhile refuses the save with the conflict message,
    // keeping what was typed until Cancel shows the lines as stored. Lines
    // this save leaves alone keep their key and their stamp, also those the
    // tab has no room to show.
    void linesOfTwoWorkstations_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QStringList>("rasi");
        QTest::addColumn<QStringList>("milestones");

        const QString theirRasi = QStringLiteral("INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, "
                                                 "EntryDate, EnteredBy) VALUES ('222334444', 2, 1, 'Theirs', %1, 9)")
                                      .arg(TodayLiteral());
        const QString theirMilestone = QStringLiteral("INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, "
                                                      "EntryDate, EnteredBy) VALUES ('222334444', 2, 1, 'Their M', %1, 9)")
                                           .arg(TodayLiteral());
        const QString untouchedRasi = QStringLiteral("0|R0|A0|01/05/2020|8");
        const QString untouchedMilestone = QStringLiteral("0|M0|02/03/2020|01/05/2020|8");

        QTest::newRow("rows 2 and 3: both land")
            << kBrown << QStringList{theirRasi, theirMilestone}
            << Edits{{"txtPersonResponsible_2", QStringLiteral("Mine")}, {"txtMilestone_2", QStringLiteral("My M")}} << false
            << QStringList{untouchedRasi, "1|Theirs|<null>|today|9", "2|Mine||today|4"}
            << QStringList{untouchedMilestone, "1|Their M||today|9", "2|My M||today|4"};
        QTest::newRow("one line removed here, another changed there")
            << kBrown
            << QStringList{QStringLiteral("UPDATE Milestones SET Milestone = 'M0 theirs', EnteredBy = 9 WHERE SocSecNo = '222334444'")}
            << Edits{{"txtPersonResponsible_0", QString()}, {"txtPersonAuthority_0", QString()}} << false << QStringList{}
            << QStringList{"0|M0 theirs|02/03/2020|01/05/2020|9"};
        QTest::newRow("nothing changed: nothing written") << kBrown << QStringList{} << Edits{} << false
                                                          << QStringList{untouchedRasi} << QStringList{untouchedMilestone};
        QTest::newRow("the same line: refused")
            << kBrown
            << QStringList{QStringLiteral("UPDATE RASI SET PersonAuthority = 'Their A', EnteredBy = 9 WHERE SocSecNo = '222334444'")}
            << Edits{{"txtPersonResponsible_0", QStringLiteral("My R")}, {"txtMilestone_0", QStringLiteral("My M")}} << true
            << QStringList{"0|R0|Their A|01/05/2020|9"} << QStringList{untouchedMilestone};
        QTest::newRow("the same new line: refused")
            << kBrown << QStringList{theirRasi} << Edits{{"txtPersonResponsible_1", QStringLiteral("Mine")}} << true
            << QStringList{untouchedRasi, "1|Theirs|<null>|today|9"} << QStringList{untouchedMilestone};
        QTest::newRow("a line removed there: refused")
            << kBrown << QStringList{QStringLiteral("DELETE FROM Milestones WHERE SocSecNo = '222334444'")}
            << Edits{{"txtMilestoneDate_0", QStringLiteral("04/05/2026")}} << true << QStringList{untouchedRasi}
            << QStringList{};
        QTest::newRow("a milestone's date changed there: refused")
            << kBrown
            << QStringList{QStringLiteral("UPDATE Milestones SET MilestoneDate = #12/24/2020# WHERE SocSecNo = '222334444'")}
            << Edits{{"txtMilestone_0", QStringLiteral("M0 mine")}} << true << QStringList{untouchedRasi}
            << QStringList{"0|M0|12/24/2020|01/05/2020|8"};
        QTest::newRow("more lines than the tab shows: the others kept")
            << kCarter << QStringList{}
            << Edits{{"txtPersonAuthority_1", QStringLiteral("A2")}, {"txtMilestone_2", QStringLiteral("M4 mine")}} << false
            << QStringList{"0|R0|<null>|01/05/2020|8", "2|R2|A2|today|4", "5|R5|<null>|01/05/2020|8",
                           "7|R7|<null>|01/05/2020|8", "9|R9|<null>|01/05/2020|8"}
            << QStringList{"1|M1||01/05/2020|8", "3|M3||01/05/2020|8", "4|M4 mine||today|4", "6|M6||01/05/2020|8"};
    }
    void linesOfTwoWorkstations()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, other);
        QFETCH(Edits, edits);
        QFETCH(bool, conflict);
        QFETCH(QStringList, rasi);
        QFETCH(QStringList, milestones);
        ScriptedMessages messages;
        auto form = Open(client, kRasiTab);
        QVERIFY(Click(form.get(), "modify"));
        AtOtherWorkstation(other);
        Apply(form.get(), edits);
        form->RunCommand(RecordForm::Command::Save);
        QCOMPARE(messages.Prompts(), conflict ? QStringList{kConflict} : QStringList());
        QCOMPARE(StoredRasi(client), rasi);
        QCOMPARE(StoredMilestones(client), milestones);
        if (!conflict) {
            QCOMPARE(gRecordMode[kRasiTab], int(ModeBrowse));
            return;
        }
        // The typed lines stay for the user; Cancel shows the lines as stored now.
        QCOMPARE(gRecordMode[kRasiTab], int(ModeModify));
        for (const Edit& edit : edits)
            QCOMPARE(ShownText(form.get(), edit.control), edit.value);
        messages.Answer(vbYes);
        form->RunCommand(RecordForm::Command::Cancel);
        QCOMPARE(gRecordMode[kRasiTab], int(ModeBrowse));
        QCOMPARE(ShownText(form.get(), "txtPersonAuthority_0"), rasi.isEmpty() ? QString() : rasi.first().section(u'|', 2, 2));
        QCOMPARE(ShownText(form.get(), "txtMilestoneDate_0"),
                 milestones.isEmpty() ? QString() : milestones.first().section(u'|', 2, 2));
        QVERIFY(Click(form.get(), "modify"));  // the next edit starts from these
        Apply(form.get(), {{"txtPersonInformed_3", QStringLiteral("After")}});
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 2);
        QCOMPARE(StoredRasi(client).size(), rasi.size() + 1);
    }

    // A plan row whose hours hold no value (as an import or another tool
    // leaves them): a save of any tab leaves an hours box that nobody typed
    // in without a value, so another workstation's hours stand; typed hours
    // are stored, and a box emptied by the user stores 0.
    void hoursLeftEmpty_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("tab");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<QString>("hours");  // HrsPerWeek,HrsPerMonth as stored after the save
        const QStringList theirHours{QStringLiteral("UPDATE VSPEPJDP SET HrsPerWeek = 7 WHERE SocSecNo = '333445555'")};
        QTest::newRow("general tab, other boxes typed") << kCarter << 0 << Edits{{"txtEntryDate", QStringLiteral("5/6/2024")}}
                                                        << QStringList{} << "<null>,<null>";
        QTest::newRow("general tab, hours saved at the other workstation")
            << kCarter << 0 << Edits{{"txtEntryDate", QStringLiteral("5/6/2024")}} << theirHours << "7,<null>";
        QTest::newRow("page tab, hours saved at the other workstation")
            << kCarter << 1 << Edits{{"chkSDMWord", QStringLiteral("1")}} << theirHours << "7,<null>";
        QTest::newRow("one box typed") << kCarter << 0 << Edits{{"txtHrsPerWeek", QStringLiteral("12")}} << QStringList{}
                                       << "12,<null>";
        QTest::newRow("a box emptied") << kBrown << 0 << Edits{{"txtHrsPerMonth", QString()}} << QStringList{} << "<null>,0";
    }
    void hoursLeftEmpty()
    {
        QFETCH(QString, client);
        QFETCH(int, tab);
        QFETCH(Edits, edits);
        QFETCH(QStringList, other);
        QFETCH(QString, hours);
        ScriptedMessages messages;
        auto form = Open(client, tab);
        QVERIFY(Click(form.get(), "modify"));
        Apply(form.get(), edits);
        AtOtherWorkstation(other);
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList());
        QCOMPARE(gRecordMode[tab], int(ModeBrowse));
        QCOMPARE(Stored(client, {QStringLiteral("HrsPerWeek"), QStringLiteral("HrsPerMonth")}), hours);
        Tabs(form.get())->setCurrentIndex(0);
        QCOMPARE(Box(form.get(), "txtHrsPerWeek")->text(), hours.section(u',', 0, 0).replace(QStringLiteral("<null>"), QString()));
    }

    // New on the general tab while the other workstation adds the same plan:
    // Save is refused as after a conflict, the typed values stay, and Cancel
    // shows the plan's row as the other workstation stored it, on every tab,
    // to be changed with Modify.
    void planAddedAtTheOtherWorkstation()
    {
        ScriptedMessages messages;
        auto form = Open(kAdams, 0);
        QVERIFY(Click(form.get(), "new"));
        Type(form.get(), "txtEntryDate", QStringLiteral("1/2/2003"));
        AtOtherWorkstation({QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, EnteredBy) "
                                           "VALUES ('111223333', 2, #07/08/2024#, 5, 9)")});
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(), QStringList{kAdded});
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("1/2/2003"));
        QCOMPARE(Stored(kAdams, {QStringLiteral("EntryDate"), QStringLiteral("EnteredBy")}), QStringLiteral("2024-07-08,9"));

        messages.Answer(vbYes);
        QVERIFY(Click(form.get(), "cancel"));
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("07/08/2024"));
        QCOMPARE(List(form.get(), "cboProviderID")->currentText(), QStringLiteral("Quinn Placer"));
        QVERIFY(!Offered(form.get(), "new", "mnuNew"));
        QVERIFY(Offered(form.get(), "modify", "mnuModify"));
        Tabs(form.get())->setCurrentIndex(1);
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QVERIFY(Click(form.get(), "modify"));
        Apply(form.get(), {{"chkSDMWord", QStringLiteral("1")}});
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts().size(), 2);
        QCOMPARE(Stored(kAdams, {QStringLiteral("EntryDate"), QStringLiteral("SDMWord")}), QStringLiteral("2024-07-08,-1"));
    }

    // A stored value its column cannot take back (a list code below the
    // range of a column that another tool made narrower): Save is refused
    // saying so, never as a duplicate, and the typed values stay.
    void valueBeyondItsColumn()
    {
        SetStatusColumnType(QStringLiteral("TINYINT"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE VSPEPJDP SET StatusIPE = -5 WHERE SocSecNo = ?"), {kBrown});
        OpenDataConnection(m_connect);  // the changed column read afresh
        ScriptedMessages messages;
        auto form = Open(kBrown, 0);
        QVERIFY(Click(form.get(), "modify"));
        Type(form.get(), "txtHrsPerWeek", QStringLiteral("12"));
        QVERIFY(Click(form.get(), "save"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("Your changes could not be saved.\r\nThe value \"-5\" does not fit the field "
                                            "StatusIPE.\r\nPress Save to try again or Cancel to show the stored values.")});
        QCOMPARE(gRecordMode[0], int(ModeModify));
        QCOMPARE(Box(form.get(), "txtHrsPerWeek")->text(), QStringLiteral("12"));
        QCOMPARE(Stored(kBrown, {QStringLiteral("HrsPerWeek")}), QStringLiteral("<null>"));
    }

    // Without its table the plan's lines cannot be read: the message names
    // the table, as a screen does for its own, and the plan itself is shown.
    void linesTableMissing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("RASI") << "RASI";
        QTest::newRow("Milestones") << "Milestones";
    }
    void linesTableMissing()
    {
        QFETCH(QString, table);
        RunNative(QStringLiteral("ALTER TABLE %1 RENAME TO %1Away").arg(table));
        OpenDataConnection(m_connect);
        ScriptedMessages messages;
        auto form = Open(kBrown, 0);
        RunNative(QStringLiteral("ALTER TABLE %1Away RENAME TO %1").arg(table));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The RASI assignments and milestones of this plan could not be read.\r\n"
                                            "The table '%1' is missing from the data database.  Please contact "
                                            "Information Services.")
                                 .arg(table)});
        QCOMPARE(gRecordMode[0], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtEntryDate")->text(), QStringLiteral("03/04/2024"));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPlanWorkstations)
#include "tst_plan_workstations.moc"
