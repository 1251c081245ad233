#pragma once
// What the session's reply steps hand every diagnostic or report answer to. The diagnostics layer
// above implements it; the session manager only knows this interface.
#include <QByteArray>
#include <QtGlobal>

namespace qorv {

class IDiagnosticDispatcher
{
public:
    virtual ~IDiagnosticDispatcher() = default;
    // Routes one answer by its packet type (0 to 10; the rest reach no parser). Answer holds the
    // record from its first byte. What a parser raises (a short answer, a missing manager) comes
    // back to the calling reply step.
    virtual void DispatchDiagnosticStream(quint8 PacketType, const QByteArray &Answer) = 0;
};

} // namespace qorv
