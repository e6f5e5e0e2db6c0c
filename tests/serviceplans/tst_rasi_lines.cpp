// The RASI and milestone lines of a plan as the plan screens' last tab keeps
// them: typed into the tab's boxes, the changed ones written back by their
// key for the client and plan in one transaction, read back and shown again;
// on the embedded database and on MariaDB.
#include "forms/statements/ClientStored.h"
#include "serviceplans/PlanLines.h"
#include "serviceplans/RasiTab.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <tuple>

using namespace platform;

namespace {

// The same number and plan stand written out in kFixture and kEarlierLines, so changing either
// constant here means changing those statements too.
const QString kClient = QStringLiteral("123456789");
constexpr int kPlan = 2;
// Differs from the 8 that stamps the fixture's lines, so StaleStamps can tell a line the save
// wrote from one it left alone. Cases that save a second time do so as kUser + 1 for the same
// reason.
constexpr long kUser = 7;

// The Intake row must be there for the client under test, as a save for a client without one is
// refused. The lines of plan 4 and of client 987654321 each share one half of the key with plan 2
// of kClient, so a statement that forgets the client or the plan in its WHERE shows up in
// OtherLines. Client 555000555 has five RASI lines and four milestones, one more of each than the
// tab has places for, with gaps in their Sequence.
const char* kFixture = R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('123456789', 'Maria Guadalupe', 'Rodriguez-Villanueva');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, EntryDate, EnteredBy) VALUES ('123456789', 4, 0, 'Other plan', #01/05/2020#, 8);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, EntryDate, EnteredBy) VALUES ('123456789', 4, 1, 'Other plan', #01/05/2020#, 8);
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, EntryDate, EnteredBy) VALUES ('987654321', 2, 0, 'Other client', #01/05/2020#, 8);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, EntryDate, EnteredBy) VALUES ('987654321', 2, 0, 'Other client', #01/05/2020#, 8);
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) VALUES ('555000555', 3, 0, 'R0');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) VALUES ('555000555', 3, 2, 'R2');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) VALUES ('555000555', 3, 5, 'R5');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) VALUES ('555000555', 3, 7, 'R7');
INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible) VALUES ('555000555', 3, 9, 'R9');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) VALUES ('555000555', 3, 1, 'M1', #07/04/2021#);
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('555000555', 3, 3, 'M3');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('555000555', 3, 4, 'M4');
INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone) VALUES ('555000555', 3, 6, 'M6');
)sql";

// The lines of the client's plan 2 as an earlier save by another user left
// them, before each case.
const char* const kEarlierLines[] = {
    "DELETE FROM RASI WHERE SocSecNo='123456789' AND ServiceID=2",
    "DELETE FROM Milestones WHERE SocSecNo='123456789' AND ServiceID=2",
    "INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed, EntryDate, EnteredBy) VALUES ('123456789', 2, 0, 'Old R0', 'Old A0', 'Old S0', 'Old I0', #01/05/2020#, 8)",
    "INSERT INTO RASI (SocSecNo, ServiceID, Sequence, PersonResponsible, PersonAuthority, PersonSupport, PersonInformed, EntryDate, EnteredBy) VALUES ('123456789', 2, 3, 'Old R3', NULL, '', 'Old I3', #01/05/2020#, 8)",
    "INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate, EntryDate, EnteredBy) VALUES ('123456789', 2, 0, 'Old first', #02/03/2020#, #01/05/2020#, 8)",
};

// The lines of the other plan and the other client, which no rewrite of
// the client's plan 2 may touch.
const QStringList kUntouched{"4 RASI 0|Other plan|<null>|<null>|<null>", "4 Milestones 1|Other plan|",
                             "other client RASI 0|Other client|<null>|<null>|<null>",
                             "other client Milestones 0|Other client|"};

// Keeps NULL apart from empty text in the expected rows. A line saved with a box left empty reads
// back as empty text, as in "0||Ann Boss||", while the fixture's columns that were never filled
// read "<null>".
QString Cell(const QVariant& value) { return value.isNull() ? QStringLiteral("<null>") : value.toString(); }

// The statement must hold two placeholders, the client first and the plan second, because the
// values are bound in that order.
Recordset PlanRows(const QString& sql, const QString& client, int plan)
{
    Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, adOpenStatic, adLockReadOnly, {client, plan});
    return rs;
}

