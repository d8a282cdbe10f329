/*
 * Checks and deletes one row of a flat code table on top of TDescribedRule. An append or modify
 * has its required fields trimmed and checked before the base goes on. A delete passes through
 * Relations, which may ask the user and then calls back into the base's DeleteSave.
 */
#include "modules/products/common/TGoodsCodeRule.h"

#include "framework/data/checks/RecordChecks.h"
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
        // Only the listed fields are trimmed, and only a text that changes is written, so an
        // unaltered record is not put into edit mode. " A1 " becomes "A1"; trimming comes before
        // the check, which then sees the text as it will be stored.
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

void TGoodsCodeRule::DeleteSave()
{
    // The removals exist only while this call runs, so BeforeDeleteBill has to be reached from
    // within the callback to queue them.
    Relations.Delete(*Connection(), Key(), fieldText(master(), Relations.NameField()), [this] { TDescribedRule::DeleteSave(); });
}

void TGoodsCodeRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The relations first, so that the server's check of what still names the item passes.
    Relations.Queue(*Connection());
    if (!m_usageKind.isEmpty()) queueGoodsCheck(*Connection(), m_usageKind, Key(), QStringLiteral("DELETE"));
}

} // namespace orvia::modules::products
