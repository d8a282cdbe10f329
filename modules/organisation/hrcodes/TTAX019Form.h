#pragma once
// The communication kinds; one of them is marked as the kind whose records
// give an employee's mobile number for short messages.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

namespace orvia::modules::organisation {

class TTAX019Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX019Form(QWidget* parent = nullptr);

    // "设置短信通讯类别": the current kind becomes the only marked one.
    TAction* atcIfNode = nullptr;
    void MarkShortMessageKind();

protected:
    void SetPope() override;
    // The framework shows start and stop with a use-state column; this form never does.
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    void hideUnoffered();
};

} // namespace orvia::modules::organisation
