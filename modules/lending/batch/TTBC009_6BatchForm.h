#pragma once
// "批量处理": settles what one company of the group owes the others on linked
// lend-outs. For the borrowing company chosen it lists, product by product,
// the stock of each of its depots and what it owes each lending company; of
// the products ticked it prepares, in the bill's own input dialog, a linked
// sale of the open lend-out lines (whose save takes them off the lend-outs
// and writes their return on paper), a linked return of as much as the chosen
// depot holds, or a receipt of what the depot lacks. The bill is saved there
// by the user; this window hears of the save and reads everything again.

#include "framework/forms/TvqDialog.h"
#include "modules/lending/batch/TLinkedDebts.h"
#include "platform/db/DataSet.h"

#include <optional>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;

namespace orvia {
class TDataSource;
class TDBGrid;
class TGridSelect;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::lending {

class TTBC009_6BatchForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC009_6BatchForm(QWidget* parent = nullptr);
    ~TTBC009_6BatchForm() override;

    // Condition panel and list.
    QComboBox* BorrowCom = nullptr;
    QComboBox* LendCom = nullptr;
    QComboBox* Depot = nullptr;
    QComboBox* CKStaGroup = nullptr; // 0 全部, 1 有库存, 2 无库存
    QTabBar* TabControl1 = nullptr;
    QCheckBox* IfCheckAll = nullptr;
    QLabel* LabelCount = nullptr;
    TDBGrid* BatchDBGridEh = nullptr;
    TDataSet& Overview() const { return *m_overview; }
    TGridSelect* Choice() const { return m_choice.get(); }
    const TLinkedDebts& Debts() const { return m_debts; }

    // The actions of the tabs: each prepares its bill and hands it to runBillForm.
    TAction* actSale = nullptr;
    TAction* actReturn = nullptr;
    TAction* actInput = nullptr;
    // Shows the prepared bill's input dialog (tests answer it); none: the form's dialog alone, modally.
    std::function<void(TvqQueryInputForm&)> runBillForm;
    // The last bill form prepared of each kind (kept until the window goes).
    TvqQueryInputForm* SaleForm() const;
    TvqQueryInputForm* ReturnForm() const;
    TvqQueryInputForm* ReceiptForm() const;

    // Reads the borrowing company's debts again: stock choice "全部", depot, lending company and choice cleared.
    void RefreshAfterSave();
    void ApplyTab(int index);

protected:
    void FormCreate() override;
    void FormShow() override;
    bool event(QEvent* e) override;

private:
    void loadOverview();
    void showColumns();
    void applyStockFilter();
    bool acceptRow(TDataSet& row) const;
    void showCount();
    void checkAllClicked();
    void exportGrid();
    QString chosen(const QComboBox* combo) const;
    void showBill(TvqQueryInputForm& form);
    QStringList tickedProducts() const;
    // False, showing the phrase, when a condition the action needs is missing.
    bool require(bool given, int phrase);
    // The bill form of the kind, made hidden and listened to; null, showing phrase 2030, without the right to append.
    TvqQueryInputForm* billForm(std::unique_ptr<QWidget>& keep, const QMetaObject* formClass, const QString& code);
    void prepareSale();
    void prepareReturn();
    void prepareReceipt();

    TLinkedDebts m_debts;
    std::unique_ptr<TDataSet> m_overview;
    std::optional<Event<TDataSet&, bool&>::Connection> m_filterLink;
    std::unique_ptr<TGridSelect> m_choice;
    TDataSource* m_source = nullptr;
    QLabel* m_labels[3] = {};
    QLabel* m_stockLabel = nullptr;
    std::unique_ptr<QWidget> m_sale, m_return, m_receipt;
    bool m_allChosen = false;
};

} // namespace orvia::modules::lending