// The plan's RASI rows as "Sequence|Responsible|Authority|Support|Informed".
QStringList StoredRasi(const QString& client, int plan)
{
    // The order by Sequence makes the list comparable as a whole: a line stored under the wrong
    // key fails a case just as a wrong name does.
    Recordset rs = PlanRows(QStringLiteral("SELECT Sequence, PersonResponsible, PersonAuthority, PersonSupport, "
                                           "PersonInformed FROM RASI WHERE SocSecNo=? AND ServiceID=? ORDER BY Sequence"),
                            client, plan);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringList{Cell(rs.Value(0)), Cell(rs.Value(1)), Cell(rs.Value(2)), Cell(rs.Value(3)),
                            Cell(rs.Value(4))}.join(u'|');
    return rows;
}

// The plan's milestone rows as "Sequence|Milestone|MM/DD/YYYY" (no date: empty).
QStringList StoredMilestones(const QString& client, int plan)
{
    // The date goes through FormatDateValue and not Cell, so a missing date gives nothing after
    // the last bar, as in "1|Finish the course|", and both databases give the same text for a
    // stored one.
    Recordset rs = PlanRows(QStringLiteral("SELECT Sequence, Milestone, MilestoneDate FROM Milestones "
                                           "WHERE SocSecNo=? AND ServiceID=? ORDER BY Sequence"),
                            client, plan);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringList{Cell(rs.Value(0)), Cell(rs.Value(1)), FormatDateValue(rs.Value(2))}.join(u'|');
    return rows;
}

// The stamps of every line of the plan that differ from today and the user.
QStringList StaleStamps(const QString& client, int plan, long user)
{
    // An empty result means that every line of the plan, in both tables, carries today's date and
    // the given user. The rows are left unordered because the callers compare the list with an
    // empty one; its entries serve to name the offending lines when a case fails.
    QStringList stale;
    for (const char* table : {"RASI", "Milestones"}) {
        // A table name can't be bound as a value, so it is put into the text; the client and plan
        // are still bound.
        Recordset rs = PlanRows(QStringLiteral("SELECT Sequence, EntryDate, EnteredBy FROM %1 "
                                               "WHERE SocSecNo=? AND ServiceID=?")
                                    .arg(QLatin1String(table)),
                                client, plan);
        for (; !rs.Eof(); rs.MoveNext())
            if (FormatDateValue(rs.Value(1)) != UsDateText(QDate::currentDate()) || rs.Value(2).toLongLong() != user)
                stale << QStringLiteral("%1 %2: %3 by %4")
                             .arg(QLatin1String(table), Cell(rs.Value(0)), Cell(rs.Value(1)), Cell(rs.Value(2)));
    }
    return stale;
}

// Gathers the lines in the order kUntouched lists them, plan 4 of the client first and then plan 2
// of the other client, RASI before milestones in each. The two must be changed together, since
// cleanup compares them entry by entry.
QStringList OtherLines()
{
    QStringList rows;
    for (const QString& row : StoredRasi(kClient, 4))
        rows << QStringLiteral("4 RASI ") + row;
    for (const QString& row : StoredMilestones(kClient, 4))
        rows << QStringLiteral("4 Milestones ") + row;
    for (const QString& row : StoredRasi(QStringLiteral("987654321"), kPlan))
        rows << QStringLiteral("other client RASI ") + row;
    for (const QString& row : StoredMilestones(QStringLiteral("987654321"), kPlan))
        rows << QStringLiteral("other client Milestones ") + row;
    return rows;
}

// The last tab of a plan screen, built on a bare page as the screens build it.
struct RasiPage {
    // Held by value, so the boxes built as its children go with it and each case starts from a tab
    // of its own.
    QWidget page;
    RasiPage() { BuildRasiTab(&page); }

