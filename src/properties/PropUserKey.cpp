/*
 * Combines the key's two masks through CombineHexMasks, passing the devices first and the groups
 * second.
 */
#include "properties/PropUserKey.h"
#include "foundation/PanelCodings.h"

#include "foundation/Common.h"

namespace qorv {

QString TPropUserKey::CombineCorrelations(int Op, int BitCount)
{
    return CombineHexMasks(Correlation_Devices(), Correlation_Groups(), Op, BitCount);
}

} // namespace qorv
