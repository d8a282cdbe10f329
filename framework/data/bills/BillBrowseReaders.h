#pragma once
// What the read-only browse window reads of one bill: the kind's layout
// (TAS090 master query, TAS091 shown fields, TAS092 detail lists) and the
// bill's rows through those queries. The layout rows are written only by the
// account set's procedures; the bill number is bound, and the column names a
// layout gives must be plain identifiers.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QString>
#include <memory>

namespace orvia::bills {

// The kind's detail lists in tab order (every TAS092 column).
std::unique_ptr<TADODataSet> ReadBillDetailList(TADOConnection& connection, const QString& kind);
// The rows of one detail list for the bill, its ListFieldList columns, ordered
// by its bill-number column; nullptr when the list is not exactly one row of TAS092.
std::unique_ptr<TADODataSet> ReadBillDetailData(TADOConnection& connection, int detailId, const QString& billNo);

struct BillMaster {
    std::unique_ptr<TADODataSet> rows; // nullptr when the kind has no or several TAS090 rows
    QString chsNo;                     // the field dictionary key of its titles
};
// The bill's master record through the kind's master query.
BillMaster ReadBillMaster(TADOConnection& connection, const QString& kind, const QString& billNo);
// The kind's shown master fields (TAS091) by area; nullptr without exactly one TAS090 row.
std::unique_ptr<TADODataSet> ReadBillFieldLayout(TADOConnection& connection, const QString& kind);

} // namespace orvia::bills
