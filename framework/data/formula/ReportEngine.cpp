#include "framework/data/formula/ReportEngine.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/CellForms.h"
#include "framework/data/formula/FormulaEvaluation.h"
#include "framework/data/formula/FormulaLexer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace orvia::formula {

namespace {

QString joined(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString& p : parts) out += p + u'\x1f';
    return out;
}

Variant dayValue(const QDate& d) { return DateTime::fromQDate(d); }

bool isDateType(TFieldType t) { return t == ftDateTime || t == ftDate || t == ftTime || t == ftTimeStamp; }
bool isWholeType(TFieldType t) { return t == ftInteger || t == ftSmallint || t == ftWord || t == ftLargeint || t == ftAutoInc || t == ftBoolean; }
bool isNumberType(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }

// The period label of a manual figure's month under the run's grouping.
QString periodLabel(const QString& grouping, const QDate& month)
{
    const QString g = u';' + grouping.toUpper() + u';';
    if (g.contains(QLatin1String(";JQ_1;"))) return month.toString(QStringLiteral("yyyy年MM月"));
    if (g.contains(QLatin1String(";JQ_2;"))) return QStringLiteral("%1年%2季").arg(month.year()).arg((month.month() - 1) / 3 + 1);
    if (g.contains(QLatin1String(";JQ_3;"))) return month.toString(QStringLiteral("yyyy年"));
    return QStringLiteral("全部");
}

// ":C0,:C1,..." with the codes added to the arguments.
QString codeMarks(const QString& prefix, const QStringList& codes, bills::SqlArgs& args)
{
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":%1%2").arg(prefix).arg(i);
        args.emplace_back(prefix + QString::number(i), codes[i]);
    }
    return marks.join(u',');
}

// The parameter an item of a call sets ("@" and its name), found once per name
// and procedure: a run binds the same few names for every call. An answer may
// rebuild the list, so the place found is taken only while it holds that name.
class ItemParameters {
public:
    explicit ItemParameters(TParameters& params) : m_params(params) {}
    TParameter* of(const QString& itemName)
    {
        auto it = m_found.find(itemName);
        if (it != m_found.end()) {
            if (it->at < 0) return nullptr;
            if (it->at < m_params.Count() && m_params.Items(it->at).Name == it->name) return &m_params.Items(it->at);
        }
        TParameter* p = m_params.FindParam(u'@' + itemName);
        Found found{-1, {}};
        if (p)
            for (int i = 0; i < m_params.Count(); ++i)
                if (&m_params.Items(i) == p) found = {i, p->Name};
        m_found.insert(itemName, found);
        return p;
    }

private:
    struct Found {
        int at;       // the parameter's place; -1 when the procedure has none of the name
        QString name; // its name there
    };
    TParameters& m_params;
    QHash<QString, Found> m_found; // by the item's name as written
};

// The call's parameters set from the formula's items and the cell's row;
// gives the result column the items name (empty for the first).
QString bindCall(TADOStoredProc& proc, ItemParameters& named, const ParameterList& items, const QString& row)
{
    TParameters& params = proc.Parameters();
    for (int i = 0; i < params.Count(); ++i)
        if (params.Items(i).Direction != pdReturnValue) params.Items(i).SetValue(Variant::null());
    if (TParameter* p = named.of(QStringLiteral("QueryType"))) p->SetValue(0);
    if (TParameter* p = named.of(QStringLiteral("CashProjNo"))) p->SetValue(row);
    QString resultField;
    for (const ParameterItem& item : items.Items()) {
        TParameter* p = named.of(item.name);
        if (!p || p->Direction == pdReturnValue) continue;
        QString value = item.value;
        if (item.name.compare(QLatin1String("RsField"), Qt::CaseInsensitive) == 0) resultField = value.trimmed();
        value.replace(u'|', u',');
        // Values reach the procedure typed; a list stays a text the procedure reads as codes.
        if (isDateType(p->DataType)) {
            const QDate d = QDate::fromString(value.remove(u'\'').trimmed().left(10), Qt::ISODate);
            if (!d.isValid()) throw Exception(QStringLiteral("参数%1不是日期：%2").arg(item.name, item.value));
            p->SetValue(dayValue(d));
        } else if (isWholeType(p->DataType)) {
            bool ok = false;
            const int n = value.remove(u'\'').trimmed().toInt(&ok);
            if (!ok) throw Exception(QStringLiteral("参数%1不是整数：%2").arg(item.name, item.value));
            p->SetValue(n);
        } else if (isNumberType(p->DataType)) {
            const auto n = NumberOf(value.remove(u'\''));
            if (!n) throw Exception(QStringLiteral("参数%1不是数字：%2").arg(item.name, item.value));
            p->SetValue(*n);
        } else {
            p->SetValue(value.trimmed());
        }
    }
    if (const int type = DateTypeOf(items); type == 1 || type == 2)
        for (int i = 0; i < params.Count(); ++i) {
            TParameter& p = params.Items(i);
            if (isDateType(p.DataType) && !p.Value.isEmpty())
                p.SetValue(dayValue(MoveByDateType(p.Value.toDateTime().toQDateTime(Qt::UTC).date(), type)));
        }
    return resultField;
}

