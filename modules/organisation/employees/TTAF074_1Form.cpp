/*
 * Shows the employee list and lets the operator change one check box per employee, AutoVerifyMark.
 * The constructor builds the controls, and FormShow then fills the two trees and runs the first
 * query. A click on a tree stores its key in m_dept or m_class and queries again through
 * GetQueryCondition, which joins the chosen node to the fields typed in the query panel. Saves run
 * through the rule made by CreateRule, which works on the form's own datasets.
 */
#include "modules/organisation/employees/TTAF074_1Form.h"
#include "framework/forms/PlaceBesideList.h"

#include "modules/organisation/KeyTree.h"
#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/employees/TTAF074_1Rule.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {


// The written fields here are the same six as FieldList in TTAF074_1Rule, and the two lists have
// to agree. The result set is read from the view and has no written fields.
TBillFormDescriptor describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TAF074_1");
    d.KeyField = d.BillNoField = QStringLiteral("EmpNo");
    d.Master = {QStringLiteral("TAF074"), QStringLiteral("SELECT * FROM TAF074"),
                QStringLiteral("EmpNo,EmpNm,EmpCode,GH,StopUseState,AutoVerifyMark"), QStringLiteral("EmpCode")};
    d.Result = {QStringLiteral("VAF074"), QStringLiteral("SELECT * FROM VAF074"), {}, QStringLiteral("EmpCode")};
    return d;
}

// A tree of the rows (key, name, parent) under "全部", with "未分类" last.
void fill(QTreeWidget* tree, TADOConnection& c, const QString& text)
{
    // FillKeyTree returns the top node, so the extra item lands after the children already there.
    // Its key "-2" is the value GetQueryCondition tests for.
    auto* none = new QTreeWidgetItem(FillKeyTree(tree, c, text, QStringLiteral("全部")), QStringList{QStringLiteral("未分类")});
    none->setData(0, KeyRole, QStringLiteral("-2"));
}

} // namespace

TTAF074_1Form::TTAF074_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(describe(), parent)
{
    setObjectName(QStringLiteral("TAF074_1Form"));
    setWindowTitle(QStringLiteral("员工往来核销设置"));
    for (const auto& [field, caption] : {std::pair{"EmpNo", "员工编码"}, {"EmpNm", "员工名称"}, {"EmpCode", "员工简称"}})
        MasterEdit(QString::fromLatin1(field), QString::fromUtf8(caption))->setReadOnly(true);
    auto* mark = new TDBCheckBox(QStringLiteral("启用"), panSingleTable());
    mark->setObjectName(QStringLiteral("chkAutoVerifyMark"));
    mark->setDataSource(DataSourceMaster());
    mark->setDataField(QStringLiteral("AutoVerifyMark"));
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("自动核销:"), mark);

    {
        // The four object names are handed to TQueryConditionBuilder again in GetQueryCondition,
        // so a rename has to be made in both places.
        TConditionPanel conditions(panCondition());
        QEmpNo = conditions.Edit(QStringLiteral("QEmpNo"), QStringLiteral("员工编码:"));
        QEmpNm = conditions.Edit(QStringLiteral("QEmpNm"), QStringLiteral("员工名称:"));
        QEmpCode = conditions.Edit(QStringLiteral("QEmpCode"), QStringLiteral("员工简称:"));
        QGH = conditions.Edit(QStringLiteral("QGH"), QStringLiteral("工号:"));
    }

    // "部门导航" above "员工分类导航", left of the list.
    auto* navigation = new QWidget(this);
    navigation->setMaximumWidth(185);
    auto* column = new QVBoxLayout(navigation);
    column->setContentsMargins(0, 0, 0, 0);
    TreeView = new QTreeWidget(navigation);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral("部门导航"));
    TreeView1 = new QTreeWidget(navigation);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderLabel(QStringLiteral("员工分类导航"));
    column->addWidget(TreeView);
    column->addWidget(TreeView1);
    PlaceBesideList(ClientArea(), navigation, 185, QStringLiteral("splitNavigation"));
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { SelectDept(item->data(0, KeyRole).toString()); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { SelectClass(item->data(0, KeyRole).toString()); });
}

// The rule keeps the addresses of both datasets, so it must not outlive them. Without a data
// module there is no connection to give it, hence the exception.
std::unique_ptr<TRule> TTAF074_1Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF074_1Rule>(dm->DBConn, datasetMaster, datasetResult);
}

