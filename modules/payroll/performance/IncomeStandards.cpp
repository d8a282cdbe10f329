/*
 * Reads and writes the pay standards of one assessment type in three tables: TCE015 holds the type
 * with its price type and own formula, TCE019 its classes, TCE018 its employees. A writing method
 * makes its checks on the input first, then opens a TOperationScope, runs its statements and
 * commits as the last step, so an exception on the way never reaches the commit. Nothing is cached
 * between calls; the price type, the default class and the held employees are queried again
 * whenever they are needed. An import turns names into employee numbers, collects the rows it can
 * take and hands them to SetUnitPrices in one call.
 */
#include "modules/payroll/performance/IncomeStandards.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/payroll/performance/MeasuredPayFormula.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia::modules::payroll {

namespace {

// The handle passed with the object number to TOperation::OfObject: 201 where classes or employees
// are added, 203 where existing standards change, 204 where they are removed.
constexpr int AppendHandle = 201;
constexpr int EditHandle = 203;
constexpr int DeleteHandle = 204;

QString key(const char* name) { return QString::fromLatin1(name); }

} // namespace

IncomeStandards::IncomeStandards(TADOConnection& connection, int objectNo, QString assessTypeNo)
    : m_connection(connection), m_objectNo(objectNo), m_type(std::move(assessTypeNo))
{
}

// Throws when the type has no row, so methods that begin with this call also stop for an unknown
// type. The value is trimmed because callers compare it with the bare codes "1", "2" and "3".
QString IncomeStandards::PriceTypeNo() const
{
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT PriceTypeNo FROM TCE015 WHERE AssessTypeNo = :T"), {{key("T"), Variant(m_type)}});
    if (row->IsEmpty()) throw EDatabaseError(QStringLiteral("考核类型“%1”不存在！").arg(m_type));
    return row->Fields(0).AsString().trimmed();
}

// Foretells what SetPriceType would delete, without changing anything, so the two must be kept in
// step. A type "2" with 3 classes and 10 employees gives "3个分类、10个员工的收入标准".
QString IncomeStandards::KindChangeLoss(const QString& priceTypeNo) const
{
    const QString now = PriceTypeNo();
    if (priceTypeNo == now) return {};
    const bills::SqlArgs type{{key("T"), Variant(m_type)}};
    QStringList lost;
    // The new price type is known to differ here, so leaving "1" means that SetPriceType will null
    // the formula. The row needs no empty check, since PriceTypeNo has already found it.
    if (now == u"1") {
        auto own = bills::openRows(m_connection, QStringLiteral("SELECT ExpressionsText FROM TCE015 WHERE AssessTypeNo = :T"), type);
        if (!own->Fields(0).AsString().trimmed().isEmpty()) lost << QStringLiteral("本类型的公式");
    }
    // The default class is left out of the count although it is deleted too, because it is created
    // by the code itself; the employees inside it are still counted below.
    const int classes = bills::openRows(m_connection, QStringLiteral("SELECT COUNT(*) FROM TCE019 WHERE AssessTypeNo = :T AND ClsName <> '待分类'"), type)
                            ->Fields(0).AsInteger();
    const int people = bills::openRows(m_connection, QStringLiteral("SELECT COUNT(*) FROM TCE018 WHERE AssessTypeNo = :T"), type)->Fields(0).AsInteger();
    if (classes) lost << QStringLiteral("%1个分类").arg(classes);
    if (people) lost << QStringLiteral("%1个员工的收入标准").arg(people);
    return lost.join(QStringLiteral("、"));
}

