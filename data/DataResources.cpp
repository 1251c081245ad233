// Keeps the embedded data resources linked into every program that uses qorv_data.
#include <QtGlobal>

namespace qorv {
void InitDataResources() {}
}
