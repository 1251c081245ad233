#include "documents/ITovraPanelExtension.h"

namespace qorv::ITovraPanelExtension {

IXMLTovraPanelExtensionType LoadTovraPanelExtension(const QString &FileName)
{
    return LoadDocument<IXMLTovraPanelExtensionType>(FileName, RootName);
}

QByteArray DefaultTovraPanelExtensionXml()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                             "<TovraPanelExtension>\r\n"
                             "\t<Correlations>\r\n"
                             "\t</Correlations>\r\n"
                             "\t<Zones>\r\n"
                             "\t</Zones>\r\n"
                             "</TovraPanelExtension>");
}

void WriteDefaultTovraPanelExtension(const QString &FileName)
{
    WriteDocumentFile(FileName, DefaultTovraPanelExtensionXml());
}

} // namespace qorv::ITovraPanelExtension
