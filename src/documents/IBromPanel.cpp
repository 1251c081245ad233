/*
 * Binds a panel file's root to its typed interface through LoadDocument.
 */
#include "documents/IBromPanel.h"

namespace qorv::IBromPanel {

IXMLBromPanel LoadBromPanel(const QString &fileName)
{
    return LoadDocument<IXMLBromPanel>(fileName, RootName);
}

} // namespace qorv::IBromPanel
