/*
 * Maintains a tree of storage places in TAF063 and keeps a place's depot, AscrpDepotNo, in line
 * with its parent and its subtree. The choosers at the left feed ShownDepots, which GetTreeSQL
 * turns into the tree's query and the OnFilterRecord handler into a row test, so tree and list
 * narrow by one rule. On input, InitNewRecord and the depot lookup's handler settle parent and
 * depot, CheckBeforePost questions the database, and TTAF063Rule writes the subtree and queues the
 * server check. SingleDepot must be set before FormShow, which picks the layout from it.
 */
#include "modules/products/depots/TTAF063Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/TGoodsTreeForm.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TGoodsTreeRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QTreeWidget>

namespace orvia::modules::products {

namespace {
// The save of a place: name, code and depot filled; checked on the server as
// written (its parent holds no stock, it is not stopped with stock); a depot
// change carries the subtree along.
class TTAF063Rule : public TGoodsTreeRule {
public:
    TTAF063Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
        : TGoodsTreeRule(connection, descriptor, master, list,
                         {QStringLiteral("TAF063"), QStringLiteral("DepositaryNo"), QStringLiteral("DepositaryName"),
                          QStringLiteral("ParentDepositaryNo")},
                         QStringLiteral("DepositaryName,DepositaryCode,AscrpDepotNo"))
    {
    }

protected:
    // Unlike the edit, an append has no subtree to update: a place just added has nothing below it
    // yet.
    void AfterAppendPost() override
    {
        TGoodsTreeRule::AfterAppendPost();
        queueGoodsCheck(*Connection(), QStringLiteral("TAF063"), Key(), QStringLiteral("SAVE"));
    }
    // The subtree is found by path prefix: if the place's NoPath were /1/5/, the pattern would be
    // /1/5/% and take /1/5/9/ along. The path is read from the table inside the statement, after
    // the base step. The place itself is left out through Place2, as its own row already got the
    // depot in the post. The update runs on each edit, whether or not the depot changed.
    void AfterEditPost() override
    {
        TGoodsTreeRule::AfterEditPost();
        // The whole subtree is in the place's depot, in this save.
        bills::execute(*Connection(),
                       QStringLiteral("UPDATE TAF063 SET AscrpDepotNo = :Depot WHERE NoPath LIKE "
                                      "(SELECT P.NoPath FROM TAF063 P WHERE P.DepositaryNo = :Place) || '%' AND DepositaryNo <> :Place2"),
                       {{QStringLiteral("Depot"), Variant(fieldText(master(), QStringLiteral("AscrpDepotNo")))},
                        {QStringLiteral("Place"), Variant(Key())},
                        {QStringLiteral("Place2"), Variant(Key())}});
        // Queued after the update, so that the check is requested once the places below carry the
        // new depot.
        queueGoodsCheck(*Connection(), QStringLiteral("TAF063"), Key(), QStringLiteral("SAVE"));
    }
};
} // namespace

TBillFormDescriptor TTAF063Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF063");
    d.KeyField = d.BillNoField = QStringLiteral("DepositaryNo");
    d.Master = {QStringLiteral("TAF063"), QStringLiteral("SELECT * FROM TAF063"),
                QStringLiteral("DepositaryNo,DepositaryName,DepositaryCode,ParentDepositaryNo,NoPath,NamePath,AscrpDepotNo,StopUseState,ListSn"),
                QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF063"), QStringLiteral("SELECT * FROM VAF063"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("AscrpDepotNo"), QStringLiteral("TAF062_1")}};
    // Each condition ties a column and an operator to the name of the control that supplies the
    // value. The constructor creates controls under exactly these names, so a rename has to be
    // made in both places.
    d.QueryConditions = {{QStringLiteral("DepositaryNo"), QStringLiteral("="), QStringLiteral("QDepositaryNo")},
                         {QStringLiteral("DepositaryName"), QStringLiteral("like"), QStringLiteral("QDepositaryName")},
                         {QStringLiteral("DepositaryCode"), QStringLiteral("like"), QStringLiteral("QDepositaryCode")},
                         {QStringLiteral("AscrpDepotNo"), QStringLiteral("in"), QStringLiteral("GsckComboBox")}};
    return d;
}

TTAF063Form::TTAF063Form(QWidget* parent)
    : TGoodsTreeForm(Describe(), QStringLiteral("VAF063"), QStringLiteral("ParentDepositaryNo"), QStringLiteral("DepositaryName"),
                     {{"DepositaryNo", "库位编码"}, {"DepositaryName", "库位名称"}, {"DepositaryCode", "库位助记码"},
                      {"ParentDepositaryName", "上级库位"}, {"AscrpDepotNo", "归属仓库"}, {"AscrpDepotName", "归属仓库"},
                      {"StopUseState", "启用"}},
                     parent)
{
    m_codes << QStringLiteral("TAF063_1") << QStringLiteral("TAF063_Ex");
    setObjectName(QStringLiteral("TAF063Form"));
    setWindowTitle(QStringLiteral("库位编码设置"));
    MasterEdit(QStringLiteral("DepositaryNo"), QStringLiteral("库位编码"))->setReadOnly(true);
    ParentDepositaryNo = AddMasterLookup(*this, QStringLiteral("ParentDepositaryNo"), QStringLiteral("上级库位"), QStringLiteral("TAF063"));
    ParentDepositaryNo->IfDisplayTree = true;
    MasterEdit(QStringLiteral("DepositaryName"), QStringLiteral("库位名称"));
    vqDBLookUpComboBox21 = AddMasterLookup(*this, QStringLiteral("AscrpDepotNo"), QStringLiteral("归属仓库"), QStringLiteral("TAF062_1"));
    MasterEdit(QStringLiteral("DepositaryCode"), QStringLiteral("库位助记码"));
    // The parent is cleared before filterLookups runs, because that call limits the parent lookup
    // to the new depot and a parent from the old depot would no longer be among its rows.
    // Embedded, the parent stays as it is and only the filters follow.
    connect(vqDBLookUpComboBox21, &TvqDBLookUpComboBox2::keyChanged, this, [this] {
        // Opened for a depot, a place whose depot changes starts again as a root.
        const bool entering = FormState == FormStates::Append || FormState == FormStates::Edit;
        // The record is written only while it is being appended or edited; in other states a
        // changed key just refreshes the lookups.
        if (!IsEmbedded() && entering) TvqDBLookUpComboBox2::ClearField(datasetMaster.FindField(QStringLiteral("ParentDepositaryNo")));
        filterLookups();
    });

    QFormLayout* conditions =
        AddConditionEdits(panCondition(), {{"QDepositaryNo", "库位编码:"}, {"QDepositaryName", "库位名称:"}, {"QDepositaryCode", "库位助记码:"}});
    conditions->addRow(QStringLiteral("归属仓库:"), NewChoiceLookup(panCondition(), "GsckComboBox", "TAF062"));

    // The company and depot choosers above the tree.
    QWidget* left = TreeView()->parentWidget();
    auto* choosers = new QWidget(left);
    // FormShow finds the panel again by this object name when it hides the choosers.
    choosers->setObjectName(QStringLiteral("Panel1"));
    auto* rows = new QFormLayout(choosers);
    rows->setContentsMargins(2, 2, 2, 2);
    // Both choosers must exist before the tree or the list is loaded: AllDepotsShown and
    // ShownDepots read them without a null test.
    FComNo = NewChoiceLookup(choosers, "FComNo", "TAF022");
    FAscrpDepot = NewChoiceLookup(choosers, "FAscrpDepot", "TAF062_1");
    rows->addRow(QStringLiteral("公司:"), FComNo);
    rows->addRow(QStringLiteral("仓库:"), FAscrpDepot);
    // Position 0 puts the panel above the tree. If the parent had no box layout, the cast would
    // give null and the panel would not be placed in it.
    if (auto* column = qobject_cast<QBoxLayout*>(left->layout())) column->insertWidget(0, choosers);
    // The chosen depot is emptied first because ShownDepots prefers a depot to a company; a depot
    // left over from the former company would otherwise go on deciding what is shown.
    connect(FComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The depot chooser offers the company's depots.
        FAscrpDepot->SetValue(QString());
        const QString company = FComNo->Value();
        // Without a company the filter is emptied and switched off, so the chooser offers its
        // depots unrestricted.
        FAscrpDepot->setFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
        FAscrpDepot->setFiltered(!company.isEmpty());
        DepotsChanged();
    });
    connect(FAscrpDepot, &TvqLookUpComboBox2::VQOnChange, this, [this] { DepotsChanged(); });
}

