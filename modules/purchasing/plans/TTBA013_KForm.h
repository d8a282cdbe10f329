#pragma once
// "确认价格": the supplier and price each planned product is bought at. Step
// one lists the open lines of the chosen plans (no line orders took from),
// ticked by product; "下一步" gathers the ticked products with their summed
// quantity; step two takes one price a product and the target supplier, and
// "确定" writes them into the ticked lines by their keys, all or none, on the
// server. A refusal is shown and the dialog stays open.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <QStringList>

#include <map>
#include <vector>

class QPushButton;
class QStackedWidget;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TDataSource;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA013_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBA013_KForm(TADOConnection& connection, QWidget* parent = nullptr);
    // The open lines of the plans (their numbers), step one.
    void LoadPlans(const QStringList& plans);
    // The open plan lines (BlNo, RowMark, PrdWithinNo, PrdNm, Num, MayTurnNum, Price, SquareManNo, Mark).
    TADODataSet DataSetSP;
    // Step two: a row a product (PrdWithinNo, Num, Price, TxSum, ConsultCost).
    TDataSet DataSetPrice;
    // Ticks or unticks every open line of the product.
    void Tick(const QString& product, bool on);
    TvqLookUpComboBox2* SupplierFilter() const { return m_filter; }
    TvqLookUpComboBox2* TargetSupplier() const { return m_target; }
    int Step() const { return m_step; }
    QPushButton* SureButton() const { return m_sure; }
    // "下一步" in step one, "确定" in step two.
    void Sure();

private:
    void moveToPriceList();
    void gatherTicked();
    bool checkConfirmation();
    void writeConfirmedPrices();
    void setStep(int step);
    Variant consultPrice(const QString& product) const;

    TADOConnection& m_connection;
    int m_step = 1;
    // The ticked lines of each product, "BlNo|RowMark".
    std::map<QString, QStringList> m_lines;
    QStackedWidget* m_steps;
    TDataSource *m_srcLines, *m_srcPrices;
    TDBGrid *m_gridSP, *m_gridPrice;
    TvqLookUpComboBox2 *m_filter, *m_target;
    QPushButton* m_sure;
    Event<TField&>::Connection m_priceLink;
};

} // namespace orvia::modules::purchasing
