/*
 * Sets up a three-page entry form whose pages each host a TTBC013_1Form, made by MakePageForm,
 * told its list by PrepareEmbeddedForm and stripped of unfitting actions by ApplyPagePresets.
 */
#include "modules/stock-receipts/inspection/TTBC013_1FormEx.h"

#include "modules/stock-receipts/inspection/TTBC013_1Form.h"

namespace orvia::modules::stock_receipts {

// The order of the sheets must match the page numbers used in PrepareEmbeddedForm and
// ApplyPagePresets.
TTBC013_1FormEx::TTBC013_1FormEx(QWidget* parent)
    : TBillPagesEntryForm(parent, QStringLiteral("TBC013_1FormEx"), QStringLiteral("入库质检单"), QStringLiteral("FormPanel"),
                          {{"TabSheet1", "未确认入库单"}, {"TabSheet2", "未检验单据"}, {"TabSheet3", "已检验单据"}}, InspectionObject,
                          TCloseHostEvent::EventType)
{
}

// The unchecked cast holds because MakePageForm creates nothing but TTBC013_1Form.
TTBC013_1Form* TTBC013_1FormEx::PageForm(int page) const { return static_cast<TTBC013_1Form*>(HostedForm(page)); }

TvqQueryInputForm* TTBC013_1FormEx::MakePageForm(QWidget* place) { return new TTBC013_1Form(place); }

void TTBC013_1FormEx::PrepareEmbeddedForm(TvqQueryInputForm& form, int page)
{
    // Page 1, for example, gets "UnCheck"; a page outside 0 to 2 falls back to "All" instead of
    // reading past the array.
    auto& inspection = static_cast<TTBC013_1Form&>(form);
    inspection.EmbeddedInEntryForm = true;
    static const char* const kinds[] = {"UnAffirm", "UnCheck", "Check"};
    inspection.PageKind = page >= 0 && page < 3 ? QString::fromLatin1(kinds[page]) : QStringLiteral("All");
}

void TTBC013_1FormEx::ApplyPagePresets(TvqQueryInputForm& form, int page)
{
    // An unconfirmed stock-in is not inspected yet; a waiting one is not checked again; an inspected one only so.
    if (page == 0)
        HideActions(form, {QStringLiteral("ActInDepotCheck"), QStringLiteral("ActCompleteCheck"), QStringLiteral("ActUnCompleteCheck")});
    else if (page == 1)
        HideActions(form, {QStringLiteral("ActUnCompleteCheck")});
    else if (page == 2)
        HideActions(form, {QStringLiteral("ActInDepotCheck"), QStringLiteral("ActCompleteCheck")});
}

} // namespace orvia::modules::stock_receipts
