#pragma once
// "产成品请购单": finished products asked for by number of sets; the
// request's component lines, which purchasing plans and orders, follow from
// the products' purchase kits when it is saved (its rule). The pages
// "商品明细" show the components: while the request is entered a preview
// from the kits, one line a component (never saved), else the stored lines,
// for the whole request or for one of its products with what a set takes.

#include "modules/purchasing/requisitions/TRequisitionBillForm.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA012Form : public TRequisitionBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA012Form(QWidget* parent = nullptr);
    ~TTBA012Form() override;
    static TBillFormDescriptor Describe();

    // The components of the request entered or shown ("商品明细" of the entry) and of the listed one.
    TADODataSet datasetDetail2, dataSetResultDetail2;
    QWidget* ComponentsPage() const { return m_componentsPage; }
    QWidget* ResultComponentsPage() const { return m_resultComponentsPage; }
    // "产品名称:" and "产成品套数:" of each page.
    TvqLookUpComboBox2* ComponentsProduct() const { return m_product; }
    TvqLookUpComboBox2* ResultComponentsProduct() const { return m_resultProduct; }
    QLineEdit* SetCount() const { return m_setCount; }
    QLineEdit* ResultSetCount() const { return m_resultSetCount; }
    // The entry page's components for the product chosen (none: every product).
    void ShowComponents();
    // The listed request's stored components for the product chosen.
    void ShowResultComponents();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void LoadCurrentBill() override;
    // While a request is entered its lines offer only products in use with a purchase kit; else every product, so
    // that stored lines show their names.
    void SetFormState(uint8_t state) override;
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBA012"); }

private:
    // The kits' components of the lines typed so far, a component once.
    void buildPreview();
    // The stored components through "RAF012" into the rows, renumbered.
    void readStored(TADODataSet& rows, const QString& emptySelect, const QString& bill, TDataSet& lines, const QString& product,
                    QLineEdit* count);
    // The choice offers the products of the lines only, and starts empty.
    void offerLineProducts(TvqLookUpComboBox2* choice, TDataSet& lines);
    bool entering() const;

    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    Event<TField&>::Connection m_productSet;
    QWidget *m_componentsPage = nullptr, *m_resultComponentsPage = nullptr;
    TvqLookUpComboBox2 *m_product = nullptr, *m_resultProduct = nullptr;
    QLineEdit *m_setCount = nullptr, *m_resultSetCount = nullptr;
    TDBGrid *m_grid2 = nullptr, *m_resultGrid2 = nullptr;
};

} // namespace orvia::modules::purchasing
