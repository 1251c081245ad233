#pragma once
// The two ways the editors speak to the user besides their error callback: a beep for a refused
// key, and a message box. A host (or a test) may route both elsewhere.
#include <QString>

#include <functional>

namespace qorv {

struct TNoticeHooks
{
    std::function<void()> Beep;                     // unset: the system beep
    std::function<void(const QString &Text)> Message; // unset: a modal message box
};

// The process-wide hooks (the user interface runs on one thread).
TNoticeHooks &NoticeHooks();

void Beep();
void ShowMessage(const QString &Text);

} // namespace qorv
