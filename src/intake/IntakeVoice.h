#pragma once

#include <QString>
#include <functional>
#include <memory>

// The speech of the intake form's tab names: the four things the form asks
// of a speech engine.
class IntakeVoice {
public:
    virtual ~IntakeVoice() = default;
    virtual void Speak(const QString& text) = 0;
    virtual bool IsSpeaking() const = 0;
    virtual void Stop() = 0;
};

// Makes the voice; nullptr when the machine has no speech engine. The
// default uses Qt TextToSpeech; tests put their own in.
using IntakeVoiceFactory = std::function<std::unique_ptr<IntakeVoice>()>;
extern IntakeVoiceFactory gMakeIntakeVoice;