void IncomeStandards::SetPriceType(const QString& priceTypeNo)
{
    if (priceTypeNo != u"1" && priceTypeNo != u"2" && priceTypeNo != u"3") throw EDatabaseError(QStringLiteral("请选择计价方式！"));
    const QString now = PriceTypeNo();
    // Without this return, setting the price type a type already has would wipe all its classes
    // and employee standards.
    if (priceTypeNo == now) return;
    const bills::SqlArgs type{{key("T"), Variant(m_type)}};
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, EditHandle));
    // No standard of the old price type is read by the new one.
    bills::execute(m_connection, QStringLiteral("DELETE FROM TCE018 WHERE AssessTypeNo = :T"), type);
    // The employee rows carry the ClsNo of these classes, so they go first and the classes second,
    // in the same order as in DeleteClass.
    bills::execute(m_connection, QStringLiteral("DELETE FROM TCE019 WHERE AssessTypeNo = :T"), type);
    // A change to "1" leaves both formula columns as they are; a change to "2" or "3" nulls them
    // together, so that no kind is left without its text.
    bills::execute(m_connection,
                   QStringLiteral("UPDATE TCE015 SET PriceTypeNo = :P, ExpressionsNo = CASE WHEN :P2 = '1' THEN ExpressionsNo ELSE NULL END, "
                                  "ExpressionsText = CASE WHEN :P3 = '1' THEN ExpressionsText ELSE NULL END WHERE AssessTypeNo = :T"),
                   {{key("P"), Variant(priceTypeNo)}, {key("P2"), Variant(priceTypeNo)}, {key("P3"), Variant(priceTypeNo)}, {key("T"), Variant(m_type)}});
    // Has to follow the deletes, which would otherwise remove the new class again. It is inserted
    // in the same transaction, so a type is not committed as "3" without its default class.
    if (priceTypeNo == u"3") insertClass(DefaultClassName);
    tx.commit();
}

// Parses the text just as the pay calculation does and raises the first fault found. The formula
// setters call it before they open their transaction, so a refused formula writes nothing.
void IncomeStandards::checkFormula(const QString& kind, const QString& text) const
{
    const QString fault = MeasuredPayFormula::parse(kind, text).fault();
    if (!fault.isEmpty()) throw EDatabaseError(QStringLiteral("公式内容有误：") + fault);
}

// Kind and text are written in one statement because measuredPay needs both: with either one blank
// the pay is 0.
void IncomeStandards::SetTypeFormula(const QString& kind, const QString& text)
{
    checkFormula(kind, text);
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, EditHandle));
    bills::execute(m_connection, QStringLiteral("UPDATE TCE015 SET ExpressionsNo = :K, ExpressionsText = :F WHERE AssessTypeNo = :T"),
                   {{key("K"), Variant(kind)}, {key("F"), Variant(text)}, {key("T"), Variant(m_type)}});
    tx.commit();
}

void IncomeStandards::SetClassFormula(const QString& clsNo, const QString& kind, const QString& text)
{
    checkFormula(kind, text);
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, EditHandle));
    bills::execute(m_connection, QStringLiteral("UPDATE TCE019 SET ExpressionsNo = :K, ExpressionsText = :F WHERE AssessTypeNo = :T AND ClsNo = :C"),
                   {{key("K"), Variant(kind)}, {key("F"), Variant(text)}, {key("T"), Variant(m_type)}, {key("C"), Variant(clsNo)}});
    tx.commit();
}

// Changes only an employee the type already holds. The row itself comes from AddEmployees or
// SetUnitPrices.
void IncomeStandards::SetEmployeeFormula(const QString& empNo, const QString& kind, const QString& text)
{
    checkFormula(kind, text);
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, EditHandle));
    bills::execute(m_connection, QStringLiteral("UPDATE TCE018 SET ExpressionsNo = :K, ExpressionsText = :F WHERE AssessTypeNo = :T AND EmpNo = :E"),
                   {{key("K"), Variant(kind)}, {key("F"), Variant(text)}, {key("T"), Variant(m_type)}, {key("E"), Variant(empNo)}});
    tx.commit();
}

// The condition ClsNo <> :C leaves the class being renamed out of the search, so saving it under
// its present name passes. There is no condition on the type, so a name held by a class of another
// type is refused as well.
void IncomeStandards::checkClassName(const QString& clsNo, const QString& name) const
{
    if (name.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("分类名称不能为空！"));
    auto same = bills::openRows(m_connection, QStringLiteral("SELECT TOP 1 ID FROM TCE019 WHERE ClsName = :N AND ClsNo <> :C"),
                                {{key("N"), Variant(name.trimmed())}, {key("C"), Variant(clsNo)}});
    if (!same->IsEmpty()) throw EDatabaseError(QStringLiteral("分类名称“%1”已存在！").arg(name.trimmed()));
}

// Opens no transaction and does not check the name; both are left to the caller. The default class
// is inserted without checkClassName because several types may each have a class of that name.
QString IncomeStandards::insertClass(const QString& name)
{
    TBillNumber numbers(&m_connection, QStringLiteral("TCE019"), 2);
    const QString no = numbers.DrawSequence(1).at(0).toString();
    bills::execute(m_connection, QStringLiteral("INSERT INTO TCE019 (AssessTypeNo, ClsNo, ClsName) VALUES (:T, :C, :N)"),
                   {{key("T"), Variant(m_type)}, {key("C"), Variant(no)}, {key("N"), Variant(name.trimmed())}});
    return no;
}

