#pragma once
// "销售发票关联窗": the invoices written for one sales bill or sales contract,
// typed with the amount and date on each. A typed number is checked at once
// (its company, its state); "确定" checks the rows and has the data server
// link them in one transaction, the bill's verification made when it has
// none. The window writes nothing until then: a number no book holds is
// registered in the catch-all book "-1" only with the save. Releasing one
// invoice ("DELETE") runs without showing the window. The owner form is told
// of every change by a TBillSavedEvent.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"

#include <functional>

class QMenu;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TDataSource;
class TField;
class TvqDM;
} // namespace orvia

namespace orvia::modules::sales {

// What the invoices tab hands to the window.
struct TSalesInvoiceRelate {
    QString company, customer;
    QString ownerTable; // "TBC003" or "TBC046"
    QWidget* ownerForm = nullptr;
    Currency maximum; // a contract's most; 0 for other bills
    QString operation; // "RELATE", "EDIT", "DELETE"; anything else shows the rows read-only
    QString invoiceNo, billNo;
};

class TTBB004RelateForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBB004RelateForm(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTBB004RelateForm() override;

    void SetParams(const TSalesInvoiceRelate& params);
    const TSalesInvoiceRelate& Params() const { return m_params; }

    TDataSet DataSetTBB004;
    TDBGrid* GridTBB004() const { return m_grid; }
    QMenu* Popup() const { return m_popup; }
    TAction *ActNew = nullptr, *actDel = nullptr;
    QPushButton* btnOK() const { return m_ok; }

    // The handed-over invoice read (none for "RELATE") and the grid set for the operation.
    void OpenRows();
    void ApplyMode();
    // The rows checked (a message box and false on the first fault).
    bool CheckRows();
    // "确定": the rows checked and linked; true when saved.
    bool SaveLinks();
    // "DELETE": the handed-over invoice released after the question; true when released.
    bool DeleteLink();

protected:
    void FormShow() override;

private:
    void checkInvoiceNo(TField& field);
    void refuse(const QString& text, const QString& caption);
    void notifyOwner();

    TSalesInvoiceRelate m_params;
    TActionList* m_actions = nullptr;
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
    QMenu* m_popup = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_checking = false;
};

// Creates the window, gives it its values and shows it modally (through `run`
// when given), or for "DELETE" only releases the invoice; true when something changed.
bool ShowSalesInvoiceRelate(TvqDM& dataModule, const TSalesInvoiceRelate& params,
                            const std::function<int(TTBB004RelateForm&)>& run = {});

} // namespace orvia::modules::sales
