#pragma once
// What the sales invoice verification writes, done by the data server in one
// transaction per call: a verification made of the ticked sales and the
// chosen invoices, or the one ticked made anew with them; verifications
// undone. The sales go by kind, number and the verification they were
// listed under, so a delivery and an opening entry of one number stay apart
// and a sale verified meanwhile is refused. A refusal or failure reaches the
// caller as "写入数据库错误" with its cause; nothing is written then.

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::sales {

// A ticked sales row: its kind ("TBB005" for an opening entry), its number
// (an entry's StartNo) and the verification it was listed under (0: none).
struct TVerifiedSale {
    QString kind, no;
    int64_t listedUnder = 0;
};

class TTBB006InputRule {
public:
    explicit TTBB006InputRule(TADOConnection& connection) : m_connection(connection) {}

    // `verifyNos` the ticked verifications ("0": the party's sales of none);
    // `invoices` the chosen invoices (InvNo, MakeOutSum, MakeOutDt);
    // `header` its current row's OperationDt and Memo. Returns the
    // verification saved (or emptied away).
    int64_t SaveVerification(const QStringList& verifyNos, const std::vector<TVerifiedSale>& sales, TDataSet& invoices, TDataSet& header);
    // Entries "0" are skipped.
    void UndoVerifications(const QStringList& verifyNos);

    // The choice window's row check: an amount of zero, then an empty
    // invoice number, amount or date, named by the field's label.
    static void CheckInvoiceRows(TDataSet& invoices);
    // The sum of the field over the ticked rows (boolean "hook"), or over all.
    static Currency SumCheckedRows(TDataSet& dataSet, const QString& field);
    static Currency SumAllRows(TDataSet& dataSet, const QString& field);
    // The rows as the procedures read them: "InvNo,amount,YYYY-MM-DD" a line.
    static QString InvoiceLines(TDataSet& invoices);

    static QString WriteErrorText() { return QStringLiteral("写入数据库错误"); }

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::sales
