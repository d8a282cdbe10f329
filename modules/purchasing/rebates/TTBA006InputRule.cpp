#include "modules/purchasing/rebates/TTBA006InputRule.h"

namespace orvia::modules::purchasing {

const QString& TTBA006InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBA006");
    return kind;
}

TTBA006InputRule::TTBA006InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBA006InputRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete)
        CheckBillFields(QStringLiteral("BlNo,CAUnitNo,ComNo,OperationDt,RecManNo"),
                        QStringLiteral("RtnKindNo,RtnSum,PDt,FDt,BrdClsNo,DeptNo,OperationEmpNo"), false);
    TPurchaseBillRule::BeforeSave();
}

} // namespace orvia::modules::purchasing
