/*
 * Saves links between employees and external units, either one at a time from a form or many at
 * once through static calls. The form route runs a required-field check on the master row and then
 * the inherited save. LinkUnits and UnlinkUnits both hand over to AssignUnits, which deletes,
 * numbers and inserts rows in TAD006 inside a single transaction. The import from sales deliveries
 * leaves its work to a stored procedure and only reads back the count.
 */
#include "modules/customers/links/TTAD006Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

TTAD006Rule::TTAD006Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    // AssignUnits passes the same 1 to TBillNumber, so both routes number links alike; keep the
    // two in step. BillNumber() is tested because it can be null.
    if (BillNumber()) BillNumber()->Kind = 1;
}

namespace {

const QString LinkKind = QStringLiteral("TAD006");

void checkLink(TDataSet& master) { checks::CheckRequiredFields(master, QStringLiteral("EmpNo,DeptNo,Start1Dt")); }

} // namespace

void TTAD006Rule::AppendSave()
{
    checkLink(*GetDatasetInfo(DatasetKind::Master)->DataSet);
    TDescribedRule::AppendSave();
}

void TTAD006Rule::EditSave()
{
    checkLink(*GetDatasetInfo(DatasetKind::Master)->DataSet);
    TDescribedRule::EditSave();
}

QString TTAD006Rule::DepartmentOf(TADOConnection& connection, const QString& empNo)
{
    // The latest start comes first and the higher ID decides between equal starts; only that first
    // row is read. With rows starting 1 March and 1 May, the May department is returned.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = :Emp AND StopUseState = 1 ORDER BY Start1dt DESC, ID DESC"),
                                {{QStringLiteral("Emp"), Variant(empNo)}});
    return rows->IsEmpty() ? QString() : fieldText(*rows, QStringLiteral("DeptNo"));
}

int TTAD006Rule::LinkUnits(TADOConnection& connection, const QString& empNo, const QStringList& units, const QString& handlerNo)
{
    return AssignUnits(connection, empNo, units, {}, handlerNo);
}

int TTAD006Rule::AssignUnits(TADOConnection& connection, const QString& empNo, const QStringList& linked, const QStringList& unlinked,
                             const QString& handlerNo)
{
    // With no employee or nothing to change, it returns before any transaction or operation is
    // opened.
    if (empNo.trimmed().isEmpty() || (linked.isEmpty() && unlinked.isEmpty())) return 0;
    TADOTransaction transaction(connection);
    // Removal runs first, and existing links are read afterwards. A unit named in both lists is
    // therefore deleted and inserted again as a new row with a new number and today's start.
    if (!unlinked.isEmpty()) {
        OpenOperation(connection, TOperation::OfBill(LinkKind, 204, {}));
        bills::SqlArgs args{{QStringLiteral("Emp"), Variant(empNo)}};
        const QString in = inList(unlinked, args);
        bills::execute(connection, QStringLiteral("DELETE FROM TAD006 WHERE EmpNo = :Emp AND CustNo IN (%1)").arg(in), args);
    }
    int added = 0;
    if (!linked.isEmpty()) {
        const QString dept = DepartmentOf(connection, empNo);
        // The start is the day on the database server's clock, without a time, so a wrong clock on
        // the workstation has no effect.
        const DateTime today = DateTime::fromQDate(GetServerDateTime(&connection).date());
        bills::SqlArgs args{{QStringLiteral("Emp"), Variant(empNo)}};
        const QString in = inList(linked, args);
        auto rows = bills::openRows(connection, QStringLiteral("SELECT CustNo FROM TAD006 WHERE EmpNo = :Emp AND CustNo IN (%1)").arg(in), args);
        QStringList have;
        for (rows->First(); !rows->Eof(); rows->Next()) have << fieldText(*rows, QStringLiteral("CustNo"));
        OpenOperation(connection, TOperation::OfBill(LinkKind, 201, {}));
        for (const QString& unit : linked) {
            if (have.contains(unit)) continue;
            // Remembering the unit just handled makes a repeated entry harmless. For linked = A,
            // B, B with A already linked, A is skipped, the first B is inserted, the second B is
            // skipped, and the result is 1.
            have << unit;
            Variant number;
            // A number is drawn only after the duplicate test, so skipped units use none up.
            TBillNumber(&connection, LinkKind, 1).GetSaveBillNo(1, number);
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, DeptNo, Start1Dt, HandleManNo, AutoMark) "
                                          "VALUES (:No, :Emp, :Unit, :Dept, :Start, :Handler, 0)"),
                           {{QStringLiteral("No"), number},
                            {QStringLiteral("Emp"), Variant(empNo)},
                            {QStringLiteral("Unit"), Variant(unit)},
                            {QStringLiteral("Dept"), nullIfEmpty(dept)},
                            {QStringLiteral("Start"), Variant(today)},
                            {QStringLiteral("Handler"), nullIfEmpty(handlerNo)}});
            ++added;
        }
    }
    // Deletions and insertions become permanent together here; an exception on the way leaves
    // without reaching this commit.
    transaction.commit();
    return added;
}

int TTAD006Rule::ImportFromSalesDeliveries(TADOConnection& connection, const DateTime& from, const DateTime& to)
{
    auto call = bills::callProcedure(connection, QStringLiteral("ImportEmpCustLinks;1"),
                                     {{QStringLiteral("@From"), Variant(from)}, {QStringLiteral("@To"), Variant(to)}, {QStringLiteral("@Count"), Variant(0)}});
    // @Count goes in as 0 and is read back after the call; an empty or null value counts as no
    // links made.
    const Variant count = call->Parameters().ParamByName(QStringLiteral("@Count")).Value;
    return count.isEmpty() || count.isNull() ? 0 : count.toInt();
}

void TTAD006Rule::UnlinkUnits(TADOConnection& connection, const QString& empNo, const QStringList& units)
{
    AssignUnits(connection, empNo, {}, units, {});
}

} // namespace orvia::modules::customers
