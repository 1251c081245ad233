/*
 * Puts off loading the sound and speech module until something has to be played or spoken. The
 * first Play() or Speak() goes through CreateFromModule to the one shared TMediaModule, which
 * loads the library and hands back a factory function; the object made is then kept and given all
 * later calls. A module that cannot be loaded therefore shows up as an Exception from Play() or
 * Speak(), not when the player or narrator is constructed.
 */
#include "ui/training/windows/TrainingMedia.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>

#include "foundation/Exception.h"

namespace qorv {

namespace {

const char *const ModuleName = "qorv_training_media";

template <class T>
std::unique_ptr<T> CreateFromModule(const char *EntryPoint)
{
    using TCreate = T *(*)();
    // Resolve() throws rather than return null, so the pointer is called unchecked. The cast
    // cannot verify the signature: the entry point must take nothing and return a new T, which the
    // unique_ptr then owns.
    return std::unique_ptr<T>(reinterpret_cast<TCreate>(TMediaModule::Program().Resolve(EntryPoint))());
}

} // namespace

TMediaModule::TMediaModule(QStringList Paths) : FPaths(std::move(Paths)) {}

// Deleting the QLibrary leaves the module loaded: the back end may still run threads of its own.
TMediaModule::~TMediaModule() { delete FLibrary; }

TMediaModule &TMediaModule::Program()
{
    static TMediaModule *program = [] {
        QStringList paths{QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(ModuleName)};
#ifdef QORV_MODULE_DIR
        paths.append(QStringLiteral(QORV_MODULE_DIR "/") + QLatin1String(ModuleName));
#endif
        return new TMediaModule(paths);
    }();
    return *program;
}

QFunctionPointer TMediaModule::Resolve(const char *EntryPoint)
{
    QString why;
    // Once a library is loaded the loop ends on its first turn. After a failure FLibrary stays
    // null, so the next call tries the paths again, and the message carries the last path's error.
    for (const QString &path : FPaths) {
        if (FLibrary)
            break;
        auto library = std::make_unique<QLibrary>(path);
        if (library->load())
            FLibrary = library.release();
        else
            why = library->errorString();
    }
    if (!FLibrary)
        throw Exception(QStringLiteral("The sound and voice module \"%1\" cannot be loaded: %2").arg(QLatin1String(ModuleName), why));
    if (QFunctionPointer entry = FLibrary->resolve(EntryPoint))
        return entry;
    throw Exception(QStringLiteral("The sound and voice module \"%1\" has no entry point \"%2\"")
                        .arg(QLatin1String(ModuleName), QLatin1String(EntryPoint)));
}

TQtMediaPlayer::TQtMediaPlayer() = default;
TQtMediaPlayer::~TQtMediaPlayer() = default;

void TQtMediaPlayer::Play(const QString &FileName, bool Wait)
{
    if (!FPlayer)
        FPlayer = CreateFromModule<IMediaPlayer>("qorv_create_media_player");
    FPlayer->Play(FileName, Wait);
}

void TQtMediaPlayer::Stop()
{
    // Nothing plays before the first sound.
    if (FPlayer)
        FPlayer->Stop();
}

TQtNarrator::TQtNarrator() = default;
TQtNarrator::~TQtNarrator() = default;

void TQtNarrator::Speak(const QString &Text, bool Synchronous)
{
    if (!FVoice)
        FVoice = CreateFromModule<INarrator>("qorv_create_narrator");
    FVoice->Speak(Text, Synchronous);
}

void TThreadSleeper::Sleep(int Milliseconds)
{
    // A negative value would turn into a huge unsigned pause.
    if (Milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
}

} // namespace qorv
