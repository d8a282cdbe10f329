#pragma once
// The stock-goods fund setting (存贷) of a receipt or payment, one TCB022 row
// per bill: the goods type the money is for, the span it is held and the
// profit rate it earns. "存贷录入窗" asks for it while the bill is entered;
// the bill's rule writes it with the bill's save.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Variant.h"

#include <functional>

namespace orvia {
class TAction;
}

class QLineEdit;

namespace orvia {
class TADOConnection;
class TDateEdit;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

struct TStockGoodsFund {
    bool Pending = false;
    QString GoodsTypeNo;
    Variant StartDt, EndDt;
    double ProfitRate = 0;
    QString Memo;
};

// Appends or updates the bill's row.
void SaveStockGoodsFund(TADOConnection& conn, const QString& kind, const QString& billNo, const TStockGoodsFund& fund);
void DeleteStockGoodsFund(TADOConnection& conn, const QString& kind, const QString& billNo);
// The configuration turns the setting on ("ZJ_Use_CD" is "1").
bool IsStockGoodsFundOn(TADOConnection& conn);

// "存贷录入窗": the goods type, the span and the profit rate of the bill's setting.
class TTCB022DlgForm : public TvqDialog {
    Q_OBJECT
public:
    TTCB022DlgForm(TvqDM& dataModule, QWidget* parent = nullptr);
    void Fill(const TStockGoodsFund& fund, const QDate& today);
    TStockGoodsFund Values() const;
    TvqLookUpComboBox2* GoodsType() const { return m_type; }
    TDateEdit* StartDt() const { return m_start; }
    TDateEdit* EndDt() const { return m_end; }
    QLineEdit* ProfitRate() const { return m_rate; }
    QLineEdit* Memo() const { return m_memo; }

private:
    TvqLookUpComboBox2* m_type = nullptr;
    TDateEdit *m_start = nullptr, *m_end = nullptr;
    QLineEdit *m_rate = nullptr, *m_memo = nullptr;
};

// "存贷录入窗" for the bill, preset with `fund`; on OK `fund` takes the answer and the result is true.
bool AskStockGoodsFund(TvqDM& dataModule, QWidget* parent, const QString& kind, const QString& billNo, TStockGoodsFund& fund, const QDate& today,
                       const std::function<int(TTCB022DlgForm&)>& run = {});

// The input panel's button "存贷设置" (`btnStockGoodsSet`): runs `action` and is shown and enabled as it is.
void AddStockGoodsButton(QWidget* panel, TAction* action);

} // namespace orvia::modules::cash
