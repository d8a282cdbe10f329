/*
 * Prepares a storage-place move for saving: it requires the master and line fields, stamps the
 * kind and bill number on the lines, refuses a line that moves goods to the place they are in, and
 * then hands over to the common purchase rule. In the append and edit post hooks the same lines
 * are read again to record each product's new place.
 */
#include "modules/purchasing/moves/TTBA015Rule.h"

#include "framework/data/checks/DetailStock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {
const QString Kind = QStringLiteral("TBA015");
}

TTBA015Rule::TTBA015Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind)
{
}

// A delete skips the checks and the stamping and goes straight to the base step. Otherwise the
// base step runs last, on lines that already passed and carry their keys.
void TTBA015Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        // Every line is checked, not only the one the cursor is on.
        CheckBillFields(QStringLiteral("OperationDt,ComNo,DeptNo,DepotManageEmpNo,DepotNo,OperationTypeNo,RecDt,RecManNo"),
                        QStringLiteral("PrdWithinNo,MainMeasUnitNo,MoveOutDepositaryNo,MoveInDepositaryNo,Num"), false);
        Master().FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind);
        // Runs before the loop below, so a refused bill has no line edited yet.
        checkSamePlace();
        const Variant no = Master().FieldByName(QStringLiteral("BlNo")).Value();
        for (Lines().First(); !Lines().Eof(); Lines().Next()) {
            Lines().Edit();
            Lines().FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind);
            Lines().FieldByName(QStringLiteral("BlNo")).SetValue(no);
            Lines().Post();
        }
    }
    TPurchaseBillRule::BeforeSave();
}

void TTBA015Rule::checkSamePlace()
{
    // A clone has its own cursor, so the scan leaves the position in Lines() alone. Codes are
    // compared trimmed: "A01 " and "A01" count as the same place.
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next())
        if (lines.FieldByName(QStringLiteral("MoveOutDepositaryNo")).AsString().trimmed() ==
            lines.FieldByName(QStringLiteral("MoveInDepositaryNo")).AsString().trimmed())
            throw Exception(QStringLiteral("行号为\"%1\"的明细记录中，移入库位与移出库位相同！")
                                .arg(lines.FieldByName(QStringLiteral("RowNo")).AsString()));
}

void TTBA015Rule::saveProductPlaces()
{
    checks::SaveProductDepositary(Master().FieldByName(QStringLiteral("ComNo")).AsString().trimmed(),
                                  Master().FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(), QStringLiteral("MoveInDepositaryNo"),
                                  QStringLiteral("PrdWithinNo"), Lines(), Connection());
}

} // namespace orvia::modules::purchasing
