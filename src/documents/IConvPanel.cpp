/*
 * Binds a panel file's root to its typed interface through LoadDocument.
 */
#include "documents/IConvPanel.h"

namespace qorv::IConvPanel {

IXMLConvPanel LoadConvPanel(const QString &fileName)
{
    return LoadDocument<IXMLConvPanel>(fileName, RootName);
}

} // namespace qorv::IConvPanel
