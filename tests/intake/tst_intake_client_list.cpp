// The intake form's client list follows every move to the client shown, and
// lands on the right item after clients were added, renamed and deleted
// meanwhile: the list finds its items by key through a hash, which must
// never answer from the rows the list had before it changed. A change made
// at another workstation as this form saves is picked up at the next
// command; a move goes on from a client deleted elsewhere as from its place;
// a new client stands where the database's own order of names puts it. On
// the file database and on the MariaDB test server.
#include "forms/window/FormSetup.h"
#include "intake/IntakeFormFixture.h"
#include "platform/system/Pause.h"
#include "rules/Formatting.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

const QString kAdams = QStringLiteral("012345678");
const QString kBaker = QStringLiteral("223456789");
const QString kClark = QStringLiteral("323456789");
const QString kAaron = QStringLiteral("111223333");
const QString kOkafor = QStringLiteral("445566778");

QString ShippedDataWithClients()
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read data.sql");
    return QString::fromUtf8(shipped.readAll())
        + QStringLiteral("\nINSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('012345678', 1, 'Ann', 'Adams', 'F');\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('223456789', 2, 'Bob', 'Baker', 'M');\n"
                         "INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES ('323456789', 1, 'Cy', 'Clark', 'M');\n");
}

} // namespace

class TestIntakeClientList : public QObject {
    Q_OBJECT

public:
    explicit TestIntakeClientList(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    std::unique_ptr<TestFolder> m_folder;
    QString m_connect;

    bool OnServer() const { return m_backend == QLatin1String("mariadb"); }

    // The list's item, the header and the tab all show the same client.
    static void ExpectClient(frmIntake* form, const QString& ssn, const QString& listed)
    {
        QComboBox* list = List(form, "cboClients");
        QCOMPARE(TestSession().gCurrentSocSecNo, ssn);
        QCOMPARE(list->currentText(), listed);
        QCOMPARE(list->currentData().toLongLong(), ssn.toLongLong());
        QCOMPARE(Box(form, "txtSSN")->text(), FormatSSN(ssn));
        QCOMPARE(Box(form, "txtLastName")->text() + QStringLiteral(", ") + Box(form, "txtFirstName")->text(), listed);
    }

    // Another workstation's change of the clients.
    void Elsewhere(const QString& sql, const QVariantList& values)
    {
        Connection other;
        other.Open(m_connect);
        other.Execute(sql, values);
    }

    // Every client's key in the order the database lists them by name.
    QStringList DatabaseOrder()
    {
        Connection other;
        other.Open(m_connect);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT SocSecNo FROM Intake ORDER BY LastName, FirstName"), other, adOpenStatic, adLockReadOnly);
        QStringList keys;
        for (; !rs.Eof(); rs.MoveNext())
            keys << rs.Value(0).toString();
        return keys;
    }

    static QStringList ListedKeys(frmIntake* form)
    {
        QComboBox* list = List(form, "cboClients");
        QStringList keys;
        for (int row = 0; row < list->count(); ++row)
            keys << QStringLiteral("%1").arg(list->itemData(row).toLongLong(), 9, 10, QLatin1Char('0'));
        return keys;
    }

    // Typed as a keyboard of the user's language types it, letters beyond
    // A-Z too (each key's text as the window system hands it).
    static void TypeAnyLetters(QWidget* form, const char* name, const QString& text)
    {
        Type(form, name, QString());
        QLineEdit* box = Box(form, name);
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(box, &release);
        }
        QCOMPARE(box->text(), text);
    }

    // A client added on the Client Information tab: the list is filled again.
    static void AddClient(frmIntake* form, const QString& ssn, const QString& first, const QString& last)
    {
        Command(form, "mnuNew");
        Type(form, "txtSocSecNo", ssn);
        Choose(form, "cboStatusID", QStringLiteral("New Client"));
        Type(form, "txtFirstName", first);
        TypeAnyLetters(form, "txtLastName", last);
        Choose(form, "cboSex", QStringLiteral("Male"));
        Command(form, "mnuSave");
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
    }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        PrepareIntakeFolder(m_folder);
        m_connect = FixtureConnection(m_backend, QStringLiteral("intake_client_list"), ShippedDataWithClients(), *m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenIntakeDatabasesOn(*m_folder, m_connect, OnServer() ? 5 : 2, 1);
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
    }

    void cleanup() { CloseIntakeDatabases(m_folder); }

