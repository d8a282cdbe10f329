#pragma once
// "数据来源信息窗": the outside data origins a record was taken over from
// (the TAF340 rows its TAF341 mapping names), shown modally.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"

class QPushButton;

namespace orvia {

class TDBGrid;

class TVQ_3_SourceImformationFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQ_3_SourceImformationFrm(QWidget* parent = nullptr);

    // Lists the origins of the record of the kind ("TAF066") and number.
    void ShowSource(const QString& number, const QString& kind);
    TADODataSet DataSetSource;
    TDBGrid* GridSource = nullptr;
    QPushButton* btnClose = nullptr;
};

} // namespace orvia
