/*
 * Holds what panels share: the property objects for contact, dialer, accounts, NAC zones and
 * banner, the status document, report previews and access to the edited documents. The Create
 * functions build each property object and bind it to a pair of handlers, one told of changes and
 * one asked for values; the handlers defined here refuse the change and give an empty text. The
 * status document must be loaded before it can be saved. The order of the edited documents
 * matters, as the first is taken as the panel's and the second as the extension's.
 */
#include "panels/PanelBase.h"
#include "documents/XmlDocument.h"

#include "foundation/AtomicFile.h"
#include "properties/PropStatus.h"

#include <QFile>
#include <QScopeGuard>

#include <utility>

namespace qorv {

TPanelBase::TPanelBase() = default;

TPanelBase::~TPanelBase() = default;

void TPanelBase::CreateContact()
{
    // Assigning a new object destroys the one held before, so pointers or references to the old
    // contact are invalid after this call. The other Create functions replace their objects in the
    // same way.
    FContact = std::make_unique<TPropPanelContact>();
    BindPair(*FContact, &TPanelBase::ContactChanged, &TPanelBase::ContactGetValue);
    FContact->SetName(QStringLiteral("Panel_Contact"));
}

void TPanelBase::CreateDialerConfig()
{
    FDialerConfig = std::make_unique<TPropDialerConfig>();
    BindPair(*FDialerConfig, &TPanelBase::DialerConfigChanged, &TPanelBase::DialerConfigGetValue);
    FDialerConfig->SetName(QStringLiteral("Dialer_Advanced_Configuration"));
}

void TPanelBase::CreateDialer()
{
    FDialer = std::make_unique<TPropDialer>();
    BindPair(*FDialer, &TPanelBase::DialerChanged, &TPanelBase::DialerGetValue);
    FDialer->HideProperty(QStringLiteral("Addr_Transmission_Test_Frequency"));
    FDialer->HideProperty(QStringLiteral("Addr_AC_Fail_Delay"));
    FDialer->SetName(QStringLiteral("Dialer_Basic_Configuration"));
}

void TPanelBase::CreateAccounts()
{
    // Clearing first keeps a repeated call from leaving four accounts. The numbers bound are 1 and
    // 2, while the positions in the vector are 0 and 1.
    FAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto account = std::make_unique<TPropAccount>();
        BindIndexed(*account, n, QStringLiteral("Account_%1").arg(n), &TPanelBase::AccountChanged,
                    &TPanelBase::AccountGetValue);
        FAccounts.push_back(std::move(account));
    }
}

void TPanelBase::CreateNACZones()
{
    FNACZones.clear();
    for (int n = 1; n <= 2; ++n) {
        auto zone = std::make_unique<TPropNACZone>();
        BindIndexed(*zone, n, QStringLiteral("NAC_Zone_%1").arg(n), &TPanelBase::NACZoneChanged,
                    &TPanelBase::NACZoneGetValue);
        FNACZones.push_back(std::move(zone));
    }
}

void TPanelBase::CreateBanner()
{
    FBanner = std::make_unique<TPropBanner>();
    // The banner's handlers take an index, so they are set one by one here instead of through
    // BindPair.
    FBanner->OnIndexChange = IndexChange(&TPanelBase::BannerChanged);
    FBanner->OnIndexGetValue = IndexGetValue(&TPanelBase::BannerGetValue);
    FBanner->SetName(QStringLiteral("Banner"));
}

void TPanelBase::CreateProperties()
{
    CreateContact();
    CreateAccounts();
    CreateDialerConfig();
    CreateDialer();
    CreateNACZones();
    CreateBanner();
}

bool TPanelBase::LoadStatus(const QString &FileName)
{
    // A missing file is first written with the default status, so the load below reads a new file
    // and an existing one by the same path. If the default cannot be written, the error is thrown,
    // and the function therefore never returns false.
    if (!QFile::exists(FileName)) {
        QString error;
        if (!WriteFileAtomically(FileName, IStatus::DefaultStatusXml(), &error))
            throw Exception(error);
    }
    FStatusDocument = IStatus::LoadStatus(FileName);
    // The holder is optional; when there is one, it is bound to the same document that SaveStatus
    // later writes.
    if (TStatus *holder = PanelServices().Status)
        holder->BindStatusDocument(FStatusDocument);
    return true;
}

bool TPanelBase::SaveStatus()
{
    // Nothing has been loaded yet, so there is nothing to write.
    if (FStatusDocument.IsNull())
        return false;
    // A status file deleted since it was loaded is not created again, and that counts as success.
    if (!QFile::exists(FStatusDocument.OwnerDocument()->FileName()))
        return true;
    return IStatus::SaveStatus(FStatusDocument);
}

