#pragma once
// What the stock statistics reports have alike beyond the purchase and sales
// reports' window: the depot chooser offered by the chosen companies (with or
// without the virtual depots), the storage places of the chosen depots, the
// product conditions (class tree, series, product, brand) with their terms,
// the product group items ending at the product, which always stays chosen,
// and the product code shown on a group row only under a product.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

#include <array>

#include <functional>

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TStockStatisticsForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    using purchasing::TPurchaseReportForm::TPurchaseReportForm;

    TvqLookUpComboBox2 *qBlKindNo = nullptr, *qDepot = nullptr, *qDepos = nullptr, *qOperationTypeNo = nullptr, *qPrd = nullptr, *qBrand = nullptr,
                       *qCatena = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;
    QCheckBox* DummyDepotMark = nullptr;

    static const QString ProductClassSql;
    // The kinds whose bills move stock, counted only in the states a stock
    // balance report is configured for.
    static const QString StockBillKinds;

protected:
    // The choice between the business day and the verification day, shown only
    // where verification days are kept (function 125); the business day chosen.
    void ShowDateKindWhereVerified(TRadioGroup* dateKind);
    // The depot chooser, offering the chosen (or permitted) companies'
    // depots; a new company empties it.
    void AddCompanyDepot(const char* caption);
    // That as "仓 库:", then "库位:" and "包含虚拟库:" (checked): a new company
    // or depot empties the place, the box the depot.
    void AddDepotConditions();
    // "业务类型:" of the bill kind, limited to the operator's business types.
    void AddOperationTypes(const char* billKind);
    // "单据种类:" offering `kinds`, and the business types (made here unless
    // made already) of the kind chosen, or of all of them; a new kind empties the type.
    void AddBillKinds(const QStringList& kinds);
    // "商品类别:", "商品系列:", "商品:", "商品品牌:".
    void AddProductConditions();
    // The depots and places chosen; without the virtual depots only real ones (an unset mark is real).
    void AddDepotTerms(ReportTerms& terms);
    void AddProductTerms(ReportTerms& terms);
    // The terms of a report of the lines of bills with a settling party: the
    // company, employee, depot, party type and parties, product, department,
    // bill kinds (those chosen, else `kinds`) and business types.
    void AddPartyLineTerms(ReportTerms& terms, TvqLookUpComboBox2& parties, const QStringList& kinds);
    // The terms of a report of lending lines: the days, those of the party
    // lines and the customers of the checked classes while the tree is offered.
    QString LendingLinesCondition(TvqLookUpComboBox2& parties, TvqLookUpTreeView& customerClasses, const QStringList& kinds);
    // The brand, class (with its levels), brand class and series items, and
    // the product; a fixed product is chosen and always the deepest group.
    // Brands, brand classes and series only while function 50 is in use; the
    // brand is grouped by `brandCode` (the lines' views name it BrdNo).
    void AddProductItems(TSelectItems& items, int classLevels, bool fixedProduct, const char* brandCode = "BrdNo");
    // "商品类别" with its levels of the product class tree.
    void AddProductClassItem(TSelectItems& items, int classLevels);
    bool BrandsInUse();
    // A report at a cut-off day (DateTimePickerTo) runs only with the day
    // given and every company reported (the chosen or permitted ones, else
    // all) opened on or before it; otherwise the user is told why.
    bool CutOffAllowed();
    // The depot balance reports' conditions: "公司:", "仓库:" and "截止日期:"
    // (today at first), and after what `between` adds the product's brand,
    // class tree, product and series.
    void AddCutOffConditions(const std::function<void()>& between);
    // Their first parameters: the cut-off day, the chosen companies ("/" in
    // the empty run), depots and products, the terms (@SQLWhere) and the
    // product class levels of the group items.
    void SetCutOffParams(TParameters& params, bool emptyRun, int classLevels);
    // "select <view>.*, BrdNo, BlNoName, Dept.*, brd.*<more columns> from
    // <view>" joined to the department and product class levels (and `moreJoins`).
    QString LinesWithLevels(TSelectItems& items, const char* view, int deptLevels, int classLevels, const QString& moreColumns = {},
                            const QString& moreJoins = {});

    // A row `caption` of "全部" and three state boxes (named and captioned as
    // given, "全部" first), "全部" checked and against the others.
    void AddStateBoxes(purchasing::TPaymentStateBoxes& boxes, const char* caption, const std::array<const char*, 4>& names,
                       const std::array<const char*, 4>& captions);
    // "未结金额取数方式:" "按核销关系" (checked) or "按先后顺序", exclusive, and
    // "计算" (`tip`): the open current-account amounts of the permitted
    // companies for the party kind, offered where that calculation is installed.
    void AddUnfinishedChoice(QCheckBox*& byVerification, QCheckBox*& inOrder, const char* tip, const char* partyKind);

    // The group totals of the rows; while `hide` is checked the rows whose
    // `openField` is 0 (nothing of them is still out) are left out of them.
    void CalcTotalsOfOpenRows(const TAggregateList& aggregates, TReportRecordNode& node, const QCheckBox& hide, const char* openField);

    // The operator's limits; a report at a cut-off day keeps that day within his days too.
    void ApplyDataLimits() override;
    void MapGroupFields(const QString& list, QString& mapped) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;

private:
    bool m_productLast = false;
    void FilterDepots();
    void FilterPlaces();
};

} // namespace orvia::modules::inventory_reports
