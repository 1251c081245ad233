#include "projects/IProject.h"

namespace qorv::IProject {

IXMLProject LoadProject(const QString &FileName)
{
    return LoadDocument<IXMLProject>(FileName, RootName);
}

} // namespace qorv::IProject
