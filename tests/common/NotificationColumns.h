#pragma once
// The columns of the event notification grid, in the order it shows them.

namespace qorv::test {

enum { EventColumn, PrinterColumn, AccountColumn, IPColumn, CIDColumn };

} // namespace qorv::test