// The narrowest choice wins: SingleDepot, then the chosen depot, then the depots of the chosen
// company, read from TAF062. An empty result can mean that nothing was chosen or that the company
// has no depot, so callers ask AllDepotsShown first to tell the two apart.
QStringList TTAF063Form::ShownDepots() const
{
    if (!SingleDepot.isEmpty()) return {SingleDepot};
    if (const QString depot = FAscrpDepot->Value(); !depot.isEmpty()) return {depot};
    const QString company = FComNo->Value();
    if (company.isEmpty() || !DataModule()) return {};
    QStringList depots;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DepotNo FROM TAF062 WHERE AscrpComNo = :Com"),
                                {{QStringLiteral("Com"), Variant(company)}});
    for (rows->First(); !rows->Eof(); rows->Next()) depots << fieldText(*rows, QStringLiteral("DepotNo"));
    return depots;
}

bool TTAF063Form::AllDepotsShown() const { return SingleDepot.isEmpty() && FAscrpDepot->Value().isEmpty() && FComNo->Value().isEmpty(); }

QString TTAF063Form::GetTreeSQL() const
{
    // With no choice made, the base query stands and the tree holds the places of all depots.
    if (AllDepotsShown()) return TGoodsTreeForm::GetTreeSQL();
    // "-100" keeps the list whole when the company has no depot.
    QStringList quoted{sql::quotedLiteral(QStringLiteral("-100"))};
    // A company with depots 01 and 02 gives IN ('-100','01','02'); one without depots gives IN
    // ('-100'), a valid statement that finds nothing as long as no place has that depot number.
    for (const QString& depot : ShownDepots()) quoted << sql::quotedLiteral(depot);
    return QStringLiteral("SELECT * FROM TAF063 WHERE AscrpDepotNo IN (%1)").arg(quoted.join(u','));
}

