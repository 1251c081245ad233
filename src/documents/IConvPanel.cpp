#include "documents/IConvPanel.h"

namespace qorv::IConvPanel {

IXMLConvPanel LoadConvPanel(const QString &FileName)
{
    return LoadDocument<IXMLConvPanel>(FileName, RootName);
}

} // namespace qorv::IConvPanel
