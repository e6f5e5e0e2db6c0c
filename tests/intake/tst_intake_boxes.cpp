// What the intake form's typed boxes accept: the Medical tab's dates and
// doctors' phones, and the Income tab's amounts with the total beside them.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "intake/IntakeFormFixture.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>

using namespace platform;
using namespace intake_test;

namespace {

// The key of the one client these tests add and open. The three inserts below spell the same
// number out, so it must be changed in all of them together.
const QString kAdams = QStringLiteral("012345678");

// Adams has a last eye exam, doctors' phones and an Income row; his current
// job pays 2,000.00 a month.
const QStringList kRows{
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, LastEyeExam, VisDRPhone, MDPhone) "
                   "VALUES ('012345678', 1, 'Ann', 'Adams', 'F', #05/06/2020#, '5551112222', '5553334444')"),
    QStringLiteral("INSERT INTO Income (SocSecNo, SSDI, SSI) VALUES ('012345678', 100, 300)"),
    QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate, Salary, SalaryRate, "
                   "DaysPerWeek, HoursPerDay) VALUES (3, '012345678', 'Mill', #03/01/2010#, 2000, 3, 5, 8)"),
};

QVariant IntakeColumn(const QString& column, const QString& table = QStringLiteral("Intake"))
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE SocSecNo = ?"), *TestSession().gDataConnection, adOpenStatic,
            adLockReadOnly, {kAdams});
    return rs.Eof() ? QVariant() : rs.Value(column);
}

// Whether a one-line box is wide enough to show its whole text.
bool ShowsWhole(QLineEdit* box)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // The room for text is the box's width less the frame on both sides and 4 more pixels. With a
    // frame of 2, a box 100 wide has 100 - 4 - 4 = 92 pixels, and a text 93 wide does not fit.
    return box->width() - 2 * frame - 4 >= box->fontMetrics().horizontalAdvance(box->text());
}

} // namespace

// Each test, and each row of a data table, runs between its own init and cleanup, so one that
// saves a new date or amount leaves the next with the values of kRows. A test normally types into
// the form, gives Save, then compares the messages, the tab's mode and the database.
class TestIntakeBoxes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // Opens the form on Adams with the given tab already in Modify. The tab comes before the
    // command because the mode is kept by tab: after OpenOn(3) the tests look at gRecordMode[3].
    // Medical is tab 3 and Income tab 4.
    std::unique_ptr<frmIntake> OpenOn(int tab)
    {
        // Opening the databases in init clears the current client, and the form loads at its first
        // showing, so the client must be named between the two.
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        // QApplication::focusWidget() answers only for the active window, and many tests compare
        // it. QVERIFY leaves by a bare return, which a function with a result cannot use, hence
        // the warning.
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
        GoTo(form.get(), tab);
        Command(form.get(), "mnuModify");
        return form;
    }

