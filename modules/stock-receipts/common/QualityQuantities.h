#pragma once
// What an inspector enters on a stock-in line: qualified and scrapped
// together never exceed what came in (the rest is unqualified).

#include <QString>

class QWidget;

namespace orvia {
class TvqRootForm;
}

namespace orvia::modules::stock_receipts {

inline const QString QualityAboveQuantityText = QStringLiteral("合格数、不合格数、报废数之和不能大于入库数！");

// The form shows the refusal over `owner` (caption "提示") and aborts the edit quietly when qualified alone, or qualified and
// scrapped together, exceed the line's quantity.
void CheckQualityWithinQuantity(TvqRootForm& form, QWidget* owner, double num, double eligible, double scrapped);

} // namespace orvia::modules::stock_receipts