void TTAF063Form::FormShow()
{
    // The handler can turn a row away but not bring one back: once accept is false it stays false,
    // so a refusal by an earlier handler stands.
    m_depotFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        accept = accept && (AllDepotsShown() || ShownDepots().contains(fieldText(row, QStringLiteral("AscrpDepotNo"))));
    });
    // The layout is decided here once. Setting SingleDepot later would still narrow the rows, but
    // leave the choosers visible.
    if (!SingleDepot.isEmpty()) {
        // One depot's places: the tree alone, its choosers gone.
        ShowTreeOnly();
        if (QWidget* choosers = findChild<QWidget*>(QStringLiteral("Panel1"))) choosers->hide();
    }
    TGoodsTreeForm::FormShow();
}

void TTAF063Form::ApplyResultFilter()
{
    TGoodsTreeForm::ApplyResultFilter();
    // The depot handler has a say only while the dataset is filtered, so filtering is switched on
    // after the base step, whatever that step left. With all depots shown the base's setting is
    // kept.
    if (!AllDepotsShown()) datasetResult.SetFiltered(true);
}

void TTAF063Form::DepotsChanged()
{
    // The tree has its own query and is reloaded even when the list has not been opened; the rest
    // needs an open list. The count comes last because it depends on the filter.
    ReloadTree();
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    ShowRecordCount();
}

void TTAF063Form::filterLookups()
{
    if (!datasetMaster.Active()) return;
    const QString depot = fieldText(datasetMaster, QStringLiteral("AscrpDepotNo"));
    // A record without a depot gets the filter AscrpDepotNo = '-1', which offers no parents unless
    // some place has that depot number. The user thus picks the depot first and a parent within it
    // afterwards.
    ParentDepositaryNo->SetFilter(QStringLiteral("AscrpDepotNo = ") + sql::quotedLiteral(depot.isEmpty() ? QStringLiteral("-1") : depot));
    ParentDepositaryNo->SetFiltered(true);
    // The depot lookup is tied to the company chooser only where that chooser can be used. No
    // company means '-1' here as well, unlike the chooser above the tree, which drops its filter
    // in that case.
    if (IsEmbedded() && SingleDepot.isEmpty()) {
        const QString company = FComNo->Value();
        vqDBLookUpComboBox21->SetFilter(QStringLiteral("AscrpComNo = ") +
                                        sql::quotedLiteral(company.isEmpty() ? QStringLiteral("-1") : company));
        vqDBLookUpComboBox21->SetFiltered(true);
    }
}

void TTAF063Form::SetFormState(uint8_t state)
{
    TGoodsTreeForm::SetFormState(state);
    // The filters are built from the record's current depot, so they are set anew each time input
    // begins.
    if (state == FormStates::Append || state == FormStates::Edit) filterLookups();
    // A place under a parent is in the parent's depot; in single-depot mode in that one.
    if (QWidget* depot = MasterControl(QStringLiteral("AscrpDepotNo")); depot && (state == FormStates::Append || state == FormStates::Edit)) {
        const QString parent = fieldText(datasetMaster, QStringLiteral("ParentDepositaryNo"));
        // Only a root place may choose its depot, and a parent equal to TopKey counts as a root
        // just like an empty one. Coming after the base step, this setting has the last word.
        depot->setEnabled(SingleDepot.isEmpty() && (parent.isEmpty() || parent == TopKey));
    }
}

