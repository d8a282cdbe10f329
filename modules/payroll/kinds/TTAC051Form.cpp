/*
 * Maintains the income kinds: a list read from VAC051 and a master record of TAC051 edited in the
 * panel. Describe gives the base form its tables, lookups and rule, and the rule checks each
 * record before it is saved or deleted. Formulas take a separate path: setCalc works on the
 * current row of the list, gets the text from askFormula, lets SetIncomeKindFormula write it to
 * the table and then refreshes the list.
 */
#include "modules/payroll/kinds/TTAC051Form.h"

#include "modules/payroll/common/KindOrder.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/formula/TExpression.h"
#include "modules/payroll/kinds/TVQExpressionSetForm.h"
#include "modules/payroll/kinds/IncomeKindFormula.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLabel>
#include "platform/ui/MessageBox.h"

#include <QDialog>

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TAC051");

QString field(const char* name) { return QString::fromLatin1(name); }

// Refuses a save or delete by raising EDatabaseError before the base rule's BeforeSave is reached.
// The checks run in order, so the user sees the first reason only.
class TTAC051Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("IncomeKindNo"); }

protected:
    TDataSet& record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    QString text(const char* name) const { return record().FieldByName(field(name)).AsString().trimmed(); }
    bool empty(const QString& sqlText, const bills::SqlArgs& args) const { return bills::openRows(*Connection(), sqlText, args)->IsEmpty(); }

    void BeforeSave() override
    {
        // A delete needs none of the field checks below, so this branch ends with its own call of
        // the base rule and returns.
        if (SaveMode == SaveModes::Delete) {
            if (record().FieldByName(field("SysMark")).AsBoolean()) throw EDatabaseError(QStringLiteral("系统定义的收入种类不允许删除！"));
            // In the batch, before the row goes: a kind in use stays.
            bills::callProcedure(*Connection(), QStringLiteral("CheckPayrollRecord;1"),
                                 {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(text("IncomeKindNo"))},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
            TDescribedRule::BeforeSave();
            return;
        }
        // Tested for Modify only; a new record gets SysMark false in InitNewRecord.
        if (SaveMode == SaveModes::Modify && record().FieldByName(field("SysMark")).AsBoolean())
            throw EDatabaseError(QStringLiteral("系统定义的收入种类不允许修改！"));
        checks::CheckRequiredFields(record(), QStringLiteral("IncomeKindName,IncomeKindCode,Sn"));
        const QString name = text("IncomeKindName"), no = text("IncomeKindNo");
        if (name.contains(u'(') || name.contains(u')')) throw EDatabaseError(QStringLiteral("收入种类名称不能包含\"(\"或\")\"符号!"));
        // A kind is itself an item for formulas, so its own key is left out: saving kind 12 under
        // its present name skips "GZ12S" and passes. Without that, every later save would collide
        // with itself.
        if (!empty(QStringLiteral("SELECT KeyField FROM IVAC051_1 WHERE DisplayField = :Name AND KeyField <> :Key AND ParentKeyField <> ''"),
                   {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("Key"), Variant(QStringLiteral("GZ") + no + u'S')}}))
            throw EDatabaseError(QStringLiteral("收入种类名称不能和计算公式里面的项目名称重复!"));
        if (!empty(QStringLiteral("SELECT TOP 1 ID FROM TAC051 WHERE IncomeKindName = :Name AND IncomeKindNo <> :No"),
                   {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("No"), Variant(no)}}))
            throw EDatabaseError(QStringLiteral("收入种类名称不能重复！"));
        // One of the two may be empty. As both being empty is refused first, the equality test
        // after it catches only two filled, identical kinds.
        const QString plus = text("PaymentKindNo"), minus = text("MinusPaymentKindNo");
        if (plus.isEmpty() && minus.isEmpty()) throw EDatabaseError(QStringLiteral("“增加支付种类”和“冲减支付种类”不能同时为空！"));
        if (plus == minus) throw EDatabaseError(QStringLiteral("“增加支付种类”和“冲减支付种类”不能相同！"));
        // Only payment kind "1" carries the tax.
        if (plus != u"1" && minus != u"1") {
            // A data set in browse state takes no values, so it is put into edit first. With "2"
            // and an empty second kind the mark is forced to false; with "1" on either side the
            // user's choice stays.
            if (record().State() == dsBrowse) record().Edit();
            record().FieldByName(field("IfRatepaying")).SetValue(Variant(false));
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC051Form::Describe()
{
    // Records are keyed by ID, while IncomeKindNo is the number users and other tables refer to.
    // CalcExpressions and PrimalExpressions are master fields too, although SetIncomeKindFormula
    // writes them directly.
    TBillFormDescriptor d;
    d.BillKind = QString();
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("IncomeKindNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC051"),
                QStringLiteral("IncomeKindNo,IncomeKindName,PaymentKindNo,MinusPaymentKindNo,IncomeKindCode,EmpCostMark,IfRatepaying,StopUseState,Sn,"
                               "CalcExpressions,PrimalExpressions,SysMark"),
                field("ID")};
    d.Result = {field("VAC051"), QStringLiteral("SELECT * FROM VAC051"), {}, field("Sn")};
    d.Lookups = {{field("PaymentKindNo"), field("TAC050")}, {field("MinusPaymentKindNo"), field("TAC050")},
                 {field("EmpCostMark"), field("TAC051_EmpCostMark")}};
    d.Rule = RuleOf<TTAC051Rule>();
    return d;
}

