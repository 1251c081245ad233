#pragma once
// The message of the qorv::Exception a call throws, or "no failure": the one check of exception
// messages, as in EXPECT_EQ(FailureOf([&] { bits.GetBit(8); }), "Array access fault.").
#include "QStringPrinter.h"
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
