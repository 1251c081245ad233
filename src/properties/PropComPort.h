#pragma once
// The connection that the conventional communication uses: COM port or network, and which COM port.
// The choice belongs to the PC, not to a project: it lives in QORV.INI, section "Communication",
// which every read reads again and every change writes at once. There is no owner.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropComPort(P, C, R) \
    C(TNoYes, UseComPort)                     \
    C(TNoYes, UseNetwork)                     \
    C(TComPort, ComPort)

class TPropComPort : public TPropBase
{
    QORV_PUBLISHED(TPropComPort, TPropBase)
public:
    // Folder: where QORV.INI lies (the user's settings folder).
    explicit TPropComPort(const QString &Folder, const TPropClass &cls = Class());

    QString FileName() const { return FFileName; }

    // A port chosen by its device path that no COM number names ("/dev/ttyUSB0", a pseudo-terminal):
    // key "ComPortPath" of the same section, read afresh like the others; empty when the port is the
    // COM number's. Setting it empty removes the key, so a file that never held one stays as it was.
    QString ComPortPath() const;
    void SetComPortPath(const QString &Path);

private:
    TNoYes ReadFlag(const QString &Key) const;
    // An empty Value removes the key.
    void WriteValue(const QString &Key, const QString &Value);

    QString FFileName;
};

} // namespace qorv
