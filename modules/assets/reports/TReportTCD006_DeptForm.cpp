/*
 * Builds the depreciation report from the base form's single query: the controls made in the
 * constructor are read back by ConditionText, which turns them into the terms of the condition.
 * The groups and the depreciation sum are declared in the two Init methods, and no separate totals
 * are read. From a result row OpenCurrentRow leads on to the card of its unit.
 */
#include "modules/assets/reports/TReportTCD006_DeptForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "modules/assets/ledger/TTCD003_CardForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::assets {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BankrollID", u"系统号"},        {"DepreciSum", u"折旧额"},   {"ComNm", u"公司"},       {"DeptNm", u"部门"},
    {"EmpNm", u"员工"},               {"BankrollTypeName", u"资产类型"}, {"EquipmentName", u"资产名称"}, {"UsedMonth", u"购置日期"},
    {"Type", u"型号"},                {"EquipmentCfgMessage", u"配置信息"}, {"Memo", u"备注"}};

// The types with 待分类 first, for the tree of the condition page.
const char* const TypeTreeSql = "SELECT '-99999' AS ID, '待分类' AS Name, NULL AS PID, '/-99999/' AS Nopath, 0 AS Sn "
                                "UNION ALL SELECT BankrollTypeNo, BankrollTypeName, ParentTypeNo, NoPath, Sn FROM TAC042 ORDER BY Sn";

QString day(const QDate& d) { return d.toString(Qt::ISODate); }

} // namespace

TReportTCD006_DeptForm::TReportTCD006_DeptForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TReportTCD006_DeptForm", "折旧费用统计表", "RCD006_Dept");
    AddDateRange("折旧月份:");
    // Only the display is cut to the month; the pickers still hold a full date, so ConditionText
    // has to set the day itself.
    DateTimePickerFrom->setDisplayFormat(QStringLiteral("yyyy-MM"));
    DateTimePickerTo->setDisplayFormat(QStringLiteral("yyyy-MM"));
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    BankrollTypeTree = AddTree("BankrollTypeTree", "资产类别:", QString::fromUtf8(TypeTreeSql), "Nopath");
    qEquipmentNo = AddChooser("qEquipmentNo", "资产名称:", "TAD040");
}

void TReportTCD006_DeptForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("DepreciMonth"), QStringLiteral("折旧年月"));
    AddPlainItem(items, "DeptNo", "DeptNm", u"部门");
    AddPlainItem(items, "BankrollTypeNo", "BankrollTypeName", u"资产类型");
    AddPlainItem(items, "BankrollNo", "EquipmentName", u"资产名称");
}

void TReportTCD006_DeptForm::InitTotalVariants(TAggregateList& list)
{
    // The base class's totals are kept and the depreciation is added to them.
    TOrderLinesReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("DepreciSum"));
}

void TReportTCD006_DeptForm::OpenCurrentRow(const QString&)
{
    // An inactive or empty grid, a missing column or a blank number ends the call without opening
    // a card.
    const TField* unit = GridConnect.Active() && !GridConnect.IsEmpty() ? GridConnect.FindField(QStringLiteral("BankrollID")) : nullptr;
    if (!unit || unit->AsString().trimmed().isEmpty()) return;
    // The card lives on the stack, so it must be done with before this method returns: runCard
    // answers it within the call, or it is shown modally.
    TTCD003_CardForm card;
    card.setDataModule(DataModule());
    card.LoadCard(unit->AsString());
    if (runCard) runCard(card);
    else ShowChildModal(&card);
}

QString TReportTCD006_DeptForm::ConditionText()
{
    ReportTerms terms;
    const QString month = QStringLiteral("DepreciMonth");
    if (!DateTimePickerFrom->isEmpty()) {
        // The day left in the picker is dropped: 17 March 2024 becomes 2024-03-01. An empty picker
        // adds no term and leaves that side open.
        const QDate from = DateTimePickerFrom->date();
        terms.Add({ReportTerm::FromDay, month, {day(QDate(from.year(), from.month(), 1))}});
    }
    if (!DateTimePickerTo->isEmpty()) {
        // The whole last month: rows up to its last day, that day included.
        const QDate to = DateTimePickerTo->date();
        // Going one month on from the first and one day back gives the right length of any month:
        // 10 February 2024 becomes 1 February, then 1 March, then 2024-02-29.
        terms.Add({ReportTerm::ToDay, month, {day(QDate(to.year(), to.month(), 1).addMonths(1).addDays(-1))}});
    }
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    std::optional<QStringList> types = TreeKeys(*BankrollTypeTree, QStringLiteral("SELECT BankrollTypeNo FROM TAC042 WHERE %1"));
    if (BankrollTypeTree->GetCheckedIDs().split(u',').contains(Unclassified)) {
        // If only the unclassified node is checked, TreeKeys may give no list; one is started here
        // so that the choice still restricts the rows.
        if (!types) types = QStringList();
        types->append(Unclassified);
    }
    if (types) terms.Add({ReportTerm::In, QStringLiteral("BankrollTypeNo"), *types});
    AddKeysTerm(terms, *qEquipmentNo, "BankrollNo");
    return terms.Text();
}

} // namespace orvia::modules::assets
