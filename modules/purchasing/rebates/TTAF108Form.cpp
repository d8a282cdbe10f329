/*
 * Maintains the tree of rebate kinds in TAF108. The rule checks a kind before it is saved, has the
 * tree paths rebuilt once the row is posted, and asks the server whether a kind is in use before
 * it is deleted. The form edits one kind at a time, lists kinds from the view VAF108, and builds
 * the list's condition from its query controls. A move in the tree goes through MoveRebateKind,
 * which also announces the change to lookups that show these kinds.
 */
#include "modules/purchasing/rebates/TTAF108Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

// Captions by field name for the edited kind and the list. ParentNo and ParentName share one, as
// number and name of the same parent.
const FieldCaption Captions[] = {{"RtnKindNo", "返款编码"},    {"RtnKindName", "返款名称"},     {"RtnKindCode", "返款助记码"},
                                 {"ParentNo", "上级种类"},     {"ParentName", "上级种类"},      {"InPMark", "进货产生标识"},
                                 {"SellPMark", "销货产生标识"}, {"StopUseState", "启用"},        {"NamePath", "返款种类路径"}};

// A kind needs its code and name; its paths and its subtree's follow its parent and name in the save.
class TTAF108Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("RtnKindNo"); }

protected:
    // A deletion passes without the check, since a kind lacking a code or name must still be
    // removable.
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(master(), QStringLiteral("RtnKindCode,RtnKindName"));
        TDescribedRule::BeforeSave();
    }
    // The paths are rebuilt after the post because the routine is given just the key, table and
    // column names, and has to find the new name and parent in the table.
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        rebuildPaths();
    }
    // An edit may rename the kind or put it under another parent, and either changes its paths and
    // those of the kinds below it.
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        rebuildPaths();
    }
    void BeforeDeleteBill() override
    {
        // The base's own steps come first, then the check for use, both ahead of the deletion
        // itself.
        TDescribedRule::BeforeDeleteBill();
        // Rebates, promises and orders keep naming their kind.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF108"))},
                              {QStringLiteral("@Key"), master().FieldByName(QStringLiteral("RtnKindNo")).Value()}});
    }

private:
    // Dereferenced without a check: the rule needs a master dataset, which CreateRule passes.
    TDataSet& master() { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void rebuildPaths()
    {
        ExecUpdateTreePath(QStringLiteral("TAF108"), QStringLiteral("RtnKindNo"), master().FieldByName(QStringLiteral("RtnKindNo")).Value(),
                           QStringLiteral("RtnKindName"), QStringLiteral("ParentNo"), QStringLiteral("NoPath"),
                           QStringLiteral("NamePath"), QString(), Connection());
    }
};

// The combo takes its parent from the layout, so the layout must already be installed on a widget;
// otherwise parentWidget is null.
TvqLookUpComboBox2* flagChoice(QFormLayout& rows, const QString& caption, const QString& name)
{
    auto* combo = new TvqLookUpComboBox2(rows.parentWidget());
    combo->setObjectName(name);
    combo->setDispatchCode(QStringLiteral("TrueOrFalse_SQL"));
    rows.addRow(caption, combo);
    return combo;
}

// " AND <flag> = 1" for the choice "1", " AND (<flag> = 0 OR <flag> IS NULL)" for any other choice.
void addFlagTerm(TSqlCondition& c, const QString& flag, const TvqLookUpComboBox2* choice)
{
    // No choice means no term. A flag never filled in counts as not set, hence the test for null.
    // For InPMark any choice but 1 gives AND (InPMark = 0 OR InPMark IS NULL).
    const QString value = choice->Value();
    if (value.isEmpty()) return;
    c.sql(value == u"1" ? QStringLiteral(" AND %1 = 1").arg(flag) : QStringLiteral(" AND (%1 = 0 OR %1 IS NULL)").arg(flag));
}

} // namespace

TBillFormDescriptor TTAF108Form::Describe()
{
    TBillFormDescriptor d;
    // A single table without lines: the kind's number serves as record key and as bill number, and
    // no detail is described.
    d.SequenceKey = d.BillKind = QStringLiteral("TAF108");
    d.KeyField = d.BillNoField = QStringLiteral("RtnKindNo");
    d.Master = {QStringLiteral("TAF108"), QStringLiteral("SELECT * FROM TAF108"),
                QStringLiteral("RtnKindNo,RtnKindName,RtnKindCode,ParentNo,NoPath,NamePath,SellPMark,InPMark,StopUseState,ListSn"),
                QStringLiteral("ListSn")};
    // The list is ordered by NoPath, the tree path, while the edited table is ordered by ListSn.
    d.Result = {QStringLiteral("VAF108"), QStringLiteral("SELECT * FROM VAF108"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("ParentNo"), QStringLiteral("TAF108")}};
    return d;
}

TTAF108Form::TTAF108Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF108Form"));
    setWindowTitle(QStringLiteral("返款编码设置"));
    MasterEdit(QStringLiteral("RtnKindNo"), QStringLiteral("返款编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("RtnKindName"), QStringLiteral("返款名称"));
    MasterEdit(QStringLiteral("RtnKindCode"), QStringLiteral("返款助记码"));
    // The cast is unchecked, so the panel must have a form layout by now. The parent choice and
    // the two marks join the rows made by MasterEdit above.
    auto* entry = static_cast<QFormLayout*>(panSingleTable()->layout());
    m_parent = new TvqDBLookUpComboBox2(panSingleTable());
    m_parent->setObjectName(QStringLiteral("cmbParentNo"));
    m_parent->setDispatchCode(QStringLiteral("TAF108"));
    m_parent->setDataSource(DataSourceMaster());
    m_parent->setDataField(QStringLiteral("ParentNo"));
    entry->addRow(new QLabel(QStringLiteral("上级种类:"), panSingleTable()), m_parent);
    // Makes chkInPMark and chkSellPMark, each bound to the field its name ends in.
    for (const auto& [field, caption] : {std::pair{"InPMark", "进货产生标识:"}, {"SellPMark", "销货产生标识:"}}) {
        auto* mark = new TDBCheckBox(QString(), panSingleTable());
        mark->setObjectName(QStringLiteral("chk") + QString::fromLatin1(field));
        mark->setDataSource(DataSourceMaster());
        mark->setDataField(QString::fromLatin1(field));
        entry->addRow(QString::fromUtf8(caption), mark);
    }

    auto* panel = new QWidget(panCondition());
    panel->setObjectName(QStringLiteral("panConditionEdits"));
    auto* query = new QFormLayout(panel);
    // The condition panel may or may not have a layout from the base; one is made when it has
    // none, or the edits would not be laid out.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(panCondition()))->addWidget(panel);
    m_qNo = AddTextRow(*query, QStringLiteral("返款编码:"), QStringLiteral("QRtnKindNo"));
    m_qCode = AddTextRow(*query, QStringLiteral("返款助记码:"), QStringLiteral("QRtnKindCode"));
    m_qName = AddTextRow(*query, QStringLiteral("返款种类名称:"), QStringLiteral("QRtnKindName"));
    m_qIn = flagChoice(*query, QStringLiteral("进货产生标识:"), QStringLiteral("QInPMark"));
    m_qSell = flagChoice(*query, QStringLiteral("销货产生标识:"), QStringLiteral("QSellPMark"));
}

// The codes of the lookups that list rebate kinds: the plain one and eight variants, among them
// TAF108_02 and TAF108_05 used on the rebate promise. A further variant has to be added here, or
// its lists would not be named for a refresh after a change.
QStringList TTAF108Form::GetRefreshCodes() const
{
    QStringList codes{QStringLiteral("TAF108")};
    for (const char* list : {"01", "01_All", "02", "02_All", "03", "04", "05", "06"})
        codes << QStringLiteral("TAF108_") + QString::fromLatin1(list);
    return codes;
}

std::unique_ptr<TRule> TTAF108Form::CreateRule()
{
    // The rule works on the data module's connection, so without a module creation fails with a
    // message. The null argument is the detail dataset, which this form does not have.
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF108Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF108Form::InitNewRecord()
{
    // The base goes first and the three flags after it, so the values set here are the ones that
    // stand. StopUseState set to true means in use, in spite of its name.
    TvqBaseCustomizeTreeForm::InitNewRecord();
    // A new kind is in use and arises from purchases and from sales until told otherwise.
    for (const char* field : {"StopUseState", "InPMark", "SellPMark"})
        datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(Variant(true));
}

void TTAF108Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    // Datasets other than the edited kind and the list are left as the base labelled them.
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    // Labels of the view VAF108 come first; the captions above follow for fields still without
    // one.
    SetDisplayLabels(dataSet, QStringLiteral("VAF108"));
    LabelUnnamedFields(dataSet, Captions);
}

void TTAF108Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // Kinds are added under a node of the tree, the top included.
    if (TAction* root = Action(QStringLiteral("actAppendPanrent"))) root->setVisible(false);
    // Shows the whole tree at first, but leaves a list that is already open as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAF108Form::MoveRebateKind(const QString& kind, const QString& newParent)
{
    // TopKey is the tree's mark for its top node and not a kind's number, so a move to the top is
    // passed on as an empty parent.
    const QString parent = newParent == TopKey ? QString() : newParent;
    // The order number is taken among the children of the new parent, not of the old one. The
    // lookups are told afterwards, when the move is done.
    AfterMoveNode(kind, parent, GetNextListSn(parent));
    NotifyCodesChanged();
}

TSqlCondition TTAF108Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // The number has to match exactly, while code and name match by containing. Unlike a search by
    // bill number, a typed number does not switch off the other terms: number 12 with a name
    // filled in finds kind 12 just when its name contains that text.
    if (const QString no = m_qNo->text().trimmed(); !no.isEmpty()) c.sql(QStringLiteral(" AND RtnKindNo = ")).value(no);
    AddContainsTerm(c, QStringLiteral("RtnKindCode"), m_qCode->text());
    AddContainsTerm(c, QStringLiteral("RtnKindName"), m_qName->text());
    addFlagTerm(c, QStringLiteral("InPMark"), m_qIn);
    addFlagTerm(c, QStringLiteral("SellPMark"), m_qSell);
    return c;
}

} // namespace orvia::modules::purchasing
