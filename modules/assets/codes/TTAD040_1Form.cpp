/*
 * Lists the equipment codes from VAD040 and edits them in TAD040. The list row decides what is
 * allowed: a code that is also an asset is turned away from editing and deleting, and one with
 * registered units from deleting and stopping. A save first sets the method to "4" and then passes
 * through TTAD040Rule; starting and stopping switch that rule's checks off for their duration.
 * Moving ticked codes to another type bypasses the rule, updating the table directly in one
 * transaction before the list is read again.
 */
#include "modules/assets/codes/TTAD040_1Form.h"

#include "framework/common/TextSearchConditions.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "modules/assets/codes/TTAD040Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
const QString Unsorted = QStringLiteral("-99999");

} // namespace

TBillFormDescriptor TTAD040_1Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAD040");
    d.BillKind = QStringLiteral("TAD040_1");
    d.KeyField = d.BillNoField = field("EquipmentNo");
    // Life and residual rate belong to the asset side: an equipment code leaves them as stored.
    d.Master = {QStringLiteral("TAD040"), QStringLiteral("SELECT * FROM TAD040"),
                QStringLiteral("EquipmentNo,EquipmentName,EquipmentCode,StopUseState,BankrollMark,BankrollTypeNo,EquipmentMark,NowSn,SnDigit,"
                               "BankrollEquipmentNoPrefix,DepreciMeansID"),
                field("ID")};
    // The fixed EquipmentMark = 1 belongs to the list statement itself, so it holds for whatever
    // condition the query panel adds.
    d.Result = {QStringLiteral("TAD040RESULT"), QStringLiteral("SELECT * FROM VAD040 WHERE EquipmentMark = 1"), {}, field("ID")};
    return d;
}

TTAD040_1Form::TTAD040_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD040_1Form"));
    setWindowTitle(QStringLiteral("设备编码设置"));
    MasterEdit(field("EquipmentName"), QStringLiteral("设备名称:"));
    MasterEdit(field("EquipmentCode"), QStringLiteral("设备助记码:"));
    MasterLookup(field("BankrollTypeNo"), QStringLiteral("TAC042_2"), QStringLiteral("设备类型:"));
    MasterEdit(field("BankrollEquipmentNoPrefix"), QStringLiteral("编号前缀:"));
    MasterEdit(field("SnDigit"), QStringLiteral("序号位数:"));

    TConditionRows query = QueryPanelRows();
    QName = query.Edit("QName", "设备名称:");
    QCode = query.Edit("QCode", "设备助记码:");
    QEquipmentMark = query.Choice("QEquipmentMark", "设备标识:", {{"全部", ""}, {"是", "1"}, {"否", "0"}});
    QBankrollMark = query.Choice("QBankrollMark", "资产标识:", {{"全部", ""}, {"是", "1"}, {"否", "0"}});

    // The extra controls join the row of the count label; without that label they become children
    // of the form and are put in no layout.
    QWidget* strip = LabCount() ? LabCount()->parentWidget() : nullptr;
    chkBankroll = new QCheckBox(QStringLiteral("显示资产"), strip ? strip : this);
    chkBankroll->setObjectName(QStringLiteral("chkBankroll"));
    chkBankroll->setChecked(true);
    auto* adjust = new QToolButton(strip ? strip : this);
    adjust->setObjectName(QStringLiteral("btnSetTypeNo"));
    adjust->setText(QStringLiteral("类型调整"));
    if (strip && strip->layout()) {
        strip->layout()->addWidget(adjust);
        strip->layout()->addWidget(chkBankroll);
    }
    // Connected after setChecked(true), so ticking the box during construction does not start a
    // read.
    connect(chkBankroll, &QCheckBox::toggled, this, [this] { ReadListUnderCondition(); });
    connect(adjust, &QToolButton::clicked, this, [this] { ActSetTypeNoExecute(); });
}

