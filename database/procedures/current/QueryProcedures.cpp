/*
 * Answers the read-only lists of current-account entries from the view VCC010. Each handler
 * gathers its filters in a Conditions object, which starts with the company limits from
 * companyConditions and keeps SQL pieces and bound values in step. queryList and maintenanceList
 * hand it to balancedList, which reads all rows into memory, sorts them, adds debit, credit and
 * running balance and returns a finished cursor. statement runs its own SELECT and passes the open
 * cursor on, without a balance. An empty filter list normally means no filter, so handlers that
 * must not list everything test for it themselves.
 */
#include "database/procedures/current/QueryProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

// Splits like entryNumbers in Maintenance.cpp, but keeps repeats, which do no harm inside IN, and
// answers an empty list instead of throwing. "'A1', B2,," gives A1 and B2.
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

// The order is fixed: balancedList reads cells by their index here, such as 6 OperationDt, 7
// MoneyVerifyNo, 15 SquareManNo, 20 GathPayTypeNo, 23 Orientation, 24 Sum and 25 NoVerifySum. A
// new column belongs at the end, where it moves none of them.
const char* const Shown[] = {"BlKindName", "BlNo", "SquareManName", "DutyDeptNm", "DutyManNm", "OperationEmpNm", "OperationDt",
                             "MoneyVerifyNo", "GathPayTypeName", "RecManNameField", "HangMarkStr", "Memo", "ComNm", "ComNo",
                             "SquareManTypeNo", "SquareManNo", "DutyManNo", "BlState", "BlKindNo", "CANo", "GathPayTypeNo",
                             "HangMark", "OperationEmpNo", "Orientation", "Sum", "NoVerifySum", "ID", "ContractNo", "DutyDeptNo",
                             "PayBN", "AdjustBN", "PayMark", "DeptNo", "FinishState"};

// One entry in memory. `cells` is what goes out; the other fields are decoded copies for sorting
// and for the balance.
struct Row {
    std::vector<Variant> cells;
    QString verifyNo, party, type, date;
    int orientation = 1;
    // Both as stored; the side is kept apart in `orientation`.
    Currency sum, open;
};

// The conditions of a list: SQL over the view's alias V with its arguments.
struct Conditions {
    // The first condition is true for each row, so the joined WHERE is never empty.
    QStringList where{QStringLiteral("1=1")};
    std::vector<Variant> args;
    // Values must come in the order of the marks, because the arguments are bound by position over
    // the whole WHERE.
    void add(const QString& condition, std::initializer_list<Variant> values = {})
    {
        where << condition;
        args.insert(args.end(), values.begin(), values.end());
    }
    // An empty list adds no condition and so lets all rows through. Where an empty list has to
    // mean no rows, the caller must add 1=0 or refuse.
    void addIn(const char* column, const QStringList& values)
    {
        if (values.isEmpty()) return;
        where << QStringLiteral("%1 IN (%2)").arg(QLatin1String(column), parameterMarks(values.size()));
        for (const QString& v : values) args.emplace_back(v);
    }
};

// The company chosen, and only those the operator may see for the object.
Conditions companyConditions(const ProcedureCall& call, const std::optional<OperatorLogin>& login, int objectNo)
{
    // The chosen company and the permitted ones are joined by AND, so choosing a company outside
    // the operator's gives an empty list and no error.
    Conditions c;
    const QString com = textParam(call, "@ComNo").trimmed();
    if (!com.isEmpty()) c.add(QStringLiteral("V.ComNo = ?"), {Variant(com)});
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, objectNo)) {
        // addIn would drop an empty list and with it the limit, hence the separate branch.
        if (allowed->isEmpty()) c.add(QStringLiteral("1=0"));
        else c.addIn("V.ComNo", *allowed);
    }
    return c;
}

std::unique_ptr<db::Cursor> balancedList(const ProcedureCall& call, const Conditions& conditions, int sort);

