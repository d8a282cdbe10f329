#include "modules/products/common/GoodsFormParts.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLabel>

namespace orvia::modules::products {

TvqDBLookUpComboBox2* AddMasterLookup(TvqBaseInputForm& form, const QString& field, const QString& caption,
                                      const QString& dispatchCode)
{
    QWidget* panel = form.panSingleTable();
    auto* combo = new TvqDBLookUpComboBox2(panel);
    combo->setObjectName(QStringLiteral("cmb") + field);
    combo->setDispatchCode(dispatchCode);
    combo->setDataSource(form.DataSourceMaster());
    combo->setDataField(field);
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QStringLiteral("lab") + field);
    static_cast<QFormLayout*>(panel->layout())->addRow(label, combo);
    return combo;
}

void FillMissingLabels(TDataSet& dataSet, std::initializer_list<std::pair<const char*, const char*>> labels)
{
    for (const auto& [field, label] : labels)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia::modules::products
