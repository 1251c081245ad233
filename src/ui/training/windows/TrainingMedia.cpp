#include "ui/training/windows/TrainingMedia.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTextToSpeech>
#include <QThread>
#include <QUrl>

namespace qorv {

TQtMediaPlayer::TQtMediaPlayer() : FPlayer(std::make_unique<QMediaPlayer>()), FOutput(std::make_unique<QAudioOutput>())
{
    FPlayer->setAudioOutput(FOutput.get());
}

TQtMediaPlayer::~TQtMediaPlayer() = default;

void TQtMediaPlayer::Play(const QString &FileName, bool Wait)
{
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

void TQtMediaPlayer::Stop() { FPlayer->stop(); }

TQtNarrator::TQtNarrator()
{
    const QString engine = QTextToSpeech::availableEngines().contains(QStringLiteral("flite")) ? QStringLiteral("flite")
                                                                                                : QString();
    FVoice = std::make_unique<QTextToSpeech>(engine);
}

TQtNarrator::~TQtNarrator() = default;

void TQtNarrator::Speak(const QString &Text, bool Synchronous)
{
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
