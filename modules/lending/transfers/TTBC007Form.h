#pragma once
// "调拨单": goods of one company moved from an out-depot to an in-depot. The
// lines cost what the out-depot's stock says; beside the bill stand both
// depots' stock of the current line's product and the bill's transfer cost.
// A transfer held back for a shortage waits for "提交出货" (and is taken back
// with "取消提交出货"); where the receiving side confirms arrivals (function
// 25) the in-depot confirms it with "调入确认" on a day it picks, and may take
// the confirmation back.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqDialog;
class TvqLookUpComboBox2;
class TSigleNaviTreeView;
} // namespace orvia

namespace orvia::modules::lending {

class TListStateFilters;
class TPlanPriceColumn;
class TTBC007ImportDlg;
class TTBC007InputRule;

class TTBC007Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC007Form(QWidget* parent = nullptr);
    ~TTBC007Form() override;
    static TBillFormDescriptor Describe();

    // "质检调拨": a new transfer of the qualified goods of the stock-in lines picked; false when none was taken.
    bool AppendFromStockIn();
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // "序列号" (or, view only, "查看序列号") of the listed transfer; false when no window is installed.
    bool OpenSerialNumbers(bool viewOnly);
    // "提交出货" / "取消提交出货" of the listed bill; false when nothing changed.
    bool ReferListedBill(bool refer);
    // "调入确认" of the listed bill in "REA", or its cancel for one in "END"; false when nothing changed.
    bool ConfirmListedBill();
    // Asks the confirmation day ("设置调入确认日期", today at first); false when the user cancels. Tests answer it.
    std::function<bool(QDate&)> askConfirmDate;
    // Whether the receiving side confirms arrivals (function 25), as read when rights were applied.
    bool InDepotConfirmRequired() const { return m_confirmRequired; }

    QString OutDepotStock() const;
    QString InDepotStock() const;
    QString MovCostTotal() const;
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TvqLookUpComboBox2* QueryOutDepot() const { return m_qOutDepot; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    QComboBox* QueryConfirmState() const { return m_qConfirm; }
    QComboBox* QueryInState() const { return m_qInState; }
    // The list's quick filters "FQInDepotState", "FQOutDepotState" and "FQExamineState".
    QComboBox* ListStateFilter(const char* name) const;
    TSqlCondition GetStartCondition() const override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void SetPope() override;
    void SetFormState(uint8_t state) override;
    void DisableInputControls() override;
    void RefreshActionStates() override;
    void DoDyOperate(TAction* action, const QString& billNos) override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC007'"); }
    void RegisterQueryConditions() override;
    void DoAtBeforeQueryPost() override;
    void FormShow() override;
    QString GetReferBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    QString GetDetailNoSumFieldNames() const override { return TvqQueryInputForm::GetDetailNoSumFieldNames() + QStringLiteral(",TxPlanPrice"); }
    void FilterRecord(TDataSet& ds, bool& accept) override;
    bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key) override;
    QString GetDeleteConfirmText() const override;

private:
    bool entering() const;
    TTBC007InputRule* rule() const;
    void companyChanged();
    void offerCompanyDepots();
    // The products with stock in the bill's out-depot; none without an out-depot.
    std::optional<QStringList> stockedProducts() const;
    void outDepotChanged();
    void productChanged(TField& product);
    void quantityChanged();
    void refreshStock();
    void recostLine();
    void refreshTotal();
    // "核算成本单价" of the lines entered (the bill's out-depot and day) or listed (the listed bill's).
    void refreshPlanPrices(bool listed);
    double stockOf(const QString& depot, const QString& product, Currency* price = nullptr) const;
    bool listed() const;
    // The framework's stock-in and stock-out actions as far as a transfer allows them.
    void applyDepotActions();
    // Whether the lines of an edited transfer taken from a stock-in may be deleted, its other fields limited.
    bool importedLinesDeletable() const;

    TTBC007ImportDlg* m_picker = nullptr;
    std::unique_ptr<TListStateFilters> m_listStates;
    std::unique_ptr<TPlanPriceColumn> m_planPrices[2];
    bool m_confirmRequired = false;
    bool m_busy = false;
    bool m_deptFilled = false;
    QLabel *m_outStock = nullptr, *m_inStock = nullptr, *m_costTotal = nullptr;
    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qMadeFrom = nullptr, *m_qMadeTo = nullptr;
    QComboBox *m_qExamine = nullptr, *m_qOutState = nullptr, *m_qInState = nullptr, *m_qConfirm = nullptr, *m_qPutIn = nullptr;
    TSigleNaviTreeView* m_qDept = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qEmp = nullptr, *m_qOutDepot = nullptr, *m_qInDepot = nullptr, *m_qType = nullptr,
                       *m_qProject = nullptr, *m_qMaker = nullptr, *m_qProduct = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_lineLinks;
    Event<TDataSet&>::Connection m_linePosted, m_lineDeleted;
};

} // namespace orvia::modules::lending
