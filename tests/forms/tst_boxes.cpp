// What the typed boxes of a data form accept and show, driven through a small
// form on the record-form template: keys in the boxes, dates, numbers, counts
// and phones that are checked before they are stored, texts held to their
// columns, pasted line breaks, what a box selects and shows when it is
// entered or filled, the row shown after a save, and the form's shortcuts
// inside its boxes. Storing is checked on SQLite and, when the test server
// runs, on MariaDB.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/fields/FieldTable.h"
#include "forms/template/RecordForm.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <tuple>

using namespace platform;

namespace {

// Drives two small record forms with real key presses and menu actions, then compares the messages
// shown, the form's mode and focus, and the column read back from the database. Before each data
// row a fresh folder, control file and box rules are made; the test itself then opens the data on
// the engine its row names, and only after that the form. The one client row, Adams, is the
// baseline: rows that expect a refusal also expect the values inserted here to be unchanged, so
// changing a value here means changing those expectations too.
const QString kFixture = QStringLiteral(
    "CREATE TABLE Clients (ClientID LONG NOT NULL, LastName TEXT(30), Address TEXT(50), BirthDate DATETIME,\n"
    "  HomePhone TEXT(15), Amount CURRENCY, Visits LONG, Notes MEMO, Children SHORT, Active YESNO,\n"
    "  CONSTRAINT PK_Clients PRIMARY KEY (ClientID));\n"
    "INSERT INTO Clients (ClientID, LastName, Address, BirthDate, HomePhone, Amount, Visits, Notes, Children, Active)"
    " VALUES (1, 'Adams', '1 Elm St', #01/02/1970#, '5551234567', 25.5, 3, 'first visit', 2, 0);\n"
    "CREATE TABLE Offices (OfficeNo LONG NOT NULL, OfficeName TEXT(30), CONSTRAINT PK_Offices PRIMARY KEY (OfficeNo));\n");

// The boxes' rules: the last name is required, the others optional.
const char* const kRules[][3] = {
    {"txtClientID", "3", "Client Number"}, {"txtLastName", "0", "Last Name"}, {"txtAddress", "4", "Address"},
    {"txtBirthDate", "4", "Birth Date"},   {"txtHomePhone", "4", "Home Phone"}, {"txtAmount", "4", "Amount"},
    {"txtVisits", "4", "Visits"},          {"txtNotes", "4", "Notes"},         {"txtAfterNotes", "4", "After Notes"},
    {"txtChildren", "4", "Children"},      {"chkActive", "4", "Active"},
};

// Both test forms pass this one mask to Declare, so a change here alters what the client form and
// the office form offer alike.
constexpr int kEditingMask = 28344;  // modify, new, save, cancel, delete, print, moves, search, return

using Kind = RecordForm::FieldKind;

// The boxes, each captioned with its name; the children are a count.
const FieldSpec kBoxes[] = {
    {"txtClientID", "txtClientID", "ClientID"},
    {"txtLastName", "txtLastName", "LastName"},
    {"txtAddress", "txtAddress", "Address"},
    {"txtBirthDate", "txtBirthDate", "BirthDate", Kind::Date},
    {"txtHomePhone", "txtHomePhone", "HomePhone", Kind::Phone},
    {"txtAmount", "txtAmount", "Amount", Kind::Money},
    {"txtVisits", "txtVisits", "Visits", Kind::Number},
    {"txtNotes", "txtNotes", "Notes", Kind::Text, nullptr, LinesField},
    {"txtAfterNotes", "after"},  // where Enter from the notes goes
    {"txtChildren", "txtChildren", "Children", Kind::Number, nullptr, CountField},
    {"chkActive", "chkActive", "Active", Kind::Check},
};

// A client form whose boxes come from kBoxes, with helpers that act on it as a user would. The
// constructor builds the boxes first and then ties the same kBoxes list to query 0, so a new
// stored box needs an entry in kBoxes, its column in the SELECT and in kFixture, and a rule in
// kRules. No test here starts a new client; they all work on the row of Adams.
class frmTestBoxes : public RecordForm {
public:
    frmTestBoxes() : RecordForm(TestSession(), QStringLiteral("frmTestBoxes"), QStringLiteral("Test Boxes"))
    {
        auto* page = new QWidget(this);
        AddFieldRows(new QFormLayout(page), page, kBoxes);
        // The box exists only once AddFieldRows has run. The page is already a child of the form,
        // so the recursive findChild inside Edit reaches the box before setCentralWidget is
        // called.
        Edit("txtAmount")->setAlignment(Qt::AlignRight);
        setCentralWidget(page);

        Declare({.offered = EveryType(kEditingMask)});
        // The SELECT names every column that kBoxes binds, in the same order; txtAfterNotes is
        // absent because it has no column.
        SetQuery(0, QStringLiteral("SELECT ClientID, LastName, Address, BirthDate, HomePhone, Amount, Visits, Notes, "
                                   "Children, Active FROM Clients ORDER BY LastName"));
        // ClientID is a NOT NULL primary key without a default in the fixture. The office form
        // makes no such call, because there the user types the key.
        SetGeneratedKey(0, QStringLiteral("Clients"), QStringLiteral("ClientID"));
        DeclareFields(0, kBoxes);
        SetFirstField(QStringLiteral("txtLastName"));
    }

