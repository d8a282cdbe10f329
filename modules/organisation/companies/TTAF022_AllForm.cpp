/*
 * Opens and cancels the business areas of a company from one list, singly or in a batch, and sets
 * its tax rate and costing method. The table in Areas() drives the columns, actions and checks,
 * and setUpAreas narrows it to the areas in use, kept in m_available. A change reads the current
 * company from the result list, reloads the bill, edits and posts the master row, and lets
 * TTAF022Rule save just the changed columns. The rule's CheckKind rests at "StartAccount"; saves
 * that need no date clear it and set it back.
 */
#include "modules/organisation/companies/TTAF022_AllForm.h"

#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/companies/TOpeningDateForm.h"
#include "modules/organisation/companies/TTAF022Rule.h"
#include "framework/controls/TMenuOnHover.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QPushButton>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {

// What a full save of the master writes. The changes made in this form go through SaveColumns,
// which replaces the list by the few columns concerned for that one save.
const char* const WrittenColumns = "ComNo,ComNm,ComCode,ChsCode,StopUseState,AutoVerifyMark,StartAccountDt,CostCalcMeansNo,AutoVoucherMark,"
                                   "Taxrate,MoneyStartAccountDt,CAStartAccountDt,TotalStartAccountDt,BankrollStartAccountDt,"
                                   "PayoutStartAccountDt,ProduceStartAccountDt";
// These are index values of TOpeningArea, not positions in the vector: Assets is 8 and stands
// last, at position 7.
constexpr int Business = 3, CurrentAccounts = 4, Ledger = 5, Assets = 8;
// The batch dialog's boxes in their order.
constexpr int BatchOrder[] = {3, 1, 2, 5, 6, 4, 8};

TBillFormDescriptor describeCentral()
{
    // The master is edited on the table TAF022 while the list reads the view VAF022, so a saved
    // change shows in the list only after a refresh.
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TAF022_All");
    d.KeyField = d.BillNoField = QStringLiteral("ComNo");
    d.Master = {QStringLiteral("TAF022"), QStringLiteral("SELECT * FROM TAF022"), QString::fromLatin1(WrittenColumns), QStringLiteral("ComCode")};
    d.Result = {QStringLiteral("VAF022"), QStringLiteral("SELECT * FROM VAF022"), {}, QStringLiteral("ComCode")};
    return d;
}

// The date of one area, asked in a small dialog of its own.
bool askDate(QWidget* parent, const QString& caption, QDate& day)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("开账设置"));
    auto* form = new QFormLayout(&dialog);
    auto* edit = new TDateEdit(&dialog);
    // An invalid day stands for "no date yet" and leaves the edit empty.
    edit->setValue(day.isValid() ? Variant(DateTime::fromDate(day.year(), day.month(), day.day())) : Variant());
    form->addRow(caption, edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // OK with an empty edit counts as cancelled, and day keeps the value it came with.
    if (dialog.exec() != QDialog::Accepted || edit->isEmpty()) return false;
    day = edit->date();
    return true;
}

} // namespace

const std::vector<TOpeningArea>& TTAF022_AllForm::Areas()
{
    // Built once and kept for the life of the program, since m_available holds pointers into it
    // and areas are compared by address. A null mode means an area without opening actions. For
    // kinds, null means not on offer, empty text means asked through an object instead, and
    // several kinds are already joined by quotes and a comma, as in TAF068','TBC003_4.
    static const std::vector<TOpeningArea> areas = {
        {1, "TAF022_2", "MoneyStartAccountDt", "资金", ""},
        {2, "TAF022_5", "PayoutStartAccountDt", "支出", "TAC001"},
        {3, "TAF022_1", "StartAccountDt", "业务", "TAF068','TBC003_4"},
        {4, "TAF022_3", "CAStartAccountDt", "往来", "TCC010_1"},
        {5, "TAF022_4", "TotalStartAccountDt", "总账", "TAF134"},
        {6, "TAF022_6", "ProduceStartAccountDt", "生产", "TAF068_1"},
        {7, nullptr, "PayStartAccountDt", "工资", nullptr},
        {8, "TAF022_7", "BankrollStartAccountDt", "资产", "TAD040"},
    };
    return areas;
}