// Builds the filters of the query list. Mode 2 looks for entries the employees handled or are
// responsible for; any other mode looks for entries whose party is the employee.
std::unique_ptr<db::Cursor> queryList(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    Conditions c = companyConditions(call, login, CurrentAccountQueryObject);
    // References into `c`, so what is appended here reaches balancedList through it.
    QStringList& where = c.where;
    std::vector<Variant>& args = c.args;
    const int mode = intParam(call, "@Mode");
    const QStringList emps = listParam(call, "@EmpNos");
    if (!emps.isEmpty()) {
        // One run of marks that the mode 2 condition inserts in two places.
        const QString in = parameterMarks(emps.size());
        if (mode == 2) {
            where << QStringLiteral("((V.OperationEmpNo IN (%1) AND V.SquareManTypeNo IN ('WLDW','GS')) OR V.DutyManNo IN (%1))").arg(in);
            // The marks occur twice, so the employees are bound twice: two employees make four
            // marks and four values.
            for (int pass = 0; pass < 2; ++pass)
                for (const QString& e : emps) args.emplace_back(e);
        } else {
            where << QStringLiteral("V.SquareManTypeNo = 'YG' AND V.SquareManNo IN (%1)").arg(in);
            for (const QString& e : emps) args.emplace_back(e);
        }
    }
    // The views narrow by bill kind and state, and have no effect in mode 2. A value other than 1
    // and 2 adds nothing.
    const int view = intParam(call, "@View");
    if (mode != 2 && view == 2)
        where << QStringLiteral("V.BlKindNo IN ('TCB001_1','TCB002_1') AND V.PayBN IS NULL AND V.BlState IN (1,2)");
    if (mode != 2 && view == 1) where << QStringLiteral("V.BlKindNo = 'TCA004' AND V.BlState IN (1,2)");
    if (intParam(call, "@WithVerified") == 0) where << QStringLiteral("V.BlState <> 3");
    // A missing HangMark counts as not hung.
    if (intParam(call, "@WithHung") == 0) where << QStringLiteral("(V.HangMark IS NULL OR V.HangMark = 0)");
    // The party's kind is applied only together with a party number; a kind alone does not filter.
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
    return balancedList(call, c, intParam(call, "@Sort"));
}

// The entries of the conditions sorted (0 by date, 1 by verification, 2 by party and amount, 3 both),
// with the signed open amount, debit, credit, running balance and position, and the entry's class. Entries
// the sort holds equal keep the order they were entered in.
std::unique_ptr<db::Cursor> balancedList(const ProcedureCall& call, const Conditions& conditions, int sort)
{
    // Shared last step of both lists. It expects conditions written on the alias V and needs the
    // whole result in memory, since the balance depends on the final order.
    ProcSql sql(call.connection());
    QStringList columns;
    for (const char* c : Shown) columns << QStringLiteral("V.") + QLatin1String(c);
    // The class columns follow the Shown ones and take the last two places of the SELECT.
    columns << QStringLiteral("CT.CATypeNo") << QStringLiteral("CN.CATypeName");
    // The outer joins keep entries without a class. An entry with two rows in TAC034 would come
    // out twice and count twice in the balance; setClass deletes before it inserts and so leaves
    // one.
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM VCC010 V LEFT OUTER JOIN TAC034 CT ON CT.CANo = V.CANo "
                                        "LEFT OUTER JOIN TAC033 CN ON CN.CATypeNo = CT.CATypeNo WHERE %2 ORDER BY V.OperationDt, V.ID")
                             .arg(columns.join(u','), conditions.where.join(QStringLiteral(" AND "))),
                         std::span<const Variant>(conditions.args));
    // 34 names and the two class columns make 36 cells read per row; four more are added below.
    const int n = int(std::size(Shown)) + 2;
    // The column descriptions are copied now because the cursor is closed before the output is
    // built.
    std::vector<db::ColumnInfo> info;
    for (int i = 0; i < n; ++i) info.push_back(rows->column(i));
    std::vector<Row> list;
    while (rows->next()) {
        Row r;
        for (int i = 0; i < n; ++i) r.cells.push_back(rows->value(i));
        r.verifyNo = rows->isNull(7) ? QString() : rows->getString(7).trimmed();
        r.party = rows->isNull(15) ? QString() : rows->getString(15).trimmed();
        r.type = rows->isNull(20) ? QString() : rows->getString(20).trimmed();
        // The sort compares this text, so the date order is the order of the strings that toString
        // writes.
        r.date = rows->isNull(6) ? QString() : rows->getDateTime(6).toString();
        // Only a negative Orientation is credit; a missing one counts as debit.
        r.orientation = (!rows->isNull(23) && rows->getInt64(23) < 0) ? -1 : 1;
        r.sum = rows->isNull(24) ? Currency() : rows->getCurrency(24);
        r.open = rows->isNull(25) ? Currency() : rows->getCurrency(25);
        list.push_back(std::move(r));
    }
    rows.reset();
    // Compares as numbers, so 10 ranks above 9, which text order would reverse. An empty number
    // gives 0 and puts unverified entries last in the descending order.
    const auto verifyKey = [](const QString& v) { return v.toLongLong(); };
    // Size without sign, so that -300 ranks before 200 when larger amounts come first.
    const auto magnitude = [](const Currency& c) { return c < Currency() ? -c : c; };
    // The sort must be stable: rows that compare equal keep the date and ID order of the SELECT.
    std::stable_sort(list.begin(), list.end(), [&](const Row& a, const Row& b) {
        if (sort == 1 || sort == 3) {
            // Highest group first. Order 1 then goes by date, while order 3 falls through to party
            // and amount within the group.
            if (verifyKey(a.verifyNo) != verifyKey(b.verifyNo)) return verifyKey(a.verifyNo) > verifyKey(b.verifyNo);
            if (sort == 1) return a.date < b.date;
        }
        if (sort == 2 || sort == 3) {
            if (a.party != b.party) return a.party < b.party;
            if (a.type != b.type) return a.type < b.type;
            // The operands are swapped to put the larger amount first; at equal size the debit
            // entry precedes the credit one, which brings matching pairs together.
            if (magnitude(a.sum) != magnitude(b.sum)) return magnitude(b.sum) < magnitude(a.sum);
            return a.orientation > b.orientation;
        }
        return a.date < b.date;
    });
    // These four must stay in the order in which the loop below appends their cells.
    info.push_back(column("JieSum", ftCurrency));
    info.push_back(column("DaiSum", ftCurrency));
    info.push_back(column("AddUpSum", ftCurrency));
    info.push_back(column("ID2", ftInteger));
    // The open amount is shown signed: debit positive, credit negative.
    info[25] = column("NoVerifySum", ftCurrency);
    auto out = std::make_unique<RowsCursor>(std::move(info));
    // Starts at zero for this list. Entries left out by the filters are not carried in.
    Currency balance;
    int position = 0;
    for (Row& r : list) {
        const bool debit = r.orientation > 0;
        // Adds the full Sum, not the open amount: a debit of 100 followed by a credit of 30 shows
        // 100 and then 70. A negative credit of -30 raises the balance by 30. The figure beside an
        // entry therefore changes with the sort chosen.
        balance += debit ? r.sum : -r.sum;
        r.cells[25] = Variant(debit ? r.open : -r.open);
        r.cells.push_back(debit ? Variant(r.sum) : Variant::null());
        // The side that does not apply is NULL, not zero.
        r.cells.push_back(debit ? Variant::null() : Variant(r.sum));
        r.cells.push_back(Variant(balance));
        r.cells.push_back(Variant(++position));
        // The cells are moved out, so `r` must not be read after this.
        out->addRow(std::move(r.cells));
    }
    call.setReturnValue(0);
    return out;
}

