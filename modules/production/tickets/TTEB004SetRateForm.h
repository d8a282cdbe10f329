#pragma once
// "在制比例确认": the share of every open job ticket finished in the current
// month, typed in per cent (from 0 up to but not including 100) beside last
// month's; "批量设置完工率" puts one value into the rows nobody typed. "确定"
// stores every row's share for the month in one transaction.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Event.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"

#include <QSet>

class QCheckBox;
class QLineEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::production {

class TTEB004SetRateForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB004SetRateForm(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTEB004SetRateForm() override;

    // What showing does: the open tickets with this and last month's shares, the batch reset.
    void Prepare();
    TDataSet Rates;
    QLineEdit* eCompleteRate = nullptr;
    QCheckBox* checkCompleteRate = nullptr;
    TActionList Actions;
    TAction* Action(const char* name) const { return Actions.findAction(QString::fromLatin1(name)); }
    // The typed per cent as a fraction; nullopt (with "完工率值无效！" shown) when it is not from 0 up to 100.
    std::optional<Currency> TypedRate();

private:
    void applyBatch();
    bool save();

    QSet<QString> m_batched;
    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
    Event<TField&, QString&, bool>::Connection m_shown, m_foreShown;
    Event<TField&, const QString&>::Connection m_typed;
};

} // namespace orvia::modules::production
