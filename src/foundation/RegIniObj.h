#pragma once
// Per-user settings that survive between runs, kept in the INI file "Orvel/Zelvane.ini" under the
// user's config folder, section "Settings". Integers are decimal text, flags "1" or "0".
//
// Every call reads the file afresh (a change made outside the system is seen by the next call) and
// never fails: a value that cannot be read gives its default, a write that cannot be saved is lost.
// "Firmware", "Diagnostics", "DisplayPacket" and "HelpLinks" have no writer: a service technician
// switches them on by editing the file.
#include <QString>

namespace qorv {

class TRegIniObj
{
public:
    // The store at the user's config folder, or at fileName (tests).
    TRegIniObj();
    explicit TRegIniObj(const QString &fileName);

    static QString DefaultFileName(); // <config folder>/Orvel/Zelvane.ini
    static QString SectionName();     // "Settings"
    QString FileName() const;

    bool ReadDebugSetting() const;
    bool ReadFirmwareSetting() const;
    QString ReadFirmwarePath() const; // default: the user's home folder
    bool ReadDiagnosticsSetting() const;
    bool ReadDisplayPacketSetting() const;
    int ReadLastSelCorr() const;
    int ReadLastSelUserKey() const;
    int ReadLastSelZone() const;
    QString ReadLastUser() const;
    bool ReadHelpLinks() const;
    // The folder the export dialogs start in: the one a file was last exported to, while it still
    // exists; defaultFolder before the first export.
    QString ReadExportFolder(const QString &defaultFolder) const;

    void WriteDebugSetting(bool value);
    void WriteFirmwarePath(const QString &value);
    void WriteLastSelCorr(int value);
    void WriteLastSelUserKey(int value);
    void WriteLastSelZone(int value);
    void WriteLastUser(const QString &value);
    void WriteExportFolder(const QString &value);

    // Any text value of the store (built-in passwords and the cipher's pass phrase live here too).
    QString ReadText(const QString &name, const QString &defaultValue) const;

private:
    bool ReadFlag(const QString &name) const;
    int ReadNumber(const QString &name) const;
    void WriteText(const QString &name, const QString &value);

    QString FFileName;
};

// The process-wide settings object; null until the main window has created it.
extern TRegIniObj *RegIniObj;

// A text setting of the same store (built-in passwords, the cipher's pass phrase): its stored value,
// or defaultValue when it is not stored or no settings object exists yet. Never fails.
QString ReadSettingText(const QString &name, const QString &defaultValue);

} // namespace qorv
