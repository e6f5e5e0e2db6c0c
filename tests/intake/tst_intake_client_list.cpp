// The intake form's client list follows every move to the client shown, and
// lands on the right item after clients were added, renamed and deleted
// meanwhile: the list finds its items by key through a hash, which must
// never answer from the rows the list had before it changed. On the file
// database and on the MariaDB test server.
#include "intake/IntakeFormFixture.h"
#include "platform/system/Pause.h"
#include "rules/Formatting.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

const QString kAdams = QStringLiteral("012345678");
const QString kBaker = QStringLiteral("223456789");
const QString kClark = QStringLiteral("323456789");
const QString kAaron = QStringLiteral("111223333");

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
        QCOMPARE(gCurrentSocSecNo, ssn);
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

    // A client added on the Client Information tab: the list is filled again.
    static void AddClient(frmIntake* form, const QString& ssn, const QString& first, const QString& last)
    {
        Command(form, "mnuNew");
        Type(form, "txtSocSecNo", ssn);
        Choose(form, "cboStatusID", QStringLiteral("New Client"));
        Type(form, "txtFirstName", first);
        Type(form, "txtLastName", last);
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
        gCurrentSocSecNo = kAdams;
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
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestIntakeClientList)
#include "tst_intake_client_list.moc"
