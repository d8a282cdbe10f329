/*
 * Turns measured values into pay per employee and groups them into income, reading the database
 * and writing nothing. The ways in are incomeOf for whole bills and incomeOfValues for chosen
 * rows; both collect MeasuredValue lists, fill the head of an AssessmentIncome and hand the values
 * to price, which sums them per employee and chooses the formula. Values that already name an
 * income bill in RelevancyEmpIncomeBN are left out by the first and refused by the second. Both
 * raise EDatabaseError for what stops an income, while unreadiness answers with a text and can be
 * asked beforehand.
 */
#include "modules/payroll/performance/AssessmentPay.h"

#include "framework/data/bills/BillSql.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace orvia::modules::payroll {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// Trimmed here so that keys from differently padded columns match in the hashes and comparisons
// below.
QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); }

// ":P0,:P1,..." with the values bound.
QString bound(const QStringList& values, const char* prefix, bills::SqlArgs& args)
{
    // Values "X" and "Y" with prefix "B" give ":B0,:B1" and two more entries in args. Lists that
    // share one args need different prefixes, and an empty list would leave IN () without a value,
    // which SQL Server rejects, so callers must pass at least one.
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
        marks << u':' + name;
        args.push_back({name, Variant(values[i])});
    }
    return marks.join(u',');
}

struct Formula {
    QString kind, text;
};

} // namespace

QStringList AssessmentIncome::rowIds() const
{
    // Grouped by employee, not in the order read: with rows 1 and 3 of one employee and row 2 of
    // another it gives 1, 3, 2.
    QStringList out;
    for (const EmployeePay& e : employees) out << e.rowIds;
    return out;
}

std::vector<EmployeePay> AssessmentPay::price(const QString& assessTypeNo, const std::vector<MeasuredValue>& values) const
{
    std::vector<EmployeePay> out;
    // Holds positions in out instead of pointers, as push_back may move the elements. Keys are
    // upper case, so "a01" with 2 and "A01" with 3 become one employee with 5, whose number stays
    // as first written.
    QHash<QString, size_t> at;
    QHash<QString, double> sums;
    for (const MeasuredValue& v : values) {
        const QString key = v.empNo.trimmed().toUpper();
        if (!at.contains(key)) {
            at.insert(key, out.size());
            out.push_back({v.empNo.trimmed(), {}, {}, {}});
        }
        out[at[key]].rowIds << v.rowId;
        sums[key] += v.num;
    }
    const bills::SqlArgs type{{QStringLiteral("T"), Variant(assessTypeNo)}};
    auto own = bills::openRows(m_connection, QStringLiteral("SELECT PriceTypeNo, ExpressionsNo, ExpressionsText FROM TCE015 WHERE AssessTypeNo = :T"), type);
    // A type without a row in TCE015 gives the employees with their rows only; quantity and pay
    // keep their defaults.
    if (own->IsEmpty()) return out;
    const QString priceType = text(*own, "PriceTypeNo");
    // Price type 2 takes two steps: TCE019 gives a formula per class and TCE018 the class of each
    // employee, so classes must be filled first. Type 3 takes the formula from TCE018 itself.
    // insert replaces, so of several entries for one employee the last one counts.
    QHash<QString, Formula> classes, people;
    if (priceType == u"2") {
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT ClsNo, ExpressionsNo, ExpressionsText FROM TCE019 WHERE AssessTypeNo = :T"), type);
        for (rows->First(); !rows->Eof(); rows->Next()) classes.insert(text(*rows, "ClsNo"), {text(*rows, "ExpressionsNo"), text(*rows, "ExpressionsText")});
    }
    if (priceType == u"2" || priceType == u"3") {
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT EmpNo, ClsNo, ExpressionsNo, ExpressionsText FROM TCE018 WHERE AssessTypeNo = :T"), type);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString employee = text(*rows, "EmpNo").toUpper();
            if (priceType == u"2") {
                if (const auto c = classes.constFind(text(*rows, "ClsNo")); c != classes.cend()) people.insert(employee, *c);
            } else {
                people.insert(employee, {text(*rows, "ExpressionsNo"), text(*rows, "ExpressionsText")});
            }
        }
    }
    const Formula typeFormula{text(*own, "ExpressionsNo"), text(*own, "ExpressionsText")};
    for (EmployeePay& e : out) {
        const QString key = e.empNo.toUpper();
        e.quantity = Currency::fromDouble(sums.value(key));
        const Formula f = priceType == u"1" ? typeFormula : people.value(key);
        // A price type other than 1, 2 or 3 leaves the pay at the default Currency, while the
        // quantity is still filled.
        e.pay = priceType == u"1" || priceType == u"2" || priceType == u"3" ? measuredPay(f.kind, f.text, e.quantity) : Currency();
    }
    return out;
}