// CheckBeforePost looks for the same name, but another client can post it between that query and
// this save. The save then fails on the index, and the user reads the same message as from the
// earlier check. Other errors pass through unchanged.
void TTAF063Form::ShowOperateError(const std::exception& e)
{
    // Two clients naming a place alike in one depot: the unique index decides.
    if (isUniqueViolation(e)) {
        TGoodsTreeForm::ShowOperateError(EDatabaseError(QStringLiteral("库位名字重复，不能保存数据！")));
        return;
    }
    TGoodsTreeForm::ShowOperateError(e);
}

std::unique_ptr<TRule> TTAF063Form::CreateRule()
{
    // The rule receives the addresses of the form's own datasets and so must not outlive the form.
    return std::make_unique<TTAF063Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF063Form::InitNewRecord()
{
    TGoodsTreeForm::InitNewRecord();
    // Opened for a depot, a new place starts as a root whatever node is selected.
    if (!IsEmbedded()) TvqDBLookUpComboBox2::ClearField(datasetMaster.FindField(QStringLiteral("ParentDepositaryNo")));
    // A place under a parent is in the parent's depot; in single-depot mode in that depot.
    QString depot = SingleDepot;
    // The parent's depot is read from the table and overrides SingleDepot: a parent in depot 02
    // gives the new place 02. If the parent is a root, or its row is not found, SingleDepot
    // remains.
    if (const QString parent = fieldText(datasetMaster, QStringLiteral("ParentDepositaryNo")); !parent.isEmpty() && parent != TopKey) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AscrpDepotNo FROM TAF063 WHERE DepositaryNo = :P"),
                                   {{QStringLiteral("P"), Variant(parent)}});
        if (!row->IsEmpty()) depot = fieldText(*row, QStringLiteral("AscrpDepotNo"));
    }
    // With neither a parent nor a single depot the field is left alone for the user to fill;
    // AscrpDepotNo is among the fields the rule requires.
    if (!depot.isEmpty()) datasetMaster.FieldByName(QStringLiteral("AscrpDepotNo")).SetValue(Variant(depot));
}

bool TTAF063Form::CheckBeforePost()
{
    // Name and parent matter only when a record is being entered, so other states pass without a
    // query.
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    // The record's own number is excluded, otherwise an edit that keeps the name would collide
    // with itself. Depot and name are compared together: the same name in another depot is
    // allowed.
    auto same = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TOP 1 DepositaryNo FROM TAF063 WHERE AscrpDepotNo = :Depot AND DepositaryName = :Name "
                                               "AND DepositaryNo <> :No"),
                                {{QStringLiteral("Depot"), Variant(fieldText(datasetMaster, QStringLiteral("AscrpDepotNo")))},
                                 {QStringLiteral("Name"), Variant(fieldText(datasetMaster, QStringLiteral("DepositaryName")))},
                                 {QStringLiteral("No"), Variant(fieldText(datasetMaster, QStringLiteral("DepositaryNo")))}});
    if (!same->IsEmpty()) {
        ShowMessage(QStringLiteral("库位名字重复，不能保存数据！"));
        return false;
    }
    const QString parent = fieldText(datasetMaster, QStringLiteral("ParentDepositaryNo"));
    if (parent.isEmpty() || parent == TopKey) return true;
    // The server answers with a text; an empty one means the parent may take a child, any other is
    // the reason shown to the user. Roots returned above, having no parent to ask about.
    if (const QString refusal = askGoodsRecord(DataModule()->DBConn, QStringLiteral("TAF063"), parent, QStringLiteral("CHILD"));
        !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TTAF063Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString place = fieldText(datasetResult, QStringLiteral("DepositaryNo"));
    // Asked before the base step, so a refusal leaves the place's state as it was. The question is
    // put on each call, without looking at the current StopUseState.
    if (const QString refusal = askGoodsRecord(DataModule()->DBConn, QStringLiteral("TAF063"), place, QStringLiteral("STOP"));
        !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TGoodsTreeForm::SetStopUse();
}

void TTAF063Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    // Both callbacks capture by reference, so they may run only before this method returns.
    MoveChecked(
        movedKey, newParentKey, listSn,
        [&] {
            // The callback has no result to return, so it refuses the move by throwing, with the
            // server's reason as the message.
            if (const QString refusal = askGoodsRecord(c, QStringLiteral("TAF063"), newParentKey, QStringLiteral("CHILD")); !refusal.isEmpty())
                throw EDatabaseError(refusal);
        },
        [&] { queueGoodsCheck(c, QStringLiteral("TAF063"), movedKey, QStringLiteral("SAVE")); });
}

} // namespace orvia::modules::products
