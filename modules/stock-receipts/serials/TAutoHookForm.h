#pragma once
// "自动钩稽入库商品序号": serial numbers recorded against a purchase contract are
// tied to the stock-in lines through which the contract's goods came in. For
// each contract with serial numbers still unmatched, the count of each
// product's serial numbers must equal what the contract's stock-ins brought in
// of it; then every unit of the stock-in lines, in product, bill and line
// order, takes the next serial number of its product. A contract is matched
// whole, in its own transaction, or not at all.

#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orvia::modules::stock_receipts {

class TAutoHookForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TAutoHookForm(QWidget* parent = nullptr);

    // "执行": the run over every contract; "取消" asks it to stop at the next unit.
    void BitBtn2Click();
    void btnCancelClick();
    void MatchContractSerials();
    void ResetMatchingState();
    QString LookupProductName(const QString& product);

    QPlainTextEdit* Memo() const { return m_memo; }
    QPushButton* RunButton() const { return m_run; }
    QPushButton* StopButton() const { return m_stop; }
    QPushButton* CloseButton() const { return m_close; }
    bool Running() const { return m_running; }

private:
    enum class Outcome { Matched, Skipped, Stopped };
    Outcome matchContract(const QString& contract);
    // A line of the report and the question whether to go on with the next contract: Yes skips, No stops.
    Outcome differs(const QString& line, const QString& question);

    QLineEdit *m_contract = nullptr, *m_bills = nullptr;
    QProgressBar *m_contracts = nullptr, *m_serials = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton *m_run = nullptr, *m_stop = nullptr, *m_close = nullptr;
    bool m_running = false, m_stopAsked = false;
    int m_messages = 0;
};

} // namespace orvia::modules::stock_receipts
