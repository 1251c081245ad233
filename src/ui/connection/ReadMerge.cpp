/*
 * Starts a read of the panel's configuration and deals with its result. TReadMerge passes the
 * session a step that calls the controller when the read is done; the two WM methods then handle
 * the end, one by asking whether to overwrite the project, the other by having the difference
 * report printed. Overwriting goes through the disk: the read copy is saved, its bytes replace the
 * current panel's file, and the current panel loads that file again. The settings the project
 * keeps are therefore copied into the read copy before the save or set again after the load.
 */
#include "ui/connection/ReadMerge.h"

#include <QFile>

#include "documents/XmlDocument.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraPanel.h"
#include "properties/EditObserver.h"
#include "properties/PropClass.h"
#include "ui/Prompter.h"
#include "ui/connection/ConnectionController.h"
#include "ui/connection/TovraSession.h"

namespace qorv {

namespace {

// Empty when the panel has no document, which MergeReadIntoCurrent reports as an error.
QString FileOf(TTovraPanel &Panel)
{
    const auto root = Panel.Document();
    return root.IsNull() ? QString() : root.OwnerDocument()->FileName();
}

} // namespace

// Values travel as text. A name that Target lacks or cannot set is skipped.
void CopyPublishedProperties(TPropBase &Source, TPropBase &Target)
{
    QStringList names;
    Source.ListPublishedProperties(names);
    for (const QString &name : names) {
        const TPropInfo *info = Target.FindProperty(name);
        if (info && info->Set)
            Target.SetPropText(name, Source.GetPropText(name));
    }
}

// Both callers run this before saving the read copy, so its file already holds the project's
// settings.
void TakeConnectionSettings(TTovraPanel &Current, TTovraPanel &Read)
{
    Read.EnsureProperties();
    CopyPublishedProperties(Current.Contact(), Read.Contact());
    CopyPublishedProperties(Current.Modem(), Read.Modem());
    CopyPublishedProperties(Current.ComPort(), Read.ComPort());
    CopyPublishedProperties(Current.TCPIP(), Read.TCPIP());
}

void MergeReadIntoCurrent(TTovraPanel &Current, TTovraPanel &Read)
{
    // Taken before the load, which replaces what Current holds; TakeConnectionSettings does not
    // carry these three.
    const QString name = Current.Panel().Panel_Name();
    const QString password = Current.Panel().Password();
    const TConnectionType connection = Current.Panel().Connection_Type();
    Current.Devices().LinkMultiAddressDevices();
    Read.Devices().LinkMultiAddressDevices();
    TakeConnectionSettings(Current, Read);

    const QString actual = FileOf(Read), xml = FileOf(Current);
    if (actual.isEmpty() || xml.isEmpty())
        throw Exception(Tx("Cannot open panel: ") + Current.GetPanelName());
    // The next step copies bytes from the disk, so changes still in memory would be lost without
    // this save.
    if (!Read.Save())
        throw Exception(Tx("Cannot save ") + actual);
    QFile source(actual);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(source.errorString() + QStringLiteral(": ") + actual);
    QString error;
    if (!WriteFileAtomically(xml, source.readAll(), &error))
        throw Exception(error);
    if (!Current.LoadPanelFile(xml, true))
        throw Exception(Tx("Cannot open panel: ") + xml);

    // The loaded file holds the read copy's values for these, so they are set again now, and the
    // save at the end puts them into the file.
    Current.Panel().SetPassword(password);
    Current.Panel().SetConnection_Type(connection);
    Current.SetPanelName(name);
    // Loops count from 1, devices within a loop from 0.
    if (DefaultDevices)
        for (int loop = 1; loop <= Current.LoopCount(); ++loop)
            for (int i = 0; i < Current.Devices().DeviceCount(loop); ++i)
                if (TPropDevice *device = Current.Devices().DeviceAt(loop, i))
                    DefaultDevices->ApplyDeviceTypeDefaults(*device, false);
    if (!Current.Save())
        throw Exception(Tx("Cannot save ") + xml);
}

TReadMerge::TReadMerge(TConnectionController &Controller) : FController(Controller) {}

void TReadMerge::ReadFromPanel()
{
    FController.HideFloatingWindows();
    guarded(Tx("btnReadFromPanelClick "), [this] {
        // Sent before the read copy is looked up, so a directly connected slot has finished any
        // reloading by then.
        emit ReadStarting();
        if (TTovraPanel *read = FController.Window().ReadPanel())
            read->Devices().ClearAllDevices();
        StartRead();
    });
}

void TReadMerge::ConfigUpload()
{
    // Hidden as for every read: a read that fails or is cancelled gives the windows back.
    FController.HideFloatingWindows();
    guarded(Tx("btnReadFromPanelClick "), [this] { StartRead(); });
}

void TReadMerge::ReadForDifference()
{
    if (TTovraPanel *read = FController.Window().ReadPanel())
        read->Devices().ClearAllDevices();
    // The step captures the controller rather than this object, so the controller has to outlive
    // the read.
    TConnectionController &controller = FController;
    StartRead([&controller] { controller.OnTovraReadForDifference(); });
}

// The lists are emptied and the controller is told before the session starts. The session runs
// Done after it has marked the read copy as complete.
void TReadMerge::StartRead(std::function<void()> Done)
{
    ITovraSession &session = FController.Session();
    session.ClearConfiguredDeviceLists();
    FController.ReadStarted();
    session.ReadConfigurationFromPanel(std::move(Done));
}

void TReadMerge::StartRead()
{
    TConnectionController &controller = FController;
    StartRead([&controller] { controller.OnTovraReadComplete(); });
}

void TReadMerge::WMTovraReadComplete()
{
    guarded(QString(), [this] {
        emit MarkPanelRead();
        FController.EnableCommControls(true);
        IConnectionWindow &window = FController.Window();
        // One after the other: shown later, the box would open over the question and hide it.
        if (!FController.Session().ErrorSeen())
            FController.Prompter().Tell(Tx("Read from panel complete"));
        const bool overwrite = FController.Prompter().YesNo(MessageCaption(), Tx("Overwrite QORV data with panel data?"));
        // The question ran an event loop: the panels are looked up again.
        TTovraPanel *current = window.CurrentTovraPanel();
        TTovraPanel *read = window.ReadPanel();
        if (!read)
            return;
        // On No the read copy is still saved to its own file, and the project's panel is left
        // alone.
        if (!overwrite) {
            read->Save();
            return;
        }
        if (!current)
            return;
        emit BusyCursor(true);
        // What the read brought is one step of the panel's history, undone to the document before.
        NamePanelStep(Tx("Read from Panel"));
        // The cursor is restored before the exception goes on to guarded; the banner is shown only
        // after a merge that succeeded.
        try {
            MergeReadIntoCurrent(*current, *read);
        } catch (...) {
            emit BusyCursor(false);
            throw;
        }
        emit BusyCursor(false);
        emit ShowBanner();
    });
}

void TReadMerge::WMTovraReadForDifference()
{
    IConnectionWindow &window = FController.Window();
    window.SetFloatingVisible(TFloating::CommStatus, false);
    emit MarkPanelRead();
    TTovraPanel *current = window.CurrentTovraPanel();
    if (TTovraPanel *read = window.ReadPanel()) {
        read->Devices().LinkMultiAddressDevices();
        // With no current panel, the read copy is saved with the settings it has.
        if (current)
            TakeConnectionSettings(*current, *read);
        read->Save();
    }
    // The windows come back as soon as the emit returns, so the report prints while they are
    // hidden only if its slot is connected directly.
    FController.HideFloatingWindows();
    emit DifferenceReportDue();
    FController.RestoreFloatingWindows();
    // Hidden once more, whatever the restore has brought back.
    window.SetFloatingVisible(TFloating::CommStatus, false);
}

} // namespace qorv

#include "moc_ReadMerge.cpp"
