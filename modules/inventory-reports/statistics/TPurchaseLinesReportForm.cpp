/*
 * Supplies the conditions, group items and query that reports on purchase lines build on.
 * AddPartyConditions has to run before AddPartyTerms and AddSupplierClassLevels, since those read
 * the controls and the flag it sets; likewise AddContractCondition before AddContractTerm. After
 * that, a change of party type goes through partyTypeChanged, which keeps the class tree and the
 * group items in line with it.
 */
#include "modules/inventory-reports/statistics/TPurchaseLinesReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::inventory_reports {

void TPurchaseLinesReportForm::AddPartyConditions(bool classesFollowType)
{
    m_classesFollowType = classesFollowType;
    qCust = AddChooser("qCust", "结算人:", "VAF120_5_PRE");
    // Captions and values pair up by position: the second caption goes with WLDW, the third with
    // GS, and the first, for all types, with a single blank.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("供应商"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("WLDW"), QStringLiteral("GS")});
    QProviderCls = AddSupplierClassTree("QProviderCls");
    // Stays disabled until a change of type to the supplier enables it.
    if (QProviderCls) QProviderCls->setEnabled(false);
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this, [this](int) { partyTypeChanged(); });
}

void TPurchaseLinesReportForm::AddContractCondition()
{
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
}

// The trim turns the blank value for all types into an empty string, which is not WLDW.
bool TPurchaseLinesReportForm::suppliersChosen() const { return SquareManTypeNo->Value().trimmed() == u"WLDW"; }

void TPurchaseLinesReportForm::partyTypeChanged()
{
    // Supplier classes narrow suppliers only.
    const bool suppliers = suppliersChosen();
    if (QProviderCls) {
        // When the classes do not follow the type, the checks survive and the tree is merely
        // disabled.
        if (!suppliers && m_classesFollowType) QProviderCls->ClearChecks();
        QProviderCls->setEnabled(suppliers);
    }
    if (!m_classesFollowType) return;
    for (int i = 0; i < GroupItems.Count(); ++i)
        if (TSelectItem& item = GroupItems.Item(i); item.GroupIndex == SupplierClassLevels) {
            // Hiding alone would leave a selected level in the grouping, so it is deselected as
            // well.
            item.Visible = suppliers;
            if (!suppliers && item.Selected()) item.SetSelected(false);
        }
    if (frmSelectBox) frmSelectBox->RefreshLists();
}

void TPurchaseLinesReportForm::AddSupplierClassLevels(TSelectItems& items)
{
    // Marks where the new items start, so that visibility is set on those alone: with 5 items
    // before and 3 added, indexes 5 to 7.
    const int before = items.Count();
    AddSupplierClassItems(items, SupplierClassLevels);
    if (m_classesFollowType)
        for (int i = before; i < items.Count(); ++i) items.Item(i).Visible = suppliersChosen();
}

void TPurchaseLinesReportForm::AddPartyTerms(ReportTerms& terms)
{
    // An empty type adds no term, so the lines are not narrowed by party type.
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    AddSupplierClassTerm(terms, QProviderCls);
}

void TPurchaseLinesReportForm::AddContractTerm(ReportTerms& terms)
{
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ContractNo"), {contract}});
}

// Joins the lines to supplier class and project levels, taking Batch as the project number. The
// left joins keep lines without a supplier class or project. Both subqueries go in through one arg
// call, so a percent sign in the first is not taken for a placeholder of the second. The kind
// numbers must be those used when the group items were added.
QString TPurchaseLinesReportForm::LinesSql(TSelectItems& items)
{
    return LinesWithLevels(items, "VBC001_01", DepartmentLevels, ProductClassLevels,
                           QStringLiteral(", VBC001_01.BlNo AS BlNo_2, Spl.*, Proj.*, TDF005.ProjNo AS PROJNO, TDF005.ProjName AS ProjNm"),
                           QStringLiteral(" LEFT OUTER JOIN TDF005 ON TDF005.ProjNo = VBC001_01.Batch LEFT JOIN (%1) AS Spl ON "
                                          "Spl.CAUnitNo_2 = VBC001_01.CAUnitNo LEFT OUTER JOIN (%2) AS Proj ON Proj.ProjNo_2 = VBC001_01.Batch")
                               .arg(BuildSupplierClassSql(items, SupplierClassLevels), BuildProjectLevelSql(items, ProjectLevels, 2)));
}

} // namespace orvia::modules::inventory_reports
