#pragma once
// "返款信息" of a return: the rebate money the return gives back, a line per
// brand class, and the same, read-only with its sums, for the listed return.
// A return pulled from its source bill gives back only the source's own
// rebate lines (it takes no new ones); one typed in may have lines of its own.
// A line's tax rate is the company's (function 90) until typed; its net amount
// and tax follow its amount.

#include "framework/data/datamodules/DatasetX.h"
#include "modules/stock-receipts/common/TRebatePages.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

namespace orvia::modules::stock_receipts {

// The names a kind of return gives its rebate lines on screen.
struct TReturnRebatePages {
    QString table;      // the lines' table
    QString listedView; // the listed return's lines with their class names
    TRebatePageNames names;
    // Another company's rate goes on every line (otherwise only on lines without a rate).
    bool companyRateOnEveryLine = false;
    static TReturnRebatePages PurchaseReturns()
    {
        return {QStringLiteral("TBC021"), QStringLiteral("VBC021"),
                {QStringLiteral("TabSheet4"), QStringLiteral("TabSheet3"), QStringLiteral("GridVBC021")}};
    }
    static TReturnRebatePages SalesReturns()
    {
        return {QStringLiteral("TBC022"), QStringLiteral("VBC022_01"),
                {QStringLiteral("TabSheet3"), QStringLiteral("FKuanSheet"), QStringLiteral("GridVBC022")}, true};
    }
};

class TReturnRebateRows : public TRebatePages {
    Q_OBJECT
public:
    TReturnRebateRows(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind, TReturnRebatePages pages);
    ~TReturnRebateRows() override;

    // The bill's lines (none for a new bill).
    void Open(const QString& billNo);
    // The listed bill's lines, with their sums at the foot.
    void ShowListed(const QString& billNo);
    // Another company: its rate (with function 90) on the lines while the bill is entered.
    void CompanyChanged();
    // "新增" (only for a return typed in) and "删除".
    bool CanAppend() const;
    void AppendLine() override;
    void DeleteLine() override;
    // Before the save: lines without an amount go, the others to the cent.
    void Settle();
    Currency TotalOf(const char* field) const;

private:
    void amountsChanged(bool amount);

    TReturnRebatePages m_pages;
    double m_companyRate = 0.0;
    std::vector<std::unique_ptr<TDatasetX>> m_helpers;
    std::vector<Event<TField&>::Connection> m_fieldLinks;
};

} // namespace orvia::modules::stock_receipts
