#pragma once
// The system's font configuration, read on a thread of its own while the start goes on. Qt reads it
// when the first text is measured (fontconfig's set-up, some ten milliseconds on one core, the
// start's longest single piece of work); begun at the top of main, it is done by then on the
// second core. Where Qt does not use fontconfig nothing is started.
#include <thread>

namespace qorv {

class TFontConfigRead
{
public:
    TFontConfigRead();
    // Waits for the read, which must not outlive the program.
    ~TFontConfigRead();
    TFontConfigRead(const TFontConfigRead &) = delete;
    TFontConfigRead &operator=(const TFontConfigRead &) = delete;

    // Returns once the read has ended. Called before the first text is measured: Qt would otherwise
    // read the configuration a second time beside the one under way.
    void Wait();

private:
    std::thread FThread;
};

} // namespace qorv
