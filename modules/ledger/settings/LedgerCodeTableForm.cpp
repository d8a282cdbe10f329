/*
 * Gives each dataset its captions as it opens and reads the list when the window first shows, so a
 * derived form passes only a descriptor and captions.
 */
#include "modules/ledger/settings/LedgerCodeTableForm.h"

#include "platform/db/Field.h"

namespace orvia::modules::ledger {

LedgerCodeTableForm::LedgerCodeTableForm(const TBillFormDescriptor& descriptor, Captions captions, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_captions(std::move(captions))
{
}

void LedgerCodeTableForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    for (const auto& [field, caption] : m_captions)
        if (TField* f = dataSet.FindField(field)) f->SetDisplayLabel(caption);
    // Must follow the captions: a label still equal to its field name marks a field without one.
    if (&dataSet == &datasetResult)
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            if (TField& f = dataSet.Fields(i); f.DisplayLabel() == f.FieldName()) f.SetVisible(false);
}

void LedgerCodeTableForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition holds for every row; a list already open is not read again.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::ledger
