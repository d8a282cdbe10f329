/*
 * Maintains the expense class tree in TAC021, where ParentClsNo holds the structure and NoPath and
 * NamePath are derived from it. The form supplies the fields and creates the rule on its own
 * datasets. On a save the rule trims and checks the record first and rebuilds the paths once the
 * row is posted. A delete has to pass two tests, one for child classes in BeforeSave and one on
 * the server in BeforeDeleteBill.
 */
#include "modules/expenses/settings/TTAC021Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::expenses::settings {

namespace {

const QString Kind = QStringLiteral("TAC021");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// A field the dataset lacks, a NULL and a text of blanks all come back as an empty string, so
// callers need only one test.
QString TTAC021Rule::masterText(const char* name) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTAC021Rule::BeforeSave()
{
    TDataSet& cls = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString no = masterText("ChargeClsNo");
    if (SaveMode == SaveModes::Delete) {
        // One child is enough to refuse, so the query stops at the first.
        auto children = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TAC021 WHERE ParentClsNo = :No"), {{QStringLiteral("No"), Variant(no)}});
        if (!children->IsEmpty()) throw EDatabaseError(QStringLiteral("只有末级费用分类才能删除"));
    } else {
        // Values can be set only in an editing state. A record already being inserted or edited
        // stays in that state.
        if (cls.State() == dsBrowse) cls.Edit();
        // Trimming comes before the name check, so a name of blanks counts as empty. NULL values
        // stay NULL, and the short code may be left out.
        for (const char* name : {"ChargeClsName", "ChargeClsCode"}) {
            TField& f = cls.FieldByName(field(name));
            if (!f.IsNull()) f.SetValue(Variant(f.AsString().trimmed()));
        }
        if (masterText("ChargeClsName").isEmpty()) throw EDatabaseError(QStringLiteral("费用分类名称不能为空"));
        TField& parent = cls.FieldByName(field("ParentClsNo"));
        // A parent of blanks becomes NULL, so a top class is stored with no parent instead of an
        // empty number.
        if (!parent.IsNull() && parent.AsString().trimmed().isEmpty()) parent.SetValue(Variant::null());
        if (const QString parentNo = masterText("ParentClsNo"); !parentNo.isEmpty()) {
            // Letter case is ignored: class "a12" cannot name "A12" as its parent.
            if (parentNo.compare(no, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("上级费用分类不能是它自己！"));
            // A class with linked subjects stays a leaf.
            auto linked = bills::openRows(*Connection(),
                                          QStringLiteral("SELECT TOP 1 S.ChargeSubjectName FROM TAC020 L LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.ChargeSubjectNo "
                                                         "WHERE L.ChargeClsNo = :No ORDER BY L.ID"),
                                          {{QStringLiteral("No"), Variant(parentNo)}});
            // The outer join keeps a link whose subject row is gone, so such a link refuses the
            // parent too. When several subjects are linked, the message names the one with the
            // lowest link ID.
            if (!linked->IsEmpty())
                throw EDatabaseError(QStringLiteral("所选的上级费用分类已经\r\n被预算科目(") + linked->Fields(0).AsString().trimmed() + QStringLiteral(")关联"));
        }
    }
    TDescribedRule::BeforeSave();
}

// Runs after the post because the paths depend on the parent just saved. It uses the rule's own
// connection, on which the posted row is visible even before a commit.
void TTAC021Rule::rebuildPaths()
{
    ExecUpdateTreePath(Kind, field("ChargeClsNo"), Variant(masterText("ChargeClsNo")), field("ChargeClsName"), field("ParentClsNo"), field("NoPath"),
                       field("NamePath"), QString(), Connection());
}

void TTAC021Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths();
}

void TTAC021Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths();
}

// The result of the call is not read, so a refusal can stop the delete only as an error raised
// from the procedure.
void TTAC021Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // Refused on the server while subjects are linked to the class.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"), {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(masterText("ChargeClsNo"))}});
}

TBillFormDescriptor TTAC021Form::Describe()
{
    // No rule is named here, unlike in the receipt type form, because CreateRule supplies it.
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ChargeClsNo");
    d.BillNoField = field("ChargeClsNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC021"), QStringLiteral("ChargeClsNo,ChargeClsName,ChargeClsCode,ParentClsNo,NoPath,NamePath,StopUseState"),
                field("ID")};
    d.Result = {QStringLiteral("VAC021"), QStringLiteral("SELECT * FROM VAC021"), {}, field("ID")};
    // The parent is looked up in the same table, since a class can hang only under another class.
    d.Lookups = {{field("ParentClsNo"), Kind}};
    return d;
}

TTAC021Form::TTAC021Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC021Form"));
    setWindowTitle(QStringLiteral("费用分类设置"));
    MasterEdit(field("ChargeClsName"), QStringLiteral("费用分类名称:"));
    MasterEdit(field("ChargeClsCode"), QStringLiteral("费用分类简称:"));
    MasterLookup(field("ParentClsNo"), Kind, QStringLiteral("上级费用分类:"));
}

std::unique_ptr<TRule> TTAC021Form::CreateRule()
{
    // The rule shares the form's master dataset, so masterText sees the values as they stand on
    // the form.
    return std::make_unique<TTAC021Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC021Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    // Follows the base call, so the value set here is the one that stays.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTAC021Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // Reads the whole tree on first showing and leaves an open result alone.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC021Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    // Only the result list takes the view's labels; the master dataset keeps its own.
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, field("VAC021"));
}

} // namespace orvia::modules::expenses::settings