private slots:
    void initTestCase() { SetPauseScale(0); }
    void init()
    {
        OpenIntakeDatabases(m_folder, kRows, 7);
        // The factory hands out an empty pointer, so a form opened by these tests gets no voice
        // object from it. It is set before any form is made.
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    }
    // Qt Test calls this after a failed test too. The form is a local of the test and is already
    // destroyed when the databases under it are closed.
    void cleanup() { CloseIntakeDatabases(m_folder); }

    // A mistyped date is told when its box is left and again by Save, which
    // writes nothing; an emptied date box stores no date.
    void medicalDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::addColumn<QDate>("stored");
        // A refused row expects the date from kRows, 05/06/2020, to be still in the database. Here
        // 13 is read as a month and refused; the form does not try it as a day.
        QTest::newRow("day and month swapped")
            << "13/01/2024" << "'13/01/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY." << QDate(2020, 5, 6);
        // February 2024 has 29 days, so the form of the date is right and only the calendar rules
        // it out.
        QTest::newRow("no such day")
            << "02/30/2024" << "'02/30/2024' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY." << QDate(2020, 5, 6);
        QTest::newRow("zeroes")
            << "00/00/0000" << "'00/00/0000' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY." << QDate(2020, 5, 6);
        QTest::newRow("emptied") << "" << "" << QDate();
        // Month and day may be typed with one digit, and the month comes first: 7/8/2021 is July
        // 8, not August 7.
        QTest::newRow("a date") << "7/8/2021" << "" << QDate(2021, 7, 8);
    }
    void medicalDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QDate, stored);
        ScriptedMessages messages;
        auto form = OpenOn(3);
        QLineEdit* box = Box(form.get(), "txtLastEyeExam");
        Type(form.get(), "txtLastEyeExam", typed);
        // Tab leaves the box, which sets off the first check of the date. For a refused date the
        // focus must be in the box again, with the typed text kept for correcting.
        QTest::keyClick(box, Qt::Key_Tab);
        if (!message.isEmpty()) {
            QCOMPARE(messages.Prompts(), QStringList{message});
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->text(), typed);
        }
        Command(form.get(), "mnuSave");
        // Prompts() holds every message since the test began. A bad date gives two, one on leaving
        // the box and one from Save; a good or empty one gives none.
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : (QStringList{message, message}));
        QCOMPARE(gRecordMode[3], int(message.isEmpty() ? ModeBrowse : ModeModify));
        const QVariant value = IntakeColumn(QStringLiteral("LastEyeExam"));
        // Whether there is a date at all is compared first, since the emptied box must leave the
        // column null and there is then no date to compare.
        QCOMPARE(value.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(value.toDate(), stored);
    }

    // The doctors' phones keep their typed text, but one that is no phone
    // number, or has an extension, is refused by Save.
    void medicalPhones_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::addColumn<QString>("stored");
        QTest::newRow("letters") << "txtVisDRPhone" << "555-CALL-NOW"
                                 << "'555-CALL-NOW' is not a phone number.\r\n"
                                    "Please enter the Vision Doctor Phone in digits, such as (555) 123-4567."
                                 << "5551112222";
        QTest::newRow("no digits") << "txtMDPhone" << "abc"
                                   << "'abc' is not a phone number.\r\n"
                                      "Please enter the Other Doctor Phone in digits, such as (555) 123-4567."
                                   << "5553334444";
        // The digits alone would be stored as another number.
        QTest::newRow("two digits too many") << "txtVisDRPhone" << "(916) 555-0000 12"
                                             << "'(916) 555-0000 12' is not a phone number.\r\n"
                                                "Please enter the Vision Doctor Phone as 10 digits, such as (555) 123-4567, "
                                                "or as 7 digits without the area code."
                                             << "5551112222";
        QTest::newRow("one digit too many") << "txtMDPhone" << "916 555 0000 5"
                                            << "'916 555 0000 5' is not a phone number.\r\n"
                                               "Please enter the Other Doctor Phone as 10 digits, such as (555) 123-4567, "
                                               "or as 7 digits without the area code."
                                            << "5553334444";
        // Only the digits are stored: 555-0199 becomes 5550199, and in the next row (916) 555-1234
        // becomes 9165551234.
        QTest::newRow("seven digits") << "txtMDPhone" << "555-0199" << "" << "5550199";
        QTest::newRow("digits") << "txtMDPhone" << "(916) 555-1234" << "" << "9165551234";
        // An extension would be stored joined to the number as one.
        QTest::newRow("extension") << "txtMDPhone" << "(916) 555-0000 x12"
                                   << "'(916) 555-0000 x12' is not a phone number.\r\n"
                                      "Please enter the Other Doctor Phone without an extension, such as (555) 123-4567."
                                   << "5553334444";
    }
    void medicalPhones()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        auto form = OpenOn(3);
        // The temporary QByteArray lives until the end of the full statement, so the name it
        // points to stays valid for the whole call. Keeping the bare pointer in a variable would
        // not.
        Type(form.get(), box.toLatin1().constData(), typed);
        Command(form.get(), "mnuSave");
        // No Tab is pressed here, so a refused phone is told once, by Save, where a refused date
        // is told twice.
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The column is named as the box without its "txt": txtMDPhone is read back from MDPhone.
        // A new row in the table must name a box that follows this.
        QCOMPARE(IntakeColumn(box.mid(3)).toString(), stored);
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), Box(form.get(), box.toLatin1().constData()));
    }

    // The disability description takes a line break from Ctrl+Enter; Enter
    // moves on.
    void lineBreakInTheDescription()
    {
        ScriptedMessages messages;
        auto form = OpenOn(3);
        QPlainTextEdit* box = Lines(form.get(), "txtDisabilityDescription");
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("Glaucoma"));
        // This is the Enter of the number pad, held with Ctrl; the plain key pressed further down
        // is the main Return.
        QTest::keyClick(box, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QTest::keyClicks(box, QStringLiteral("since 2010"));
        QTest::keyClick(box, Qt::Key_Return);
        // Until the posted Tab is delivered the focus is still in the description, and the next
        // check would fail.
        QCoreApplication::sendPostedEvents();  // the Tab that Enter sends
        QVERIFY(QApplication::focusWidget() != box);
        Command(form.get(), "mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        // The break is stored as a single line feed, without a carriage return.
        QCOMPARE(IntakeColumn(QStringLiteral("DisabilityDescription")).toString(), QStringLiteral("Glaucoma\nsince 2010"));
    }

    // Modify puts the caret in the disability description without selecting
    // it: the first key adds to the description instead of replacing it.
    void descriptionIsNotTypedOver()
    {
        // The description is written before the form opens, so that the form loads it with the
        // client.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Intake SET DisabilityDescription = 'Glaucoma' WHERE SocSecNo = ?"),
                                 {kAdams});
        ScriptedMessages messages;
        auto form = OpenOn(3);
        QPlainTextEdit* box = Lines(form.get(), "txtDisabilityDescription");
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(!box->textCursor().hasSelection());
        QTest::keyClicks(box, QStringLiteral("Mild "));
        // The new word lands in front, which shows that the caret stands at the start of the text.
        QCOMPARE(box->toPlainText(), QStringLiteral("Mild Glaucoma"));
        QVERIFY(messages.Shown().isEmpty());
    }

    // A doctor's name longer than its box shows its start after Save.
    void longNameShowsItsStart()
    {
        ScriptedMessages messages;
        auto form = OpenOn(3);
        const QString name = QStringLiteral("Dr. Bartholomew Fitzgerald-Worthington of Upper Sandusky");
        Type(form.get(), "txtVisionDR", name);
        // Ctrl+S pressed inside the box must reach the form as Save, as the menu command does.
        QTest::keyClick(Box(form.get(), "txtVisionDR"), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtVisionDR")->text(), name);
        // A line edit scrolls to keep its caret in view, so a caret at 0 is what brings the start
        // of the long name into sight. The text itself is not shortened.
        QCOMPARE(Box(form.get(), "txtVisionDR")->cursorPosition(), 0);
    }

    // Ctrl+Z in a box with typing is the form's Cancel.
    void cancelKeyInABox()
    {
        ScriptedMessages messages;
        // The answer is queued before the key is pressed, because the form asks while it handles
        // Ctrl+Z.
        messages.Answer(vbYes);
        auto form = OpenOn(3);
        QLineEdit* box = Box(form.get(), "txtVisionDR");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Dr. Iris"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                                            "Do you want to abandon the changes that you have made?")});
        QCOMPARE(gRecordMode[3], int(ModeBrowse));
        // kRows gives Adams no vision doctor, so going back to the stored value empties the box.
        QVERIFY(box->text().isEmpty());
    }

    // An amount is a number within the money ceiling; a saved amount and
    // the total are shown whole.
    void incomeAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        // The total adds SSDI, SSI and the monthly pay: 100 + 300 + 2,000 = 2,400.00. A refused
        // amount stays in its box as typed, while the total and the stored 100 do not move.
        QTest::newRow("exponent") << "1e3" << "'1e3' is not a number\r\nPlease enter a number for the SSDI Income" << 100.0
                                  << "1e3" << "$2,400.00";
        // An amount is held to the one money ceiling, so it keeps its cents on every database.
        const QString ceiling = QStringLiteral("Please enter an amount from $0.00 to $9,999,999.99.");
        QTest::newRow("beyond the column")
            << "1000000000000000" << "'1000000000000000' is too large for the SSDI Income\r\n" + ceiling << 100.0
            << "1000000000000000" << "$2,400.00";
        QTest::newRow("beyond the ceiling, with cents")
            << "123456789012345.67" << "'123456789012345.67' is too large for the SSDI Income\r\n" + ceiling << 100.0
            << "123456789012345.67" << "$2,400.00";
        QTest::newRow("a cent beyond the ceiling") << "10000000" << "'10000000' is too large for the SSDI Income\r\n" + ceiling
                                                   << 100.0 << "10000000" << "$2,400.00";
        // The ceiling holds for the single amount and not for the sum: 9,999,999.99 + 300 + 2,000
        // = 10,002,299.99 is shown though it lies above it.
        QTest::newRow("largest amount") << "$9,999,999.99" << "" << 9999999.99 << "$9,999,999.99" << "$10,002,299.99";
        // The dollar sign and the comma are accepted when typed. The total follows the new amount:
        // 1,000.50 + 300 + 2,000 = 3,300.50.
        QTest::newRow("money") << "$1,000.50" << "" << 1000.5 << "$1,000.50" << "$3,300.50";
        // A negative amount typed is saved as its absolute value.
        QTest::newRow("in brackets") << "(25.00)" << "" << 25.0 << "$25.00" << "$2,325.00";
        // Half a cent is refused and not rounded, so what is stored is never an amount the user
        // did not type.
        QTest::newRow("below a cent") << "0.005"
                                      << "'0.005' is not an amount in dollars and cents.\r\n"
                                         "Please enter the SSDI Income to the cent, such as $12.35."
                                      << 100.0 << "0.005" << "$2,400.00";
    }
    void incomeAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        ScriptedMessages messages;
        auto form = OpenOn(4);
        Type(form.get(), "txtSSDI", typed);
        Command(form.get(), "mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(IntakeColumn(QStringLiteral("SSDI"), QStringLiteral("Income")).toDouble(), stored);
        QLineEdit* amount = Box(form.get(), "txtSSDI");
        QLineEdit* sum = Box(form.get(), "txtTotalIncome");
        QCOMPARE(amount->text(), shown);
        QCOMPARE(sum->text(), total);
        if (!message.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), amount);
            return;
        }
        // Saving can leave layout requests waiting. They are delivered first, so that the widths
        // measured below are the final ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(ShowsWhole(amount), qPrintable(amount->text()));
        QVERIFY2(ShowsWhole(sum), qPrintable(sum->text()));
    }

    // Amounts an older database holds beyond any pay (cents and all) are shown
    // whole in their boxes without widening the window, on the Income and the
    // Employment tab alike, and the window keeps its size afterwards.
    void largeStoredAmountsKeepTheWindowSize()
    {
        // Neither update names a client; kRows puts a single row in each of the two tables.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Income SET SSDI = 123456789012345.67"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Employers SET Salary = 123456789012345.67, SalaryRate = 4"));
        ScriptedMessages messages;
        // OpenOn is not used here, as it would start Modify: the stored amounts are only looked
        // at, and the size is taken before either tab is visited.
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
        const QSize before = form->size();
        for (const auto& [tab, name] : {std::pair{4, "txtSSDI"}, std::pair{7, "txtSalary"}}) {
            GoTo(form.get(), tab);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            QLineEdit* box = Box(form.get(), name);
            // The comparison stops at the decimal point. A double of this size has steps of about
            // 0.016, so the cents are left out of the check.
            QVERIFY2(box->text().startsWith(QStringLiteral("$123,456,789,012,345.")), qPrintable(box->text()));
            QCOMPARE(form->size(), before);
            // A minimum width above the present one would make the window grow at a later layout,
            // even if its size has not changed yet.
            QVERIFY(form->minimumSizeHint().width() <= before.width());
            // Leaves a picture of each tab in the temporary folder, numbered 4 and 7, to look at;
            // whether it was written does not affect the test.
            form->grab().save(QDir::temp().filePath(QStringLiteral("intake-large-amount-%1.png").arg(tab)));
        }
        GoTo(form.get(), 1);
        QCOMPARE(form->size(), before);
        QCOMPARE(messages.Prompts(), QStringList());
    }
};

// Makes the QApplication that the widgets need and runs the class. The moc file is included after
// it because a class with Q_OBJECT declared in a .cpp needs its generated code in the same unit.
QTEST_MAIN(TestIntakeBoxes)
#include "tst_intake_boxes.moc"