// Looks up by the index field and gives null for an unknown number; callers that take an index
// from outside test for it.
const TOpeningArea* TTAF022_AllForm::Area(int index)
{
    for (const TOpeningArea& a : Areas())
        if (a.index == index) return &a;
    return nullptr;
}

TTAF022_AllForm::TTAF022_AllForm(QWidget* parent) : TvqBaseCustomizeTableForm(describeCentral(), parent)
{
    setObjectName(QStringLiteral("TAF022_AllForm"));
    setWindowTitle(QStringLiteral("集中开账设置"));
    MasterEdit(QStringLiteral("ComNm"), QStringLiteral("公司名称"))->setReadOnly(true);
    TConditionPanel conditions(panCondition());
    QComNm = conditions.Edit(QStringLiteral("QComNm"), QStringLiteral("公司名称:"));
    QComCode = conditions.Edit(QStringLiteral("QComCode"), QStringLiteral("公司简称:"));
    // Applied again on each opening of the list, so that the columns follow m_available even when
    // the list is reopened after the areas were set up.
    datasetResult.AfterOpen.add([this](TDataSet&) {
        for (const TOpeningArea& a : Areas())
            showColumn(QString::fromLatin1(a.column), std::find(m_available.begin(), m_available.end(), &a) != m_available.end());
    });
    // The parents of the area menus; the areas' own actions are made in the set-up.
    // Every opening action is the form's "设置" (203): its right shows them.
    ActionList()->addAction(QStringLiteral("ActStart"), QStringLiteral("开账"), 203);
    ActionList()->addAction(QStringLiteral("ActCancelStart"), QStringLiteral("取消开账"), 203);
    ActionList()->addAction(QStringLiteral("PopupMenuStart"), QStringLiteral("批量开账"), 203)->OnExecute = [this](TAction*) { OpenBatch(false); };
    ActionList()->addAction(QStringLiteral("PopupMenuCancel"), QStringLiteral("批量取消开账"), 203)->OnExecute = [this](TAction*) {
        OpenBatch(true);
    };
    ActionList()->addAction(QStringLiteral("ActSetPrdSaleRate"), QStringLiteral("设置商品销售税率"), 203)->OnExecute = [this](TAction*) {
        bool ok = false;
        // The range and the four decimals let the operator enter 0.9999 at most; SetTaxRate tests
        // the limit again for callers that bring their own rate.
        const double rate = QInputDialog::getDouble(this, QStringLiteral("设置商品销售税率"), QStringLiteral("商品销售税率:"),
                                                    currentText("Taxrate").toDouble(), 0, 0.9999, 4, &ok);
        if (ok) SetTaxRate(Variant(rate));
    };
    ActionList()->addAction(QStringLiteral("ActSetCostCalc"), QStringLiteral("设置成本计算方法"), 203)->OnExecute = [this](TAction*) {
        // The method; for the moving average also by depot and, with function 59, with price adjustments.
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("成本计算设置"));
        auto* form = new QFormLayout(&dialog);
        auto* means = new QComboBox(&dialog);
        // The name is shown and the number kept as item data, so the saved value does not depend
        // on the wording.
        for (auto rows = bills::openRows(DataModule()->DBConn,
                                         QStringLiteral("SELECT CostCalcMeansNo, CostCalcMeansName FROM TAS040 WHERE StopUseState = 1 ORDER BY CostCalcMeansNo"));
             !rows->Eof(); rows->Next())
            means->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
        auto* depot = new QComboBox(&dialog);
        depot->addItems({QStringLiteral("不分仓"), QStringLiteral("分仓")});
        auto* adjust = new QComboBox(&dialog);
        adjust->addItems({QStringLiteral("不参与"), QStringLiteral("参与")});
        form->addRow(QStringLiteral("成本计算方法:"), means);
        form->addRow(QStringLiteral("仓库核算标识:"), depot);
        form->addRow(QStringLiteral("调价参与成本计算:"), adjust);
        const bool adjustments = IsFunctionInUse(QStringLiteral("59"), &DataModule()->DBConn);
        // Captures by value because the combo's signal calls it later; the copied pointers stay
        // valid as long as the dialog does.
        const auto follow = [=] {
            const bool moving = means->currentData().toString().compare(QLatin1String("YDJQ"), Qt::CaseInsensitive) == 0;
            form->setRowVisible(depot, moving);
            form->setRowVisible(adjust, moving && adjustments);
        };
        connect(means, &QComboBox::currentIndexChanged, &dialog, follow);
        // The signal is connected after the items are filled, so the first selection must be
        // applied by hand or both rows would show for any method.
        follow();
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        // A hidden row keeps its choice: with 分仓 chosen and the method then changed, depotCalc
        // still arrives as true. The rule drops it when it writes the settings for a method other
        // than YDJQ.
        if (dialog.exec() == QDialog::Accepted)
            SetCostMethod(means->currentData().toString(), depot->currentIndex() == 1, adjustments && adjust->currentIndex() == 1);
    };
    BtnSet = new QPushButton(QStringLiteral("设置"), panTitle());
    BtnSet->setObjectName(QStringLiteral("BtnSet"));
    auto* setMenu = new QMenu(BtnSet);
    setMenu->setObjectName(QStringLiteral("PopupMenuSet"));
    setMenu->addAction(Action(QStringLiteral("ActSetPrdSaleRate")));
    setMenu->addAction(Action(QStringLiteral("ActSetCostCalc")));
    BtnSet->setMenu(setMenu);
    if (panTitle()->layout()) panTitle()->layout()->addWidget(BtnSet);
    (new TMenuOnHover(BtnSet))->Place = [this] { return SetMenuPlace(); };
    // The record panel shows each area's date; which of them, the areas in use decide.
    for (const TOpeningArea& a : Areas()) MasterEdit(QString::fromLatin1(a.column), QString::fromUtf8(a.word) + QStringLiteral("开账日期"))->setReadOnly(true);
    // Makes a pair of actions per area, such as ActStart3 and ActCancel3 for 业务. setUpAreas finds
    // them again by these names. 工资 has no mode and gets none.
    for (const TOpeningArea& a : Areas()) {
        if (!a.mode) continue;
        // The handlers run long after the loop has ended, so they capture this copy of the number
        // by value.
        const int index = a.index;
        ActionList()->addAction(QStringLiteral("ActStart%1").arg(index), QString::fromUtf8(a.word) + QStringLiteral("开账"), 203)->OnExecute =
            [this, index](TAction*) { SetOpening(index); };
        ActionList()
            ->addAction(QStringLiteral("ActCancel%1").arg(index), QStringLiteral("取消") + QString::fromUtf8(a.word) + QStringLiteral("开账"), 203)
            ->OnExecute = [this, index](TAction*) { CancelOpening(index); };
    }
}

