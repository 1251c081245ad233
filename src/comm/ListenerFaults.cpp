/*
 * Holds each thread's own pending listener fault, null while none is kept.
 */
#include "comm/ListenerFaults.h"

namespace qorv {

std::exception_ptr &HeldListenerFault()
{
    thread_local std::exception_ptr fault;
    return fault;
}

} // namespace qorv
