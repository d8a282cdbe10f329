#pragma once
// "入库单": the depot confirms that goods an upstream bill announced have
// arrived. The stock-ins of a month in a list with their lines below; a
// stock-in is entered in the pop-up dialog. Each product goes to its storage
// place in the depot (the one remembered for it, else the depot's place with
// the smallest code); another depot places every line again. The keeper
// confirms the arrival of the chosen stock-ins ("出入库确认") and can take it
// back; with the in/out confirmation off both actions are hidden and a saved
// stock-in is confirmed at once. A stock-in of a purchase order shows its
// order again while it is edited.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/stock-receipts/common/StockInQueryTerms.h"
#include "platform/db/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TDBGrid;
class TvqDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::stock_receipts {

class TAutoHookForm;
class TBillSerialPage;
class TTBC013ImportDlg;

class TTBC013Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC013Form(QWidget* parent = nullptr);
    ~TTBC013Form() override;
    static TBillFormDescriptor Describe();

    // The product's place in the company's depot: its remembered one in use, else the depot's place with
    // the smallest code; empty when any is missing or the depot has no place.
    QString GetDefaultDepositary(const QString& company, const QString& depot, const QString& product) const;
    // Confirms (or takes back) the chosen stock-ins on the server; the text shown to the user, empty when
    // every chosen bill moved.
    QString AffirmBills(bool affirm);
    // A stock-in of a purchase order names its order again, from its links, until it is saved.
    void RestorePurchaseOrderLinks();
    // "入库检验": the current confirmed stock-in of a checking depot opened for its inspector's quantities.
    bool InDepotCheck();
    bool InDepotCheckMode() const { return m_checking; }
    // "检验完成" of the ticked stock-ins and "重检" of the current one, on the server; the text shown, empty when done.
    QString CompleteCheck();
    QString UnCompleteCheck();

    // How the bill in the input panels may be edited: 1 filled from an upstream bill (only the places, and
    // the quantities of most upstream kinds, stay open), 2 a free new bill, 3 a saved bill changed, 4 the
    // in-depot quality check (only the inspector's fields, on lines of products that need checking).
    int InputMode() const { return m_inputMode; }
    // The bill in the input panels was filled from an upstream bill: no line is added by hand.
    bool ImportedBill() const { return m_importedBill; }
    // The place list of a line offers the bill's depot's places in use.
    QString DepositaryFilter() const;

    // "全部合格": every row of a product that needs checking and has no qualified quantity yet is
    // qualified whole, by the chosen inspector, now.
    void AllEligible();
    QCheckBox* AllEligibleBox() const { return m_allEligible; }
    TvqLookUpComboBox2* InspectorCombo() const { return m_inspector; }
    // The six quality columns show for a depot that checks quality, while "入库检验" is offered.
    void ApplyDepotCheckColumns();
    // The serial-number window and the depot stock query, when the account set's programs offer them.
    static constexpr const char* StorageQueryRoutine = "TStorageQueryForm";

    // "待入库数据导入" / "从采购订单导入": a new stock-in of the lines picked; false when none was made.
    bool ImportFromPending(bool orders);
    std::function<int(TvqDialog&)> runPickDialog;
    // Opened by an upstream bill's stock-in action: a new stock-in of all its open lines.
    void DoDepotAction(const QString& blKindNo, const QString& blNo) override;

    // "入库": the matching of serial numbers recorded against purchase contracts, shown modally; made once.
    TAutoHookForm* ShowSerialMatching();
    std::function<int(TvqDialog&)> runMatchingDialog;

    // "取成品序列号" of the current listed stock-in; the text shown.
    QString GetFinishedSerials();
    // The serial numbers of the current listed bill ("序列号" page), all or of one line (its row mark; -1 all).
    TBillSerialPage* SerialPage() const { return m_serials.get(); }
    QComboBox* SerialLineChoice() const { return m_serialLine; }
    void ShowSerialRows();