TTAF022_AllForm::~TTAF022_AllForm() = default;

// Moves the menu up from the button's top left corner by 22 for each visible entry: two visible
// entries give -44, one gives -22. An entry hidden by the rights must not count, or the menu would
// stand too high.
QPoint TTAF022_AllForm::SetMenuPlace() const
{
    int items = 0;
    for (QAction* a : BtnSet->menu()->actions()) items += a->isVisible();
    return BtnSet->mapToGlobal(QPoint(0, items > 1 ? -44 : -22));
}

// The base goes first, because the button's visibility is read from the actions as they stand
// after it.
void TTAF022_AllForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    bool any = false;
    for (const char* name : {"ActSetPrdSaleRate", "ActSetCostCalc"})
        if (TAction* a = Action(QLatin1String(name))) any = any || a->isVisible();
    // With both actions hidden the button would open an empty menu, so it disappears with them.
    // The pointer is tested for a state set before the button is made.
    if (BtnSet) BtnSet->setVisible(any);
    // Only a view disables the record panel.
    if (state == FormStates::Append || state == FormStates::Edit) panSingleTable()->setEnabled(true);
}

// The record dialog opened this way is for looking only: fields of areas not in use are hidden,
// and the panel is disabled before the base shows it. SetFormState enables the panel again for an
// append or edit.
void TTAF022_AllForm::ShowInputDialog()
{
    for (const TOpeningArea& a : Areas()) {
        const bool shown = std::find(m_available.begin(), m_available.end(), &a) != m_available.end();
        const QString field = QString::fromLatin1(a.column);
        if (QWidget* edit = MasterControl(field)) edit->setVisible(shown);
        if (QLabel* label = MasterLabel(field)) label->setVisible(shown);
    }
    panSingleTable()->setEnabled(false);
    TvqBaseCustomizeTableForm::ShowInputDialog();
    if (InputDialog()) InputDialog()->setWindowTitle(QStringLiteral("开账设置"));
}