    // Gives null when no child of the page has that name; callers that can't rely on the name
    // check for it.
    QWidget* Box(const QString& name) const { return page.findChild<QWidget*>(name); }
    // Types "box=text" entries into their boxes.
    void Type(const QStringList& typed)
    {
        // The name ends at the first "=", so the text after it may hold further ones, line breaks
        // or nothing at all. The text is set in one go and not key by key; the case about leaving
        // a date box uses real key strokes instead.
        for (const QString& entry : typed) {
            const qsizetype at = entry.indexOf(u'=');
            QWidget* box = Box(entry.left(at));
            QVERIFY2(box, qPrintable(entry));
            box->setFocus();
            // Names and dates sit in one-line boxes, milestones in boxes of several lines. Any box
            // that isn't a QLineEdit is taken for a QPlainTextEdit, so a third kind of box would
            // need a branch here and in Filled.
            if (auto* line = qobject_cast<QLineEdit*>(box))
                line->setText(entry.mid(at + 1));
            else
                qobject_cast<QPlainTextEdit*>(box)->setPlainText(entry.mid(at + 1));
        }
    }
    // Every box that holds text, as "box=text", in the tab's order.
    QStringList Filled() const
    {
        // The order comes from RasiTabFields, line by line: the four boxes of a RASI line
        // together, then each milestone followed by its date. The expected lists in the cases must
        // keep that order, whatever order the text was typed in.
        QStringList filled;
        for (const FieldSpec& field : RasiTabFields()) {
            const QString name = QString::fromLatin1(field.name);
            const QWidget* box = Box(name);
            const QString text = qobject_cast<const QLineEdit*>(box)
                ? qobject_cast<const QLineEdit*>(box)->text()
                : qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
            // Blanks count as text here, so a box holding three spaces is listed, which the cases
            // about blanks depend on.
            if (!text.isEmpty())
                filled << name + u'=' + text;
        }
        return filled;
    }
};

} // namespace

