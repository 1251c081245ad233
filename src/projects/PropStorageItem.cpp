/*
 * Sets captions, editors and length limits for the properties that projects, regions and sites
 * share, and connects region and site objects to the project store. A changed value is passed by
 * name to TPropProject, and reads ask it again, with FRegion and FSite telling which item is
 * meant. These positions must therefore match the document before a value is read or changed.
 */
#include "projects/PropStorageItem.h"

#include "projects/PropProject.h"

namespace qorv {

namespace {

constexpr quint8 MemoEditor = 1;
constexpr quint8 DateEditor = 5;

} // namespace

TPropStorageItem::TPropStorageItem(const TPropClass &cls, const QString &ItemCaption, const QString &TopicPrefix)
    : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("COMMON\\");
    FHelpTopicPrefix = TopicPrefix;
    SetPropCaption(QStringLiteral("ItemName"), ItemCaption);
    SetPropCaption(QStringLiteral("State"), QStringLiteral("State/Province"));
    SetPropCaption(QStringLiteral("E_Mail_Address"), QStringLiteral("E-Mail Address"));
    SetEditorKind(QStringLiteral("Start_Date"), DateEditor);
    SetReadOnly(QStringLiteral("Start_Date"));
    SetEditorKind(QStringLiteral("Comment"), MemoEditor);
    // Comment gets no limit here, being edited as a memo.
    for (const char *name :
         {"ItemName", "Contact_Name", "Address_Line_1", "Address_Line_2", "City", "State", "Country", "Phone", "Fax"})
        SetMaxLength(QLatin1String(name), 32);
    SetMaxLength(QStringLiteral("Postal_Code"), 10);
    SetMaxLength(QStringLiteral("E_Mail_Address"), 50);
}

TPropRegion::TPropRegion(TPropProject &Project)
    : TPropStorageItem(Class(), QStringLiteral("Region Name"), QStringLiteral("Region_")), FProject(Project)
{
    SetName(QStringLiteral("Region"));
}

const TPropClass &TPropRegion::Class()
{
    // Built once, on the first call, after the parent's table that it refers to. The empty list
    // means that a region adds no properties to the shared ones.
    static const TPropClass table(QStringLiteral("TPropRegion"), &TPropStorageItem::Class(), {});
    return table;
}

void TPropRegion::DoChange(const QString &Name)
{
    // The result is not needed: the store itself tells the user when it refuses a name.
    FProject.SetRegionProperty(FRegion, Name, GetPropText(Name));
}

bool TPropRegion::DoGetValue(const QString &Name, QString &ValueText)
{
    ValueText = FProject.GetRegionProperty(FRegion, Name);
    return true;
}

TPropSite::TPropSite(TPropProject &Project)
    : TPropStorageItem(Class(), QStringLiteral("Site Name"), QStringLiteral("Site_")), FProject(Project)
{
    SetName(QStringLiteral("Site"));
}

const TPropClass &TPropSite::Class()
{
    static const TPropClass table(QStringLiteral("TPropSite"), &TPropStorageItem::Class(), {});
    return table;
}

void TPropSite::DoChange(const QString &Name)
{
    FProject.SetSiteProperty(FRegion, FSite, Name, GetPropText(Name));
}

bool TPropSite::DoGetValue(const QString &Name, QString &ValueText)
{
    // A site is found by both positions, FSite counting within region FRegion.
    ValueText = FProject.GetSiteProperty(FRegion, FSite, Name);
    return true;
}

} // namespace qorv
