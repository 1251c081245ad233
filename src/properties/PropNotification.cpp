/*
 * Builds event-notification rows cheaply by registering captions, limits and hidden rows once, on
 * a static shape row, and sharing its records with later rows of the class. A row made with a
 * subclass's TPropClass registers for itself instead. Copies take over the source's records, then
 * its values, position and warning flags. A row that later changes a mark gets records of its own,
 * leaving the shape untouched.
 */
#include "properties/PropNotification.h"

namespace qorv {

// Registers and nothing more: ShareMetadata takes the records, the order and the visible list from
// the shape, not its field values.
TPropNotification::TPropNotification(const TPropClass &cls, TShapeTag) : TPropBase(cls)
{
    Register();
}

TPropNotification::TPropNotification(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Event_");
    FLCD = FPrinter = TNoYes::No;
    FTelco_Account = TTovraAccountType::atNone;
    // ShareMetadata throws when the classes differ, so a subclass cannot use the shape.
    if (&cls != &Class()) {
        Register();
        return;
    }
    // Every device carries eight of these rows: they share the registrations of one.
    static const TPropNotification shape(Class(), TShapeTag{});
    ShareMetadata(shape);
}

std::unique_ptr<TPropNotification> TPropNotification::CopyOf(const TPropNotification &Source)
{
    // Made with this class, so Source must be of it too, or ShareMetadata throws.
    auto row = std::make_unique<TPropNotification>();
    row->ShareMetadata(Source);
    row->SetName(Source.Name());
    row->SetTag(Source.Tag());
    row->FHelpFolder = Source.FHelpFolder;
    row->FHelpTopicPrefix = Source.FHelpTopicPrefix;
// Expands to one assignment per published property, straight to the field and past the setter.
#define QORV_COPY_FIELD_(Type, Name, ...) row->F##Name = Source.F##Name;
    QORV_PROPERTIES_TPropNotification(QORV_COPY_FIELD_, QORV_COPY_FIELD_, QORV_COPY_FIELD_)
#undef QORV_COPY_FIELD_
    row->LoopNumber = Source.LoopNumber;
    row->OwnerIndex = Source.OwnerIndex;
    row->RowIndex = Source.RowIndex;
    row->FWarnings = Source.FWarnings;
    return row;
}

void TPropNotification::Register()
{
    // The names are literals, not converted texts.
    const QString telco = QStringLiteral("Telco_Account"), cid = QStringLiteral("CID");
    const QString coder1 = QStringLiteral("Coder1");
    SetReadOnly(QStringLiteral("Event"));
    HideProperty(QStringLiteral("LCD"));
    SetEnumCaption(telco, QStringLiteral("atNone"), QStringLiteral("None"));
    SetEnumCaption(telco, QStringLiteral("atAccount_1"), QStringLiteral("Account 1"));
    SetEnumCaption(telco, QStringLiteral("atAccount_2"), QStringLiteral("Account 2"));
    SetEnumCaption(telco, QStringLiteral("atAccount_1_2"), QStringLiteral("Account 1 & 2"));
    SetEditorKind(QStringLiteral("IP_Account"), 18);
    SetEditorKind(cid, 12);
    SetMinLength(cid, 3);
    SetMaxLength(cid, 3);
    SetPropCaption(coder1, QStringLiteral("Coder"));
    SetEditorKind(coder1, 7);
    HideProperty(coder1);
    HideProperty(QStringLiteral("Coder2"));
    HideProperty(QStringLiteral("Coder3"));
    HideProperty(QStringLiteral("Coder4"));
}

void TPropNotification::SetWarning(int Column, bool Value)
{
    // Columns count from 1: column 4 is the last flag, at index 3.
    if (Column >= 1 && Column <= int(FWarnings.size()))
        FWarnings[Column - 1] = Value;
}

bool TPropNotification::GetWarning(int Column) const
{
    return Column >= 1 && Column <= int(FWarnings.size()) && FWarnings[Column - 1];
}

} // namespace qorv
