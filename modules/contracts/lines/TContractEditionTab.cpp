/*
 * Takes a contract's lines through numbered editions: it makes, cancels and audits a change and
 * shows earlier states in the result grid. Making or cancelling a change loads rows into
 * datasetDetail, leaves an order in the rule (Edition or DropEdition) and calls Save(1); the rule
 * carries the order out in BeginWrite. Whenever datasetResult opens, the edition strip is rebuilt
 * and ends in ChooseEdition, so tabs, audit flag and actions come back in step. m_editionIndex,
 * counted from 0, and m_latestAudited are the state these steps share.
 */
#include "modules/contracts/lines/TContractEditionTab.h"

#include "framework/data/bills/BillEditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLayout>
#include <QMenu>
#include <QTabBar>

#include <map>
#include <set>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// An Exception carries its text as a QString; for other standard exceptions the bytes are read as
// UTF-8.
QString what(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

} // namespace

TContractEditionTab::TContractEditionTab(TLines lines, QWidget* parent) : TVQDetailForm(parent), m_lines(std::move(lines))
{
    auto* actions = new TActionList(this, QStringLiteral("ActionListLines"));
    const QString& noun = m_lines.noun;
    ActChange = AddLineAction(*actions, "ActChange", "", [this] { ChangeLines(); });
    // The captions are built from the noun, so "商品" gives "商品变更" and "取消商品变更".
    ActChange->setText(noun + QStringLiteral("变更"));
    ActCancelChange = AddLineAction(*actions, "ActCancelChange", "", [this] { CancelChange(); });
    ActCancelChange->setText(QStringLiteral("取消") + noun + QStringLiteral("变更"));
    ActAudit = AddLineAction(*actions, "ActAudit", "", [this] { AuditChange(true); });
    ActAudit->setText(noun + QStringLiteral("变更审定"));
    ActCancelAudit = AddLineAction(*actions, "ActCancelAudit", "", [this] { AuditChange(false); });
    ActCancelAudit->setText(noun + QStringLiteral("变更消审"));
    // The tab index doubles as the edition number here: the tab at index 1 shows the lines after
    // the first change, and that change's reason was saved with edition 1.
    ActViewHistoryState = AddLineAction(*actions, "ActViewHistoryState", "变更原因", [this] { say(ChangeInfo(m_editionIndex), QStringLiteral("变更信息")); });
    ActViewHistoryState->setVisible(false);

    // The edition strip: one tab per edition and the last for the lines as they are.
    m_editions = new QTabBar(this);
    m_editions->setObjectName(QStringLiteral("Tab") + m_lines.table);
    m_editions->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, m_editions);
    connect(m_editions, &QTabBar::currentChanged, this, [this](int index) { ChooseEdition(index); });
    // Kept so that ChooseEdition can put the grid back on the current lines after it has shown an
    // edition from m_history.
    m_resultSource = GridResult()->DataSource();
    m_historySource = new TDataSource(this);
    m_historySource->setDataSet(&m_history);
    // Each contract loaded shows its own editions, and what its newest change allows.
    datasetResult.AfterOpen.add([this](TDataSet&) { refreshEditionTabs(); });
}

// Adds the action to the lines' pop-up menu and wraps its work, so an Exception thrown there ends
// as a message.
TAction* TContractEditionTab::AddLineAction(TActionList& actions, const char* name, const char* caption, std::function<void()> work)
{
    TAction* a = actions.addAction(field(name), QString::fromUtf8(caption));
    a->OnExecute = [this, work = std::move(work)](TAction*) {
        try {
            work();
        } catch (const Exception& e) {
            say(e.message());
        }
    };
    PopupEdit()->addAction(a);
    return a;
}

// The cast is unchecked: a derived tab's GetDetailRule must return a TContractTabRule or a class
// derived from it.
TContractTabRule* TContractEditionTab::contractRule() const { return static_cast<TContractTabRule*>(DetailRule()); }

