#pragma once
// "出库单": what a depot actually issues for an upstream bill (a delivery, a
// purchase return, a borrow-in return, a requisition, ...). The stock-outs in
// a list with their lines below; a bill is entered in the pop-up dialog, filled
// from a source's pending lines ("待出库数据导入") or, opened by a source
// bill's out-depot action, from that source alone. Each line goes to its
// product's storage place in the depot. The keeper confirms the goods left
// ("出入库确认") and may take it back; the server decides who may. A bill
// keeps its delivery text; its serial numbers limit how far a quantity drops.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqDialog;
class TvqLookUpComboBox2;
class TSigleNaviTreeView;
} // namespace orvia

namespace orvia::modules::customers {
class TTAF311Form;
}

namespace orvia::modules::stock_out {

class TListStateFilters;
class TStockOutSerialPage;
class TTBC015ImportDlg;
class TTBC015InputRule;

class TTBC015Form : public TvqQueryInputForm {
    Q_OBJECT
    // Set by an entry form that hosts it without knowing its class.
    Q_PROPERTY(bool Embedded MEMBER Embedded)
    Q_PROPERTY(QString AffirmView MEMBER AffirmView)
public:
    Q_INVOKABLE explicit TTBC015Form(QWidget* parent = nullptr);
    ~TTBC015Form() override;
    static TBillFormDescriptor Describe();

    // The product's place in the company's depot: its own default place in use, else the depot's leaf place
    // in use with the smallest code; empty when any is missing or the depot has none.
    QString GetDefaultDepositary(const QString& company, const QString& depot, const QString& product) const;
    // Confirms (or takes back) the chosen stock-outs on the server; the text shown, empty when every one moved.
    QString AffirmBills(bool affirm);
    // The form made for one source bill: its stock-outs listed and, while it has lines to issue, a new bill of them.
    void DoDepotAction(const QString& blKindNo, const QString& blNo) override;
    bool OutDepotMode() const { return m_outDepot; }
    // "待出库数据导入": a new bill from the pending lines chosen in the dialog; false when it ends without OK.
    bool AppendFromPendingLines();
    TTBC015ImportDlg& ImportDialog();
    // Runs the import dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runImportDialog;
    // The products of the lines being entered, else of the listed bill.
    QStringList BillProducts();
    // "选择送货信息": the delivery text picked among the party's addresses, departments and persons.
    bool PickDeliveryText();
    // Runs the delivery-information picker (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runDeliveryPicker;
    // Answers the serial-number question before a confirmation (tests answer it); none: a message box.
    std::function<bool(const QString&)> askUnregisteredSerials;

    QComboBox* DeliveryTextBox() const { return m_sendGoods; }
    // Where the goods go: the party's receiving address, contact, telephone, post code and mobile of the
    // listed bill, shown only while the bill is printed, previewed or its print designed.
    QFrame* DeliveryPanel() const { return m_deliveryPanel; }
    // Runs the print work with the delivery panel shown in the bill's head (taller by the panel),
    // the head as it was afterwards, also when the work fails.
    void PrintWithDeliveryPanel(const std::function<void()>& work);
    // The bill's delivery text goes to the printed bill too.
    void SetPrintDataSets(print::TBillPrintTemplate& printTemplate) override;
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QuerySerial() const { return m_qSerial; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    QComboBox* QueryAffirmState() const { return m_qAffirm; }
    QComboBox* QueryRegisterState() const { return m_qRegister; }
    QComboBox* QueryPartyKind() const { return m_qPartyKind; }
    QComboBox* QueryAuditState() const { return m_qAudit; }
    QComboBox* ListAffirmState() const { return m_listAffirm; }
    QComboBox* ListAuditState() const { return m_listAudit; }
    TStockOutSerialPage* SerialPage() const { return m_serialPage; }
    TSigleNaviTreeView* QueryDepartments() const { return m_qDept; }
    TvqLookUpComboBox2* QuerySourceKind() const { return m_qKind; }
    TvqLookUpComboBox2* QuerySourceOperationType() const { return m_qSourceType; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    TSqlCondition GetStartCondition() const override;
    QString GetDefaultQueryCondition() const override;
    // "All", "UnAffirm" or "Affirm": which bills the list keeps after a save (set by a container).
    QString AffirmView = QStringLiteral("All");
    // Set by a container hosting the form: "退出" closes the container.
    bool Embedded = false;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void AfterPost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void SetPope() override;
    void SetFormState(uint8_t state) override;
    void RefreshActionStates() override;
    void LoadCurrentBill() override;
    QString GetDeleteConfirmText() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC015'"); }
    void RegisterQueryConditions() override;
    void DoAtBeforeQueryPost() override;
    void FormShow() override;
    void DoRefreshTimer() override;
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC016"); }

private:
    bool entering() const;
    TADOConnection* connection() const;
    void productChanged(TField& product);
    void quantityChanged();
    void depotChanged();
    void partyChanged();
    void offerPartyPersons();
    void offerPartiesOfKind();
    void lockQuantities();
    void lockHeader();
    void fillDeliveryTexts();
    void showDeliveryText();
    bool appendFromSource();
    int pendingLines() const;
    QString serialQuestion(const QStringList& bills) const;
    QFrame* m_deliveryPanel = nullptr;
    bool m_outDepot = false;
    std::optional<bool> m_affirmOff;
    QString m_sourceKind, m_sourceNo;
    bool m_placing = false;
    TTBC015ImportDlg* m_import = nullptr;
    customers::TTAF311Form* m_deliveryPicker = nullptr;

    QLineEdit *m_qBlNo = nullptr, *m_qSourceNo = nullptr, *m_qMemo = nullptr, *m_qContract = nullptr, *m_qSerial = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qMadeFrom = nullptr, *m_qMadeTo = nullptr;
    QComboBox *m_qAffirm = nullptr, *m_qRegister = nullptr, *m_qPartyKind = nullptr, *m_sendGoods = nullptr, *m_qAudit = nullptr;
    // Above the list: the confirmation state, and the audit state (hidden as the panel's is).
    QComboBox *m_listAffirm = nullptr, *m_listAudit = nullptr;
    TListStateFilters* m_listFilters = nullptr;
    TStockOutSerialPage* m_serialPage = nullptr;
    TSigleNaviTreeView* m_qDept = nullptr;
    bool m_deptFilled = false, m_shownOnce = false;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr, *m_qKind = nullptr, *m_qType = nullptr,
                       *m_qEmp = nullptr, *m_qParty = nullptr, *m_qPlace = nullptr, *m_qSourceType = nullptr, *m_qProject = nullptr,
                       *m_qMaker = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
};

// "业务日期不能小于结账日期！！！" for a new bill dated in a closed month of its company, or a bill moved
// from an open month into a closed one (its stored date read from `table`).
void CheckSettleDate(TvqBaseInputForm& form, const QString& table, const QString& kind);

} // namespace orvia::modules::stock_out
