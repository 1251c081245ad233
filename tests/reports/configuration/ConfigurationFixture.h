#pragma once
// An addressable panel with the built-in device database, whose document the configuration reports
// read; helpers to place devices and set masks as the editors would.
#include "../../panels/DeviceDatabaseFixture.h"
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "properties/Conversions.h"
#include "reportengine/DataSetReader.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/CorrelationsDocument.h"

#include <optional>

namespace qorv::test {

// Correlation masks as the editors store them, one bit a group in hexadecimal.
inline const QString Group5 = QStringLiteral("10"); // bit 4
inline const QString Group7 = QStringLiteral("40"); // bit 6

class ConfigurationFixture : public PanelFixture
{
protected:
    std::optional<TBuiltinDatabase> Database;
    std::unique_ptr<TTovraPanel> Panel;

    void SetUp() override
    {
        PanelFixture::SetUp();
        Database.emplace(4);
        OpenPanel(TPanelType::RuvoA);
    }
    void TearDown() override
    {
        Panel.reset();
        Database.reset();
        PanelFixture::TearDown();
    }

    void OpenPanel(TPanelType Model)
    {
        Panel.reset();
        Panel = Open<TTovraPanel>("P1", ITovraPanel::BuildDefaultTovraPanelXml("P1", PanelTypeToStr(Model)));
        Panel->Panel().SetNumber_of_Loops(TNumLoop::nl2);
    }

    TCorrelationFiles Files() const { return {Dir.filePath("P1.COR"), Dir.filePath("Correlations.xtr")}; }

    TPropDevice *Create(int Loop, int Address, TDeviceModel Model)
    {
        TPropDevice *device = Panel->Devices().CreateDevice({Loop, Address, 1, true, Ord(Model)});
        EXPECT_TRUE(device) << Address;
        return device;
    }
    XmlElement Element(TPropDevice *Device) { return Panel->Devices().ElementOf(*Device); }
    // A device field as the editors store it, in the object and in its element.
    void Set(TPropDevice *Device, const char *Property, const char *Attribute, const QString &Value)
    {
        if (Property)
            Device->SetPropText(QLatin1String(Property), Value);
        Element(Device).SetText(Attribute, Value);
    }
    XmlElement Group(int Number) { return Panel->Document().Correlations().Nodes(Number - 1); }
    XmlElement Zone(int Number) { return Panel->Document().Zones().Nodes(Number - 1); }
    XmlElement SystemEvent(const QString &Id)
    {
        const auto events = Panel->Document().SystemEvents();
        for (int i = 0; i < events.Count(); ++i)
            if (events.item(i).ID() == Id)
                return events.Nodes(i);
        ADD_FAILURE() << "no system event " << Id.toStdString();
        return {};
    }

    TDataSet PanelData() { return ReadTovraPanelDataSet(Panel->Document().OwnerDocument()); }
    TCorrelationsBuild Correlations() { return BuildCorrelations(*Panel, PanelData(), Files()); }
    TReportDoc Report()
    {
        const TDataSet data = PanelData();
        const TCorrelationsBuild groups = BuildCorrelations(*Panel, data, Files());
        TReportDoc doc = BuildConfigurationReport(Panel.get(), data, groups.Correlations, "Project X");
        return doc;
    }
};

// The dump's lines.
inline QStringList DumpLines(const TReportDoc &Doc)
{
    return Doc.dump().split(QLatin1Char('\n'));
}

// The dump lines from the first holding From up to (not including) the next holding To after it.
inline QStringList Between(const QStringList &Lines, const QString &From, const QString &To)
{
    QStringList out;
    bool in = false;
    for (const QString &line : Lines) {
        if (!in && line.contains(From))
            in = true;
        else if (in && !To.isEmpty() && line.contains(To))
            break;
        if (in)
            out.append(line);
    }
    return out;
}

// The rows under the Nth opening (from 0) of a continuation context, up to its closing.
inline std::vector<TReportRow> ContextRows(const TReportDoc &Doc, int Context, int Nth = 0)
{
    std::vector<TReportRow> rows;
    int seen = -1;
    bool in = false;
    for (const TReportItem &item : Doc.Items()) {
        if (item.Kind == TItemKind::ikOpenContext && item.Context == Context)
            in = ++seen == Nth;
        else if (item.Kind == TItemKind::ikCloseContext && item.Context == Context)
            in = false;
        else if (in && item.Kind == TItemKind::ikRow)
            rows.push_back(item.Row);
    }
    return rows;
}

// The texts of one line of a row.
inline QStringList LineTexts(const TReportRow &Row, int Line = 0)
{
    QStringList texts;
    for (const TReportCell &cell : Row.Lines.at(size_t(Line)))
        texts.append(cell.Text);
    return texts;
}

// The dump's rows whose first cell is First, each as the texts of its cells (line 1 only).
inline std::vector<QStringList> RowsStartingWith(const TReportDoc &Doc, const QString &First)
{
    std::vector<QStringList> rows;
    for (const TReportItem &item : Doc.Items()) {
        if (item.Kind != TItemKind::ikRow || item.Row.Lines.empty() || item.Row.Lines[0].empty())
            continue;
        if (item.Row.Lines[0][0].Text != First)
            continue;
        QStringList texts;
        for (const TReportCell &cell : item.Row.Lines[0])
            texts.append(cell.Text);
        rows.push_back(texts);
    }
    return rows;
}

} // namespace qorv::test
