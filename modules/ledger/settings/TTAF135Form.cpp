/*
 * Keeps the tree of subject types in TAF135, where a row may name another row as its parent. The
 * rule tidies and checks the record before a save, gives a new key its prefix before the insert,
 * and has the tree paths rebuilt once the row is stored. That order matters, since the paths are
 * built from the final key, name and parent. A delete passes the test for reserved numbers and
 * then the check for use.
 */
#include "modules/ledger/settings/TTAF135Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::ledger {

namespace {

class TTAF135Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ID"); }

protected:
    TADODataSet& master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    // Read from the master on each call, so the steps after BeforeAppendPost see the prefixed key.
    QString key() const { return master().FieldByName(QStringLiteral("ID")).AsString().trimmed(); }
    void BeforeSave() override
    {
        if (SaveMode == SaveModes::Delete && TTAF135Form::IsReserved(key()))
            throw EDatabaseError(QStringLiteral("系统预置的科目类型不能删除！"));
        if (SaveMode != SaveModes::Delete) {
            TADODataSet& m = master();
            // Fields take values only in an edit or insert state; a record already in one of them
            // is left as it is.
            if (m.State() == dsBrowse) m.Edit();
            if (TField& f = m.FieldByName(QStringLiteral("SubjectTypeName")); !f.IsNull()) f.SetValue(f.AsString().trimmed());
            // A blank parent is stored as null, so a type at the top has one form only.
            if (TField& p = m.FieldByName(QStringLiteral("ParentSubjectTypeNo")); !p.IsNull() && p.AsString().trimmed().isEmpty()) p.SetValue(Variant::null());
            m.Post();
            checks::CheckRequiredFields(m, QStringLiteral("SubjectTypeName"));
        }
        TDescribedRule::BeforeSave();
    }
    // Turns the counter value 12 into ST12 and leaves a key that has the prefix alone. The prefix
    // also keeps made types apart from reserved ones: ST7 is not a number, so IsReserved does not
    // take it for one although 7 is below 10.
    void BeforeAppendPost() override
    {
        TDescribedRule::BeforeAppendPost();
        if (!key().startsWith(u"ST")) {
            master().Edit();
            master().FieldByName(QStringLiteral("ID")).SetValue(QString(QStringLiteral("ST") + key()));
            master().Post();
        }
    }
    // Has NoPath and NamePath rebuilt for the row, and before it for a parent whose NoPath is
    // blank. ProfitCarryForward finds the types under 5 by a NoPath that begins with /5/, so a
    // type without its path would be missed there.
    void paths()
    {
        const auto rebuild = [this](const QString& no) {
            ExecUpdateTreePath(QStringLiteral("TAF135"), QStringLiteral("ID"), Variant(no), QStringLiteral("SubjectTypeName"),
                               QStringLiteral("ParentSubjectTypeNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
        };
        // The account set's own types may come without paths: a parent gets its own first.
        const QString parent = master().FieldByName(QStringLiteral("ParentSubjectTypeNo")).AsString().trimmed();
        if (!parent.isEmpty()) {
            auto path = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TAF135 WHERE ID = :ID"), {{QStringLiteral("ID"), Variant(parent)}});
            if (!path->IsEmpty() && path->Fields(0).AsString().trimmed().isEmpty()) rebuild(parent);
        }
        rebuild(key());
    }
    // The rebuild works on the table, so it waits until the new row has been posted.
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        paths();
    }
    // An edit may change the name or the parent, and the paths depend on both.
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        paths();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF135"))}, {QStringLiteral("@Key"), Variant(key())}});
    }
};

} // namespace

// True only for text that reads as a whole number below 10: 5 counts and 10 does not, while ST3
// and an empty key fail the conversion and are not reserved.
bool TTAF135Form::IsReserved(const QString& typeNo)
{
    bool number = false;
    const int n = typeNo.trimmed().toInt(&number);
    return number && n < 10;
}

TBillFormDescriptor TTAF135Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF135");
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    // NoPath and NamePath are among the fields but get no control in the dialog, since the rule
    // has them filled after each post.
    d.Master = {QStringLiteral("TAF135"), QStringLiteral("SELECT * FROM TAF135"),
                QStringLiteral("ID,SubjectTypeCode,SubjectTypeName,ParentSubjectTypeNo,NoPath,NamePath,ListSn"), QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAF135"), QStringLiteral("SELECT * FROM VAF135"), {}, QStringLiteral("ID")};
    d.Lookups = {{QStringLiteral("ParentSubjectTypeNo"), QStringLiteral("TAF135")}};
    return d;
}

TTAF135Form::TTAF135Form(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("SubjectTypeNo"), QStringLiteral("科目类型编码")}, {QStringLiteral("SubjectTypeCode"), QStringLiteral("科目类型简称")},
                           {QStringLiteral("SubjectTypeName"), QStringLiteral("科目类型名称")},
                           {QStringLiteral("ParentSubjectTypeName"), QStringLiteral("上级科目类型")}, {QStringLiteral("NamePath"), QStringLiteral("类型全称")}},
                          parent)
{
    setObjectName(QStringLiteral("TAF135Form"));
    setWindowTitle(QStringLiteral("科目类型"));
    MasterEdit(QStringLiteral("ID"), QStringLiteral("科目类型编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("SubjectTypeCode"), QStringLiteral("科目类型简称"));
    MasterEdit(QStringLiteral("SubjectTypeName"), QStringLiteral("科目类型名称"));
    MasterLookup(QStringLiteral("ParentSubjectTypeNo"), QStringLiteral("TAF135"), QStringLiteral("上级科目类型:"));
}

std::unique_ptr<TRule> TTAF135Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    // The rule gets the addresses of the form's datasets, so it must not be used after the form is
    // gone.
    return std::make_unique<TTAF135Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

} // namespace orvia::modules::ledger
