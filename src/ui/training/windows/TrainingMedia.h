#pragma once
// The real sound player, voice and pause of training.
#include <QObject>

#include <memory>

#include "ui/training/TrainingServices.h"

class QAudioOutput;
class QMediaPlayer;
class QTextToSpeech;

namespace qorv {

// Plays sound files through QtMultimedia (made on first use). A file that cannot be played ends the
// wait at once.
class TQtMediaPlayer : public IMediaPlayer
{
public:
    TQtMediaPlayer();
    ~TQtMediaPlayer() override;
    void Play(const QString &FileName, bool Wait) override;
    void Stop() override;

private:
    std::unique_ptr<QMediaPlayer> FPlayer;
    std::unique_ptr<QAudioOutput> FOutput;
};

// Speaks through QTextToSpeech with the flite engine (the default engine when flite is missing),
// made on first use. Without a working engine nothing is spoken and speaking returns at once.
class TQtNarrator : public INarrator
{
public:
    TQtNarrator();
    ~TQtNarrator() override;
    void Speak(const QString &Text, bool Synchronous) override;

private:
    std::unique_ptr<QTextToSpeech> FVoice;
};

// Blocks the GUI thread; nothing else runs meanwhile.
class TThreadSleeper : public ISleeper
{
public:
    void Sleep(int Milliseconds) override;
};

} // namespace qorv