    // Gives null for a name that is not a one-line box, such as txtNotes or chkActive, and the
    // callers use the result without a check. Use Notes or Box for the other kinds.
    QLineEdit* Edit(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPlainTextEdit* Notes() { return findChild<QPlainTextEdit*>(QStringLiteral("txtNotes")); }
    // Finds a box of either text kind, for tests whose data rows name one-line boxes and boxes of
    // lines alike; ControlTextOf then reads whichever it is.
    QWidget* Box(const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); }
    // Replaces the text through key events rather than setText, so the form sees what a user's
    // typing would give it. The old text goes with a Delete of its own, so an empty text still
    // empties the box; the emptied date, number and phone rows depend on that. The focus stays in
    // the box, and a test that needs the box left must move it.
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Fires the item's action without opening a menu, so the trigger itself does not take the
    // focus out of the box being tested. The item must exist, as the result of Menu is used
    // unchecked.
    void Trigger(const char* item) { Menu(QString::fromLatin1(item))->trigger(); }
    // The mode is kept in shared state outside the form, which is why officeNumbers can read the
    // same gRecordMode[0] for a form without this helper.
    int Mode() const { return gRecordMode[0]; }
};

// Offices numbered by the user: the number is typed with a new office and
// never changed afterwards.
const FieldSpec kOffices[] = {
    {"txtOfficeNo", "txtOfficeNo", "OfficeNo", Kind::Number, nullptr, KeyField},
    {"txtOfficeName", "txtOfficeName", "OfficeName"},
};

// A form whose key is typed by the user: it sets no generated key, starts in the number box and
// marks that box KeyField. The fixture leaves its table empty, so a test can tell a stored office
// from a refused one by the row count alone.
class frmTestOffices : public RecordForm {
public:
    frmTestOffices() : RecordForm(TestSession(), QStringLiteral("frmTestOffices"), QStringLiteral("Test Offices"))
    {
        auto* page = new QWidget(this);
        AddFieldRows(new QFormLayout(page), page, kOffices);
        setCentralWidget(page);
        Declare({.offered = EveryType(kEditingMask)});
        SetQuery(0, QStringLiteral("SELECT OfficeNo, OfficeName FROM Offices ORDER BY OfficeNo"));
        DeclareFields(0, kOffices);
        SetFirstField(QStringLiteral("txtOfficeNo"));
    }
};

// Calls the given function once for each engine, so every case is listed once and run on both. The
// suffix keeps the row names apart, and numberBoxes_data also reads an empty suffix as the file
// database, so the two must stay paired. The server rows are added even when no server runs; the
// test skips them when OpenData returns false.
void AddBackendRows(const std::function<void(const QString& backend, const QByteArray& suffix)>& rows)
{
    rows(QStringLiteral("sqlite"), QByteArray());
    rows(QStringLiteral("mariadb"), QByteArrayLiteral(" (server)"));
}

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test function, so no
// row sees what another stored. A slot ending in _data fills the table for the slot of the same
// name, and the column names given to addColumn must match the names and types in QFETCH. OpenData
// is left to the test body because the engine is part of the data row.
class TestBoxes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // The data database on the named engine; false when it is not available.
    bool OpenData(const QString& backend)
    {
        // An empty string means that the engine cannot be used. The function returns before it
        // touches the session, so a skipped row leaves nothing behind for cleanup beyond what init
        // made.
        const QString connect = FixtureConnection(backend, QStringLiteral("boxes_test"), kFixture, *m_folder);
        if (connect.isEmpty())
            return false;
        // The string is kept in the session as well as opened, because showsTheStoredRowAfterSave
        // opens its second connection from it.
        TestSession().gDataConnect = connect;
        gDatabaseType = backend == QLatin1String("mariadb") ? 5 : 2;
        OpenDataConnection(connect);
        return true;
    }
    // Reads the row afresh with its own query, so a test compares what was stored and not what the
    // form still shows. A missing row gives an empty QVariant, which looks the same as a null
    // column, so pass the number of a row that exists.
    QVariant Column(long id, const QString& column)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients WHERE ClientID = ?"), *TestSession().gDataConnection, adOpenStatic,
                adLockReadOnly, {static_cast<qlonglong>(id)});
        return rs.Eof() ? QVariant() : rs.Value(column);
    }
    std::unique_ptr<frmTestBoxes> OpenForm()
    {
        // The form must be the active window before a test goes on, since
        // QApplication::focusWidget and the shortcuts depend on it. A failed wait only warns here;
        // the checks in the test itself then report the failure.
        auto form = std::make_unique<frmTestBoxes>();
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
        return form;
    }
    // The form opened on the row of Adams, in modify mode.
    std::unique_ptr<frmTestBoxes> ModifyAdams()
    {
        // The fixture holds a single client, so the form has no other row to open on. The mode is
        // checked with a warning because QVERIFY contains a plain return and cannot be used in a
        // function that returns a value.
        auto form = OpenForm();
        form->Trigger("mnuModify");
        if (form->Mode() != ModeModify)
            qWarning("not in modify mode");
        return form;
    }

