/*
 * Loads a macro file as an IXMLTraining, expecting RootName as root.
 */
#include "ui/training/ITraining.h"

namespace qorv::ITraining {

IXMLTraining LoadTraining(const QString &fileName)
{
    return LoadDocument<IXMLTraining>(fileName, RootName);
}

} // namespace qorv::ITraining
