#pragma once
// "银行对账": one account's month, the bank's records on the left and what the
// system booked on the right. "对账" marks by amount the records either side
// has without a counterpart (asking first when the month was saved); a click
// on a row's tick changes its mark; "显示差异" shows the marked rows alone;
// "保存" stores every mark as the month's reconciliation. Each side shows its
// opening, debits, credits and closing. Opened modally from the list.

#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TBankReconciliation;
struct ReconciliationFigures;

class TTCB014Form_2 : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB014Form_2(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTCB014Form_2() override;

    TvqLookUpComboBox2 *FCom = nullptr, *FAccount = nullptr;
    QSpinBox *FYear = nullptr, *FMonth = nullptr;
    QCheckBox* ShowDifferent = nullptr;
    TDBGrid *LoadGrid = nullptr, *SysGrid = nullptr;
    QLabel *StartSum = nullptr, *JFSum = nullptr, *DFSum = nullptr, *EndSum = nullptr;
    QLabel *FStartSum = nullptr, *FJFSum = nullptr, *FDFSum = nullptr, *FEndSum = nullptr;
    TAction *ActQuery = nullptr, *ActBalance = nullptr, *ActOk = nullptr;

    TBankReconciliation& Reconciliation() const { return *m_reconciliation; }
    // -1: nothing to save or loaded from the saved marks; 0 after "对账"; each save from 0 adds one.
    int SaveCounter() const { return m_saveCounter; }
    bool AutomaticMode() const { return m_automatic; }

    void Query();
    void Balance();
    void Save();
    void ToggleBank();
    void ToggleSystem();

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void reload();
    void showFigures();
    bool periodReady();

    std::unique_ptr<TBankReconciliation> m_reconciliation;
    TActionList* m_actions = nullptr;
    TDataSource *m_bankSource = nullptr, *m_systemSource = nullptr;
    int m_saveCounter = -1;
    bool m_automatic = false;
    bool m_settingUp = true;
};

} // namespace orvia::modules::cash
