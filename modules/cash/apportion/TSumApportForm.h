#pragma once
// "部门员工金额分摊窗": the amount of one receipt shared over departments and
// employees (TCB028). Opened to set the shares (mode 1) or to look at them
// (mode 2); "设置" goes from looking to setting, "确定" stores the shares when
// every row names a department, an employee, a share and an amount and the
// amounts add up to the receipt, "取消分摊" drops the stored shares. A bill
// without stored shares shows one row of its own department and employee
// over the whole amount, stored only on "确定".

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;

namespace orvia {
class TDataSource;
class TDBGrid;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TSplitSumCalc;

namespace ApportModes {
inline constexpr int Set = 1;
inline constexpr int View = 2;
} // namespace ApportModes

class TSumApportForm : public TvqDialog {
    Q_OBJECT
public:
    TSumApportForm(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TSumApportForm() override;

    // Shows the bill's shares modally; `run` stands in for the modal loop (tests).
    int ShowForBill(const QString& kind, const QString& billNo, int mode, Currency amount, const QString& emp, const QString& dept,
                    const std::function<int(TSumApportForm&)>& run = {});

    int Mode() const { return m_mode; }
    TADODataSet DataSetSumApport;
    TDBGrid* Grid() const { return m_grid; }
    QWidget* PanMain() const { return m_panMain; }
    QPushButton* btnOk() const { return m_btnOk; }
    QPushButton* btnSet() const { return m_btnSet; }
    QPushButton* btnCancelApp() const { return m_btnCancelApp; }
    TSplitSumCalc* SplitCalc() const { return m_split.get(); }

    void Append();
    void DeleteRow();
    // "确定": true when the rows were stored.
    bool Ok();
    void Set();
    void CancelApport();
    // "取消" in mode 1 drops the changes; "关闭" in mode 2 closes.
    void CancelOrClose();

private:
    void loadRows();
    void appendDefaultRow();
    // The first faulty row's message (it stays the current row), empty when all pass.
    QString checkRows();
    void saveRows();
    void enterMode(int mode);
    void refuse(const QString& message, const QString& caption, unsigned flags);

    TvqDM& m_dm;
    QString m_kind, m_billNo, m_dept, m_emp;
    Currency m_amount;
    int m_mode = ApportModes::View;
    std::unique_ptr<TSplitSumCalc> m_split;
    std::vector<Event<TField&>::Connection> m_links;
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
    QWidget* m_panMain = nullptr;
    TvqLookUpComboBox2* m_kindBox = nullptr;
    QLineEdit *m_billNoEdit = nullptr, *m_amountEdit = nullptr;
    QPushButton *m_btnOk = nullptr, *m_btnSet = nullptr, *m_btnCancelApp = nullptr;
};

// Opens the window for one bill (the journals' and the fund forms' way to it).
int ShowSumApport(TvqDM& dataModule, QWidget* parent, const QString& kind, const QString& billNo, int mode, Currency amount,
                  const QString& emp, const QString& dept, const std::function<int(TSumApportForm&)>& run = {});

} // namespace orvia::modules::cash
