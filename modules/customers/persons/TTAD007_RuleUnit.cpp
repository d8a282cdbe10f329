/*
 * Adds the person form's own steps to the save and delete of a unit's person, and writes the links
 * between employees and persons in TAD012. BeforeSave settles the role ahead of the base rule's
 * step, while the two post hooks call the base rule first and write the panel's values last.
 * AssignPersons stands apart: it is static, uses no state of a rule object and opens its own
 * transaction.
 */
#include "modules/customers/persons/TTAD007_RuleUnit.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

TTAD007_RuleUnit::TTAD007_RuleUnit(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* list)
    : TUnitRowsRule(connection, descriptor, master, list,
                    TUnitRowsColumns{QStringLiteral("TAD007"), QStringLiteral("CustNo"), QStringLiteral("Name"), {}, QStringLiteral("TDH004"),
                                     QStringLiteral("ExteriorManNo")})
{
}

void TTAD007_RuleUnit::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TField& role = master().FieldByName(QStringLiteral("CustManPartNo"));
        // Only a non-null blank such as "  " is turned into null; a role already null or filled
        // leaves the dataset untouched. A dataset still browsing must enter edit state before the
        // value can be set; one already editing or inserting keeps its state.
        if (!role.IsNull() && role.AsString().trimmed().isEmpty()) {
            if (master().State() == dsBrowse) master().Edit();
            role.SetValue(Variant());
        }
    }
    TUnitRowsRule::BeforeSave();
}

void TTAD007_RuleUnit::saveValues()
{
    // Inside the person's transaction: a failing value fails the person's save.
    if (DynamicControl) DynamicControl->SaveValues(Number(), false, false);
}

void TTAD007_RuleUnit::AfterAppendPost()
{
    TUnitRowsRule::AfterAppendPost();
    saveValues();
}

void TTAD007_RuleUnit::AfterEditPost()
{
    TUnitRowsRule::AfterEditPost();
    saveValues();
}

void TTAD007_RuleUnit::BeforeDeleteBill()
{
    TUnitRowsRule::BeforeDeleteBill();
    // An assignment to an employee names the person: it cannot outlive him.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAD012 WHERE CAManNo = :No"), {{QStringLiteral("No"), Variant(Number())}});
}

void TTAD007_RuleUnit::AssignPersons(TADOConnection& connection, const QString& empNo, const QStringList& linked, const QStringList& unlinked)
{
    // A blank employee or two empty lists end here, before a transaction or operation is opened.
    if (empNo.trimmed().isEmpty() || (linked.isEmpty() && unlinked.isEmpty())) return;
    TADOTransaction transaction(connection);
    OpenOperation(connection, TOperation::OfBill(QStringLiteral("TAD007"), 107, {}));
    // Unlinking goes first, so a person in both lists ends up linked, under a new number.
    if (!unlinked.isEmpty()) {
        bills::SqlArgs args{{QStringLiteral("Emp"), Variant(empNo)}};
        const QString in = inList(unlinked, args);
        bills::execute(connection, QStringLiteral("DELETE FROM TAD012 WHERE EmpNo = :Emp AND CAManNo IN (%1)").arg(in), args);
    }
    if (!linked.isEmpty()) {
        bills::SqlArgs args{{QStringLiteral("Emp"), Variant(empNo)}};
        const QString in = inList(linked, args);
        auto rows = bills::openRows(connection, QStringLiteral("SELECT CAManNo FROM TAD012 WHERE EmpNo = :Emp AND CAManNo IN (%1)").arg(in), args);
        QStringList have;
        for (rows->First(); !rows->Eof(); rows->Next()) have << fieldText(*rows, QStringLiteral("CAManNo"));
        for (const QString& person : linked) {
            // The list grows with each insert, so it also stops repeats within the request: with A
            // linked already and A, B, B asked for, A is skipped and B gets one row.
            if (have.contains(person)) continue;
            have << person;
            // Every writer of assignments numbers them from the one counter.
            Variant number;
            TBillNumber(&connection, QStringLiteral("TAD012"), 1).GetSaveBillNo(1, number);
            bills::execute(connection, QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (:No, :Emp, :Person)"),
                           {{QStringLiteral("No"), number}, {QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Person"), Variant(person)}});
        }
    }
    transaction.commit();
}

} // namespace orvia::modules::customers
