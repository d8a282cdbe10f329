#pragma once
// "商品修改日志查询窗": the renames of the products, each with the product's
// present name, the former name, the operator and the date, narrowed by the
// operator, the dates and the two names.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QCheckBox;

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::products {

class TProductChangeLogDialog : public QDialog {
    Q_OBJECT
public:
    TProductChangeLogDialog(TADOConnection& connection, QWidget* parent = nullptr);

    TADODataSet VAS061DataSet;
    TDBGrid* gridLog = nullptr;
    QLineEdit* edtHandler = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtOldName = nullptr;
    QCheckBox* chkDates = nullptr;
    QDateEdit* edtFrom = nullptr;
    QDateEdit* edtTo = nullptr;
    // Reads the log again under the filters.
    void Reload();

private:
    TADOConnection& m_connection;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::products
