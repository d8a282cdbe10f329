/*
 * Makes stock-in and stock-out bills from the form's current or ticked bills and deletes them
 * again. The actions check the form's state, run a stored procedure through call and then bring
 * list, master and action states up to date, mostly through after. A direction number selects
 * names and texts, 0 for in and 1 for out. Affirmation ties making and cancelling together: where
 * IsStockAffirmOff holds, new stock bills are affirmed as soon as they are made, and StockCancel
 * has to take that back before it deletes them.
 */
#include "framework/forms/input/TStockActions.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqInputForm.h"
#include "framework/forms/input/TOutInDepotForm.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <set>

namespace orvia {

namespace {

// What differs between the two directions.
struct Direction {
    // The initialisers in direction() are matched by position: seven database names, then eight
    // UTF-8 texts. A member added here needs its value at the same place in both tables.
    const char *stockKind, *pending, *left, *madeLines, *list, *convert, *remove;
    const char *ask, *failed, *confirmCancel, *made, *affirmedMade, *affirmedTicked, *cancelFailed, *chooserTitle;
};

const Direction& direction(int d)
{
    static const Direction in{"TBC013", "VBC013_05", "UnInNum", "TBC014", "VBC013", "RBC013_BillConvert", "RBC013_BillDelete",
                              "是否直接生成入库单？(否:弹出入库界面可修改数量)", "该单据记录无法入库，请与提供商联系！",
                              "取消入库将删除本单据转出的入库单，是否继续？", "从本单据转出的入库单：",
                              "已经确认，无法取消入库！", "勾选的单据记录中存在已经确认的入库单记录，无法取消入库！",
                              "单据记录无法取消入库，请与提供商联系！", "关联入库单据"};
    static const Direction out{"TBC015", "VBC015_05", "UnOutNum", "TBC015", "VBC015", "RBC015_BillConvert", "RBC015_BillDelete",
                               "是否直接生成出库单？(否:弹出出库界面可修改数量)", "该单据记录无法出库，请与提供商联系！",
                               "取消出库将删除本单据转出的出库单，是否继续？", "从本单据转出的出库单：",
                               "已经确认，无法取消出库！", "勾选的单据记录中存在已经确认的出库单记录，无法取消出库！",
                               "单据记录无法取消出库，请与提供商联系！", "关联出库单据"};
    return d == 0 ? in : out;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

bool entering(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

// Splits a comma list and strips one pair of quotes from each entry: 'A1', B2 becomes A1 and B2.
// The size test keeps a single quote character from counting as both the opening and the closing
// one.
QStringList unquoted(const QString& list)
{
    QStringList out;
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        if (no.startsWith(u'\'') && no.endsWith(u'\'') && no.size() >= 2) no = no.mid(1, no.size() - 2);
        out << no;
    }
    return out;
}

} // namespace

// Derives all six switches from the bill state in one go. Actions the form does not have are
// skipped.
void TStockActions::Enable()
{
    const TDepotActions a = DepotActionsFor(m_form.DepotBillState());
    for (const auto& [name, on] :
         {std::pair{"ActInDepot", a.inDepot}, std::pair{"ActCancelInDepot", a.cancelInDepot}, std::pair{"ActOutDepot", a.outDepot},
          std::pair{"ActCancelOutDepot", a.cancelOutDepot}, std::pair{"ActOutInDepot", a.outInDepot},
          std::pair{"ActCancelOutInDepot", a.cancelOutInDepot}})
        if (TAction* action = m_form.Action(QString::fromLatin1(name))) action->setEnabled(on);
}

TStockActions::Outcome TStockActions::call(const QString& procedure, std::initializer_list<Variant> inputs,
                                           const std::function<void()>& then, const std::function<void()>& before)
{
    // The procedure runs as one database transaction of its own: inside a
    // transaction of the connection its call would wait for the commit, and
    // neither its answer nor the bills it made could be read before. What
    // goes with it runs right before or after; a failure is told by a result
    // other than 0.
    Outcome o;
    TvqDM* dm = m_form.DataModule();
    if (!dm) return o;
    try {
        // Runs inside the try, so an exception here keeps the procedure from being executed.
        if (before) before();
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(procedure);
        // Refresh fetches the parameter list, with the return value at index 0. The inputs
        // therefore start at 1 and must be passed in the order the procedure declares them.
        proc.Parameters().Refresh();
        int i = 1;
        for (const Variant& v : inputs) proc.Parameters().Items(i++).SetValue(v);
        proc.ExecProc();
        // A return value that cannot be read as a number becomes -1 and so counts as a failure.
        o.result = proc.Parameters().Items(0).Value.toIntOr(-1);
        // Outputs are gathered in declaration order and numbered on their own: outputs.value(0) is
        // the first output parameter, whatever its index among all parameters.
        for (int k = 1; k < proc.Parameters().Count(); ++k)
            if (const TParameter& p = proc.Parameters().Items(k); p.Direction == pdOutput || p.Direction == pdInputOutput)
                o.outputs << p.Value.toStringOr(QString());
        if (o.result == 0 && then) then();
    } catch (const std::exception&) {
        if (o.result == 0) return o; // the stock bills stand; only what follows them failed
        o.result = -1;
    }
    return o;
}

// Brings the form up to date after a stock action. The row refreshed is the current one, while
// billNo only goes to RefreshBillStates. Enable comes last because it reads the state the earlier
// steps renew.
void TStockActions::after(const QString& billNo)
{
    m_form.OperationMode = SaveModes::Modify;
    const QString key = m_form.GetKeyFieldName();
    TDataSet& result = m_form.datasetResult;
    if (const TField* listed = result.Active() ? result.FindField(key) : nullptr) {
        const TField* shown = m_form.datasetMaster.Active() ? m_form.datasetMaster.FindField(key) : nullptr;
        // The bill is loaded only when the master is closed or shows another bill than the current
        // row, so both agree before the row is refreshed.
        if (!shown || shown->AsString() != listed->AsString()) m_form.LoadCurrentBill();
        m_form.RefreshResultRow(1, key);
    }
    m_form.RefreshBillStates(billNo);
    Enable();
}

// Makes the stock bill of one direction from the current bill. Yes runs the procedure at once, No
// opens the stock form where quantities can be changed, and Cancel leaves everything as it is.
// Since d also indexes m_depotForms, it must be 0 or 1.
void TStockActions::StockMove(int d)
{
    const Direction& dir = direction(d);
    const TDepotBillState state = m_form.DepotBillState();
    const bool in = d == 0;
    // Stock-out needs a source bill in state REA, compared without regard to case or surrounding
    // blanks. Stock-in leaves the decision to MayStockIn.
    if (in ? !MayStockIn(state) : !(state.sourceBill && state.procState.trimmed().toUpper() == u"REA")) return;
    QString kind, no;
    m_form.GetDepotBill(d, kind, no);
    TvqDM* dm = m_form.DataModule();
    if (kind.isEmpty() || no.isEmpty() || !dm) return;
    {
        // Nothing left to move: nothing to do.
        WaitCursor wait;
        TADODataSet left;
        left.SetConnection(&dm->DBConn);
        // View and column names come from the constant table and can be put into the text; kind
        // and number are bound as parameters.
        left.SetCommandText(QStringLiteral("SELECT BlNo FROM %1 WHERE %2 > 0 AND BlKindNo = :Kind AND BlNo = :BlNo")
                                .arg(QLatin1String(dir.pending), QLatin1String(dir.left)));
        left.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(kind);
        left.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(no);
        try {
            left.Open();
        } catch (const std::exception&) {
            // A failed query ends the action silently, just like a bill with nothing left.
            return;
        }
        if (left.IsEmpty()) return;
    }
    int answer = IDYES;
    // Bills of kind TBC007 are not asked about and take the direct way, as if answered with Yes.
    if (kind.toUpper() != u"TBC007")
        answer = m_form.MessageBox(&m_form, text(dir.ask), QStringLiteral("提示"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDNO) {
        // The stock form of the kind, made once, starts its bill from this one.
        TvqInputForm*& form = m_depotForms[d];
        if (!form) {
            const QMetaObject* type = TVQFormRegist::GetFormClass(in ? u"TBC013Ex" : u"TBC015_1");
            // newInstance needs an invokable constructor taking a QWidget* and gives null without
            // one. The form passed in becomes the parent and owns the new object.
            QObject* made = type ? type->newInstance(Q_ARG(QWidget*, &m_form)) : nullptr;
            form = qobject_cast<TvqInputForm*>(made);
            if (!form) {
                // Reached with null or with an object of another class; deleting null does
                // nothing.
                delete made;
                m_form.MessageBox(&m_form, QStringLiteral("没有登记入库或出库的单据界面。"), QStringLiteral("提示"),
                                  MB_OK | MB_ICONINFORMATION);
                return;
            }
            form->setDataModule(dm);
            form->ObjectNo = m_form.ObjectNo;
            // Its bills are made under the rights handle of this action.
            if (const TAction* own = m_form.Action(in ? QStringLiteral("ActInDepot") : QStringLiteral("ActOutDepot")))
                for (const char* name : {"actAppend", "actDelete", "actEdit"})
                    if (TAction* a = form->Action(QString::fromLatin1(name))) a->setTag(own->Tag());
        }
        form->DoDepotAction(kind, no);
        // Runs whatever was done in the stock form, since DoDepotAction is not asked for an
        // outcome.
        after(no);
        return;
    }
    Outcome o;
    {
        WaitCursor wait;
        // The last argument runs only after a result of 0. If affirming fails there, the result
        // stays 0 and the new bills count as made, so no failure message appears.
        o = call(text(dir.convert), {kind, no, dm->LoginInfo.HandlerNo, BusinessClock::now()}, [&] {
            if (!checks::IsStockAffirmOff(text(dir.stockKind), &dm->DBConn)) return;
            if (in) checks::AffirmStockInBills(no, QString(), &dm->DBConn);
            else checks::AffirmStockOutBills(no, QString(), &dm->DBConn, {}, kind);
        });
    }
    if (o.result != 0) {
        m_form.MessageBox(&m_form, text(dir.failed), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    after(no);
}

// Finds the stock bills made from the given bills that have a non-empty ListNo in TBC025. A
// direction whose kind or number is empty is left out, which lets StockCancel ask for one side and
// CancelOutIn for both. The set removes duplicates across the two queries and returns the numbers
// sorted.
QStringList TStockActions::SerialBoundBills(const QString& inKind, const QString& inNo, const QString& outKind,
                                            const QString& outNo)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return {};
    std::set<QString> bills;
    for (const auto& [lines, stockKind, kind, no] : {std::tuple{"TBC014", "TBC013", inKind, inNo},
                                                     std::tuple{"TBC015", "TBC015", outKind, outNo}}) {
        if (kind.isEmpty() || no.isEmpty()) continue;
        TADODataSet bound;
        bound.SetConnection(&dm->DBConn);
        bound.SetCommandText(QStringLiteral("SELECT DISTINCT s.BlNo FROM %1 s WHERE s.ShiftToBN = :BlNo AND s.ShiftToBlKindNo = :Kind "
                                            "AND EXISTS (SELECT 1 FROM TBC025 n WHERE n.BlNo = s.BlNo AND n.BlKindNo = :StockKind "
                                            "AND n.ListNo IS NOT NULL AND n.ListNo <> '')")
                                 .arg(QLatin1String(lines)));
        bound.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(no);
        bound.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(kind);
        bound.Parameters().ParamByName(QStringLiteral("StockKind")).SetValue(QString::fromLatin1(stockKind));
        bound.Open();
        for (bound.First(); !bound.Eof(); bound.Next()) bills.insert(bound.Fields(0).AsString());
    }
    return QStringList(bills.begin(), bills.end());
}

// Tells the user which bills block the cancelling and returns true, upon which the callers stop.
// An empty list shows nothing and returns false.
bool TStockActions::refusedForSerials(const QStringList& bills)
{
    if (bills.isEmpty()) return false;
    const QString quote(u'"');
    m_form.MessageBox(&m_form,
                      QStringLiteral("不允许取消！\r\r    原因：  单号") + quote + bills.join(u',') + quote + QStringLiteral("中已有商品关联了") +
                          quote + QStringLiteral("序列号") + quote + QStringLiteral("。\r\r    处理方法：可由库管直接删除该单。"),
                      QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Creates the chooser on first use and keeps it; the form is its parent and owns it. The window
// flag makes it a window of its own in spite of that parent.
TOutInDepotForm& TStockActions::Chooser()
{
    if (!m_chooser) {
        m_chooser = new TOutInDepotForm(&m_form);
        m_chooser->setWindowFlag(Qt::Window);
        if (TvqDM* dm = m_form.DataModule()) m_chooser->datasetOutInDepot.SetConnection(&dm->DBConn);
    }
    return *m_chooser;
}

// Deletes stock bills made from the current bill. Bills with serial numbers refuse it before the
// user is asked; after the consent the made bills are listed, and a choice is offered only when
// more than one can go.
void TStockActions::StockCancel(int d)
{
    const Direction& dir = direction(d);
    const bool in = d == 0;
    QString kind, no;
    m_form.GetDepotBill(d, kind, no);
    TvqDM* dm = m_form.DataModule();
    TDataSet& result = m_form.datasetResult;
    if (kind.isEmpty() || no.isEmpty() || !result.Active() || result.IsEmpty() || !dm) return;
    if (refusedForSerials(in ? SerialBoundBills(kind, no, {}, {}) : SerialBoundBills({}, {}, kind, no))) return;
    if (m_form.MessageBox(&m_form, text(dir.confirmCancel), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    TOutInDepotForm& chooser = Chooser();
    TDataSet& made = chooser.datasetOutInDepot;
    const bool affirmOff = checks::IsStockAffirmOff(text(dir.stockKind), &dm->DBConn);
    {
        WaitCursor wait;
        // The chooser and its data set are reused, so the list of an earlier call is closed before
        // the command changes.
        made.Close();
        // AffMark is 1 when AffirmManNo holds something; null and an empty string both give 0.
        chooser.datasetOutInDepot.SetCommandText(
            QStringLiteral("SELECT BlKindNo, BlKindName, BlNo, CASE WHEN COALESCE(AffirmManNo, '') <> '' THEN 1 ELSE 0 END AS AffMark "
                           "FROM %1 WHERE ShiftToBlKindNo = :Kind AND ShiftToBN = :BlNo ORDER BY BlNo")
                .arg(QLatin1String(dir.list)));
        chooser.datasetOutInDepot.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(kind);
        chooser.datasetOutInDepot.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(no);
        chooser.OpenList();
    }
    QStringList open, affirmed;
    for (made.First(); !made.Eof(); made.Next())
        (made.FieldByName(QStringLiteral("AffMark")).AsInteger() != 0 ? affirmed : open) << made.FieldByName(QStringLiteral("BlNo")).AsString();
    // With affirmation in use only bills not yet affirmed may go.
    const QStringList candidates = affirmOff ? open + affirmed : open;
    if (candidates.isEmpty()) {
        // Without any made bill the action ends silently. A message appears only when affirmed
        // bills are what stands in the way.
        if (!affirmed.isEmpty())
            m_form.MessageBox(&m_form, text(dir.made) + affirmed.join(u',') + text(dir.affirmedMade), QStringLiteral("提示"),
                              MB_OK | MB_ICONINFORMATION);
        return;
    }
    QString list;
    if (candidates.size() == 1) {
        // A single candidate skips the chooser and becomes a quoted list of one, such as 'R1'. The
        // affirmation routines get it without quotes through unquoted.
        list = QStringLiteral("'%1'").arg(candidates.first());
    } else {
        if (!affirmOff) {
            made.SetFilter(QStringLiteral("AffMark = 0"));
            made.SetFiltered(true);
        }
        chooser.setWindowTitle(text(dir.chooserTitle));
        const int answer = RunChooser ? RunChooser(chooser) : chooser.ShowModal();
        // The ticks are read while the filter still hides affirmed bills. The filter is then
        // lifted before the answer is looked at, so a cancelled choice does not leave it on the
        // reused data set.
        list = chooser.TickedList();
        made.SetFiltered(false);
        if (answer != mrOk) return;
    }
    Outcome o;
    {
        WaitCursor wait;
        // Without affirmation in use the bills were affirmed when made: that
        // is taken back first, in the same transaction.
        const auto takeBack = [&] {
            if (!affirmOff) return;
            if (in) checks::CancelStockInAffirm(unquoted(list), no, &dm->DBConn);
            else checks::CancelStockOutAffirm(unquoted(list), no, &dm->DBConn);
        };
        o = call(text(dir.remove), {kind, no, list}, {}, takeBack);
    }
    // Refreshes after a failure as well, because takeBack may already have changed the
    // affirmation.
    after(no);
    // Result 1 means that an affirmed bill was among those chosen; higher results get the general
    // message.
    if (o.result == 1)
        m_form.MessageBox(&m_form, text(dir.affirmedTicked), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else if (o.result > 1)
        m_form.MessageBox(&m_form, text(dir.cancelFailed), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Makes stock-in and stock-out bills for all ticked bills in one procedure call. The kind is read
// once, from the out direction of the form, and applies to the whole list. Nothing happens while a
// bill is being appended or edited.
void TStockActions::OutIn()
{
    TDataSet& result = m_form.datasetResult;
    TvqDM* dm = m_form.DataModule();
    if (entering(m_form.GetFormState()) || !result.Active() || result.IsEmpty() || !dm) return;
    QString kind, no;
    m_form.GetDepotBill(1, kind, no);
    const QString list = m_form.GetCheckedKeyList();
    if (list.isEmpty()) return;
    const QStringList bills = unquoted(list);
    Outcome o;
    {
        WaitCursor wait;
        o = call(QStringLiteral("OutIn_BillConvert"), {kind, list, dm->LoginInfo.HandlerNo, BusinessClock::now(), QString()}, [&] {
            // The setting is asked separately for each stock kind, so one side may be affirmed and
            // the other left open. In bills come before out bills.
            if (checks::IsStockAffirmOff(QStringLiteral("TBC013"), &dm->DBConn))
                for (const QString& bill : bills) checks::AffirmStockInBills(bill, QString(), &dm->DBConn);
            if (checks::IsStockAffirmOff(QStringLiteral("TBC015"), &dm->DBConn))
                for (const QString& bill : bills) checks::AffirmStockOutBills(bill, QString(), &dm->DBConn, {}, kind);
        });
    }
    // after refreshes a single row, so several bills need the whole list read again.
    if (bills.size() == 1) {
        after(bills.first());
    } else {
        m_form.Refresh();
        m_form.RefreshBillStates(bills.join(u','));
    }
    // A text from the procedure's first output parameter takes precedence; the general stock-out
    // message fills in when it is empty.
    if (o.result != 0)
        m_form.MessageBox(&m_form, o.outputs.value(0).isEmpty() ? text(direction(1).failed) : o.outputs.value(0),
                          QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Deletes the stock bills of both directions made from one bill. Both kinds and both numbers must
// be present, otherwise nothing is done.
void TStockActions::CancelOutIn()
{
    QString inKind, inNo, outKind, outNo;
    m_form.GetDepotBill(0, inKind, inNo);
    m_form.GetDepotBill(1, outKind, outNo);
    TDataSet& result = m_form.datasetResult;
    if (inKind.isEmpty() || inNo.isEmpty() || outKind.isEmpty() || outNo.isEmpty() || !result.Active() || result.IsEmpty())
        return;
    if (refusedForSerials(SerialBoundBills(inKind, inNo, outKind, outNo))) return;
    if (m_form.MessageBox(&m_form, QStringLiteral("取消出库将删除本单据转出的出入库单，是否继续？"), QStringLiteral("提示"),
                          MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    Outcome o;
    {
        WaitCursor wait;
        o = call(QStringLiteral("OutIn_BillDelete"), {inKind, inNo, outKind, outNo, QString(), QString()}, {});
    }
    // Built from the outputs whether needed or not, and shown only for result 1. With R1 as first
    // output and an empty second one, the text names 入库单：R1 and leaves out the 出库单 part.
    QString refusal = QStringLiteral("从本单据转出的");
    if (!o.outputs.value(0).isEmpty()) refusal += QStringLiteral("入库单：") + o.outputs.value(0);
    if (!o.outputs.value(1).isEmpty()) refusal += QStringLiteral("出库单：") + o.outputs.value(1);
    refusal += QStringLiteral("已经确认，无法取消出入库！");
    after(outNo);
    if (o.result == 1) m_form.MessageBox(&m_form, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else if (o.result > 1)
        m_form.MessageBox(&m_form, QStringLiteral("单据记录无法取消出入库，请与提供商联系！"), QStringLiteral("提示"),
                          MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia
