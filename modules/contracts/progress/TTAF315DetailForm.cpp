/*
 * Edits the progress stages of one contract, the TAF315 rows of its bill kind and number. Stages
 * are edited in datasetDetail and listed in datasetResult, whose current row decides what may be
 * edited, deleted or confirmed. The detail rule defined here checks the edited stages against each
 * other and against the stored ones before they are saved, and a confirmation takes the same way.
 * SetContractInfo supplies the contract's state, which enables the actions, and its sum, which new
 * stages need and which links a stage's share with its amount.
 */
#include "modules/contracts/progress/TTAF315DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/import/TVQDetailImportDialog.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolBar>

#include <set>
#include <vector>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Given to the rule as the field list of TAF315, so a new column that the stages should store has
// to be added here too.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,RateName,Scale,RateSum,StartDt,EndDt,RegManNo,RegTime,AffirmManNo,AffirmTime,"
                                       "PayCondRowMark,DataType,ObjectKindNo,RegNo");

struct TStage {
    QString name;
    QDate from, to;
};

// Both end days belong to a stage: 1 to 10 March and 10 to 20 March cross, 1 to 10 and 11 to 20 do
// not. The test needs stages whose end is not before their start, which BeforeSave checks first.
bool overlap(const TStage& a, const TStage& b) { return a.from <= b.to && a.to >= b.from; }

// Each stage named, weighted above 0 and dated by whole days, the end not before the start; no two
// stages at once, the stages as edited compared with each other and with the stored ones not edited;
// their shares within what the stored ones leave.
class TTAF315DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        std::vector<TStage> edited;
        std::set<qint64> loaded;
        double total = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            checks::CheckRequiredFields(rows, QStringLiteral("RateName,Scale,StartDt,EndDt"));
            const double scale = rows.FieldByName(field("Scale")).Value().toDoubleOr(0.0);
            // Written as a negation so that a value that is not a number is refused as well.
            if (!(scale > 0)) throw EDatabaseError(QStringLiteral("比重不能小于等于0"));
            // Edited and stored days are converted with the same UTC setting, so that they can be
            // compared with each other.
            const QDate from = rows.FieldByName(field("StartDt")).AsDateTime().toQDateTime(Qt::UTC).date();
            const QDate to = rows.FieldByName(field("EndDt")).AsDateTime().toQDateTime(Qt::UTC).date();
            // The time of day is cut off in the row itself, so that whole days are saved and not
            // only compared.
            rows.Edit();
            for (const char* day : {"StartDt", "EndDt"})
                rows.FieldByName(field(day)).SetValue(Variant(rows.FieldByName(field(day)).AsDateTime().datePart()));
            rows.Post();
            if (to < from) throw EDatabaseError(QStringLiteral("开始日期不能大于结束日期"));
            // A new row has no ID yet, and so no stored counterpart to leave out below.
            if (!rows.FieldByName(field("ID")).IsNull()) loaded.insert(rows.FieldByName(field("ID")).AsLargeInt());
            edited.push_back({rows.FieldByName(field("RateName")).AsString().trimmed(), from, to});
            total += scale;
        }
        std::vector<TStage> stored;
        double storedShare = 0;
        // Read from the database and not from the window, so that stages saved by another client
        // count as well.
        auto others = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT ID, RateName, StartDt, EndDt, Scale FROM TAF315 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                      {{QStringLiteral("Kind"), Variant(BillKind)}, {QStringLiteral("No"), Variant(BillNo)}});
        for (others->First(); !others->Eof(); others->Next()) {
            // The edited version stands for the stored one; otherwise a stage would cross its own
            // old dates and its share would count twice.
            if (loaded.count(others->Fields(0).AsLargeInt())) continue;
            stored.push_back({others->Fields(1).AsString().trimmed(), others->Fields(2).AsDateTime().toQDateTime(Qt::UTC).date(),
                              others->Fields(3).AsDateTime().toQDateTime(Qt::UTC).date()});
            storedShare += others->Fields(4).Value().toDoubleOr(0.0);
        }
        const auto crossed = [](const TStage& a, const TStage& b) {
            return EDatabaseError(QStringLiteral("“%1”与“%2”时间交叉！").arg(a.name, b.name));
        };
        for (size_t i = 0; i < edited.size(); ++i) {
            for (size_t j = 0; j < edited.size(); ++j)
                if (i != j && overlap(edited[i], edited[j])) throw crossed(edited[i], edited[j]);
            // Stored stages are compared only with edited ones, so a crossing between two
            // untouched stages does not stop the save.
            for (const TStage& s : stored)
                if (overlap(edited[i], s)) throw crossed(edited[i], s);
        }
        // With 70 stored in other stages 30 is left: edited shares of 20 and 10 pass, 20 and 10.5
        // are refused. The small margin covers rounding in double sums, where 0.1 + 0.2 comes out
        // slightly above 0.3.
        const double free = 100.0 - storedShare;
        if (total > free + 1e-9) throw EDatabaseError(QStringLiteral("比重合计不能大于%1%").arg(QString::number(free, 'g', 15)));
    }
};

