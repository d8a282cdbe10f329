#pragma once
// The rule of the quality inspection of confirmed stock-ins ("入库质检单"):
// whether the chosen stock-ins may be inspected, completed or checked again,
// and the inspector's results of their lines. Every action leaves its result
// text, which the form shows; the inspection's changes are made on the server
// ("StockInCheck;1"), inside the operation of the action, so that they are
// refused to one who does not hold it and checked there against the lines.

#include "framework/forms/TBillFormDescriptor.h"

#include <QString>

namespace orvia::modules::stock_receipts {

class TTBC013_1InputRule : public TDescribedRule {
public:
    TTBC013_1InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                       TADODataSet* list);
    static const QString& Kind();
    static constexpr int InspectHandle = 2442, CompleteHandle = 2443, RecheckHandle = 2444;

    // The chosen stock-ins as one text of quoted numbers separated by commas.
    bool CanStartCheck(const QString& billNoList, QString& message);
    // Raises the first row without a qualified quantity, department, inspector or date.
    bool CheckInspectionRows(TDataSet& rows);
    // The rows' inspection values written by ID and checked on the server, in one transaction.
    void SaveCheckInfo(TDataSet& rows);
    bool CanCompleteCheck(const QString& billNoList, QString& message);
    void CompleteCheck(const QString& billNoList);
    // The chosen bills that passed qualified goods on, "a,b" without quotes; empty when none.
    QString GetQualityTransferredBills(const QString& billNoList);
    bool CanRecheck(const QString& billNoList, QString& message);
    void Recheck(const QString& billNoList);

    QString ResultMessage;

private:
    bool exists(const QString& select, const QString& condition, const QStringList& bills);
    void runOnServer(const QStringList& bills, int mode, int handle, const std::function<void()>& before = {});
};

// The numbers of a quoted, comma-separated list.
QStringList BillNumbersOf(const QString& billNoList);

} // namespace orvia::modules::stock_receipts
