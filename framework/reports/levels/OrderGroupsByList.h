#pragma once
// Ordering the groups of one group item by a code table instead of by their
// values (fund types by their list order, say): groups whose value the list
// lacks come first, those with a null value last.

#include <QString>

namespace orvia {

class TDataSet;
class TGroupNode;
class TReportData;
class TSelectItems;

void OrderGroupsByList(TReportData& data, TGroupNode& top, const QString& fieldName, TDataSet& orderRows,
                       const TSelectItems& groupItems);

} // namespace orvia
