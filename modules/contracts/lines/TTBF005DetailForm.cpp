/*
 * Keeps a contract's fixed charges, each a price per day or month with a pay cycle and pay day,
 * and turns them into dated rows elsewhere. Mode 1 works with service lines and receipt plans,
 * mode 2 with payout lines; the mode has to be set before the tab's rights are registered and its
 * datasets opened. SetContractInfo supplies the state and period that RefreshActions and
 * chosenRows depend on. CreateLines and CreatePlan both take their rows from chosenRows and skip
 * what was already made, but CreateLines only offers its lines in another tab's window, while
 * CreatePlan writes to TBF001 itself.
 */
#include "modules/contracts/lines/TTBF005DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/contracts/income/FixedIncomeSchedule.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "modules/contracts/lines/TTBC049DetailForm.h"
#include "modules/contracts/lines/TTBC050DetailForm.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Given to the rule as the rows' FieldList. ID and the calculated ParaText are left out, so a new
// column of TBF005 that the user may edit has to be added here as well.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,TimeUnit,Price,PayCyc,PayDayNum,ParameNo");

// What each row charges, and how: the unit, price, cycle and pay day filled, the unit and cycle among their choices.
class TTBF005DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    // Walks every row being saved and throws at the first bad one, which keeps the save from going
    // on. The required fields are checked first, so that a missing unit is reported as missing and
    // not as out of range.
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            checks::CheckRequiredFields(rows, QStringLiteral("ParameNo,TimeUnit,Price,PayCyc,PayDayNum"));
            // TimeUnit is text in the table; anything that is not a number converts to 0 and is
            // refused by the range test below.
            const int unit = rows.FieldByName(field("TimeUnit")).AsString().trimmed().toInt();
            const int cycle = rows.FieldByName(field("PayCyc")).AsInteger();
            if (unit != 1 && unit != 2) throw EDatabaseError(QStringLiteral("计价单位只能是1(天)或2(月)！"));
            if (cycle < 2 || cycle > 4) throw EDatabaseError(QStringLiteral("付款周期只能是2(月)、3(季)或4(年)！"));
            if (!(rows.FieldByName(field("Price")).AsCurrency() > Currency())) throw EDatabaseError(QStringLiteral("单价必须大于0！"));
        }
    }
};

// The one place where a row becomes a TFixedIncome, shared by the set dialog, the ParaText column
// and both generators, so they all read a row alike. TimeUnit goes from text to number here, and
// SetIncome turns it back.
TFixedIncome incomeOf(const TDataSet& row)
{
    TFixedIncome income;
    income.timeUnit = row.FieldByName(field("TimeUnit")).AsString().trimmed().toInt();
    income.price = row.FieldByName(field("Price")).AsCurrency();
    income.payCycle = row.FieldByName(field("PayCyc")).AsInteger();
    income.payDayNum = row.FieldByName(field("PayDayNum")).AsInteger();
    return income;
}

// Converting in UTC keeps the workstation's time zone from shifting the day, which matters because
// these days are compared with generated ones. A null date gives an invalid QDate, which equals no
// real day.
QDate dayOf(const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().toQDateTime(Qt::UTC).date(); }

} // namespace

