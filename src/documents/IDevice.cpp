/*
 * Binds a loops file's root to its typed interface through LoadDocument.
 */
#include "documents/IDevice.h"

namespace qorv::IDevice {

IXMLLoops LoadLoops(const QString &FileName)
{
    return LoadDocument<IXMLLoops>(FileName, RootName);
}

} // namespace qorv::IDevice
