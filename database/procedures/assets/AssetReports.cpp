#include "database/procedures/assets/AssetReports.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/assets/AssetFigures.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportLevelColumns.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "platform/core/Currency.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace orvia::procedures::assets {

namespace {

const QString CostReport = QStringLiteral("TCD006_DeptReport");
constexpr int QueryHandle = 301;

// The report's terms, refused to an operator without the query right on the
// report's object and cut to the companies (and departments, when the rows
// have them) the operator may use for it.
ReportTerms permittedTerms(const ProcedureCall& call, const QString& reportKind, const QString& title, bool departments)
{
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ?"), {reportKind});
    const int objectNo = object && !object->isEmpty() ? object->toInt() : -1;
    // Only who may run the report reads its rows: without the report's object nobody but the super user does.
    if (login && !login->isSuperUser() &&
        !sql.scalar(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                    {login->loginId, objectNo, QString::number(QueryHandle)}))
        throw EDatabaseError(QStringLiteral("当前操作员没有“%1”的查询权限。").arg(title));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    // The form sends the operator's lists already; a call that leaves them out is cut here all the same.
    if (login && !login->isSuperUser()) {
        const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, objectNo);
        if (r.companies) terms.Add({ReportTerm::In, QStringLiteral("ComNo"), *r.companies});
        if (departments && r.departments) terms.Add({ReportTerm::In, QStringLiteral("DeptNo"), *r.departments});
    }
    return terms;
}

std::unique_ptr<db::Cursor> depreciationCosts(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const ReportTerms terms = permittedTerms(call, CostReport, QStringLiteral("折旧费用统计表"), true);
    return ReportRowsOf(sql, QStringLiteral("VCD006_Dept"), terms, QStringLiteral("DepreciMonth"),
                        {QStringLiteral("DepreciMonth"), QStringLiteral("BankrollID")});
}

// --- the asset statistics ----------------------------------------------------

const QString StatisticsReport = QStringLiteral("TCD003Report");
// The depreciation state the form asks for: Equals "0" (not fully depreciated) or "1" (fully depreciated).
const QString StateField = QStringLiteral("TWMark");

struct StatisticsRow {
    std::vector<Variant> cells; // the view's row as read
    QString unit;
    QString yearMonth;          // yyyyMM
    QDate month;                // the first day of the row's month
    Scaled primal = 0, accumulated = 0, net = 0;
    bool fullyDepreciated = false;
};

struct StatisticsRows {
    std::vector<db::ColumnInfo> columns;
    std::vector<StatisticsRow> rows;
    int column(const char* name) const
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
};

