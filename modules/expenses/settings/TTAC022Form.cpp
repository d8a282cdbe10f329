/*
 * Maintains the tree of apportionment subjects in TAC022. Whether a subject is used is decided by
 * one query on the lines in TCA008, which the form and the rule share: the form asks early to stop
 * a command with a message, and the rule asks again when the record is saved. A new number gets
 * its prefix before the row is posted and the paths are rebuilt after it, so the paths are built
 * from the final number. Each change of the selected node sets the form state again, which keeps
 * the top node closed to edit and delete.
 */
#include "modules/expenses/settings/TTAC022Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QTreeWidget>

namespace orvia::modules::expenses::settings {

namespace {

const QString Kind = QStringLiteral("TAC022");

QString field(const char* name) { return QString::fromLatin1(name); }

// Looks for lines with exactly this number; lines entered under a child subject do not count as
// use of its parent.
bool linesUse(TADOConnection& connection, const QString& subjectNo)
{
    return !bills::openRows(connection, QStringLiteral("SELECT 1 FROM TCA008 WHERE ChargeSubjectNo = :No"), {{QStringLiteral("No"), Variant(subjectNo)}})->IsEmpty();
}

} // namespace

QString TTAC022Rule::masterText(const char* name) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Static, so that a drag in the tree can apply the same test without a rule object. An empty
// parent passes without a query.
void TTAC022Rule::CheckParentUnused(TADOConnection& connection, const QString& parentNo)
{
    if (!parentNo.isEmpty() && linesUse(connection, parentNo))
        throw EDatabaseError(QStringLiteral("上级公共分摊科目已经被单据使用，不能在此科目下增加子科目！"));
}

void TTAC022Rule::BeforeSave()
{
    TDataSet& subject = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (SaveMode == SaveModes::Delete) {
        // Repeats the form's test at the time of saving, as lines may have been entered since the
        // form asked.
        if (linesUse(*Connection(), masterText("CommonApportSubjectNo"))) throw EDatabaseError(QStringLiteral("公共分摊科目已经被单据使用，不能删除此科目！"));
    } else {
        if (subject.State() == dsBrowse) subject.Edit();
        for (const char* name : {"CommonApportSubjectName", "CommonApportSubjectCode"}) {
            TField& f = subject.FieldByName(field(name));
            // Blanks become NULL here and other text is trimmed: " ab " is stored as "ab", and "
            // " as NULL. This comes before the required and unique checks so that both see the
            // final values.
            if (!f.IsNull()) f.SetValue(f.AsString().trimmed().isEmpty() ? Variant::null() : Variant(f.AsString().trimmed()));
        }
        checks::CheckRequiredFields(subject, QStringLiteral("CommonApportSubjectName,CommonApportSubjectCode"));
        // Applies to each append and edit, whether or not the parent was changed.
        CheckParentUnused(*Connection(), masterText("ParentNo"));
        CheckUniqueFields(QStringLiteral("CommonApportSubjectName,CommonApportSubjectCode"));
    }
    TDescribedRule::BeforeSave();
}

void TTAC022Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    TDataSet& subject = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    TField& no = subject.FieldByName(field("CommonApportSubjectNo"));
    // Number "0007" becomes "CAS0007". A number that already has the prefix is left alone, so a
    // second pass cannot give "CASCAS0007". Edits do not come through here, and existing numbers
    // stay as they are.
    if (no.AsString().startsWith(QLatin1String("CAS"))) return;
    subject.Edit();
    no.SetValue(Variant(QStringLiteral("CAS") + no.AsString().trimmed()));
    subject.Post();
}

// Takes the number from the master record, which by now carries the prefix, and works on the
// rule's connection so that the row just posted is visible.
void TTAC022Rule::rebuildPaths()
{
    ExecUpdateTreePath(Kind, field("CommonApportSubjectNo"), Variant(masterText("CommonApportSubjectNo")), field("CommonApportSubjectName"), field("ParentNo"),
                       field("NoPath"), field("NamePath"), QString(), Connection());
}

void TTAC022Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths();
}

void TTAC022Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths();
}

TBillFormDescriptor TTAC022Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("CommonApportSubjectNo");
    d.BillNoField = field("CommonApportSubjectNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC022"),
                QStringLiteral("CommonApportSubjectNo,CommonApportSubjectName,CommonApportSubjectCode,ParentNo,NoPath,NamePath,StopUseState,ListSn"), field("ID")};
    d.Result = {QStringLiteral("VAC022"), QStringLiteral("SELECT * FROM VAC022"), {}, field("ID")};
    d.Lookups = {{field("ParentNo"), Kind}};
    // The last text of each entry is the name of an edit box made in the constructor, and the two
    // must stay the same or the condition loses its input. The number is compared exactly, name
    // and code by likeness.
    d.QueryConditions = {{field("CommonApportSubjectNo"), QStringLiteral("="), QStringLiteral("QSubjectNo")},
                         {field("CommonApportSubjectName"), QStringLiteral("like"), QStringLiteral("QSubjectName")},
                         {field("CommonApportSubjectCode"), QStringLiteral("like"), QStringLiteral("QSubjectCode")}};
    return d;
}

