/*
 * Turns plain structs into the XML text of a panel document. A test fills a TPanelText, and Xml()
 * walks its vectors in a fixed order, with A() writing attributes, Events() the event lists and
 * Device() the detectors and modules. No state is kept between calls, so the same values give the
 * same bytes. The tests fill the structs with brace lists that go by position, so the order of the
 * fields must not change without them.
 */
#pragma once
// Small addressable panel documents for the dialer report and the CSV export: only the elements and
// attributes they read.
#include "foundation/BuiltinFiles.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The tables of the tests list only the fields a case needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace qorv::test {

// An event given only a name and a code reports to all eight IP accounts, as 255 sets all eight
// bits, and to telco account 1. Account lists telco accounts by number: Account_1_2 means accounts
// 1 and 2.
struct TEv
{
    QString Name;
    QString CID;
    QString IPAccount = QStringLiteral("255");
    QString Account = QStringLiteral("Account_1");
};

// Nearly all fields are QString, so swapping two of them would still compile and put values under
// the wrong attributes. The correlation fields are hexadecimal masks with group 1 in the lowest
// bit: 2 is group 2, 80 is group 8 and 0 is no group.
struct TDevice
{
    QString Address;
    QString Line1, Line2;
    QString DeviceType;
    std::vector<TEv> Events;
    QString CorrelationIN1 = QStringLiteral("0"), CorrelationOUT = QStringLiteral("0");
};

struct TLoopText
{
    QString Num;
    std::vector<TDevice> Detectors, Modules;
};

// Xml() picks the fields that fit each kind: Line1 and Line2 are written for zones alone, and the
// correlation masks for all kinds but the correlation groups.
struct TRecord // zones, NAC zones, system events, correlation groups
{
    QString Number; // zones, NAC zones, correlations: Number; system events: ID
    QString Name;   // ZoneName, NACClass, system event Name, Description
    std::vector<TEv> Events;
    QString CorrelationIN1 = QStringLiteral("0"), CorrelationOUT = QStringLiteral("0");
    QString Line1, Line2;
};

// An AccountCode of FFFF makes the report treat the account as disabled.
struct TAccountText
{
    QString Number, Format, AccountCode;
};

struct TPanelText
{
    QString PanelName = QStringLiteral("P1");
    // Not derived from Loops, so a test can list more loops than the panel counts.
    QString NumberOfLoop = QStringLiteral("1");
    QString DatabaseVersion = QStringLiteral("14");
    std::vector<TAccountText> Accounts;
    // The text is the account's ID, while its place in the list gives its number: in {"77", "88"}
    // the ID 88 belongs to IP account 2. FFFF is a disabled account.
    std::vector<QString> IPNumbers; // one IPSetting each
    std::vector<TLoopText> Loops;
    std::vector<TRecord> Zones, NACZones, SystemEvents, Correlations;

    static QByteArray A(const char *Name, const QString &Value)
    {
        // A raw quote would end the attribute, and an XML reader turns a raw line feed in an
        // attribute into a space, so the value goes through XmlAttributeText first.
        return QByteArray(" ") + Name + "=\"" + XmlAttributeText(Value) + "\"";
    }
    static QByteArray Events(const std::vector<TEv> &List)
    {
        // An empty list still gives an Events element with nothing in it.
        QByteArray out = "<Events>";
        for (const TEv &e : List)
            out += "<Event" + A("Name", e.Name) + A("CID", e.CID) + A("IPAccount", e.IPAccount)
                   + A("Account", e.Account) + "/>";
        return out + "</Events>";
    }
    static QByteArray Device(const char *Tag, const TDevice &D)
    {
        return QByteArray("<") + Tag + A("Address", D.Address) + A("DeviceType", D.DeviceType)
               + A("MessageLine1", D.Line1) + A("MessageLine2", D.Line2) + A("CorrelationIN1", D.CorrelationIN1)
               + A("CorrelationOUT", D.CorrelationOUT) + ">" + Events(D.Events) + "</" + Tag + ">";
    }
    // Section elements are written even when their vectors are empty, so a reader finds the same
    // frame in each document.
    QByteArray Xml() const
    {
        QByteArray out = XmlDeclaration() + "\r\n<TovraPanel" + A("PanelName", PanelName)
                         + A("NumberOfLoop", NumberOfLoop) + A("DatabaseVersion", DatabaseVersion) + ">";
        out += "<Zones>";
        for (const TRecord &z : Zones)
            out += "<Zone" + A("Number", z.Number) + A("ZoneName", z.Name) + A("MessageLine1", z.Line1)
                   + A("MessageLine2", z.Line2) + A("CorrelationIN1", z.CorrelationIN1)
                   + A("CorrelationOUT", z.CorrelationOUT) + ">" + Events(z.Events) + "</Zone>";
        out += "</Zones><NACZones>";
        for (const TRecord &n : NACZones)
            out += "<NACZone" + A("Number", n.Number) + A("NACClass", n.Name) + A("CorrelationIN1", n.CorrelationIN1)
                   + A("CorrelationOUT", n.CorrelationOUT) + ">" + Events(n.Events) + "</NACZone>";
        out += "</NACZones><Dialer><Accounts>";
        for (const TAccountText &a : Accounts)
            out += "<Account" + A("Number", a.Number) + A("Format", a.Format) + A("AccountCode", a.AccountCode) + "/>";
        out += "</Accounts></Dialer><IPSettings>";
        for (const QString &n : IPNumbers)
            out += "<IPSetting><IPAccount" + A("Number", n) + "/></IPSetting>";
        out += "</IPSettings><SystemEvents>";
        for (const TRecord &s : SystemEvents)
            out += "<SystemEvent" + A("ID", s.Number) + A("Name", s.Name) + A("CorrelationIN1", s.CorrelationIN1)
                   + A("CorrelationOUT", s.CorrelationOUT) + ">" + Events(s.Events) + "</SystemEvent>";
        out += "</SystemEvents><Devices><Loops>";
        for (const TLoopText &l : Loops) {
            out += "<Loop" + A("Num", l.Num) + "><Detectors>";
            for (const TDevice &d : l.Detectors)
                out += Device("Detector", d);
            out += "</Detectors><Modules>";
            for (const TDevice &d : l.Modules)
                out += Device("Module", d);
            out += "</Modules></Loop>";
        }
        out += "</Loops></Devices><Correlations>";
        for (const TRecord &c : Correlations)
            out += "<Correlation" + A("Number", c.Number) + A("Description", c.Name) + ">" + Events(c.Events)
                   + "</Correlation>";
        return out + "</Correlations></TovraPanel>";
    }
};

} // namespace qorv::test