QString IncomeStandards::AddClass(const QString& name)
{
    // Type "1" pays by the type's own formula and type "3" keeps its employees in the default
    // class, so only "2" takes classes named by the user.
    if (PriceTypeNo() != u"2") throw EDatabaseError(QStringLiteral("只有计价方式为“部分人一样”的考核类型才能设置分类！"));
    checkClassName(QString(), name);
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, AppendHandle));
    const QString no = insertClass(name);
    tx.commit();
    return no;
}

void IncomeStandards::RenameClass(const QString& clsNo, const QString& name)
{
    checkClassName(clsNo, name);
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, EditHandle));
    bills::execute(m_connection, QStringLiteral("UPDATE TCE019 SET ClsName = :N WHERE AssessTypeNo = :T AND ClsNo = :C"),
                   {{key("N"), Variant(name.trimmed())}, {key("T"), Variant(m_type)}, {key("C"), Variant(clsNo)}});
    tx.commit();
}

// Removes the employees' standards along with the class, in one transaction. The employees are
// then in no class of the type, so OfferedEmployees can list them again.
void IncomeStandards::DeleteClass(const QString& clsNo)
{
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, DeleteHandle));
    const bills::SqlArgs args{{key("T"), Variant(m_type)}, {key("C"), Variant(clsNo)}};
    bills::execute(m_connection, QStringLiteral("DELETE FROM TCE018 WHERE AssessTypeNo = :T AND ClsNo = :C"), args);
    bills::execute(m_connection, QStringLiteral("DELETE FROM TCE019 WHERE AssessTypeNo = :T AND ClsNo = :C"), args);
    tx.commit();
}

// The subquery looks at the whole type and not at one class: an employee in class A is not offered
// for class B of the same type, but is still offered for another type.
QStringList IncomeStandards::OfferedEmployees() const
{
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT EmpNo FROM TAF074 WHERE StopUseState = 1 AND EmpNo NOT IN "
                                               "(SELECT EmpNo FROM TCE018 WHERE AssessTypeNo = :T) ORDER BY EmpCode, EmpNo"),
                                {{key("T"), Variant(m_type)}});
    QStringList out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

void IncomeStandards::AddEmployees(const QString& clsNo, const QStringList& employees)
{
    const QStringList offered = OfferedEmployees();
    // The whole list is checked before the first insert, so one refused employee means that none
    // is added. An employee who is unknown or not in use fails the same test, as he is not offered
    // either. The new rows carry no formula; SetEmployeeFormula fills it in later.
    for (const QString& e : employees)
        if (!offered.contains(e.trimmed(), Qt::CaseInsensitive))
            throw EDatabaseError(QStringLiteral("员工“%1”已在本考核类型的分类中，不能重复选择！").arg(e.trimmed()));
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, AppendHandle));
    for (const QString& e : employees)
        bills::execute(m_connection, QStringLiteral("INSERT INTO TCE018 (AssessTypeNo, ClsNo, EmpNo) VALUES (:T, :C, :E)"),
                       {{key("T"), Variant(m_type)}, {key("C"), Variant(clsNo)}, {key("E"), Variant(e.trimmed())}});
    tx.commit();
}

// Needs no class number, since an employee is in one class of a type. An employee the type does
// not hold matches no row and is passed over.
void IncomeStandards::RemoveEmployees(const QStringList& employees)
{
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, DeleteHandle));
    for (const QString& e : employees)
        bills::execute(m_connection, QStringLiteral("DELETE FROM TCE018 WHERE AssessTypeNo = :T AND EmpNo = :E"),
                       {{key("T"), Variant(m_type)}, {key("E"), Variant(e.trimmed())}});
    tx.commit();
}