// The rows of VCD003_02 that pass the terms, each with its unit's figures at
// the end of its month, read through the one valuation every reader uses; the
// depreciation state then keeps the units fully depreciated in some month, or
// the others.
StatisticsRows statisticsRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    ReportTerms all = permittedTerms(call, StatisticsReport, QStringLiteral("资产统计表"), false);
    ReportTerms terms;
    std::optional<bool> wantFully;
    for (const ReportTerm& t : all.Terms()) {
        if (t.field.compare(StateField, Qt::CaseInsensitive) != 0) terms.Add(t);
        else if (t.kind == ReportTerm::Equals && t.values.size() == 1 && (t.values[0] == u"0" || t.values[0] == u"1"))
            wantFully = t.values[0] == u"1";
        else
            throw EDatabaseError(QStringLiteral("折旧状态只能是已提完或未提完。"));
    }
    auto c = ReportRowsOf(sql, QStringLiteral("VCD003_02"), terms, QStringLiteral("DepreciMonth"),
                          {QStringLiteral("DepreciMonth"), QStringLiteral("BankrollID")});
    StatisticsRows out;
    for (int i = 0; i < c->columnCount(); ++i) out.columns.push_back(c->column(i));
    const int unitAt = out.column("BankrollID"), monthAt = out.column("DepreciMonth"), ymAt = out.column("YearMonth");
    std::map<QDate, QStringList> unitsOfMonth;
    while (c->next()) {
        StatisticsRow r;
        for (int i = 0; i < c->columnCount(); ++i) r.cells.push_back(c->value(i));
        r.unit = c->getString(unitAt).trimmed();
        const QDate d = c->getDateTime(monthAt).date();
        r.month = QDate(d.year(), d.month(), 1);
        r.yearMonth = ymAt >= 0 && !c->isNull(ymAt) ? c->getString(ymAt) : r.month.toString(QStringLiteral("yyyyMM"));
        unitsOfMonth[r.month] << r.unit;
        out.rows.push_back(std::move(r));
    }
    // Figures in force at each month's end, read once per month for its units.
    std::map<std::pair<QDate, QString>, UnitFigures> figures;
    for (auto& [month, units] : unitsOfMonth) {
        units.removeDuplicates();
        FiguresQuery q;
        q.sysNos = units;
        q.at = DateTime::fromDate(month.addMonths(1).year(), month.addMonths(1).month(), 1);
        q.registeredBefore = DateTime::fromDate(9999, 12, 31);
        for (UnitFigures& f : unitFigures(sql, q)) figures.emplace(std::pair{month, f.sysNo.trimmed()}, std::move(f));
    }
    // The type of each level of the asset type tree (level 0 the top), cut from the type's path;
    // 待分类 stands at the top level of the units of no type.
    std::map<QString, std::pair<QStringList, QString>> types;
    int levels = 1;
    for (auto t = sql.open(QStringLiteral("SELECT BankrollTypeNo, NoPath, BankrollTypeName FROM TAC042")); t->next();) {
        const QStringList path = t->getString(1).split(u'/', Qt::SkipEmptyParts);
        levels = std::max(levels, int(path.size()));
        types[t->getString(0).trimmed()] = {path, t->getString(2).trimmed()};
    }
    const int typeAt = out.column("BankrollTypeNo");
    std::set<QString> fully;
    for (StatisticsRow& r : out.rows)
        if (auto f = figures.find({r.month, r.unit}); f != figures.end()) {
            const DepreciationBasis& b = f->second.basis;
            r.primal = b.primal;
            r.accumulated = f->second.accumulated;
            r.net = f->second.net();
            const Scaled limit = b.primal - (b.primal * b.rate + One / 2) / One;
            r.fullyDepreciated = b.method != u"4" && b.primal > 0 && r.accumulated >= limit;
            if (r.fullyDepreciated) fully.insert(r.unit);
            r.cells.push_back(Variant(1));
            r.cells.push_back(Variant(Currency::fromScaled(r.primal)));
            r.cells.push_back(Variant(Currency::fromScaled(r.accumulated)));
            r.cells.push_back(Variant(Currency::fromScaled(r.net)));
            r.cells.push_back(Variant(r.fullyDepreciated ? 1 : 0));
            r.cells.push_back(Variant(b.life));
            r.cells.push_back(Variant(double(b.rate) / One));
            r.cells.push_back(b.method.isEmpty() ? Variant::null() : Variant(b.method));
            const QString type = typeAt >= 0 ? r.cells[size_t(typeAt)].toString().trimmed() : QString();
            const auto known = types.find(type);
            const QStringList path = known != types.end() ? known->second.first : QStringList{QStringLiteral("-99999")};
            for (int j = 0; j < levels; ++j) {
                const QString no = path.value(j);
                const auto level = types.find(no);
                r.cells.push_back(no.isEmpty() ? Variant::null() : Variant(no));
                r.cells.push_back(level != types.end() ? Variant(level->second.second)
                                  : no == u"-99999"    ? Variant(QStringLiteral("待分类"))
                                                        : Variant::null());
            }
        }
    for (auto [name, type] : {std::pair{"Num", ftInteger}, {"PrimalValue", ftCurrency}, {"AddupDepreciSum", ftCurrency},
                              {"NetWorth", ftCurrency}, {"TWMark", ftInteger}, {"UsedYear", ftInteger}, {"RemainderRate", ftFloat}})
        out.columns.push_back(column(name, type));
    out.columns.push_back(column("DepreciMeans", ftString, 20));
    for (int j = 0; j < levels; ++j) {
        out.columns.push_back(column(QStringLiteral("BankrollTypeNo%1").arg(j).toLatin1().constData(), ftString, 20));
        out.columns.push_back(column(QStringLiteral("BankrollTypeName%1").arg(j).toLatin1().constData(), ftString, 50));
    }
    std::erase_if(out.rows, [&](const StatisticsRow& r) {
        return r.cells.size() != out.columns.size() || (wantFully && fully.contains(r.unit) != *wantFully);
    });
    return out;
}

std::unique_ptr<db::Cursor> statistics(const ProcedureCall& call)
{
    StatisticsRows rows = statisticsRows(call);
    auto out = std::make_unique<RowsCursor>(rows.columns);
    const int idAt = rows.column("ID");
    int id = 0;
    for (StatisticsRow& r : rows.rows) {
        if (idAt >= 0) r.cells[size_t(idAt)] = Variant(++id);
        out->addRow(std::move(r.cells));
    }
    call.setReturnValue(0);
    return out;
}

