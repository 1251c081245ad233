/*
 * Gives each setting its key name and its default, and sends reads and writes through a few shared
 * helpers to an IniFile built for that one call. The object keeps no values, just the file's path,
 * so there is no copy in memory to go stale. The named readers and writers choose key and type;
 * ReadText, ReadFlag, ReadNumber and WriteText do the work, all in the one section.
 * ReadSettingText reaches the same store through the global pointer.
 */
#include "foundation/RegIniObj.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "foundation/IniFile.h"
#include "foundation/ProgramFolders.h"

namespace qorv {

TRegIniObj *RegIniObj = nullptr;

// The path is worked out once, here: a config location that changes later does not move an
// existing object to another file.
TRegIniObj::TRegIniObj() : FFileName(DefaultFileName()) {}

TRegIniObj::TRegIniObj(const QString &fileName) : FFileName(fileName) {}

QString TRegIniObj::DefaultFileName()
{
    return UserSettingsFolder() + QStringLiteral("Zelvane.ini");
}

QString TRegIniObj::SectionName()
{
    return QStringLiteral("Settings");
}

QString TRegIniObj::FileName() const
{
    return FFileName;
}

QString TRegIniObj::ReadText(const QString &name, const QString &defaultValue) const
{
    return IniFile(FFileName).ReadString(SectionName(), name, defaultValue);
}

// The default is fixed at false, so a flag missing from the file reads as switched off.
bool TRegIniObj::ReadFlag(const QString &name) const
{
    return IniFile(FFileName).ReadBool(SectionName(), name, false);
}

int TRegIniObj::ReadNumber(const QString &name) const
{
    return IniFile(FFileName).ReadInteger(SectionName(), name, 0);
}

void TRegIniObj::WriteText(const QString &name, const QString &value)
{
    IniFile ini(FFileName);
    ini.WriteString(SectionName(), name, value);
    // Each write ends with its own UpdateFile, so settings changed one after another are saved one
    // by one, not as a group.
    ini.UpdateFile();
}

bool TRegIniObj::ReadDebugSetting() const { return ReadFlag(QStringLiteral("Debug")); }
bool TRegIniObj::ReadFirmwareSetting() const { return ReadFlag(QStringLiteral("Firmware")); }
QString TRegIniObj::ReadFirmwarePath() const { return ReadText(QStringLiteral("FirmwarePath"), QDir::homePath()); }
bool TRegIniObj::ReadDiagnosticsSetting() const { return ReadFlag(QStringLiteral("Diagnostics")); }
bool TRegIniObj::ReadDisplayPacketSetting() const { return ReadFlag(QStringLiteral("DisplayPacket")); }
// A selection that was never stored reads as 0, just like a stored 0; callers cannot tell the two
// apart.
int TRegIniObj::ReadLastSelCorr() const { return ReadNumber(QStringLiteral("LastSelCorr")); }
int TRegIniObj::ReadLastSelUserKey() const { return ReadNumber(QStringLiteral("LastSelUserKey")); }
int TRegIniObj::ReadLastSelZone() const { return ReadNumber(QStringLiteral("LastSelZone")); }
QString TRegIniObj::ReadLastUser() const { return ReadText(QStringLiteral("LastUser"), QString()); }
bool TRegIniObj::ReadHelpLinks() const { return ReadFlag(QStringLiteral("HelpLinks")); }

QString TRegIniObj::ReadExportFolder(const QString &defaultFolder) const
{
    const QString folder = ReadText(QStringLiteral("ExportFolder"), QString());
    // The folder is checked at each read and the stored value is left as it is: while a removable
    // disk is away the default is given, and once it is back the stored folder counts again.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : defaultFolder;
}

void TRegIniObj::WriteDebugSetting(bool value)
{
    WriteText(QStringLiteral("Debug"), value ? QStringLiteral("1") : QStringLiteral("0"));
}
void TRegIniObj::WriteFirmwarePath(const QString &value) { WriteText(QStringLiteral("FirmwarePath"), value); }
void TRegIniObj::WriteLastSelCorr(int value) { WriteText(QStringLiteral("LastSelCorr"), QString::number(value)); }
void TRegIniObj::WriteLastSelUserKey(int value) { WriteText(QStringLiteral("LastSelUserKey"), QString::number(value)); }
void TRegIniObj::WriteLastSelZone(int value) { WriteText(QStringLiteral("LastSelZone"), QString::number(value)); }
void TRegIniObj::WriteLastUser(const QString &value) { WriteText(QStringLiteral("LastUser"), value); }
void TRegIniObj::WriteExportFolder(const QString &value) { WriteText(QStringLiteral("ExportFolder"), value); }

QString ReadSettingText(const QString &name, const QString &defaultValue)
{
    // Before RegIniObj is set the default comes back without a look at the file, so the same name
    // can give another value later on.
    return RegIniObj ? RegIniObj->ReadText(name, defaultValue) : defaultValue;
}

} // namespace qorv