// A procedure with @ItemGroups answers, set to 1, one row (item, Sum) per
// item of those listed in @ReportProjNo, each the figure its own call (the
// item in @ReportProjNo, or in @CashProjNo when that is empty) gives. Calls
// that differ only in their items are then answered from one read.
const QString ItemGroups = QStringLiteral("@ItemGroups");
const QString ItemParameter = QStringLiteral("@ReportProjNo");
const QString RowParameter = QStringLiteral("@CashProjNo");
const QString ResultParameter = QStringLiteral("@RsField");

bool answersItemGroups(TADOStoredProc& proc, const QString& resultField)
{
    return proc.Parameters().FindParam(ItemGroups)
           && (resultField.isEmpty() || resultField.compare(QLatin1String("Sum"), Qt::CaseInsensitive) == 0);
}

// The positions of the parameters that tell calls apart: all but the return value, the items (and the row)
// and the result column. Calls with the same values there differ only in their items.
std::vector<int> groupKeyParameters(TADOStoredProc& proc)
{
    std::vector<int> out;
    TParameters& params = proc.Parameters();
    for (int i = 0; i < params.Count(); ++i) {
        const TParameter& p = params.Items(i);
        if (p.Direction == pdReturnValue || p.Name.compare(ItemParameter, Qt::CaseInsensitive) == 0
            || p.Name.compare(RowParameter, Qt::CaseInsensitive) == 0 || p.Name.compare(ItemGroups, Qt::CaseInsensitive) == 0
            || p.Name.compare(ResultParameter, Qt::CaseInsensitive) == 0)
            continue;
        out.push_back(i);
    }
    return out;
}

// The bound values of those parameters after the procedure's name in upper case.
QString itemGroupKey(const QString& procedureKey, TADOStoredProc& proc, const std::vector<int>& keyParameters)
{
    // Built for every call of a run: appended in place, a date by its serial's bits rather than its text.
    QString key;
    key.reserve(160);
    key += procedureKey;
    key += u'\x1e';
    TParameters& params = proc.Parameters();
    for (const int i : keyParameters) {
        const TParameter& p = params.Items(i);
        key += QChar(char16_t(u'0' + int(p.Value.type())));
        if (p.Value.type() == VarType::DateTime) {
            const auto bits = std::bit_cast<std::array<char16_t, 4>>(p.Value.toDateTime().serial());
            key.append(reinterpret_cast<const QChar*>(bits.data()), qsizetype(bits.size()));
        } else if (!p.Value.isNull()) {
            key += p.Value.toString();
        }
        key += u'\x1f';
    }
    return key;
}

// The items the bound call asks for, as the procedure reads them.
QStringList itemsOfCall(TADOStoredProc& proc)
{
    const auto text = [&](const QString& name) {
        const TParameter* p = proc.Parameters().FindParam(name);
        return p && !p->Value.isNull() ? p->Value.toString() : QString();
    };
    const QStringList items = CodesOf(text(ItemParameter));
    return items.isEmpty() ? CodesOf(text(RowParameter)) : items;
}

} // namespace

// The figures of the calls read by item groups, for one valuing of a value set.
struct ReportCalculation::ItemFigures {
    struct Group {
        QSet<QString> asked;
        QHash<QString, Currency> sums; // by the item as stored
        QSet<QString> folded;          // the stored items in upper case
    };
    // The groups read, by their place; a group whose read failed has none.
    std::vector<std::optional<Group>> groups;
    QHash<QString, size_t> groupAt; // by the group key
    // Calls bound while the groups were gathered, by the record's place in the value set and the operand's place in its formula.
    struct Bound {
        size_t group;
        QStringList items;
    };
    QHash<std::pair<size_t, size_t>, Bound> bound;
    const Group* group(size_t at) const { return at < groups.size() && groups[at] ? &*groups[at] : nullptr; }
};

// A get-data procedure of the run, its parameter list asked for once.
struct ReportCalculation::RunProcedure {
    RunProcedure() : named(proc.Parameters()) {}
    TADOStoredProc proc;
    ItemParameters named;
    QString key;                     // the name in upper case
    std::vector<int> keyParameters;  // those that tell its calls' groups apart
    QString bind(const ParameterList& items, const QString& row) { return bindCall(proc, named, items, row); }
    QString groupKey() { return itemGroupKey(key, proc, keyParameters); }
};

