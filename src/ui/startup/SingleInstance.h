#pragma once
// The lock that keeps a second copy of the program from starting: a lock file named after the
// program's version, in the user's runtime folder (else the temporary folder). A lock left by a
// process that has ended, however it ended, is taken over.
#include <QString>

namespace qorv {

// "QORV_" + the first five characters of the version + ".lock" ("QORV_3.50..lock" for 3.50.0.0).
QString InstanceLockFileName(const QString &Version5);
// The lock file of the running program.
QString InstanceLockPath();

} // namespace qorv
