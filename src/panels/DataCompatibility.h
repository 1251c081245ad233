#pragma once
// Bringing an addressable panel's four document copies (".XML", ".ACT", ".AMP", ".DIA") from an
// older data version up to the current one, "5", one step per version: 1 to 2, 2 to 3, 3 to 4 (which
// writes "5"). The steps work on the elements and attributes directly and save each copy in place.
//
// The driver backs up the panel's own files before the first step and keeps the list of the backups
// it made: a failed run restores exactly those (and removes files the run created), and the driver
// deletes exactly those when it goes. Other ".BAK" files and other panels' files are never touched.
#include "documents/ITovraPanel.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace qorv {

class TDataCompatibility;

class TDataCompatibilityItem
{
public:
    virtual ~TDataCompatibilityItem() = default;
    virtual void Execute() = 0;
    TDataCompatibility *Driver = nullptr;
};

class TPanelDataCompatibilityItem : public TDataCompatibilityItem
{
public:
    ITovraPanel::IXMLTovraPanel Document;
};

class TTovra1ToTovra2 : public TPanelDataCompatibilityItem
{
public:
    void Execute() override;
};

class TTovra2ToTovra3 : public TPanelDataCompatibilityItem
{
public:
    void Execute() override;
};

class TTovra3ToTovra4 : public TPanelDataCompatibilityItem
{
public:
    void Execute() override;
};

class TDataCompatibility
{
public:
    // Folder ends with a path separator. Loads the panel's ".XML" document; throws when it is missing
    // or unreadable.
    TDataCompatibility(const QString &Folder, const QString &PanelName);
    // Deletes the backups this driver made.
    virtual ~TDataCompatibility();
    TDataCompatibility(const TDataCompatibility &) = delete;
    TDataCompatibility &operator=(const TDataCompatibility &) = delete;

    bool IsCurrentVersion() const;
    // QORVDBVersion as an integer ("1" when the attribute is missing); EConvertError for other text.
    int GetDataVersion() const;
    // Copies each of the panel's own files to the same name with ".BAK" appended.
    void BackupFiles();
    // Runs Step over the four copies in the order ".XML", ".ACT", ".AMP", ".DIA"; the last one it
    // processed becomes the current document. A missing copy ends the step with its load error.
    void RunStep(std::unique_ptr<TPanelDataCompatibilityItem> Step);
    // Copies every backup this driver made over its original and deletes the files recorded as made
    // by the run.
    void RestoreBackups();
    virtual void DeleteBackups();
    // Records a file the run made, so that RestoreBackups removes it again.
    void RecordCreatedFile(const QString &FileName) { FCreated.append(FileName); }

    QString Folder() const { return FFolder; }
    QString PanelName() const { return FPanelName; }
    QString PanelFile(const QString &Extension) const { return FFolder + FPanelName + Extension; }
    TDataCompatibilityItem *CurrentStep() const { return FCurrentStep; }
    // The document the driver holds: the panel's ".XML" as loaded, until a step runs.
    ITovraPanel::IXMLTovraPanel Document() const { return FDocument; }

private:
    QString FFolder;
    QString FPanelName;
    ITovraPanel::IXMLTovraPanel FDocument;
    TDataCompatibilityItem *FCurrentStep = nullptr;
    QStringList FBackups; // the backup files made, full paths
    QStringList FCreated;
};

// Brings the panel PanelName of Folder up to the current data version before it is opened. A failed
// upgrade leaves the panel's files as they were and passes its exception on. Gives the panel's
// ".XML" document as it then is: one of the current version is read once, for both.
ITovraPanel::IXMLTovraPanel UpgradePanelData(const QString &Folder, const QString &PanelName);

} // namespace qorv
