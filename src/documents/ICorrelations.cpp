/*
 * Supplies correlations documents from a file or from the built-in default text, bound to the same
 * root type either way.
 */
#include "documents/ICorrelations.h"

#include "foundation/BuiltinFiles.h"

namespace qorv::ICorrelations {

IXMLCorrelationsType LoadCorrelations(const QString &FileName)
{
    return LoadDocument<IXMLCorrelationsType>(FileName, RootName);
}

IXMLCorrelationsType NewCorrelations()
{
    return LoadDocumentFromText<IXMLCorrelationsType>(DefaultCorrelationsXml(), RootName);
}

} // namespace qorv::ICorrelations
