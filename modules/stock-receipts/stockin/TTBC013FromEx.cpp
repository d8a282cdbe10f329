/*
 * Fills the paged entry form with TTBC013Form instances, one for each page or a single one.
 * Because MakePageForm creates nothing else, the static casts here hold; PrepareEmbeddedForm then
 * marks each form as embedded and gives it its page's state.
 */
#include "modules/stock-receipts/stockin/TTBC013FromEx.h"

#include "modules/stock-receipts/stockin/TTBC013Form.h"

namespace orvia::modules::stock_receipts {

TTBC013FromEx::TTBC013FromEx(QWidget* parent)
    : TBillPagesEntryForm(parent, QStringLiteral("TBC013FromEx"), QStringLiteral("入库单"), QStringLiteral("MainPanel"),
                          {{"TabSheet1", "未确认入库单"}, {"TabSheet2", "已确认入库单"}}, StockInObject, TStockInEntryCloseEvent::EventType, QStringLiteral("TBC013"))
{
}

TTBC013Form* TTBC013FromEx::PageForm(int page) const { return static_cast<TTBC013Form*>(HostedForm(page)); }

TTBC013Form* TTBC013FromEx::SingleForm() const { return static_cast<TTBC013Form*>(HostedSingleForm()); }

TvqQueryInputForm* TTBC013FromEx::MakePageForm(QWidget* place) { return new TTBC013Form(place); }

void TTBC013FromEx::PrepareEmbeddedForm(TvqQueryInputForm& form, int page)
{
    auto& stockIn = static_cast<TTBC013Form&>(form);
    stockIn.EmbeddedInEntryForm = true;
    // Page 0 gives UnAffirm and page 1 gives Affirm; any other number leaves AffirmPage empty.
    stockIn.AffirmPage = page == 0 ? QStringLiteral("UnAffirm") : page == 1 ? QStringLiteral("Affirm") : QString();
}

void TTBC013FromEx::ApplyPagePresets(TvqQueryInputForm& form, int page)
{
    HideAffirmPageActions(form, page);
}

} // namespace orvia::modules::stock_receipts
