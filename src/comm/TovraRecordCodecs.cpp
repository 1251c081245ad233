/*
 * Implements the placeholder codecs: every operation goes straight to one helper that throws,
 * without touching the panel, device or stream it was given.
 */
#include "comm/TovraRecordCodecs.h"

#include "foundation/Exception.h"

namespace qorv {

namespace {
// Control does not come back from here, so a caller cannot go on to use a stream that was left
// unwritten. Keeping the throw in one place gives all operations the same message.
[[noreturn]] void NotBound()
{
    throw Exception(QStringLiteral("The record codecs are not available in this build"));
}
} // namespace

// Stands in until the record codecs land: each operation fails with the message above.
void TRecordCodecsStandIn::EncodeConfigRecord(TTovraPanel &, int, int, bool, QIODevice &, int) { NotBound(); }
void TRecordCodecsStandIn::DecodeConfigRecord(TTovraPanel &, int, int, QIODevice &, int) { NotBound(); }
void TRecordCodecsStandIn::EncodeUserKeyImage(TTovraPanel &, int, QIODevice &) { NotBound(); }
void TRecordCodecsStandIn::DecodeUserKeyImage(TTovraPanel &, int, QIODevice &) { NotBound(); }
void TRecordCodecsStandIn::EncodeDeviceImage(TPropDevice &, QIODevice &) { NotBound(); }
void TRecordCodecsStandIn::DecodeDeviceImage(TPropDevice &) { NotBound(); }
void TRecordCodecsStandIn::DecodeActualDeviceImage(TPropDevice &, const QByteArray &) { NotBound(); }
void TRecordCodecsStandIn::WriteBlankDeviceImage(int, int, QIODevice &) { NotBound(); }

} // namespace qorv
