#pragma once
// Reads a document into a dataset through a transform: one row per element the row path reaches, in
// document order; each field from the first element its path reaches below the row element; a
// missing element or attribute reads "".
//
// Reports read through the transforms built into the program, not the copies written beside the
// executable: a missing or damaged copy on disk never fails a report.
#include "documents/XmlDocument.h"
#include "reportengine/DataSet.h"

namespace qorv {

// Throws when Transform writes documents rather than reading them.
TDataSet ReadDataSet(const TTransform &Transform, const XmlDocumentPtr &Document);
// The document file (or text) through the built-in transform of that file name. A missing, empty or
// malformed document raises the document layer's error, with the line.
TDataSet ReadDataSetFromFile(const QString &DocumentFile, const QString &TransformName);
TDataSet ReadDataSetFromText(const QByteArray &Document, const QString &TransformName);

// A lookup table: Folder, Name and ".XML" through the built-in Name + "_FromXML.XTR", keyed on KeyField
// (AddKeyIndex: a key field the table lacks leaves every lookup failing).
TDataSet ReadLookupDataSet(const QString &Folder, const QString &Name, const QString &KeyField);

// ---- Calculated fields of the addressable panel dataset ----
// The panel dataset through TovraPanel.xtr, with the calculated fields where the reports expect them:
// the IP settings' "ID" first (the row's position from 1, width 2), and the off-premises events'
// "AccountName" and "IPAccountName" last (width 15, left empty).
TDataSet ReadTovraPanelDataSet(const XmlDocumentPtr &Document);
// Adds "IPAccountString" last to every event dataset of the panel dataset (panel, zones, NAC zones,
// system events, loop devices, correlations, off-premises events).
void AddIPAccountStrings(TDataSet &Panel);
// The IP accounts an event's IPAccount value reports to: bit 7 of the 8-bit value is account 1,
// bit 0 account 8, each number followed by ","; "None" when no bit is set; "" for an empty value.
QString IPAccountString(const QString &IPAccount);

} // namespace qorv
