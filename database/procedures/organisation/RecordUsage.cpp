#include "database/procedures/organisation/RecordUsage.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

const std::vector<RecordUse>& recordUses()
{
    static const std::vector<RecordUse> uses = {
        {"TAF066", "TAF183", "DeptNo", "员工部门记录"},
        {"TAF066", "TAC073", "DeptNo", "预算部门"},
        {"TAF066", "TCA004", "DeptNo", "费用报销明细"},
        // Goods receipts, their returns and the borrow-ins are made out for a department.
        {"TAF066", "TBC001", "DeptNo", "进货单"},
        {"TAF066", "TBC005", "DeptNo", "借入单"},
        // Duties stand in duty classes; tasks are issued against duties.
        {"TAX041", "TAX040", "DutyClsNo", "职责"},
        {"TAX040", "TDF003", "DutyNo", "职责任务"},
        // Purchase orders name the states they reached.
        {"TAF110", "TBA008", "OrderStateNo", "采购订单状态"},
        // Profit transfers are booked under an internal settlement kind.
        {"TAF305", "TBB017", "SquareKindNo", "利润调拨单"},
        // Rebate bills and rebate promises name their rebate kinds.
        {"TAF108", "TBA007", "RtnKindNo", "采购返款单"},
        {"TAF108", "TBA023", "RtnKindNo", "采购返款承诺"},
        // Routings, bills of materials and the orders' material lists name standard operations.
        {"TEA001", "TEA003", "WorkingProNo", "工艺流程"},
        {"TEA001", "TEA012", "DrawWorkingProNo", "BOM"},
        {"TEA001", "TEB007", "DrawWorkingProNo", "生产订单物料清单"},
        // Messages name their message types.
        {"TDA016", "TDA002", "InfoTypeNo", "消息"},
        // The chart of accounts: vouchers and openings name subjects, subjects their types, vouchers their types.
        {"TAF134", "TCC002", "SubjectNo", "凭证分录"},
        {"TAF134", "TCC003", "SubjectNo", "科目期初余额"},
        {"TAF134", "TAF134", "ParentSubjectNo", "下级科目"},
        {"TAF135", "TAF134", "SubjectTypeNo", "会计科目"},
        {"TAF135", "TAF135", "ParentSubjectTypeNo", "下级科目类型"},
        {"TAF133", "TCC001", "VoucherTypeNo", "凭证"},
        // Metering: types name their unit, meters their type, readings their meter and unit.
        {"TCG002", "TCG001", "MeasUnitNo", "计量设备类型"},
        {"TCG002", "TCG005", "MeasUnitNo", "计量登记单"},
        {"TCG001", "TCG003", "MeasEquipmentTypeNo", "计量设备"},
        {"TCG003", "TCG005", "MeasEquipmentNo", "计量登记单"},
        // Facilities: kinds hold facilities and classes, classes sub-classes and facilities.
        {"TDG001", "TDG003", "EstablishmentKindNo", "设施"},
        {"TDG001", "TDG002", "EstablishmentKindNo", "设施类别"},
        {"TDG002", "TDG002", "ParentClsNo", "下级设施类别"},
        {"TDG002", "TDG004", "EstablishmentClsNo", "已分配了设施"},
        // The fund bills name the company accounts, a transfer on both its sides; accounts name their types.
        {"TAC009", "TCB001", "AccountNo", "收款单"},
        {"TAC009", "TCB002", "AccountNo", "付款单"},
        {"TAC009", "TCB007", "PayAccountNo", "转账单"},
        {"TAC009", "TCB007", "GathAccountNo", "转账单"},
        {"TAC009", "TCB013", "AccountNo", "银行流水"},
        {"TAC011", "TAC009", "AccountTypeNo", "公司账户"},
        // Payments name the account of the outside unit or employee they pay to.
        {"TAC012", "TCB002", "SquareManAccountNo", "付款单"},
        {"TAC013", "TCB002", "SquareManAccountNo", "付款单"},
        // Receipts and payments name their fund types; a type with types below it stays.
        {"TCB016", "TCB001", "MoneyGathPayTypeNo", "收款单"},
        {"TCB016", "TCB002", "MoneyGathPayTypeNo", "付款单"},
        {"TCB016", "TCB016", "ParentNo", "下级收付类型"},
        // Receipts, payments and payment applications name their receipt and payment types; types stand under types.
        {"TAC008", "TCB001", "OtherGathPayClsNo", "收款单"},
        {"TAC008", "TCB002", "OtherGathPayClsNo", "付款单"},
        {"TAC008", "TCB020", "OtherGathPayTypeNo", "付款申请单"},
        {"TAC008", "TAC008", "ParentNo", "下级往来类型"},
        {"TCB029", "TCB001", "OtherGathPayClsNo", "收款单"},
        {"TCB029", "TCB002", "OtherGathPayClsNo", "付款单"},
        {"TCB029", "TCB020", "OtherGathPayTypeNo", "付款申请单"},
        {"TCB029", "TCB029", "ParentNo", "下级往来类型"},
        // Receipts and payments are attributed to responsibility centres.
        {"TCB026", "TCB001", "DutyCenterNo", "收款单"},
        {"TCB026", "TCB002", "DutyCenterNo", "付款单"},
        // Expense subjects are named by claims, budgets, budget kinds, applications, quotas and accruals.
        {"TAC001", "TCA004", "BudgetSubjectNo", "报销单"},
        {"TAC001", "TCA003", "BudgetSubjectNo", "预算单"},
        {"TAC001", "TAC002", "BudgetSubjectNo", "预算种类"},
        {"TAC001", "TCA027", "PayoutSubjectNo", "支出申请单"},
        {"TAC001", "TCA029", "SubjectNo", "区间定额"},
        {"TAC001", "TCA008", "ChargeSubjectNo", "费用计提单"},
        {"TAC001", "TAC026", "ChargeSubjectNo", "员工可报销科目"},
    };
    return uses;
}

QString findRecordUse(ProcSql& sql, const QString& kind, const QString& key)
{
    const schema::Schema& set = schema::Schema::accountSet();
    for (const RecordUse& use : recordUses()) {
        if (kind.compare(QLatin1String(use.kind), Qt::CaseInsensitive) != 0) continue;
        const schema::Table* table = set.table(QString::fromLatin1(use.table));
        if (!table || !table->column(QString::fromLatin1(use.column))) continue;
        if (sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table->name, QString::fromLatin1(use.column)),
                       {Variant(key)}))
            return QString::fromUtf8(use.caption);
    }
    return {};
}

std::vector<ProcedureDefinition> recordUsageProcedures()
{
    std::vector<ProcedureDefinition> out;
    // Queued before a delete: refuses while another table still names the
    // record, so the delete's batch writes nothing.
    out.push_back({QStringLiteral("CheckRecordUnused"),
                   {returnValue(), input("@Kind", ftString, 50), input("@Key", ftString, 100)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString used = findRecordUse(sql, textParam(call, "@Kind"), textParam(call, "@Key"));
                       if (!used.isEmpty())
                           throw EDatabaseError(QStringLiteral("该记录已被其它单据使用，不能删除。（%1）").arg(used));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
