/*
 * Loads, completes, creates and saves the status document. Loading binds the root and tops up its
 * two circuit lists from a freshly parsed default document, so that code working by position finds
 * NACCount and IDCCount items. The default text thus serves both as a new document and as the
 * source of missing items. Saving goes through the owner document and turns its exceptions into a
 * plain result.
 */
#include "documents/IStatus.h"

namespace qorv::IStatus {

namespace {

// Appends copies of Defaults' items from position Items.Count() up to Wanted.
template <class Collection>
void CompleteItems(const Collection &items, const Collection &defaults, int wanted)
{
    // Starting at the present count leaves existing items and their positions alone: with 2 of 4
    // present, the defaults at positions 2 and 3 are copied, and a list that is long enough gets
    // nothing.
    for (int n = items.Count(); n < wanted; ++n)
        items.AppendCopy(defaults.Nodes(n));
}

} // namespace

IXMLStatus LoadStatus(const QString &fileName)
{
    const IXMLStatus root = LoadDocument<IXMLStatus>(fileName, RootName);
    // One short list is enough to parse the defaults; the call for the other list then copies
    // nothing.
    if (root.StatusNACs().Count() < NACCount || root.StatusIDCs().Count() < IDCCount) {
        const IXMLStatus defaults = LoadDocumentFromText<IXMLStatus>(DefaultStatusXml(), RootName);
        CompleteItems(root.StatusNACs(), defaults.StatusNACs(), NACCount);
        CompleteItems(root.StatusIDCs(), defaults.StatusIDCs(), IDCCount);
    }
    return root;
}

QByteArray DefaultStatusXml()
{
    QByteArray text = "<Status>\r\n"
                      "   <StatusPanel Version=\"1.0.0\" DialerVersion=\"1.0.0\" RevisionLevel=\"1\" Jumper=\"Normal\" "
                      "UnattendedDownload=\"Disabled\"/>\r\n"
                      "   <StatusSystem XFRMR2Trouble=\"No\" ACFailure=\"No\" AnnunciatorSupervisionTrouble=\"No\"\r\n"
                      "      InternalCommFailure=\"No\" Drill=\"No\" PanelSilenced=\"No\"\r\n"
                      "      GroundFault=\"No\" BatteryMissing=\"No\" AnnunciatorCommunicationTrouble=\"No\"\r\n"
                      "      AuxPowerTrouble=\"No\" Reset=\"No\" ChargerTrouble=\"No\" BatteryBad=\"No\"\r\n"
                      "      AnnunciatorDisabled=\"No\" WalkTest=\"No\"\r\n"
                      "      SignalSilenced=\"No\" TroubleSilenced=\"No\" LampTest=\"No\" RemoteDisconnect=\"No\"/>\r\n"
                      "   <StatusNACs>\r\n";
    // Number counts from 1 while positions count from 0, so an item copied to position 2 carries
    // Number 3 and the name NAC Zone 3.
    for (int n = 1; n <= NACCount; ++n)
        text += "      <StatusNAC Number=\"" + QByteArray::number(n) + "\" NACName=\"NAC Zone " + QByteArray::number(n)
                + "\" Disabled=\"No\" OverCurrent=\"No\" Shorted=\"No\" Trouble=\"No\"/>\r\n";
    text += "   </StatusNACs>\r\n"
            "   <StatusIDCs>\r\n";
    for (int n = 1; n <= IDCCount; ++n)
        text += "      <StatusIDC Number=\"" + QByteArray::number(n) + "\" IDCName=\"IDC Zone " + QByteArray::number(n)
                + "\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" "
                  "ServiceDetector=\"No\"/>\r\n";
    text += "   </StatusIDCs>\r\n"
            "</Status>\r\n";
    return text;
}

bool SaveStatus(const IXMLStatus &root)
{
    if (root.IsNull()) // no status loaded: nothing to write
        return false;
    root.Resync();
    // An empty file name or a character the declared encoding cannot hold throws just as a failed
    // write does; the caller gets false without the reason.
    try {
        root.OwnerDocument()->SaveToFile();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace qorv::IStatus