// The group totals of the statistics: level 0 the whole, level k the groups
// of the first k fields of @Groups. A group's count, original value and
// accumulated depreciation are the sums over its distinct units of each
// unit's largest, its net value the sum of each unit's smallest. Under the
// month field a unit stands in every month of the rows from its first one
// on, with its values up to that month, and counts only in the months it
// has a row of.
std::unique_ptr<db::Cursor> statisticsSums(const ProcedureCall& call)
{
    static const QStringList GroupFields = {QStringLiteral("ComNm"), QStringLiteral("YearMonth"), QStringLiteral("BankrollTypeName"),
                                            QStringLiteral("EquipmentName")};
    QStringList groups;
    for (const QString& g : textParam(call, "@Groups").split(u',', Qt::SkipEmptyParts)) {
        const auto known = std::find_if(GroupFields.begin(), GroupFields.end(),
                                        [&](const QString& f) { return f.compare(g.trimmed(), Qt::CaseInsensitive) == 0; });
        // A level of the type tree: its name column, numbered from the top level 0.
        static const QRegularExpression TypeLevel(QStringLiteral("^BankrollTypeName[0-9]{1,2}$"), QRegularExpression::CaseInsensitiveOption);
        if (known == GroupFields.end() && !TypeLevel.match(g.trimmed()).hasMatch())
            throw EDatabaseError(QStringLiteral("资产统计表不能按“%1”分组。").arg(g.trimmed()));
        groups << (known != GroupFields.end() ? *known : g.trimmed());
    }
    const StatisticsRows rows = statisticsRows(call);
    for (const QString& g : groups)
        if (rows.column(g.toLatin1().constData()) < 0 && g != u"YearMonth")
            throw EDatabaseError(QStringLiteral("资产统计表不能按“%1”分组。").arg(g));
    std::vector<db::ColumnInfo> columns{column("Num", ftInteger), column("PrimalValue", ftCurrency), column("AddupDepreciSum", ftCurrency),
                                        column("NetWorth", ftCurrency)};
    for (const QString& g : groups) columns.push_back(column(g.toLatin1().constData(), ftString, 200));
    columns.push_back(column("LevelNo", ftInteger));
    auto out = std::make_unique<RowsCursor>(columns);

    std::vector<int> at;
    for (const QString& g : groups) at.push_back(rows.column(g.toLatin1().constData()));
    const int monthLevel = int(groups.indexOf(QStringLiteral("YearMonth")));
    std::set<QString> months;
    for (const StatisticsRow& r : rows.rows) months.insert(r.yearMonth);
    struct UnitSums {
        int num = 0;
        Scaled primal = 0, accumulated = 0, net = 0;
        bool seen = false;
    };
    for (int level = 0; level <= int(groups.size()); ++level) {
        const bool byMonth = monthLevel >= 0 && monthLevel < level;
        // group key -> unit -> its sums
        std::map<QStringList, std::map<QString, UnitSums>> perGroup;
        const auto take = [](UnitSums& s, const StatisticsRow& r, bool counts) {
            s.num = std::max(s.num, counts ? 1 : 0);
            s.primal = s.seen ? std::max(s.primal, r.primal) : r.primal;
            s.accumulated = s.seen ? std::max(s.accumulated, r.accumulated) : r.accumulated;
            s.net = s.seen ? std::min(s.net, r.net) : r.net;
            s.seen = true;
        };
        for (const StatisticsRow& r : rows.rows) {
            QStringList key;
            for (int k = 0; k < level; ++k) key << (k == monthLevel ? r.yearMonth : r.cells[size_t(at[size_t(k)])].toString());
            if (!byMonth) {
                take(perGroup[key][r.unit], r, true);
                continue;
            }
            for (const QString& m : months) {
                if (r.yearMonth > m) continue;
                key[monthLevel] = m;
                take(perGroup[key][r.unit], r, r.yearMonth == m);
            }
        }
        for (const auto& [key, units] : perGroup) {
            UnitSums total;
            for (const auto& [unit, s] : units) {
                total.num += s.num;
                total.primal += s.primal;
                total.accumulated += s.accumulated;
                total.net += s.net;
            }
            std::vector<Variant> row{Variant(total.num), Variant(Currency::fromScaled(total.primal)),
                                     Variant(Currency::fromScaled(total.accumulated)), Variant(Currency::fromScaled(total.net))};
            for (int k = 0; k < int(groups.size()); ++k) row.push_back(k < level ? Variant(key[k]) : Variant::null());
            row.push_back(Variant(level));
            out->addRow(std::move(row));
        }
    }
    call.setReturnValue(0);
    return out;
}

// The equipment reports: their view's rows that pass the terms, within the operator's companies (and, by
// employee, departments) of the report.
// The levels of a class tree a report groups by: per row, the elements of its class's code and name paths
// the form's level text asks for, beside the row's own columns.
struct TreeLevels {
    QString keyColumn;
    std::vector<LevelColumn> levels;
    std::map<QString, std::pair<QString, QString>> paths; // key -> (code path, name path)
};