// Returns an empty string when the type has no such class, which SetUnitPrices takes as the sign
// to create it. The literal in the query must stay equal to DefaultClassName, the name insertClass
// is given.
QString IncomeStandards::defaultClass() const
{
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT ClsNo FROM TCE019 WHERE AssessTypeNo = :T AND ClsName = '待分类'"),
                               {{key("T"), Variant(m_type)}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

void IncomeStandards::SetUnitPrices(const std::vector<std::pair<QString, Currency>>& prices)
{
    if (PriceTypeNo() != u"3") throw EDatabaseError(QStringLiteral("只有计价方式为“一人一样”的考核类型才能设置员工单价！"));
    TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, EditHandle));
    QString cls = defaultClass();
    // Created inside the open transaction, so the class and the employees put into it are
    // committed together.
    if (cls.isEmpty()) cls = insertClass(DefaultClassName);
    for (const auto& [employee, price] : prices) {
        // The price is stored twice, as a number in Price and as a formula of kind "1", sub-kind
        // "1". With a price of 3 a measured value of 12 therefore pays 36.
        const bills::SqlArgs args{{key("K"), Variant(QStringLiteral("1"))},
                                  {key("F"), Variant(QStringLiteral("1,1,") + price.toString())},
                                  {key("P"), Variant(price)},
                                  {key("T"), Variant(m_type)},
                                  {key("E"), Variant(employee.trimmed())}};
        // Looked up anew for each entry, so an employee named twice in the list is inserted the
        // first time and updated the second, and the later price stays.
        auto held = bills::openRows(m_connection, QStringLiteral("SELECT ID FROM TCE018 WHERE AssessTypeNo = :T AND EmpNo = :E"),
                                    {{key("T"), Variant(m_type)}, {key("E"), Variant(employee.trimmed())}});
        if (held->IsEmpty()) {
            // The class number is added to a copy because only the insert has a :C parameter; an
            // employee already held keeps his class.
            bills::SqlArgs insert = args;
            insert.push_back({key("C"), Variant(cls)});
            bills::execute(m_connection, QStringLiteral("INSERT INTO TCE018 (AssessTypeNo, ClsNo, EmpNo, ExpressionsNo, ExpressionsText, Price) "
                                                        "VALUES (:T, :C, :E, :K, :F, :P)"),
                           insert);
        } else {
            bills::execute(m_connection,
                           QStringLiteral("UPDATE TCE018 SET ExpressionsNo = :K, ExpressionsText = :F, Price = :P WHERE AssessTypeNo = :T AND EmpNo = :E"), args);
        }
    }
    tx.commit();
}

IncomeStandards::PriceImport IncomeStandards::ImportUnitPrices(const std::vector<PriceRow>& rows)
{
    QHash<QString, QString> people; // "department|name" -> employee
    auto all = bills::openRows(m_connection, QStringLiteral("SELECT EmpNo, EmpNm, DeptNm FROM VAF074"));
    // Both parts of the key are trimmed, as they are for the lookup below. A key that comes twice
    // keeps the employee read last.
    for (all->First(); !all->Eof(); all->Next())
        people.insert(all->Fields(2).AsString().trimmed() + u'|' + all->Fields(1).AsString().trimmed(), all->Fields(0).AsString().trimmed());
    PriceImport result;
    std::vector<std::pair<QString, Currency>> prices;
    for (const PriceRow& row : rows) {
        // Counted before any check, so skipped rows are included and the numbers in the messages
        // match the positions in the input, beginning with 1.
        const int number = ++result.Rows;
        const QString employee = row.Employee.trimmed(), department = row.Department.trimmed(), price = row.Price.trimmed();
        if (employee.isEmpty()) {
            result.EmptyEmployees << QStringLiteral("第%1行导入失败，员工为空!").arg(number);
            continue;
        }
        // The department is part of the key, so a row with a blank department finds only an
        // employee whose department name is blank too.
        const auto found = people.constFind(department + u'|' + employee);
        if (found == people.cend()) {
            result.NotFound << QStringLiteral("部门：%1，不存在员工：%2，无法导入其数据!").arg(department, employee);
            continue;
        }
        // A blank price counts as 0 and is imported; text that is not a number and negative prices
        // are reported.
        const std::optional<Currency> value = Currency::parse(price.isEmpty() ? QStringLiteral("0") : price);
        if (!value || *value < Currency()) {
            result.BadPrices << QStringLiteral("第%1行导入失败，单价“%2”不是有效的数字!").arg(number).arg(price);
            continue;
        }
        prices.push_back({*found, value->rounded(2)});
    }
    // With no usable row SetUnitPrices is not called, so its price type check is not made and no
    // operation is opened. If it throws, the caller gets the exception instead of the row
    // messages. Of 5 rows with one blank name and one bad price, Rows is 5 and Imported 3.
    if (!prices.empty()) SetUnitPrices(prices);
    result.Imported = int(prices.size());
    return result;
}

} // namespace orvia::modules::payroll
