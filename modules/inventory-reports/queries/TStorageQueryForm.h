#pragma once
// "仓库存货查询": how much of a bill's products (or of any product) lies in which depot
// and storage place, while the bill is entered or checked. View-only: the rows are
// read once when the dialog shows, and every condition filters them on the client.
// Callers set the bill's detail table, number and kind, or hand the products over
// with SetProductList when the bill may not be saved yet, then ShowModal.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"

#include <QStringList>

#include <memory>
#include <optional>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDataSource;
class TDBGrid;
class TGridColumnAutoFit;
class TDBTreeView;
class TvqLookUpComboBox2;
class TADODataSet;
} // namespace orvia

namespace orvia::modules::inventory_reports {

class TStorageQueryForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TStorageQueryForm(QWidget* parent = nullptr);
    ~TStorageQueryForm() override;

    // The calling bill: the table of its lines ("TBC014", "TBC016", "TBA016"), its number and kind.
    QString DetailTableName;
    QString BillNo;
    QString BillKindNo;
    // The bill's products are not read again when the dialog shows.
    bool KeepProductList = false;
    // Stock per depot only, without storage places; a product without stock is listed once.
    bool DepotLevelOnly = false;
    // The products the query is limited to; empty: all.
    QStringList ProductKeys;

    // The products of a bill that may not be saved yet: the field's value of each row, in order.
    void SetProductList(TDataSet& lines, const QString& fieldName);
    const QStringList& BillProducts() const { return m_billProducts; }

    // The conditions (the user's controls).
    TvqLookUpComboBox2* PPaiBox = nullptr;
    TvqLookUpComboBox2* PLeiBox = nullptr;
    TvqLookUpComboBox2* XLieBox = nullptr;
    TvqLookUpComboBox2* DepotBox = nullptr;
    TvqLookUpComboBox2* KBox = nullptr;
    QRadioButton* HomemadeAll = nullptr;
    QRadioButton* HomemadeOnly = nullptr;
    QRadioButton* HomemadeNot = nullptr;
    QCheckBox* DummyCheckBox = nullptr;
    TDBTreeView* TreeViewCls = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QRadioButton* BillGoods = nullptr;
    QRadioButton* AllGoods = nullptr;
    TDBGrid* gridPrd = nullptr;
    TADODataSet& DataSetPrd() const { return *m_products; }
    TDataSet& DataSetTree() { return m_tree; }

    // Runs the conditions again over the rows read (every control but the two texts calls it).
    void ApplyFilter();
    // The sum of StNum over the rows shown.
    double ShownStock();

protected:
    void FormCreate() override;
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void openProducts();
    void buildClassTree();
    QStringList loadBillProducts() const;
    QString nonVirtualDepots();
    bool acceptRow(TDataSet& row) const;
    QString selectedClass() const;

    std::unique_ptr<TADODataSet> m_products;
    TDataSet m_tree;
    TDataSource* m_source = nullptr;
    QFormLayout* m_combos = nullptr;
    TGridColumnAutoFit* m_fitter = nullptr;
    QStringList m_billProducts;
    int m_queryMode = 1; // 1: the bill's products from its table; 2: handed over
    QString m_nonVirtualDepots;
    std::optional<Event<TDataSet&, bool&>::Connection> m_filterLink;
};

// Shows the dialog for the products of a bill form's lines (the routine "TStorageQueryForm").
void ShowStorageQuery(QWidget* owner, const QStringList& products);
// Shows the products' stock per depot only, for the product form (the routine "TStorageQueryForm.DepotLevel").
void ShowDepotStock(QWidget* owner, const QStringList& products);

} // namespace orvia::modules::inventory_reports
