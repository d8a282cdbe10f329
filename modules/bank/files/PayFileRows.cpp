/*
 * Reads from the database what the file builder needs: the rows of one batch with the layout they
 * call for, and the place names. LoadPayFileLines picks the query by batch kind and, outside
 * supplier batches, by the origin of the batch's first payment. The bill query and the wage query
 * return the same sixteen columns in the same order, because readRows takes them by position.
 * Missing values are passed on as empty rather than refused here, which leaves the decision to the
 * builder and the bank kind check.
 */
#include "modules/bank/files/PayFileRows.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::bank {

// Brings three account tables under the column names of the first SELECT, in brackets so that it
// can stand as a table after FROM or JOIN. UNION ALL keeps duplicates, so a caller that needs one
// account must choose it.
QString PayeeAccountsSql()
{
    return QStringLiteral("(SELECT AccountNo, Accounts, OpenAccountBankName AS Bank, OpenAccountBankKindNo AS BankKind FROM TAC012 "
                          "UNION ALL SELECT AccountNo, Accounts, OpenAccountUnitName, OpenAccountBankKindNo FROM TAC013 "
                          "UNION ALL SELECT AccountNo, Accounts, OpenAccountBank, OpenAccountBankKindNo FROM TAC009)");
}

namespace {

std::vector<PayFileRow> readRows(TADODataSet& rows);

// The rows of a query of one batch (its kind and number as :Kind and :Batch).
std::unique_ptr<TADODataSet> batchRows(TADOConnection& connection, const QString& text, const QString& batchKind, const QString& batch)
{
    return bills::openRows(connection, text, {{QStringLiteral("Kind"), Variant(batchKind)}, {QStringLiteral("Batch"), Variant(batch)}});
}

// The payment bills of a batch (`billJoin` says which: the batch's own, or those merged into them) with the
// batch's transfers.
std::vector<PayFileRow> loadRows(TADOConnection& connection, const QString& batchKind, const QString& batch, const QString& billJoin)
{
    // Used twice in the query: as the joined table K, and inside the subselect that picks K's key.
    const QString PayeeAccounts = PayeeAccountsSql();
    // A bill's SquareManAccountNo may hold an account code or an account number, so both are
    // compared, and MIN settles on one code when several match. With no match, the bill's own text
    // serves as both code and number. The payee's name is the one typed on the bill, else that of
    // the unit or the employee. The second half adds the transfers, which pay from their own
    // account instead of the batch's and name the company itself as payee. ORDER BY 12 is R.ID,
    // the order of the batch's rows, across both halves.
    auto rows = batchRows(
        connection,
        QStringLiteral("SELECT R.PayBN, P.RecDt, A.OpenAccountBank, A.Accounts, C.ComNm, COALESCE(K.AccountNo, P.SquareManAccountNo) AS PayeeAccountNo, "
                       "COALESCE(P.SquareManTempName, W.CAUnitNm, Y.EmpNm) AS PayeeName, P.SquareSum, P.GathPayTypeNo, P.Memo, K.Bank AS PayeeBank, R.ID, "
                       "COALESCE(K.Accounts, P.SquareManAccountNo) AS PayeeAccounts, K.BankKind AS PayeeBankKind, A.AccountName, A.OpenAccountBankKindNo "
                       "FROM TCB012 R INNER JOIN TCB002 P ON ") + billJoin + QStringLiteral(" "
                       "INNER JOIN TCB011 B ON B.BlKindNo = R.BlKindNo AND B.PayBatch = R.PayBatch "
                       "LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo "
                       "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
                       "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
                       "LEFT OUTER JOIN ") + PayeeAccounts + QStringLiteral(" K ON K.AccountNo = (SELECT MIN(K2.AccountNo) FROM ") + PayeeAccounts +
            QStringLiteral(" K2 WHERE K2.AccountNo = P.SquareManAccountNo OR K2.Accounts = P.SquareManAccountNo) "
                       "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch "
                       "UNION ALL "
                       "SELECT R.PayBN, T.RecDt, A.OpenAccountBank, A.Accounts, C.ComNm, T.GathAccountNo, C.ComNm, T.SquareSum, NULL, T.Memo, "
                       "G.OpenAccountBank, R.ID, G.Accounts, G.OpenAccountBankKindNo, A.AccountName, A.OpenAccountBankKindNo "
                       "FROM TCB012 R INNER JOIN TCB007 T ON T.ConvAccountBlNo = R.PayBN AND T.BlKindNo = R.PayBlKindNo "
                       "LEFT OUTER JOIN TAC009 A ON A.AccountNo = T.PayAccountNo LEFT OUTER JOIN TAC009 G ON G.AccountNo = T.GathAccountNo "
                       "LEFT OUTER JOIN TAF022 C ON C.ComNo = T.ComNo "
                       "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch ORDER BY 12"),
        batchKind, batch);
    return readRows(*rows);
}

// Depends on column positions, counted from 0, so a column added to or moved in either query must
// be changed in the other and here as well.
std::vector<PayFileRow> readRows(TADODataSet& dataSet)
{
    auto* rows = &dataSet;
    std::vector<PayFileRow> out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto text = [&](int i) { return rows->Fields(i).IsNull() ? QString() : rows->Fields(i).AsString().trimmed(); };
        PayFileRow row;
        row.billNo = text(0);
        // A NULL date leaves recDt invalid, and the builder then refuses the row by its bill
        // number.
        if (!rows->Fields(1).IsNull()) row.recDt = rows->Fields(1).AsDateTime().date();
        row.openAccountBank = text(2);
        row.accounts = text(3);
        row.comNm = text(4);
        row.payeeAccountNo = text(5);
        row.payeeName = text(6);
        // NULL stays distinct from zero: a missing amount stops the file, an amount of 0 does not.
        if (!rows->Fields(7).IsNull()) row.amount = rows->Fields(7).AsCurrency();
        row.gathPayTypeNo = text(8);
        row.memo = text(9);
        row.payeeBank = text(10);
        // Column 11 is skipped, being the ID the rows are sorted by.
        row.payeeAccounts = text(12);
        // Left unset when NULL, which CheckPayFileBankKinds answers with 2 if the paying bank
        // passes.
        if (!rows->Fields(13).IsNull()) row.payeeBankKind = rows->Fields(13).AsInteger();
        row.accountName = text(14);
        if (!rows->Fields(15).IsNull()) row.payingBankKind = rows->Fields(15).AsInteger();
        out.push_back(std::move(row));
    }
    return out;
}