// A formula of the run read once, whatever the number of records that hold it:
// its evaluation order and what each operand names.
struct ReportCalculation::FormulaPlan {
    struct Operand {
        FormulaOperand read;
        std::optional<Currency> number; // a Number's value
        int cellSlot = -1;              // a Cell's or PreviousPeriod's place among the value set's cells
        QString previousKey;            // a PreviousPeriod's key among the previous month's figures
        bool known = false;             // a Call: its function is in the catalogue
        QString procedure;              // a Call: the function's stored procedure (empty: it cannot be calculated)
        ParameterList ownItems;         // a Call: its own items
    };
    bool entered = false; // no formula, or the figure entered by hand ("DNP16")
    bool callsProcedures = false; // it names a function a procedure answers: its calls are gathered into groups
    std::unique_ptr<CompiledFormula> compiled;
    std::vector<Operand> operands; // by their place among the compiled formula's operands
};

class ReportCalculation::FormulaPlans {
public:
    FormulaPlans(const QHash<QString, QString>& functions, const ReportValueSet& values) : m_functions(functions), m_values(values)
    {
        for (auto f = functions.cbegin(); f != functions.cend(); ++f)
            if (!f->isEmpty()) m_calls << f.key() + u'[';
    }
    const FormulaPlan& of(const QString& formula)
    {
        std::unique_ptr<FormulaPlan>& kept = m_plans[formula];
        if (!kept) kept = read(formula.trimmed());
        return *kept;
    }

private:
    std::unique_ptr<FormulaPlan> read(const QString& formula) const
    {
        auto plan = std::make_unique<FormulaPlan>();
        plan->entered = formula.isEmpty() || formula == u"DNP16";
        if (plan->entered) return plan;
        plan->callsProcedures = formula.contains(u'[') && std::any_of(m_calls.cbegin(), m_calls.cend(), [&](const QString& c) {
            return formula.contains(c, Qt::CaseInsensitive);
        });
        plan->compiled = std::make_unique<CompiledFormula>(formula);
        for (const QString& text : plan->compiled->Operands()) {
            FormulaPlan::Operand o;
            o.read = ReadOperand(text);
            switch (o.read.kind) {
            case FormulaOperand::Number: o.number = NumberOf(text); break;
            case FormulaOperand::Cell: o.cellSlot = m_values.CellSlot(o.read.row, o.read.column); break;
            case FormulaOperand::PreviousPeriod:
                o.cellSlot = m_values.CellSlot(o.read.row, o.read.column);
                o.previousKey = joined({o.read.row, o.read.column});
                break;
            case FormulaOperand::Call:
                if (const auto f = m_functions.constFind(o.read.code.toUpper()); f != m_functions.cend()) {
                    o.known = true;
                    o.procedure = *f;
                    o.ownItems = ParameterList::Parse(o.read.items);
                }
                break;
            default: break;
            }
            plan->operands.push_back(std::move(o));
        }
        return plan;
    }

    const QHash<QString, QString>& m_functions;
    const ReportValueSet& m_values;
    QStringList m_calls; // "CODE[" of each function a procedure answers
    std::unordered_map<QString, std::unique_ptr<FormulaPlan>> m_plans;
};

void ReportValueSet::Add(ReportValue v)
{
    const auto slotOf = [](auto& places, const auto& key) {
        const auto it = places.constFind(key);
        return it != places.cend() ? *it : *places.insert(key, int(places.size()));
    };
    const int cell = slotOf(m_cellSlots, std::pair(v.row, v.column));
    // A value set is added condition by condition: the names of the last record, shared, need no look-up.
    const bool sameCondition = !m_records.empty() && m_records.back().names.constData() == v.names.constData()
                               && m_records.back().names.size() == v.names.size();
    const int condition = sameCondition ? m_lastCondition : slotOf(m_conditionSlots, v.names);
    m_lastCondition = condition;
    if (size_t(condition) >= m_places.size()) m_places.resize(size_t(condition) + 1);
    std::vector<int>& places = m_places[size_t(condition)];
    if (size_t(cell) >= places.size()) places.resize(size_t(cell) + 1, -1);
    places[size_t(cell)] = int(m_records.size());
    m_records.push_back(std::move(v));
}

int ReportValueSet::IndexAt(int conditionSlot, int cellSlot) const
{
    if (conditionSlot < 0 || cellSlot < 0 || size_t(conditionSlot) >= m_places.size()) return -1;
    const std::vector<int>& places = m_places[size_t(conditionSlot)];
    return size_t(cellSlot) < places.size() ? places[size_t(cellSlot)] : -1;
}

