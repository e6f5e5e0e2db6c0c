/*
 * Speaks text through Qt TextToSpeech behind the IntakeVoice interface, handing out a voice only
 * when an engine is listed and starts without error.
 */
#include "intake/IntakeVoice.h"

#include <QTextToSpeech>

namespace {

class QtVoice : public IntakeVoice {
public:
    QtVoice() : m_speech(std::make_unique<QTextToSpeech>()) {}
    bool Usable() const { return m_speech->state() != QTextToSpeech::Error; }
    void Speak(const QString& text) override { m_speech->say(text); }
    bool IsSpeaking() const override { return m_speech->state() == QTextToSpeech::Speaking; }
    void Stop() override { m_speech->stop(); }

private:
    std::unique_ptr<QTextToSpeech> m_speech;
};

std::unique_ptr<IntakeVoice> MakeQtVoice()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        return nullptr;
    auto voice = std::make_unique<QtVoice>();
    // A listed engine can still fail to start; the caller then gets nullptr, just as when none is
    // listed.
    if (!voice->Usable())
        return nullptr;
    return voice;
}

} // namespace

IntakeVoiceFactory gMakeIntakeVoice = MakeQtVoice;