TreeLevels treeLevels(ProcSql& sql, const QString& text, const QString& keyColumn, const QString& table, const QString& key,
                      const QString& codePath, const QString& namePath)
{
    TreeLevels out{keyColumn, levelColumns(text, codePath, namePath), {}};
    if (out.levels.empty()) return out;
    auto rows = sql.open(QStringLiteral("SELECT %1, NoPath, NamePath FROM %2").arg(key, table));
    while (rows->next()) out.paths[rows->getString(0).trimmed()] = {rows->getString(1), rows->getString(2)};
    return out;
}

std::unique_ptr<db::Cursor> withLevels(std::unique_ptr<db::Cursor> rows, const std::vector<TreeLevels>& trees)
{
    if (std::all_of(trees.begin(), trees.end(), [](const TreeLevels& t) { return t.levels.empty(); })) return rows;
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < rows->columnCount(); ++i) columns.push_back(rows->column(i));
    const int own = int(columns.size());
    std::vector<int> keys;
    for (const TreeLevels& t : trees) {
        int at = -1;
        for (int i = 0; i < own; ++i)
            if (columns[size_t(i)].name.compare(t.keyColumn, Qt::CaseInsensitive) == 0) at = i;
        keys.push_back(at);
        for (const LevelColumn& l : t.levels) {
            for (const db::ColumnInfo& c : columns)
                if (c.name.compare(l.name, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("报表的分级列不对：%1").arg(l.name));
            columns.push_back(column("", ftString, l.namePath ? 200 : 50));
            columns.back().name = l.name;
        }
    }
    auto out = std::make_unique<RowsCursor>(columns);
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < own; ++i) row.push_back(rows->value(i));
        for (size_t t = 0; t < trees.size(); ++t) {
            const auto found = keys[t] < 0 ? trees[t].paths.end() : trees[t].paths.find(rows->getString(keys[t]).trimmed());
            for (const LevelColumn& l : trees[t].levels)
                row.push_back(found == trees[t].paths.end() ? Variant::null()
                                                            : pathElement(l.namePath ? found->second.second : found->second.first, l.position));
        }
        out->addRow(std::move(row));
    }
    return out;
}

TreeLevels typeLevels(ProcSql& sql, const ProcedureCall& call)
{
    return treeLevels(sql, textParam(call, "@TypeLevels"), QStringLiteral("BankrollTypeNo"), QStringLiteral("TAC042"),
                      QStringLiteral("BankrollTypeNo"), QStringLiteral("BankrollNoPath"), QStringLiteral("BankrollNamePath"));
}

std::unique_ptr<db::Cursor> equipmentUseRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const ReportTerms terms = permittedTerms(call, QStringLiteral("TCF001Report"), QStringLiteral("设备领用还入统计表"), false);
    return withLevels(ReportRowsOf(sql, QStringLiteral("VCD003_03"), terms, QStringLiteral("OperationDt"),
                                   {QStringLiteral("BankrollEquipmentNo"), QStringLiteral("EquipmentSysNo")}),
                      {typeLevels(sql, call)});
}

std::unique_ptr<db::Cursor> employeeEquipmentRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const ReportTerms terms = permittedTerms(call, QStringLiteral("TCF001_2Report"), QStringLiteral("员工设备领用统计表"), true);
    return withLevels(ReportRowsOf(sql, QStringLiteral("VCD003_04"), terms, QStringLiteral("OperationDt"),
                                   {QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), QStringLiteral("OperationDt"), QStringLiteral("EquipmentSysNo")}),
                      {treeLevels(sql, textParam(call, "@DeptLevels"), QStringLiteral("DeptNo"), QStringLiteral("TAF066"), QStringLiteral("DeptNo"),
                                  QStringLiteral("DeptNoPath"), QStringLiteral("DeptNamePath")),
                       typeLevels(sql, call)});
}

} // namespace

ProcedureDefinition equipmentUseProcedure()
{
    return {QStringLiteral("RCD003_02;1"),
            {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@TypeLevels", ftMemo)},
            equipmentUseRows};
}

ProcedureDefinition employeeEquipmentProcedure()
{
    return {QStringLiteral("RCD003_03;1"),
            {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@DeptLevels", ftMemo), input("@TypeLevels", ftMemo)},
            employeeEquipmentRows};
}

ProcedureDefinition depreciationCostProcedure()
{
    return {QStringLiteral("RCD006_Dept"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)}, depreciationCosts};
}

ProcedureDefinition statisticsProcedure()
{
    return {QStringLiteral("RCD003;1"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)}, statistics};
}

ProcedureDefinition statisticsSumsProcedure()
{
    return {QStringLiteral("RCD003_01;1"), {returnValue(), input("@Where", ftMemo), input("@Groups", ftString, 500)}, statisticsSums};
}

} // namespace orvia::procedures::assets
