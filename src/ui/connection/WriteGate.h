#pragma once
// Write To Panel: the checks made before a configuration is handed to the session manager, in
// their order: the releasing modules, the validation by marketplace, the mapping transfer, the
// short addresses, then the write itself with the session state it started from.
#include <QString>

#include <functional>

namespace qorv {

class IPrompter;
class TConnectionController;
class TSeamRegistry;
class TTovraPanel;
struct TRELErrors;

// The release-check boxes: the warnings (the write goes on) and the errors (the write stops).
QString RelWarningText(const TRELErrors &Errors);
QString RelErrorText(const TRELErrors &Errors);
void ShowRelErrors(IPrompter &Prompter, const TRELErrors &Errors);

class TWriteGate
{
public:
    // Publishes its own checks in Seams.
    TWriteGate(TConnectionController &Controller, TSeamRegistry &Seams);

    // The validation, the mapping transfer and the short addresses (the diagnostics' and reports'
    // own by default; tests record them).
    std::function<bool(TTovraPanel &Panel, TTovraPanel *MappingCopy)> CheckProjectBeforeWrite;
    std::function<void(TTovraPanel &MappingCopy, TTovraPanel &Panel)> TransferMappingInfo;
    std::function<void(TTovraPanel &Panel)> AssignShortAddresses;
    std::function<bool(TTovraPanel &Panel, TTovraPanel *MappingCopy)> ValidateProject;

    // btnWriteToPanelClick; an exception is shown as "Write to panel " and its message.
    void WriteToPanel();
    // Tools > "Validate Project": a finding shows the validation report, none a message.
    void ValidateProjectCommand();

private:
    void Write();

    TConnectionController &FController;
};

} // namespace qorv
