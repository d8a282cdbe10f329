/*
 * Shows system and user functions of one form in a single list and edits them in two different
 * ways. The filter hands its value to SetForm, which keeps it in FormOfNewFunctions;
 * GetQueryCondition builds the list's condition from that, and InitNewRecord gives it to new
 * records. SetFormState decides by the row's TypeNo whether an edit is a system function's. Such
 * an edit is detached from the master dataset and ends in renameSystemFunction, while user
 * functions take the base form's way through TTAF150Rule.
 */
#include "modules/reports/userfunctions/TTAF150Form.h"

#include "modules/reports/userfunctions/TTAF150Dialog.h"
#include "modules/reports/userfunctions/TTAF150Rule.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqInputUIControl.h"
#include "platform/ui/DBControls.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::userfunctions {

namespace {

const QString Kind = QStringLiteral("TAF150");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTAF150Form::Describe()
{
    // The record comes from the table TAF150 but the list from the view VAF150_03, which also
    // brings the system functions; FunctionNo joins the two, while the table's own key is ID.
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("FunctionNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAF150"),
                QStringLiteral("FunctionNo,UserDefineName,PrimalExpressions,SysFunctionExpressions,FormNo"), field("ID")};
    d.Result = {QStringLiteral("TAF150RESULT"), QStringLiteral("SELECT * FROM VAF150_03"), {}, field("FunctionNo")};
    d.Rule = RuleOf<TTAF150Rule>();
    return d;
}

TTAF150Form::TTAF150Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF150Form"));
    setWindowTitle(QStringLiteral("函数设置"));
    MasterEdit(field("UserDefineName"), QStringLiteral("定义名称:"));
    MasterEdit(field("PrimalExpressions"), QStringLiteral("函数公式:"));
    // The form is shown but not chosen here: InitNewRecord fills it from FormOfNewFunctions.
    if (QWidget* formNo = MasterLookup(field("FormNo"), QStringLiteral("TAS030_8"), QStringLiteral("所在界面:")))
        formNo->setEnabled(false);
    BtnSetExpressions = new QPushButton(QStringLiteral(".."), this);
    BtnSetExpressions->setObjectName(QStringLiteral("btnSetExpressions"));
    BtnSetExpressions->setToolTip(QStringLiteral("函数公式设置"));
    BtnSetExpressions->setFixedWidth(32);
    connect(BtnSetExpressions, &QPushButton::clicked, this, [this] { SetExpressions(); });
    PrimalExpressionsName = new QLineEdit(this);
    PrimalExpressionsName->setObjectName(QStringLiteral("PrimalExpressionsName"));
    PrimalExpressionsName->setReadOnly(true);
    if (QWidget* edit = MasterControl(field("PrimalExpressions"))) {
        // The button and the translation join the layout that already holds the formula's edit, so
        // they stand directly among the record's fields.
        if (auto* form = qobject_cast<QFormLayout*>(edit->parentWidget() ? edit->parentWidget()->layout() : nullptr)) {
            form->addRow(QString(), BtnSetExpressions);
            form->addRow(QStringLiteral("中文公式:"), PrimalExpressionsName);
        }
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            connect(line, &QLineEdit::textChanged, this, [this] { showTranslation(); });
    }

    auto* panel = new QWidget(panCondition());
    panel->setObjectName(QStringLiteral("panFormFilter"));
    auto* row = new QFormLayout(panel);
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(panCondition()))->addWidget(panel);
    FQFormNo = new TvqLookUpComboBox2(panel);
    FQFormNo->setObjectName(QStringLiteral("FQFormNo"));
    FQFormNo->setDispatchCode(QStringLiteral("TAF201_1"));
    row->addRow(QStringLiteral("单据对象:"), FQFormNo);
    // A new choice reads the list again at once.
    connect(FQFormNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { SetForm(FQFormNo->Value()); });

    m_dialog = new TTAF150Dialog(this);
    // A window of its own, out of sight until ".." shows it (a plain child would be drawn inside the form).
    m_dialog->setWindowFlags(Qt::Window);
    // Attached to the opening itself, so a list opened again under another condition gets its
    // labels and hidden columns again.
    datasetResult.AfterOpen.add([this](TDataSet& list) { labelList(list); });
    // Only user functions are deleted: the action follows the list's row.
    datasetResult.AfterScroll.add([this](TDataSet&) { refreshDelete(); });
}

TTAF150Form::~TTAF150Form() = default;