void TContractEditionTab::SetContractState(const QString& procState, const QString& actState, bool hasApproval)
{
    m_procState = procState.trimmed();
    m_actState = actState.trimmed();
    m_hasApproval = hasApproval;
    RefreshActions();
}

// Compares exactly, which works because SetContractState trims both states first.
bool TContractEditionTab::inForce() const { return m_procState == u"REA" && m_actState == u"Active"; }

// With an empty strip the count is 0 and any index passes as the latest, so the grid stays on the
// current lines until tabs exist.
bool TContractEditionTab::onLatestEdition() const { return m_editionIndex >= m_editions->count() - 1; }

int TContractEditionTab::editionCount() const { return std::max(1, m_editions->count()); }

// The number asked for is the next free one: 1 means no edition has been kept, 2 means one change
// was made.
bool TContractEditionTab::everChanged() { return bills::GetNextEditionSn(BillKind(), BillNo(), m_lines.table, DataModule()->DBConn) > 1; }

void TContractEditionTab::say(const QString& text, const QString& caption) { messageBox(this, text, caption, MB_OK | MB_ICONINFORMATION); }

void TContractEditionTab::reload() { ShowBillDetail(BillNo()); }

void TContractEditionTab::ChangeLines()
{
    if (!inForce()) return;
    QStringList ids = Marks()->Keys();
    // The quotes come off because the same ids go into the SQL list and to the dialog as bare
    // values.
    for (QString& id : ids) id.remove(u'\'');
    // The lines to change: the ticked ones, or all.
    TSqlCondition chosen = DetailRule()->BillCondition(*DetailRule()->GetDatasetInfo(DetailRuleKind::Rows));
    if (!ids.isEmpty()) chosen.sql(QStringLiteral(" AND ID IN ")).valueList(ids);
    DetailRule()->QueryDetail(chosen);
    TTBC046_BGDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Setup(ChangeCaption(), BillKind(), BillNo(), ids, datasetDetail, m_lines.changed);
    if ((runChangeDialog ? runChangeDialog(dialog) : dialog.ShowModal()) != mrOk) {
        // The condition matches no row, so datasetDetail is emptied and nothing from the cancelled
        // dialog stays in it.
        DetailRule()->QueryDetail(TSqlCondition().sql(QStringLiteral("1 = 2")));
        return;
    }
    // The lines as they are become the next edition in the batch that writes the new ones.
    TADODataSet before;
    before.SetConnection(&DataModule()->DBConn);
    // Reads every line of the contract, even when only some were ticked, because an edition must
    // show the whole earlier state: with 2 of 10 lines ticked, all 10 are kept. It reads the
    // database and not datasetDetail, which was handed to the dialog.
    OpenSqlCondition(before, DataModule()->DBConn,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT * FROM %1 WHERE BlKindNo = ").arg(m_lines.changed.view))
                         .value(Variant(BillKind()))
                         .sql(QStringLiteral(" AND BlNo = "))
                         .value(Variant(BillNo()))
                         .sql(m_lines.changed.condition)
                         .sql(QStringLiteral(" ORDER BY RowNo")));
    // The edition only points at the local dataset, so that dataset has to stay open until the
    // save has turned its rows into edition rows.
    contractRule()->Edition =
        TContractTabRule::TEdition{m_lines.table, m_lines.editionFields, &before, dialog.GetReason(), DataModule()->LoginInfo.HandlerNo.trimmed()};
    // BeginWrite uses up the order itself; this covers a save that fails before getting there. It
    // is declared after the dataset and so destroyed first, which leaves no pointer to a dead
    // dataset in the rule.
    struct Clear {
        TContractTabRule* rule;
        ~Clear() { rule->Edition.reset(); }
    } clear{contractRule()};
    try {
        DetailRule()->Save(1);
    } catch (const std::exception& e) {
        say(m_lines.noun + QStringLiteral("变更失败：") + what(e));
        reload();
        return;
    }
    // Reached only after a successful save; the failure path returns before the ticks are cleared
    // here.
    Marks()->ClearTicks();
    if (OnSaved) OnSaved(*this);
    reload();
}