// SetStartUse and SetStopUse cast GetRule() to TTAD040Rule without a test, so the rule made here
// must stay of that type.
std::unique_ptr<TRule> TTAD040_1Form::CreateRule()
{
    return std::make_unique<TTAD040Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAD040_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list that is already open keeps its rows and condition when the form is shown again;
    // otherwise the first showing loads the whole list.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Starts from 1=1 so that every later part can begin with AND. With no text typed, 资产标识 at 否 and
// the box ticked, the result is "1=1 AND (BankrollMark = 0 OR BankrollMark IS NULL)".
TSqlCondition TTAD040_1Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // The typed text is passed as a value; the ESCAPE clause lets a backslash in the pattern mark
    // the next character as literal.
    for (auto [edit, column] : {std::pair{QName, "EquipmentName"}, {QCode, "EquipmentCode"}})
        if (const QString typed = edit->text().trimmed(); !typed.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    for (auto [box, column] : {std::pair{QEquipmentMark, "EquipmentMark"}, {QBankrollMark, "BankrollMark"}}) {
        // Index 0, 全部, adds nothing. A null mark counts as 否, hence the separate test for it at
        // index 2.
        if (box->currentIndex() == 1) c.sql(QStringLiteral(" AND %1 = 1").arg(QLatin1String(column)));
        else if (box->currentIndex() == 2) c.sql(QStringLiteral(" AND (%1 = 0 OR %1 IS NULL)").arg(QLatin1String(column)));
    }
    // This adds to the 资产标识 choice instead of replacing it: 是 with the box unticked asks for both
    // states at once and finds no rows.
    if (chkBankroll && !chkBankroll->isChecked()) c.sql(QStringLiteral(" AND (BankrollMark = 0 OR BankrollMark IS NULL)"));
    return c;
}

// The equipment mark set here meets the rule's demand that at least one of the two marks be on.
// StopUseState starts true, the same value the type query further down requires of a usable type.
void TTAD040_1Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("DepreciMeansID")).SetValue(Variant(QStringLiteral("4")));
    for (const auto& [name, value] : {std::pair{"BankrollMark", false}, {"EquipmentMark", true}, {"StopUseState", true}})
        datasetMaster.FieldByName(field(name)).SetValue(Variant(value));
    datasetMaster.FieldByName(field("NowSn")).SetValue(Variant(0));
}

// Judges the current list row, not the master record. With no list or no row it returns false and
// the caller goes on. The argument is the UTF-8 verb put into the message.
bool TTAD040_1Form::RefuseAssetCode(const char* what)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !datasetResult.FieldByName(field("BankrollMark")).AsBoolean()) return false;
    MessageBox(GetMessageParent(), QStringLiteral("该设备同时属于资产，请到固定资产编码设置中%1！").arg(QString::fromUtf8(what)),
               QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TTAD040_1Form::CurrentReferenced() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    return TTAD040Rule::HasUnits(DataModule()->DBConn, datasetResult.FieldByName(field("EquipmentNo")).AsString().trimmed());
}

