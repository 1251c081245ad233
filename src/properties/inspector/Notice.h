#pragma once
// The two ways the editors speak to the user besides their error callback: a beep for a refused
// key, and a message. A host (or a test) may route both elsewhere.
#include <QString>

#include <functional>

namespace qorv {

class IPrompter;

struct TNoticeHooks
{
    // How a refused key sounds; unset: the system beep.
    std::function<void()> Beep;
    // Where a message is told; none: a modal message box over the active window.
    IPrompter *Prompter = nullptr;
};

// The process-wide hooks (the user interface runs on one thread).
TNoticeHooks &NoticeHooks();

void Beep();
void ShowMessage(const QString &Text);

} // namespace qorv
