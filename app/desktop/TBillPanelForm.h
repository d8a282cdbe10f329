#pragma once
// "我的单据": the bills of the product by top system, or all of them in one
// list, each once under its lowest system number.

#include "app/desktop/TReportPanelForm.h"

namespace orvia {

class TBillPanelForm : public TReportPanelForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBillPanelForm(QWidget* parent = nullptr);
    void PreparePanel(const TMenuData& menu) override;

protected:
    std::vector<TMenuEntry> FilterObjects(const QString& groupNo) override;
};

} // namespace orvia