TTBF005SetDialog::TTBF005SetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBF005SetDialog"));
    setWindowTitle(QStringLiteral("固定收入设置"));
    resize(400, 240);
    auto* form = new QFormLayout(this);
    TimeUnit = new QComboBox(this);
    TimeUnit->setObjectName(QStringLiteral("TimeUnit"));
    // The item data, not the position, is what GetIncome returns; the values must stay among those
    // TTBF005DetailRule accepts, here and for the cycles below.
    TimeUnit->addItem(QStringLiteral("天"), 1);
    TimeUnit->addItem(QStringLiteral("月"), 2);
    Price = new QLineEdit(this);
    Price->setObjectName(QStringLiteral("Price"));
    PayCyc = new QComboBox(this);
    PayCyc->setObjectName(QStringLiteral("PayCyc"));
    for (const auto& [name, cycle] : {std::pair{"月", 2}, {"季", 3}, {"年", 4}}) PayCyc->addItem(QString::fromUtf8(name), cycle);
    auto* when = new QHBoxLayout;
    // Both radio buttons have the dialog as parent, which makes them exclude each other without a
    // button group.
    Before = new QRadioButton(QStringLiteral("提前"), this);
    Before->setObjectName(QStringLiteral("Before"));
    After = new QRadioButton(QStringLiteral("延后"), this);
    After->setObjectName(QStringLiteral("After"));
    Days = new QSpinBox(this);
    Days->setObjectName(QStringLiteral("Days"));
    // Only the size of the shift is entered here; its sign comes from the radio buttons. At the
    // minimum, 0, the box shows the blank special text instead of a number.
    Days->setRange(0, 366);
    Days->setSpecialValueText(QStringLiteral(" "));
    when->addWidget(Before);
    when->addWidget(After);
    when->addWidget(Days);
    when->addWidget(new QLabel(QStringLiteral("天支付"), this));
    form->addRow(QStringLiteral("计价方式：按"), TimeUnit);
    form->addRow(QStringLiteral("单价(元)："), Price);
    form->addRow(QStringLiteral("付款方式：按"), PayCyc);
    form->addRow(QString(), when);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TTBF005SetDialog::SetIncome(const TFixedIncome& income)
{
    // Priced by the month unless the row says by the day.
    TimeUnit->setCurrentIndex(income.timeUnit == 1 ? 0 : 1);
    // A price of zero or less is shown as an empty box, so a new row starts with nothing to erase.
    Price->setText(income.price > Currency() ? income.price.toString() : QString());
    // findData gives -1 for an unknown or unset cycle, and max turns that into index 0, the month.
    PayCyc->setCurrentIndex(std::max(0, PayCyc->findData(income.payCycle)));
    (income.payDayNum > 0 ? After : Before)->setChecked(true);
    // The sign has gone to the radio buttons above: -5 shows as "提前" with 5, 5 as "延后" with 5, and
    // 0 as "提前" with a blank box. The range cuts a larger value to 366.
    Days->setValue(std::abs(income.payDayNum));
}

