#include "modules/organisation/duties/TTAX040Form.h"

#include "modules/organisation/KeyTree.h"
#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/classes/TTAX041Form.h"
#include "modules/organisation/duties/TTAX040Rule.h"
#include "modules/organisation/duties/TTAX040_KFrom.h"
#include "modules/organisation/duties/TTDD001Form.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

namespace orvia::modules::organisation {

namespace {
// The duty classes' object: who may keep them sees their action here.
constexpr int DutyClassObject = 1909;
} // namespace

static TBillFormDescriptor describeDuties()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAX040");
    d.Rule = RuleOf<TTAX040Rule>();
    d.BillKind = QStringLiteral("TAX040");
    d.KeyField = d.BillNoField = QStringLiteral("DutyNo");
    d.Master = {QStringLiteral("TAX040"), QStringLiteral("SELECT * FROM TAX040"),
                QStringLiteral("DutyNo,DutyName,DutyCode,DutyClsNo,DutyDescr,WorkCriterion,StopUseState"), QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAX040_01"), QStringLiteral("SELECT * FROM VAX040_01"), {}, QStringLiteral("ListSn")};
    d.Lookups.push_back({QStringLiteral("DutyClsNo"), QStringLiteral("TAX041_1")});
    return d;
}

TTAX040Form::TTAX040Form(QWidget* parent) : TvqBaseCustomizeTableForm(describeDuties(), parent)
{
    setObjectName(QStringLiteral("TAX040Form"));
    setWindowTitle(QStringLiteral("职责编码表"));
    MasterEdit(QStringLiteral("DutyName"), QStringLiteral("职责名称"));
    MasterEdit(QStringLiteral("DutyCode"), QStringLiteral("职责简称"));
    // Leaf classes only: a duty stands in a class without sub-classes.
    MasterLookup(QStringLiteral("DutyClsNo"), QStringLiteral("TAX041_1"), QStringLiteral("职责类别"));
    MasterEdit(QStringLiteral("DutyDescr"), QStringLiteral("职责范围"))->setMaxLength(250);
    MasterEdit(QStringLiteral("WorkCriterion"), QStringLiteral("工作规范"))->setMaxLength(250);
    TConditionPanel conditions(panCondition());
    QNo = conditions.Edit(QStringLiteral("QNo"), QStringLiteral("职责编码:"));
    QName = conditions.Edit(QStringLiteral("QName"), QStringLiteral("职责名称:"));
    QShort = conditions.Edit(QStringLiteral("QShort"), QStringLiteral("职责简称:"));

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral("职责类别导航"));
    TreeView->setMaximumWidth(200);
    FQDW = new QPlainTextEdit(this);
    FQDW->setObjectName(QStringLiteral("FQDW"));
    FQDW->setReadOnly(true);
    FQDW->setMaximumWidth(220);
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) {
        split->insertWidget(0, TreeView);
        split->addWidget(FQDW);
    }
    connect(TreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectClass(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    datasetResult.AfterScroll.add([this](TDataSet&) { showScope(); });

    ActionList()->addAction(QStringLiteral("ActAssign"), QStringLiteral("分配"), 203)->OnExecute = [this](TAction*) { OpenAssignment(); };
    ActionList()->addAction(QStringLiteral("ActTask"), QStringLiteral("任务"))->OnExecute = [this](TAction*) { OpenTasks(); };
    ActionList()->addAction(QStringLiteral("ActTAX041"), QStringLiteral("职责类别编码设置"))->OnExecute = [this](TAction*) { OpenClasses(); };
}

void TTAX040Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    TvqDM* dm = DataModule();
    if (TAction* classes = Action(QStringLiteral("ActTAX041")); classes && dm)
        classes->setVisible(dm->LoginInfo.LoginID == 1 ||
                            (dm->Permission && dm->Permission->RightsOn(DutyClassObject)->hasRight(104)));
}

void TTAX040Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A duty in the chosen class when that class takes duties (has no sub-classes).
    if (const QTreeWidgetItem* node = TreeView->currentItem(); node && node->childCount() == 0 && m_cls != u"-1")
        datasetMaster.FieldByName(QStringLiteral("DutyClsNo")).SetValue(Variant(m_cls));
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
}