// The employees a batch's wage payments pay, each into his wage account, from the batch's account.
std::vector<PayFileRow> loadWageRows(TADOConnection& connection, const QString& batchKind, const QString& batch, const QString& paymentsOfBatch)
{
    // The join to TCB011 has no condition on E; it puts the batch's paying account beside every
    // employee row. The text set in for %1 uses :Kind and :Batch again, so the two parameters
    // serve both the outer query and the subselect. NULL stands in for the columns wages lack, to
    // keep the positions readRows expects.
    auto rows = batchRows(
        connection,
        QStringLiteral("SELECT E.PayBlNo, E.RecDt, A.OpenAccountBank, A.Accounts, E.ComNm, NULL AS PayeeAccountNo, E.EmpNm, E.PaymentSum, NULL AS GathPayTypeNo, E.Memo, "
                       "E.OpenAccountUnitName AS PayeeBank, E.ID, E.SquareManAccounts, E.OpenAccountBankKindNo AS PayeeBankKind, A.AccountName, A.OpenAccountBankKindNo "
                       "FROM VCE008_1 E INNER JOIN TCB011 B ON B.BlKindNo = :Kind AND B.PayBatch = :Batch "
                       "LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo "
                       "WHERE E.PayType = 2 AND E.RelevancyBN IN (%1) ORDER BY E.ID")
            .arg(paymentsOfBatch),
        batchKind, batch);
    return readRows(*rows);
}

} // namespace

std::vector<PayFileRow> LoadPayFileRows(TADOConnection& connection, const QString& batchKind, const QString& batch)
{
    // Joins each batch row to the bill it names by number and kind, so merged payments are not
    // followed here.
    return loadRows(connection, batchKind, batch, QStringLiteral("P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo"));
}

PayFileLines LoadPayFileLines(TADOConnection& connection, const QString& batchKind, const QString& batch)
{
    // Supplier batches need no look at the origin of their payments, so they return before those
    // queries.
    if (batchKind == u"TCB011") return {LoadPayFileRows(connection, batchKind, batch), PayFileLayout::Supplier};
    // An expense batch pays the employees' payments merged into its payment; a wage batch its own payments.
    const QString join = batchKind == u"TCB011_2" ? QStringLiteral("P.UniteSplitBlNo = R.PayBN AND P.BlKindNo = 'TCB002_2'")
                                                  : QStringLiteral("P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo");
    // The numbers of the batch's payments as a subselect for the wage query, using the same join
    // as the lookup of the first payment below.
    const QString payments = QStringLiteral("SELECT P.PayBN FROM TCB012 R INNER JOIN TCB002 P ON %1 WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch")
                                 .arg(join);
    // The first of them decides: a payment of a wage payment makes the file of the wages' employees.
    auto first = batchRows(connection,
                           QStringLiteral("SELECT P.OriginBlKindNo FROM TCB012 R INNER JOIN TCB002 P ON %1 "
                                          "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch ORDER BY R.ID, P.ID")
                               .arg(join),
                           batchKind, batch);
    // One file has one layout, so the first payment speaks for the whole batch. A batch without
    // payments falls through to the expense layout.
    if (!first->Eof() && first->Fields(0).AsString().trimmed() == u"TCE007")
        return {loadWageRows(connection, batchKind, batch, payments), PayFileLayout::Wage};
    return {loadRows(connection, batchKind, batch, join), PayFileLayout::Expense};
}

PayFilePlaces LoadPayFilePlaces(TADOConnection& connection)
{
    PayFilePlaces places;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT AreaNo, ProvinceName, CityName FROM TAC035 ORDER BY ID"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString code = rows->Fields(0).AsString().trimmed();
        // The first record by ID wins when an area code occurs twice. Codes are trimmed because
        // the lookup compares them exactly with the four characters GetAreaNo cuts out.
        if (!places.byAreaNo.contains(code)) places.byAreaNo.insert(code, {rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed()});
    }
    // Payees at other banks: the province and city of their own account record.
    auto accounts = bills::openRows(connection, QStringLiteral("SELECT AccountNo, ProvinceName, CityName FROM TAC012 "
                                                               "UNION ALL SELECT AccountNo, ProvinceName, CityName FROM TAC009"));
    // Here insert replaces an earlier entry, so a code met twice keeps the place read last. The
    // keys are account codes, not account numbers, matching payeeAccountNo in the rows.
    for (accounts->First(); !accounts->Eof(); accounts->Next())
        places.byAccountNo.insert(accounts->Fields(0).AsString().trimmed(),
                                  {accounts->Fields(1).AsString().trimmed(), accounts->Fields(2).AsString().trimmed()});
    return places;
}

} // namespace orvia::modules::bank
