#pragma once
// The rule of the opening-stock bill (kind TBC023): one bill gives, for one
// company and depot, the quantity and cost with which each product enters the
// system. A bill needs its company and depot and rows with product, quantity
// and cost (and a storage place while places are compulsory); a product stands
// once in a bill and once per company and depot over all bills, which the
// server checks again in the save. Each product's place is remembered for the
// depot; a deleted bill takes its serial numbers. An audited bill, or one of a
// company whose opening month is closed, is neither changed nor deleted: the
// server refuses it too. The audit itself runs on the server, from the mark
// the user saw, and books the bill's stock with it.

#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <optional>

namespace orvia::modules::stock_receipts {

class TTBC023InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC023InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    void CheckRequiredOpeningFields();
    void CheckRepeatedProducts();
    void CheckExistingOpeningStock();
    QString GetProductName(const QString& product) const;
    // Switches the audit mark of the bill loaded in the master and books (or takes back) its stock.
    // The server moves the bill only from the mark the user saw (`seenAudited`, else the master's).
    void ToggleOpeningStockAudit(std::optional<bool> seenAudited = std::nullopt);

protected:
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void checkRows();
    void stampKind();
    void queueCheck(const QString& mode);
    void saveProductPlaces();
};

// Whether the opening month of the company of the dataset's current row ("comno") is still open.
bool IsOpeningMonthOpen(const TDataSet& rows, TADOConnection& connection);
bool IsOpeningMonthOpen(const QString& company, TADOConnection& connection);

} // namespace orvia::modules::stock_receipts
