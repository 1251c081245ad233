#pragma once
// Validation of an addressable panel's input/output correlation design before a write: every alarm
// input must reach a signaling output (through a correlation, its alarm zone, or either, by the
// panel's Event_Notification), every signaling output must be driven, and, with the panel's
// loop-mapping copy at hand, the project's devices and the installed ones must be the same. Each
// problem is one finding in the panel's validation results document (.VAL).
#include "documents/IProjectValidation.h"
#include "foundation/IPrompter.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qorv {

class TTovraPanel;
class TPropBase;
class TPropDevice;
class TPropRelation;
class TPropTovraZone;

// One finding: its code, the object it is about (empty for the panel as a whole) and its sentence.
struct TValidationFinding
{
    int Code = 0;
    QString Object;
    QString Text;
};

// One validation run of one panel.
class TValidateProject
{
public:
    TValidateProject();
    ~TValidateProject();
    TValidateProject(const TValidateProject &) = delete;
    TValidateProject &operator=(const TValidateProject &) = delete;

    // Binds the panel's results document (written empty first when missing) and empties it on disk.
    // qorv::Exception when no project folder is known.
    void OpenResults(TTovraPanel &Panel);
    // The panel to validate without a results document: the findings stay in memory (Findings()),
    // nothing is written.
    void Bind(TTovraPanel &Panel) { FPanel = &Panel; }
    // The panel's loop-mapping copy; none allowed.
    void SetMappingCopy(TTovraPanel *Copy) { FCopy = Copy; }
    // Runs the rules of the panel's Event_Notification, then, with a copy, the installation rules,
    // and saves the findings.
    void RunRules();
    int FindingCount() const;
    const std::vector<TValidationFinding> &Findings() const { return FFindings; }
    // A finding on Object unless it already carries one (the first one wins).
    void AddFinding(int Code, TPropBase *Object);
    void SaveResults();
    QString ResultsPath() const { return FResultsPath; }

private:
    void Collect();
    void InputOutputRule();
    void InputZoneRule();
    void InputZoneOrOutputRule();
    void DeviceZoneRule();
    void OutputsRule(int Code, bool ByInputs, bool ByZones);
    void InstallationRules();

    bool ActivatesOutput(TPropRelation &Input);
    bool InActiveZone(TPropRelation &Input);
    bool ActivatedByInput(TPropRelation &Output);
    bool ActivatedByZone(TPropRelation &Output);
    // The zone of the lowest set bit of the Zone mask; none without one or beyond the panel's zones.
    TPropTovraZone *FirstZone(TPropRelation &Object);
    bool IsActive(TPropTovraZone *Zone) const;
    QString Subject(TPropBase *Object) const;

    IProjectValidation::IXMLProjectValidationType FResults;
    TTovraPanel *FPanel = nullptr;
    TTovraPanel *FCopy = nullptr;
    QString FResultsPath;
    std::unordered_set<const TPropBase *> FReported;
    std::vector<TValidationFinding> FFindings;
    std::vector<TPropRelation *> FInputs;
    std::vector<TPropRelation *> FOutputs;
    std::unordered_set<TPropTovraZone *> FActiveZones;
    std::vector<std::unique_ptr<TPropDevice>> FProxies;
    // The numbers of the zones and NAC zones in the subjects.
    std::unordered_map<const TPropBase *, int> FNumbers;
};

// Validates the panel against its loop-mapping copy (which may be none). True without a finding;
// with one, shows the validation report (the panel's PrintValidationReport) and answers false.
// False without a panel.
bool ValidateProject(TTovraPanel *Panel, TTovraPanel *MappingCopy);

// The gate before a configuration write: true when the project validates; else, in the Canada
// marketplace, refuses with a message (false), elsewhere asks whether to write all the same.
bool CheckProjectBeforeWrite(TTovraPanel *Panel, TTovraPanel *MappingCopy, IPrompter &Prompter);

// The texts of the gate's boxes: their two sentences joined by CR CR.
QString ValidationErrorsText();
QString ValidationWarningsText();

} // namespace qorv
