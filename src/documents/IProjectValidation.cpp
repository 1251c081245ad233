/*
 * Converts finding codes between attribute text and int, and loads the findings document.
 */
#include "documents/IProjectValidation.h"

#include "foundation/Exception.h"

namespace qorv::IProjectValidation {

int ErrorTypeValue(const IXMLRecordType &Record)
{
    const QString text = Record.ErrorType();
    bool ok = false;
    // Surrounding spaces are accepted, so " 12 " gives 12. Empty text or a number too large for
    // int clears ok and throws.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

void SetErrorTypeValue(const IXMLRecordType &Record, int Code)
{
    Record.SetErrorType(QString::number(Code));
}

IXMLProjectValidationType LoadProjectValidation(const QString &FileName)
{
    return LoadDocument<IXMLProjectValidationType>(FileName, RootName);
}

} // namespace qorv::IProjectValidation
