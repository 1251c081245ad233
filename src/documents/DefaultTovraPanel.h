#pragma once
// The text of a new addressable panel document.
#include <QByteArray>
#include <QString>

namespace qorv::ITovraPanel {

// The whole new document (ISO-8859-1, CR LF, no line end after the root's end tag) for a panel of
// that name and model name: the creation time in StartDate, LastModified and Date, and the built-in
// passwords, each enciphered afresh. Writes no file.
//
// The built-in passwords are the settings "DefaultTovraPanelPassword" (Password and OldPassword,
// default "8053"), "DefaultTovraLevel1Password" ("4076"), "DefaultTovraLevel2Password" ("8053") and
// "DefaultTovraAnnunciatorPassword" ("6915").
QByteArray BuildDefaultTovraPanelXml(const QString &panelName, const QString &model);

} // namespace qorv::ITovraPanel
