#pragma once
// "商品调价损益表": per planned-price bill row, what the new planned price
// makes on the stock of its depot and on the goods bought and sold there
// while the price holds, grouped by company, profit-and-loss department
// levels and person, operation type, depot, product-class levels, product
// and bill. The procedure reads the tables itself (no temporary table): the
// form sends the first day, the level texts of the two trees, and the
// movements' and the bills' conditions as terms.

#include "modules/sales/reports/TSalesReportForm.h"

class QLineEdit;

namespace orvia::modules::sales {

class TTBB018ReportFrom : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB018ReportFrom(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qDepot = nullptr, *qOperationTypeNo = nullptr, *qPrd = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;
    QLineEdit* TJNo = nullptr;

    QString GetViewName() const { return QStringLiteral("RBB018"); }
    // The planned-price rows' condition (@AdjustWhere) and the movements' (@StockWhere).
    QString ConditionText() override;
    QString StockConditionText();
    // The stock bill kinds whose movements the report reads, each in the states the framework lets through.
    static const QString StockKinds;

protected:
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    bool HasZeroColumnSwitch() override { return true; }
    void CanLinkColumn(TVariant& aggregate, bool& include) override;

private:
    // The date range, the company, the depots and the products (chosen or of the checked classes).
    void AddSharedTerms(ReportTerms& terms);
};

} // namespace orvia::modules::sales