std::vector<AssessmentIncome> AssessmentPay::incomeOf(const QStringList& billNos) const
{
    if (billNos.isEmpty()) return {};
    bills::SqlArgs args;
    const QString list = bound(billNos, "B", args);
    // Which bills each type's unpriced values come from, in the bills' order; a bill without any is priced whole.
    auto sources = bills::openRows(m_connection,
                                   QStringLiteral("SELECT DISTINCT AssessTypeNo, BlNo FROM TCE013 WHERE BlNo IN (%1) AND ISNULL(RelevancyEmpIncomeBN, '') = '' "
                                                  "ORDER BY BlNo")
                                       .arg(list),
                                   args);
    QStringList typeNos;
    QSet<QString> open;
    for (sources->First(); !sources->Eof(); sources->Next()) {
        open.insert(text(*sources, "BlNo"));
        if (const QString t = text(*sources, "AssessTypeNo"); !typeNos.contains(t)) typeNos << t;
    }
    // A bill is in open if at least one of its values is unpriced, so a partly priced bill passes
    // with the rest of its values, while one with none stops the whole call. Since billNos is not
    // empty, passing this also means typeNos has an entry for the next IN.
    for (const QString& b : billNos)
        if (!open.contains(b.trimmed())) throw EDatabaseError(QStringLiteral("所选单据已生成收入登记单。 "));
    // The types and the bills' heads are read apart from the values: a few rows each.
    bills::SqlArgs typeArgs;
    auto types = bills::openRows(m_connection,
                                 QStringLiteral("SELECT AssessTypeNo, AssessTypeName, IncomeKindNo, IncomeOrientation, PriceTypeNo, ExpressionsText FROM TCE015 "
                                                "WHERE AssessTypeNo IN (%1)")
                                     .arg(bound(typeNos, "T", typeArgs)),
                                 typeArgs);
    auto heads = bills::openRows(m_connection, QStringLiteral("SELECT BlNo, OperationDeptNo, OperationEmpNo, OperationDt FROM TCE012 WHERE BlNo IN (%1)").arg(list),
                                 args);
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT ID, EmpNo, AssessTypeNo, Num FROM TCE013 WHERE BlNo IN (%1) AND ISNULL(RelevancyEmpIncomeBN, '') = '' "
                                               "ORDER BY ID")
                                    .arg(list),
                                args);
    std::vector<AssessmentIncome> out;
    // values[i] belongs to out[i], and at gives that index for a type, so the three must grow
    // together. Rows come by ID, which places each type by its first row.
    std::vector<std::vector<MeasuredValue>> values;
    QHash<QString, size_t> at;
    TField &id = rows->FieldByName(field("ID")), &empNo = rows->FieldByName(field("EmpNo")), &typeNo = rows->FieldByName(field("AssessTypeNo")),
           &num = rows->FieldByName(field("Num"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString type = typeNo.AsString().trimmed();
        auto found = at.constFind(type);
        if (found == at.cend()) {
            // Locate puts types on the row of this type, and the reads of *types below depend on
            // that position.
            const bool known = types->Locate(field("AssessTypeNo"), Variant(type));
            const QString name = known ? text(*types, "AssessTypeName") : type;
            if (!known || text(*types, "IncomeKindNo").isEmpty()) throw EDatabaseError(name + QStringLiteral("没有设置收入种类，不能生成收入登记单"));
            // price uses the type's own formula only for price type 1, so the others may leave it
            // empty.
            if (text(*types, "PriceTypeNo") == u"1" && text(*types, "ExpressionsText").isEmpty())
                throw EDatabaseError(QStringLiteral("考核类型“%1”没有设置公式，请先设置公式！").arg(name));
            AssessmentIncome income;
            income.assessTypeNo = type;
            income.assessTypeName = name;
            income.incomeKindNo = text(*types, "IncomeKindNo");
            income.minus = types->FieldByName(field("IncomeOrientation")).AsBoolean();
            // The bills the type's values come from; the first one gives the income bill its head.
            for (sources->First(); !sources->Eof(); sources->Next()) {
                if (text(*sources, "AssessTypeNo") != type) continue;
                income.billNos += (income.billNos.isEmpty() ? QString() : QStringLiteral(",")) + text(*sources, "BlNo");
            }
            if (heads->Locate(field("BlNo"), Variant(income.billNos.section(u',', 0, 0)))) {
                income.deptNo = text(*heads, "OperationDeptNo");
                income.operatorNo = text(*heads, "OperationEmpNo");
                income.date = heads->FieldByName(field("OperationDt")).AsDateTime().date();
            }
            // Must come before the push_back, while out.size() is still the index the new entry
            // will get.
            found = at.insert(type, out.size());
            out.push_back(income);
            values.emplace_back();
        }
        values[*found].push_back({empNo.AsString().trimmed(), id.AsString().trimmed(), num.AsFloat()});
    }
    // A second pass, since the check for price type 3 needs all employees of a type together. If
    // one type fails, none is returned, even if those before it were already priced.
    for (size_t i = 0; i < out.size(); ++i) {
        bills::SqlArgs missingArgs{{QStringLiteral("T"), Variant(out[i].assessTypeNo)}};
        auto own = bills::openRows(m_connection, QStringLiteral("SELECT PriceTypeNo FROM TCE015 WHERE AssessTypeNo = :T"), missingArgs);
        if (text(*own, "PriceTypeNo") == u"3") {
            QStringList employees;
            for (const MeasuredValue& v : values[i]) employees << v.empNo;
            // Appended only after the read above, which needs :T alone; the query below uses both
            // :T and the :E marks.
            const QString marks = bound(employees, "E", missingArgs);
            auto missing = bills::openRows(m_connection,
                                           QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo IN (%1) AND EmpNo NOT IN "
                                                          "(SELECT EmpNo FROM TCE018 WHERE AssessTypeNo = :T) ORDER BY EmpNo")
                                               .arg(marks),
                                           missingArgs);
            if (!missing->IsEmpty()) {
                QStringList names;
                for (missing->First(); !missing->Eof(); missing->Next()) names << text(*missing, "EmpNm");
                throw EDatabaseError(QStringLiteral("下列员工没有设置考核类型“%1”的单价，请先设置单价：%2").arg(out[i].assessTypeName, names.join(QStringLiteral("、"))));
            }
        }
        out[i].employees = price(out[i].assessTypeNo, values[i]);
    }
    return out;
}

