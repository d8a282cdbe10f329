#include "modules/stock-receipts/entry/TTBC015FormEx.h"

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/registry/BillClassRegistry.h"

namespace orvia::modules::stock_receipts {

TTBC015FormEx::TTBC015FormEx(QWidget* parent)
    : TBillPagesEntryForm(parent, QStringLiteral("TBC015FormEx"), QStringLiteral("出库单"), QStringLiteral("MainPanel"),
                          {{"TabSheet1", "未确认出库单"}, {"TabSheet2", "已确认出库单"}}, StockOutObject, TStockOutEntryCloseEvent::EventType, QStringLiteral("TBC015"))
{
}

TvqQueryInputForm* TTBC015FormEx::MakePageForm(QWidget* place)
{
    const TBillClassEntry* entry = FindBillClassEntry(QString::fromLatin1(HostedCode));
    if (!entry || entry->formClass == &staticMetaObject) return nullptr;
    QObject* made = entry->formClass->newInstance(Q_ARG(QWidget*, place));
    if (auto* form = qobject_cast<TvqQueryInputForm*>(made)) return form;
    delete made;
    return nullptr;
}

void TTBC015FormEx::PrepareEmbeddedForm(TvqQueryInputForm& form, int page)
{
    // The stock-out form's own switches: "退出" closes the window it sits in, the list keeps the page's bills.
    form.setProperty("Embedded", true);
    form.setProperty("AffirmView", page == 0 ? QStringLiteral("UnAffirm") : page == 1 ? QStringLiteral("Affirm") : QStringLiteral("All"));
}

void TTBC015FormEx::ApplyPagePresets(TvqQueryInputForm& form, int page)
{
    // Every list of a page keeps to the page's bills, after a query as after a save.
    if (page == 0 || page == 1)
        form.datasetResult.AfterOpen.add([page](TDataSet& list) {
            list.SetFilter(page == 0 ? QStringLiteral("AffirmState = 0") : QStringLiteral("AffirmState = 1"));
            list.SetFiltered(true);
        });
    HideAffirmPageActions(form, page);
}

} // namespace orvia::modules::stock_receipts
