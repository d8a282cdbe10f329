#pragma once
// "关联借出还入单": a company of the group takes back what its linked
// lend-outs lent another. Made only from open lines of linked lend-outs of
// one borrowing company ("从关联借出单转入"); the returning-in company and
// depot head the bill beside the returning-out company and its depot, whose
// mirror return-out the rule keeps ("关联还出单号"). Otherwise it is the
// return of lent goods.

#include "modules/lending/returns/TTBC009_2Form.h"

#include <QPointer>

namespace orvia::modules::lending {

class TTBC009_6BatchForm;

class TTBC009_6Form : public TTBC009_2Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009_6Form(QWidget* parent = nullptr);
    ~TTBC009_6Form() override;

    // "批量新增": the window that settles a borrowing company's debts, made on first use and kept with the form.
    TTBC009_6BatchForm& BatchForm();

    void DoDyOperate(TAction* action, const QString& billNos) override;

protected:
    std::unique_ptr<TTBC009_2InputRule> NewRule() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    QPointer<TTBC009_6BatchForm> m_batch;
};

} // namespace orvia::modules::lending
