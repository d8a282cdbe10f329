/*
 * Supplies what the batch base needs for particular tables: a select holding the mark and the
 * class path NoPath, the conditions that split its rows over the two lists, and the captions. Two
 * intermediate classes keep the mark's column name and put it into the select, so a form under
 * them chooses its mark by a constructor argument. The base's filter reads NoPath from these rows,
 * so a new select must deliver it too. The inspection form works differently: it starts in editing
 * and closes on Cancel or a finished OK.
 */
#include "modules/products/marks/TSetBatchMarkForms.h"

#include "platform/ui/Action.h"

#include <QLabel>
#include <QLineEdit>
#include <QBoxLayout>
#include <QTreeWidget>

namespace orvia::modules::products {

TTAF075SetPlanMarkForm::TTAF075SetPlanMarkForm(QWidget* parent) : TSetBatchMarkFrom(parent)
{
    setObjectName(QStringLiteral("TAF075SetPlanMarkForm"));
    setWindowTitle(QStringLiteral("设置商品品类计划性标识"));
    SetTitles(QStringLiteral("计划性"), QStringLiteral("非计划性"));
    MarkKind = QStringLiteral("TAF075");
}

QString TTAF075SetPlanMarkForm::GetSourceSQL()
{
    return QStringLiteral("select TAF075.BrdClsNo,TAF075.BrdClsName,TAF075.BrdClsCode, TAF075.ListSn,ISNULL(PlanMark,0) AS PlanMark,"
                          "TAF067.NoPath from TAF075 Left Outer join TAF067 on taf075.ClsNo  = TAF067.ClsNo ");
}

TProductBatchMarkForm::TProductBatchMarkForm(QString mark, QWidget* parent) : TSetBatchMarkFrom(parent), m_mark(std::move(mark))
{
    MarkKind = QStringLiteral("TAF068");
}

// The mark's name is pasted in as SQL text, so it must be a plain column name: CheckMark gives
// ISNULL(TAF068.CheckMark,0) AS CheckMark, and a null mark reads as 0. The outer left join keeps
// products without a class path; their NoPath is null.
QString TProductBatchMarkForm::GetSourceSQL()
{
    // A product reaches its class path through its category.
    return QStringLiteral("select taf068.ListSn,ISNULL(TAF068.%1,0) AS %1,PrdCode,PrdWithinNo,PrdNm,NoPath from taf068 Left outer join "
                          "(select TAF075.BrdClsNo,TAF067.NoPath from taf067 Left Outer join TAF075 on taf075.ClsNo  = TAF067.ClsNo ) "
                          "as TAF067 on TAF068.BrdClsNo = TAF067.BrdClsNo where TAF068.StopUseState = 1 ")
        .arg(m_mark);
}

// Copied into m_addMode during construction, so a later change does not reach a form already made.
bool TTAF068SetInDepotMarkFrom::InspectionAddMode = false;

TTAF068SetInDepotMarkFrom::TTAF068SetInDepotMarkFrom(QWidget* parent)
    : TProductBatchMarkForm(QStringLiteral("CheckMark"), parent), m_addMode(InspectionAddMode)
{
    setObjectName(QStringLiteral("TAF068SetInDepotMarkFrom"));
    setWindowTitle(QStringLiteral("设置入库检验标识"));
    SetTitles(QStringLiteral("待选择商品"), QStringLiteral("已选择商品"));
    // Below the lists, the left list's name edit alone.
    auto* client = static_cast<QBoxLayout*>(ClientArea()->layout());
    client->removeWidget(PanelFilter);
    // The count is taken after the removal: with three items left, index 2 puts the panel before
    // the last one.
    client->insertWidget(client->count() - 1, PanelFilter);
    QSelName->hide();
    findChild<QLabel*>(QStringLiteral("labQSelName"))->hide();
    // Only OK and Cancel.
    for (const char* name : {"btnActEdit", "btnActClose"})
        if (QWidget* b = findChild<QWidget*>(QString::fromLatin1(name))) b->hide();
}

QString TTAF068SetInDepotMarkFrom::GetCandidateWhere()
{
    return m_addMode ? QStringLiteral("CheckMark = 0 ") : QStringLiteral("CheckMark = 1 ");
}

void TTAF068SetInDepotMarkFrom::AddTreeNodes(QTreeWidgetItem* root)
{
    // The key must equal Unclassified in the base, whose filter then lets through the rows with an
    // empty NoPath.
    auto* none = new QTreeWidgetItem(root, {QStringLiteral("WFL 未分类")});
    none->setData(0, KeyRole, QStringLiteral("-2"));
}

void TTAF068SetInDepotMarkFrom::ActCancelExecute() { close(); }

void TTAF068SetInDepotMarkFrom::ActOkExecute()
{
    TProductBatchMarkForm::ActOkExecute();
    // Still editing: the large save was not confirmed.
    if (Mode != 0) return;
    SetEditMode(1);
    Label4->setText(QStringLiteral("记录数:"));
    close();
}

TTAF068SetListNoManageMarkForm::TTAF068SetListNoManageMarkForm(QWidget* parent)
    : TProductBatchMarkForm(QStringLiteral("ListNoManageMark"), parent)
{
    setObjectName(QStringLiteral("TAF068SetListNoManageMarkForm"));
    setWindowTitle(QStringLiteral("设置序列号管理"));
    SetTitles(QStringLiteral("序列号管理"), QStringLiteral("非序列号管理"));
}

TClassBatchMarkForm::TClassBatchMarkForm(QString mark, QWidget* parent) : TSetBatchMarkFrom(parent), m_mark(std::move(mark)) {}

// Nulls must be kept out of the subquery: one null in a NOT IN list makes the test true for no
// row. If class 2 lies under 1 and a stopped class 3 under 2, the subquery gives 1 alone, so 2 is
// listed as a leaf.
QString TClassBatchMarkForm::GetSourceSQL()
{
    return QStringLiteral("SELECT ListSn,ClsNo,ClsCd,ClsName,NoPath,StopUseState,ISNULL(%1,0) AS %1 FROM TAF067 WHERE StopUseState = 1 "
                          "AND ClsNo NOT IN (SELECT DISTINCT ParentClsNo FROM TAF067 WHERE StopUseState = 1 AND ParentClsNo IS NOT NULL)")
        .arg(m_mark);
}

TTAF067SetBusinessClsMarkFrom::TTAF067SetBusinessClsMarkFrom(QWidget* parent)
    : TClassBatchMarkForm(QStringLiteral("BChanceClsMark"), parent)
{
    setObjectName(QStringLiteral("TAF067SetBusinessClsMarkFrom"));
    MarkKind = QStringLiteral("TAF067");
}

void TTAF067SetBusinessClsMarkFrom::FormShow()
{
    TClassBatchMarkForm::FormShow();
    // Read at show time, so the opener can set it between making and showing the form.
    ToolBar->setVisible(ShowToolBar == 1);
}

TTAF067SetServiceEquipmentMarkFrom::TTAF067SetServiceEquipmentMarkFrom(QWidget* parent)
    : TClassBatchMarkForm(QStringLiteral("ServiceEquipmentMark"), parent)
{
    setObjectName(QStringLiteral("TAF067SetServiceEquipmentMarkFrom"));
    SetTitles(QStringLiteral("服务设备类别"), QStringLiteral("非服务设备类别"));
    MarkKind = QStringLiteral("TAF067_4");
    AddActionList(ActionList1);
}

void TTAF067SetServiceEquipmentMarkFrom::FormShow()
{
    TClassBatchMarkForm::FormShow();
    ToolBar->hide();
}

} // namespace orvia::modules::products