int ReportValueSet::IndexOf(const QString& row, const QString& column, const QString& names) const
{
    return IndexAt(ConditionSlot(names), CellSlot(row, column));
}

const ReportValue* ReportValueSet::Find(const QString& row, const QString& column, const QString& names) const
{
    const int at = IndexOf(row, column, names);
    return at < 0 ? nullptr : &m_records[size_t(at)];
}

QString CellErrorsText(const std::vector<CellError>& errors)
{
    QStringList lines{QStringLiteral("以下单元格无法计算：")};
    for (const CellError& e : errors) lines << QStringLiteral("%1/%2 %3: %4").arg(e.row, e.column, e.condition, e.message);
    return lines.join(QStringLiteral("\r\n"));
}

QString ReportCacheKey(const RunArguments& args)
{
    return joined({args.report, args.grouping, args.parameters, args.begin.toString(Qt::ISODate), args.end.toString(Qt::ISODate)});
}

ReportCalculation::ReportCalculation(TADOConnection& connection) : m_connection(connection) {}
ReportCalculation::~ReportCalculation() = default;

std::shared_ptr<ReportValueSet> ReportCalculation::CalculateReportValues(const RunArguments& args)
{
    Errors.clear();
    ProcedureCalls = ParameterFetches = ReportsCalculated = 0;
    m_functionsRead = false;
    const auto clear = [this] {
        m_cache.clear();
        m_procedures.clear();
        m_rowReports.clear();
    };
    try {
        if (args.checkViewRight)
            bills::callProcedure(m_connection, QStringLiteral("ReportViewRight"), {{QStringLiteral("@ReportNo"), args.report}});
        auto values = calculate(args);
        clear();
        return values;
    } catch (...) {
        clear();
        throw;
    }
}

std::shared_ptr<ReportValueSet> ReportCalculation::calculate(const RunArguments& args)
{
    ++ReportsCalculated;
    ReportCellList cells = BuildCellList(m_connection, args.report);
    OrderCellsByPriority(m_connection, cells, args.report);
    auto values = BuildValueSet(args, cells);
    // In the cache before any figure is read: a reference back to this report
    // during its own calculation finds these values.
    m_cache.insert(ReportCacheKey(args), values);
    FetchManualFigures(args, *values);
    CalculateValueSet(args, *values);
    return values;
}

std::shared_ptr<ReportValueSet> ReportCalculation::BuildValueSet(const RunArguments& args, const ReportCellList& cells)
{
    auto values = std::make_shared<ReportValueSet>();
    for (const RunCondition& c : BuildConditions(m_connection, args.begin, args.end, args.grouping, ParameterList::Parse(args.parameters), args.mode))
        for (const ReportCell& cell : cells.Cells())
            values->Add({cell.row, cell.column, cell.formula, c.codes, c.names, c.previousNames, c.periodName, c.unit, std::nullopt, {}});
    return values;
}

void ReportCalculation::FetchManualFigures(const RunArguments& args, ReportValueSet& values)
{
    const ParameterList parameters = ParameterList::Parse(args.parameters);
    bills::SqlArgs sqlArgs = {{QStringLiteral("R"), args.report},
                              {QStringLiteral("B"), dayValue(QDate(args.begin.year(), args.begin.month(), 1))},
                              {QStringLiteral("E"), dayValue(args.end.addDays(1))}};
    const QString months = QStringLiteral("M.ReportNo = :R AND M.YearMonth >= :B AND M.YearMonth < :E");
    QString text;
    if (args.mode == RunMode::Departments) {
        // A department's figures take in those of the departments below it.
        const QStringList depts = parameters.Codes(QStringLiteral("DeptNo"));
        text = QStringLiteral("SELECT L.ReportProjNo, L.ReportColumnNo, D.DeptNo, M.YearMonth, L.Sum FROM TAF231 M "
                              "INNER JOIN TAF066 B ON B.DeptNo = M.DeptNo "
                              "INNER JOIN TAF066 D ON CHARINDEX('/' + D.DeptNo + '/', B.NoPath) > 0 "
                              "INNER JOIN TAF232 L ON L.BlNo = M.BlNo WHERE ")
               + months + (depts.isEmpty() ? QString() : QStringLiteral(" AND D.DeptNo IN (%1)").arg(codeMarks(QStringLiteral("D"), depts, sqlArgs)));
    } else {
        const QStringList companies = parameters.Codes(QStringLiteral("ComNo"));
        text = QStringLiteral("SELECT L.ReportProjNo, L.ReportColumnNo, %1, M.YearMonth, L.Sum FROM TAF231 M %2"
                              "INNER JOIN TAF232 L ON L.BlNo = M.BlNo WHERE ")
                   .arg(args.mode == RunMode::Companies ? QStringLiteral("M.ComNo") : QStringLiteral("NULL"),
                        args.mode == RunMode::Companies ? QStringLiteral("INNER JOIN TAF022 C ON C.ComNo = M.ComNo ") : QString())
               + months
               + (companies.isEmpty() ? QString() : QStringLiteral(" AND M.ComNo IN (%1)").arg(codeMarks(QStringLiteral("C"), companies, sqlArgs)));
    }
    QHash<QString, Currency> groups;
    QHash<QDate, QString> labels; // a label per month, not per figure
    auto rows = bills::openRows(m_connection, text, sqlArgs);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (rows->Fields(4).IsNull()) continue;
        // The date as stored: a local time would look the zone up for every figure.
        const QDate month = rows->Fields(3).AsDateTime().toQDateTime(Qt::UTC).date();
        auto label = labels.constFind(month);
        if (label == labels.cend()) label = labels.insert(month, periodLabel(args.grouping, month));
        groups[joined({rows->Fields(0).AsString(), rows->Fields(1).AsString(), *label, rows->Fields(2).AsString()}).toUpper()] +=
            rows->Fields(4).AsCurrency();
    }
    if (groups.isEmpty()) return; // nothing entered by hand: every cell stays as it is
    for (ReportValue& v : values.Records()) {
        const QString period = v.periodName.isEmpty() ? QStringLiteral("全部") : v.periodName;
        const auto it = groups.constFind(joined({v.row, v.column, period, v.unit}).toUpper());
        // Groups that sum to 0 leave the cell empty.
        if (it != groups.cend() && *it != Currency()) v.value = *it;
    }
}