// The LIKE pattern of the rows below the tree node `key` (by its NoPath); one of no row when it has none.
QString subtreePattern(const ProcedureCall& call, const char* table, const char* keyColumn, const QString& key)
{
    ProcSql sql(call.connection());
    // Table and column names cannot be bound and are put into the text; callers pass literals for
    // them. The key is bound.
    const auto path = sql.scalar(QStringLiteral("SELECT NoPath FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(keyColumn)),
                                 {Variant(key)});
    QString text = path && !path->isEmpty() ? path->toString().trimmed() : QString();
    // With "!" as escape this stands for the literal text "%_none".
    if (text.isEmpty()) return QStringLiteral("!%!_none");
    // The escape character has to be doubled first, otherwise the "!" put before % and _ would be
    // doubled as well. A path "A_1" becomes "A!_1" and, with the closing wildcard, "A!_1%".
    text.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    return text + u'%';
}

// The maintenance list: one party's, responsible employee's or department's entries, by state.
std::unique_ptr<db::Cursor> maintenanceList(const ProcedureCall& call)
{
    // Each query type demands its own key and throws without it, because addIn would skip an empty
    // list and the whole company would be shown. The filters after the switch are optional and
    // narrow the result further.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    Conditions c = companyConditions(call, login, CurrentAccountMaintenanceObject);
    switch (intParam(call, "@QueryType")) {
    case 1: {
        const QStringList parties = listParam(call, "@SquareManNos");
        if (parties.isEmpty()) throw EDatabaseError(QStringLiteral("结算人不能为空！"));
        c.add(QStringLiteral("V.SquareManTypeNo = ?"), {Variant(textParam(call, "@SquareManTypeNo").trimmed())});
        c.addIn("V.SquareManNo", parties);
        break;
    }
    case 2: {
        const QStringList emps = listParam(call, "@DutyManNos");
        if (emps.isEmpty()) throw EDatabaseError(QStringLiteral("责任人不能为空！"));
        c.addIn("V.DutyManNo", emps);
        break;
    }
    case 3: {
        // The equality in the condition finds the department's own entries even when it has no
        // NoPath, as the pattern then matches nothing.
        const QString dept = textParam(call, "@DutyDeptNo").trimmed();
        if (dept.isEmpty()) throw EDatabaseError(QStringLiteral("责任部门不能为空！"));
        // The department and those under it.
        c.add(QStringLiteral("(V.DutyDeptNo = ? OR V.DutyDeptNo IN (SELECT DeptNo FROM TAF066 WHERE NoPath LIKE ? ESCAPE '!'))"),
              {Variant(dept), Variant(subtreePattern(call, "TAF066", "DeptNo", dept))});
        break;
    }
    default: throw EDatabaseError(QStringLiteral("查询方式不正确"));
    }
    const QString verifyNo = textParam(call, "@MoneyVerifyNo").trimmed();
    if (!verifyNo.isEmpty()) {
        // Anything but digits is refused with a message instead of being sent to the database.
        bool digits = true;
        for (QChar ch : verifyNo) digits = digits && ch.isDigit();
        if (!digits) throw EDatabaseError(QStringLiteral("核销号应为数字！"));
        c.add(QStringLiteral("V.MoneyVerifyNo = ?"), {Variant(verifyNo)});
    }
    // Both are exact matches, and a blank parameter is skipped.
    for (const auto& [param, column] : {std::pair{"@CANo", "V.CANo"}, {"@ContractNo", "V.ContractNo"}})
        if (const QString v = textParam(call, param).trimmed(); !v.isEmpty()) c.add(QStringLiteral("%1 = ?").arg(QLatin1String(column)), {Variant(v)});
    const QStringList finish = listParam(call, "@FinishStates");
    // Ticking both states or none means no filter, so only a single one adds a condition. A
    // missing FinishState counts as 0.
    if (finish.size() == 1) c.add(finish[0] == u"1" ? QStringLiteral("COALESCE(V.FinishState, 0) = 1") : QStringLiteral("COALESCE(V.FinishState, 0) = 0"));
    // These go into the SQL text without marks, so only the literals 1, 2 and 3 are let through;
    // other items are dropped.
    QStringList states;
    for (const QString& st : listParam(call, "@VerifyStates"))
        if (st == u"1" || st == u"2" || st == u"3") states << st;
    if (!states.isEmpty()) c.where << QStringLiteral("V.BlState IN (%1)").arg(states.join(u','));
    c.addIn("V.GathPayTypeNo", listParam(call, "@Types"));
    c.addIn("V.BlKindNo", listParam(call, "@BlKindNos"));
    // Whole days, both ends included: a range from 5 March to 6 March runs from 00:00:00 on the
    // 5th to 23:59:59 on the 6th, whatever time the parameters carry.
    for (const auto& [param, op] : {std::pair{"@DateFrom", ">="}, {"@DateTo", "<="}}) {
        const Variant& v = call.param(QString::fromLatin1(param)).value;
        if (v.isEmpty()) continue;
        const QDate day = v.toDateTime().date();
        const DateTime bound = DateTime::fromQDateTime(QDateTime(day, op[0] == '>' ? QTime(0, 0) : QTime(23, 59, 59)));
        c.add(QStringLiteral("V.OperationDt %1 ?").arg(QLatin1String(op)), {Variant(bound)});
    }
    // 1 shows entries not hung, 2 hung ones, and any other value both.
    const int hang = intParam(call, "@Hang");
    if (hang == 1) c.add(QStringLiteral("COALESCE(V.HangMark, 0) = 0"));
    if (hang == 2) c.add(QStringLiteral("V.HangMark = 1"));
    // Finds entries sorted into the class itself or into one below it, so a parent class can be
    // chosen here although setClass refuses it. Entries without a class drop out.
    if (const QString cls = textParam(call, "@CATypeNo").trimmed(); !cls.isEmpty())
        c.add(QStringLiteral("V.CANo IN (SELECT A.CANo FROM TAC034 A WHERE A.CATypeNo = ? OR A.CATypeNo IN "
                             "(SELECT CATypeNo FROM TAC033 WHERE NoPath LIKE ? ESCAPE '!'))"),
              {Variant(cls), Variant(subtreePattern(call, "TAC033", "CATypeNo", cls))});
    return balancedList(call, c, intParam(call, "@Sort"));
}

// The statement of the entries named, in the operator's companies: one row per entry, or with the goods lines of its bill.
std::unique_ptr<db::Cursor> statement(const ProcedureCall& call)
{
    // Keys that are missing or outside the operator's companies are simply absent from the result;
    // unlike the writers, this does not refuse the call.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    Conditions c = companyConditions(call, login, CurrentAccountMaintenanceObject);
    const QStringList entries = listParam(call, "@CANos");
    // Without this an empty key list would add no condition and print all entries of the company.
    if (entries.isEmpty()) c.add(QStringLiteral("1=0"));
    c.addIn("V.CANo", entries);
    const bool goods = textParam(call, "@WithGoods").trimmed() == u"1";
    // A missing Orientation falls to the debit side, as in balancedList. NoVerifySum stays as
    // stored here and is not given a sign by side.
    QString select = QStringLiteral("V.CANo, V.ComNm, V.BlKindName, V.BlNo, V.SquareManName, V.OperationDt, V.GathPayTypeName, "
                                    "CASE WHEN V.Orientation = -1 THEN NULL ELSE V.Sum END AS JieSum, "
                                    "CASE WHEN V.Orientation = -1 THEN V.Sum ELSE NULL END AS DaiSum, V.NoVerifySum, V.MoneyVerifyNo, V.Memo");
    QString from = QStringLiteral("VCC010 V");
    QString order = QStringLiteral("V.OperationDt, V.CANo");
    // An entry is repeated for each goods line of its bill, with its amounts on each row, so
    // adding up the rows would count them several times. The outer join keeps an entry without
    // goods, with empty goods columns.
    if (goods) {
        select += QStringLiteral(", G.PrdCode, G.PrdNm, G.MainMeasUnitName, G.Num, G.Price, G.TxSum");
        from += QStringLiteral(" LEFT OUTER JOIN (SELECT BlKindNo, BlNo, RowNo, PrdCode, PrdNm, MainMeasUnitName, Num, Price, TxSum FROM VBC004 "
                               "UNION ALL SELECT BlKindNo, BlNo, RowNo, PrdCode, PrdNm, MainMeasUnitName, Num, Price, TxSum FROM VBC002) G "
                               "ON G.BlKindNo = V.BlKindNo AND G.BlNo = V.BlNo");
        // After CANo, so the lines of one entry stay together and in bill order.
        order += QStringLiteral(", G.RowNo");
    }
    call.setReturnValue(0);
    // Rows come straight from the database; the cursor returned outlives the temporary ProcSql.
    return ProcSql(call.connection())
        .open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(select, from, c.where.join(QStringLiteral(" AND ")), order),
              std::span<const Variant>(c.args));
}

} // namespace