std::unique_ptr<TRule> TTAF150Form::CreateRule()
{
    return std::make_unique<TTAF150Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF150Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Without a form named by the opener the filter's first form is listed.
    if (FormOfNewFunctions.isEmpty()) FQFormNo->SelectFirstLimitID();
    // Choosing the first entry may already have opened the list through VQOnChange; only a list
    // still closed is opened here. With a form named by the opener this is the call that lists it,
    // and with no form at all it opens an empty list.
    if (!datasetResult.Active()) SetForm(FormOfNewFunctions);
}

void TTAF150Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAF150_03"));
}

void TTAF150Form::labelList(TDataSet& list)
{
    SetDisplayLabels(list, QStringLiteral("VAF150_03"));
    // Hidden but still needed in the dataset: TypeNo drives the sort, the edit mode and the delete
    // action. Field and grid column are hidden separately, and a name that is not found is
    // skipped.
    for (const char* name : {"ID", "TypeNo", "SysFunctionExpressions", "SysFunctionExpressionsName", "FormNo"}) {
        if (TField* f = list.FindField(field(name))) f->SetVisible(false);
        if (TColumn* column = ResultGrid()->Columns().FindColumnByField(field(name))) column->SetVisible(false);
    }
}

void TTAF150Form::SetForm(const QString& formNo)
{
    // Must be set before the read, because GetQueryCondition takes the form from here.
    FormOfNewFunctions = formNo.trimmed();
    ReadListUnderCondition();
    // Puts the system functions (TypeNo 0) before the user functions (TypeNo 1), each group by
    // number.
    if (datasetResult.Active()) datasetResult.SetSort(QStringLiteral("TypeNo ASC,FunctionNo ASC"));
}

TSqlCondition TTAF150Form::GetQueryCondition() const
{
    // The system functions the form's get-data procedures give, and its own user functions; no form, no rows.
    TSqlCondition c;
    // A condition that is never true lets the list open with its columns but without rows.
    if (FormOfNewFunctions.isEmpty())
        return c.sql(QStringLiteral("1 = 2"));
    // AND binds before OR, so TypeNo = 0 restricts only the functions found through the
    // procedures, and the form's own functions come in by FormNo. The outer brackets keep the OR
    // together when further conditions are joined to it. P.FormNo is converted because the form is
    // compared as text.
    c.sql(QStringLiteral("(FunctionNo IN (SELECT S.FunctionNo FROM TAS063 S INNER JOIN TAS064 P ON P.GetDataProcNo = S.GetDataProcNo "
                         "WHERE CONVERT(VARCHAR(20), P.FormNo) = "))
        .value(Variant(FormOfNewFunctions))
        .sql(QStringLiteral(") AND TypeNo = 0 OR FormNo = "))
        .value(Variant(FormOfNewFunctions))
        .sql(QStringLiteral(")"));
    return c;
}

void TTAF150Form::SetFormState(uint8_t state)
{
    // The base goes first, so that the settings below have the last word on the controls.
    TvqBaseCustomizeTableForm::SetFormState(state);
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    const bool userRow = rows && datasetResult.FieldByName(field("TypeNo")).AsInteger() == 1;
    // An edit with an empty list does not count as a system function's, as there is no row to take
    // a name from.
    m_systemEdit = state == FormStates::Edit && rows && !userRow;
    auto* name = qobject_cast<TDBEdit*>(MasterControl(field("UserDefineName")));
    auto* formula = qobject_cast<TDBEdit*>(MasterControl(field("PrimalExpressions")));
    if (m_systemEdit) {
        // A system function has no row of TAF150: its name is edited alone, the rest shows the list's row.
        const auto listed = [&](const char* name) { return datasetResult.FieldByName(field(name)).AsString().trimmed(); };
        if (name) {
            // Without a data field the edit no longer stands for TAF150's record, so it can show
            // the list's name and take a new one that CheckBeforePost sends to TAS063.
            name->setDataField(QString());
            name->setText(listed("UserDefineName"));
            name->setEnabled(true);
            name->setFocus();
        }
        if (formula) {
            formula->setDataField(QString());
            formula->setText(listed("PrimalExpressions"));
            formula->setEnabled(false);
        }
        PrimalExpressionsName->setText(listed("PrimalExpressionsName"));
        BtnSetExpressions->setEnabled(false);
    } else {
        // Ties the controls to their fields again after a system edit; controls that are still
        // bound are left alone.
        if (name && name->DataField().isEmpty()) name->setDataField(field("UserDefineName"));
        if (formula && formula->DataField().isEmpty()) formula->setDataField(field("PrimalExpressions"));
        if (formula) formula->setEnabled(state == FormStates::Append || state == FormStates::Edit);
        BtnSetExpressions->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    }
    // New functions need a form; only user functions are deleted.
    if (TAction* append = Action(QStringLiteral("actAppend")))
        if (state != FormStates::Append && state != FormStates::Edit) append->setEnabled(append->isEnabled() && !FormOfNewFunctions.isEmpty());
    // Comes after the base has set the actions, since the base does not know the kinds of
    // function.
    refreshDelete();
}

