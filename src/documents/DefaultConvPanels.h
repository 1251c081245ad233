#pragma once
// Texts of new conventional panel documents: the first family's three models and the second family's
// three sizes (each size serves three model names, which the caller passes in). Every call reads the
// clock for StartDate and LastModified and enciphers the default access code afresh.
#include <QByteArray>
#include <QString>

namespace qorv {

// Settings holding the default access codes that new documents receive, enciphered.
inline constexpr const char *KelmAccessCodeSetting = "DefaultKelmAccessCode"; // default "7304586"
inline constexpr const char *BromAccessCodeSetting = "DefaultBromAccessCode"; // default "4076"

QByteArray DefaultKelmAPanelXml();
QByteArray DefaultKelmBPanelXml();
QByteArray DefaultKelmCPanelXml();

// Model is written into the root's Model attribute as given (escaped); the size decides the zones.
QByteArray DefaultBromAPanelXml(const QString &model);
QByteArray DefaultBromBPanelXml(const QString &model);
QByteArray DefaultBromCPanelXml(const QString &model);

} // namespace qorv
