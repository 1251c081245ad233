/*
 * Keeps one mutex-guarded date and time that, while valid, stands in for the wall clock.
 */
#include "foundation/Now.h"

#include <QMutex>

namespace qorv {

namespace {

struct TFixedNow
{
    QMutex Lock;
    QDateTime Value;
};

TFixedNow &FixedNow()
{
    static TFixedNow fixed;
    return fixed;
}

} // namespace

QDateTime CurrentDateTime()
{
    TFixedNow &fixed = FixedNow();
    QMutexLocker lock(&fixed.Lock);
    return fixed.Value.isValid() ? fixed.Value : QDateTime::currentDateTime();
}

QDate CurrentDate()
{
    // Goes through CurrentDateTime so that a fixed time fixes the date as well.
    return CurrentDateTime().date();
}

void FixCurrentDateTime(const QDateTime &Fixed)
{
    TFixedNow &fixed = FixedNow();
    QMutexLocker lock(&fixed.Lock);
    fixed.Value = Fixed;
}

} // namespace qorv
