#pragma once
// "销货单": the deliveries made against the sales contract on screen, with
// their amounts and states; a double click opens the delivery in its own
// form. The tab writes nothing: deliveries are made from the goods lines
// ("销货") and kept in their own form.

#include "framework/forms/queryinput/TVQDetailForm.h"

namespace orvia::modules::contracts {

class TTBC003DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBC003DetailForm(QWidget* parent = nullptr);
    ~TTBC003DetailForm() override;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }
};

} // namespace orvia::modules::contracts
