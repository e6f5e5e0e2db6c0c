// The Tools menu of the client intake form: the voice that speaks a chosen
// tab's name (turned on and off, kept as an option, silenced by Return, told
// missing when the machine has no speech) and the tab-stop option.
#include "state/ProgramIdentity.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntake.h"
#include "platform/system/Pause.h"
#include "support/TestSupport.h"
#include "intake/IntakeFormFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace platform;
using namespace intake_test;

namespace {

// Three clients in the order of the list: Adams, Baker, Clark.
const QStringList kClients{
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, HomePhone) "
                   "VALUES ('012345678', 1, 'Ann', 'Adams', 'F', '8025551234')"),
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex, ZIP, HomePhone) "
                   "VALUES ('223456789', 2, 'Bob', 'Baker', 'M', '05401', '5551234')"),
    QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, FirstName, LastName, Sex) "
                   "VALUES ('323456789', 1, 'Cy', 'Clark', 'X')"),
};

// A speech engine that keeps what it was asked to say and how often to stop.
class FakeVoice : public IntakeVoice {
public:
    FakeVoice(QStringList* spoken, int* stops) : m_spoken(spoken), m_stops(stops) {}
    void Speak(const QString& text) override { m_spoken->append(text); }
    bool IsSpeaking() const override { return false; }
    void Stop() override { ++*m_stops; }

private:
    QStringList* m_spoken;
    int* m_stops;
};

} // namespace

class TestIntakeTools : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    QStringList m_spoken;
    int m_stops = 0;

    std::unique_ptr<frmIntake> Open() { return OpenIntakeForm(); }

private slots:
    void initTestCase() { SetPauseScale(0); }

    void init()
    {
        OpenIntakeDatabases(m_folder, kClients, 1);
        m_spoken.clear();
        m_stops = 0;
        gMakeIntakeVoice = [this] { return std::make_unique<FakeVoice>(&m_spoken, &m_stops); };
    }

    void cleanup() { CloseIntakeDatabases(m_folder); }

    void voiceSpeaksTheTabNames()
    {
        ScriptedMessages messages;
        auto form = Open();
        QAction* voice = form->Menu(QStringLiteral("mnuVoice"));
        QCOMPARE(voice->text(), QStringLiteral("&Enable Voice on Tab Selection"));
        voice->trigger();
        QCOMPARE(voice->text(), QStringLiteral("&Disable Voice on Tab Selection"));
        QCOMPARE(m_spoken, QStringList{QStringLiteral("Text-to-Speech has been turned on for Intake Tabs")});
        form->Menu(QStringLiteral("mnuTab_4"))->trigger();
        QCOMPARE(form->CurrentTab(), 4);
        QCOMPARE(m_spoken.last(), QStringLiteral("Income Tab"));
        QCOMPARE(Tabs(form.get())->toolTip(), QStringLiteral("Income Tab"));
        QVERIFY(gIniSettings.UOpt1);
        QVERIFY(!gIniSettings.UOpt0);  // the other option is untouched
        QVERIFY(messages.Shown().isEmpty());
    }

    // Return silences the voice, but not while it is held back by typing
    // the user keeps.
    void returnSilencesTheVoice()
    {
        ScriptedMessages messages;
        messages.Answer(vbNo).Answer(vbYes);
        auto form = Open();
        form->Menu(QStringLiteral("mnuVoice"))->trigger();
        GoTo(form.get(), 2);
        Command(form.get(), "mnuModify");
        Type(form.get(), "txtTypeWPM", QStringLiteral("45"));
        const int before = m_stops;
        Command(form.get(), "mnuReturn");  // kept: the form stays and speaks on
        QVERIFY(form->isVisible());
        QCOMPARE(m_stops, before);
        QVERIFY(form->VoiceOption());
        Command(form.get(), "mnuReturn");  // abandoned: the form goes, silent
        QVERIFY(!form->isVisible());
        QCOMPARE(m_stops, before + 1);
        QCOMPARE(messages.Shown().size(), 2);
    }

    void aStoredVoiceOptionSpeaksAtLoading()
    {
        gIniSettings.UOpt1 = true;
        ScriptedMessages messages;
        auto form = Open();
        QVERIFY(form->VoiceOption());
        QCOMPARE(m_spoken.value(0), QStringLiteral("Text-to-Speech has been turned on for Intake Tabs"));
        QCOMPARE(form->Menu(QStringLiteral("mnuVoice"))->text(), QStringLiteral("&Disable Voice on Tab Selection"));
        // A change refused by the edit lock still speaks the tab clicked.
        GoTo(form.get(), 2);
        Command(form.get(), "mnuModify");
        Tabs(form.get())->setCurrentIndex(8);
        QCOMPARE(m_spoken.last(), QStringLiteral("Technology Tab"));
        QCOMPARE(form->CurrentTab(), 2);
        form->Menu(QStringLiteral("mnuVoice"))->trigger();
        QVERIFY(!form->VoiceOption());
        QVERIFY(!gIniSettings.UOpt1);
    }

    void withoutSpeechTheVoiceOptionGoesOff()
    {
        gMakeIntakeVoice = [] { return std::unique_ptr<IntakeVoice>(); };
        ScriptedMessages messages;
        auto form = Open();
        QAction* voice = form->Menu(QStringLiteral("mnuVoice"));
        voice->trigger();
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral(
            "A speech engine (flite or speech-dispatcher) must be installed in order to use this feature.  "
            "Please contact Technical Support to install this feature.")});
        QCOMPARE(voice->text(), QStringLiteral("&Enable Voice on Tab Selection"));
        QVERIFY(!gIniSettings.UOpt1);
        QVERIFY(!form->VoiceOption());
    }

    void tabStopOption()
    {
        ScriptedMessages messages;
        auto form = Open();
        GoTo(form.get(), 1);
        QVERIFY(!(Box(form.get(), "txtFirstName")->focusPolicy() & Qt::TabFocus));
        form->Menu(QStringLiteral("mnuTabStop"))->trigger();
        QVERIFY(form->TabStopOption());
        QVERIFY(Box(form.get(), "txtFirstName")->focusPolicy() & Qt::TabFocus);
        QCOMPARE(form->Menu(QStringLiteral("mnuTabStop"))->text(), QStringLiteral("&Disable Tab Stop on Disabled Fields"));
        QVERIFY(gIniSettings.UOpt0);
    }
};

QTEST_MAIN(TestIntakeTools)
#include "tst_intake_tools.moc"