// What a calculation reads besides the cells, read once for the arguments.
struct ReportCalculation::Inputs {
    struct Previous {
        QString unit;
        Currency sum;
    };
    QString key;
    ParameterList parameters;
    // The manual figures of the month before the run, for the first period's PIRC.
    QHash<QString, std::vector<Previous>> previousMonth;
    QHash<QString, ParameterList> rowParameters;
};

void ReportCalculation::CalculateValueSet(const RunArguments& args, ReportValueSet& values)
{
    readInputs(args);
    calculateRecords(args, values, nullptr);
}

void ReportCalculation::CalculateRecords(const RunArguments& args, ReportValueSet& values, const std::vector<size_t>& records)
{
    if (!m_inputs || m_inputs->key != ReportCacheKey(args) + QString::number(int(args.mode))) readInputs(args);
    calculateRecords(args, values, &records);
}

void ReportCalculation::readInputs(const RunArguments& args)
{
    if (!m_functionsRead) {
        auto f = bills::openRows(m_connection, QStringLiteral("SELECT GetDataProcNo, StorageProc FROM TAF224"));
        for (f->First(); !f->Eof(); f->Next()) m_functions.insert(f->Fields(0).AsString().trimmed().toUpper(), f->Fields(1).AsString().trimmed());
        m_functionsRead = true;
    }
    auto inputs = std::make_shared<Inputs>();
    inputs->key = ReportCacheKey(args) + QString::number(int(args.mode));
    inputs->parameters = ParameterList::Parse(args.parameters);
    const ParameterList& parameters = inputs->parameters;
    {
        const QDate first = QDate(args.begin.year(), args.begin.month(), 1).addMonths(-1);
        bills::SqlArgs sqlArgs = {{QStringLiteral("R"), args.report}, {QStringLiteral("F"), dayValue(first)},
                                  {QStringLiteral("N"), dayValue(first.addMonths(1))}};
        QString text = QStringLiteral("SELECT L.ReportProjNo, L.ReportColumnNo, M.ComNo, M.DeptNo, L.Sum FROM TAF231 M "
                                      "INNER JOIN TAF232 L ON L.BlNo = M.BlNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo "
                                      "WHERE M.ReportNo = :R AND M.YearMonth >= :F AND M.YearMonth < :N");
        const QStringList companies = parameters.Codes(QStringLiteral("ComNo"));
        if (!companies.isEmpty()) text += QStringLiteral(" AND M.ComNo IN (%1)").arg(codeMarks(QStringLiteral("C"), companies, sqlArgs));
        const QStringList depts = parameters.Codes(QStringLiteral("DeptNo"));
        if (args.mode != RunMode::Companies && !depts.isEmpty()) {
            QStringList any;
            for (int i = 0; i < depts.size(); ++i) {
                any << QStringLiteral("CHARINDEX('/' + :D%1 + '/', D.NoPath) > 0").arg(i);
                sqlArgs.emplace_back(QStringLiteral("D%1").arg(i), depts[i]);
            }
            text += QStringLiteral(" AND (%1)").arg(any.join(QStringLiteral(" OR ")));
        }
        auto rows = bills::openRows(m_connection, text, sqlArgs);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (rows->Fields(4).IsNull()) continue;
            const QString unit = args.mode == RunMode::Companies ? rows->Fields(2).AsString() : rows->Fields(3).AsString();
            inputs->previousMonth[joined({rows->Fields(0).AsString(), rows->Fields(1).AsString()})].push_back({unit, rows->Fields(4).AsCurrency()});
        }
    }
    {
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT ReportProjNo, RowParameList FROM TAF221 WHERE ReportNo = :R"),
                                    {{QStringLiteral("R"), args.report}});
        for (rows->First(); !rows->Eof(); rows->Next())
            if (!rows->Fields(1).AsString().trimmed().isEmpty())
                inputs->rowParameters.insert(rows->Fields(0).AsString(), ParameterList::Parse(rows->Fields(1).AsString()));
    }
    m_inputs = std::move(inputs);
}

