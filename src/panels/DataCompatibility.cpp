/*
 * Raises a stored panel from data version 1, 2 or 3 to version 5, which is the current one.
 * UpgradePanelData drives it: it reads the panel's .XML, returns it at once when current, and
 * otherwise backs up the panel's files and runs the steps that its version calls for. Each step is
 * applied to four files in turn, edits the loaded tree in place and saves it with the new version
 * number, which then decides whether the next step runs. An exception in a step puts the backups
 * back and is passed on. The helpers in front work on elements by name and position, so the steps
 * depend on the order in which they insert and look up.
 */
#include "panels/DataCompatibility.h"

#include "documents/ITovraPanelExtension.h"
#include "foundation/AtomicFile.h"
#include "foundation/BitArrayHelper.h"
#include "foundation/Common.h"
#include "panels/PropDevice.h"
#include "properties/PropValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace qorv {

namespace {

using TElements = QList<XmlElement>;

// Numbers are stored as attribute text, so the default is a string and not an integer.
const QString Zero = QStringLiteral("0");

// The children named Item of Parent's child Collection, in document order.
TElements Items(const XmlElement &Parent, const char *Collection, const char *Item)
{
    // The list is a snapshot: elements added to the document later do not appear in it, and a
    // caller who needs them must ask again. The steps use this to tell old elements from the ones
    // they add.
    TElements items;
    const XmlElement collection = Parent.FindChild(QLatin1String(Collection));
    if (collection.IsNull())
        return items;
    // Children with another name are skipped and not counted, so a position in the result is a
    // position among the items alone.
    for (const XmlElement &child : collection.ChildElements())
        if (child.NodeName() == QLatin1String(Item))
            items.append(child);
    return items;
}

TElements Loops(const XmlElement &Root)
{
    // Loops lie one level deeper than the other collections, at Devices/Loops/Loop. A document
    // without Devices gives an empty list, so callers simply loop zero times.
    const XmlElement devices = Root.FindChild(QStringLiteral("Devices"));
    return devices.IsNull() ? TElements() : Items(devices, "Loops", "Loop");
}

// Loop by loop, the loop's Detectors (Collection "Detectors") or Modules.
TElements LoopDevices(const XmlElement &Root, const char *Collection, const char *Item)
{
    TElements devices;
    for (const XmlElement &loop : Loops(Root))
        devices += Items(loop, Collection, Item);
    return devices;
}

// The order is loop by loop and, within a loop, that of the document.
TElements Detectors(const XmlElement &Root) { return LoopDevices(Root, "Detectors", "Detector"); }
TElements Modules(const XmlElement &Root) { return LoopDevices(Root, "Modules", "Module"); }

// Every notification row of each of Owners.
TElements RowsOf(const TElements &Owners)
{
    TElements rows;
    for (const XmlElement &owner : Owners)
        rows += Items(owner, "Events", "Event");
    return rows;
}

XmlElement ChildOrNew(const XmlElement &Parent, const QString &Name)
{
    // Reuses an existing section, so that a document does not end up with two of the same name.
    const XmlElement child = Parent.FindChild(Name);
    return child.IsNull() ? Parent.AppendElement(Name) : child;
}

void AddRow(const XmlElement &Owner, const char *Name, const char *LCD, const char *Printer, const char *IPAccount,
            const char *Account, const char *CID)
{
    // Appends without looking for a row of the same name, so running a step twice on one document
    // would double its rows.
    const XmlElement row = ChildOrNew(Owner, QStringLiteral("Events")).AppendElement(QStringLiteral("Event"));
    // The name alone is translated, so it is stored in the language in use during the upgrade; the
    // other values are fixed codes.
    row.AddAttribute(QStringLiteral("Name"), TranslateText(QLatin1String(Name)));
    row.AddAttribute(QStringLiteral("LCD"), QLatin1String(LCD));
    row.AddAttribute(QStringLiteral("Printer"), QLatin1String(Printer));
    row.AddAttribute(QStringLiteral("IPAccount"), QLatin1String(IPAccount));
    row.AddAttribute(QStringLiteral("Account"), QLatin1String(Account));
    row.AddAttribute(QStringLiteral("CID"), QLatin1String(CID));
}

void Set(const XmlElement &Element, const char *Name, const QString &Value)
{
    Element.AddAttribute(QLatin1String(Name), Value);
}

QString Get(const XmlElement &Element, const char *Name)
{
    return Element.AttributeValue(QLatin1String(Name));
}

int StrictInt(const QString &Text)
{
    // The limits are those of int, so the cast cannot cut off a number that passed the range
    // check.
    return int(prop_detail::ParseInteger(Text.trimmed(), std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
}

// The integer of a text, 0 when it holds none.
int IntOrZero(const QString &Text)
{
    bool ok = false;
    // Spaces around the number are accepted: " 2 " gives 2. Empty text, letters and a number too
    // large for int all give 0, which the key conversion treats as no key or as function 0.
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool IsOutputModule(const XmlElement &Element)
{
    // Detectors and zones are ruled out by the element name. The flag is compared without regard
    // to case, so "True" and "TRUE" both count.
    return Element.NodeName() == QLatin1String("Module") && Get(Element, "IsOutput").toUpper() == QLatin1String("TRUE");
}

// Inserts a new system event at 0-based Position (appended at the end).
XmlElement InsertSystemEvent(const XmlElement &Root, int Position)
{
    // Created before the events are counted, so a document without system events still accepts
    // position 0.
    const XmlElement collection = ChildOrNew(Root, QStringLiteral("SystemEvents"));
    const TElements events = Items(Root, "SystemEvents", "SystemEvent");
    // Position may equal the number of events, which means append; anything beyond would leave a
    // gap and throws. With 47 events, 47 is accepted and 48 is not.
    if (Position < 0 || Position > events.size())
        throw XmlIndexError(Position);
    if (Position == events.size())
        return collection.AppendElement(QStringLiteral("SystemEvent"));
    // The event that stood at Position and all later ones move up by one, which changes the
    // positions that following calls have to use.
    return collection.InsertElementBefore(QStringLiteral("SystemEvent"), events[Position]);
}

XmlElement SystemEventAt(const XmlElement &Root, int Position)
{
    const TElements events = Items(Root, "SystemEvents", "SystemEvent");
    // Stricter than the insertion: the position just behind the last event is refused here, as
    // there is nothing to return.
    if (Position < 0 || Position >= events.size())
        throw XmlIndexError(Position);
    return events[Position];
}

void SetCorrelationsAndZone(const XmlElement &Event)
{
    // UserKey is not among these names; the first step sets it itself on the event it adds.
    for (const char *name : {"CorrelationIN1", "CorrelationIN2", "CorrelationOUT", "TroubleCorrelation",
                             "PreAlarmCorrelation", "Zone"})
        Set(Event, name, Zero);
}

// A new system event at Position with its texts and no correlations.
XmlElement InsertNamedEvent(const XmlElement &Root, int Position, int ID, const QString &Name, const QString &Description)
{
    const XmlElement event = InsertSystemEvent(Root, Position);
    Set(event, "ID", QString::number(ID));
    SetCorrelationsAndZone(event);
    // Both texts are stored as given, so a caller who wants them translated must do so beforehand.
    Set(event, "Name", Name);
    Set(event, "Description", Description);
    return event;
}

void SaveDocument(const ITovraPanel::IXMLTovraPanel &Document, const char *Version)
{
    // The version goes into the tree right before saving, so new content and new number reach the
    // file together. A step that throws earlier leaves the file with its old number.
    Set(Document, "QORVDBVersion", QLatin1String(Version));
    Document.OwnerDocument()->SaveToFile();
}

// ---- Version 1 to 2: the user keys ----

struct TKeysEnabled
{
    bool Key1;
    bool Key2;
};

void ResetUserKey(const XmlElement &Element)
{
    // Key 0 with function 17 is the state of an element without a user key. The event added by the
    // first step receives the same pair.
    Set(Element, "UserKey", Zero);
    Set(Element, "UserKeyFunction", QStringLiteral("17"));
}

void SetMaskBit(const XmlElement &Element, const char *Attribute, int Bit)
{
    // Reads the stored mask, sets one bit and writes it back as hexadecimal, so bits set for other
    // reasons survive.
    TBitArrayHelper mask(Get(Element, Attribute), 199);
    mask.SetBit(Bit, 1);
    Set(Element, Attribute, mask.GetHex());
}

// UserKey is a mask of the two keys (1, 2, or 3 for both) and the old function is a mask of what
// they do: bit 0 set means that key 1 activates, bit 1 that key 2 does. The element gets a new
// function code, and the keys get Activate or Disable. The correlation attributes must hold their
// converted values before this runs, since bits are added to them.
void ConvertUserKey(const XmlElement &Element, const TElements &Keys, TKeysEnabled Enabled)
{
    const int function = IntOrZero(Get(Element, "UserKeyFunction"));
    const int keyMask = IntOrZero(Get(Element, "UserKey"));
    const QString keyText = Get(Element, "UserKey");
    // Decided before any bit is set, so an element without a usable key or function leaves the key
    // elements untouched.
    if (function < 0 || function > 3 || keyMask <= 0 || (!Enabled.Key1 && !Enabled.Key2)) {
        ResetUserKey(Element);
        return;
    }
    const bool output = IsOutputModule(Element) || Element.NodeName().toUpper() == QLatin1String("NACZONE");
    // Checks the position itself, so that a missing key element raises an index error instead of
    // reading past the list.
    const auto key = [&](int Index) -> XmlElement {
        if (Index >= Keys.size())
            throw XmlIndexError(Index);
        return Keys[Index];
    };
    const auto useKey = [&](int Index) {
        // Key 1 uses bit 32 for inputs and 33 for outputs, key 2 uses 34 and 35.
        const int bit = (Index == 0 ? 32 : 34) + (output ? 1 : 0);
        // The same bit goes into the element's own correlation mask and into the key's
        // CorrelationDevices, which links the two. Outputs carry it in CorrelationOUT and inputs
        // in CorrelationIN1.
        SetMaskBit(Element, output ? "CorrelationOUT" : "CorrelationIN1", bit);
        SetMaskBit(key(Index), "CorrelationDevices", bit);
    };
    if (keyMask == 1 || keyMask == 3)
        useKey(0);
    if (keyMask == 2 || keyMask == 3)
        useKey(1);

    const QString activate = QStringLiteral("Activate"), disable = QStringLiteral("Disable");
    if (keyText == QLatin1String("3") && Enabled.Key1 && Enabled.Key2) {
        // Indexed by the old function. Function 2, for example, gives code 50, sets key 1 to
        // Disable because bit 0 is clear, and sets key 2 to Activate because bit 1 is set.
        static const char *const codes[] = {"51", "35", "50", "34"};
        Set(Element, "UserKeyFunction", QLatin1String(codes[function]));
        Set(key(0), "UserKeyFunction", (function & 1) ? activate : disable);
        Set(key(1), "UserKeyFunction", (function & 2) ? activate : disable);
        return;
    }
    // Reached when the element does not have both keys in use. An element whose function needs a
    // key that is not enabled loses its assignment.
    switch (function) {
    case 1:
        if (!Enabled.Key1)
            return ResetUserKey(Element);
        Set(Element, "UserKeyFunction", QStringLiteral("33"));
        Set(key(0), "UserKeyFunction", activate);
        break;
    case 2:
        if (!Enabled.Key2)
            return ResetUserKey(Element);
        Set(Element, "UserKeyFunction", QStringLiteral("18"));
        Set(key(1), "UserKeyFunction", activate);
        break;
    // Function 0 means that no key activates, so the one assigned key disables. Text "3" with just
    // one key enabled fits neither case and is reset.
    case 0:
        if (keyText == QLatin1String("1") && Enabled.Key1) {
            Set(Element, "UserKeyFunction", QStringLiteral("49"));
            Set(key(0), "UserKeyFunction", disable);
        } else if (keyText == QLatin1String("2") && Enabled.Key2) {
            Set(Element, "UserKeyFunction", QStringLiteral("19"));
            Set(key(1), "UserKeyFunction", disable);
        } else {
            ResetUserKey(Element);
        }
        break;
    default: break; // 3: both keys activate; nothing to change
    }
}

} // namespace

// ---- Steps ----

void TTovra1ToTovra2::Execute()
{
    const XmlElement root = Document;
    Set(root, "InSuiteAutoSignalSilenceTimer", QStringLiteral("10"));

    // These lists are taken before anything is inserted, so the system event added further down is
    // not converted with the old ones and has to receive its values there.
    const TElements zones = Items(root, "Zones", "Zone");
    const TElements systemEvents = Items(root, "SystemEvents", "SystemEvent");
    const TElements nacZones = Items(root, "NACZones", "NACZone");
    for (const XmlElement &nac : nacZones) {
        const QString type = Get(nac, "NACType");
        // Two older spellings are brought to the one new name; other types stay as they are.
        if (type == QLatin1String("Corvane_Audible_Visual_Silence") || type == QLatin1String("Corvane_Audio_Visual_Silence"))
            Set(nac, "NACType", QStringLiteral("Corvane_Audible_Visible_Silence"));
    }

    TElements relations = zones + systemEvents + nacZones;
    for (const XmlElement &loop : Loops(root))
        relations += Items(loop, "Detectors", "Detector") + Items(loop, "Modules", "Module");
    for (const XmlElement &element : relations) {
        // The new attributes start out empty on each element, and those with an old correlation
        // are filled below. This has to come before the user keys are converted, as it would wipe
        // the bits set there.
        for (const char *name : {"CorrelationIN1", "CorrelationIN2", "CorrelationOUT"})
            Set(element, name, QString());
        if (element.HasAttribute(QStringLiteral("ActiveCorrelation"))) {
            // The old mask is a signed decimal and the new one unsigned hexadecimal in capitals:
            // 26 becomes 1A, and -1 becomes sixteen F digits. The step through quint64 keeps the
            // bit pattern of negative values.
            const qint64 mask = prop_detail::ParseInteger(Get(element, "ActiveCorrelation").trimmed(),
                                                          std::numeric_limits<qint64>::min(),
                                                          std::numeric_limits<qint64>::max());
            Set(element, "CorrelationIN1", QString::number(quint64(mask), 16).toUpper());
            Set(element, "CorrelationIN2", Zero);
            Set(element, "CorrelationOUT", Zero);
            element.DeleteAttribute(QStringLiteral("ActiveCorrelation"));
        }
        // Outputs have their correlation on the other side, so the value just written moves over:
        // 1A in CorrelationIN1 becomes 1A in CorrelationOUT, with 0 left behind.
        if (element.NodeName() == QLatin1String("NACZone") || IsOutputModule(element)) {
            Set(element, "CorrelationOUT", Get(element, "CorrelationIN1"));
            Set(element, "CorrelationIN1", Zero);
        }
    }

    // Shared by the groups already present and those added below, so all end up with the same new
    // attributes and a Disable row.
    const auto groupDefaults = [](const XmlElement &Group) {
        Set(Group, "ActivationCount", QStringLiteral("1"));
        Set(Group, "Delay", Zero);
        Set(Group, "InSuiteSignalSilence", QStringLiteral("False"));
        AddRow(Group, "Disable", "Yes", "Yes", "255", "Account_1", "570");
    };
    const TElements groups = Items(root, "Correlations", "Correlation");
    for (const XmlElement &group : groups)
        groupDefaults(group);
    const XmlElement correlations = ChildOrNew(root, QStringLiteral("Correlations"));
    // Numbering goes on from the count of existing groups: with 16 present, groups 17 to 199 are
    // added, the first described as "Correlation 17" in the current language. With 199 or more
    // nothing is added.
    for (int n = int(groups.size()) + 1; n <= 199; ++n) {
        const XmlElement group = correlations.AppendElement(QStringLiteral("Correlation"));
        Set(group, "Number", QString::number(n));
        Set(group, "Description", TranslateText(QStringLiteral("Correlation")) + QLatin1Char(' ') + QString::number(n));
        groupDefaults(group);
    }

    // Position 47 is the 48th event, so the document must hold at least 47. Later events move up
    // by one, and the fixed positions in the next step already count this event.
    const XmlElement latched = InsertSystemEvent(root, 47);
    Set(latched, "ID", QStringLiteral("3028"));
    Set(latched, "Name", TranslateText(QStringLiteral("Outputs Are Latched")));
    Set(latched, "Description", TranslateText(QStringLiteral("Outputs Are Latched")));
    for (const char *name : {"CorrelationIN1", "CorrelationIN2", "CorrelationOUT", "TroubleCorrelation",
                             "PreAlarmCorrelation", "Zone", "UserKey"})
        Set(latched, name, Zero);
    Set(latched, "BytePool", QString(96, QLatin1Char('0')));
    Set(latched, "UserKeyFunction", QStringLiteral("17"));
    AddRow(latched, "Active", "No", "No", "255", "Account_1", "140");

    // A panel may have one loop or none, so each is tested before use. Loops after the second are
    // left alone.
    const TElements loops = Loops(root);
    if (loops.size() > 0)
        Set(loops[0], "FastGroupRange", QStringLiteral("None"));
    if (loops.size() > 1)
        Set(loops[1], "FastGroupRange", QStringLiteral("1To25"));
    // Needs the attribute to be present with exactly "Yes"; a missing one counts as no.
    const auto yes = [](const XmlElement &Element, const char *Name) {
        return Element.HasAttribute(QLatin1String(Name)) && Get(Element, Name) == QLatin1String("Yes");
    };
    for (const XmlElement &detector : Detectors(root)) {
        // Three yes/no attributes become one option, and the later tests override the earlier
        // ones. A relay base with both FollowLocalAlarm and FollowVerification set ends as
        // Follow_Alarm_Verify. Other bases keep Follow_None whatever was set.
        QString follow = QStringLiteral("Follow_None");
        if (Get(detector, "BaseType") == QLatin1String("Relay")) {
            if (yes(detector, "FollowLocalAlarm"))
                follow = QStringLiteral("Follow_Alarm");
            if (yes(detector, "FollowPreAlarm"))
                follow = QStringLiteral("Follow_Alarm_PreAlarm");
            if (yes(detector, "FollowVerification"))
                follow = QStringLiteral("Follow_Alarm_Verify");
        }
        Set(detector, "FollowOption", follow);
        Set(detector, "Latched", QStringLiteral("No"));
        // Deleted once the option has been derived from them, since no later code could tell which
        // of the two forms applies.
        for (const char *name : {"FollowLocalAlarm", "FollowPreAlarm", "FollowVerification"})
            detector.DeleteAttribute(QLatin1String(name));
    }

    // The key elements must exist before the conversion below, which writes the function and
    // device mask of each key into them.
    const XmlElement userKeys = ChildOrNew(root, QStringLiteral("UserKeys"));
    for (const char *id : {"1", "2"}) {
        const XmlElement key = userKeys.AppendElement(QStringLiteral("UserKey"));
        Set(key, "Id", QLatin1String(id));
        Set(key, "UserKeyFunction", QStringLiteral("None"));
        Set(key, "CorrelationGroups", Zero);
        Set(key, "CorrelationDevices", Zero);
    }

    // Read before the loop, because the same two attributes are overwritten with the outcome after
    // it.
    const TKeysEnabled enabled{Get(root, "UserKey1Enabled") == QLatin1String("Yes"),
                               Get(root, "UserKey2Enabled") == QLatin1String("Yes")};
    const TElements keys = Items(root, "UserKeys", "UserKey");
    TElements converted;
    for (const XmlElement &loop : Loops(root))
        converted += Items(loop, "Detectors", "Detector") + Items(loop, "Modules", "Module");
    converted += zones + nacZones;
    bool key1 = false, key2 = false;
    for (const XmlElement &element : converted) {
        ConvertUserKey(element, keys, enabled);
        // Read again after the conversion, which may have reset it to 0. A key thus stays enabled
        // if at least one element still uses it; when all were reset, both attributes become "No".
        const int key = IntOrZero(Get(element, "UserKey"));
        key1 = key1 || key == 1 || key == 3;
        key2 = key2 || key == 2 || key == 3;
    }
    Set(root, "UserKey1Enabled", key1 ? QStringLiteral("Yes") : QStringLiteral("No"));
    Set(root, "UserKey2Enabled", key2 ? QStringLiteral("Yes") : QStringLiteral("No"));
    SaveDocument(Document, "2");
}

void TTovra2ToTovra3::Execute()
{
    const XmlElement root = Document;
    // Kept in a list because it is needed twice: for the start addresses and later as owners of
    // notification rows.
    const TElements devices = Detectors(root) + Modules(root);
    for (const XmlElement &device : devices)
        Set(device, "StartAddress",
            QString::number(PairStartAddress(StrictInt(Get(device, "Address")), StrictInt(Get(device, "ParentAddress")),
                                             StrictInt(Get(device, "ChildAddress")))));

    const XmlElement offPremise = root.FindChild(QStringLiteral("OffPremisesDefault"));
    // A single element and not a collection, so it is wrapped as a list of one, or of none when
    // missing, to be joined with the other owners.
    const TElements offPremises = offPremise.IsNull() ? TElements() : TElements{offPremise};
    const TElements rowOwners = Items(root, "Zones", "Zone") + Items(root, "NACZones", "NACZone") + offPremises +
                                Items(root, "SystemEvents", "SystemEvent") + Items(root, "Correlations", "Correlation") +
                                devices;
    // Runs over the old rows, before this step adds its own, which are written with the numeric
    // account from the start. None becomes 0 and Account_1 becomes 255; a row that already holds a
    // number is unchanged.
    for (const XmlElement &row : RowsOf(rowOwners)) {
        row.DeleteAttribute(QStringLiteral("Act42"));
        row.DeleteAttribute(QStringLiteral("Res42"));
        const QString account = Get(row, "IPAccount");
        if (account == QLatin1String("None"))
            Set(row, "IPAccount", Zero);
        else if (account == QLatin1String("Account_1"))
            Set(row, "IPAccount", QStringLiteral("255"));
    }

    const XmlElement settings = ChildOrNew(root, QStringLiteral("IPSettings"));
    const XmlElement oldDialer = root.FindChild(QStringLiteral("IPDialer"));
    const QString model = Get(root, "Model");
    // For these two models the old dialer's values are not carried over, so all their settings
    // come from the defaults below.
    if (model != QLatin1String("LornA") && model != QLatin1String("LornB")) {
        const XmlElement setting = settings.AppendElement(QStringLiteral("IPSetting"));
        const XmlElement dialer = setting.AppendElement(QStringLiteral("IPDialer"));
        const XmlElement account = setting.AppendElement(QStringLiteral("IPAccount"));
        // Each level may be missing, and a missing one gives a null element for the next test. The
        // new attributes are then written empty, so they exist in either case.
        const XmlElement oldAccounts = oldDialer.IsNull() ? XmlElement() : oldDialer.FindChild(QStringLiteral("IPAccounts"));
        const XmlElement oldAccount = oldAccounts.IsNull() ? XmlElement() : oldAccounts.FindChild(QStringLiteral("IPAccount"));
        for (const char *name : {"ReceiverType", "ReceiverNumber", "LineNumber", "HelloTime", "TimeOut", "BytePool"})
            Set(dialer, name, oldDialer.IsNull() ? QString() : Get(oldDialer, name));
        for (const char *name : {"Number", "IP", "TCPIPPort", "AccountRestoration", "AccountReporting"})
            Set(account, name, oldAccount.IsNull() ? QString() : Get(oldAccount, name));
    }
    // Comes after the copying, which still reads from this element.
    if (!oldDialer.IsNull())
        root.DeleteChild(oldDialer);
    // Counts the settings anew on each pass and stops at eight. Starting from an empty section, a
    // panel with a carried-over dialer gets seven defaults and one without gets eight.
    for (int k = 2; Items(root, "IPSettings", "IPSetting").size() < 8; ++k) {
        const XmlElement setting = settings.AppendElement(QStringLiteral("IPSetting"));
        const XmlElement dialer = setting.AppendElement(QStringLiteral("IPDialer"));
        Set(dialer, "ReceiverType", QStringLiteral("Inactive"));
        Set(dialer, "ReceiverNumber", QStringLiteral("2"));
        Set(dialer, "LineNumber", QStringLiteral("2"));
        Set(dialer, "HelloTime", QStringLiteral("25"));
        Set(dialer, "TimeOut", QStringLiteral("40"));
        Set(dialer, "BytePool", QString(32, QLatin1Char('0')));
        const XmlElement account = setting.AppendElement(QStringLiteral("IPAccount"));
        Set(account, "Number", QStringLiteral("FFFF"));
        Set(account, "IP", QStringLiteral("192.168.1.254"));
        // The port is one digit repeated four times: k = 2 gives 2222, k = 8 gives 8888. The
        // remainder keeps the character a digit.
        Set(account, "TCPIPPort", QString(4, QLatin1Char(char('0' + k % 10))));
        Set(account, "AccountRestoration", QStringLiteral("Yes"));
        Set(account, "AccountReporting", QStringLiteral("Device"));
    }

    // The existing event is renamed and keeps its ID and rows; the events for receivers 2 to 8 are
    // then inserted right behind it.
    const XmlElement receiver1 = SystemEventAt(root, 57);
    Set(receiver1, "Name", QStringLiteral("Net Receiver 1 Communication Trouble"));
    Set(receiver1, "Description", QStringLiteral("Net Recvr 1 Comm Fault"));
    for (int n = 2; n <= 8; ++n) {
        const XmlElement event =
            InsertNamedEvent(root, n + 56, 6000 + n, QStringLiteral("Net Receiver %1 Communication Trouble").arg(n),
                             QStringLiteral("Net Recvr %1 Comm Fault").arg(n));
        AddRow(event, "Trouble", "Yes", "Yes", "0", "Account_1", "354");
    }
    // The seven insertions have pushed the event from position 58 to 65, so this lookup is right
    // only after the loop above.
    const XmlElement configuration1 = SystemEventAt(root, 65);
    // Follows the IDs 6002 to 6008 just given out.
    Set(configuration1, "ID", QStringLiteral("6009"));
    Set(configuration1, "Name", QStringLiteral("Net Receiver 1 Configuration Trouble"));
    Set(configuration1, "Description", QStringLiteral("Net Recvr 1 Conf Fault"));
    for (int n = 2; n <= 8; ++n) {
        const XmlElement event =
            InsertNamedEvent(root, n + 64, 6008 + n, QStringLiteral("Net Receiver %1 Configuration Trouble").arg(n),
                             QStringLiteral("Net Recvr %1 Conf Fault").arg(n));
        AddRow(event, "Disable", "Yes", "Yes", "0", "None", "500");
        AddRow(event, "Trouble", "Yes", "Yes", "0", "Account_1", "354");
    }
    const XmlElement gateway =
        InsertNamedEvent(root, 73, 6017, QStringLiteral("IP Gateway Trouble"), QStringLiteral("IP Gateway Trouble"));
    AddRow(gateway, "Trouble", "Yes", "Yes", "0", "Account_1", "354");
    SaveDocument(Document, "3");
}

void TTovra3ToTovra4::Execute()
{
    const XmlElement root = Document;
    const TElements loops = Loops(root);
    const int loopCount = StrictInt(Get(root, "NumberOfLoop"));
    // Bounded by the stated number of loops and by those really present, whichever is smaller.
    // Devices in loops beyond the stated number are not changed.
    for (int n = 0; n < loopCount && n < loops.size(); ++n) {
        for (const char *collection : {"Detectors", "Modules"}) {
            // The first letter is enough to tell the two collections apart and gives the matching
            // item name.
            const char *item = collection[0] == 'D' ? "Detector" : "Module";
            const TElements devices = Items(loops[n], collection, item);
            // The index is signed, so an empty list starts at -1 and the loop ends at once. Each
            // device is changed on its own, so the direction does not affect the result.
            for (qsizetype i = devices.size() - 1; i >= 0; --i) {
                const XmlElement &device = devices[i];
                for (const char *name : {"Input3Type", "AltInputType", "AltPersonality", "AltInput3Type"})
                    Set(device, name, Zero);
                Set(device, "AltOperation", QStringLiteral("No"));
                Set(device, "SecZone", Zero);
                AddRow(device, "Active3", "Yes", "No", "0", "None", "000");
            }
        }
    }
    // The number stored goes from 3 straight to 5, the value that IsCurrentVersion looks for.
    SaveDocument(Document, "5");
}

// ---- The driver ----

TDataCompatibility::TDataCompatibility(const QString &Folder, const QString &PanelName)
    : FFolder(Folder), FPanelName(PanelName)
{
    // The .XML alone decides the version for all of the panel's files; the other copies are not
    // asked.
    FDocument = ITovraPanel::LoadTovraPanel(PanelFile(QStringLiteral(".XML")));
}

TDataCompatibility::~TDataCompatibility()
{
    // Runs on success and on failure alike, so a restore has to happen while the driver still
    // exists.
    DeleteBackups();
}

bool TDataCompatibility::IsCurrentVersion() const
{
    return FDocument.AttributeValue(QStringLiteral("QORVDBVersion")) == QLatin1String("5");
}

int TDataCompatibility::GetDataVersion() const
{
    // Reads the document the driver currently holds, which RunStep replaces, so the answer changes
    // as the upgrade advances.
    return StrictInt(FDocument.QORVDBVersion());
}

void TDataCompatibility::BackupFiles()
{
    // The panel's own files: its name, one dot and an extension.
    const QString prefix = FPanelName + QLatin1Char('.');
    const QDir folder(FFolder);
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = entry.fileName();
        // For a panel named P1, "P1.XML" is taken. "P10.XML" fails on the prefix, and "P1.XML.BAK"
        // has a second dot, so backups are not backed up in turn.
        if (!name.startsWith(prefix) || name.mid(prefix.size()).contains(QLatin1Char('.')) || entry.isSymLink())
            continue;
        // Added to the full name, so that files differing just in their extension get separate
        // backups.
        const QString backup = entry.filePath() + QStringLiteral(".BAK");
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Recorded once written, and both restoring and deleting go by this list, so a .BAK file
        // that was not made here is not touched.
        if (WriteFileAtomically(backup, file.readAll()))
            FBackups.append(backup);
    }
}

void TDataCompatibility::RunStep(std::unique_ptr<TPanelDataCompatibilityItem> Step)
{
    Step->Driver = this;
    // A plain pointer into an object that this method owns. It has to be cleared on both ways out,
    // because the step is destroyed when the method ends.
    FCurrentStep = Step.get();
    const auto done = [this] { FCurrentStep = nullptr; };
    try {
        for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA"}) {
            const QString path = PanelFile(QLatin1String(extension));
            auto document = ITovraPanel::LoadTovraPanel(path);
            // SaveDocument takes its target from the document, so the path must be set before the
            // step runs.
            document.OwnerDocument()->SetFileName(path);
            Step->Document = document;
            Step->Execute();
        }
    } catch (...) {
        // Files already saved in this run stay upgraded at this point; putting them back is left
        // to the caller.
        done();
        throw;
    }
    // This is the tree of the last file, .DIA. Its version number stands for all four, since the
    // same step has saved each of them.
    FDocument = Step->Document;
    done();
}

void TDataCompatibility::RestoreBackups()
{
    static const QString suffix = QStringLiteral(".BAK");
    for (const QString &backup : std::as_const(FBackups)) {
        QFile file(backup);
        // The suffix is cut off to find the target: "P1.XML.BAK" is written back to "P1.XML".
        if (file.open(QIODevice::ReadOnly))
            WriteFileAtomically(backup.left(backup.size() - suffix.size()), file.readAll());
    }
    // These files did not exist before the upgrade, so they have no backup and are removed
    // instead.
    for (const QString &created : std::as_const(FCreated))
        QFile::remove(created);
    // The list of backups is kept, as the destructor still needs it to delete them.
    FCreated.clear();
}

void TDataCompatibility::DeleteBackups()
{
    for (const QString &backup : std::as_const(FBackups))
        QFile::remove(backup);
    FBackups.clear();
}

ITovraPanel::IXMLTovraPanel UpgradePanelData(const QString &Folder, const QString &PanelName)
{
    TDataCompatibility driver(Folder, PanelName);
    // Leaves before any backup is made, so a current panel costs one load and no writing.
    if (driver.IsCurrentVersion())
        return driver.Document();
    driver.BackupFiles();
    try {
        // Separate tests and not alternatives: each reads the version the step before has left. A
        // panel at 1 passes through all three steps, one at 3 through the last alone.
        if (driver.GetDataVersion() == 1) {
            driver.RunStep(std::make_unique<TTovra1ToTovra2>());
            const QString extension = driver.PanelFile(QStringLiteral(".EXT"));
            // An extension file already there is kept, and BackupFiles has covered it. A new one
            // is recorded so that a later failure removes it again.
            if (!QFile::exists(extension)) {
                QString error;
                if (!WriteFileAtomically(extension, ITovraPanelExtension::DefaultTovraPanelExtensionXml(), &error))
                    throw Exception(error);
                driver.RecordCreatedFile(extension);
            }
        }
        if (driver.GetDataVersion() == 2)
            driver.RunStep(std::make_unique<TTovra2ToTovra3>());
        if (driver.GetDataVersion() == 3)
            driver.RunStep(std::make_unique<TTovra3ToTovra4>());
    } catch (...) {
        // The driver is declared outside the try block, so its destructor deletes the backups only
        // after they have been restored. The original exception then goes on to the caller.
        driver.RestoreBackups();
        throw;
    }
    // The steps end on the last copy: the panel's own document is read as they left it.
    return ITovraPanel::LoadTovraPanel(driver.PanelFile(QStringLiteral(".XML")));
}

} // namespace qorv
