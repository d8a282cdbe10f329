/*
 * Turns blank brand classes in the lines of a bill to null, then checks the fields the bill and
 * its lines need, then hands over to the base rule. A delete skips the first two steps and goes
 * straight to the base rule.
 */
#include "modules/purchasing/rebates/TTBA006InputRule.h"

#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

const QString& TTBA006InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBA006");
    return kind;
}

TTBA006InputRule::TTBA006InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, descriptor.BillKind)
{
}

void TTBA006InputRule::BeforeSave()
{
    // A blank brand class is none: a row left with one is checked below as if it were changed.
    if (SaveMode != SaveModes::Delete && Lines().Active()) {
        TDataSet& rows = Lines();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            TField& brand = rows.FieldByName(QStringLiteral("BrdClsNo"));
            if (!brand.IsNull() && brand.AsString().trimmed().isEmpty()) {
                // Only a row holding blanks is opened for edit, and it is posted before Next moves
                // on, so rows already null or filled stay unmodified.
                rows.Edit();
                brand.SetValue(Variant::null());
                rows.Post();
            }
        }
    }
    if (SaveMode != SaveModes::Delete)
        CheckBillFields(QStringLiteral("BlNo,CAUnitNo,ComNo,OperationDt,RecManNo"),
                        QStringLiteral("RtnKindNo,RtnSum,PDt,FDt,BrdClsNo,DeptNo,OperationEmpNo"), false);
    TPurchaseBillRule::BeforeSave();
}

} // namespace orvia::modules::purchasing
