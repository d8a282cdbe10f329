/*
 * Guards saves and deletes of a code table's record according to the TCodeTableChecks handed to
 * the factory. BeforeSave trims and checks the record, fills in values for a new row and calls the
 * base last. A duplicate or a system row throws EDatabaseError, so the later steps do not run.
 * Table and column names are put into the SQL from the descriptor and the checks, while record
 * values go in as parameters.
 */
#include "modules/contracts/codes/TContractCodeRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

TContractCodeRule::TContractCodeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                     TADODataSet* list, TCodeTableChecks checks)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_checks(std::move(checks)), m_table(descriptor.Master.TableName),
      m_keyField(descriptor.BillNoField)
{
}

TRuleFactory TContractCodeRule::Factory(TCodeTableChecks checks)
{
    // The checks are captured by value, so the factory can outlive the caller's copy. The unnamed
    // dataset is dropped; the constructor passes nullptr in its place.
    return [checks](TADOConnection& c, const TBillFormDescriptor& d, TADODataSet* m, TADODataSet*, TADODataSet* l) -> std::unique_ptr<TRule> {
        return std::make_unique<TContractCodeRule>(c, d, m, l, checks);
    };
}

QString TContractCodeRule::LabelOf(const TField& field)
{
    QString label = field.DisplayLabel().trimmed();
    while (label.endsWith(u':') || label.endsWith(u'：')) label.chop(1);
    return label;
}

QString TContractCodeRule::masterText(const QString& field) const
{
    // A missing column and a null both read as empty text.
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool TContractCodeRule::isSystemRow() const
{
    if (m_checks.SystemMark.isEmpty()) return false;
    // The stored row decides, not what the window holds.
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :No").arg(m_checks.SystemMark, m_table, m_keyField),
                               {{QStringLiteral("No"), Variant(masterText(m_keyField))}});
    // A row not yet stored finds nothing and counts as an ordinary one.
    return !row->IsEmpty() && !row->Fields(0).IsNull() && row->Fields(0).AsBoolean();
}

void TContractCodeRule::checkUnique()
{
    TDataSet& record = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    for (const TCodeTableChecks::Unique& u : m_checks.Uniques) {
        bills::SqlArgs args{{QStringLiteral("Value"), Variant(masterText(u.Column))}, {QStringLiteral("No"), Variant(masterText(m_keyField))}};
        // Leaving out the record's own key keeps an unchanged row from colliding with itself.
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Value AND %1 <> :No").arg(m_keyField, m_table, u.Column);
        if (!u.Scope.isEmpty()) {
            sql += QStringLiteral(" AND %1 = :Scope").arg(u.Scope);
            args.emplace_back(QStringLiteral("Scope"), Variant(masterText(u.Scope)));
        }
        if (!bills::openRows(*Connection(), sql, args)->IsEmpty())
        {
            const QString label = LabelOf(record.FieldByName(u.Column));
            // arg() is called only when the message has a place for the label, since Qt warns
            // about an argument without a marker.
            throw EDatabaseError(u.Message.isEmpty() ? label + QStringLiteral("字段值不允许重复！")
                                 : u.Message.contains(QStringLiteral("%1")) ? u.Message.arg(label) : u.Message);
        }
    }
}

void TContractCodeRule::BeforeSave()
{
    if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
        TDataSet& record = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // Trimming comes before the checks so that the stored text equals what checkUnique
        // compares.
        for (const TCodeTableChecks::Unique& u : m_checks.Uniques) {
            TField& f = record.FieldByName(u.Column);
            if (const QString trimmed = f.AsString().trimmed(); !f.IsNull() && trimmed != f.AsString()) {
                // A dataset in browse state must enter edit state before a field can be set.
                if (record.State() == dsBrowse) record.Edit();
                f.SetValue(Variant(trimmed));
            }
        }
        if (SaveMode == SaveModes::Modify && isSystemRow()) throw EDatabaseError(QStringLiteral("系统数据不能修改!"));
        if (!m_checks.RequiredLast) checks::CheckRequiredFields(record, m_checks.Required);
        checkUnique();
        if (m_checks.RequiredLast) checks::CheckRequiredFields(record, m_checks.Required);
        if (SaveMode == SaveModes::Append) {
            if (record.State() == dsBrowse) record.Edit();
            if (!m_checks.SystemMark.isEmpty()) record.FieldByName(m_checks.SystemMark).SetValue(Variant(false));
            if (!m_checks.ListSnScope.isEmpty()) {
                auto last = bills::openRows(*Connection(), QStringLiteral("SELECT MAX(ListSn) FROM %1 WHERE %2 = :Scope").arg(m_table, m_checks.ListSnScope),
                                            {{QStringLiteral("Scope"), Variant(masterText(m_checks.ListSnScope))}});
                // MAX over an empty scope returns one row holding null, which counts as 0, so the
                // first row gets 1.
                record.FieldByName(QStringLiteral("ListSn"))
                    .SetValue(Variant((last->IsEmpty() || last->Fields(0).IsNull() ? 0 : last->Fields(0).AsInteger()) + 1));
            }
        }
    }
    TDescribedRule::BeforeSave();
}

void TContractCodeRule::BeforeDeleteBill()
{
    // Here the base check runs first, unlike in BeforeSave.
    TDescribedRule::BeforeDeleteBill();
    if (isSystemRow()) throw EDatabaseError(QStringLiteral("系统数据不能删除!"));
}

} // namespace orvia::modules::contracts
