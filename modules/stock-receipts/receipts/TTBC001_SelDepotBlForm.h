#pragma once
// "入库单查询": the quality-checked stock-ins of one purchase order whose lines
// no receipt has taken yet, from which the user picks those a receipt takes.
// All picked stock-ins lie in one depot ("必须选择相同仓库!"); the picker
// copies nothing, it only names them.

#include "framework/forms/import/TvqImportMoreDialog.h"

#include <functional>

namespace orvia::modules::stock_receipts {

class TTBC001_SelDepotBlForm : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTBC001_SelDepotBlForm(QWidget* parent = nullptr);

    // The depot of the picked stock-ins and their numbers as a quoted list, set on "确定".
    QString ChosenDepotNo, ChosenBillNos;
    // Lists the order's open stock-ins and runs the picker (`run`, else modally); mrOk when picked. A list
    // that cannot be read is shown with its reason and the picker is not.
    int ShowForOrder(const QString& order, const std::function<int(TvqDialog&)>& run = {});

    TSqlCondition GetWhereParams() override;

protected:
    bool IsConditionPopup() const override { return false; }
    // Every showing lists the order's stock-ins anew.
    void FormShow() override;
    void DoImportMaster() override;

private:
    QString m_order;
};

} // namespace orvia::modules::stock_receipts
