#include "database/procedures/contracts/ContractSumChecks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "platform/core/Currency.h"

namespace orvia::procedures {

namespace {

bool hasTable(const char* table) { return schema::Schema::accountSet().table(QLatin1String(table)) != nullptr; }

// The lines whose amounts make a contract's sum, by the class switch that gives them.
struct SumLines {
    const char* classSwitch;
    const char* table;
    const char* amount;
    const char* only; // a further test on the lines, empty for none
};
constexpr SumLines sumLines[] = {
    {"PrdParticular", "TBC048", "TxSum", "COALESCE(MaterialMark, 0) = 0"},
    {"ServiceIncomeParticular", "TBC049", "TxSum", ""},
    {"PayoutParticular", "TBC050", "Sum", ""},
};

bool on(const std::unique_ptr<db::Cursor>& row, int column) { return !row->isNull(column) && row->getInt64(column) != 0; }

// The rows a save wrote without a line number (RowMark) get the next ones of
// the contract in the table, over every kind of line the table keeps.
void numberNewRows(ProcSql& sql, const QString& table, const QString& kind, const QString& no)
{
    auto last = sql.open(QStringLiteral("SELECT COALESCE(MAX(RowNo), 0), COALESCE(MAX(RowMark), 0) FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(table),
                         {Variant(kind), Variant(no)});
    int64_t rowNo = 0, rowMark = 0;
    if (last->next()) {
        rowNo = last->getInt64(0);
        rowMark = last->getInt64(1);
    }
    auto fresh = sql.open(QStringLiteral("SELECT ID, RowNo FROM %1 WHERE BlKindNo = ? AND BlNo = ? AND RowMark IS NULL ORDER BY ID").arg(table),
                          {Variant(kind), Variant(no)});
    std::vector<std::pair<int64_t, bool>> rows;
    while (fresh->next()) rows.emplace_back(fresh->getInt64(0), fresh->isNull(1));
    for (const auto& [id, withoutRowNo] : rows) {
        ++rowMark;
        if (withoutRowNo) ++rowNo;
        if (withoutRowNo)
            sql.execute(QStringLiteral("UPDATE %1 SET RowMark = ?, RowNo = ? WHERE ID = ?").arg(table), {Variant(rowMark), Variant(rowNo), Variant(id)});
        else
            sql.execute(QStringLiteral("UPDATE %1 SET RowMark = ? WHERE ID = ?").arg(table), {Variant(rowMark), Variant(id)});
    }
}

// The refusal check that locks a contract of the kind, takes from its sum what `takenSql` (with `excepts`
// placeholders for the bill left out, the contract's row as C) counts, and refuses an @Sum above the rest.
ProcedureDefinition openSumCheck(QString name, QString kind, QString takenSql, int excepts, QString (*refusal)(const Currency&))
{
    return refusalCheck(std::move(name), {returnValue(), input("@BlNo", ftString, 30), input("@Except", ftString, 30), input("@Sum", ftCurrency)},
                        [kind, takenSql, excepts, refusal](ProcSql& sql, const ProcedureCall& call) -> QString {
                            requireClientLogin(call);
                            const QString no = textParam(call, "@BlNo").trimmed(), except = textParam(call, "@Except").trimmed();
                            if (sql.execute(QStringLiteral("UPDATE TBC046 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"),
                                            {Variant(kind), Variant(no)}) == 0)
                                return QStringLiteral("合同%1不存在！").arg(no);
                            auto args = std::vector<Variant>(size_t(excepts), Variant(except));
                            args.insert(args.end(), {Variant(kind), Variant(no)});
                            auto row = sql.open(QStringLiteral("SELECT COALESCE(C.ContractSum, 0) - %1 FROM TBC046 C "
                                                               "WHERE C.BlKindNo = ? AND C.BlNo = ?").arg(takenSql),
                                                std::span<const Variant>(args));
                            const Currency open = row->next() ? row->value(0).toCurrency() : Currency();
                            const Variant sum = call.param(QStringLiteral("@Sum")).value;
                            const Currency taken = sum.isNull() || sum.isEmpty() ? Currency() : sum.toCurrency();
                            return taken > open ? refusal(open) : QString();
                        });
}

} // namespace

QString contractSumRefusal(ProcSql& sql, const QString& blKindNo, const QString& blNo)
{
    const QString kind = blKindNo.trimmed(), no = blNo.trimmed();
    if (no.isEmpty()) return {};
    // The row lock that makes the batches on one contract wait for each other.
    if (sql.execute(QStringLiteral("UPDATE TBC046 SET BlNo = BlNo WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)}) == 0)
        return QStringLiteral("合同%1不存在！").arg(no);
    for (const char* table : {"TBF001", "TBF002", "TBF005", "TBF012", "TBC048", "TBC049", "TBC050", "TBF008", "TAF315"})
        if (hasTable(table)) numberNewRows(sql, QString::fromLatin1(table), kind, no);

    auto cls = sql.open(QStringLiteral("SELECT K.PrdParticular, K.ServiceIncomeParticular, K.PayoutParticular FROM TBC046 C "
                                       "INNER JOIN TBC044 K ON K.ContractClsNo = C.ContractClsNo WHERE C.BlKindNo = ? AND C.BlNo = ?"),
                        {Variant(kind), Variant(no)});
    if (cls->next()) {
        QStringList parts;
        bool fromLines = false;
        for (int i = 0; i < int(std::size(sumLines)); ++i) {
            if (!on(cls, i)) continue;
            fromLines = true;
            const SumLines& l = sumLines[i];
            if (!hasTable(l.table)) continue;
            parts << QStringLiteral("(SELECT COALESCE(SUM(%2), 0) FROM %1 WHERE BlKindNo = ? AND BlNo = ?%3)")
                         .arg(QLatin1String(l.table), QLatin1String(l.amount),
                              *l.only ? QStringLiteral(" AND ") + QLatin1String(l.only) : QString());
        }
        if (fromLines) {
            std::vector<Variant> args;
            for (qsizetype i = 0; i < parts.size(); ++i) args.insert(args.end(), {Variant(kind), Variant(no)});
            args.insert(args.end(), {Variant(kind), Variant(no)});
            sql.execute(QStringLiteral("UPDATE TBC046 SET ContractSum = %1 WHERE BlKindNo = ? AND BlNo = ?")
                            .arg(parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(" + "))),
                        args);
        }
    }
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TBC046 C WHERE C.BlKindNo = ? AND C.BlNo = ? AND COALESCE(C.ContractSum, 0) < "
                                  "(SELECT COALESCE(SUM(P.Sum), 0) FROM TBF001 P WHERE P.BlKindNo = C.BlKindNo AND P.BlNo = C.BlNo)"),
                   {Variant(kind), Variant(no)}))
        return QStringLiteral("金额合计不能大于合同金额！");
    // The stages share out the contract's sum: within the whole, each above nothing.
    if (hasTable("TBF002")) {
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBF002 WHERE BlKindNo = ? AND BlNo = ? AND NOT (COALESCE(Scale, 0) > 0 AND COALESCE(Sum, 0) > 0)"),
                       {Variant(kind), Variant(no)}))
            return QStringLiteral("分期的比例和金额必须大于0！");
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBF002 WHERE BlKindNo = ? AND BlNo = ? GROUP BY BlKindNo, BlNo "
                                      "HAVING SUM(COALESCE(Scale, 0)) > 100.000001"),
                       {Variant(kind), Variant(no)}))
            return QStringLiteral("比例合计不能大于100％");
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBC046 C WHERE C.BlKindNo = ? AND C.BlNo = ? AND COALESCE(C.ContractSum, 0) < "
                                      "(SELECT COALESCE(SUM(S.Sum), 0) FROM TBF002 S WHERE S.BlKindNo = C.BlKindNo AND S.BlNo = C.BlNo)"),
                       {Variant(kind), Variant(no)}))
            return QStringLiteral("分期金额合计不能大于合同金额！");
    }
    // The contract's progress stages: no two at once, their shares within the whole.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF315 A INNER JOIN TAF315 B ON B.BlKindNo = A.BlKindNo AND B.BlNo = A.BlNo AND B.ID <> A.ID "
                                  "AND A.StartDt <= B.EndDt AND A.EndDt >= B.StartDt WHERE A.BlKindNo = ? AND A.BlNo = ?"),
                   {Variant(kind), Variant(no)}))
        return QStringLiteral("合同进度时间交叉！");
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF315 WHERE BlKindNo = ? AND BlNo = ? GROUP BY BlKindNo, BlNo HAVING SUM(COALESCE(Scale, 0)) > 100.000001"),
                   {Variant(kind), Variant(no)}))
        return QStringLiteral("比重合计不能大于100%");
    return {};
}