// The cast is unchecked and relies on CreateRule making a TTAF022Rule.
TTAF022Rule* TTAF022_AllForm::rule() const { return static_cast<TTAF022Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF022_AllForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto r = std::make_unique<TTAF022Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // The resting value of CheckKind in this form. SetTaxRate, SetCostMethod and a batch cancel
    // clear it for one save and put it back.
    r->CheckKind = QStringLiteral("StartAccount");
    return r;
}

TSqlCondition TTAF022_AllForm::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("ComNm"), QStringLiteral("like"), QStringLiteral("QComNm")},
                                                 {QStringLiteral("ComCode"), QStringLiteral("like"), QStringLiteral("QComCode")}});
}

bool TTAF022_AllForm::IsAreaAvailable(const TOpeningArea& area) const
{
    // The null test on kinds must come before the next line reads its first character.
    if (!area.mode || !area.kinds) return false;
    // Only 资金 has empty kinds; whether it is in use is asked of object 2225.
    if (!*area.kinds) return IsObjectEnabled(QStringLiteral("2225"));
    TvqDM* dm = DataModule();
    if (!dm) return false;
    if (!dm->MenuProductNo.trimmed().isEmpty()) return IsBlKindInUse(QString::fromLatin1(area.kinds), dm->MenuProductNo, &dm->DBConn);
    // An account set of no product: the kind and its system in use.
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE StopUseState = 1 AND TAF201StopUseState = 1 AND BlKindNo IN ("));
    // Splits at the joining quotes so that each kind goes in as a value of its own:
    // TAF068','TBC003_4 gives the two kinds TAF068 and TBC003_4. The text always yields at least
    // one kind, as empty kinds were answered above.
    const QStringList kinds = QString::fromLatin1(area.kinds).split(QStringLiteral("','"));
    for (int i = 0; i < kinds.size(); ++i) {
        if (i) c.sql(QStringLiteral(", "));
        c.value(Variant(kinds[i]));
    }
    c.sql(QStringLiteral(")"));
    // One matching row is enough, so an area with two kinds is in use when either of them is.
    return !bills::openRows(dm->DBConn, c.LiteralText())->IsEmpty();
}

void TTAF022_AllForm::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    if (TAction* query = Action(QStringLiteral("actQuery"))) query->setVisible(false);
    // Must follow the base call: setUpAreas only hides actions, and rights applied after it could
    // show those of an area out of use.
    setUpAreas();
}

