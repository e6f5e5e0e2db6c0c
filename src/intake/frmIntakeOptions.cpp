// Client Intake's Tools options (the tab stops on locked fields, the
// spoken tab names) and its fixed and lookup lists.
#include "intake/frmIntake.h"

#include "databases/UserOptions.h"
#include "forms/controls/SelectionLists.h"
#include "forms/fields/FieldRules.h"
#include "forms/window/DataControls.h"
#include "forms/window/FormSetup.h"
#include "forms/window/SetToolBar.h"
#include "intake/IntakeVoice.h"
#include "intake/frmIntakeData.h"
#include "rules/JobHours.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QComboBox>

void frmIntake::ApplyTabStopOption(bool tabStop)
{
    const int tab = CurrentTab();
    const qint16 mode = RecordModeOf(tab);
    // Taken before the fields are set again, so the toolbar is restored from the state the user
    // left, not from what that call leaves behind.
    const bool changed = DataChangedOf();
    EnableDisableFormFields(this, mode == ModeModify || mode == ModeNew, tab, tabStop);
    if (changed)
        UpdateToolBar(this, true, tab);  // the pending edit stays pending
}

// ---------------------------------------------------------------- voice

void frmIntake::Speak(const QString& text)
{
    if (!m_voiceOn || !m_voice)
        return;
    // Speech still running is cut off, so the newest text is heard at once.
    if (m_voice->IsSpeaking())
        m_voice->Stop();
    m_voice->Speak(text);
}

void frmIntake::InitVoice(bool on)
{
    if (!on) {
        if (m_voice)
            m_voice->Stop();
        m_voice.reset();
        return;
    }
    // No factory and a factory that returns nothing are handled alike: both reach the message
    // below.
    m_voice = gMakeIntakeVoice ? gMakeIntakeVoice() : nullptr;
    if (m_voice) {
        m_voice->Speak(QStringLiteral("Text-to-Speech has been turned on for Intake Tabs"));
        return;
    }
    QApplication::beep();
    ShowMessage(SpeechMissingMessage(), vbOKOnly | vbExclamation);
    // Makes the same option call as mnuVoice_Click again, and m_voiceOn takes its result, so the
    // flag follows the menu after the failure.
    m_voiceOn = rtnSetOption(Menu(QStringLiteral("mnuVoice")), QStringLiteral("Opt1"));
}

void frmIntake::mnuVoice_Click(int index)
{
    if (index != 0 || IsCommandRunning())
        return;
    // Set before InitVoice, which may assign m_voiceOn again when no engine is found; in the other
    // order that later value would be lost.
    m_voiceOn = rtnSetOption(Menu(QStringLiteral("mnuVoice")), QStringLiteral("Opt1"));
    InitVoice(m_voiceOn);
}

QString frmIntake::SpeechMissingMessage()
{
    // The speech engines of this platform, named where the user can act on them.
    return QStringLiteral("A speech engine (flite or speech-dispatcher) must be installed in order ")
        + QStringLiteral("to use this feature.  Please contact Technical Support to install ")
        + QStringLiteral("this feature.");
}

void frmIntake::FillLists()
{
    // Lives until the function returns, so every clearing, adding and selecting below happens
    // under the hold.
    BrowseModeHold hold(RecordState(), CurrentTab());
    auto fixed = [this](const char* name, const QList<std::pair<QString, int>>& items) {
        auto* list = findChild<QComboBox*>(QString::fromLatin1(name));
        // The name is looked up at run time, so a misspelt one leaves its list unfilled without an
        // error.
        if (!list)
            return;  // that tab does not show the list
        list->clear();
        for (const auto& [text, value] : items)
            list->addItem(text, value);
        // Qt selects the first item added to an empty combo box, so without this line the form
        // would show a choice nobody made.
        list->setCurrentIndex(-1);
    };
    auto lookup = [this](const IntakeLookup& entry) {
        auto* list = findChild<QComboBox*>(entry.control);
        if (!list)
            return;
        LoadComboBox(CurrentSession(), list, entry.sql, entry.keyColumn, entry.textColumn);
        list->setCurrentIndex(-1);
    };
    fixed("cboStatusID", {{QStringLiteral("New Client"), 1}, {QStringLiteral("Re-Serve Client"), 2}});
    fixed("cboSex", {{QStringLiteral("Male"), 77}, {QStringLiteral("Female"), 70}});
    fixed("cboSalaryRate", SalaryRateItems());
    fixed("cboLocation", {{QStringLiteral("Home Computer"), 1}, {QStringLiteral("Work Computer"), 2}});
    // Runs one statement for each lookup whose box exists; a box that is not found costs no query.
    for (const IntakeLookup& list : IntakeLookups())
        lookup(list);
}

