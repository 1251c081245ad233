#include "documents/IBromPanel.h"

namespace qorv::IBromPanel {

IXMLBromPanel LoadBromPanel(const QString &FileName)
{
    return LoadDocument<IXMLBromPanel>(FileName, RootName);
}

} // namespace qorv::IBromPanel