// A stage tied to a condition takes its share and amount from the condition.
void lockTiedShare(TDataSet& ds)
{
    // The read-only state belongs to the field and not to the row, so it is set both ways and has
    // to be renewed whenever the current row changes.
    const TField* tied = ds.FindField(field("PayCondRowMark"));
    const bool fixed = tied && !tied->IsNull();
    for (const char* name : {"Scale", "RateSum"})
        if (TField* f = ds.FindField(field(name))) f->SetReadOnly(fixed);
}

} // namespace

TTAF315DetailForm::TTAF315DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TAF315DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TAF315"));
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("进度"));
    // Goes through NewStages, so that a contract without a sum is refused before a row is added.
    Action(field("ActNew"))->OnExecute = [this](TAction*) { NewStages(); };
    auto* actions = new TActionList(this, QStringLiteral("ActionListProgress"));
    const auto add = [&](const char* name, const char* caption, bool affirm) {
        TAction* a = actions->addAction(field(name), QString::fromUtf8(caption));
        // Affirm passes a failed save on to its caller; started from the menu, the failure ends
        // here as a message.
        a->OnExecute = [this, affirm](TAction*) {
            try {
                Affirm(affirm);
            } catch (const Exception& e) {
                say(e.message());
            }
        };
        PopupEdit()->addAction(a);
        return a;
    };
    ActAffirm = add("ActAffirm", "确认进度", true);
    ActCancelAffirm = add("ActCancelAffirm", "取消确认进度", false);
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VAF315"));
        // Hidden but still needed: Affirm finds its stage by RowMark, and currentAffirmed reads
        // AffirmManNo.
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "RegManNo", "AffirmManNo", "PayCondRowMark"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    // A new stage is the operator's, registered today, and the contract's progress.
    datasetDetail.AfterInsert.add([this](TDataSet& ds) {
        // Without a data module there is neither a login nor a server clock to take the values
        // from.
        if (!DataModule()) return;
        const auto set = [&](const char* name, const Variant& v) {
            if (TField* f = ds.FindField(field(name))) f->SetValue(v);
        };
        set("DataType", Variant(0));
        set("ObjectKindNo", Variant(BillKind()));
        set("RegNo", Variant(BillNo()));
        set("RegManNo", Variant(DataModule()->LoginInfo.HandlerNo.trimmed()));
        set("RegTime", Variant(GetServerDateTime(&DataModule()->DBConn)));
    });
    datasetDetail.AfterOpen.add([this](TDataSet&) { bindShares(); });
    ActSelTBF002 = actions->addAction(field("ActSelTBF002"), QStringLiteral("选择收付款条件"));
    ActSelTBF002->OnExecute = [this](TAction*) { SelectConditions(); };
    if (auto* bar = PanelEdit()->findChild<QToolBar*>(QStringLiteral("ToolBar"))) bar->addAction(ActSelTBF002);
    datasetDetail.AfterScroll.add([](TDataSet& ds) { lockTiedShare(ds); });
}

TTAF315DetailForm::~TTAF315DetailForm() = default;

void TTAF315DetailForm::say(const QString& text) { messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

std::unique_ptr<TDetailRule> TTAF315DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTAF315DetailRule>(&DataModule()->DBConn);
    // TAF315 holds the rows to edit and save, VAF315 feeds the list; both are tied to the contract
    // by its number and kind, the number field being passed first.
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TAF315"), datasetResult, QStringLiteral("VAF315"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("StartDt");
    return rule;
}

