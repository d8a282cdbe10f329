#pragma once
// "查看服务费明细": the service lines of the service income bills and the
// sales bills that charge an item, narrowed by part of the bill number and by
// business dates, with their count and (on demand) their sums.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimer;

namespace orvia {
class TDBGrid;
class TDialogFilterColumn;
class TDataSource;
class TVQGridEhFooter;
} // namespace orvia

namespace orvia::modules::products {

class TTAF070ShowDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTAF070ShowDialog(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTAF070ShowDialog() override;

    // Kind 1: the lines of the item; any other kind none.
    void ShowItem(int kind, const QString& number, const QString& name);
    // The filter of the edits again, and the count.
    void ApplyFilter();

    TADODataSet SerDt;
    TDBGrid* SerGrid = nullptr;
    QLabel* LabelShow = nullptr;
    QLineEdit* EdtBillNO = nullptr;
    QDateEdit *dtFrom = nullptr, *dtTo = nullptr;
    QCheckBox* CheckSum = nullptr;
    QTimer* SerTimer = nullptr;
    // 显示列: the column chooser on the list (tests answer it); empty: modally.
    void ChooseColumns();
    std::function<int(TDialogFilterColumn&)> RunColumnDialog;

private:
    TADOConnection& m_connection;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TVQGridEhFooter> m_footer;
    QString m_prefix;
    TDialogFilterColumn* m_columns = nullptr;
};

} // namespace orvia::modules::products
