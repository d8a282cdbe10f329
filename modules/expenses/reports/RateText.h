#pragma once
// A rate column of the expense reports shown as a percentage with two
// decimals ("37.50%"), empty without a rate.

#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"

namespace orvia::modules::expenses {

inline void ShowRateAsPercent(TDataSet& dataSet, const QString& field = QStringLiteral("DoRate"))
{
    if (TField* rate = dataSet.FindField(field))
        rate->OnGetText.add([](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : formatFloat(QStringLiteral("##,##0.00"), f.AsFloat() * 100) + u'%';
        });
}

} // namespace orvia::modules::expenses
