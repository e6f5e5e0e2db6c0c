// What the typed boxes of a data form accept, driven through a small form on
// the record-form template: keys in the boxes, dates, numbers and phones that
// are checked before they are stored, pasted line breaks, and the form's
// shortcuts inside its boxes. Storing is checked on SQLite and, when the test
// server runs, on MariaDB.
#include "state/FormState.h"
#include "state/MessageState.h"
#include "forms/RecordForm.h"
#include "forms/SetToolBar.h"
#include "platform/data/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace platform;

namespace {

const QString kFixture = QStringLiteral(
    "CREATE TABLE Clients (ClientID LONG NOT NULL, LastName TEXT(30), Address TEXT(50), BirthDate DATETIME,\n"
    "  HomePhone TEXT(15), Amount CURRENCY, Visits LONG, Notes MEMO, CONSTRAINT PK_Clients PRIMARY KEY (ClientID));\n"
    "INSERT INTO Clients (ClientID, LastName, Address, BirthDate, HomePhone, Amount, Visits, Notes)"
    " VALUES (1, 'Adams', '1 Elm St', #01/02/1970#, '5551234567', 25.5, 3, 'first visit');\n");

// The boxes' rules: the last name is required, the others optional.
const char* const kRules[][3] = {
    {"txtClientID", "3", "Client Number"}, {"txtLastName", "0", "Last Name"}, {"txtAddress", "4", "Address"},
    {"txtBirthDate", "4", "Birth Date"},   {"txtHomePhone", "4", "Home Phone"}, {"txtAmount", "4", "Amount"},
    {"txtVisits", "4", "Visits"},          {"txtNotes", "4", "Notes"},         {"txtAfterNotes", "4", "After Notes"},
};

constexpr int kEditingMask = 28344;  // modify, new, save, cancel, delete, print, moves, search, return

class frmTestBoxes : public RecordForm {
public:
    frmTestBoxes() : RecordForm(QStringLiteral("frmTestBoxes"), QStringLiteral("Test Boxes"))
    {
        auto* page = new QWidget(this);
        auto* layout = new QFormLayout(page);
        for (const char* name : {"txtClientID", "txtLastName", "txtAddress", "txtBirthDate", "txtHomePhone", "txtAmount",
                                 "txtVisits"}) {
            auto* edit = new QLineEdit(page);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addRow(QString::fromLatin1(name), edit);
        }
        Edit("txtAmount")->setAlignment(Qt::AlignRight);
        auto* notes = new QPlainTextEdit(page);
        notes->setObjectName(QStringLiteral("txtNotes"));
        notes->setTabChangesFocus(true);
        layout->addRow(QStringLiteral("txtNotes"), notes);
        auto* last = new QLineEdit(page);  // where Enter from the notes goes
        last->setObjectName(QStringLiteral("txtAfterNotes"));
        layout->addRow(QStringLiteral("after"), last);
        setCentralWidget(page);

        SetToolbarMask(kEditingMask);
        SetQuery(0, QStringLiteral("SELECT ClientID, LastName, Address, BirthDate, HomePhone, Amount, Visits, Notes "
                                   "FROM Clients ORDER BY LastName"));
        SetGeneratedKey(0, QStringLiteral("Clients"), QStringLiteral("ClientID"));
        Bind(0, QStringLiteral("txtClientID"), QStringLiteral("ClientID"));
        Bind(0, QStringLiteral("txtLastName"), QStringLiteral("LastName"));
        Bind(0, QStringLiteral("txtAddress"), QStringLiteral("Address"));
        Bind(0, QStringLiteral("txtBirthDate"), QStringLiteral("BirthDate"), FieldKind::Date);
        Bind(0, QStringLiteral("txtHomePhone"), QStringLiteral("HomePhone"), FieldKind::Phone);
        Bind(0, QStringLiteral("txtAmount"), QStringLiteral("Amount"), FieldKind::Number);
        Bind(0, QStringLiteral("txtVisits"), QStringLiteral("Visits"), FieldKind::Number);
        Bind(0, QStringLiteral("txtNotes"), QStringLiteral("Notes"));
        SetFirstField(QStringLiteral("txtLastName"));
    }

