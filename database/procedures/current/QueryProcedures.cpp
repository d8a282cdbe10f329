#include "database/procedures/current/QueryProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

QStringList listParam(const ProcedureCall& call, const char* name)
{
    QStringList out;
    for (const QString& item : textParam(call, name).split(u',', Qt::SkipEmptyParts)) {
        QString v = item.trimmed();
        if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2);
        if (!v.isEmpty()) out << v;
    }
    return out;
}

const char* const Shown[] = {"BlKindName", "BlNo", "SquareManName", "DutyDeptNm", "DutyManNm", "OperationEmpNm", "OperationDt",
                             "MoneyVerifyNo", "GathPayTypeName", "RecManNameField", "HangMarkStr", "Memo", "ComNm", "ComNo",
                             "SquareManTypeNo", "SquareManNo", "DutyManNo", "BlState", "BlKindNo", "CANo", "GathPayTypeNo",
                             "HangMark", "OperationEmpNo", "Orientation", "Sum", "NoVerifySum", "ID"};

struct Row {
    std::vector<Variant> cells;
    QString verifyNo, party, type, date;
    int orientation = 1;
    Currency sum, open;
};

std::unique_ptr<db::Cursor> queryList(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    QStringList where{QStringLiteral("1=1")};
    std::vector<Variant> args;
    const QString com = textParam(call, "@ComNo").trimmed();
    if (!com.isEmpty()) {
        where << QStringLiteral("V.ComNo = ?");
        args.emplace_back(com);
    }
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountQueryObject)) {
        where << QStringLiteral("V.ComNo IN (%1)").arg(allowed->isEmpty() ? QStringLiteral("NULL") : parameterMarks(allowed->size()));
        for (const QString& c : *allowed) args.emplace_back(c);
    }
    const int mode = intParam(call, "@Mode");
    const QStringList emps = listParam(call, "@EmpNos");
    if (!emps.isEmpty()) {
        const QString in = parameterMarks(emps.size());
        if (mode == 2) {
            where << QStringLiteral("((V.OperationEmpNo IN (%1) AND V.SquareManTypeNo IN ('WLDW','GS')) OR V.DutyManNo IN (%1))").arg(in);
            for (int pass = 0; pass < 2; ++pass)
                for (const QString& e : emps) args.emplace_back(e);
        } else {
            where << QStringLiteral("V.SquareManTypeNo = 'YG' AND V.SquareManNo IN (%1)").arg(in);
            for (const QString& e : emps) args.emplace_back(e);
        }
    }
    const int view = intParam(call, "@View");
    if (mode != 2 && view == 2)
        where << QStringLiteral("V.BlKindNo IN ('TCB001_1','TCB002_1') AND V.PayBN IS NULL AND V.BlState IN (1,2)");
    if (mode != 2 && view == 1) where << QStringLiteral("V.BlKindNo = 'TCA004' AND V.BlState IN (1,2)");
    if (intParam(call, "@WithVerified") == 0) where << QStringLiteral("V.BlState <> 3");
    if (intParam(call, "@WithHung") == 0) where << QStringLiteral("(V.HangMark IS NULL OR V.HangMark = 0)");
    const QString partyKind = textParam(call, "@SquareManTypeNo").trimmed(), party = textParam(call, "@SquareManNo").trimmed();
    if (!party.isEmpty()) {
        where << QStringLiteral("V.SquareManTypeNo = ? AND V.SquareManNo = ?");
        args.emplace_back(partyKind);
        args.emplace_back(party);
    }
    const QStringList types = listParam(call, "@Types");
    if (!types.isEmpty()) {
        where << QStringLiteral("V.GathPayTypeNo IN (%1)").arg(parameterMarks(types.size()));
        for (const QString& t : types) args.emplace_back(t);
    }
    QStringList columns;
    for (const char* c : Shown) columns << QStringLiteral("V.") + QLatin1String(c);
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM VCC010 V WHERE %2").arg(columns.join(u','), where.join(QStringLiteral(" AND "))),
                         std::span<const Variant>(args));
    const int n = int(std::size(Shown));
    std::vector<db::ColumnInfo> info;
    for (int i = 0; i < n; ++i) info.push_back(rows->column(i));
    std::vector<Row> list;
    while (rows->next()) {
        Row r;
        for (int i = 0; i < n; ++i) r.cells.push_back(rows->value(i));
        r.verifyNo = rows->isNull(7) ? QString() : rows->getString(7).trimmed();
        r.party = rows->isNull(15) ? QString() : rows->getString(15).trimmed();
        r.type = rows->isNull(20) ? QString() : rows->getString(20).trimmed();
        r.date = rows->isNull(6) ? QString() : rows->getDateTime(6).toString();
        r.orientation = (!rows->isNull(23) && rows->getInt64(23) < 0) ? -1 : 1;
        r.sum = rows->isNull(24) ? Currency() : rows->getCurrency(24);
        r.open = rows->isNull(25) ? Currency() : rows->getCurrency(25);
        list.push_back(std::move(r));
    }
    rows.reset();
    const int sort = intParam(call, "@Sort");
    const auto verifyKey = [](const QString& v) { return v.toLongLong(); };
    const auto magnitude = [](const Currency& c) { return c < Currency() ? -c : c; };
    std::stable_sort(list.begin(), list.end(), [&](const Row& a, const Row& b) {
        if (sort == 1 || sort == 3) {
            if (verifyKey(a.verifyNo) != verifyKey(b.verifyNo)) return verifyKey(a.verifyNo) > verifyKey(b.verifyNo);
            if (sort == 1) return a.date < b.date;
        }
        if (sort == 2 || sort == 3) {
            if (a.party != b.party) return a.party < b.party;
            if (a.type != b.type) return a.type < b.type;
            if (magnitude(a.sum) != magnitude(b.sum)) return magnitude(b.sum) < magnitude(a.sum);
            return a.orientation > b.orientation;
        }
        return a.date < b.date;
    });
    info.push_back(column("JieSum", ftCurrency));
    info.push_back(column("DaiSum", ftCurrency));
    info.push_back(column("AddUpSum", ftCurrency));
    info.push_back(column("ID2", ftInteger));
    // The open amount is shown signed: debit positive, credit negative.
    info[25] = column("NoVerifySum", ftCurrency);
    auto out = std::make_unique<RowsCursor>(std::move(info));
    Currency balance;
    int position = 0;
    for (Row& r : list) {
        const bool debit = r.orientation > 0;
        balance += debit ? r.sum : -r.sum;
        r.cells[25] = Variant(debit ? r.open : -r.open);
        r.cells.push_back(debit ? Variant(r.sum) : Variant::null());
        r.cells.push_back(debit ? Variant::null() : Variant(r.sum));
        r.cells.push_back(Variant(balance));
        r.cells.push_back(Variant(++position));
        out->addRow(std::move(r.cells));
    }
    call.setReturnValue(0);
    return out;
}

} // namespace

std::vector<ProcedureDefinition> currentAccountQueryProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCC010_5;1"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@Mode", ftInteger), input("@EmpNos", ftString, 4000),
                    input("@WithVerified", ftInteger), input("@WithHung", ftInteger), input("@View", ftInteger),
                    input("@SquareManTypeNo", ftString, 10), input("@SquareManNo", ftString, 20), input("@Types", ftString, 200),
                    input("@Sort", ftInteger)},
                   queryList});
    return out;
}

} // namespace orvia::procedures