TTAC022Form::TTAC022Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC022Form"));
    setWindowTitle(QStringLiteral("公共分摊科目设置"));
    MasterEdit(field("CommonApportSubjectName"), QStringLiteral("公共分摊科目名称:"));
    MasterEdit(field("CommonApportSubjectCode"), QStringLiteral("公共分摊科目助记码:"));
    MasterLookup(field("ParentNo"), Kind, QStringLiteral("上级公共分摊科目:"));
    TConditionRows query = QueryPanelRows();
    query.Edit("QSubjectNo", "公共分摊科目编码:");
    query.Edit("QSubjectName", "公共分摊科目名称:");
    query.Edit("QSubjectCode", "公共分摊科目助记码:");
    connect(TreeView(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OpenNode(item); });
    // Selecting another node does not change the form state, but it can change which actions are
    // allowed, so the present state is applied again.
    connect(TreeView(), &QTreeWidget::currentItemChanged, this, [this] { SetFormState(FormState); });
}

// The guard only switches actions off, so it has to follow the base call. Switching them on again
// for a real subject is left to the base.
void TTAC022Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTreeForm::SetFormState(state);
    guardTopNode();
}

void TTAC022Form::guardTopNode()
{
    if (SelectedKey() != TopKey) return;
    // An action the form does not have is passed over.
    for (const char* name : {"actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

void TTAC022Form::OpenNode(QTreeWidgetItem* item)
{
    if (!item) return;
    // The top node is recognised by its position as the first root, before any key is looked up.
    if (item == TreeView()->topLevelItem(0)) {
        MessageBox(this, QStringLiteral("\"全部\"节点不能浏览。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // SelectedKey follows the tree's current node, so the node is made current before its key is
    // used. The result list is then moved to that row; if the list is closed or lacks the row, no
    // dialog opens.
    if (item != TreeView()->currentItem()) TreeView()->setCurrentItem(item);
    if (!datasetResult.Active() || !datasetResult.Locate(GetKeyFieldName(), Variant(SelectedKey()))) return;
    ShowInputDialog();
}

std::unique_ptr<TRule> TTAC022Form::CreateRule()
{
    // The rule works on the form's own datasets, so its trimming and the prefix show up in the
    // record the form holds.
    return std::make_unique<TTAC022Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC022Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(1));
}

// An empty number stands for no subject and counts as unused, without a query.
bool TTAC022Form::usedByLines(const QString& subjectNo) const { return !subjectNo.isEmpty() && linesUse(DataModule()->DBConn, subjectNo); }

void TTAC022Form::BeforePost()
{
    const QString no = datasetMaster.FieldByName(field("CommonApportSubjectNo")).AsString().trimmed();
    const QString parent = datasetMaster.FieldByName(field("ParentNo")).AsString().trimmed();
    auto stored = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ParentNo FROM TAC022 WHERE CommonApportSubjectNo = :No"),
                                  {{QStringLiteral("No"), Variant(no)}});
    // A new record has no stored row and counts as moved. For a stored one only a changed parent
    // is tested here: from P1 to P2 asks about P2, while P1 kept as P1 asks nothing. Both sides
    // are trimmed, so padding in the table is not taken for a move.
    const bool moved = stored->IsEmpty() || stored->Fields(0).AsString().trimmed() != parent;
    if (moved && usedByLines(parent)) throw Exception(GetPhrase(7087));
    TvqBaseCustomizeTreeForm::BeforePost();
}

bool TTAC022Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTreeForm::FormDeleteBefore()) return false;
    // Without a current row there is no number to test, and the base form's consent stands.
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !usedByLines(datasetResult.FieldByName(field("CommonApportSubjectNo")).AsString().trimmed()))
        return true;
    MessageBox(this, GetPhrase(7088), GetPhrase(2008) + QStringLiteral("(7088)"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTAC022Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    // The subject and its subtree move in one transaction; a refusal is shown and nothing moves.
    try {
        // Tested before the base call, so a used parent is refused before any part of the move has
        // begun. Errors from the move itself reach the same handler and are shown in the same way.
        TTAC022Rule::CheckParentUnused(DataModule()->DBConn, newParentKey);
        TvqBaseCustomizeTreeForm::AfterMoveNode(movedKey, newParentKey, listSn);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TTAC022Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // Skipped when a query has already filled the list, so its condition is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC022Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    // Labels go to each dataset that opens, the master record as well as the result list, unlike
    // in the expense class form.
    SetDisplayLabels(dataSet, QStringLiteral("VAC022"));
}

} // namespace orvia::modules::expenses::settings