// Runs against one database per object, the one named to the constructor. All cases share the
// connection in TestSession and the tables behind it: initTestCase opens it, init puts the
// client's plan 2 back before each data row, and cleanup checks after each row that nothing else
// was touched. A case that changes anything beyond the lines of that plan has to put it back
// itself.
class TestRasiLines : public QObject {
    Q_OBJECT

public:
    explicit TestRasiLines(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Lives as long as the test object, so it is still there when cleanupTestCase closes the
    // connection that was set up with it.
    TestFolder m_folder;
    // Kept after the first connection is open because the case of the deleted client opens a
    // second one to the same database with it.
    QString m_connect;

    // Drops the test's refusing trigger, when there is one.
    void DropTrigger()
    {
        // Both triggers go, whichever case made them. IF EXISTS lets this run after cases that
        // made none, and a second time after a case that has already dropped its own.
        QSqlQuery drop(TestSession().gDataConnection->Database());
        drop.exec(QStringLiteral("DROP TRIGGER IF EXISTS RefuseMilestone"));
        drop.exec(QStringLiteral("DROP TRIGGER IF EXISTS BreakDeadlock"));
    }

    // A trigger that refuses the milestone "refused" as a rule of the
    // database would: the statement fails after the rewrite's earlier ones ran.
    void CreateRefusingTrigger()
    {
        // Each database has its own way to refuse a row from a trigger. Both fail the single
        // INSERT and leave the statements before it standing in the open transaction, so the
        // earlier lines come back only if the save itself rolls back.
        const QString sql = TestSession().gDataConnection->Engine().Kind() == Backend::MariaDB
            ? QStringLiteral("CREATE TRIGGER RefuseMilestone BEFORE INSERT ON Milestones FOR EACH ROW BEGIN "
                             "IF NEW.Milestone = 'refused' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                             "END IF; END")
            : QStringLiteral("CREATE TRIGGER RefuseMilestone BEFORE INSERT ON Milestones "
                             "WHEN NEW.Milestone = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QSqlQuery create(TestSession().gDataConnection->Database());
        QVERIFY2(create.exec(sql), qPrintable(create.lastError().text()));
    }

private slots:
    void initTestCase()
    {
        // The fixture's rows are added after the shipped data, in the same run of statements. An
        // empty result means there is no server to test on, and skipping here skips all the cases
        // of the class.
        m_connect = FixtureConnection(m_backend, QStringLiteral("rasi_lines_test"),
                                      ShippedStatements("data.sql") + u'\n' + QString::fromUtf8(kFixture), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        // Put into the session because the save and read routines are handed TestSession(), and
        // the helpers above read through the same connection.
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(m_connect);
    }

    void init()
    {
        for (const char* statement : kEarlierLines)
            TestSession().gDataConnection->Execute(QString::fromLatin1(statement));
        QCOMPARE(StoredRasi(kClient, kPlan).size(), 2);
    }

    void cleanup()
    {
        // Done before the checks, as a failed check returns at once and would leave the trigger to
        // spoil the saves of the next case.
        DropTrigger();
        // Checked after every case: a transaction left open by a save would take in the statements
        // of the cases that follow.
        QVERIFY(!TestSession().gDataConnection->InTransaction());
        QCOMPARE(OtherLines(), kUntouched);
    }

    // Closes the connection while m_folder still exists.
    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    // -- the tab -----------------------------------------------------------------

    void tabHoldsTheBoxesTheFieldRulesName()
    {
        RasiPage tab;
        auto* rasi = tab.page.findChild<QGroupBox*>(QStringLiteral("fraRASI"));
        auto* milestones = tab.page.findChild<QGroupBox*>(QStringLiteral("fraMilestones"));
        QVERIFY(rasi && milestones);
        // Each frame headed by a blue label, as the screens head their frames.
        for (const auto& [frame, heading, text] : {std::tuple{rasi, "lblRASI", "RASI Assignments:"},
                                                   std::tuple{milestones, "lblMilestones", "Milestones:"}}) {
            // The frame's own title stays empty, as the heading is a label inside it; a title as
            // well would head the frame twice.
            QCOMPARE(frame->title(), QString());
            auto* label = frame->findChild<QLabel*>(QString::fromLatin1(heading));
            QVERIFY2(label, heading);
            QCOMPARE(label->text(), QString::fromLatin1(text));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        }
        QStringList labels;
        for (const QLabel* label : tab.page.findChildren<QLabel*>())
            labels << label->text();
        for (const char* label : {"Responsible For:", "Has the Authority:", "Will Provide Support:",
                                  "Needs to be Informed:", "1st Milestone:", "2nd Milestone:", "3rd Milestone:"})
            QVERIFY2(labels.contains(QLatin1String(label)), label);
        // Counted and not just looked up, because the three date boxes share one caption and a
        // missing one would go unnoticed.
        QCOMPARE(labels.count(QStringLiteral("Date to be completed:")), 3);

        // Four lines of four one-line boxes in their frame, three milestones
        // of several lines, three date boxes; each named as the rules know it.
        QCOMPARE(rasi->findChildren<QLineEdit*>().size(), 16);
        // No box takes a name longer than its column holds.
        for (const QLineEdit* person : rasi->findChildren<QLineEdit*>())
            QCOMPARE(person->maxLength(), 100);
        QCOMPARE(milestones->findChildren<QPlainTextEdit*>().size(), 3);
        QCOMPARE(milestones->findChildren<QLineEdit*>().size(), 3);
        // Sixteen person boxes, three milestones and three dates: 16 + 3 + 3 = 22. With the box
        // counts above, this shows that no box is left without a rule.
        QCOMPARE(RasiTabFields().size(), std::size_t{22});
        // Each milestone and its date box stand under their captions.
        tab.page.resize(640, 480);
        // The layout gives the labels and boxes their final places once the page is shown, so the
        // positions below mean nothing before the window is exposed.
        tab.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab.page));
        // Tells whether the caption stands right above the box: it ends higher than the box
        // begins, the two overlap sideways, and the gap is less than the caption's height. A
        // caption 16 high at y 10 ends at 25; a box at y 30 passes with a gap of 5, one at y 45
        // fails with 20. Positions count from the parent widget, so label and box must share one
        // parent.
        auto captionOver = [&](const QString& caption, int index, const QString& box) {
            QList<QLabel*> found;
            for (QLabel* label : milestones->findChildren<QLabel*>())
                if (label->text() == caption)
                    found << label;
            // Sorted from top to bottom, so that the index picks the caption of the first, second
            // or third date among labels of equal text.
            std::sort(found.begin(), found.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
            const QWidget* under = tab.Box(box);
            // Gives null when there are fewer such captions than the index asks for, which the
            // test below turns into a plain failure.
            const QLabel* label = found.value(index);
            return label && under && label->geometry().bottom() < under->y()
                && label->x() < under->geometry().right() && under->x() < label->geometry().right()
                && under->y() - label->geometry().bottom() < label->height();
        };
        for (int k = 0; k < 3; ++k) {
            const QString milestoneCaption = QStringList{"1st Milestone:", "2nd Milestone:", "3rd Milestone:"}[k];
            QVERIFY2(captionOver(milestoneCaption, 0, QStringLiteral("txtMilestone_%1").arg(k)), qPrintable(milestoneCaption));
            // The milestone captions differ and are each looked up as the first match; the date
            // captions are alike, so the k-th from the top has to stand over the k-th date box.
            QVERIFY2(captionOver(QStringLiteral("Date to be completed:"), k, QStringLiteral("txtMilestoneDate_%1").arg(k)),
                     qPrintable(QString::number(k)));
        }
        for (const FieldSpec& field : RasiTabFields()) {
            QVERIFY2(tab.Box(QString::fromLatin1(field.name)), field.name);
            QVERIFY2(!field.column, field.name);  // the screen writes the lines itself
            const bool date = QByteArray(field.name).startsWith("txtMilestoneDate_");
            QCOMPARE(field.kind, date ? FieldKind::Date : FieldKind::Text);
        }
    }

    void promptsOfTheBoxes_data()
    {
        // The style travels through the table as a number and is cast back to MilestonePrompt in
        // the test.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("prompt");
        const int numbered = static_cast<int>(MilestonePrompt::Numbered);
        const int described = static_cast<int>(MilestonePrompt::Described);
        QTest::newRow("responsible, last line") << numbered << "txtPersonResponsible_3" << "Please enter the Person Who is Responsible";
        QTest::newRow("authority, first line") << numbered << "txtPersonAuthority_0" << "Please enter the Person Who Has the Authority";
        QTest::newRow("support") << described << "txtPersonSupport_2" << "Please enter the Person to Provide Support";
        QTest::newRow("informed") << described << "txtPersonInformed_1" << "Please enter the Person to be Informed";
        // Boxes are numbered from 0 and prompts from 1, so txtMilestone_1 asks for Milestone 2.
        // The style changes the wording for the milestones, "Milestone 2" against "the Milestone 2
        // Description".
        QTest::newRow("second milestone, numbered") << numbered << "txtMilestone_1" << "Please enter Milestone 2";
        QTest::newRow("second milestone, described") << described << "txtMilestone_1" << "Please enter the Milestone 2 Description";
        QTest::newRow("third milestone, described") << described << "txtMilestone_2" << "Please enter the Milestone 3 Description";
        QTest::newRow("date") << described << "txtMilestoneDate_0" << "Please enter the Date to be Completed";
    }
    void promptsOfTheBoxes()
    {
        QFETCH(int, style);
        QFETCH(QString, box);
        QFETCH(QString, prompt);
        const FieldTable fields = RasiTabFields(static_cast<MilestonePrompt>(style));
        QCOMPARE(QString::fromUtf8(fields[box.toLatin1().constData()].prompt), prompt);
        // Called without a style, the rules give the numbered wording; this holds for every row of
        // the table, whatever style it asks for.
        QCOMPARE(QString::fromUtf8(RasiTabFields()["txtMilestone_0"].prompt), QStringLiteral("Please enter Milestone 1"));
    }

    void dateBoxIsRewrittenWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("short date") << "1/2/2003" << "01/02/2003";
        // Text that can't be read as a date is cleared when the box is left, not kept for the user
        // to correct.
        QTest::newRow("letters only") << "soon" << "";
        QTest::newRow("empty") << "" << "";
    }
    void dateBoxIsRewrittenWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        RasiPage tab;
        tab.page.show();
        // The box has to lose the focus for real, and focus moves between boxes only in an active
        // window; without the wait the rewrite might never be set off.
        QApplication::setActiveWindow(&tab.page);
        QVERIFY(QTest::qWaitForWindowActive(&tab.page));
        auto* date = qobject_cast<QLineEdit*>(tab.Box(QStringLiteral("txtMilestoneDate_1")));
        date->setFocus();
        QTest::keyClicks(date, typed);
        // Moving on to another box is what sets off the rewrite, so the text is compared after
        // this and not right after the key strokes.
        tab.Box(QStringLiteral("txtMilestone_2"))->setFocus();
        QCOMPARE(date->text(), left);
    }

    // -- saving and showing again -------------------------------------------------

    void saveStoresTheFilledLines_data()
    {
        // "rasi" and "milestones" are the rows expected in the tables, keys included; "shown" is
        // what the tab holds once they are read back. It differs from "typed" where lines close
        // up, where a date is rewritten, or where something typed isn't stored.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("rasi");
        QTest::addColumn<QStringList>("milestones");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("every box empty deletes every line") << QStringList{} << QStringList{} << QStringList{}
                                                            << QStringList{};
        // The place keeps its key 0 and the old names in its other boxes are overwritten with
        // empty text, not left standing.
        QTest::newRow("authority alone")
            << QStringList{"txtPersonAuthority_0=Ann Boss"} << QStringList{"0||Ann Boss||"} << QStringList{}
            << QStringList{"txtPersonAuthority_0=Ann Boss"};
        // Lines stored under 0 and 3 showed on the first two places: a line
        // added on the third follows the one stored under 3.
        QTest::newRow("lines 1 and 3 close up when shown")
            << QStringList{"txtPersonResponsible_0=Rita", "txtPersonSupport_0=Sam", "txtPersonInformed_2=Ivan"}
            << QStringList{"0|Rita||Sam|", "4||||Ivan"} << QStringList{}
            << QStringList{"txtPersonResponsible_0=Rita", "txtPersonSupport_0=Sam", "txtPersonInformed_1=Ivan"};
        // A new line's key counts on from the last stored one by place, whether or not the places
        // between are filled. With 0 and 3 stored, the third place would get 4 and the fourth gets
        // 5. As the sole line left, it then shows on the first place.
        QTest::newRow("blanks alone fill a line")
            << QStringList{"txtPersonSupport_3=   "} << QStringList{"5|||   |"} << QStringList{}
            << QStringList{"txtPersonSupport_0=   "};
        // A date without a milestone makes no line, so the first place counts as empty and its
        // stored milestone 0 is deleted. The other two count on from 0 as 1 and 2 and move up one
        // place when shown.
        QTest::newRow("milestones with and without a date")
            << QStringList{"txtMilestoneDate_0=01/02/2027", "txtMilestone_1=Finish the course",
                           "txtMilestone_2=Get hired", "txtMilestoneDate_2=3/4/2027"}
            << QStringList{} << QStringList{"1|Finish the course|", "2|Get hired|03/04/2027"}
            << QStringList{"txtMilestone_0=Finish the course", "txtMilestone_1=Get hired",
                           "txtMilestoneDate_1=03/04/2027"};
        // The milestone is still stored when its date can't be read, and blanks alone make a
        // milestone just as they make a RASI line.
        QTest::newRow("a date that is no date is stored as none")
            << QStringList{"txtMilestone_0=Apply", "txtMilestoneDate_0=soon", "txtMilestone_2=   "}
            << QStringList{} << QStringList{"0|Apply|", "2|   |"}
            << QStringList{"txtMilestone_0=Apply", "txtMilestone_1=   "};
        // The first two places keep the stored keys 0 and 3 and the new ones get 4 and 5, so the
        // keys have a gap though the places have none. The apostrophe and the line break must come
        // back unchanged.
        QTest::newRow("a full tab")
            << QStringList{"txtPersonResponsible_0=R0", "txtPersonAuthority_1=A1", "txtPersonSupport_2=S2",
                           "txtPersonInformed_3=I'3", "txtMilestone_0=M0", "txtMilestone_1=M1",
                           "txtMilestone_2=M2\nsecond line"}
            << QStringList{"0|R0|||", "3||A1||", "4|||S2|", "5||||I'3"}
            << QStringList{"0|M0|", "1|M1|", "2|M2\nsecond line|"}
            << QStringList{"txtPersonResponsible_0=R0", "txtPersonAuthority_1=A1", "txtPersonSupport_2=S2",
                           "txtPersonInformed_3=I'3", "txtMilestone_0=M0", "txtMilestone_1=M1",
                           "txtMilestone_2=M2\nsecond line"};
    }
    void saveStoresTheFilledLines()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, rasi);
        QFETCH(QStringList, milestones);
        QFETCH(QStringList, shown);
        RasiPage tab;
        tab.Type(typed);
        // The lines are read just before the save because they tell it which key each place was
        // filled from, and so whether a place is to be updated, deleted or added.
        SavePlanLines(TestSession(), kClient, kPlan, ReadPlanLines(TestSession(), kClient, kPlan), TypedPlanLines(&tab.page), kUser);
        QCOMPARE(StoredRasi(kClient, kPlan), rasi);
        QCOMPARE(StoredMilestones(kClient, kPlan), milestones);
        // All lines left in these rows were changed or added, so each must carry the new user's
        // stamp in place of the earlier save's 8.
        QCOMPARE(StaleStamps(kClient, kPlan, kUser), QStringList());