void TTAF074_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Only the mark is set here.
    for (const char* name : {"actAppendButton", "actAppend", "actDelete", "actExamine", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    fillTrees();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

// Ordering by NoPath puts a parent ahead of its children, because a child's path begins with its
// parent's. StopUseState = 1 means in use, in spite of the name.
void TTAF074_1Form::fillTrees()
{
    TADOConnection& c = DataModule()->DBConn;
    fill(TreeView1, c, QStringLiteral("SELECT EmpClsNo, EmpClsName, ParentClsNo FROM TAF026 WHERE Start1State = 1 ORDER BY NoPath"));
    fill(TreeView, c, QStringLiteral("SELECT DeptNo, DeptNm, UP FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"));
}

// The trees exclude each other: choosing a department sets the class back to "-1", so only the
// last click narrows the list. An item without a key counts as "-1", all.
void TTAF074_1Form::SelectDept(const QString& deptNo)
{
    m_dept = deptNo.isEmpty() ? QStringLiteral("-1") : deptNo;
    m_class = QStringLiteral("-1");
    Query(GetQueryCondition().LiteralText());
}

void TTAF074_1Form::SelectClass(const QString& classNo)
{
    m_class = classNo.isEmpty() ? QStringLiteral("-1") : classNo;
    m_dept = QStringLiteral("-1");
    Query(GetQueryCondition().LiteralText());
}

TSqlCondition TTAF074_1Form::GetQueryCondition() const
{
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{QStringLiteral("EmpNo"), QStringLiteral("="), QStringLiteral("QEmpNo")},
                                                           {QStringLiteral("EmpNm"), QStringLiteral("like"), QStringLiteral("QEmpNm")},
                                                           {QStringLiteral("EmpCode"), QStringLiteral("like"), QStringLiteral("QEmpCode")},
                                                           {QStringLiteral("GH"), QStringLiteral("like"), QStringLiteral("QGH")}});
    // A node lists the employees linked to it or to a node below it, by whole keys of the path.
    const auto below = [](const char* table, const char* key) {
        // The text stops after the equals sign, so the caller must append the key and close the
        // brackets. For department 12 the result is DeptNo IN (SELECT DeptNo FROM TAF066 WHERE
        // NoPath LIKE (SELECT NoPath FROM TAF066 WHERE DeptNo = 12) || '%').
        return QStringLiteral("(SELECT %2 FROM %1 WHERE NoPath LIKE (SELECT NoPath FROM %1 WHERE %2 = ")
            .arg(QLatin1String(table), QLatin1String(key));
    };
    if (m_dept == u"-2") c.sql(QStringLiteral(" AND DeptNo IS NULL"));
    else if (m_dept != u"-1")
        c.sql(QStringLiteral(" AND DeptNo IN ") + below("TAF066", "DeptNo")).value(m_dept).sql(QStringLiteral(") || '%')"));
    // The IS NOT NULL is needed: a single null in the subquery would make NOT IN unknown for the
    // remaining rows and empty the list.
    if (m_class == u"-2") c.sql(QStringLiteral(" AND EmpNo NOT IN (SELECT EmpNo FROM TAF025 WHERE EmpNo IS NOT NULL)"));
    else if (m_class != u"-1")
        c.sql(QStringLiteral(" AND EmpNo IN (SELECT EmpNo FROM TAF025 WHERE EmpClsNo IN ") + below("TAF026", "EmpClsNo"))
            .value(m_class)
            .sql(QStringLiteral(") || '%'))"));
    return c;
}

void TTAF074_1Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
    datasetMaster.FieldByName(QStringLiteral("AutoVerifyMark")).SetValue(true);
}

// Both datasets take their captions from VAF074, so entry and list name a field alike although the
// master reads TAF074.
void TTAF074_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult || &dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("VAF074"));
}

void TTAF074_1Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The trees rest while a record is edited.
    const bool browsing = state != FormStates::Append && state != FormStates::Edit;
    // A click on a tree would query the list again in the middle of an entry. The pointers are
    // null until the constructor has made the trees.
    if (TreeView) TreeView->setEnabled(browsing);
    if (TreeView1) TreeView1->setEnabled(browsing);
}

} // namespace orvia::modules::organisation
