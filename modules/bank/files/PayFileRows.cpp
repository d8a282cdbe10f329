#include "modules/bank/files/PayFileRows.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::bank {

namespace {

// The payee accounts of outside units, employees and companies by code. A
// payment names its payee's account by code or by the number typed.
const QString PayeeAccounts = QStringLiteral(
    "(SELECT AccountNo, Accounts, OpenAccountBankName AS Bank, OpenAccountBankKindNo AS BankKind FROM TAC012 "
    "UNION ALL SELECT AccountNo, Accounts, OpenAccountUnitName, OpenAccountBankKindNo FROM TAC013 "
    "UNION ALL SELECT AccountNo, Accounts, OpenAccountBank, OpenAccountBankKindNo FROM TAC009)");

} // namespace

std::vector<PayFileRow> LoadPayFileRows(TADOConnection& connection, const QString& batchKind, const QString& batch)
{
    auto rows = bills::openRows(
        connection,
        QStringLiteral("SELECT R.PayBN, P.RecDt, A.OpenAccountBank, A.Accounts, C.ComNm, COALESCE(K.AccountNo, P.SquareManAccountNo) AS PayeeAccountNo, "
                       "COALESCE(P.SquareManTempName, W.CAUnitNm, Y.EmpNm) AS PayeeName, P.SquareSum, P.GathPayTypeNo, P.Memo, K.Bank AS PayeeBank, R.ID, "
                       "COALESCE(K.Accounts, P.SquareManAccountNo) AS PayeeAccounts, K.BankKind AS PayeeBankKind, A.AccountName, A.OpenAccountBankKindNo "
                       "FROM TCB012 R INNER JOIN TCB002 P ON P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo "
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
        {{QStringLiteral("Kind"), Variant(batchKind)}, {QStringLiteral("Batch"), Variant(batch)}});
    std::vector<PayFileRow> out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto text = [&](int i) { return rows->Fields(i).IsNull() ? QString() : rows->Fields(i).AsString().trimmed(); };
        PayFileRow row;
        row.billNo = text(0);
        if (!rows->Fields(1).IsNull()) row.recDt = rows->Fields(1).AsDateTime().date();
        row.openAccountBank = text(2);
        row.accounts = text(3);
        row.comNm = text(4);
        row.payeeAccountNo = text(5);
        row.payeeName = text(6);
        if (!rows->Fields(7).IsNull()) row.amount = rows->Fields(7).AsCurrency();
        row.gathPayTypeNo = text(8);
        row.memo = text(9);
        row.payeeBank = text(10);
        row.payeeAccounts = text(12);
        if (!rows->Fields(13).IsNull()) row.payeeBankKind = rows->Fields(13).AsInteger();
        row.accountName = text(14);
        if (!rows->Fields(15).IsNull()) row.payingBankKind = rows->Fields(15).AsInteger();
        out.push_back(std::move(row));
    }
    return out;
}

PayFilePlaces LoadPayFilePlaces(TADOConnection& connection)
{
    PayFilePlaces places;
    auto rows = bills::openRows(connection, QStringLiteral("SELECT AreaNo, ProvinceName, CityName FROM TAC035 ORDER BY ID"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString code = rows->Fields(0).AsString().trimmed();
        if (!places.byAreaNo.contains(code)) places.byAreaNo.insert(code, {rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed()});
    }
    // Payees at other banks: the province and city of their own account record.
    auto accounts = bills::openRows(connection, QStringLiteral("SELECT AccountNo, ProvinceName, CityName FROM TAC012 "
                                                               "UNION ALL SELECT AccountNo, ProvinceName, CityName FROM TAC009"));
    for (accounts->First(); !accounts->Eof(); accounts->Next())
        places.byAccountNo.insert(accounts->Fields(0).AsString().trimmed(),
                                  {accounts->Fields(1).AsString().trimmed(), accounts->Fields(2).AsString().trimmed()});
    return places;
}

} // namespace orvia::modules::bank
