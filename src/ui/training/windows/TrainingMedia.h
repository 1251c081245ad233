#pragma once
// The real sound player, voice and pause of training. The player and the voice live in the module
// qorv_training_media, loaded on the first sound or word: the media and speech libraries stay out of
// the program's start.
#include <QStringList>

#include <memory>

#include "ui/training/TrainingServices.h"

class QLibrary;

namespace qorv {

// The module's file: the first of Paths that loads, kept loaded (the media back end's threads outlive
// any one player). Resolve() throws Exception, naming the module and why, when the module cannot be
// loaded or lacks the entry point.
class TMediaModule
{
public:
    explicit TMediaModule(QStringList Paths);
    ~TMediaModule();
    QFunctionPointer Resolve(const char *EntryPoint);

    // The program's module: looked for beside the program, then in the build's module folder.
    static TMediaModule &Program();

private:
    QStringList FPaths;
    QLibrary *FLibrary = nullptr;
};

// Plays sound files through the module (loaded on first use). A file that cannot be played ends the
// wait at once.
class TQtMediaPlayer : public IMediaPlayer
{
public:
    TQtMediaPlayer();
    ~TQtMediaPlayer() override;
    void Play(const QString &FileName, bool Wait) override;
    void Stop() override;

private:
    std::unique_ptr<IMediaPlayer> FPlayer;
};

// Speaks through the module (loaded on first use). Without a working engine nothing is spoken and
// speaking returns at once.
class TQtNarrator : public INarrator
{
public:
    TQtNarrator();
    ~TQtNarrator() override;
    void Speak(const QString &Text, bool Synchronous) override;

private:
    std::unique_ptr<INarrator> FVoice;
};

// Blocks the GUI thread; nothing else runs meanwhile.
class TThreadSleeper : public ISleeper
{
public:
    void Sleep(int Milliseconds) override;
};

} // namespace qorv
