#pragma once
// Base-table rows fetched from the application server and kept, one dataset per
// code table, in the dataset cache beside the code-table dispatcher. Forms reach
// the routine by name through TVQMethodRegist; the data-module routine is
// registered before this one, and the first registration of a name wins.
//
// Used on the GUI thread only.

#include "framework/data/datamodules/BaseTableDataRoutine.h"
#include "framework/data/datamodules/DataSetCache.h"

namespace orvia {

// The rows of a base table: cached per code; a request for IDs missing from the
// cached dataset appends the fetched rows to it. The caller never frees the
// result. SOAP errors reach the caller as raised.
TDataSet* GetBaseTableDataBySoap(const QString& code, const QString& IDs, bool Refresh);

void registerBaseTableDataBySoap();

// At start-up: the data module's routine, then the application server's.
void registerBaseTableDataRoutines();

} // namespace orvia