void TContractEditionTab::CancelChange()
{
    // Only the newest edition can be taken back. If the next number is 3, edition 2 is restored
    // and dropped; if it is 1, there is no change to cancel.
    const int newest = bills::GetNextEditionSn(BillKind(), BillNo(), m_lines.table, DataModule()->DBConn) - 1;
    if (newest < 1) return;
    if (messageBox(this, QStringLiteral("您确实要取消变更吗！"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    TADODataSet values;
    bills::OpenEditionRows(values, BillKind(), BillNo(), DataModule()->DBConn, newest, m_lines.table);
    // Every current line goes; the edition's lines come back whole, with their line numbers and IDs.
    DetailRule()->QueryDetail(DetailRule()->BillCondition(*DetailRule()->GetDatasetInfo(DetailRuleKind::Rows)));
    // The edition comes as one record per field, so the records are gathered into one map per
    // line, keyed by RowNo and then by field name.
    std::map<QString, std::map<QString, QString>> restored;
    std::vector<QString> order;
    for (values.First(); !values.Eof(); values.Next()) {
        const QString row = values.FieldByName(field("RowNo")).AsString();
        if (!restored.count(row)) order.push_back(row);
        restored[row][values.FieldByName(field("FieldName")).AsString()] = values.FieldByName(field("FieldValue")).AsString();
    }
    // Lines are matched by RowMark, not by RowNo, which is itself a kept value. The pointers into
    // restored stay valid because map nodes do not move and nothing is added to it after this.
    std::map<QString, const std::map<QString, QString>*> byMark;
    for (const QString& row : order) byMark[restored[row].count(field("RowMark")) ? restored[row].at(field("RowMark")) : QString()] = &restored[row];
    const auto fill = [&](const std::map<QString, QString>& from) {
        for (const QString& name : m_lines.restoredFields) {
            const auto it = from.find(name);
            TField& f = datasetDetail.FieldByName(name);
            // A field the edition has no record for becomes null, so the changed value does not
            // survive the cancelling.
            if (it == from.end()) f.SetValue(Variant::null());
            else f.SetAsString(it->second);
        }
    };
    // A line still there takes its old values in place; one the change removed comes back; one it added goes.
    std::set<QString> seen;
    datasetDetail.First();
    while (!datasetDetail.Eof()) {
        const QString mark = datasetDetail.FieldByName(field("RowMark")).AsString();
        if (auto it = byMark.find(mark); it != byMark.end() && !mark.isEmpty()) {
            datasetDetail.Edit();
            fill(*it->second);
            datasetDetail.Post();
            seen.insert(mark);
            datasetDetail.Next();
        } else {
            // No Next() here: after a delete the cursor already stands on the following row, and
            // moving on would skip it.
            datasetDetail.Delete();
        }
    }
    for (const auto& [mark, from] : byMark) {
        if (seen.count(mark)) continue;
        datasetDetail.Append();
        datasetDetail.FieldByName(field("BlKindNo")).SetValue(BillKind());
        datasetDetail.FieldByName(field("BlNo")).SetValue(BillNo());
        // Runs before fill, so where both set the same field the edition's value wins.
        PrepareRestoredLine(datasetDetail);
        fill(*from);
        datasetDetail.Post();
    }
    // Dropping the edition travels with the save that restores the lines, so the number is free
    // again once they are back.
    contractRule()->DropEdition = TContractTabRule::TDrop{m_lines.table, newest};
    struct Clear {
        TContractTabRule* rule;
        ~Clear() { rule->DropEdition.reset(); }
    } clear{contractRule()};
    try {
        DetailRule()->Save(1);
    } catch (const std::exception& e) {
        say(what(e));
        reload();
        return;
    }
    if (OnSaved) OnSaved(*this);
    reload();
}

void TContractEditionTab::AuditChange(bool audit)
{
    const int newest = bills::GetNextEditionSn(BillKind(), BillNo(), m_lines.table, DataModule()->DBConn) - 1;
    if (newest < 1) return;
    try {
        bills::AuditEdition(BillKind(), BillNo(), m_lines.table, DataModule()->DBConn, {}, {}, audit ? 1 : 0, newest);
    } catch (const Exception& e) {
        // Leaves before m_latestAudited is touched, so after a failed call the actions still
        // follow the old state.
        return say(e.message());
    }
    m_latestAudited = audit;
    RefreshActions();
    messageBox(this, audit ? QStringLiteral("审定成功！") : QStringLiteral("取消审定成功！"), QStringLiteral("消息"), MB_OK | MB_ICONINFORMATION);
}

QString TContractEditionTab::ChangeInfo(int editionSn)
{
    return checks::GetContractChangeInfo(DataModule()->DBConn, BillKind(), BillNo(), m_lines.table, editionSn);
}

void TContractEditionTab::refreshEditionTabs()
{
    if (!DataModule()) return;
    // A contract with no number yet counts as unchanged and is not looked up.
    const int next = BillNo().isEmpty() ? 1 : bills::GetNextEditionSn(BillKind(), BillNo(), m_lines.table, DataModule()->DBConn);
    {
        // Adding the first tab and choosing the last would each fire currentChanged and start
        // ChooseEdition on a half-built strip. Signals stay blocked, and the explicit call at the
        // end does the work once.
        const QSignalBlocker quiet(m_editions);
        while (m_editions->count() > 0) m_editions->removeTab(0);
        // With two editions kept, next is 3: tabs "1" and "2" open editions 1 and 2, and tab "3"
        // stands for the current lines.
        for (int i = 1; i <= next; ++i) m_editions->addTab(QString::number(i));
        m_editions->setCurrentIndex(next - 1);
    }
    m_latestAudited = false;
    if (next > 1) {
        TADODataSet info;
        bills::OpenEditionList(info, BillKind(), BillNo(), DataModule()->DBConn, QString::number(next - 1), m_lines.table);
        // Only the newest edition's audit counts; with no edition the flag stays false.
        m_latestAudited = !info.IsEmpty() && info.FieldByName(field("AuditState")).AsInteger() == 1;
    }
    m_editions->setVisible(next > 1);
    ChooseEdition(next - 1);
}

void TContractEditionTab::ChooseEdition(int index)
{
    // QTabBar reports -1 when it has no current tab; that is taken as the first.
    m_editionIndex = std::max(0, index);
    if (onLatestEdition()) {
        GridResult()->SetDataSource(m_resultSource);
    } else {
        // Edition k+1 holds the lines as they were after change k.
        TADODataSet values;
        bills::OpenEditionRows(values, BillKind(), BillNo(), DataModule()->DBConn, m_editionIndex + 1, m_lines.table);
        // The field list is rebuilt on each choice, so the dataset must be closed and its old
        // definitions cleared before CreateDataSet.
        m_history.Close();
        m_history.FieldDefs().Clear();
        for (const QString& name : m_lines.editionFields) {
            // Edition values are kept as text, so the types are set here: the row keys as
            // integers, the amount fields as floats and the rest as strings of up to 500
            // characters.
            if (name == u"RowNo" || name == u"RowMark") m_history.FieldDefs().Add(name, ftInteger);
            else if (m_lines.amountFields.contains(name)) m_history.FieldDefs().Add(name, ftFloat);
            else m_history.FieldDefs().Add(name, ftString, 500);
        }
        m_history.CreateDataSet();
        bills::EditionRowsToDataSet(values, m_history);
        SetDisplayLabels(m_history, m_lines.changed.view);
        for (const QString& hidden : m_lines.hiddenFields)
            if (TField* f = m_history.FindField(hidden)) f->SetVisible(false);
        GridResult()->SetDataSource(m_historySource);
    }
    RefreshActions();
}

} // namespace orvia::modules::contracts