void ReportCalculation::calculateRecords(const RunArguments& args, ReportValueSet& values, const std::vector<size_t>* only)
{
    // Another report's run reads its own inputs; this run's are restored after it.
    const std::shared_ptr<Inputs> inputs = m_inputs;
    const ParameterList& parameters = inputs->parameters;
    const auto& previousMonth = inputs->previousMonth;
    const auto& rowParameters = inputs->rowParameters;
    // The run's and the condition's parameters, read once per condition for the rows without their own.
    QHash<QString, ParameterList> conditionItems;
    const auto itemsOf = [&](const ReportValue& record) -> ParameterList {
        if (const auto rowIt = rowParameters.constFind(record.row); rowIt != rowParameters.cend()) {
            const ParameterList codes = ParameterList::Parse(record.codes);
            return ParameterList::Joined({&parameters, &*rowIt, &codes});
        }
        auto shared = conditionItems.find(record.codes);
        if (shared == conditionItems.end()) {
            const ParameterList codes = ParameterList::Parse(record.codes);
            shared = conditionItems.insert(record.codes, ParameterList::Joined({&parameters, &codes}));
        }
        return *shared;
    };
    std::vector<ReportValue>& records = values.Records();
    const size_t count = only ? only->size() : records.size();
    // Each formula is read once, whatever the number of conditions.
    FormulaPlans plans(m_functions, values);
    ItemFigures figures;
    // A partial run reads the figures of its own records only.
    FetchItemFigures(records, only, itemsOf, figures, plans);
    for (size_t k = 0; k < count; ++k) {
        const size_t i = only ? (*only)[k] : k;
        if (i >= records.size()) continue;
        ReportValue& record = records[i];
        const FormulaPlan& plan = plans.of(record.formula);
        if (plan.entered) continue;
        // Bound lazily: a formula of CELL references and numbers needs no items.
        std::optional<ParameterList> itemsRead;
        const auto itemsFor = [&]() -> const ParameterList& {
            if (!itemsRead) itemsRead = itemsOf(record);
            return *itemsRead;
        };
        std::optional<int> condition;
        const auto conditionSlot = [&] {
            if (!condition) condition = values.ConditionSlot(record.names);
            return *condition;
        };

        const auto valueAt = [&](size_t operand) -> OperandValue {
            const FormulaPlan::Operand& o = plan.operands[operand];
            OperandValue out;
            switch (o.read.kind) {
            case FormulaOperand::Number:
                out.value = o.number;
                break;
            case FormulaOperand::Cell: {
                const int at = values.IndexAt(conditionSlot(), o.cellSlot);
                if (at < 0) {
                    out.value = otherReportCell(args, o.read.row, o.read.column, record.names, out.error);
                    break;
                }
                const ReportValue& read = records[size_t(at)];
                // A cell calculated later in the run is read with the figure it has now.
                if (!read.error.isEmpty() && size_t(at) < i) out.error = QStringLiteral("引用的单元格%1|%2有错误").arg(o.read.row, o.read.column);
                else out.value = read.value.value_or(Currency());
                break;
            }
            case FormulaOperand::PreviousPeriod: {
                out.value = Currency();
                if (record.previousNames != record.names) {
                    const int at = values.IndexAt(values.ConditionSlot(record.previousNames), o.cellSlot);
                    if (at >= 0 && size_t(at) < i) out.value = records[size_t(at)].value.value_or(Currency());
                    break;
                }
                QString codeText = record.codes;
                const auto begin = ParameterList::Parse(codeText.remove(u'\'')).FindContaining(QStringLiteral("BeginDate"));
                const QDate day = begin ? QDate::fromString(begin->trimmed().left(10), Qt::ISODate) : QDate();
                if (!day.isValid() || day.month() == 1) break;
                // Only the condition's own company or department counts.
                Currency sum;
                if (const auto figures = previousMonth.constFind(o.previousKey); figures != previousMonth.cend())
                    for (const Inputs::Previous& p : *figures)
                        if (record.unit.isEmpty() || p.unit == record.unit) sum += p.sum;
                out.value = sum;
                break;
            }
            case FormulaOperand::Call:
                if (!o.known) out.error = QStringLiteral("取数函数%1不存在").arg(o.read.code);
                else if (o.procedure.isEmpty()) out.error = QStringLiteral("取数函数%1不能计算").arg(o.read.code);
                else
                    out.value = callFunction(o.procedure, [&] { return ParameterList::Joined({&itemsFor(), &o.ownItems}); }, record.row, out.error,
                                             figures, {i, operand});
                break;
            case FormulaOperand::Other:
                out.error = QStringLiteral("公式中的%1无法识别").arg(plan.compiled->Operands()[operand]);
                break;
            case FormulaOperand::Empty:
                out.error = QStringLiteral("公式不完整");
                break;
            }
            return out;
        };
        const FormulaResult r = plan.compiled->EvaluateAt(valueAt);
        if (r.ok()) {
            record.value = r.value->rounded(4);
            record.error.clear();
        } else {
            record.value.reset();
            record.error = r.error;
            Errors.push_back({args.report, record.row, record.column, record.names, r.error});
        }
    }
    m_inputs = inputs;
}