// Called on each scroll of the list and each change of state. It touches the action only while
// browsing, so a scroll during an edit cannot enable the delete.
void TTAF150Form::refreshDelete()
{
    const bool userRow = datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("TypeNo")).AsInteger() == 1;
    if (TAction* remove = Action(QStringLiteral("actDelete")); remove && GetFormState() == FormStates::Browse) remove->setEnabled(userRow);
}

// False here does not mean a failed check: for a system function the rename has already been done,
// or refused with a message, and the regular post must not follow.
bool TTAF150Form::CheckBeforePost()
{
    if (!m_systemEdit) return TvqBaseCustomizeTableForm::CheckBeforePost();
    renameSystemFunction();
    return false; // nothing of TAF150 is written
}

void TTAF150Form::renameSystemFunction()
{
    auto* name = qobject_cast<TDBEdit*>(MasterControl(field("UserDefineName")));
    const QString newName = name ? name->text().trimmed() : QString();
    // An empty name leaves the edit open for another try.
    if (newName.isEmpty()) {
        messageBox(this, QStringLiteral("用户定义函数的用户定义名称不能为空！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The name is kept once per function number, so every form offering it shows the new one.
    const QString number = datasetResult.FieldByName(field("FunctionNo")).AsString().trimmed();
    bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAS063 SET UserDefineName = :N WHERE FunctionNo = :F"),
                   {{QStringLiteral("N"), Variant(newName)}, {QStringLiteral("F"), Variant(number)}});
    // The new name is already in TAS063, so an edit still open on the master is dropped, not
    // posted.
    if (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert) datasetMaster.Cancel();
    SetState(FormStates::Browse);
    ReadListUnderCondition(Variant(number));
    if (datasetResult.Active()) datasetResult.SetSort(QStringLiteral("TypeNo ASC,FunctionNo ASC"));
    // The dialog's copy of the functions also serves showTranslation, which would otherwise go on
    // using the old name.
    m_dialog->ReloadFunctions(DataModule()->DBConn);
}

void TTAF150Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Without this form a new record could not get a formula from the dialog, as SetExpressions
    // refuses a record without one.
    if (!FormOfNewFunctions.isEmpty()) datasetMaster.FieldByName(field("FormNo")).SetValue(Variant(FormOfNewFunctions));
}

void TTAF150Form::showTranslation()
{
    if (!datasetMaster.Active()) return;
    const QString formula = TUserFunctionGraph::Normalize(datasetMaster.FieldByName(field("PrimalExpressions")).AsString());
    const QString form = datasetMaster.FieldByName(field("FormNo")).AsString().trimmed();
    // Names are looked up per form, so a record without a form shows its normalised formula
    // untranslated.
    PrimalExpressionsName->setText(form.isEmpty() ? formula : m_dialog->Functions().TranslateExpression(form, formula));
}

void TTAF150Form::SetExpressions()
{
    const QString form = datasetMaster.Active() ? datasetMaster.FieldByName(field("FormNo")).AsString().trimmed() : QString();
    if (form.isEmpty()) {
        messageBox(this, QStringLiteral("请选择函数所在界面。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_dialog->setDataModule(DataModule());
    // Read anew at each opening, and before LoadFunction, which builds the offered list from it;
    // functions saved in the meantime are thus included.
    m_dialog->ReloadFunctions(DataModule()->DBConn);
    m_dialog->LoadFunction(form, datasetMaster.FieldByName(field("FunctionNo")).AsString(),
                           datasetMaster.FieldByName(field("PrimalExpressions")).AsString());
    if (m_dialog->ShowModal() != mrOk) return;
    // A field takes a value only in an edit state. A cancelled dialog has returned before this
    // point, so it does not start an edit.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("PrimalExpressions")).SetValue(Variant(m_dialog->GetExpression()));
}

} // namespace orvia::modules::userfunctions