    QLineEdit* Edit(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPlainTextEdit* Notes() { return findChild<QPlainTextEdit*>(QStringLiteral("txtNotes")); }
    QWidget* Box(const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); }
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Trigger(const char* item) { Menu(QString::fromLatin1(item))->trigger(); }
    int Mode() const { return gRecordMode[0]; }
};

void AddBackendRows(const std::function<void(const QString& backend, const QByteArray& suffix)>& rows)
{
    rows(QStringLiteral("sqlite"), QByteArray());
    rows(QStringLiteral("mariadb"), QByteArrayLiteral(" (server)"));
}

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // The data database on the named engine; false when it is not available.
    bool OpenData(const QString& backend)
    {
        const QString connect = FixtureConnection(backend, QStringLiteral("boxes_test"), kFixture, *m_folder);
        if (connect.isEmpty())
            return false;
        gDataConnect = connect;
        gDatabaseType = backend == QLatin1String("mariadb") ? 5 : 2;
        OpenDataConnection(connect);
        return true;
    }
    QVariant Column(long id, const QString& column)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Clients WHERE ClientID = ?"), *gDataConnection, adOpenStatic,
                adLockReadOnly, {static_cast<qlonglong>(id)});
        return rs.Eof() ? QVariant() : rs.Value(column);
    }
    std::unique_ptr<frmTestBoxes> OpenForm()
    {
        auto form = std::make_unique<frmTestBoxes>();
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active");
        return form;
    }
    // The form opened on the row of Adams, in modify mode.
    std::unique_ptr<frmTestBoxes> ModifyAdams()
    {
        auto form = OpenForm();
        form->Trigger("mnuModify");
        if (form->Mode() != ModeModify)
            qWarning("not in modify mode");
        return form;
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        OpenControlFile(*m_folder);
        int sequence = 0;
        for (const auto& rule : kRules)
            gControlDB->Execute(QStringLiteral("INSERT INTO FormFieldsDisabled (FormName, FieldName, DisableOn, TabNumber, "
                                               "FieldSize, FieldSequence, Description) VALUES ('frmTestBoxes', ?, ?, 0, ?, ?, ?)"),
                                {QString::fromLatin1(rule[0]), QString::fromLatin1(rule[1]).toInt(),
                                 qstrcmp(rule[0], "txtLastName") == 0 || qstrcmp(rule[0], "txtAddress") == 0 ? QVariant(50)
                                                                                                             : QVariant(),
                                 sequence++, QString::fromLatin1(rule[2])});
        ResetFormState();
    }

    void cleanup()
    {
        UnloadScreens();
        gDataConnection.reset();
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
        ScriptedMessages messages;
        auto form = ModifyAdams();
        QWidget* w = form->Box(box.toLatin1().constData());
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
            QTextCursor cursor = lines->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            lines->setTextCursor(cursor);
        }
        QTest::keyClick(w, Qt::Key_Backspace);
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
        QCOMPARE(QApplication::focusWidget(), form->Edit("txtBirthDate"));
        QCOMPARE(form->Edit("txtBirthDate")->text(), typed);

        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), (QStringList{message, message}));
        QTest::keyClick(form->Edit("txtBirthDate"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(), (QStringList{message, message, message}));
        QCOMPARE(form->Mode(), int(ModeModify));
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
            QTest::newRow("emptied" + suffix) << backend << QString() << QDate();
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
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(form->Mode(), int(ModeBrowse));
        const QVariant value = Column(1, QStringLiteral("BirthDate"));
        QCOMPARE(value.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(value.toDate(), stored);
    }

    // A number box takes a number or says that it is not one, and refuses an
    // amount its column cannot hold.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow("exponent" + suffix) << backend << "txtAmount" << "1e3"
                                               << "'1e3' is not a number\r\nPlease enter a number for the Amount"
                                               << "Amount" << 25.5;
            QTest::newRow("letters" + suffix) << backend << "txtVisits" << "abc"
                                              << "'abc' is not a number\r\nPlease enter a number for the Visits"
                                              << "Visits" << 3.0;
            QTest::newRow("two points" + suffix) << backend << "txtAmount" << "1.2.3"
                                                 << "'1.2.3' is not a number\r\nPlease enter a number for the Amount"
                                                 << "Amount" << 25.5;
            QTest::newRow("beyond currency" + suffix)
                << backend << "txtAmount" << "1000000000000000"
                << "'1000000000000000' is too large for the Amount\r\nPlease enter a number from "
                   "-922,337,203,685,477.00 to 922,337,203,685,477.00"
                << "Amount" << 25.5;
            QTest::newRow("beyond long" + suffix)
                << backend << "txtVisits" << "3000000000"
                << "'3000000000' is too large for the Visits\r\nPlease enter a number from -2,147,483,648 to 2,147,483,647"
                << "Visits" << 3.0;
            QTest::newRow("money" + suffix) << backend << "txtAmount" << "$1,234.50" << "" << "Amount" << 1234.5;
            QTest::newRow("accounting negative" + suffix) << backend << "txtAmount" << "($5.25)" << "" << "Amount" << -5.25;
            QTest::newRow("large amount" + suffix) << backend << "txtAmount" << "99999999999" << "" << "Amount" << 99999999999.0;
            QTest::newRow("empty is 0" + suffix) << backend << "txtVisits" << "" << "" << "Visits" << 0.0;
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
        form->Edit("txtLastName")->setFocus();
        form->Trigger("mnuSave");
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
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
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        AddBackendRows([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow("letters in the number" + suffix)
                << backend << "555-CALL-NOW"
                << "'555-CALL-NOW' is not a phone number.\r\nPlease enter the phone number in digits, such as (555) 123-4567."
                << "5551234567" << "555-CALL-NOW";
            QTest::newRow("no digits" + suffix)
                << backend << "abc"
                << "'abc' is not a phone number.\r\nPlease enter the phone number in digits, such as (555) 123-4567."
                << "5551234567" << "abc";
            QTest::newRow("formatted" + suffix) << backend << "(916) 555-1234" << "" << "9165551234" << "(916) 555-1234";
            QTest::newRow("with extension" + suffix) << backend << "5551234x12" << "" << "555123412" << "555123412";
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
            QTest::newRow("address lines" + suffix) << backend << "txtAddress" << "12 Main St\nApt 4" << "12 Main St Apt 4";
            QTest::newRow("CR LF" + suffix) << backend << "txtAddress" << "12 Main St\r\nApt 4" << "12 Main St Apt 4";
            QTest::newRow("tab in a name" + suffix) << backend << "txtLastName" << "Smith\tJones" << "Smith Jones";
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
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        form->Trigger("mnuSave");
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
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
        notes->selectAll();
        QTest::keyClicks(notes, QStringLiteral("first"));
        QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(notes, QStringLiteral("second"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("first\nsecond"));
        QTest::keyClick(notes, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();  // the Tab that Enter sends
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
        messages.Answer(vbYes);
        auto form = ModifyAdams();
        QWidget* w = form->Box(box.toLatin1().constData());
        w->setFocus();
        QTest::keyClicks(w, QStringLiteral("xyz"));
        QVERIFY(gDataChanged);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                                            "Do you want to abandon the changes that you have made?")});
        QCOMPARE(form->Mode(), int(ModeBrowse));
        QCOMPARE(ControlTextOf(w), shown);
    }

private:
    static QString ControlTextOf(QWidget* w)
    {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