        // Shown again on the same tab: what was typed and not stored is gone.
        const PlanLines read = ReadPlanLines(TestSession(), kClient, kPlan);
        QCOMPARE(read.rasiStored, int(rasi.size()));
        QCOMPARE(read.milestonesStored, int(milestones.size()));
        ShowPlanLines(&tab.page, read);
        QCOMPARE(tab.Filled(), shown);

        // The next save of the lines as shown writes nothing: every line
        // keeps its Sequence and the stamp of the save that wrote it.
        SavePlanLines(TestSession(), kClient, kPlan, read, TypedPlanLines(&tab.page), kUser + 1);
        ShowPlanLines(&tab.page, ReadPlanLines(TestSession(), kClient, kPlan));
        QCOMPARE(tab.Filled(), shown);
        QCOMPARE(StoredRasi(kClient, kPlan), rasi);
        QCOMPARE(StoredMilestones(kClient, kPlan), milestones);
        QCOMPARE(StaleStamps(kClient, kPlan, kUser), QStringList());
    }

    void morePlacesStoredThanShown()
    {
        RasiPage tab;
        // Neither box gets a value from the lines read below, so both texts must be cleared for
        // the comparison to hold.
        tab.Type({"txtPersonInformed_3=typed before", "txtMilestoneDate_2=01/01/2030"});
        const PlanLines lines = ReadPlanLines(TestSession(), QStringLiteral("555000555"), 3);
        QCOMPARE(lines.rasiStored, 5);
        QCOMPARE(lines.milestonesStored, 4);
        QCOMPARE(lines.rasiSequence, (std::array<std::optional<int>, 4>{0, 2, 5, 7}));
        QCOMPARE(lines.milestoneSequence, (std::array<std::optional<int>, 3>{1, 3, 4}));
        ShowPlanLines(&tab.page, lines);
        QCOMPARE(tab.Filled(), (QStringList{"txtPersonResponsible_0=R0", "txtPersonResponsible_1=R2",
                                            "txtPersonResponsible_2=R5", "txtPersonResponsible_3=R7",
                                            "txtMilestone_0=M1", "txtMilestoneDate_0=07/04/2021",
                                            "txtMilestone_1=M3", "txtMilestone_2=M4"}));
    }

    void failedSaveKeepsTheLinesItHad_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("longInformed");
        QTest::newRow("a milestone the database refuses")
            << QStringList{"txtPersonResponsible_1=New R", "txtMilestone_0=New M", "txtMilestone_2=refused"}
            << QString();
        // The embedded database keeps any length; the server's column holds
        // 100 (the box takes no more, the routine is not bound by it).
        if (m_backend == QLatin1String("mariadb"))
            QTest::newRow("a person too long for the column")
                << QStringList{"txtPersonResponsible_0=New R"} << QString(101, u'x');
    }
    void failedSaveKeepsTheLinesItHad()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, longInformed);
        RasiPage before;
        before.Type({"txtPersonAuthority_0=Kept A", "txtPersonSupport_2=Kept S", "txtMilestone_1=Kept M",
                     "txtMilestoneDate_1=05/06/2026"});
        SavePlanLines(TestSession(), kClient, kPlan, ReadPlanLines(TestSession(), kClient, kPlan), TypedPlanLines(&before.page), kUser);
        const QStringList rasi = StoredRasi(kClient, kPlan);
        const QStringList milestones = StoredMilestones(kClient, kPlan);
        CreateRefusingTrigger();

        RasiPage tab;
        tab.Type(typed);
        PlanLines lines = TypedPlanLines(&tab.page);
        if (!longInformed.isEmpty())
            lines.rasi[3].informed = longInformed;
        const PlanLines read = ReadPlanLines(TestSession(), kClient, kPlan);
        // Saved as kUser + 1, so any line that slipped through would also show in the stamps
        // checked below.
        QVERIFY_THROWS_EXCEPTION(DataError, SavePlanLines(TestSession(), kClient, kPlan, read, lines, kUser + 1));
        QVERIFY(!TestSession().gDataConnection->InTransaction());
        QCOMPARE(StoredRasi(kClient, kPlan), rasi);
        QCOMPARE(StoredMilestones(kClient, kPlan), milestones);
        QCOMPARE(StaleStamps(kClient, kPlan, kUser), QStringList());

        // The connection goes on working: the typed lines are stored once
        // the database takes them.
        DropTrigger();
        // The keys read before the failure still serve, because the rollback left the lines as
        // they were. The tab is read afresh, which leaves out the name that was too long.
        SavePlanLines(TestSession(), kClient, kPlan, read, TypedPlanLines(&tab.page), kUser + 1);
        QCOMPARE(ReadPlanLines(TestSession(), kClient, kPlan).rasi[0].responsible, QStringLiteral("New R"));
        QVERIFY(StoredRasi(kClient, kPlan) != rasi);
    }

    // The plan's client deleted at another workstation: the save is refused
    // as such, in its own transaction, and no line is written.
    void noLinesForAClientDeletedElsewhere()
    {
        const QStringList rasi = StoredRasi(kClient, kPlan);
        const QStringList milestones = StoredMilestones(kClient, kPlan);
        RasiPage tab;
        tab.Type({"txtPersonResponsible_0=Rodriguez-Villanueva, Maria Guadalupe", "txtMilestone_2=Keeps the job 90 days"});
        const PlanLines read = ReadPlanLines(TestSession(), kClient, kPlan);
        // A second connection plays the other workstation; its delete has to be visible to the
        // save's own transaction, though the tab was filled and the lines read before it.
        Connection other;
        other.Open(m_connect);
        // One row must go, or the save below would find the client still there and the case would
        // prove nothing.
        QCOMPARE(other.Execute(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kClient}), 1LL);
        long refusal = 0;
        // The error is caught and kept, not checked on the spot: a failed check returns from the
        // test, and the client has to be put back first or the later cases would find it missing.
        try {
            SavePlanLines(TestSession(), kClient, kPlan, read, TypedPlanLines(&tab.page), kUser);
        } catch (const DataError& e) {
            refusal = e.Number();
        }
        other.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES (?, 'Maria Guadalupe', "
                                     "'Rodriguez-Villanueva')"),
                      {kClient});
        // Still 0 when the save went through without an error, so that fails here as well.
        QCOMPARE(refusal, kClientNotStored);
        QVERIFY(!TestSession().gDataConnection->InTransaction());
        QCOMPARE(StoredRasi(kClient, kPlan), rasi);
        QCOMPARE(StoredMilestones(kClient, kPlan), milestones);
    }

    void saveBrokenOffByADeadlockIsMadeAgain_data()
    {
        // "once" lets the second attempt succeed; 99 is meant to outlast the attempts the save
        // makes, so that it has to give up and report the conflict.
        QTest::addColumn<int>("deadlocks");
        QTest::addColumn<bool>("saved");
        QTest::newRow("once") << 1 << true;
        QTest::newRow("every time") << 99 << false;
    }
    void saveBrokenOffByADeadlockIsMadeAgain()
    {
        QFETCH(int, deadlocks);
        QFETCH(bool, saved);
        if (m_backend != QLatin1String("mariadb"))
            QSKIP("the embedded database makes a second workstation wait; only the server breaks deadlocks");
        // The server breaks off the first RASI row written (the first line,
        // changed), as it does when another workstation saving the same plan
        // holds what it needs.
        QSqlQuery sql(TestSession().gDataConnection->Database());
        // The count lives in a variable of this connection, so the save must run on the same one
        // for the trigger to see it. Such variables aren't undone by a rollback, which is why
        // "once" fails the first attempt and lets the next one through.
        QVERIFY(sql.exec(QStringLiteral("SET @deadlocks = %1").arg(deadlocks)));
        // The trigger raises the server's own deadlock state and number, 40001 and 1213, so the
        // save meets the same error as in a real deadlock. It watches updates alone, so the case
        // has to change a stored line.
        QVERIFY2(sql.exec(QStringLiteral(
                     "CREATE TRIGGER BreakDeadlock BEFORE UPDATE ON RASI FOR EACH ROW BEGIN "
                     "IF @deadlocks > 0 THEN SET @deadlocks = @deadlocks - 1; "
                     "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, "
                     "MESSAGE_TEXT = 'Deadlock found when trying to get lock; try restarting transaction'; "
                     "END IF; END")),
                 qPrintable(sql.lastError().text()));
        const QStringList before = StoredRasi(kClient, kPlan);

        RasiPage tab;
        tab.Type({"txtPersonResponsible_0=After the deadlock"});
        try {
            SavePlanLines(TestSession(), kClient, kPlan, ReadPlanLines(TestSession(), kClient, kPlan), TypedPlanLines(&tab.page), kUser);
            // Getting here in the "every time" row means the save reported success although each
            // update was broken off.
            QVERIFY(saved);
            QCOMPARE(StoredRasi(kClient, kPlan), QStringList{"0|After the deadlock|||"});
        } catch (const DataError& e) {
            // In the "once" row any error is a failure. In the other the save must end as a write
            // conflict with the stored lines unchanged, so no attempt has left part of its work
            // behind.
            QVERIFY2(!saved, qPrintable(e.Description()));
            QCOMPARE(e.Number(), err::WriteConflict);
            QCOMPARE(StoredRasi(kClient, kPlan), before);
        }
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it, as
// done below; without that include the class's slots and meta-object would be missing at link
// time.
INTAKE_TEST_MAIN_EACH_BACKEND(TestRasiLines)

#include "tst_rasi_lines.moc"