// The share and the amount follow each other over the contract's sum.
void TTAF315DetailForm::bindShares()
{
    // With a contract sum of 200000, a share of 15 sets the amount to 30000, and an amount of
    // 50000 sets the share to 25. Both handlers do nothing while the sum is zero, which also keeps
    // the second from dividing by it.
    TField* scale = datasetDetail.FindField(field("Scale"));
    TField* sum = datasetDetail.FindField(field("RateSum"));
    if (!scale || !sum) return;
    m_scaleLink = scale->OnChange.connect([this](TField& f) {
        if (m_sharing || m_contractSum == Currency()) return;
        // Writing the other field fires its own change handler; the flag stops that one from
        // writing back to the field just entered.
        m_sharing = true;
        datasetDetail.FieldByName(field("RateSum")).SetValue(Variant(Currency::fromDouble(f.Value().toDoubleOr(0.0) * m_contractSum.toDouble() / 100.0)));
        m_sharing = false;
    });
    m_sumLink = sum->OnChange.connect([this](TField& f) {
        if (m_sharing || m_contractSum == Currency()) return;
        m_sharing = true;
        datasetDetail.FieldByName(field("Scale")).SetValue(Variant(f.AsCurrency().toDouble() / m_contractSum.toDouble() * 100.0));
        m_sharing = false;
    });
}

void TTAF315DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("2443"), Action(field("ActNew")));
    RegisterTabAction(PageCode(), field("2444"), Action(field("ActEdit")));
    RegisterTabAction(PageCode(), field("2445"), Action(field("ActDelete")));
    // ActCancelAffirm is not registered itself; RefreshActions shows it whenever ActAffirm is
    // visible.
    RegisterTabAction(PageCode(), field("2446"), ActAffirm);
}

void TTAF315DetailForm::SetContractInfo(const QString& actState, const Currency& contractSum)
{
    // Trimmed because RefreshActions compares the whole text with "Active".
    m_actState = actState.trimmed();
    m_contractSum = contractSum;
    RefreshActions();
}

bool TTAF315DetailForm::currentAffirmed() const
{
    // Judges the current row of the list, not the row being edited; an empty or blank AffirmManNo
    // means not confirmed.
    return datasetResult.Active() && !datasetResult.IsEmpty() && !datasetResult.FieldByName(field("AffirmManNo")).AsString().trimmed().isEmpty();
}

void TTAF315DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    // Nothing can be set before the constructor has made the actions.
    if (!ActAffirm) return;
    const bool open = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty();
    const bool rows = open && !datasetResult.IsEmpty();
    Action(field("ActNew"))->setEnabled(open);
    // Editing and deleting stay enabled on a confirmed stage; CanEdit and CanDelete refuse it with
    // a message that gives the reason.
    Action(field("ActEdit"))->setEnabled(rows);
    Action(field("ActDelete"))->setEnabled(rows);
    ActAffirm->setEnabled(rows && !currentAffirmed());
    ActCancelAffirm->setEnabled(rows && currentAffirmed());
    ActCancelAffirm->setVisible(ActAffirm->isVisible());
}

