#pragma once
// Handing over a bill saved waiting for it (提交, handle 290) and taking it
// back (取消提交, 291). A refer needs a date after the company's last closed
// month (with function 97, the server's day) and stock enough in the depot;
// the server then marks the bill referred and books its stock, both in one
// operation that holds the right. A cancel is refused in a closed month or
// when another bill refers to this one; the server takes the stock back and
// the bill waits again. Only a bill in the state a step starts from changes.

#include "platform/core/DateTime.h"

#include <QString>

#include <functional>

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::stock_receipts {

// False with the reason in `message` when the bill cannot be referred (or the server refused it); an
// empty message when the user gave no day. With function 97 the bill is handed over on the server's
// day; when that lies in a closed month, `askReferDate` lets the user give the day (it proposes one).
// `alongWith` runs in the hand-over's own operation, after the server's step: what a paired bill
// does with the hand-over commits or fails with it.
bool ReferStockBill(TADOConnection& connection, const QString& blKindNo, const QString& blNo, const QString& depotNo,
                    const QString& operatorNo, TDataSet& master, TDataSet& detail, QString& message,
                    const std::function<bool(DateTime&)>& askReferDate = {},
                    const QString& dateField = QStringLiteral("OperationDt"), const QString& quantityField = QStringLiteral("Num"),
                    const std::function<void()>& alongWith = {});
bool CancelReferStockBill(TADOConnection& connection, const QString& blKindNo, const QString& blNo, TDataSet& master,
                          QString& message, const std::function<void()>& alongWith = {});

} // namespace orvia::modules::stock_receipts
