#include "modules/purchasing/plans/TTBA013InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/purchasing/common/RequisitionLinks.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::purchasing {

const QString& TTBA013InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBA013");
    return kind;
}

TTBA013InputRule::TTBA013InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBA013InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("ComNo,OperationTypeNo,OperationDt,DeptNo,OperationEmpNo,RecManNo,RecDt"),
                    QStringLiteral("PrdWithinNo,Num,MainMeasUnitNo"), false);
}

void TTBA013InputRule::setLineKinds()
{
    // A supplier's kind of unit; a pure customer (kind 1) is no supplier.
    std::map<QString, Variant> kinds;
    auto units = bills::openRows(*Connection(), QStringLiteral("SELECT CAUnitNo, CAUnitTypeNo FROM TAF071 WHERE CAUnitTypeNo <> 1 "
                                                               "ORDER BY CAUnitNo, CAUnitTypeNo"));
    for (units->First(); !units->Eof(); units->Next()) kinds.try_emplace(units->Fields(0).AsString().trimmed(), units->Fields(1).Value());
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        lines.Edit();
        if (lines.FieldByName(QStringLiteral("BlKindNo")).IsNull()) lines.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
        const auto kind = kinds.find(lines.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed());
        lines.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(kind == kinds.end() ? Variant::null() : kind->second);
        lines.Post();
    }
}

void TTBA013InputRule::BeforeAppendPost()
{
    setLineKinds();
    // The links are written with the new plan only: a changed plan keeps them as they are.
    WriteRequisitionLinks(*Connection(), Kind(), Master().FieldByName(QStringLiteral("BlNo")).AsString(), m_pendingLinks);
    m_pendingLinks = nullptr;
}

void TTBA013InputRule::BeforeEditPost()
{
    m_pendingLinks = nullptr;
    setLineKinds();
}

void TTBA013InputRule::BeforeDeleteBill()
{
    // An ordered plan stays; a deleted one frees the requisitions it was made from.
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeDeleteBill();
    m_pendingLinks = nullptr;
    WriteRequisitionLinks(*Connection(), Kind(), Master().FieldByName(QStringLiteral("BlNo")).AsString(), nullptr);
}

} // namespace orvia::modules::purchasing
