/*
 * Checks a service-income item on saving and keeps its class links in TAF228 in step with it. The
 * base class runs the save and calls the hooks here: checks before, links after the post, and link
 * removal ahead of a delete. AssignClasses stands apart, being static and working on many items in
 * an operation scope of its own. Both ways of writing delete the old links before inserting, so
 * repeating a write gives the same links.
 */
#include "modules/products/services/TTAF070Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TTAF070Rule::TTAF070Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("ServiceChargeName,ServiceChargeCode,MainMeasUnitNo"),
                     QStringLiteral("TAF070"))
{
}

// The join leaves out links whose class is gone from TAF077, so the next save of the item does not
// write them again.
QStringList TTAF070Rule::LoadItemClasses(const QString& serviceChargeNo) const
{
    QStringList out;
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT L.ServiceChargeClsNo FROM TAF228 L JOIN TAF077 C ON C.ServiceChargeClsNo = L.ServiceChargeClsNo "
                                               "WHERE L.ServiceChargeNo = :No ORDER BY L.ServiceChargeClsNo"),
                                {{QStringLiteral("No"), Variant(serviceChargeNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

void TTAF070Rule::BeforeSave()
{
    TGoodsCodeRule::BeforeSave();
    // The checks below concern values to be stored, which a delete does not have.
    if (SaveMode == SaveModes::Delete) return;
    const TField& rate = master().FieldByName(QStringLiteral("Taxrate"));
    // The rate is a fraction: 0.13 and 1.0 pass, 13 is refused, and a null rate is let through.
    // The exception stops the save before anything is posted.
    if (!rate.IsNull() && rate.AsFloat() > 1.0) throw EDatabaseError(QStringLiteral("税率不能超过1.0 ！"));
    if (master().FieldByName(QStringLiteral("IfPrcFixup")).AsBoolean()) checks::CheckRequiredFields(master(), QStringLiteral("FixupPrc"));
}

// Replaces the links of the item named by Key() with those in ClsNoList; an empty list leaves the
// item without a class.
void TTAF070Rule::saveItemClasses()
{
    const bills::SqlArgs no{{QStringLiteral("No"), Variant(Key())}};
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF228 WHERE ServiceChargeNo = :No"), no);
    QStringList written;
    for (const QString& c : ClsNoList)
        if (const QString cls = c.trimmed(); !cls.isEmpty() && cls != u"-3" && !written.contains(cls)) {
            written << cls;
            bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF228 (ServiceChargeNo, ServiceChargeClsNo) VALUES (:No, :Cls)"),
                           {no[0], {QStringLiteral("Cls"), Variant(cls)}});
        }
}

void TTAF070Rule::AfterAppendPost()
{
    TGoodsCodeRule::AfterAppendPost();
    saveItemClasses();
}

void TTAF070Rule::AfterEditPost()
{
    TGoodsCodeRule::AfterEditPost();
    saveItemClasses();
}

void TTAF070Rule::BeforeDeleteBill()
{
    // The base goes first: if it refuses the delete by throwing, the links are still there.
    TGoodsCodeRule::BeforeDeleteBill();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF228 WHERE ServiceChargeNo = :No"), {{QStringLiteral("No"), Variant(Key())}});
}

void TTAF070Rule::AssignClasses(TADOConnection& connection, const QStringList& items, const QStringList& classes)
{
    TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF070"), ModifyHandle));
    for (const QString& item : items) {
        // An empty class list, or one holding only "-3", ends with this delete and leaves the item
        // unclassified. Otherwise the insert copies ListSn from the class row, and a class number
        // not in TAF077 inserts nothing.
        bills::execute(connection, QStringLiteral("DELETE FROM TAF228 WHERE ServiceChargeNo = :No"), {{QStringLiteral("No"), Variant(item)}});
        for (const QString& cls : classes)
            if (cls != u"-3")
                bills::execute(connection,
                               QStringLiteral("INSERT INTO TAF228 (ServiceChargeNo, ServiceChargeClsNo, ListSn) "
                                              "SELECT :No, ServiceChargeClsNo, ListSn FROM TAF077 WHERE ServiceChargeClsNo = :Cls"),
                               {{QStringLiteral("No"), Variant(item)}, {QStringLiteral("Cls"), Variant(cls)}});
    }
    // Reached only when every item went through; an exception from any statement skips the commit.
    tx.commit();
}

} // namespace orvia::modules::products