QString ReportCalculation::reportOfRow(const QString& row)
{
    if (const auto it = m_rowReports.constFind(row); it != m_rowReports.cend()) return *it;
    auto r = bills::openRows(m_connection,
                             QStringLiteral("SELECT ReportNo FROM TAF221 WHERE ReportProjNo = :P UNION ALL "
                                            "SELECT TemplateNo FROM TAC028 WHERE ReportProjNo = :P"),
                             {{QStringLiteral("P"), row}});
    const QString report = r->Eof() ? QString() : r->Fields(0).AsString();
    m_rowReports.insert(row, report);
    return report;
}

std::optional<Currency> ReportCalculation::otherReportCell(const RunArguments& args, const QString& row, const QString& column,
                                                           const QString& names, QString& error)
{
    const QString report = reportOfRow(row);
    if (report.isEmpty()) {
        error = QStringLiteral("没有报表有项目%1").arg(row);
        return std::nullopt;
    }
    RunArguments other = args;
    other.report = report;
    other.mode = RunMode::None;
    std::shared_ptr<ReportValueSet> values = m_cache.value(ReportCacheKey(other));
    if (!values) values = calculate(other);
    const ReportValue* v = values->Find(row, column, names);
    if (!v) return Currency();
    if (!v->error.isEmpty()) {
        error = QStringLiteral("引用的单元格%1|%2有错误").arg(row, column);
        return std::nullopt;
    }
    return v->value.value_or(Currency());
}

ReportCalculation::RunProcedure& ReportCalculation::procedure(const QString& name)
{
    std::shared_ptr<RunProcedure>& kept = m_procedures[name];
    // Names of one procedure in other cases share it.
    if (!kept)
        for (auto other = m_procedures.cbegin(); other != m_procedures.cend(); ++other)
            if (*other && other.key().compare(name, Qt::CaseInsensitive) == 0) kept = *other;
    if (!kept) {
        // The parameter list is asked for once per procedure and run.
        auto run = std::make_shared<RunProcedure>();
        run->proc.SetConnection(&m_connection);
        run->proc.SetProcedureName(name);
        ++ParameterFetches;
        run->proc.Parameters().Refresh();
        run->key = name.toUpper();
        run->keyParameters = groupKeyParameters(run->proc);
        kept = std::move(run);
    }
    return *kept;
}

