#pragma once
// The open panels (the current panel and its read and diagnostics copies) as a part that saves them
// around work of its own needs them: the project commands implement it.

namespace qorv {

class IOpenPanels
{
public:
    virtual ~IOpenPanels() = default;
    // Saves them; with Close also frees them, once every one was saved. False: one could not be
    // saved (the user was told why), and none was freed.
    virtual bool SaveOpenPanels(bool Close) = 0;
};

} // namespace qorv
