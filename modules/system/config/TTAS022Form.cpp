/*
 * Sets up the code table of invoice types by describing it to the base form. The constructor hands
 * the result of Describe to TConfigCodeTableForm, then adds the captions, the edits and two search
 * boxes. No separate result query is given here, only the master table.
 */
#include "modules/system/config/TTAS022Form.h"

#include "platform/ui/DBControls.h"

#include <QLineEdit>

namespace orvia::modules::system {

TBillFormDescriptor TTAS022Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("InvTypeNo");
    d.SequenceKey = QStringLiteral("TAS022");
    d.Master = {QStringLiteral("TAS022"), QStringLiteral("SELECT * FROM TAS022"),
                QStringLiteral("InvTypeNo,InvTypeName,StopUseState"), QStringLiteral("InvTypeNo")};
    // The number has to match exactly, while the name is searched with like. The last entry of
    // each condition must equal the name of its box made in the constructor.
    d.QueryConditions = {{QStringLiteral("InvTypeNo"), QStringLiteral("="), QStringLiteral("QInvTypeNo")},
                         {QStringLiteral("InvTypeName"), QStringLiteral("like"), QStringLiteral("QInvTypeName")}};
    return d;
}

TTAS022Form::TTAS022Form(QWidget* parent)
    : TConfigCodeTableForm(Describe(), {QStringLiteral("InvTypeName"), {}, true, true}, parent)
{
    setObjectName(QStringLiteral("TAS022Form"));
    setWindowTitle(QStringLiteral("发票类型"));
    DictionaryName = QStringLiteral("TAS022");
    Labels = {{QStringLiteral("InvTypeNo"), QStringLiteral("发票类型编码")},
              {QStringLiteral("InvTypeName"), QStringLiteral("发票类型名称")},
              {QStringLiteral("StopUseState"), QStringLiteral("启用")}};
    // Read-only because the sequence TAS022 supplies the number.
    MasterEdit(QStringLiteral("InvTypeNo"), QStringLiteral("发票类型编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("InvTypeName"), QStringLiteral("发票类型名称"));
    QInvTypeNo = AddConditionBox(QStringLiteral("QInvTypeNo"), QStringLiteral("发票类型编码:"));
    QInvTypeName = AddConditionBox(QStringLiteral("QInvTypeName"), QStringLiteral("发票类型名称:"));
}

} // namespace orvia::modules::system
