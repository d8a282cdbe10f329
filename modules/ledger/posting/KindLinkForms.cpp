/*
 * Maintains two tables of links from a bill kind to other codes, one to subjects and one to a
 * voucher type. Each form is described by its table name and a list of link fields, and the
 * matching rule gets the same list, so what is edited is also what must be filled in and unique.
 * The forms differ only in fields, captions and lookups, while KindLinkRule does the checking for
 * both before a record is saved.
 */
#include "modules/ledger/posting/KindLinkForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

namespace {

// The view's name is derived from the table's by swapping the first letter for V: TAC016 is edited
// in the table and listed from VAC016. A new link table therefore needs a view named that way, and
// both must have an ID column.
TBillFormDescriptor describe(const QString& table, const QString& fields)
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = table;
    d.SequenceKind = 1;
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {table, QStringLiteral("SELECT * FROM ") + table, fields, QStringLiteral("ID")};
    const QString view = u'V' + table.mid(1);
    d.Result = {view, QStringLiteral("SELECT * FROM ") + view, {}, QStringLiteral("ID")};
    return d;
}

// Throws instead of returning null, so CreateRule can take the connection without a check of its
// own.
TvqDM& dataModuleOf(TvqRootForm& form)
{
    TvqDM* dm = form.DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return *dm;
}

// Each list serves twice, as the editable fields of the descriptor and as the combination that
// must be unique. Adding a field here also loosens the duplicate check, since rows then have to
// agree in one more field to clash.
const QStringList SubjectLinkFields{QStringLiteral("BlKindNo"), QStringLiteral("OperationSubjectNo"), QStringLiteral("TaxSubjectNo")};
const QStringList TypeLinkFields{QStringLiteral("BlKindNo"), QStringLiteral("VoucherTypeNo")};

} // namespace

KindLinkRule::KindLinkRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* result,
                           QStringList fields)
    : TDescribedRule(connection, descriptor, master, nullptr, result), m_table(descriptor.Master.TableName), m_fields(std::move(fields))
{
}

// Refuses a link whose fields all equal those of a stored one. A deletion skips the checks, and
// the base step comes last so that a refused record never reaches it.
void KindLinkRule::BeforeSave()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (SaveMode != SaveModes::Delete) {
        checks::CheckRequiredFields(m, m_fields.join(u','));
        bills::SqlArgs args;
        QStringList terms;
        for (const QString& f : m_fields) {
            // The terms are joined with AND, so only a match in every field counts. Values are
            // trimmed and bound as parameters named after their fields.
            terms << bills::identifier(f) + QStringLiteral(" = :") + f;
            args.push_back({f, Variant(m.FieldByName(f).AsString().trimmed())});
        }
        auto same = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(bills::identifier(m_table), terms.join(QStringLiteral(" AND "))), args);
        // The edited link itself is no other link.
        const TField& own = m.FieldByName(QStringLiteral("ID"));
        // Suppose the query finds ID 7. Saving an edit of link 7 passes, while an edit of link 9
        // to the same values throws. A new link, or one whose ID is null, has no stored row of its
        // own, so any row found is a duplicate.
        for (same->First(); !same->Eof(); same->Next())
            if (SaveMode == SaveModes::Append || own.IsNull() || same->Fields(0).AsInteger() != own.AsInteger())
                throw EDatabaseError(QStringLiteral("该关联已经存在。"));
    }
    TDescribedRule::BeforeSave();
}

// Uniqueness covers all three fields: one bill kind may appear again with the same business
// subject as long as the tax subject differs.
TTAC016Rule::TTAC016Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* result)
    : KindLinkRule(connection, descriptor, master, result, SubjectLinkFields)
{
}

// Here the pair must be unique, so one bill kind can be linked to several voucher types, but to
// each of them once.
TTAC017Rule::TTAC017Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* result)
    : KindLinkRule(connection, descriptor, master, result, TypeLinkFields)
{
}

// The constructor calls this while its base class is still being built, so it must not depend on
// any state of the form.
TBillFormDescriptor TTAC016Form::Describe() { return describe(QStringLiteral("TAC016"), SubjectLinkFields.join(u',')); }

// A number field and its name field share one caption, so a column reads the same whichever of the
// two is shown.
TTAC016Form::TTAC016Form(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("BlKindNo"), QStringLiteral("单据种类")}, {QStringLiteral("OperationSubjectNo"), QStringLiteral("业务科目")},
                           {QStringLiteral("TaxSubjectNo"), QStringLiteral("税金科目")}, {QStringLiteral("BlKindName"), QStringLiteral("单据种类")},
                           {QStringLiteral("OperationSubjectName"), QStringLiteral("业务科目")}, {QStringLiteral("TaxSubjectName"), QStringLiteral("税金科目")}},
                          parent)
{
    setObjectName(QStringLiteral("TAC016Form"));
    setWindowTitle(QStringLiteral("进销单据与会计科目的关联设置"));
    MasterLookup(QStringLiteral("BlKindNo"), QStringLiteral("TAS030"), QStringLiteral("单据种类:"));
    // Both subject fields look up the same table, TAF134, so nothing here keeps a user from
    // choosing one subject for both.
    MasterLookup(QStringLiteral("OperationSubjectNo"), QStringLiteral("TAF134"), QStringLiteral("业务科目:"));
    MasterLookup(QStringLiteral("TaxSubjectNo"), QStringLiteral("TAF134"), QStringLiteral("税金科目:"));
}

// The rule receives pointers to the form's own datasets, so it must not be used after the form is
// gone.
std::unique_ptr<TRule> TTAC016Form::CreateRule()
{
    return std::make_unique<TTAC016Rule>(dataModuleOf(*this).DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

TBillFormDescriptor TTAC017Form::Describe() { return describe(QStringLiteral("TAC017"), TypeLinkFields.join(u',')); }

TTAC017Form::TTAC017Form(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("BlKindNo"), QStringLiteral("单据种类")}, {QStringLiteral("VoucherTypeNo"), QStringLiteral("票据类型")},
                           {QStringLiteral("BlKindName"), QStringLiteral("单据种类")}, {QStringLiteral("VoucherTypeName"), QStringLiteral("票据类型")}},
                          parent)
{
    setObjectName(QStringLiteral("TAC017Form"));
    setWindowTitle(QStringLiteral("单据与凭证类型关联设置"));
    MasterLookup(QStringLiteral("BlKindNo"), QStringLiteral("TAS030"), QStringLiteral("单据种类:"));
    MasterLookup(QStringLiteral("VoucherTypeNo"), QStringLiteral("TAF133"), QStringLiteral("票据类型:"));
}

// Pairs the form with the rule that checks its two fields; giving it the other rule would make
// BeforeSave ask for subject fields that are not among this form's described fields.
std::unique_ptr<TRule> TTAC017Form::CreateRule()
{
    return std::make_unique<TTAC017Rule>(dataModuleOf(*this).DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

} // namespace orvia::modules::ledger
