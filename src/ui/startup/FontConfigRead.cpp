#include "ui/startup/FontConfigRead.h"

#include <dlfcn.h>

namespace qorv {

TFontConfigRead::TFontConfigRead()
{
    // fontconfig is Qt's, not linked by the program itself: its set-up is looked up among the
    // libraries Qt brought in. Once it has run, Qt's own call finds the configuration in place.
    using TInit = int (*)();
    if (const auto init = reinterpret_cast<TInit>(dlsym(RTLD_DEFAULT, "FcInit")))
        FThread = std::thread(init);
}

TFontConfigRead::~TFontConfigRead()
{
    Wait();
}

void TFontConfigRead::Wait()
{
    if (FThread.joinable())
        FThread.join();
}

} // namespace qorv
