#include "ui/training/windows/TrainingMedia.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTextToSpeech>
#include <QThread>
#include <QUrl>

namespace qorv {

TQtMediaPlayer::TQtMediaPlayer() = default;
TQtMediaPlayer::~TQtMediaPlayer() = default;

void TQtMediaPlayer::Play(const QString &FileName, bool Wait)
{
    // Made on first use: the media back end loads only when training plays a sound.
    if (!FPlayer) {
        FPlayer = std::make_unique<QMediaPlayer>();
        FOutput = std::make_unique<QAudioOutput>();
        FPlayer->setAudioOutput(FOutput.get());
    }
    FPlayer->stop();
    if (!FPlayer->isAvailable())
        return;
    FPlayer->setSource(QUrl::fromLocalFile(FileName));
    if (!Wait) {
        FPlayer->play();
        return;
    }
    QEventLoop loop;
    auto ended = [&loop](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia)
            loop.quit();
    };
    QObject::connect(FPlayer.get(), &QMediaPlayer::mediaStatusChanged, &loop, ended);
    QObject::connect(FPlayer.get(), &QMediaPlayer::errorOccurred, &loop, [&loop] { loop.quit(); });
    QObject::connect(FPlayer.get(), &QMediaPlayer::playbackStateChanged, &loop, [&loop](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::StoppedState)
            loop.quit();
    });
    FPlayer->play();
    if (FPlayer->error() == QMediaPlayer::NoError && FPlayer->playbackState() == QMediaPlayer::PlayingState)
        loop.exec();
}

void TQtMediaPlayer::Stop()
{
    if (FPlayer)
        FPlayer->stop();
}

TQtNarrator::TQtNarrator() = default;
TQtNarrator::~TQtNarrator() = default;

void TQtNarrator::Speak(const QString &Text, bool Synchronous)
{
    // Made on first use; without the flite engine the platform's default engine is tried.
    if (!FVoice) {
        const bool flite = QTextToSpeech::availableEngines().contains(QStringLiteral("flite"));
        FVoice = std::make_unique<QTextToSpeech>(flite ? QStringLiteral("flite") : QString());
    }
    if (FVoice->state() == QTextToSpeech::Error)
        return;
    FVoice->say(Text);
    if (!Synchronous)
        return;
    // Waits until the voice is ready again (or has failed).
    QEventLoop loop;
    QObject::connect(FVoice.get(), &QTextToSpeech::stateChanged, &loop, [&loop](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
            loop.quit();
    });
    if (FVoice->state() == QTextToSpeech::Speaking)
        loop.exec();
}

void TThreadSleeper::Sleep(int Milliseconds)
{
    if (Milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
}

} // namespace qorv