    void movesLandOnTheRightClientAfterTheListChanged()
    {
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        GoTo(form.get(), 1);
        ExpectClient(form.get(), kAdams, QStringLiteral("Adams, Ann"));
        Command(form.get(), "mnuNavigateRecord_3");
        ExpectClient(form.get(), kBaker, QStringLiteral("Baker, Bob"));

        // Baker is deleted and Clark renamed at another workstation; a client
        // added here fills the list again, every row in a new place.
        Elsewhere(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {kBaker});
        Elsewhere(QStringLiteral("UPDATE Intake SET LastName = ? WHERE SocSecNo = ?"), {QStringLiteral("Able"), kClark});
        AddClient(form.get(), kAaron, QStringLiteral("Al"), QStringLiteral("Aaron"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(List(form.get(), "cboClients")->count(), 3);
        ExpectClient(form.get(), kAaron, QStringLiteral("Aaron, Al"));

        // Each move, forward and back, shows one client everywhere.
        const std::pair<QString, QString> order[] = {{kAaron, QStringLiteral("Aaron, Al")},
                                                     {kClark, QStringLiteral("Able, Cy")},
                                                     {kAdams, QStringLiteral("Adams, Ann")}};
        for (int i = 1; i < 3; ++i) {
            Command(form.get(), "mnuNavigateRecord_3");
            ExpectClient(form.get(), order[i].first, order[i].second);
        }
        for (int i = 1; i >= 0; --i) {
            Command(form.get(), "mnuNavigateRecord_2");
            ExpectClient(form.get(), order[i].first, order[i].second);
        }

        // Type-ahead in the list makes the typed client current on every tab.
        QComboBox* list = List(form.get(), "cboClients");
        list->setFocus();
        QTest::keyClicks(list, QStringLiteral("ad"));
        ExpectClient(form.get(), kAdams, QStringLiteral("Adams, Ann"));
        Command(form.get(), "mnuNavigateRecord_2");
        ExpectClient(form.get(), kClark, QStringLiteral("Able, Cy"));

        // The form shown again finds the current client in the list.
        form->hide();
        form->show();
        ExpectClient(form.get(), kClark, QStringLiteral("Able, Cy"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // Another workstation adds a client after this form's command and
    // before its save is stored: the save counts only its own change, so
    // the next command reads the clients again and Last reaches that client.
    void aChangeElsewhereAsThisFormSavesIsPickedUp_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("lastName");  // typed on the client tab
        QTest::addColumn<int>("count");
        QTest::newRow("a client renamed here") << false << "Adams-Okafor" << 4;
        QTest::newRow("the name's letter case changed here") << false << "ADAMS" << 4;
        QTest::newRow("a client added here") << true << "Aaron" << 5;
    }
    void aChangeElsewhereAsThisFormSavesIsPickedUp()
    {
        QFETCH(bool, adding);
        QFETCH(QString, lastName);
        QFETCH(int, count);
        ScriptedMessages messages;
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        GoTo(form.get(), 1);
        Command(form.get(), adding ? "mnuNew" : "mnuModify");
        if (adding) {
            Type(form.get(), "txtSocSecNo", kAaron);
            Choose(form.get(), "cboStatusID", QStringLiteral("New Client"));
            Type(form.get(), "txtFirstName", QStringLiteral("Al"));
            Choose(form.get(), "cboSex", QStringLiteral("Male"));
        }
        Type(form.get(), "txtLastName", lastName);
        Elsewhere(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                 "VALUES ('987654321', 1, 'Zoe', 'Zimmermann-Oyelaran', 'F')"),
                  {});
        Command(form.get(), "mnuSave");
        QCOMPARE(gRecordMode[1], int(ModeBrowse));
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), lastName);

        Command(form.get(), "mnuNavigateRecord_4");
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), QStringLiteral("Zimmermann-Oyelaran"));
        QCOMPARE(gRecordCount[1], count);
        QCOMPARE(gRecordPosition[1], count);
        QCOMPARE(List(form.get(), "cboClients")->count(), count);
        QCOMPARE(ListedKeys(form.get()), DatabaseOrder());
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // The client shown is deleted at another workstation; the next move
    // goes on from its place: Next shows the client that followed it,
    // Previous the one before, and the status bar counts the clients there.
    void aMoveFromAClientDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<int>("position");
        QTest::newRow("next, from between two") << kBaker << "mnuNavigateRecord_3" << "Clark" << 2;
        QTest::newRow("previous, from between two") << kClark << "mnuNavigateRecord_2" << "Baker" << 2;
        QTest::newRow("next, from the first") << kAdams << "mnuNavigateRecord_3" << "Baker" << 1;
        QTest::newRow("previous, from the last") << kOkafor << "mnuNavigateRecord_2" << "Clark" << 3;
    }
    void aMoveFromAClientDeletedElsewhere()
    {
        QFETCH(QString, shown);
        QFETCH(QString, item);
        QFETCH(QString, lastName);
        QFETCH(int, position);
        ScriptedMessages messages;
        Elsewhere(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                                 "VALUES (?, 1, 'Chidi', 'Okafor', 'M')"),
                  {kOkafor});
        TestSession().gCurrentSocSecNo = shown;
        auto form = OpenIntakeForm();
        GoTo(form.get(), 1);
        QCOMPARE(gRecordCount[1], 4);
        Elsewhere(QStringLiteral("DELETE FROM Intake WHERE SocSecNo = ?"), {shown});

        Command(form.get(), qPrintable(item));
        QCOMPARE(Box(form.get(), "txtClientLastName")->text(), lastName);
        QCOMPARE(gRecordCount[1], 3);
        QCOMPARE(gRecordPosition[1], position);
        QCOMPARE(StatusPanelText(form.get(), 1), QStringLiteral("Record %1 of 3").arg(position));
        QCOMPARE(List(form.get(), "cboClients")->currentText().section(u',', 0, 0), lastName);
        QCOMPARE(List(form.get(), "cboClients")->count(), 3);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }

    // A new client whose name the two databases order apart from a plain
    // compare without regard to case (SQLite folds only A-Z; MariaDB folds
    // accents too) stands where the database lists it, in the rows and in
    // the list, and Next shows the client the database lists after it.
    void aNewClientStandsWhereTheDatabaseListsIt_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("C with cedilla") << QStringLiteral("Emre") << QStringLiteral("\u00c7elik");
        QTest::newRow("N with tilde, capital") << QStringLiteral("Bea") << QStringLiteral("\u00d1\u00fa\u00f1ez");
        QTest::newRow("O with stroke, capital") << QStringLiteral("Lars") << QStringLiteral("\u00d8vergaard");
        QTest::newRow("plain, beside accented ones") << QStringLiteral("Ola") << QStringLiteral("Nygaard");
    }
    void aNewClientStandsWhereTheDatabaseListsIt()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        ScriptedMessages messages;
        const std::pair<QString, QString> others[] = {{QStringLiteral("\u00f8rsted"), QStringLiteral("Ida")},
                                                      {QStringLiteral("\u00f1and\u00fa"), QStringLiteral("Pia")},
                                                      {QStringLiteral("Nunez"), QStringLiteral("Ana")},
                                                      {QStringLiteral("celik"), QStringLiteral("Can")},
                                                      {QStringLiteral("Zimmermann-Oyelaran"), QStringLiteral("Zoe")}};
        int number = 401000001;
        for (const auto& [otherLast, otherFirst] : others)
            Elsewhere(QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) VALUES (?, 1, ?, ?, 'F')"),
                      {QString::number(number++), otherFirst, otherLast});
        TestSession().gCurrentSocSecNo = kAdams;
        auto form = OpenIntakeForm();
        GoTo(form.get(), 1);
        AddClient(form.get(), kAaron, first, last);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));

        const QStringList order = DatabaseOrder();
        const int at = static_cast<int>(order.indexOf(kAaron));
        QVERIFY(at >= 0);
        QCOMPARE(ListedKeys(form.get()), order);
        QCOMPARE(gRecordPosition[1], at + 1);
        QCOMPARE(gRecordCount[1], order.size());
        QCOMPARE(List(form.get(), "cboClients")->currentText(), last + QStringLiteral(", ") + first);
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the form and its list to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty() && QDir().mkpath(shot)) {
            const QString name = shot + QStringLiteral("/frmIntake-%1-%2").arg(m_backend, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
            form->grab().save(name + QStringLiteral(".png"));
            QComboBox* list = List(form.get(), "cboClients");
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            list->view()->window()->grab().save(name + QStringLiteral("-list.png"));
            list->hidePopup();
        }
        if (at + 1 < order.size()) {
            Command(form.get(), "mnuNavigateRecord_3");
            QCOMPARE(Box(form.get(), "txtSSN")->text(), FormatSSN(order[at + 1]));
            QCOMPARE(gRecordPosition[1], at + 2);
        }
        if (at > 0) {
            Command(form.get(), "mnuNavigateRecord_1");
            for (int i = 0; i < at - 1; ++i)
                Command(form.get(), "mnuNavigateRecord_3");
            QCOMPARE(Box(form.get(), "txtSSN")->text(), FormatSSN(order[at - 1]));
            Command(form.get(), "mnuNavigateRecord_3");
            QCOMPARE(Box(form.get(), "txtSSN")->text(), FormatSSN(kAaron));
        }
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestIntakeClientList)
#include "tst_intake_client_list.moc"