    // Hosted by the menu's entry form: "退出" closes the host; the page shows the waiting ("UnAffirm")
    // or the confirmed ("Affirm") stock-ins only, none of both when empty.
    bool EmbeddedInEntryForm = false;
    QString AffirmPage;

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QButtonGroup* QueryAffirmState() const { return m_qAffirm; }
    QButtonGroup* QueryRegisterState() const { return m_qRegister; }
    QButtonGroup* QueryAuditState() const { return m_qAudit; }
    const TCheckQueryRows& QueryCheckRows() const { return m_check; }
    QButtonGroup* QueryPartyKind() const { return m_qPartyKind; }
    TvqLookUpComboBox2* QueryParty() const { return m_qParty; }
    TvqLookUpComboBox2* QueryPlace() const { return m_qPlace; }
    TvqLookUpComboBox2* QuerySourceKind() const { return m_qKind; }
    TvqLookUpComboBox2* QuerySourceOperationType() const { return m_qSourceType; }
    const purchasing::TDayPairChoice& QueryDays() const { return m_days; }
    QLineEdit* QuerySourceNo() const { return m_qSourceNo; }
    TvqLookUpComboBox2* QueryDepot() const { return m_qDepot; }
    // The stock-ins (or their lines) of a list by their names, the codes behind them out of sight.
    static void ShowListNames(TDataSet& rows, TDBGrid* grid, bool lines);
    // Without a bill number a depot must be chosen: otherwise nothing is found and the query says why.
    TSqlCondition GetStartCondition() const override;
    QString GetDefaultCondition() const override { return QStringLiteral("1=1"); }

protected:
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;
    void EnableControlByName(const QString& name) override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void SetPope() override;
    void RefreshActionStates() override;
    void AfterPost() override;
    bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key) override;
    QString GetDeleteConfirmText() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC013'"); }
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT * FROM VBC014"); }
    void RegisterQueryConditions() override;

private:
    bool entering() const;
    void applyInputMode(int mode);
    // The quantities of a related bill's lines (and, once saved, of finished goods) are what came with them.
    bool quantityKept() const;
    // In the check, a line of a product that needs no check is read-only.
    void applyRowCheckAccess();
    void lockColumn(const QString& field, bool locked);
    void unlockColumns();
    int m_inputMode = 2;
    bool m_importedBill = false;
    std::vector<QString> m_lockedColumns;
    void productChanged(TField& product);
    void depotChanged();
    // Whether a goods receipt took the purchase-order stock-in over; then it is shown why, for the mode.
    bool purchaseOrderLinksFree(bool deleting);
    QString listedState() const;
    void qualityChanged(bool eligible);
    void quantityChanged();
    void showCheckControls(bool on);
    void DoAtBeforeQueryPost() override;
    void applyAffirmPage();
    void finishedSerialsState();
    QString inspector() const;
    bool productChecked(const QString& product) const;
    TTBC013ImportDlg* m_pickers[2] = {nullptr, nullptr};
    TAutoHookForm* m_matching = nullptr;
    // The quantities the lines of a finished-goods stock-in came with, by upstream row mark.
    void rememberSourceQuantities();
    std::map<int, double> m_sourceQuantities;
    QCheckBox* m_allEligible = nullptr;
    QComboBox* m_serialLine = nullptr;
    std::unique_ptr<TBillSerialPage> m_serials;
    QLabel* m_inspectorLabel = nullptr;
    TvqLookUpComboBox2* m_inspector = nullptr;
    mutable bool m_depotMissing = false;
    void endCheck();
    QString runCheck(const QStringList& bills, int mode, int handle);
    bool m_checking = false;

    QLineEdit *m_qBlNo = nullptr, *m_qSourceNo = nullptr, *m_qMemo = nullptr, *m_qContract = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDepot = nullptr, *m_qProduct = nullptr, *m_qKind = nullptr, *m_qType = nullptr,
                       *m_qDept = nullptr, *m_qEmp = nullptr, *m_qParty = nullptr, *m_qSourceType = nullptr, *m_qPlace = nullptr,
                       *m_qBatch = nullptr, *m_qRecMan = nullptr;
    QButtonGroup *m_qPartyKind = nullptr, *m_qAffirm = nullptr, *m_qRegister = nullptr, *m_qAudit = nullptr;
    // The in-depot check conditions, hidden in this list.
    TCheckQueryRows m_check;
    bool depotChecks() const;
    void refreshCheckConditions();
    purchasing::TDayPairChoice m_days;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
    bool m_placing = false;
};

} // namespace orvia::modules::stock_receipts
