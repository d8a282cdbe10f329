#include "modules/bank/files/PayFileRows.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::bank {

std::vector<PayFileRow> LoadPayFileRows(TADOConnection& connection, const QString& batchKind, const QString& batch)
{
    auto rows = bills::openRows(
        connection,
        QStringLiteral("SELECT R.PayBN, P.RecDt, A.OpenAccountBank, A.Accounts, C.ComNm, P.SquareManAccountNo, "
                       "COALESCE(P.SquareManTempName, W.CAUnitNm, Y.EmpNm), P.SquareSum, P.GathPayTypeNo, P.Memo, NULL, R.ID "
                       "FROM TCB012 R INNER JOIN TCB002 P ON P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo "
                       "INNER JOIN TCB011 B ON B.BlKindNo = R.BlKindNo AND B.PayBatch = R.PayBatch "
                       "LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo "
                       "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
                       "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
                       "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch "
                       "UNION ALL "
                       "SELECT R.PayBN, T.RecDt, A.OpenAccountBank, A.Accounts, C.ComNm, T.GathAccountNo, C.ComNm, T.SquareSum, NULL, T.Memo, "
                       "G.OpenAccountBank, R.ID "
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
    return places;
}

} // namespace orvia::modules::bank
