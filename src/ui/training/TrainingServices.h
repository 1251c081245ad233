#pragma once
// What training needs from outside the program: the sound player, the speech voice and the pause.
// The windows give the real ones; tests give fakes.
#include <QString>

namespace qorv {

// Plays sound files (the main window's hidden media player).
class IMediaPlayer
{
public:
    virtual ~IMediaPlayer() = default;
    // Plays the file; with Wait, returns only when it has ended (events keep running meanwhile).
    virtual void Play(const QString &FileName, bool Wait) = 0;
    virtual void Stop() = 0;
};

// Speaks narration.
class INarrator
{
public:
    virtual ~INarrator() = default;
    // Synchronous: returns when the text has been spoken (events keep running meanwhile);
    // otherwise at once while speaking goes on.
    virtual void Speak(const QString &Text, bool Synchronous) = 0;
};

// Blocks the GUI thread: a macro's Delay and the pause after a pressed button.
class ISleeper
{
public:
    virtual ~ISleeper() = default;
    virtual void Sleep(int Milliseconds) = 0;
};

// What the panel fronts call while a macro is recorded (the LCD lines ask here too). The training
// controller implements it.
class IFrontRecording
{
public:
    virtual ~IFrontRecording() = default;
    // True while a macro is open in the recorder.
    virtual bool Recording() const = 0;
    // A click on a front button, an LED or an LCD line, recorded as a command.
    virtual void RecordButton(const QString &Name, const QString &Caption) = 0;
    virtual void RecordLed(const QString &Name, bool Blinking) = 0;
    // Line 1 or 2; asks for the message to show.
    virtual void RecordDisplayLine(int Line, const QString &LabelName) = 0;
};

} // namespace qorv
