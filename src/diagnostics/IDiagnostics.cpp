/*
 * Binds each kind of diagnostics file to its typed root by the element name the file must carry;
 * managers pass these loaders to TDiagnosticsFile, so their signature must keep matching its
 * TLoader.
 */
#include "diagnostics/IDiagnostics.h"

namespace qorv::IDiagnostics {

IXMLLoopStatusType LoadLoopStatus(const QString &FileName)
{
    return LoadDocument<IXMLLoopStatusType>(FileName, "LoopStatus");
}

IXMLLoopProgressType LoadLoopProgress(const QString &FileName)
{
    return LoadDocument<IXMLLoopProgressType>(FileName, "LoopProgress");
}

IXMLMappingErrorsType LoadMappingErrors(const QString &FileName)
{
    return LoadDocument<IXMLMappingErrorsType>(FileName, "MappingErrors");
}

IXMLMessageCountersType LoadMessageCounters(const QString &FileName)
{
    return LoadDocument<IXMLMessageCountersType>(FileName, "MessageCounters");
}

IXMLAnalogStatusType LoadAnalogStatus(const QString &FileName)
{
    return LoadDocument<IXMLAnalogStatusType>(FileName, "AnalogStatus");
}

// Only returns the document; qorv::LoadDeviceStatusHistory calls this and also keeps the result in
// the registry.
IXMLDeviceStatusHistoryType LoadDeviceStatusHistory(const QString &FileName)
{
    return LoadDocument<IXMLDeviceStatusHistoryType>(FileName, "DeviceStatusHistory");
}

} // namespace qorv::IDiagnostics