QString AssessmentPay::unreadiness(const QString& assessTypeNo) const
{
    const bills::SqlArgs type{{QStringLiteral("T"), Variant(assessTypeNo)}};
    auto own = bills::openRows(m_connection, QStringLiteral("SELECT IncomeKindNo, PriceTypeNo, ExpressionsText FROM TCE015 WHERE AssessTypeNo = :T"), type);
    const QString refusal = QStringLiteral("当前绩效考核类型未设置计量工资公式或收入种类，不能进行收入登记!");
    if (own->IsEmpty() || text(*own, "IncomeKindNo").isEmpty()) return refusal;
    const QString price = text(*own, "PriceTypeNo");
    if (price == u"1") return text(*own, "ExpressionsText").isEmpty() ? refusal : QString();
    // One formula is enough here: TOP 1 only asks whether the table holds any for the type.
    // Whether employees of price type 3 lack a row is checked by incomeOf. The TCE018 query is
    // also picked for an unknown price type, but the next test returns before it is run.
    const char* const formulas = price == u"2" ? "SELECT TOP 1 ID FROM TCE019 WHERE AssessTypeNo = :T AND ISNULL(ExpressionsText, '') <> ''"
                                               : "SELECT TOP 1 ID FROM TCE018 WHERE AssessTypeNo = :T AND ISNULL(ExpressionsText, '') <> ''";
    if (price != u"2" && price != u"3") return refusal;
    return bills::openRows(m_connection, QString::fromLatin1(formulas), type)->IsEmpty() ? refusal : QString();
}

AssessmentIncome AssessmentPay::incomeOfValues(const QString& assessTypeNo, const QStringList& rowIds) const
{
    AssessmentIncome income;
    // Without rows the income comes back with its fields at their defaults, and no empty IN () is
    // sent.
    if (rowIds.isEmpty()) return income;
    bills::SqlArgs args{{QStringLiteral("T"), Variant(assessTypeNo)}};
    const QString list = bound(rowIds, "R", args);
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT V.TCE013ID, V.BlNo, V.EmpNo, V.Num, V.RelevancyEmpIncomeBN, V.AssessTypeName, V.IncomeKindNo, V.IncomeOrientation, "
                                               "V.OperationDeptNo, V.OperationEmpNo, V.OperationDt FROM VCE013 V WHERE V.AssessTypeNo = :T AND V.TCE013ID IN (%1) "
                                               "ORDER BY V.BlNo, V.TCE013ID")
                                    .arg(list),
                                args);
    std::vector<MeasuredValue> values;
    QSet<QString> bills;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!text(*rows, "RelevancyEmpIncomeBN").isEmpty()) throw EDatabaseError(QStringLiteral("勾选了已经进行收入登记的条目"));
        // values grows at the end of each turn, so this holds for the first row only. By the
        // ordering that row belongs to the first bill number, whose department, operator and date
        // become the head, as in incomeOf.
        if (values.empty()) {
            income.assessTypeNo = assessTypeNo;
            income.assessTypeName = text(*rows, "AssessTypeName");
            income.incomeKindNo = text(*rows, "IncomeKindNo");
            income.minus = rows->FieldByName(field("IncomeOrientation")).AsBoolean();
            income.deptNo = text(*rows, "OperationDeptNo");
            income.operatorNo = text(*rows, "OperationEmpNo");
            income.date = rows->FieldByName(field("OperationDt")).AsDateTime().date();
        }
        // Several rows can share a bill; the set lets each number into billNos once.
        if (const QString bill = text(*rows, "BlNo"); !bills.contains(bill)) {
            bills.insert(bill);
            income.billNos += (income.billNos.isEmpty() ? QString() : QStringLiteral(",")) + bill;
        }
        values.push_back({text(*rows, "EmpNo"), text(*rows, "TCE013ID"), rows->FieldByName(field("Num")).AsFloat()});
    }
    income.employees = price(assessTypeNo, values);
    return income;
}

} // namespace orvia::modules::payroll