TTAC051Form::TTAC051Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC051Form"));
    setWindowTitle(QStringLiteral("收入种类设置"));
    MasterEdit(field("IncomeKindName"), QStringLiteral("收入名称:"));
    MasterEdit(field("IncomeKindCode"), QStringLiteral("收入助记码:"));
    MasterLookup(field("PaymentKindNo"), field("TAC050"), QStringLiteral("增加支付种类:"));
    MasterLookup(field("MinusPaymentKindNo"), field("TAC050"), QStringLiteral("减少支付种类:"));
    MasterLookup(field("EmpCostMark"), field("TAC051_EmpCostMark"), QStringLiteral("人工成本:"));
    // Only a kind paid through payment kind "1" is taxed; the rule clears the mark of any other.
    auto* taxable = taxable_ = new TDBCheckBox(QString(), panSingleTable());
    taxable->setObjectName(QStringLiteral("IfRatepaying"));
    taxable->setDataSource(DataSourceMaster());
    taxable->setDataField(field("IfRatepaying"));
    // The box joins the panel's rows only if the panel is laid out as a form; the caption is a
    // label of its own because the box was made without text.
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(new QLabel(QStringLiteral("是否应税:"), panSingleTable()), taxable);
    ActSetCalc = ActionList()->addAction(QStringLiteral("ActSetCalc"), QStringLiteral("设置公式"));
    ActSetCalc->OnExecute = [this](TAction*) { setCalc(); };
    ActSetSn = ActionList()->addAction(QStringLiteral("ActSetSn"), QStringLiteral("排序"));
    // The kinds are handed over as ID and Name in their present Sn order, together with the table
    // and key field they belong to.
    ActSetSn->OnExecute = [this](TAction*) {
        OrderKinds(*this, QStringLiteral("收入种类排序"), QStringLiteral("SELECT IncomeKindNo AS ID, IncomeKindName AS Name FROM TAC051 ORDER BY Sn"), QStringLiteral("TAC051"), QStringLiteral("IncomeKindNo"), RunSort);
    };
}

void TTAC051Form::FormShow()
{
    // The base form comes first; the query below runs only if it has not already opened the list.
    TvqBaseCustomizeTableForm::FormShow();
    // The list is short: it shows every row at once.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC051Form::InitNewRecord()
{
    // The base goes first so that the defaults below are set on the record it has prepared.
    TvqBaseCustomizeTableForm::InitNewRecord();
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("EmpCostMark", Variant(1));
    set("IfRatepaying", Variant(true));
    set("StopUseState", Variant(true));
    set("SysMark", Variant(false));
    // A new kind goes to the end of the order: a highest SN of 7 gives 8, and an empty table gives
    // 0 + 1 = 1.
    auto next = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ISNULL(MAX(SN),0)+1 AS SN FROM TAC051"));
    set("Sn", Variant(next->FieldByName(field("SN")).AsInteger()));
    // The defaults are set before the box reads the new record: it shows them now.
    if (taxable_) taxable_->setChecked(datasetMaster.FieldByName(field("IfRatepaying")).AsBoolean());
}

void TTAC051Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // Called for each data set opened. The list is told apart by its address and takes the labels
    // of VAC051; any other takes those of TAC051.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VAC051") : Kind);
}

void TTAC051Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    // Setting a formula updates the table directly, past the record in the panel, so it is
    // disabled while a record is being added or edited.
    if (ActSetCalc) ActSetCalc->setEnabled(GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit);
}

// Returns the display text of the formula, or nullopt when the editor was not accepted. An empty
// string is a real answer and clears the formula. EditFormula, when set, replaces the editor
// window and receives the stored form turned into display text; RunEditor replaces only the modal
// run.
std::optional<QString> TTAC051Form::askFormula(const QString& code, const QString& stored)
{
    if (EditFormula) {
        TExpression expression;
        LoadFormulaItems(DataModule()->DBConn, expression);
        expression.SetExpression(stored);
        return EditFormula(expression.DisplayExpression());
    }
    // Made on first use and kept for later calls; Start gives it the kind and formula at hand each
    // time. The form is its parent and deletes it.
    if (!editor_) editor_ = new TVQExpressionSetForm(DataModule()->DBConn, this);
    editor_->Start(code, stored);
    if ((RunEditor ? RunEditor(*editor_) : editor_->exec()) != QDialog::Accepted) return std::nullopt;
    return editor_->DisplayFormula();
}

void TTAC051Form::setCalc()
{
    // The number stays empty when the list is closed or has no rows, so one test covers both.
    const QString no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("IncomeKindNo")).AsString().trimmed() : QString();
    if (no.isEmpty()) {
        MessageBox(this, QStringLiteral("没有收入种类，无法设置公式！"), QStringLiteral("提示"), MB_OK);
        return;
    }
    const std::optional<QString> typed = askFormula(QStringLiteral("GZ%1S").arg(no), datasetResult.FieldByName(field("CalcExpressions")).AsString());
    // Only nullopt stops here; an empty text goes on and clears the formula.
    if (!typed) return;
    try {
        // Every refusal, such as an illegal formula or a cycle, arrives as an exception whose text
        // is shown to the user.
        SetIncomeKindFormula(DataModule()->DBConn, no, *typed);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("设置失败！\n\r") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK);
    }
    // Runs after a failure as well, so the list shows what the table holds now. The action is
    // looked up by name and skipped if the form has none.
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) refresh->Execute();
}

} // namespace orvia::modules::payroll
