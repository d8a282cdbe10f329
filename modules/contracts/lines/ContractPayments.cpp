/*
 * Starts payments from a contract row, either as a payment application or as a cash or bank
 * payment. For an application, the contract's fields are copied into a kept application form by a
 * field map, after the module and the operator's right to append are checked. For a payment,
 * PaymentSourceOf gathers the row into a plain source record, which CreatePaymentFromPlan hands to
 * the cash module.
 */
#include "modules/contracts/lines/ContractPayments.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "platform/db/Field.h"
#include "platform/interfaces/Rights.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::contracts {

namespace {

// A column the row does not have reads as empty text, so PaymentSourceOf accepts rows without,
// say, ProjNo.
QString text(TDataSet& row, const char* name)
{
    const TField* f = row.FindField(QString::fromLatin1(name));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

bool OperatorMayAppend(TvqDM* dataModule, const QString& kind)
{
    // Without a data module or a permission object there is nothing to ask, and the answer is yes.
    // The same holds for a kind whose object number is 0 or less; otherwise right 201 on that
    // object decides.
    if (!dataModule || !dataModule->Permission) return true;
    const int object = dataModule->GetObjectNoOfBillKind(kind);
    return object <= 0 || dataModule->Permission->RightsOn(object)->hasRight(201);
}

bool AppendPaymentApplyFromContract(std::unique_ptr<TvqBaseInputForm>& form, TDataSet& source, const QString& sumField, const QString& dateField,
                                    QWidget* owner)
{
    const TBillClassEntry* applyClass = FindBillClassEntry(u"TCB020");
    if (!applyClass) {
        messageBox(owner, QStringLiteral("付款申请模块未安装，不能申请付款！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The caller owns the form and passes the same pointer again, so it is made once. It stays
    // there even if the append right is refused below.
    if (!form) {
        form.reset(qobject_cast<TvqBaseInputForm*>(CreateObjectForm(applyClass->formClass, QStringLiteral("TCB020"), ShowHidden)));
        if (!form) return false;
    }
    const TAction* append = form->Action(QStringLiteral("actAppend"));
    if (!append || !append->isVisible() || !append->actionList()->isPermitted(append)) {
        messageBox(owner, QStringLiteral("您没有新增付款申请的权限！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Pairs of application field and source field; a sumField of RestSum would end the map with
    // ApplyPaySum=RestSum.
    QString map = QStringLiteral("ComNo=ComNo,SquareManNo=ExteriorUnitNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,ContractBN=BlNo,"
                                 "ContractNo=ContractNo,ApplyPaySum=%1")
                      .arg(sumField);
    // Pay date and project are optional: a pair is added only if the caller names a date field or
    // the source has the project column.
    if (!dateField.isEmpty()) map += QStringLiteral(",PayDt=") + dateField;
    if (source.FindField(QStringLiteral("ProjNo"))) map += QStringLiteral(",ProjNo=ProjNo");
    form->AppendFromDataSets({&source}, {&form->datasetMaster}, {map},
                             QStringLiteral("AccountNo_GS,AccountNo_NoMan,AccountNo_WLDW,ApplyPaySumEdit,BankCashMark,GathPayType,Batch,Memo"));
    // A dataset in browse state takes no field values, so the party type is set only while the new
    // row is still being edited.
    if (form->datasetMaster.Active() && form->datasetMaster.State() != dsBrowse)
        if (TField* type = form->datasetMaster.FindField(QStringLiteral("SquareManTypeNo"))) type->SetValue(Variant(QStringLiteral("WLDW")));
    return true;
}

cash::TFundBillSource PaymentSourceOf(TDataSet& contractRow, const Currency& sum, int rowMark)
{
    cash::TFundBillSource source;
    source.company = text(contractRow, "ComNo");
    source.party = text(contractRow, "ExteriorUnitNo");
    source.deptNo = text(contractRow, "OperationDeptNo");
    source.empNo = text(contractRow, "OperationEmpNo");
    source.contractNo = text(contractRow, "ContractNo");
    source.projNo = text(contractRow, "ProjNo");
    source.sourceKind = text(contractRow, "BlKindNo");
    source.sourceNo = text(contractRow, "BlNo");
    // A contract kind other than these two leaves the pay type empty.
    source.gathPayType = source.sourceKind == u"TBC046_1" ? QStringLiteral("2") : source.sourceKind == u"TBC046_2" ? QStringLiteral("3") : QString();
    source.sum = sum;
    source.planRow = rowMark;
    return source;
}

cash::IFundBillForm* CreatePaymentFromPlan(const cash::TFundBillSource& source, QWidget* owner, const std::function<int(TvqDialog&)>& askMedium)
{
    return cash::CreateCashBankBillFromSource(cash::FundBillKind::Payment, cash::FundMedium::Ask, source, owner, askMedium);
}

} // namespace orvia::modules::contracts
