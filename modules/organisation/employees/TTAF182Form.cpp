/*
 * Configures the shared change-record window for moves between companies. Everything that tells it
 * apart from its sibling windows is passed to the TChangeRecordForm constructor as the company
 * record kind, the texts and the descriptor; the class overrides nothing, so its behaviour at run
 * time is the base's.
 */
#include "modules/organisation/employees/TTAF182Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::organisation {

namespace {
const TChangeRecordTexts Texts{"公司变动记录", "ComNo", "ComNm", "VAF182", 2012, 2010, 2011,
                               "无记录或只有一条记录，不能取消变动!", "您确定要取消最后一次变动吗？"};
}

TBillFormDescriptor TTAF182Form::Describe()
{
    TBillFormDescriptor d;
    // An employee can have several records, so the row's ID serves as key and bill number, not
    // EmpNo.
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {QStringLiteral("TAF182"), QStringLiteral("SELECT * FROM TAF182"),
                QStringLiteral("EmpNo,ComNo,Start1Dt,StopUseDt,Start1State"), QStringLiteral("Start1Dt")};
    d.Result = {QStringLiteral("VAF182"), QStringLiteral("SELECT * FROM VAF182"), {}, QStringLiteral("Start1Dt")};
    return d;
}

TTAF182Form::TTAF182Form(QWidget* parent) : TChangeRecordForm(CompanyRecords(), Texts, Describe(), parent)
{
    setObjectName(QStringLiteral("TAF182Form"));
    AddLookup(QStringLiteral("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工名称:"))->setEnabled(false);
    MasterEdit(QStringLiteral("Start1Dt"), QStringLiteral("调动生效日期"));
    AddLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("调入公司:"));
    // The action belongs to the base, whose constructor has finished by now; only its object name
    // is changed here.
    ActCancelChange->setObjectName(QStringLiteral("ActCancelCom"));
}

} // namespace orvia::modules::organisation
