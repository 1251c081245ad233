/*
 * Loads the user keys document and converts a correlation's number between its text and an int.
 */
#include "documents/IUserKeys.h"

#include "foundation/Exception.h"

namespace qorv::IUserKeys {

IXMLUserKeysType LoadUserKeys(const QString &FileName)
{
    return LoadDocument<IXMLUserKeysType>(FileName, RootName);
}

int CorrelationNumber(const IXMLCorrelationType &Correlation)
{
    const QString text = Correlation.number();
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Blanks around the digits are accepted, but a value beyond the range of int, such as
    // 99999999999, fails like a non-numeric one; the message quotes the text untrimmed.
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return number;
}

void SetCorrelationNumber(const IXMLCorrelationType &Correlation, int Number)
{
    Correlation.Setnumber(QString::number(Number));
}

} // namespace qorv::IUserKeys
