// Every data form of the program, loaded over the shipped databases on SQLite
// and on the MariaDB server: its bindings name controls it has and columns of
// its record sets, and every field rule of the control database for it names
// one of its controls.
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "forms/ControlKinds.h"
#include "forms/RecordForm.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/Cipher.h"
#include "services/ProgramTerminated.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/IntakeRecordsets.h"
#include "state/ProgramIdentity.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace platform;

namespace {

// A client, so every form has a row to show (the shipped user 1 is signed in).
const char* kRows = R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) VALUES ('111223333', 'Ann', 'Adams', 1, #01/02/2020#);
)sql";

// The data forms among the registered screens (made once to see which are).
QStringList DataForms()
{
    QStringList forms;
    for (const QString& name : ScreenRegistry::Names()) {
        try {
            QWidget* screen = ScreenRegistry::Load(name);
            if (qobject_cast<RecordForm*>(screen))
                forms << name;
        } catch (const ProgramTerminated&) {
        }
        ScreenRegistry::Unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return forms;
}

} // namespace

class TestEveryForm : public QObject {
    Q_OBJECT

public:
    explicit TestEveryForm(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;
    QStringList m_forms;

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder.Path();
        gExeName = QStringLiteral("Intake");
        const QString data = FixtureConnection(m_backend, QStringLiteral("everyform_data"), ShippedStatements("data.sql") + QString::fromUtf8(kRows),
                                               m_folder);
        if (data.isEmpty())
            QSKIP("no MariaDB test server");
        gDataConnect = data;
        SetSQLGlobals();
        OpenDataConnection(data);
        const QString control = FixtureConnection(m_backend, QStringLiteral("everyform_control"), ControlStatements(),
                                                  m_folder);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(control);
        gUserAccess = {9, 0};
        gUserID = 1;
        gUserFullName = QStringLiteral("Ada Admin");
        gCurrentSocSecNo.clear();
        // Which screens are data forms; making some of the others closes the
        // databases, which are opened again after.
        RegisterScreens();
        {
            ScriptedMessages messages;
            m_forms = DataForms();
        }
        OpenDataConnection(data);
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(control);
    }

    void cleanupTestCase()
    {
        UnloadScreens();
        CloseIntakeRecordsets();
        gDataConnection.reset();
        gControlDB.reset();
    }

    void forms_data()
    {
        QTest::addColumn<QString>("form");
        const QStringList& forms = m_forms;
        // The forms of today at least: a new data form joins by registering.
        for (const char* known : {"frmIntake", "frmPassword", "frmUsers"})
            QVERIFY2(forms.contains(QString::fromLatin1(known)), known);
        for (const QString& form : forms)
            QTest::newRow(qPrintable(form)) << form;
    }
    void forms()
    {
        QFETCH(QString, form);
        ScriptedMessages messages;
        auto* screen = qobject_cast<RecordForm*>(ScreenRegistry::Load(form));
        QVERIFY(screen);
        try {
            screen->Form_Load();
        } catch (const ProgramTerminated&) {
            QFAIL(qPrintable(QStringLiteral("the form did not load: ") + messages.Prompts().join(u'\n')));
        }
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'\n')));
        const QStringList problems = screen->BindingProblems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // Every field rule of the form names one of its controls.
        QSet<QString> controls;
        for (QWidget* w : screen->findChildren<QWidget*>())
            controls.insert(RuleName(w));
        Recordset rules;
        rules.Open(QStringLiteral("SELECT FieldName FROM FormFieldsDisabled WHERE FormName = ?"), *gControlDB,
                   adOpenForwardOnly, adLockReadOnly, {form});
        QStringList strays;
        for (; !rules.Eof(); rules.MoveNext())
            if (const QString name = rules.Value(0).toString(); !controls.contains(name))
                strays << name;
        QVERIFY2(strays.isEmpty(), qPrintable(form + QStringLiteral(": rules for no control: ") + strays.join(u' ')));

        ScreenRegistry::Unload(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestEveryForm)

#include "tst_every_form.moc"
