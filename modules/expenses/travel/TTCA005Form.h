#pragma once
// "票据明细": the receipts a travel claim claims for one leg of its itinerary,
// a row per bill type of the claim with its sheets and amount, typed there or
// entered receipt by receipt in the receipt entry window (a double click).
// A row's memo shows its receipts' memos with their amounts each time it is
// loaded; the receipts keep their own memos. The window writes nothing: OK
// hands the leg's receipts back to the claim form.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace orvia {
class TADOConnection;
class TDBGrid;
}

namespace orvia::modules::expenses {

class TTCA004_BillDetailForm;

class TTCA005Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA005Form(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTCA005Form() override;

    struct Leg {
        QString pathNo, area;
        DateTime start, end;
        // The claim's employee and subject: the standards they are held to.
        QString employee, subject;
    };
    // 2 edit, 1 view; the claim's bill-type lines (RowNo, BillTypeNo, BillTypeName) and its receipts (TCA026 layout).
    void InitLeg(int mode, const Leg& leg, TDataSet& claimLines, TDataSet& claimReceipts, const QString& homeCurrency);
    // A row per bill type: Pages, Sum, Memo (the receipts' memos with their amounts), and what the standards say of
    // the type: DayStandardSum and StandardSum (DayNum days of it), AdmissOverMark ("不受控", the standard, "不可报销"
    // or "0.00") and AllowMark (whether it may be claimed).
    TDataSet datasetDetail;
    // The leg's receipts as the window holds them.
    TDataSet TCA026DataSet;
    // The receipt entry of the current row's bill type, its receipts replacing the leg's of the type.
    void EnterReceipts();
    std::function<int(TTCA004_BillDetailForm&)> runReceiptEntry;
    // "确定": the rows typed become the leg's receipts (a type with several receipts keeps them).
    void Confirm();
    // The leg's receipts with sheets and an amount, for the claim.
    TDataSet& GetReceipts() { return TCA026DataSet; }
    // 2 while the claim is entered, 1 for a look only.
    int Mode() const { return m_mode; }
    Currency Total() const;
    TDBGrid* Grid() const { return m_grid; }

private:
    void loadDetails();
    // The employee's standards in the leg's stay city, the types barred to him, the subject's controlled types.
    void loadStandards();
    void markStandard();
    // StandardSum and its text in AdmissOverMark ("#,##0.00").
    void setStandard(const Currency& total);
    bool m_loading = false;
    int receiptsOfType(const QString& type) const;
    void merge();

    TADOConnection& m_connection;
    TDBGrid* m_grid;
    TTCA004_BillDetailForm* m_entry = nullptr;
    Leg m_leg;
    int m_mode = 2;
    QString m_home;
    QHash<QString, Currency> m_dayStandards;
    QSet<QString> m_barred, m_controlled;
    // The memo each row showed when loaded: a row whose memo the user did not change leaves its receipts' own.
    std::vector<std::pair<QString, QString>> m_shownMemos;
};

} // namespace orvia::modules::expenses
