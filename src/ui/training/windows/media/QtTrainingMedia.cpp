// The real sound player and voice of training, in a module of their own (see TrainingMedia.h for
// the side that loads it).
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTextToSpeech>
#include <QUrl>

#include <memory>

#include "ui/training/TrainingServices.h"

namespace {

using qorv::IMediaPlayer;
using qorv::INarrator;

// Plays sound files; a file that cannot be played ends the wait at once.
class TQtMediaPlayerImpl : public IMediaPlayer
{
public:
    TQtMediaPlayerImpl() { FPlayer.setAudioOutput(&FOutput); }

    void Play(const QString &FileName, bool Wait) override
    {
        FPlayer.stop();
        if (!FPlayer.isAvailable())
            return;
        FPlayer.setSource(QUrl::fromLocalFile(FileName));
        if (!Wait) {
            FPlayer.play();
            return;
        }
        QEventLoop loop;
        auto ended = [&loop](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia)
                loop.quit();
        };
        QObject::connect(&FPlayer, &QMediaPlayer::mediaStatusChanged, &loop, ended);
        QObject::connect(&FPlayer, &QMediaPlayer::errorOccurred, &loop, [&loop] { loop.quit(); });
        QObject::connect(&FPlayer, &QMediaPlayer::playbackStateChanged, &loop, [&loop](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::StoppedState)
                loop.quit();
        });
        FPlayer.play();
        if (FPlayer.error() == QMediaPlayer::NoError && FPlayer.playbackState() == QMediaPlayer::PlayingState)
            loop.exec();
    }

    void Stop() override { FPlayer.stop(); }

private:
    QMediaPlayer FPlayer;
    QAudioOutput FOutput;
};

// Speaks with the flite engine (the platform's default engine when flite is missing). Without a
// working engine nothing is spoken and speaking returns at once.
class TQtNarratorImpl : public INarrator
{
public:
    TQtNarratorImpl()
        : FVoice(QTextToSpeech::availableEngines().contains(QStringLiteral("flite")) ? QStringLiteral("flite") : QString())
    {
    }

    void Speak(const QString &Text, bool Synchronous) override
    {
        if (FVoice.state() == QTextToSpeech::Error)
            return;
        FVoice.say(Text);
        if (!Synchronous)
            return;
        // Waits until the voice is ready again (or has failed).
        QEventLoop loop;
        QObject::connect(&FVoice, &QTextToSpeech::stateChanged, &loop, [&loop](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
                loop.quit();
        });
        if (FVoice.state() == QTextToSpeech::Speaking)
            loop.exec();
    }

private:
    QTextToSpeech FVoice;
};

} // namespace

// The module's entry points: the caller owns what they return.
extern "C" Q_DECL_EXPORT IMediaPlayer *qorv_create_media_player() { return new TQtMediaPlayerImpl; }
extern "C" Q_DECL_EXPORT INarrator *qorv_create_narrator() { return new TQtNarratorImpl; }