void TTAF022_AllForm::setUpAreas()
{
    // Emptied first because the method runs more than once, from SetPope and again from FormShow;
    // otherwise areas would be listed twice.
    m_available.clear();
    for (const TOpeningArea& a : Areas()) {
        const bool on = IsAreaAvailable(a);
        // Stores the address of the static entry, which is what the std::find calls elsewhere
        // compare with.
        if (on) m_available.push_back(&a);
        // An area out of use offers nothing; one in use what the rights give.
        if (!on)
            for (const QString& name : {QStringLiteral("ActStart%1").arg(a.index), QStringLiteral("ActCancel%1").arg(a.index)})
                if (TAction* action = Action(name)) action->setVisible(false);
        showColumn(QString::fromLatin1(a.column), on);
    }
    // Without any area in use the batch dialog would have no box to offer, so both batch actions
    // go as well.
    if (m_available.empty())
        for (const char* name : {"PopupMenuStart", "PopupMenuCancel"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

void TTAF022_AllForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Companies are not added, started or stopped from here, so those actions are hidden after the
    // base has shown the form.
    for (const char* hidden : {"actAppend", "actAppendButton", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
    // Repeated after the base's FormShow so that the areas out of use are hidden in the state the
    // form is finally shown in.
    setUpAreas();
    // Loads all companies at once, unless the list is open already.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAF022_AllForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // Other datasets of the form keep their labels. The master reads the table but takes the
    // labels of the view, as the list does.
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF022"));
}

// Sets the field and the grid column separately, and either may be missing, for instance before
// the list has fields.
void TTAF022_AllForm::showColumn(const QString& field, bool shown)
{
    // A date column only for an area in use.
    if (TField* f = datasetResult.FindField(field)) f->SetVisible(shown);
    if (TColumn* column = ResultGrid()->Columns().FindColumnByField(field)) column->SetVisible(shown);
}

// Reads the result list and not the master. An empty ComNo from here is how the change methods
// recognise that no company is selected.
QString TTAF022_AllForm::currentText(const char* field) const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    const TField* f = datasetResult.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

// Turns the server's reason into a yes or no for one area and tells the operator when it is no.
// For example, "closed" stops 资金 but not 往来, "balances" stops 业务 and 总账 but not 生产, and "business"
// stops whichever area it is given for. What passes here is still checked by the server inside the
// save.
bool TTAF022_AllForm::mayChange(const TOpeningArea& area, bool cancelling)
{
    const QString reason = rule()->OpeningRefusal(currentText("ComNo"), QString::fromLatin1(area.mode), cancelling);
    if (reason.isEmpty() || reason == u"assets") return true; // the assets are the cancel's own check
    // The current accounts ask no closing; only business and ledger ask opening balances.
    if (reason == u"closed" && area.index == CurrentAccounts) return true;
    if ((reason == u"balances" || reason == u"stock") && area.index != Business && area.index != Ledger) return true;
    // "stock" is shown with the wording for "balances".
    MessageBox(this, OpeningRefusalText(reason == u"stock" ? QStringLiteral("balances") : reason, cancelling), QStringLiteral("提示"),
               MB_OK | MB_ICONINFORMATION);
    return false;
}

// Wraps the rule's save for the form: errors become a message and a false, so callers can put the
// rule's state back after the call without a try block of their own.
bool TTAF022_AllForm::saveColumns(const QString& columns)
{
    try {
        rule()->SaveColumns(columns);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // Throws away the values already posted to the master row, which would otherwise go on
        // showing as if saved.
        ReloadCurrentBill();
        return false;
    }
    // Taken before the refresh, which reads the list anew; Locate then returns to the same
    // company.
    const QString com = currentText("ComNo");
    Refresh();
    datasetResult.Locate(QStringLiteral("ComNo"), Variant(com));
    return true;
}

// A date passed in skips the dialog. Returns false without a save when no company is selected, the
// area has no actions, the change is refused or the dialog is cancelled.
bool TTAF022_AllForm::SetOpening(int index, const Variant& date)
{
    const TOpeningArea* area = Area(index);
    if (!area || !area->mode || currentText("ComNo").isEmpty() || !mayChange(*area, false)) return false;
    Variant value = date;
    if (value.isEmpty()) {
        // The present date seeds the dialog, and a null becomes an invalid day, which askDate
        // shows as empty.
        QDate day = datasetResult.FieldByName(QString::fromLatin1(area->column)).IsNull()
                        ? QDate()
                        : datasetResult.FieldByName(QString::fromLatin1(area->column)).AsDateTime().date();
        const bool given = RunDateDialog ? RunDateDialog(day) : askDate(this, QString::fromUtf8(area->word) + QStringLiteral("开账日期:"), day);
        if (!given || !day.isValid()) return false;
        value = Variant(DateTime::fromDate(day.year(), day.month(), day.day()));
    }
    // Done after the questions and just before the edit, so the change is made on the row as it is
    // now and not as it was when the dialog opened.
    ReloadCurrentBill();
    datasetMaster.Edit();
    datasetMaster.FieldByName(QString::fromLatin1(area->column)).SetValue(value);
    datasetMaster.Post();
    rule()->CheckKind = QStringLiteral("StartAccount");
    // Names just this area's column; the rule would otherwise still demand the columns of the
    // previous opening.
    rule()->RequiredDateFields = QString::fromLatin1(area->column);
    return saveColumns(QString::fromLatin1(area->column));
}

bool TTAF022_AllForm::CancelOpening(int index)
{
    const TOpeningArea* area = Area(index);
    if (!area || !area->mode || currentText("ComNo").isEmpty() || !mayChange(*area, true)) return false;
    // The checks above read the list, but the rule reads number and date from the master row, so
    // the master has to be loaded before it is asked.
    ReloadCurrentBill();
    try {
        // The rule asks for confirmation itself; the subject makes its question name the company
        // together with the area.
        const bool done = rule()->CancelOpening(QString::fromLatin1(area->column),
                                                currentText("ComNm") + u' ' + QString::fromUtf8(area->word) + QStringLiteral("系统"));
        if (done) {
            Refresh();
            return true;
        }
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    // Reached after a refusal, a declined question and an error alike. After an error it is
    // essential, because the rule had already cleared the date in the row.
    ReloadCurrentBill();
    return false;
}

bool TTAF022_AllForm::SetTaxRate(const Variant& rate)
{
    if (currentText("ComNo").isEmpty()) return false;
    // The rate is a fraction: 0.13 passes, 1.0 and 13 are refused. An empty rate passes and clears
    // the field.
    if (!rate.isEmpty() && rate.toDouble() >= 1.0) {
        MessageBox(this, QStringLiteral("公司税率必须小于 1.00 ！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    ReloadCurrentBill();
    datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(rate);
    datasetMaster.Post();
    // RequiredDateFields may still name the column of an earlier opening. If 业务 was opened for one
    // company, setting the rate of another without that date would be refused if CheckKind stayed
    // set.
    rule()->CheckKind.clear();
    const bool saved = saveColumns(QStringLiteral("Taxrate"));
    rule()->CheckKind = QStringLiteral("StartAccount");
    return saved;
}

// The method is stored twice: as CostCalcMeansNo on the company's row, and with both marks in
// TBC047, which the rule writes in the same save from PendingCost.
bool TTAF022_AllForm::SetCostMethod(const QString& means, bool depotCalc, bool adjCostCalc)
{
    if (currentText("ComNo").isEmpty()) return false;
    if (means.trimmed().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择成本计算方法！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    ReloadCurrentBill();
    datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("CostCalcMeansNo")).SetValue(Variant(means.trimmed()));
    datasetMaster.Post();
    rule()->CheckKind.clear();
    rule()->PendingCost = TTAF022Rule::CostSettings{means.trimmed(), depotCalc, adjCostCalc};
    const bool saved = saveColumns(QStringLiteral("CostCalcMeansNo"));
    // Cleared whether or not the save worked; settings left pending would be written by the next
    // save, possibly for another company.
    rule()->PendingCost.reset();
    rule()->CheckKind = QStringLiteral("StartAccount");
    return saved;
}

// Builds the dialog on first use and afterwards only refreshes it for the current company and
// direction. Returns false, with the dialog not to be shown, when no company is selected or no
// area may change.
bool TTAF022_AllForm::PrepareBatch(bool cancelling)
{
    if (currentText("ComNo").isEmpty()) return false;
    m_batchCancel = cancelling;
    if (!m_batch) {
        m_batch = new TvqBaseCustDialog(this);
        m_batch->setObjectName(QStringLiteral("SysPanelDialog"));
        m_batch->ContinueBox->hide();
        auto* column = new QVBoxLayout(m_batch->pnlMain);
        auto* top = new QFormLayout;
        auto* name = new QLineEdit(m_batch->pnlMain);
        name->setObjectName(QStringLiteral("BatchComNm"));
        name->setReadOnly(true);
        top->addRow(QStringLiteral("公司名称:"), name);
        column->addLayout(top);
        column->addWidget(new QLabel(QStringLiteral("选择系统:"), m_batch->pnlMain));
        auto* boxes = new QGridLayout;
        int at = 0;
        for (int index : BatchOrder) {
            auto* box = new QCheckBox(QString::fromUtf8(Area(index)->word), m_batch->pnlMain);
            box->setObjectName(QStringLiteral("Box%1").arg(index));
            // Fills downwards, four to a column: 业务, 资金, 支出 and 总账 come first, then 生产, 往来 and 资产
            // beside them. The fifth box, at = 4, lands in row 0, column 1.
            boxes->addWidget(box, at % 4, at / 4);
            BatchBoxes[index] = box;
            ++at;
        }
        column->addLayout(boxes);
        m_batchDateRow = new QWidget(m_batch->pnlMain);
        auto* dateRow = new QFormLayout(m_batchDateRow);
        AllDBDateTimePicker = new TDateEdit(m_batchDateRow);
        AllDBDateTimePicker->setObjectName(QStringLiteral("AllDBDateTimePicker"));
        dateRow->addRow(QStringLiteral("开账日期:"), AllDBDateTimePicker);
        column->addWidget(m_batchDateRow);
        connect(m_batch->btnYes, &QPushButton::clicked, this, [this] {
            // The dialog closes only when everything was written; any text returned keeps it open
            // so the operator can correct the entry.
            if (BatchWrite().isEmpty()) m_batch->setModalResult(mrOk);
        });
    }
    m_batch->findChild<QLineEdit*>(QStringLiteral("BatchComNm"))->setText(currentText("ComNm"));
    const QString com = currentText("ComNo");
    QStringList dates;
    int enabled = 0;
    for (int index : BatchOrder) {
        const TOpeningArea& area = *Area(index);
        QCheckBox* box = BatchBoxes[index];
        const bool offered = std::find(m_available.begin(), m_available.end(), &area) != m_available.end();
        box->setVisible(offered);
        if (!offered) {
            // Disabled and unticked as well as hidden, since BatchWrite goes by these two states
            // and not by visibility.
            box->setEnabled(false);
            box->setChecked(false);
            continue;
        }
        const QString date = currentText(area.column);
        // Collects the dates of the offered areas, empty ones included, to decide below whether
        // they agree.
        dates << date;
        bool may = true;
        // The current accounts are not put to the server at this point, so only a missing date on
        // a cancel can disable their box.
        if (index != CurrentAccounts) {
            const QString reason = rule()->OpeningRefusal(com, QString::fromLatin1(area.mode), cancelling);
            // Follows the pattern of mayChange but stays silent, disabling the box instead of
            // showing a message. "stock" disables 业务 and 总账 only, "assets" only 资产.
            may = reason != u"closed" && !((index == Business || index == Ledger) && (reason == u"balances" || reason == u"stock")) &&
                  !(index == Assets && reason == u"assets");
            box->setChecked(!date.isEmpty());
        }
        // An area that has no date has nothing to cancel.
        if (cancelling && date.isEmpty()) may = false;
        box->setEnabled(may);
        // Undoes the tick set above for a dated area that may not change, so it looks unselected
        // too.
        if (!may) box->setChecked(false);
        if (may) ++enabled;
    }
    const QString named = QStringLiteral("“") + currentText("ComNm") + QStringLiteral("”");
    if (enabled == 0) {
        MessageBox(this, named + (cancelling ? QStringLiteral("所有系统未开账或不允许取消开账！") : QStringLiteral("所有系统的开账日期不允许修改！")),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // One date for all when they agree: the business date.
    const bool same = std::all_of(dates.begin(), dates.end(), [&](const QString& d) { return d == dates.value(0); });
    // Areas that all lack a date also count as agreeing. If one area is empty and the rest are
    // dated, they differ and the picker starts blank, so the operator must choose.
    AllDBDateTimePicker->setValue(same ? datasetResult.FieldByName(QStringLiteral("StartAccountDt")).Value() : Variant());
    m_batch->setWindowTitle(cancelling ? QStringLiteral("批量取消开账") : QStringLiteral("批量开账"));
    m_batchDateRow->setVisible(!cancelling);
    return true;
}

// Returns empty text once the batch is saved, otherwise a text that keeps the dialog open. The
// state left by PrepareBatch is used, so that must have run first.
QString TTAF022_AllForm::BatchWrite()
{
    const Variant value = m_batchCancel ? Variant() : AllDBDateTimePicker->value();
    QStringList columns;
    // Only boxes both enabled and ticked count. The names come in the order of the boxes, which
    // makes no difference to the save.
    for (int index : BatchOrder)
        if (BatchBoxes[index]->isEnabled() && BatchBoxes[index]->isChecked()) columns << QString::fromLatin1(Area(index)->column);
    QString refusal;
    if (columns.isEmpty()) refusal = QStringLiteral("请勾选开账系统。");
    else if (!m_batchCancel && value.isEmpty()) refusal = QStringLiteral("请录入开账日期。");
    if (!refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return refusal;
    }
    // Nothing is touched until the entry is complete: a refused entry returns above with the
    // master row unchanged.
    ReloadCurrentBill();
    datasetMaster.Edit();
    // A cancel writes an explicit null into each ticked column; an opening writes the one date
    // into all of them.
    for (const QString& c : columns) datasetMaster.FieldByName(c).SetValue(value.isEmpty() ? Variant::null() : value);
    datasetMaster.Post();
    // The server checks every changed area inside the save; a cancel needs no date.
    rule()->CheckKind = m_batchCancel ? QString() : QStringLiteral("StartAccount");
    rule()->RequiredDateFields = m_batchCancel ? QString() : columns.join(u',');
    // All ticked areas go in a single save, so the rule sends them to the server as one list, for
    // example StartAccountDt,MoneyStartAccountDt.
    const bool saved = saveColumns(columns.join(u','));
    rule()->CheckKind = QStringLiteral("StartAccount");
    // The text for a failed save is not shown to the operator, who already had the message from
    // saveColumns; it only has to be non-empty.
    return saved ? QString() : QStringLiteral("(not saved)");
}

void TTAF022_AllForm::OpenBatch(bool cancelling)
{
    if (!PrepareBatch(cancelling)) return;
    // RunBatchDialog, when set, takes the place of the modal dialog and gets the one just
    // prepared.
    if (RunBatchDialog) RunBatchDialog(*m_batch);
    else m_batch->ShowModal();
}

} // namespace orvia::modules::organisation
