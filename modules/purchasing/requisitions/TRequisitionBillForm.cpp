/*
 * Gives requisition forms their shared behaviour: the query panel, the link between department and
 * requester, and the checks that stop a bill in use from being changed or deleted. A derived form
 * supplies the kind through its descriptor, along with the two refusal texts. The panel provides
 * the start condition of the list, opening the master sets up the department link, and refused
 * serves both the edit and the delete check.
 */
#include "modules/purchasing/requisitions/TRequisitionBillForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::purchasing {

TRequisitionBillForm::TRequisitionBillForm(const TBillFormDescriptor& descriptor, TakenTexts taken, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_kind(descriptor.BillKind), m_taken(std::move(taken))
{
    TBillQueryPanelLayout layout;
    layout.kind = m_kind;
    layout.numberCaption = QStringLiteral("请购单号:");
    layout.numberName = QStringLiteral("QBlNoEdit");
    layout.dayCaption = QStringLiteral("请购日期:");
    layout.dayFromName = QStringLiteral("QOperationDtSP");
    layout.dayToName = QStringLiteral("QOperationDtCP");
    layout.deptCaption = QStringLiteral("请购部门:");
    layout.staffCaption = QStringLiteral("请购人:");
    layout.staffName = QStringLiteral("QOperationEmpNoLU");
    layout.typeCaption = QStringLiteral("单据业务类型:");
    layout.typeName = QStringLiteral("QOperationTypeNoLU");
    layout.typeCode = QStringLiteral("TAF080_All");
    layout.stateCaption = QStringLiteral("计划状态:");
    layout.stateName = QStringLiteral("QPlanStateCmB");
    layout.listStateName = QStringLiteral("PlanStateCmB");
    layout.stateField = QStringLiteral("PlanStateNo");
    layout.stateItems = {QStringLiteral("未计划"), QStringLiteral("已计划")};
    // The memo of any line of the kind; the products of the bill's own lines.
    layout.memoLines = QStringLiteral("TBA011");
    // For the finished-goods request this is TBA012, while its memos are still sought in TBA011.
    layout.productLines = descriptor.Detail.TableName;
    m_panel = new TBillQueryPanel(*this, *panQuery(), ResultGrid(), [this] { RefreshFilterState(); }, std::move(layout));
    // The requester is one of the staff of the requesting department.
    OfferDepartmentStaff(MasterControl(QStringLiteral("OperationEmpNo")), *this, datasetMaster, QStringLiteral("DeptNo"));
}

// The master belongs to the base and outlives this class's members, so the link to it is dropped
// first.
TRequisitionBillForm::~TRequisitionBillForm() { m_deptChange = {}; }

void TRequisitionBillForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The link is made again whenever the master opens, in place of the former one.
    if (&dataSet != &datasetMaster) return;
    // Another department: the requester chosen was of the former one.
    m_deptChange = ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("OperationEmpNo"));
}

void TRequisitionBillForm::FormShow()
{
    m_panel->Show();
    TvqQueryInputForm::FormShow();
}

// True means the bill must stay as it is and the user has been told why. Two tests run in turn:
// whether the bill was taken, then, only if usedText is given, whether it is referenced.
bool TRequisitionBillForm::refused(const QString& takenText, const QString& usedText)
{
    // Without a current bill there is nothing to refuse here, and the decision is left to the
    // base.
    if (!DataModule() || !datasetMaster.Active() || datasetMaster.IsEmpty()) return false;
    const QString no = datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString();
    // Read as stored: a plan made from it since the list was read counts too.
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT COUNT(*) FROM TBA010 M WHERE M.BlKindNo = :Kind AND M.BlNo = :BlNo AND "
                                              "(COALESCE(M.ShiftOutBlNo, '') <> '' OR EXISTS (SELECT 1 FROM TBA019 L WHERE "
                                              "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo))"),
                               {{QStringLiteral("Kind"), m_kind}, {QStringLiteral("BlNo"), no}});
    if (row->Fields(0).AsInteger() != 0) {
        MessageBox(this, takenText, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (usedText.isEmpty()) return false;
    QString state;
    if (!checks::CheckBillReferenced(m_kind, no, state, &DataModule()->DBConn)) return false;
    MessageBox(this, usedText + QStringLiteral("目前状态：\r\n    【") + state + QStringLiteral("】"), QStringLiteral("提示"),
               MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TRequisitionBillForm::FormEditBefore()
{
    // The taken test comes before the base's own check, so that check is not begun in vain. It
    // runs again afterwards, now with the reference test, as another user may have taken the bill
    // meanwhile.
    if (refused(m_taken.edit, {})) return false;
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    return !refused(m_taken.edit, QStringLiteral("此单据已被使用，不能修改。\r\n"));
}

bool TRequisitionBillForm::FormDeleteBefore()
{
    if (refused(m_taken.remove, {})) return false;
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    return !refused(m_taken.remove, QStringLiteral("此单据已被使用，不能删除。\r"));
}

// The kind is part of the condition because goods and finished-goods requests share a master
// table, and this list is to show one of them.
QString TRequisitionBillForm::GetDefaultQueryCondition() const
{
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = '%1'").arg(m_kind);
}

// Uses the panel directly, so it may be asked only after the constructor has made it.
TSqlCondition TRequisitionBillForm::GetStartCondition() const { return m_panel->Condition(); }

} // namespace orvia::modules::purchasing