void TTAX040Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VAX040_01"));
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TAX040"));
    if (&dataSet == &datasetResult) {
        showScope();
        if (TAction* tasks = Action(QStringLiteral("ActTask"))) tasks->setEnabled(!datasetResult.IsEmpty());
    }
}

void TTAX040Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    fillTree();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

TSqlCondition TTAX040Form::GetQueryCondition() const
{
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{QStringLiteral("DutyNo"), QStringLiteral("="), QStringLiteral("QNo")},
                                                           {QStringLiteral("DutyName"), QStringLiteral("like"), QStringLiteral("QName")},
                                                           {QStringLiteral("DutyCode"), QStringLiteral("like"), QStringLiteral("QShort")}});
    if (m_cls == u"-1" || m_cls.isEmpty()) return c;
    // The class and every class below it, by the whole key inside the path.
    return c.sql(QStringLiteral(" AND DutyClsNo IN (SELECT DutyClsNo FROM TAX041 WHERE NoPath LIKE "))
        .value(Variant(QString(QStringLiteral("%/") + m_cls + QStringLiteral("/%"))))
        .sql(QStringLiteral(")"));
}

void TTAX040Form::SelectClass(const QString& clsNo)
{
    m_cls = clsNo.isEmpty() ? QStringLiteral("-1") : clsNo;
    Query(GetQueryCondition().LiteralText());
}

QString TTAX040Form::SetDutyClass(const QString& clsNo)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || clsNo.isEmpty() || clsNo == u"-1") return QStringLiteral("(no duty)");
    const QString duty = datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) return QStringLiteral("(not in edit)");
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("DutyClsNo")).SetValue(Variant(clsNo));
    Action(QStringLiteral("actPost"))->Execute();
    if (GetFormState() == FormStates::Browse) {
        datasetResult.Locate(QStringLiteral("DutyNo"), Variant(duty));
        return {};
    }
    Action(QStringLiteral("actCancel"))->Execute();
    return QStringLiteral("(not saved)");
}

void TTAX040Form::fillTree()
{
    FillKeyTree(TreeView, DataModule()->DBConn,
                QStringLiteral("SELECT DutyClsNo, DutyClsName, ParentDutyClsNo FROM TAX041 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"),
                QStringLiteral("全部职责类别"));
}

void TTAX040Form::showScope()
{
    if (!FQDW) return;
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return FQDW->clear();
    FQDW->setPlainText(QStringLiteral("职责范围：\n") + datasetResult.FieldByName(QStringLiteral("DutyDescr")).AsString() +
                       QStringLiteral("\n\n工作规范：\n") + datasetResult.FieldByName(QStringLiteral("WorkCriterion")).AsString());
}

void TTAX040Form::runDialog(TForm& dialog)
{
    if (RunDialog) RunDialog(dialog);
    else dialog.ShowModal();
}

void TTAX040Form::OpenAssignment()
{
    TTAX040_KFrom assign(this);
    assign.setWindowFlags(Qt::Dialog);
    assign.setDataModule(DataModule());
    assign.ObjectNo = ObjectNo > 0 ? ObjectNo : DutyObject;
    assign.Initialize();
    runDialog(assign);
    Refresh();
}

void TTAX040Form::OpenTasks()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    TTDD001Form tasks(this);
    tasks.setWindowFlags(Qt::Dialog);
    tasks.setWindowTitle(QStringLiteral("任务列表"));
    tasks.setDataModule(DataModule());
    tasks.InitialDuty = datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    tasks.resize(900, 550);
    tasks.Initialize();
    runDialog(tasks);
}

void TTAX040Form::OpenClasses()
{
    TTAX041Form classes(this);
    classes.setWindowFlags(Qt::Dialog);
    classes.setWindowTitle(QStringLiteral("职责类别设置"));
    classes.setDataModule(DataModule());
    classes.resize(700, 550);
    classes.Initialize();
    runDialog(classes);
    fillTree();
    Refresh();
}

} // namespace orvia::modules::organisation