std::optional<Currency> ReportCalculation::callFunction(const QString& name, const std::function<ParameterList()>& items, const QString& row,
                                                        QString& error, ItemFigures& figures, const std::pair<size_t, size_t>& callKey)
{
    // The sum of the call's items from its group's read, when the read knows each of them.
    const auto fromGroup = [&](size_t at, const QStringList& asked) -> std::optional<Currency> {
        const ItemFigures::Group* group = figures.group(at);
        if (!group) return std::nullopt;
        Currency sum;
        for (const QString& item : asked) {
            if (!group->asked.contains(item)) return std::nullopt;
            if (const auto s = group->sums.constFind(item); s != group->sums.cend()) sum += *s;
            // Stored under another case: the database says whether it matches.
            else if (group->folded.contains(item.toUpper())) return std::nullopt;
        }
        return sum;
    };
    if (const auto b = figures.bound.constFind(callKey); b != figures.bound.cend())
        if (const auto sum = fromGroup(b->group, b->items)) return sum;
    try {
        RunProcedure& run = procedure(name);
        TADOStoredProc& proc = run.proc;
        proc.Close();
        const QString resultField = run.bind(items(), row);
        if (answersItemGroups(proc, resultField))
            if (const auto at = figures.groupAt.constFind(run.groupKey()); at != figures.groupAt.cend())
                if (const auto sum = fromGroup(*at, itemsOfCall(proc))) return sum;
        ++ProcedureCalls;
        proc.Open();
        if (proc.Eof()) return Currency();
        const TField* f = resultField.isEmpty() ? nullptr : proc.FindField(resultField);
        const TField& field = f ? *f : proc.Fields(0);
        const std::optional<Currency> v = field.IsNull() ? Currency() : field.AsCurrency();
        proc.Close();
        return v;
    } catch (const Exception& e) {
        error = QStringLiteral("单元格公式参数设置不全。") + e.message();
        return std::nullopt;
    }
}

void ReportCalculation::FetchItemFigures(const std::vector<ReportValue>& records, const std::vector<size_t>* only,
                                         const std::function<ParameterList(const ReportValue&)>& itemsOf, ItemFigures& figures,
                                         FormulaPlans& plans)
{
    struct Pending {
        QString procedure;
        ParameterList items;
        QString row;
        QStringList codes;
        QSet<QString> seen;
    };
    std::vector<Pending> pending; // by the group's place
    const size_t count = only ? only->size() : records.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t at = only ? (*only)[k] : k;
        if (at >= records.size()) continue;
        const ReportValue& record = records[at];
        const FormulaPlan& plan = plans.of(record.formula);
        if (plan.entered || !plan.callsProcedures || !plan.compiled->Valuable()) continue;
        std::optional<ParameterList> shared;
        // Every call of the formula, whatever the other operands are worth.
        for (size_t operand = 0; operand < plan.operands.size(); ++operand) {
            const FormulaPlan::Operand& o = plan.operands[operand];
            if (o.read.kind != FormulaOperand::Call || !o.known || o.procedure.isEmpty()) continue;
            try {
                RunProcedure& run = procedure(o.procedure);
                TADOStoredProc& proc = run.proc;
                if (!proc.Parameters().FindParam(ItemGroups)) continue;
                if (!shared) shared = itemsOf(record);
                ParameterList joinedItems = ParameterList::Joined({&*shared, &o.ownItems});
                proc.Close();
                if (!answersItemGroups(proc, run.bind(joinedItems, record.row))) continue;
                const QString key = run.groupKey();
                const QStringList asked = itemsOfCall(proc);
                auto group = figures.groupAt.constFind(key);
                if (group == figures.groupAt.cend()) {
                    group = figures.groupAt.insert(key, pending.size());
                    pending.push_back({o.procedure, std::move(joinedItems), record.row, {}, {}});
                }
                Pending& p = pending[*group];
                for (const QString& item : asked)
                    if (!p.seen.contains(item)) {
                        p.seen.insert(item);
                        p.codes << item;
                    }
                figures.bound.insert({at, operand}, {*group, asked});
            } catch (const Exception&) {
                // Its own call reports what is wrong.
            }
        }
    }
    constexpr int ItemsPerRead = 400;
    figures.groups.resize(pending.size());
    for (size_t g = 0; g < pending.size(); ++g) {
        const Pending& p = pending[g];
        ItemFigures::Group group;
        try {
            RunProcedure& run = procedure(p.procedure);
            TADOStoredProc& proc = run.proc;
            for (int from = 0; from < p.codes.size(); from += ItemsPerRead) {
                const QStringList codes = p.codes.mid(from, ItemsPerRead);
                proc.Close();
                run.bind(p.items, p.row);
                proc.Parameters().FindParam(ItemParameter)->SetValue(codes.join(u','));
                if (TParameter* r = proc.Parameters().FindParam(RowParameter)) r->SetValue(Variant::null());
                proc.Parameters().FindParam(ItemGroups)->SetValue(1);
                ++ProcedureCalls;
                proc.Open();
                for (proc.First(); !proc.Eof(); proc.Next()) {
                    const QString item = proc.Fields(0).AsString();
                    group.sums[item] += proc.Fields(1).IsNull() ? Currency() : proc.Fields(1).AsCurrency();
                    group.folded.insert(item.toUpper());
                }
                proc.Close();
                for (const QString& c : codes) group.asked.insert(c);
            }
        } catch (const Exception&) {
            continue; // the calls are made one by one
        }
        figures.groups[g] = std::move(group);
    }
}

} // namespace orvia::formula
