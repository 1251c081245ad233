#pragma once
// The message of the qorv::Exception a call throws, or "no failure".
#include "foundation/Exception.h"

#include <QString>

template <class Call>
QString FailureOf(Call &&call)
{
    try {
        call();
    } catch (const qorv::Exception &e) {
        return e.Message();
    }
    return QStringLiteral("no failure");
}
