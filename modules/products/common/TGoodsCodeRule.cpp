#include "modules/products/common/TGoodsCodeRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ProductCodeDeletion.h"
#include "platform/core/Exceptions.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TGoodsCodeRule::TGoodsCodeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                               TADODataSet* list, QString requiredFields, QString usageKind)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_key(descriptor.BillNoField),
      m_required(std::move(requiredFields)), m_usageKind(std::move(usageKind))
{
}

TADODataSet& TGoodsCodeRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TGoodsCodeRule::Key() const { return fieldText(master(), m_key); }

void TGoodsCodeRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete && !m_required.isEmpty()) {
        TADODataSet& m = master();
        for (const QString& name : m_required.split(u',', Qt::SkipEmptyParts))
            if (TField* f = m.FindField(name.trimmed()); f && !f->IsNull()
                                                        && f->AsString() != f->AsString().trimmed()) {
                if (m.State() == dsBrowse) m.Edit();
                f->SetValue(Variant(f->AsString().trimmed()));
            }
        checks::CheckRequiredFields(m, m_required);
    }
    TDescribedRule::BeforeSave();
}

void TGoodsCodeRule::SetRelationKind(const QString& kind, const QString& nameField)
{
    m_relationKind = kind;
    m_relationName = nameField;
}

void TGoodsCodeRule::DeleteSave()
{
    m_removals.clear();
    if (!m_relationKind.isEmpty() && ConfirmRelations
        && !BuildProductCodeDeleteSQL(m_relationKind, Key(), m_removals, Connection())
        && !ConfirmRelations(m_relationKind, Key(), fieldText(master(), m_relationName)))
        throw EAbort(QStringLiteral("取消删除"));
    struct Forget {
        std::vector<SqlStatement>& removals;
        ~Forget() { removals.clear(); }
    } forget{m_removals};
    TDescribedRule::DeleteSave();
}

void TGoodsCodeRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The relations first, so that the server's check of what still names the item passes.
    for (const SqlStatement& s : m_removals) bills::execute(*Connection(), s.text, s.args);
    if (!m_usageKind.isEmpty()) queueGoodsCheck(*Connection(), m_usageKind, Key(), QStringLiteral("DELETE"));
}

} // namespace orvia::modules::products
