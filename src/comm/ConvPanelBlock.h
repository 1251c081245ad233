#pragma once
// The panel block of a conventional panel (bank 0, address 0): the panel options, the input zones
// and the NACs, built from the panel's property objects and decoded back into them, and the two
// remote-module bytes the panel appends to every panel-block answer.
//
// Zones and NACs beyond the panel's own count are written as 0 and skipped when read (their bytes
// are still consumed). Bits a byte does not define are ignored when read.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace qorv {

class TConvPanel;
class TBromPanel;
class TPropRemoteModule;

// 35 bytes: options, zones 1 to 15 (type code, circuit byte), NACs 1 to 4.
QByteArray EncodeKelmPanelBlock(TConvPanel &panel);
// 47 bytes: options A, B, C, zones 1 to 10 (four bytes each), NACs 1 to 4.
QByteArray EncodeBromPanelBlock(TBromPanel &panel);

// Decode a whole block (the family's block size; bytes after it are not read). A shorter block
// stores nothing: false.
bool DecodeKelmPanelBlock(TConvPanel &panel, QByteArrayView block);
bool DecodeBromPanelBlock(TBromPanel &panel, QByteArrayView block);

// A set bit stores Present, a clear bit Not_Present. The first family's R2 has no third Holvo.
void DecodeRemoteModules(TPropRemoteModule &modules, quint8 r1, quint8 r2, bool secondFamily);

} // namespace qorv