// Parameter names and types must match what the handlers and companyConditions read.
std::vector<ProcedureDefinition> currentAccountQueryProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCC010_5;1"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@Mode", ftInteger), input("@EmpNos", ftString, 4000),
                    input("@WithVerified", ftInteger), input("@WithHung", ftInteger), input("@View", ftInteger),
                    input("@SquareManTypeNo", ftString, 10), input("@SquareManNo", ftString, 20), input("@Types", ftString, 200),
                    input("@Sort", ftInteger)},
                   queryList});
    out.push_back({QStringLiteral("RCC010_07;1"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@QueryType", ftInteger), input("@SquareManTypeNo", ftString, 10),
                    input("@SquareManNos", ftString, 4000), input("@DutyManNos", ftString, 4000), input("@DutyDeptNo", ftString, 20),
                    input("@FinishStates", ftString, 10), input("@VerifyStates", ftString, 10), input("@CANo", ftString, 30),
                    input("@MoneyVerifyNo", ftString, 30), input("@Types", ftString, 200), input("@BlKindNos", ftString, 2000),
                    input("@DateFrom", ftDateTime), input("@DateTo", ftDateTime), input("@ContractNo", ftString, 50), input("@Hang", ftInteger),
                    input("@CATypeNo", ftString, 20), input("@Sort", ftInteger)},
                   maintenanceList});
    // @ComNo is not read in statement itself but in companyConditions, so it has to stay declared.
    out.push_back({QStringLiteral("RCC010_12;1"), {returnValue(), input("@CANos", ftString, 8000), input("@WithGoods", ftInteger), input("@ComNo", ftString, 20)},
                   statement});
    return out;
}

} // namespace orvia::procedures
