/*
 * Guards the deletion of a purchase class and maintains its assignments: TAF088 holds the class of
 * a product, TAF087 the duty men of a class. A delete enters through DeleteSave, which asks before
 * the base class goes on, and BeforeDeleteBill then clears both tables for the same key. The
 * assignment methods stand apart from that path: each opens its own TOperationScope, removes old
 * rows before writing new ones, and has commit as its last step, so an exception on the way skips
 * the commit.
 */
#include "modules/products/purchase/TTAF086Rule.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::products {

TTAF086Rule::TTAF086Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("StockClsName,StockClsCode"), QString())
{
}

bool TTAF086Rule::ConfirmClassDelete()
{
    // UNION ALL keeps duplicates, so three products and two duty men count as 5, though only zero
    // or not matters here. COUNT(*) gives a row even for an unused class, so the first field can
    // be read without a test for an empty result.
    auto used = bills::openRows(*Connection(),
                                QStringLiteral("SELECT COUNT(*) FROM (SELECT StockClsNo FROM TAF087 UNION ALL SELECT StockClsNo FROM TAF088) V1 "
                                               "WHERE V1.StockClsNo = :Cls"),
                                {{QStringLiteral("Cls"), Variant(Key())}});
    if (used->Fields(0).AsInteger() == 0) return true;
    const QString text = u'"' + fieldText(master(), QStringLiteral("StockClsName"))
                         + QStringLiteral("\"分类已经用于商品分配或责任人分配，\r将其删除后，该分类的所有分配将同时被删除。\r继续吗？");
    // Cancel is the default button, so a hasty Enter keeps the class; only IDOK counts as consent.
    return MessageBox(text, QStringLiteral("提示"), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDOK;
}

void TTAF086Rule::DeleteSave()
{
    // Declined: nothing is deleted and nothing is reported.
    if (!ConfirmClassDelete()) throw EAbort(QStringLiteral("取消删除"));
    TGoodsCodeRule::DeleteSave();
}

void TTAF086Rule::BeforeDeleteBill()
{
    // Opens no scope of its own, unlike the assignment methods, because these deletes belong to
    // the delete already under way.
    TGoodsCodeRule::BeforeDeleteBill();
    // The class's assignments go in its own delete.
    const bills::SqlArgs cls{{QStringLiteral("Cls"), Variant(Key())}};
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF087 WHERE StockClsNo = :Cls"), cls);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF088 WHERE StockClsNo = :Cls"), cls);
}

void TTAF086Rule::AssignProducts(const QStringList& products, const QString& stockClsNo)
{
    if (products.isEmpty()) return;
    try {
        TOperationScope tx(*Connection(), goodsOperation(*Connection(), QStringLiteral("TAF086"), ModifyHandle));
        bills::SqlArgs args;
        // keyMarks puts the product numbers into args and returns the marks for the IN list, so
        // one args serves both statements.
        const QString keys = keyMarks(products, args);
        // The class is left out of the condition on purpose: a product moving from class A to B
        // loses its row for A here, which keeps it in one class at most.
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF088 WHERE PrdWithinNo IN (%1)").arg(keys), args);
        args.emplace_back(QStringLiteral("Cls"), Variant(stockClsNo));
        // Selecting from TAF068 means a number not found there gets no new row.
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TAF088 (PrdWithinNo, StockClsNo) SELECT PrdWithinNo, :Cls FROM TAF068 WHERE PrdWithinNo IN (%1)")
                           .arg(keys),
                       args);
        tx.commit();
    } catch (const std::exception&) {
        // The caller sees one general message whichever statement failed; the cause is not passed
        // on.
        throw EDatabaseError(QStringLiteral("数据保存出错，请重新操作！"));
    }
}

void TTAF086Rule::UnassignProducts(const QStringList& products, const QString& stockClsNo)
{
    if (products.isEmpty()) return;
    try {
        TOperationScope tx(*Connection(), goodsOperation(*Connection(), QStringLiteral("TAF086"), ModifyHandle));
        bills::SqlArgs args;
        const QString keys = keyMarks(products, args);
        args.emplace_back(QStringLiteral("Cls"), Variant(stockClsNo));
        // With the class in the condition, a product that has meanwhile moved to another class
        // keeps its new assignment.
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF088 WHERE PrdWithinNo IN (%1) AND StockClsNo = :Cls").arg(keys), args);
        tx.commit();
    } catch (const std::exception&) {
        throw EDatabaseError(QStringLiteral("数据保存出错，请重新操作！"));
    }
}

void TTAF086Rule::SetClassDutyMen(const QStringList& employees, const QString& stockClsNo)
{
    TOperationScope tx(*Connection(), goodsOperation(*Connection(), QStringLiteral("TAF086"), ModifyHandle));
    const bills::SqlArgs cls{{QStringLiteral("Cls"), Variant(stockClsNo)}};
    // There is no early return for an empty list: it leaves the class without duty men. Blank
    // entries are skipped below, and a number missing from TAF074 inserts nothing.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF087 WHERE StockClsNo = :Cls"), cls);
    for (const QString& e : employees)
        if (const QString emp = e.trimmed(); !emp.isEmpty())
            bills::execute(*Connection(),
                           QStringLiteral("INSERT INTO TAF087 (DutyManNo, StockClsNo) SELECT EmpNo, :Cls FROM TAF074 WHERE EmpNo = :Emp"),
                           {cls[0], {QStringLiteral("Emp"), Variant(emp)}});
    tx.commit();
}

void TTAF086Rule::AddDutyMan(const QString& employee, const QString& stockClsNo)
{
    TOperationScope tx(*Connection(), goodsOperation(*Connection(), QStringLiteral("TAF086"), ModifyHandle));
    const bills::SqlArgs args{{QStringLiteral("Emp"), Variant(employee)}, {QStringLiteral("Cls"), Variant(stockClsNo)}};
    // Deleting the pair first makes a repeated call harmless: adding the same employee twice still
    // leaves one row.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF087 WHERE DutyManNo = :Emp AND StockClsNo = :Cls"), args);
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF087 (DutyManNo, StockClsNo) VALUES (:Emp, :Cls)"), args);
    tx.commit();
}

void TTAF086Rule::RemoveDutyMan(const QString& employee, const QString& stockClsNo)
{
    try {
        TOperationScope tx(*Connection(), goodsOperation(*Connection(), QStringLiteral("TAF086"), ModifyHandle));
        // A pair that does not exist deletes nothing and is not treated as an error.
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF087 WHERE DutyManNo = :Emp AND StockClsNo = :Cls"),
                       {{QStringLiteral("Emp"), Variant(employee)}, {QStringLiteral("Cls"), Variant(stockClsNo)}});
        tx.commit();
    } catch (const std::exception&) {
        throw EDatabaseError(QStringLiteral("删除数据出错，请刷新后重新操作！"));
    }
}

} // namespace orvia::modules::products
