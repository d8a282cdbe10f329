#pragma once
// Which bill kinds are made from which, and how to find the bills of one
// related kind: the two relation documents built into the program, and the
// check that a bill has not been used to make other bills.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia::checks {

// The bill-relation document (root BLKINDNO) and the bill-property document
// (root BlkindNoProperty), as XML texts.
const QString& BillRelationDocument();
const QString& BillPropertyDocument();

// True when bills were made from the bill: Message "已被其它单据引用（单据号码：
// a,b）". A related-bill query that fails (a view missing, a column renamed)
// cannot tell that the bill is free: the bill then counts as referenced, and
// the message names the query that failed and why.
bool CheckBillReferenced(const QString& BlKindNo, const QString& BlNo, QString& Message,
                         TADOConnection* Conn = nullptr);

} // namespace orvia::checks
