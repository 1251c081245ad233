/*
 * Loads an extension document bound to its root class, and supplies the text of an empty one,
 * whose Correlations and Zones lists are present but hold no items.
 */
#include "documents/ITovraPanelExtension.h"

#include "foundation/BuiltinFiles.h"

namespace qorv::ITovraPanelExtension {

IXMLTovraPanelExtensionType LoadTovraPanelExtension(const QString &fileName)
{
    return LoadDocument<IXMLTovraPanelExtensionType>(fileName, RootName);
}

QByteArray DefaultTovraPanelExtensionXml()
{
    return XmlDeclaration()
        + "\r\n"
          "<TovraPanelExtension>\r\n"
          "\t<Correlations>\r\n"
          "\t</Correlations>\r\n"
          "\t<Zones>\r\n"
          "\t</Zones>\r\n"
          "</TovraPanelExtension>";
}

} // namespace qorv::ITovraPanelExtension
