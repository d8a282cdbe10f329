/*
 * Adapts the generic table form to a flat code list. Each time the master or the list opens, its
 * fields get their display labels, and the first show reads the rows. An optional quick filter
 * must be added before the form is shown: FormShow hooks it on the list, and ApplyResultFilter
 * then keeps it in force whenever the base sets its own filter.
 */
#include "modules/products/common/TGoodsCodeForm.h"

#include "modules/products/common/TGoodsCodeRule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TGoodsCodeForm::TGoodsCodeForm(const TBillFormDescriptor& descriptor, QString viewName,
                               std::vector<std::pair<const char*, const char*>> captions, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_view(std::move(viewName)), m_captions(std::move(captions))
{
    m_codes << descriptor.Master.TableName;
}

void TGoodsCodeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, m_view);
    // A caption only fills a gap: it is set while the label still equals the field name, so a
    // label that SetDisplayLabels found is kept.
    for (const auto& [field, label] : m_captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void TGoodsCodeForm::FormShow()
{
    if (m_quick) m_quick->Attach();
    TvqBaseCustomizeTableForm::FormShow();
    // A condition true for every row, so the whole table is listed unless the base has already
    // opened it.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TGoodsQuickFilter& TGoodsCodeForm::AddQuickFilter(const QString& editName, const QString& caption, QStringList fields,
                                          TGoodsQuickFilter::Match match)
{
    m_quick = std::make_unique<TGoodsQuickFilter>(*this, editName, caption, std::move(fields), match);
    return *m_quick;
}

void TGoodsCodeForm::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    // After the base call, whatever it left in the list's filter flag, a typed text turns
    // filtering on again.
    if (m_quick) m_quick->Hold();
}

void TGoodsCodeForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (TField* f = datasetMaster.FindField(QStringLiteral("StopUseState"))) f->SetValue(Variant(true));
}

void TGoodsCodeForm::OfferRelations(TGoodsCodeRule& rule, const QString& kind, const QString& nameField)
{
    OfferRelationWindow(*this, rule.Relations, kind, nameField, RunRelations);
}

} // namespace orvia::modules::products