// Makes a stage from each chosen payment condition. The stages are only posted to datasetDetail
// here and still have to be saved.
void TTAF315DetailForm::SelectConditions()
{
    TDataSet& rows = datasetDetail;
    if (!rows.Active() || !DataModule()) return;
    // The "-1" keeps the list for NOT IN from being empty, which SQL does not accept.
    QStringList taken{QStringLiteral("-1")};
    {
        TDataSet edited;
        // A clone has a cursor of its own, so the scan leaves the current row of the editor where
        // it is.
        edited.Clone(rows);
        for (edited.First(); !edited.Eof(); edited.Next())
            if (const TField& mark = edited.FieldByName(field("PayCondRowMark")); !mark.IsNull()) taken << mark.AsString().trimmed();
    }
    TSqlCondition c;
    // Two tests leave out conditions already used: the outer join with IS NULL those of stored
    // stages, NOT IN those of rows edited but not yet saved.
    c.sql(QStringLiteral("SELECT S.RowMark, S.RowNo, S.CondName, S.Scale, S.Sum, S.MustGathPayDt, 0 AS Mark FROM TBF002 S LEFT OUTER JOIN TAF315 P "
                         "ON P.BlKindNo = S.BlKindNo AND P.BlNo = S.BlNo AND P.PayCondRowMark = S.RowMark "
                         "WHERE S.CondNo = '-3' AND P.PayCondRowMark IS NULL AND S.BlKindNo = "))
        .value(Variant(BillKind()))
        .sql(QStringLiteral(" AND S.BlNo = "))
        .value(Variant(BillNo()))
        .sql(QStringLiteral(" AND S.RowMark NOT IN "))
        .valueList(taken)
        .sql(QStringLiteral(" ORDER BY S.RowNo"));
    TADODataSet candidates;
    // With batch locking, changes to the candidates stay in memory until a batch update, and none
    // is called here.
    candidates.SetLockType(ltBatchOptimistic);
    OpenSqlCondition(candidates, DataModule()->DBConn, c);
    if (candidates.IsEmpty()) return say(QStringLiteral("没有可选择的进度款条件！"));
    TVQDetailImportDialog dialog(this);
    dialog.SetupDetailImport(QStringLiteral("选择收付款条件"), field("RowMark"), &candidates);
    // When runConditionDialog is set, it answers in place of the modal dialog.
    if ((runConditionDialog ? runConditionDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    const QString name = BillKind() == u"TBC046_3" ? QStringLiteral("收款进度") : QStringLiteral("付款进度");
    for (candidates.First(); !candidates.Eof(); candidates.Next()) {
        rows.Last();
        // A last row without a name is filled before new ones are added: with one blank row and
        // two chosen conditions, the first fills it and the second is appended.
        if (rows.IsEmpty() || !rows.FieldByName(field("RateName")).AsString().trimmed().isEmpty()) rows.Append();
        else rows.Edit();
        // Share and amount are both copied from the condition, so the link between them is
        // switched off; otherwise writing the share would calculate the amount anew. The old value
        // returns at the end of each pass.
        const QScopedValueRollback<bool> quiet(m_sharing, true);
        // The row visited before may have been tied to a condition and have left both fields
        // read-only.
        for (const char* name2 : {"Scale", "RateSum"}) rows.FieldByName(field(name2)).SetReadOnly(false);
        // All stages made here get the same name. Their dates are not set, and the save refuses
        // them until both are filled in.
        rows.FieldByName(field("RateName")).SetValue(Variant(name));
        rows.FieldByName(field("Scale")).SetValue(candidates.FieldByName(field("Scale")).Value());
        rows.FieldByName(field("RateSum")).SetValue(candidates.FieldByName(field("Sum")).Value());
        rows.FieldByName(field("PayCondRowMark")).SetValue(candidates.FieldByName(field("RowMark")).Value());
        rows.Post();
    }
    // The last row was tied only after the scroll that led to it, so its lock is set here by hand.
    lockTiedShare(rows);
    // Stays behind the loop, because lifting a filter left on the candidates any sooner would make
    // stages of the hidden rows too.
    candidates.SetFiltered(false);
}

void TTAF315DetailForm::NewStages()
{
    // Without a sum the share and the amount could not follow each other.
    if (m_contractSum == Currency()) return say(QStringLiteral("请先录入合同金额!"));
    ActNewExecute();
}

bool TTAF315DetailForm::CanEdit()
{
    // A confirmed stage has to have its confirmation cancelled before it can be changed; CanDelete
    // keeps the same rule.
    if (!currentAffirmed()) return true;
    say(QStringLiteral("已确认的记录不能修改!"));
    return false;
}

bool TTAF315DetailForm::CanDelete()
{
    if (!currentAffirmed()) return true;
    say(QStringLiteral("已确认的记录不能删除!"));
    return false;
}

void TTAF315DetailForm::Affirm(bool affirm)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Kept because the queries below move the cursors, and needed twice: to find the stage among
    // the rows and to return to it in the list.
    const Variant mark = datasetResult.FieldByName(field("RowMark")).Value();
    // Every stage of the contract is saved again, so that the confirmation passes the checks of all of them.
    DetailRule()->QueryDetail(DetailRule()->BillCondition(*DetailRule()->GetDatasetInfo(DetailRuleKind::Rows)));
    // The list can be older than the rows just read; if the stage is gone, nothing is changed.
    if (!datasetDetail.Locate(field("RowMark"), mark)) return;
    datasetDetail.Edit();
    // Cancelling clears both the person and the time. A confirmation stores the person's number,
    // which is what currentAffirmed looks at.
    datasetDetail.FieldByName(field("AffirmManNo")).SetValue(affirm ? Variant(DataModule()->LoginInfo.HandlerNo.trimmed()) : Variant::null());
    // The server's date is taken, so that the clock of the workstation does not matter; the time
    // of day is cut off.
    datasetDetail.FieldByName(field("AffirmTime"))
        .SetValue(affirm ? Variant(GetServerDateTime(&DataModule()->DBConn).datePart()) : Variant::null());
    datasetDetail.Post();
    try {
        DetailRule()->Save(1);
    } catch (...) {
        // Reads the stored stages again, so that the window does not go on showing a confirmation
        // that was not saved; the caller then gets the exception.
        ShowBillDetail(BillNo());
        throw;
    }
    ShowBillDetail(BillNo());
    // The list has been reloaded, so the stage is sought again before RefreshActions, which
    // enables confirming or cancelling by the current row.
    datasetResult.Locate(field("RowMark"), mark);
    RefreshActions();
    // Called last, when list and actions already show the saved state, and not after a failed
    // save.
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