// Reads the dialog back into income. On a bad price it tells the user and returns false before
// touching income, so the caller may show the same dialog again with the entries still in it.
bool TTBF005SetDialog::GetIncome(TFixedIncome& income)
{
    const std::optional<Currency> price = Currency::parse(Price->text().trimmed());
    if (!price || !(*price > Currency())) {
        messageBox(this, QStringLiteral("单价必须大于0！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    income.timeUnit = TimeUnit->currentData().toInt();
    income.price = *price;
    income.payCycle = PayCyc->currentData().toInt();
    // Reverses the split made in SetIncome: "提前" with 10 gives -10, "延后" with 10 gives 10, and 0
    // is the same either way.
    income.payDayNum = Before->isChecked() ? -Days->value() : Days->value();
    return true;
}

TTBF005DetailForm::TTBF005DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBF005DetailForm"));
    setWindowTitle(QStringLiteral("固定收入设置"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBF005"));
    RowMarkFieldName.clear();
    // Ticks are kept by ID, and chosenRows puts the ticked keys straight into its condition on
    // F.ID; the two have to change together.
    TickFieldName = field("ID");
    NameContractTabActions(*this, QStringLiteral("固定收入"));
    auto* actions = new TActionList(this, QStringLiteral("ActionListIncome"));
    const auto add = [&](const char* name, const QString& caption, std::function<void()> work) {
        TAction* a = actions->addAction(field(name), caption);
        // An Exception thrown by the work ends here as a message. By then the work's local objects
        // are gone, including CreatePlan's uncommitted transaction. The work is moved into the
        // handler because it must outlive this constructor.
        a->OnExecute = [this, work = std::move(work)](TAction*) {
            try {
                work();
            } catch (const Exception& e) {
                say(e.message());
            }
        };
        PopupEdit()->addAction(a);
        return a;
    };
    ActCreate = add("ActCreate", QStringLiteral("生成支出明细"), [this] { CreateLines(); });
    ActGathPlan = add("ActGathPlan", QStringLiteral("生成收款计划"), [this] { CreatePlan(); });
    ActSet = actions->addAction(field("ActSet"), QStringLiteral("设置"));
    ActSet->OnExecute = [this](TAction*) { SetIncome(); };
    if (auto* bar = PanelEdit()->findChild<QToolBar*>(QStringLiteral("ToolBar"))) bar->addAction(ActSet);
    connect(GridDetail(), &QAbstractItemView::doubleClicked, this, [this] { ActSet->Execute(); });
    // Each row in words, in the list and in the edit window.
    for (TDataSet* ds : {static_cast<TDataSet*>(&datasetResult), static_cast<TDataSet*>(&datasetDetail)}) {
        ds->CreateField(field("ParaText"), ftString, 120, fkCalculated).SetDisplayLabel(QStringLiteral("计价及付款方式"));
        // The handler uses only the dataset passed to it, so the same code serves the list and the
        // edit window.
        ds->OnCalcFields.add([](TDataSet& d) {
            const TField& unit = d.FieldByName(field("TimeUnit"));
            // A row whose unit is still null gets an empty text instead of a description built
            // from unset values.
            d.FieldByName(field("ParaText")).SetValue(Variant(unit.IsNull() ? QString() : FixedIncomeDescription(incomeOf(d))));
        });
    }
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        // Only the captions differ by mode; the rows come from VBF005 in both. The mode is read at
        // each opening, so a change shows only after the list is opened again.
        SetDisplayLabels(ds, m_mode == 1 ? QStringLiteral("VBF005_1") : QStringLiteral("VBF005"));
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "ParameNo"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    datasetDetail.AfterOpen.add([this](TDataSet& ds) {
        // Everything is hidden first and the listed fields shown again, so a column added to
        // TBF005 stays out of the grid until it is named below.
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        const std::pair<const char*, QString> shown[] = {{"RowNo", QStringLiteral("序号")},
                                                         {"ParameNo", m_mode == 1 ? QStringLiteral("服务费") : QStringLiteral("支出科目")},
                                                         {"TimeUnit", QStringLiteral("计价单位")},
                                                         {"Price", QStringLiteral("单价")},
                                                         {"PayCyc", QStringLiteral("付款周期")},
                                                         {"PayDayNum", QStringLiteral("付款天数")},
                                                         {"ParaText", QStringLiteral("计价及付款方式")}};
        for (const auto& [name, label] : shown)
            if (TField* f = ds.FindField(field(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(label);
            }
    });
    // A new row is charged by the month and paid monthly on the period's first day.
    datasetDetail.AfterInsert.add([](TDataSet& ds) {
        ds.FieldByName(field("TimeUnit")).SetValue(Variant(QStringLiteral("2")));
        ds.FieldByName(field("PayCyc")).SetValue(Variant(2));
        ds.FieldByName(field("PayDayNum")).SetValue(Variant(0));
    });
}

TTBF005DetailForm::~TTBF005DetailForm() = default;

void TTBF005DetailForm::say(const QString& text) { messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

// Builds a new rule on each call. The edited rows belong to the table TBF005, while the list is
// read from the view VBF005, both tied to the contract by BlNo and BlKindNo.
std::unique_ptr<TDetailRule> TTBF005DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBF005DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBF005"), datasetResult, QStringLiteral("VBF005"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

void TTBF005DetailForm::SetIncomeMode(int mode)
{
    // Any value but 1 counts as 2, so the tests of m_mode elsewhere need to compare with 1 only.
    m_mode = mode == 1 ? 1 : 2;
    ActCreate->setText(m_mode == 1 ? QStringLiteral("生成服务收入") : QStringLiteral("生成支出明细"));
    // ActGathPlan has no registration of its own in BeforeApplyTabPope; it follows the visibility
    // of ActNew. SetContractInfo repeats this line because that visibility may have changed since
    // the mode was set.
    ActGathPlan->setVisible(m_mode == 1 && Action(field("ActNew"))->isVisible());
}

void TTBF005DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("2431"), Action(field("ActNew")));
    RegisterTabAction(PageCode(), field("2432"), Action(field("ActEdit")));
    RegisterTabAction(PageCode(), field("2433"), Action(field("ActDelete")));
    // The code registered depends on the mode, so SetIncomeMode has to come before this call.
    RegisterTabAction(PageCode(), m_mode == 1 ? field("2340") : field("2342"), ActCreate);
}

// Stores what the contract form knows and refreshes the buttons. The dates are kept even when
// missing or reversed; chosenRows refuses them only when something is to be generated from them.
void TTBF005DetailForm::SetContractInfo(const QString& actState, bool linesAllowed, bool planAllowed, const QDate& start, const QDate& end)
{
    m_actState = actState.trimmed();
    m_linesAllowed = linesAllowed;
    m_planAllowed = planAllowed;
    m_start = start;
    m_end = end;
    ActGathPlan->setVisible(m_mode == 1 && Action(field("ActNew"))->isVisible());
    RefreshActions();
}

void TTBF005DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    // A refresh can do nothing for this tab's own actions while ActCreate is still null, so it
    // stops after the base class's part.
    if (!ActCreate) return;
    // The conditions build on each other: an active contract with a number allows a new row,
    // existing rows allow editing and deleting, and only then do the contract form's two flags
    // decide on generating. With no rows yet, only ActNew is enabled of the five.
    const bool open = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty();
    const bool rows = open && !datasetResult.IsEmpty();
    Action(field("ActNew"))->setEnabled(open);
    Action(field("ActEdit"))->setEnabled(rows);
    Action(field("ActDelete"))->setEnabled(rows);
    ActCreate->setEnabled(rows && m_linesAllowed);
    ActGathPlan->setEnabled(rows && m_planAllowed);
}

void TTBF005DetailForm::SetIncome()
{
    TDataSet& row = datasetDetail;
    if (!row.Active() || row.IsEmpty()) return;
    if (row.FieldByName(field("ParameNo")).AsString().trimmed().isEmpty())
        return say(m_mode == 1 ? QStringLiteral("服务费名称为空，不能设置固定收入!") : QStringLiteral("支出科目为空，不能设置固定收入!"));
    TTBF005SetDialog dialog(this);
    dialog.SetIncome(incomeOf(row));
    TFixedIncome income;
    // A refused price brings the same dialog back until the user corrects it or cancels; GetIncome
    // has already given the reason.
    while (true) {
        if ((runSetDialog ? runSetDialog(dialog) : dialog.exec()) != QDialog::Accepted) return;
        if (dialog.GetIncome(income)) break;
        // A test's answer would be the same each time, so one refusal ends the loop instead of
        // repeating it forever.
        if (runSetDialog) return;
    }
    // A row just inserted or already being edited keeps its state; only a row at rest has to be
    // put into editing before its fields are set.
    if (row.State() == dsBrowse) row.Edit();
    row.FieldByName(field("TimeUnit")).SetValue(Variant(QString::number(income.timeUnit)));
    row.FieldByName(field("Price")).SetAsCurrency(income.price);
    row.FieldByName(field("PayCyc")).SetValue(Variant(income.payCycle));
    row.FieldByName(field("PayDayNum")).SetValue(Variant(income.payDayNum));
    row.Post();
}

// Fills rows with the charges to generate from and returns false when there is nothing to do.
// Missing or reversed contract dates are explained to the user; an empty choice, or rows no longer
// found, return false without a message. A contract starting and ending on the same day passes.
bool TTBF005DetailForm::chosenRows(std::unique_ptr<TADODataSet>& rows)
{
    if (!m_start.isValid()) return say(QStringLiteral("合同开始日期不能为空！")), false;
    if (!m_end.isValid()) return say(QStringLiteral("合同结束日期不能为空！")), false;
    if (m_start > m_end) return say(QStringLiteral("合同开始日期不能大于合同结束日期！")), false;
    QStringList ids = Marks()->Keys();
    // Without ticks the current row stands in, so a single row needs no tick.
    if (ids.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) ids << datasetResult.FieldByName(field("ID")).AsString();
    if (ids.isEmpty()) return false;
    TSqlCondition c;
    // The rows are read afresh from the table instead of taken from the list. The join with the
    // view adds ParameNm, which CreatePlan uses as the name of its plan rows.
    c.sql(QStringLiteral("SELECT F.*, V.ParameNm FROM TBF005 F INNER JOIN VBF005 V ON V.ID = F.ID WHERE F.BlKindNo = ")).value(Variant(BillKind()));
    c.sql(QStringLiteral(" AND F.BlNo = ")).value(Variant(BillNo())).sql(QStringLiteral(" AND F.ID IN ")).valueList(ids);
    c.sql(QStringLiteral(" ORDER BY F.RowNo"));
    rows = std::make_unique<TADODataSet>();
    OpenSqlCondition(*rows, DataModule()->DBConn, c);
    return !rows->IsEmpty();
}

void TTBF005DetailForm::CreateLines()
{
    std::unique_ptr<TADODataSet> rows;
    if (!chosenRows(rows)) return;
    const bool service = m_mode == 1;
    TVQDetailForm* target = service ? static_cast<TVQDetailForm*>(ServiceLines) : static_cast<TVQDetailForm*>(PayoutLines);
    if (!target) return;
    // The lines already made from each row, by its mark and the day they stand for.
    auto made = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT OriginRowMark, OperationDt FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No AND OriginTableName = 'TBF005'")
                                    .arg(service ? QStringLiteral("TBC049") : QStringLiteral("TBC050")),
                                {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    // The amount is not part of the key: if mark 7 already has lines for two of its three days,
    // only the third is offered, even when the price has changed since. A line that was deleted is
    // offered again.
    std::set<std::pair<int, QDate>> existing;
    for (made->First(); !made->Eof(); made->Next()) existing.insert({made->Fields(0).AsInteger(), dayOf(made->Fields(1))});
    struct TNewLine {
        QString parameNo;
        int rowMark;
        TFixedIncomeLine line;
    };
    std::vector<TNewLine> lines;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int mark = rows->FieldByName(field("RowMark")).AsInteger();
        for (const TFixedIncomeLine& l : FixedIncomeLines(incomeOf(*rows), m_start, m_end))
            if (!existing.count({mark, l.operationDt})) lines.push_back({rows->FieldByName(field("ParameNo")).AsString().trimmed(), mark, l});
    }
    if (lines.empty())
        return say(service ? QStringLiteral("该记录已经生成全部服务收入明细，不能再次生成！") : QStringLiteral("该记录已经生成全部支出明细，不能再次生成！"));
    // The lines are offered in the lines' own window: the new entry there opens with them, for the user to save.
    auto fill = target->datasetDetail.AfterOpen.connect([&](TDataSet& ds) {
        // Only an opening without rows is filled, so existing lines are never mixed with generated
        // ones. The handler holds lines and service by reference, so it may run only while this
        // function does, that is, during NewLines below.
        if (!ds.IsEmpty()) return;
        for (const TNewLine& n : lines) {
            ds.Append();
            // Columns the target lacks are skipped. The three origin values written first are what
            // the query above looks for, so once the lines are saved the next run recognises them.
            const auto set = [&](const char* name, const Variant& v) {
                if (TField* f = ds.FindField(field(name))) f->SetValue(v);
            };
            set("OriginTableName", Variant(QStringLiteral("TBF005")));
            set("OriginRowMark", Variant(n.rowMark));
            set("OperationDt", Variant(DateTime::fromQDate(n.line.operationDt)));
            set("PayDt", Variant(DateTime::fromQDate(n.line.payDt)));
            // A service line is entered as a quantity of one at the period's amount, a payout as a
            // plain sum: 3000 becomes Num 1 and Price 3000, or Sum 3000.
            if (service) {
                set("ServiceChargeNo", Variant(n.parameNo));
                set("Num", Variant(1.0));
                set("Price", Variant(n.line.amount));
            } else {
                set("PayoutSubjectNo", Variant(n.parameNo));
                set("Sum", Variant(n.line.amount));
            }
            ds.Post();
        }
    });
    if (service) ServiceLines->NewLines();
    else PayoutLines->NewLines();
}

void TTBF005DetailForm::CreatePlan()
{
    std::unique_ptr<TADODataSet> rows;
    if (!chosenRows(rows)) return;
    auto made = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT OriginRowMark, GathPayFundDt FROM TBF001 WHERE BlKindNo = :Kind AND BlNo = :No AND OriginTableName = 'TBF005'"),
                                {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    // Compared by pay day here, where CreateLines compares by operation day, since a plan row
    // stores only the day the money is due.
    std::set<std::pair<int, QDate>> existing;
    for (made->First(); !made->Eof(); made->Next()) existing.insert({made->Fields(0).AsInteger(), dayOf(made->Fields(1))});
    // One plan row per pay period not planned yet, numbered by the server and kept within the contract's sum in one batch.
    TADOTransaction transaction(DataModule()->DBConn);
    // Opened inside the transaction and before the first insert, so that the operation covers all
    // the rows added below.
    OpenOperation(DataModule()->DBConn, TOperation::OfBill(BillKind(), 203, {BillNo()}));
    int added = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int mark = rows->FieldByName(field("RowMark")).AsInteger();
        for (const TFixedIncomeLine& p : FixedIncomePlan(incomeOf(*rows), m_start, m_end)) {
            if (existing.count({mark, p.payDt})) continue;
            bills::execute(DataModule()->DBConn,
                           QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, GathPayFundType, GathPayFundDt, Sum, AuditState, PlanState, OriginTableName, "
                                          "OriginRowMark) VALUES (:Kind, :No, :Name, :Dt, :Sum, 0, 1, 'TBF005', :Mark)"),
                           {{QStringLiteral("Kind"), Variant(BillKind())},
                            {QStringLiteral("No"), Variant(BillNo())},
                            {QStringLiteral("Name"), rows->FieldByName(field("ParameNm")).Value()},
                            {QStringLiteral("Dt"), Variant(DateTime::fromQDate(p.payDt))},
                            {QStringLiteral("Sum"), Variant(p.amount)},
                            {QStringLiteral("Mark"), Variant(mark)}});
            ++added;
        }
    }
    if (added == 0) return say(QStringLiteral("该记录已经生成全部收款计划，不能再次生成！"));
    // Runs after all the inserts, to see their total, and before the commit: if it throws, the
    // commit is not reached and the message comes from the action's handler in the constructor.
    CheckContractSums(DataModule()->DBConn, BillKind(), BillNo());
    transaction.commit();
    // Reloaded only after the commit, so the receipt plan tab and the OnSaved listener read the
    // finished rows. Both are optional.
    if (ReceiptPlan) ReceiptPlan->ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