// The change handlers ignore their arguments and answer false. The Account, NACZone and Banner
// ones receive an index in place of the object.
bool TPanelBase::PanelChanged(TPropBase *, const QString &, const QString &) { return false; }
bool TPanelBase::ContactChanged(TPropBase *, const QString &, const QString &) { return false; }
bool TPanelBase::DialerConfigChanged(TPropBase *, const QString &, const QString &) { return false; }
bool TPanelBase::DialerChanged(TPropBase *, const QString &, const QString &) { return false; }
bool TPanelBase::BromDialerChanged(TPropBase *, const QString &, const QString &) { return false; }
bool TPanelBase::AccountChanged(int, const QString &, const QString &) { return false; }
bool TPanelBase::BromAccountChanged(int, const QString &, const QString &) { return false; }
bool TPanelBase::NACZoneChanged(int, const QString &, const QString &) { return false; }
bool TPanelBase::BannerChanged(int, const QString &, const QString &) { return false; }
// The value handlers clear Text, so a caller never sees what it held before the call.
void TPanelBase::PanelGetValue(TPropBase *, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::ContactGetValue(TPropBase *, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::DialerConfigGetValue(TPropBase *, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::DialerGetValue(TPropBase *, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::BromDialerGetValue(TPropBase *, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::AccountGetValue(int, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::BromAccountGetValue(int, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::NACZoneGetValue(int, const QString &, QString &Text) { Text.clear(); }
void TPanelBase::BannerGetValue(int, const QString &, QString &Text) { Text.clear(); }

void TPanelBase::PreviewReport(TPanelReportRequest Request, bool WithNotice)
{
    IPanelUi &ui = PanelUi();
    if (WithNotice) {
        ui.ShowWaitingNotice();
        // The callback keeps a pointer to this panel, so the panel must live for as long as the
        // report service may call it. Without a notice, the OnReady that came with the request
        // stays in place.
        Request.OnReady = [this] { CloseWaitingNotice(); };
    }
    // Closes the notice on the way out even if Preview throws or never calls OnReady. When OnReady
    // has run, this is a second close, so closing a notice that is already gone must do no harm.
    const auto closeNotice = qScopeGuard([&] {
        if (WithNotice)
            ui.CloseWaitingNotice();
    });
    ReportService().Preview(Request);
}

void TPanelBase::PrintHistoryReport(const QString &FileName)
{
    // Without a history file there is nothing to show, and the call ends with no message.
    if (!QFile::exists(FileName))
        return;
    TPanelReportRequest request;
    request.Kind = TReportKind::ConvHistory;
    request.ProjectName = CurrentProjectName();
    request.DataFile = FileName;
    request.PanelVersion = PanelVersion();
    PreviewReport(std::move(request), true);
}

void TPanelBase::SetValidateOnChange(bool Enabled)
{
    // The null test lets this run before the Create functions have built the objects.
    const auto set = [Enabled](TPropBase *object) {
        if (object)
            object->SetValidateOnChange(Enabled);
    };
    for (const auto &account : FAccounts)
        set(account.get());
    set(FDialer.get());
    set(FDialerConfig.get());
    set(FBanner.get());
    // Stops after two zones even if the list holds more, and copes with a list that is shorter or
    // empty.
    for (size_t i = 0; i < FNACZones.size() && i < 2; ++i)
        set(FNACZones[i].get());
    set(FContact.get());
}

TPropAccount &TPanelBase::AccountAt(int Index)
{
    return ItemAt(FAccounts, Index, "Account");
}

TPropNACZone &TPanelBase::NACZoneAt(int Index)
{
    return ItemAt(FNACZones, Index, "NAC zone");
}

void TPanelBase::CloseWaitingNotice()
{
    PanelUi().CloseWaitingNotice();
}

void TPanelBase::DoErrorMessage(const QString &Text)
{
    // With no handler set, the message is dropped.
    if (OnErrorMessage)
        OnErrorMessage(this, Text);
}

QString TPanelBase::DocumentFileName() const
{
    const std::vector<XmlDocumentPtr> documents = EditedDocuments();
    return documents.empty() ? QString() : documents.front()->FileName();
}

TDocumentTexts TPanelBase::DocumentTexts() const
{
    return DocumentTextsOf(EditedDocuments());
}

// The first document gives the panel text and the second the extension text; further ones are
// ignored. With fewer documents the matching texts keep their initial value.
TDocumentTexts DocumentTextsOf(const std::vector<XmlDocumentPtr> &Documents)
{
    TDocumentTexts texts;
    if (!Documents.empty())
        texts.Panel = Documents.front()->SaveToText();
    if (Documents.size() > 1)
        texts.Extension = Documents[1]->SaveToText();
    return texts;
}

// This form ignores the documents: it just runs Move and answers false.
bool TPanelBase::RestoreDocuments(const std::vector<XmlDocumentPtr> &, const std::function<void()> &Move)
{
    Move();
    return false;
}

XmlElement ReplacingDocument(const XmlElement &Old, const XmlDocumentPtr &Document)
{
    // When Old is null or already belongs to Document, there is nothing to carry over and the root
    // is returned directly.
    if (!Old.IsNull() && Old.OwnerDocument() != Document) {
        XmlDocument &old = *Old.OwnerDocument();
        Document->TakeSavedContentFrom(old);
        // The new document takes the old one's file name, so a later save goes to the same file.
        Document->SetFileName(old.FileName());
    }
    return Document->DocumentElement();
}

} // namespace qorv