std::vector<ProcedureDefinition> contractSumProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckContractSums"),
                               {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return contractSumRefusal(sql, textParam(call, "@BlKindNo"), textParam(call, "@BlNo"));
                               }));
    requireRightOnKindOfEach(out);
    // A bill taken from a contract, its lines written in the batch that calls this: the contract's row is locked, so
    // that the bills of two clients on one contract meet here one after the other, and what the contract has left
    // (the bills already made from it, this bill left out) must cover the bill's amount. Deliveries and service
    // income share what a sales contract has not yet sold; goods receipts what a purchase contract has not received.
    out.push_back(openSumCheck(QStringLiteral("ContractOpenSum"), QStringLiteral("TBC046_3"),
                               QStringLiteral("(SELECT COALESCE(SUM(L.TxSum), 0) FROM TBC004 L INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo "
                                              "AND B.BlNo = L.BlNo WHERE B.ShiftToBlKindNo = 'TBC046_3' AND B.ShiftToBN = C.BlNo AND B.BlNo <> ?) + "
                                              "(SELECT COALESCE(SUM(S.TxSum), 0) FROM TBC027 S INNER JOIN TBC003 M ON M.BlKindNo = S.BlKindNo "
                                              "AND M.BlNo = S.BlNo WHERE M.ShiftToBlKindNo = 'TBC046_3' AND M.ShiftToBN = C.BlNo AND M.BlNo <> ?)"),
                               2, [](const Currency&) { return QStringLiteral("销货金额超过了合同的未销售金额！"); }));
    out.push_back(openSumCheck(QStringLiteral("ContractUnreceivedSum"), QStringLiteral("TBC046_1"),
                               QStringLiteral("(SELECT COALESCE(SUM(L.TxSum), 0) FROM TBC002 L INNER JOIN TBC001 B ON B.BlKindNo = L.BlKindNo "
                                              "AND B.BlNo = L.BlNo WHERE B.BlKindNo = 'TBC001' AND B.ShiftToBlKindNo = 'TBC046_1' "
                                              "AND B.ShiftToBN = C.BlNo AND B.BlNo <> ?)"),
                               1, [](const Currency& open) { return QStringLiteral("最大进货金额为 %1 ！").arg(open.toString()); }));
    // A requisition of a sales contract's material lines: the contract's row locked, each line's quantity with what
    // the other requisitions took of it stays within the line's (@Lines: "row mark=quantity" a line).
    out.push_back(refusalCheck(QStringLiteral("ContractMaterialOpen"),
                               {returnValue(), input("@BlNo", ftString, 30), input("@Except", ftString, 30), input("@Lines", ftMemo)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   requireClientLogin(call);
                                   const QString no = textParam(call, "@BlNo").trimmed(), except = textParam(call, "@Except").trimmed();
                                   if (sql.execute(QStringLiteral("UPDATE TBC046 SET BlNo = BlNo WHERE BlKindNo = 'TBC046_3' AND BlNo = ?"),
                                                   {Variant(no)}) == 0)
                                       return QStringLiteral("合同%1不存在！").arg(no);
                                   for (const QString& entry : textParam(call, "@Lines").split(u'\n', Qt::SkipEmptyParts)) {
                                       const QStringList pair = entry.split(u'=');
                                       bool markOk = false, numOk = false;
                                       const int mark = pair.value(0).trimmed().toInt(&markOk);
                                       const double num = pair.value(1).trimmed().toDouble(&numOk);
                                       if (pair.size() != 2 || !markOk || !numOk) throw EDatabaseError(QStringLiteral("领用数量不对：%1").arg(entry));
                                       auto row = sql.open(
                                           QStringLiteral("SELECT L.Num, (SELECT COALESCE(SUM(R.Num), 0) FROM TBC028 M INNER JOIN TBC029 R ON "
                                                          "R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo WHERE M.BlKindNo = 'TBC028' AND "
                                                          "M.ShiftToBlKindNo = 'TBC046_3' AND M.ShiftToBlNo = L.BlNo AND R.ShiftToBlRowMark = L.RowMark "
                                                          "AND M.BlNo <> ?) FROM TBC048 L WHERE L.BlKindNo = 'TBC046_3' AND L.BlNo = ? AND L.RowMark = ?"),
                                           {Variant(except), Variant(no), Variant(mark)});
                                       if (!row->next()) continue;
                                       if (num + row->value(1).toDoubleOr(0.0) > row->value(0).toDoubleOr(0.0) + 1e-9)
                                           return QStringLiteral("数量超出了。");
                                   }
                                   return QString();
                               }));
    return out;
}

} // namespace orvia::procedures