private slots:
    // Set once, before the first test, and left in force for the whole run.
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        // The folder comes first because the settings and the control file are placed in it, and
        // the control file must be open before the rules below can be inserted.
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        OpenControlFile(*m_folder);
        int sequence = 0;
        // Each rule becomes one row, numbered in the order of kRules. Only the last name and the
        // address get a FieldSize, 50. The LastName column itself holds 30, and
        // textBeyondItsColumn expects 40 typed characters to end as 30, so the smaller column size
        // is the one that must win.
        for (const auto& rule : kRules)
            gControlDB->Execute(QStringLiteral("INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, "
                                               "FieldSize, FieldSequence, Description) VALUES ('frmTestBoxes', ?, ?, 0, ?, ?, ?)"),
                                {QString::fromLatin1(rule[0]), QString::fromLatin1(rule[1]).toInt(),
                                 qstrcmp(rule[0], "txtLastName") == 0 || qstrcmp(rule[0], "txtAddress") == 0 ? QVariant(50)
                                                                                                             : QVariant(),
                                 sequence++, QString::fromLatin1(rule[2])});
        // The numbering runs on from the client form: its eleven rules take 0 to 10, so the office
        // number gets 11 and the office name 12.
        for (const auto& [name, disableOn, description] : {std::tuple{"txtOfficeNo", 2, "Office Number"},
                                                           std::tuple{"txtOfficeName", 0, "Office Name"}})
            gControlDB->Execute(QStringLiteral("INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, "
                                               "FieldSize, FieldSequence, Description) VALUES ('frmTestOffices', ?, ?, 0, "
                                               "NULL, ?, ?)"),
                                {QString::fromLatin1(name), disableOn, sequence++, QString::fromLatin1(description)});
        ResetFormState();
    }

    void cleanup()
    {
        // The order matters: screens go before the connections they may still use, and the folder
        // goes last because the control file lies in it and an open file cannot be removed on
        // every platform. This also runs after a failed check; the test's own form is already gone
        // by then, being a local of the test.
        UnloadScreens();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
    }

    // Backspace deletes what is selected, or without a selection the one
    // character before the caret, in a one-line box and in a box of lines.
    void backspace_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");   // selection start, or the caret without a selection
        QTest::addColumn<int>("length");  // 0: no selection
        QTest::addColumn<QString>("expected");
        // Positions count from 0. Start 1 with length 3 selects "dam" in "Adams" and leaves "As";
        // a caret at 3 stands after the second "a", so Backspace leaves "Adms". In the notes,
        // length 6 takes "first " with its blank, which leaves "visit".
        QTest::newRow("whole text selected") << "txtLastName" << "Adams" << 0 << 5 << "";
        QTest::newRow("part selected") << "txtLastName" << "Adams" << 1 << 3 << "As";
        QTest::newRow("caret, no selection") << "txtLastName" << "Adams" << 3 << 0 << "Adms";
        QTest::newRow("lines, all selected") << "txtNotes" << "first visit" << 0 << 11 << "";
        QTest::newRow("lines, part selected") << "txtNotes" << "first visit" << 0 << 6 << "visit";
        QTest::newRow("lines, caret") << "txtNotes" << "first visit" << 5 << 0 << "firs visit";
    }
    void backspace()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QVERIFY(OpenData(QStringLiteral("sqlite")));
        // Made before the form and therefore destroyed after it, so messages are caught for the
        // form's whole life, its opening and closing included. The other tests keep the same
        // order.
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QWidget* w = form->Box(box.toLatin1().constData());
        // The focus comes before the text and the selection, because entering a one-line box
        // selects all of its text and would replace the selection this row asks for.
        w->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->setText(text);
            if (length > 0)
                line->setSelection(start, length);
            else
                line->setCursorPosition(start);
        } else {
            auto* lines = qobject_cast<QPlainTextEdit*>(w);
            lines->setPlainText(text);
            // textCursor returns a copy, so the moves below have no effect on the box until
            // setTextCursor hands the cursor back. With length 0 the second move stays on the
            // anchor, which gives a bare caret and no selection.
            QTextCursor cursor = lines->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            lines->setTextCursor(cursor);
        }
        QTest::keyClick(w, Qt::Key_Backspace);
        // Posted keys wait for the event loop, which does not run between the key and the
        // comparison. Without this the caret rows would compare the text as it was before the
        // deletion.
        QCoreApplication::sendPostedEvents();  // the keys a caret's Backspace sends
        QCOMPARE(ControlTextOf(w), expected);
        QVERIFY(messages.Shown().isEmpty());
    }

    // A mistyped date is told when the box is left and keeps the box and its
    // text; Save, from the menu or from its key inside the box, tells it
    // again and writes nothing.
    void mistypedDate_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // Four ways to be wrong: a month that does not exist, a day that February never has,
            // all zeros, and no date at all. All of them must give the same message, with the
            // typed text quoted as it stands.
            for (const char* typed : {"13/01/2024", "02/30/2024", "00/00/0000", "someday"})
                QTest::newRow(QByteArray(typed) + suffix) << backend << QString::fromLatin1(typed);
        });
    }
    void mistypedDate()
    {
        QFETCH(QString, backend);
        QFETCH(QString, typed);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        const QString message = u'\'' + typed + QStringLiteral("' is not a valid date.\r\nPlease enter the date as MM/DD/YYYY.");
        form->Type("txtBirthDate", typed);
        QTest::keyClick(form->Edit("txtBirthDate"), Qt::Key_Tab);
        QCOMPARE(messages.Prompts(), QStringList{message});
        // Tab has been pressed, so finding the focus still here shows that the form held the user
        // in the box. The saves that follow therefore start with the wrong date still being
        // edited.
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtBirthDate"));
        QCOMPARE(form->Edit("txtBirthDate")->text(), typed);

        form->Trigger("mnuSave");
        // The list of prompts grows through the test, so comparing all of it shows that each
        // attempt to save told the error exactly once more.
        QCOMPARE(messages.Prompts(), (QStringList{message, message}));
        QTest::keyClick(form->Edit("txtBirthDate"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(), (QStringList{message, message, message}));
        QCOMPARE(form->Mode(), int(ModeModify));
        // The fixture writes #01/02/1970# with the month first, so the date that must survive is
        // January 2.
        QCOMPARE(Column(1, QStringLiteral("BirthDate")).toDate(), QDate(1970, 1, 2));
    }

    // An optional date box that the user empties stores no date; a date is
    // stored as typed.
    void dateBoxStores_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // A null QDate stands for a column that must be null after the save.
            QTest::newRow("emptied" + suffix) << backend << QString() << QDate();
            // The month comes first and needs no leading zero: 3/4/1980 is March 4, not April 3.
            QTest::newRow("short date" + suffix) << backend << QStringLiteral("3/4/1980") << QDate(1980, 3, 4);
        });
    }
    void dateBoxStores()
    {
        QFETCH(QString, backend);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        form->Type("txtBirthDate", typed);
        form->Trigger("mnuSave");
        // On failure this prints the messages that were shown, which usually name the reason; a
        // bare check would only say that there were some.
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(form->Mode(), int(ModeBrowse));
        const QVariant value = Column(1, QStringLiteral("BirthDate"));
        // Both sides are first compared for being null. Only a row that expects a date goes on to
        // compare the dates, since an emptied box has none to compare.
        QCOMPARE(value.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(value.toDate(), stored);
    }

    // A number box takes a number or says that it is not one, and refuses an
    // amount its column cannot hold.
    void numberBoxes_data()
    {
        // For a row with a message, stored is the value that must survive the refused save: 25.5
        // for the amount, 3 for the visits and 2 for the children, all from kFixture. For a row
        // without one it is the new value. The name at the end of each message is the Description
        // given in kRules.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // An ordinary conversion to double would read this as 1000; the box must refuse it as
            // text that is not a number.
            QTest::newRow("exponent" + suffix) << backend << "txtAmount" << "1e3"
                                               << "'1e3' is not a number\r\nPlease enter a number for the Amount"
                                               << "Amount" << 25.5;
            QTest::newRow("letters" + suffix) << backend << "txtVisits" << "abc"
                                              << "'abc' is not a number\r\nPlease enter a number for the Visits"
                                              << "Visits" << 3.0;
            QTest::newRow("two points" + suffix) << backend << "txtAmount" << "1.2.3"
                                                 << "'1.2.3' is not a number\r\nPlease enter a number for the Amount"
                                                 << "Amount" << 25.5;
            // A money box takes an amount within the one money ceiling, kept to
            // the cent; a negative amount typed stands for its absolute value.
            const QString moneyRange = QStringLiteral("Please enter an amount from $0.00 to $9,999,999.99.");
            QTest::newRow("beyond currency" + suffix)
                << backend << "txtAmount" << "1000000000000000"
                << "'1000000000000000' is too large for the Amount\r\n" + moneyRange << "Amount" << 25.5;
            // This amount, about 123 trillion, would still fit a currency column, whose limit is
            // about 922 trillion. It is therefore the money ceiling that refuses it, which the row
            // before cannot show.
            QTest::newRow("beyond the money ceiling" + suffix)
                << backend << "txtAmount" << "123456789012345.67"
                << "'123456789012345.67' is too large for the Amount\r\n" + moneyRange << "Amount" << 25.5;
            // One cent above $9,999,999.99, so this row and "largest amount" pin the ceiling from
            // both sides. The message quotes the dollar sign and the commas as they were typed.
            QTest::newRow("a cent beyond the ceiling" + suffix)
                << backend << "txtAmount" << "$10,000,000.00"
                << "'$10,000,000.00' is too large for the Amount\r\n" + moneyRange << "Amount" << 25.5;
            // Parentheses mean a negative amount, which is taken by its absolute value. That makes
            // this 10,000,000, beyond the ceiling, so the message says too large and not too
            // small.
            QTest::newRow("below the money floor" + suffix)
                << backend << "txtAmount" << "(10000000)"
                << "'(10000000)' is too large for the Amount\r\n" + moneyRange << "Amount" << 25.5;
            // A fraction of a cent is refused rather than rounded, so the user decides which cent
            // is meant.
            QTest::newRow("below the cent" + suffix)
                << backend << "txtAmount" << "12.345"
                << "'12.345' is not an amount in dollars and cents.\r\nPlease enter the Amount to the cent, such as $12.35."
                << "Amount" << 25.5;
            // A LONG ends at 2,147,483,647, so 3,000,000,000 cannot be stored; the message gives
            // the column's whole range.
            QTest::newRow("beyond long" + suffix)
                << backend << "txtVisits" << "3000000000"
                << "'3000000000' is too large for the Visits\r\nPlease enter a number from -2,147,483,648 to 2,147,483,647"
                << "Visits" << 3.0;
            QTest::newRow("money" + suffix) << backend << "txtAmount" << "$1,234.50" << "" << "Amount" << 1234.5;
            QTest::newRow("accounting negative" + suffix) << backend << "txtAmount" << "($5.25)" << "" << "Amount" << 5.25;
            QTest::newRow("minus sign" + suffix) << backend << "txtAmount" << "-$5.25" << "" << "Amount" << 5.25;
            QTest::newRow("largest amount" + suffix) << backend << "txtAmount" << "9999999.99" << "" << "Amount" << 9999999.99;
            QTest::newRow("empty is 0" + suffix) << backend << "txtVisits" << "" << "" << "Visits" << 0.0;
            QTest::newRow("fraction of a whole number" + suffix)
                << backend << "txtVisits" << "2.5" << "'2.5' is not a whole number\r\nPlease enter a whole number for the Visits"
                << "Visits" << 3.0;
            // The file database keeps a short whole number in a long one: in a
            // table the shipped data database does not declare, its range is the long's.
            const QString largest = suffix.isEmpty() ? QStringLiteral("2,147,483,647") : QStringLiteral("32,767");
            // The lower end of 0 comes from CountField in kBoxes, not from the column, which could
            // hold -5. The visits are the same kind of box without that flag, and the last row
            // stores -1 in them.
            QTest::newRow("fewer than no children" + suffix)
                << backend << "txtChildren" << "-5"
                << "'-5' is too small for the Children\r\nPlease enter a number from 0 to " + largest << "Children" << 2.0;
            QTest::newRow("half a child" + suffix)
                << backend << "txtChildren" << "1.5"
                << "'1.5' is not a whole number\r\nPlease enter a whole number for the Children" << "Children" << 2.0;
            QTest::newRow("a count" + suffix) << backend << "txtChildren" << "4" << "" << "Children" << 4.0;
            QTest::newRow("no children" + suffix) << backend << "txtChildren" << "0" << "" << "Children" << 0.0;
            QTest::newRow("fewer visits than none" + suffix)
                << backend << "txtVisits" << "-1" << "" << "Visits" << -1.0;  // not declared a count
        });
    }
    void numberBoxes()
    {
        QFETCH(QString, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, column);
        QFETCH(double, stored);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QLineEdit* edit = form->Edit(box.toLatin1().constData());
        form->Type(box.toLatin1().constData(), typed);
        // The box is left before Save, so the check on leaving and the check in Save both have
        // their chance to speak. The single prompt expected below covers both steps, unlike a
        // wrong date, which mistypedDate expects to be told again by Save.
        form->Edit("txtLastName")->setFocus();
        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Read before the two outcomes part, so a refused row also proves that nothing was
        // written.
        QCOMPARE(Column(1, column).toDouble(), stored);
        if (!message.isEmpty()) {
            QCOMPARE(form->Mode(), int(ModeModify));
            QCOMPARE(QApplication::focusWidget(), edit);
            return;
        }
        QCOMPARE(form->Mode(), int(ModeBrowse));
    }

    // A phone box stores its digits; a text with no number where the digits
    // stand is refused rather than stored as its stray digits or 0.
    void phoneBoxes_data()
    {
        // For a refused row, stored is the fixture's number and shown is the text exactly as
        // typed, left in the box for the user to correct. For an accepted row, stored holds bare
        // digits and shown the formatted number.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // Keeping only the digits would store 555 here, which is why letters refuse the whole
            // text.
            QTest::newRow("letters in the number" + suffix)
                << backend << "555-CALL-NOW"
                << "'555-CALL-NOW' is not a phone number.\r\nPlease enter the Home Phone in digits, such as (555) 123-4567."
                << "5551234567" << "555-CALL-NOW";
            QTest::newRow("no digits" + suffix)
                << backend << "abc"
                << "'abc' is not a phone number.\r\nPlease enter the Home Phone in digits, such as (555) 123-4567."
                << "5551234567" << "abc";
            // A digit too many or too few is no phone number either: stored,
            // it would be another number.
            const QString length = QStringLiteral(
                "'%1' is not a phone number.\r\nPlease enter the Home Phone as 10 digits, such as (555) 123-4567, "
                "or as 7 digits without the area code.");
            // The digits in these come to 12, 11, 9 and 11. The last one is a full number behind a
            // country code 1, and it is refused like the others because only 7 or 10 digits are
            // taken.
            for (const char* typed : {"(916) 555-0000 12", "916 555 0000 5", "(916) 555-000", "1 (916) 555-1234"})
                QTest::newRow(QByteArray(typed) + suffix)
                    << backend << typed << length.arg(QLatin1String(typed)) << "5551234567" << typed;
            // Seven digits, shown with the area code 000 once left, are stored as shown.
            QTest::newRow("seven digits" + suffix) << backend << "555-0199" << "" << "0005550199" << "(000) 555-0199";
            QTest::newRow("formatted" + suffix) << backend << "(916) 555-1234" << "" << "9165551234" << "(916) 555-1234";
            // The seven digits before the x would be a number by themselves. The text is refused
            // with a message of its own, so the extension is not dropped unseen.
            QTest::newRow("with extension" + suffix)
                << backend << "5551234x12"
                << "'5551234x12' is not a phone number.\r\nPlease enter the Home Phone without an extension, such as (555) 123-4567."
                << "5551234567" << "5551234x12";
            // An emptied phone is stored as "0" and shown as an empty box, so a 0 in this column
            // has to be read as no phone.
            QTest::newRow("empty" + suffix) << backend << "" << "" << "0" << "";
        });
    }
    void phoneBoxes()
    {
        QFETCH(QString, backend);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        form->Type("txtHomePhone", typed);
        // Leaving the box is what puts the number into its shown form, such as 555-0199 becoming
        // (000) 555-0199, so it has to come before Save for the seven-digit row.
        form->Edit("txtLastName")->setFocus();
        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Column(1, QStringLiteral("HomePhone")).toString(), stored);
        QCOMPARE(form->Edit("txtHomePhone")->text(), shown);
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), form->Edit("txtHomePhone"));
    }

    // Line breaks and tabs pasted into a one-line box are stored as blanks.
    void pastedLineBreaks_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // A break between two words becomes one blank, and CR LF counts as a single break, so
            // it does not leave two. Breaks and tabs at either end leave nothing behind: "Smith"
            // with a tab after it is stored as "Smith".
            QTest::newRow("address lines" + suffix) << backend << "txtAddress" << "12 Main St\nApt 4" << "12 Main St Apt 4";
            QTest::newRow("CR LF" + suffix) << backend << "txtAddress" << "12 Main St\r\nApt 4" << "12 Main St Apt 4";
            QTest::newRow("tab in a name" + suffix) << backend << "txtLastName" << "Smith\tJones" << "Smith Jones";
            QTest::newRow("line break after a name" + suffix) << backend << "txtLastName" << "Smith\n" << "Smith";
            QTest::newRow("tab after a name" + suffix) << backend << "txtLastName" << "Smith\t" << "Smith";
            QTest::newRow("line before an address" + suffix) << backend << "txtAddress" << "\r\n12 Main St\r\n" << "12 Main St";
        });
    }
    void pastedLineBreaks()
    {
        QFETCH(QString, backend);
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QLineEdit* edit = form->Edit(box.toLatin1().constData());
        edit->setFocus();
        edit->selectAll();
        // The clipboard is shared with the rest of the desktop, so copying something elsewhere
        // during a run can change what is pasted here.
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        // Dropping the first three letters turns the box name into its column name, txtAddress
        // into Address. This works only while the boxes in these rows are named "txt" and then the
        // column.
        QCOMPARE(Column(1, box.mid(3)).toString(), stored);
    }

    // In a box of several lines Ctrl+Enter starts a new line; Enter moves on.
    void lineBreakInNotes()
    {
        QVERIFY(OpenData(QStringLiteral("sqlite")));
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QPlainTextEdit* notes = form->Notes();
        notes->setFocus();
        // Entering the notes selects nothing and leaves the caret at the start, so without this
        // the typed words would land in front of "first visit".
        notes->selectAll();
        QTest::keyClicks(notes, QStringLiteral("first"));
        QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(notes, QStringLiteral("second"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("first\nsecond"));
        QTest::keyClick(notes, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();  // the Tab that Enter sends
        // The next box in kBoxes must have the focus, and the comparison after it shows that Enter
        // added neither a line break nor a tab to the notes.
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtAfterNotes"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("first\nsecond"));
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(Column(1, QStringLiteral("Notes")).toString(), QStringLiteral("first\nsecond"));
    }

    // Ctrl+Z inside a box with typing to undo is the form's Cancel, not the
    // box's own undo.
    void formShortcutsWinInBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << "txtLastName" << "Adams";
        QTest::newRow("lines") << "txtNotes" << "first visit";
    }
    void formShortcutsWinInBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QVERIFY(OpenData(QStringLiteral("sqlite")));
        ScriptedMessages messages;
        // The answer is queued before Cancel asks its question, since the test cannot reply while
        // the key press is still being handled.
        messages.Answer(vbYes);
        auto form = ModifyAdams();
        QWidget* w = form->Box(box.toLatin1().constData());
        w->setFocus();
        QTest::keyClicks(w, QStringLiteral("xyz"));
        // Makes sure that there is a change to lose, which is what the question below is about.
        QVERIFY(gDataChanged);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        // The text alone would not tell the two apart, as the box's own undo could also bring the
        // old text back. The question and the return to browse mode are what show that the form's
        // Cancel ran.
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                                            "Do you want to abandon the changes that you have made?")});
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(ControlTextOf(w), shown);
    }

    // An office number is a whole number from 0 up: what is not is told,
    // not stored cut or negative.
    void officeNumbers_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // There is no column for the stored value, because the one accepted row types 12 and
            // the test compares with that number directly.
            QTest::newRow("fraction" + suffix)
                << backend << "12.5" << "'12.5' is not a whole number\r\nPlease enter a whole number for the Office Number";
            QTest::newRow("below 0" + suffix)
                << backend << "-4" << "'-4' is too small for the Office Number\r\nPlease enter a number from 0 to 2,147,483,647";
            QTest::newRow("a number" + suffix) << backend << "12" << "";
        });
    }
    void officeNumbers()
    {
        QFETCH(QString, backend);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ShowForm<frmTestOffices>();
        form->Menu(QStringLiteral("mnuNew"))->trigger();
        // This is the shared helper that takes a form, since frmTestOffices has no Type of its
        // own. The name typed next moves the focus out of the number box, and the name is valid,
        // so a message can only concern the number.
        Type(form.get(), "txtOfficeNo", typed);
        Type(form.get(), "txtOfficeName", QStringLiteral("North"));
        form->Menu(QStringLiteral("mnuSave"))->trigger();
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        Recordset rs;
        rs.Open(QStringLiteral("SELECT OfficeNo FROM Offices"), *TestSession().gDataConnection, adOpenStatic, adLockReadOnly);
        // The table starts empty, so the count is 1 after a save and 0 after a refusal. The
        // literals are long because QCOMPARE needs both sides to be of the same type.
        QCOMPARE(rs.RecordCount(), message.isEmpty() ? 1L : 0L);
        if (message.isEmpty()) {
            QCOMPARE(rs.Value(0).toLongLong(), 12LL);
            return;
        }
        // A refused number leaves the new office open for correction: the form is still in new
        // mode, with the focus back in the number box.
        QCOMPARE(gRecordMode[0], int(ModeNew));
        QCOMPARE(QApplication::focusWidget(), Box(form.get(), "txtOfficeNo"));
    }

    // A text box takes no more than its column holds: a one-line box of a
    // text column stops at the column's size, and what still does not fit
    // (a phone's digits) is refused by Save naming the box, never with a
    // data error.
    void textBeyondItsColumn_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("stored");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // The box simply stops taking characters: of 40 typed, 30 remain, and Save stores them
            // without a message.
            QTest::newRow("name longer than its column" + suffix)
                << backend << "txtLastName" << QString(40, u'x') << "" << QString(30, u'x');
            // A phone is not cut to its column, because the remaining digits would make a
            // different number. The message quotes all 30 digits, which shows that the box kept
            // them.
            QTest::newRow("phone of 30 digits" + suffix)
                << backend << "txtHomePhone" << "123456789012345678901234567890"
                << "'123456789012345678901234567890' is not a phone number.\r\nPlease enter the Home Phone as 10 digits, "
                   "such as (555) 123-4567, or as 7 digits without the area code."
                << "5551234567";
            QTest::newRow("phone that fits" + suffix) << backend << "txtHomePhone" << "(916) 555-1234" << ""
                                                      << "9165551234";
        });
    }
    void textBeyondItsColumn()
    {
        QFETCH(QString, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QLineEdit* edit = form->Edit(box.toLatin1().constData());
        form->Type(box.toLatin1().constData(), typed);
        // The box still has the focus here, unlike in phoneBoxes, so Save has to check the text
        // itself without the box having been left first.
        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Column(1, box.mid(3)).toString(), stored);
        QCOMPARE(form->Mode(), int(message.isEmpty() ? ModeBrowse : ModeModify));
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), edit);
    }

    // Entering a one-line box selects its text, to be typed over; entering a
    // box of lines puts the caret in without selecting, so one key does not
    // replace the notes.
    void boxEntry_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("afterKey");  // the text once "x" is typed
        // The two boxes are neighbours in kBoxes, so reordering that list breaks these rows. With
        // the caret at the start of the notes, "x" gives "xfirst visit"; with the "3" of the
        // visits selected, "x" replaces it. A letter can be typed into a number box because its
        // text is checked later, not key by key.
        QTest::newRow("tab into the notes") << "txtVisits" << int(Qt::Key_Tab) << "txtNotes" << "" << "xfirst visit";
        QTest::newRow("back into the visits") << "txtNotes" << int(Qt::Key_Backtab) << "txtVisits" << "3" << "x";
    }
    void boxEntry()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(QString, selected);
        QFETCH(QString, afterKey);
        QVERIFY(OpenData(QStringLiteral("sqlite")));
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QWidget* start = form->Box(from.toLatin1().constData());
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        QWidget* box = form->Box(to.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget(), box);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            QCOMPARE(line->selectedText(), selected);
        else
            QCOMPARE(qobject_cast<QPlainTextEdit*>(box)->textCursor().selectedText(), selected);
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(ControlTextOf(box), afterKey);
        QVERIFY(messages.Shown().isEmpty());
    }

    // A box shows the start of a text longer than it is wide, however it was
    // filled: by the display after Save (given from its key inside the box),
    // and by the program.
    void longTextShowsItsStart()
    {
        QVERIFY(OpenData(QStringLiteral("sqlite")));
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QLineEdit* name = form->Edit("txtLastName");
        // 28 characters, below the 30 of the column, so nothing is cut and any difference comes
        // from how the text is shown.
        const QString longName = QStringLiteral("Abernathy-Worthington Smythe");
        form->Type("txtLastName", longName);
        QCOMPARE(name->text(), longName);  // typed as typed
        QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(name->text(), longName);
        // Typing left the caret at the end of the name, so 0 here shows that the display after the
        // save moved it.
        QCOMPARE(name->cursorPosition(), 0);
        QLineEdit* address = form->Edit("txtAddress");
        address->setText(QStringLiteral("1200 Long Meadow Road, Building 4"));  // as a lookup fills a box
        // QLineEdit::setText by itself leaves the caret at the end, so a position of 0 is the
        // form's doing.
        QCOMPARE(address->cursorPosition(), 0);
    }

    // A save writes only what changed; the form then shows the row as it is
    // stored, with what another workstation saved meanwhile.
    void showsTheStoredRowAfterSave_data()
    {
        QTest::addColumn<QString>("backend");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow(("another workstation's address" + suffix).constData()) << backend;
        });
    }
    void showsTheStoredRowAfterSave()
    {
        QFETCH(QString, backend);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        ScriptedMessages messages;
        auto form = ModifyAdams();
        // Typed before the other connection writes, so the form holds the old address and visits
        // when it saves. Writing the whole row back would then undo the other change.
        form->Type("txtLastName", QStringLiteral("Adamson"));
        Connection other;
        other.Open(TestSession().gDataConnect);
        // Succeeds only if the form keeps no lock on the row while it is being modified.
        other.Execute(QStringLiteral("UPDATE Clients SET Address = ?, Visits = ? WHERE ClientID = 1"),
                      {QStringLiteral("9 Oak Ave"), 7});
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(form->Edit("txtLastName")->text(), QStringLiteral("Adamson"));
        // The form loaded "1 Elm St", so the new address can only come from reading the row again
        // after the save. The last comparison shows that the save did not overwrite it in the
        // table either.
        QCOMPARE(form->Edit("txtAddress")->text(), QStringLiteral("9 Oak Ave"));
        QCOMPARE(form->Edit("txtVisits")->text(), QStringLiteral("7"));
        QCOMPARE(Column(1, QStringLiteral("LastName")).toString(), QStringLiteral("Adamson"));
        QCOMPARE(Column(1, QStringLiteral("Address")).toString(), QStringLiteral("9 Oak Ave"));
    }

    // A yes/no column ticks its box for any value but 0, as other programs
    // write it (1) as well as this one (-1).
    void yesNoValues_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            // The rows are named after the stored number. 5 stands for any value that is neither
            // of the two usual ones for yes.
            for (int stored : {-1, 1, 5, 0})
                QTest::newRow((QByteArray::number(stored) + suffix).constData()) << backend << stored << (stored != 0);
        });
    }
    void yesNoValues()
    {
        QFETCH(QString, backend);
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        if (!OpenData(backend))
            QSKIP("no MariaDB test server");
        // Written before the form opens, so the box shows the value from the form's first reading
        // of the row.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE Clients SET Active = ? WHERE ClientID = 1"), {stored});
        ScriptedMessages messages;
        auto form = OpenForm();
        QCOMPARE(form->findChild<QCheckBox*>(QStringLiteral("chkActive"))->isChecked(), ticked);
        QVERIFY(messages.Shown().isEmpty());
    }

private:
    // Handles the two kinds of text box only; for any other widget, such as chkActive, the second
    // cast gives null and is used unchecked. It sits outside the private slots because it is a
    // helper and not a test.
    static QString ControlTextOf(QWidget* w)
    {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    }
};

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// code moc generates for a Q_OBJECT class declared in a source file, so its name must follow the
// name of this file.
QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