void TTAD040_1Form::ShowReferenced()
{
    MessageBox(GetMessageParent(), QStringLiteral("该设备已被设备登记单引用，不能删除或停用！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTAD040_1Form::DoAppend()
{
    TvqBaseCustomizeTableForm::DoAppend();
    // An earlier edit of a referenced code may have left the prefix closed, so a new code opens it
    // again.
    if (QWidget* prefix = MasterControl(field("BankrollEquipmentNoPrefix"))) prefix->setEnabled(true);
}

void TTAD040_1Form::DoEdit()
{
    if (RefuseAssetCode("修改")) return;
    const bool referenced = CurrentReferenced();
    TvqBaseCustomizeTableForm::DoEdit();
    // Set after the inherited edit so that this choice has the last word. The rule also refuses a
    // changed prefix on saving; closing the control spares the user that refusal.
    if (QWidget* prefix = MasterControl(field("BankrollEquipmentNoPrefix"))) prefix->setEnabled(!referenced);
}

// Returning false stops the deletion. The asset test comes first, so a code that is both an asset
// and referenced gets only the message pointing to the asset form.
bool TTAD040_1Form::FormDeleteBefore()
{
    if (RefuseAssetCode("删除")) return false;
    if (CurrentReferenced()) {
        ShowReferenced();
        return false;
    }
    return TvqBaseCustomizeTableForm::FormDeleteBefore();
}

void TTAD040_1Form::DoPost()
{
    // A code kept here is never depreciated, whatever it said before.
    if (datasetMaster.Active() && (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit)) {
        // A record still in browse must enter edit before a field can be set.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("DepreciMeansID")).SetValue(Variant(QStringLiteral("4")));
    }
    TvqBaseCustomizeTableForm::DoPost();
}

void TTAD040_1Form::SetStartUse()
{
    auto* rule = static_cast<TTAD040Rule*>(GetRule());
    if (rule) rule->SkipChecks = true;
    // The guard clears the flag even when the inherited call throws; otherwise the next ordinary
    // save through the same rule would go unchecked.
    const auto cleared = qScopeGuard([rule] {
        if (rule) rule->SkipChecks = false;
    });
    TvqBaseCustomizeTableForm::SetStartUse();
}

void TTAD040_1Form::SetStopUse()
{
    // Has to be asked here, because the rule's checks are switched off below and contain no test
    // for stopping.
    if (CurrentReferenced()) {
        ShowReferenced();
        return;
    }
    auto* rule = static_cast<TTAD040Rule*>(GetRule());
    if (rule) rule->SkipChecks = true;
    const auto cleared = qScopeGuard([rule] {
        if (rule) rule->SkipChecks = false;
    });
    TvqBaseCustomizeTableForm::SetStopUse();
}

bool TTAD040_1Form::ApplyTypeAdjust(const QString& typeNo, const QString& typeName)
{
    QStringList ticked;
    if (RowSelect()) RowSelect()->GetSelectedList(ticked);
    if (ticked.isEmpty()) {
        MessageBox(GetMessageParent(), QStringLiteral("请勾选记录，再调整类型！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The second button, No, is the default, so pressing Enter by reflex moves nothing.
    if (MessageBox(GetMessageParent(), QStringLiteral("您确定要将选择的设备调整到“%1”节点下吗？").arg(typeName), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2)
        != IDYES)
        return false;
    TADOConnection& connection = DataModule()->DBConn;
    TADOTransaction transaction(connection);
    // 待分类 is a key of the screen only; in the table a code without a type has a null type number.
    const Variant type = typeNo == Unsorted ? Variant() : Variant(typeNo);
    // The EquipmentMark test leaves a ticked code that is no longer equipment unchanged, without a
    // message. The commit follows the loop, so the moves take effect together.
    for (const QString& no : ticked)
        bills::execute(connection, QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = :Type WHERE EquipmentNo = :No AND EquipmentMark = 1"),
                       {{QStringLiteral("Type"), type}, {QStringLiteral("No"), Variant(no)}});
    transaction.commit();
    // Sent after the commit, so whoever reads the codes again in answer finds the new types.
    NotifyCodesChanged();
    ReadListUnderCondition();
    return true;
}

void TTAD040_1Form::ActSetTypeNoExecute()
{
    if (!RowSelect() || RowSelect()->SelectedCount() == 0) {
        // Called only for its message: with nothing ticked it returns before the type arguments
        // are used.
        ApplyTypeAdjust(QString(), QString());
        return;
    }
    QDialog window(this);
    window.setObjectName(QStringLiteral("TypeAdjustDialog"));
    window.setWindowTitle(QStringLiteral("设备类型设置窗"));
    auto* layout = new QVBoxLayout(&window);
    auto* types = new QComboBox(&window);
    types->setObjectName(QStringLiteral("cbxType"));
    // Added first, so it is the choice the window opens with.
    types->addItem(QStringLiteral("待分类"), Unsorted);
    // Only leaf types take codes.
    auto leaves = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT T.BankrollTypeNo, T.BankrollTypeName FROM TAC042 T WHERE T.StopUseState = 1 AND NOT EXISTS "
                                                 "(SELECT 1 FROM TAC042 C WHERE C.ParentTypeNo = T.BankrollTypeNo) ORDER BY T.Sn, T.NoPath"));
    // The name is shown and the type number kept as item data, which is what ApplyTypeAdjust
    // receives.
    for (leaves->First(); !leaves->Eof(); leaves->Next()) types->addItem(leaves->Fields(1).AsString(), leaves->Fields(0).AsString());
    layout->addWidget(types);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    // The window closes only after a completed move; when the operator declines the confirmation
    // it stays open for another choice.
    connect(buttons, &QDialogButtonBox::accepted, &window, [&] {
        if (ApplyTypeAdjust(types->currentData().toString(), types->currentText())) window.accept();
    });
    // Whichever way it runs, the window must be finished on return, since it and the variables its
    // handlers refer to are local.
    if (runTypeAdjustDialog) runTypeAdjustDialog(window);
    else window.exec();
}

} // namespace orvia::modules::assets
