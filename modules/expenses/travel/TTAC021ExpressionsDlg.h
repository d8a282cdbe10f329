#pragma once
// "设置公式": the travel-day formula of a bill type computed automatically,
// "( 总天数 + 修正天数 ) * 金额", the correction days and the amount typed;
// an empty one counts as 0.

#include "framework/forms/TvqDialog.h"
#include "modules/expenses/travel/TravelFormula.h"

class QComboBox;

namespace orvia {
class TVQNumEdit;
}

namespace orvia::modules::expenses {

class TTAC021ExpressionsDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC021ExpressionsDlg(QWidget* parent = nullptr);

    QComboBox* VQNumEdit1 = nullptr;  // the variable, "总天数" only
    TVQNumEdit* VQNumEdit2 = nullptr; // correction days
    TVQNumEdit* VQNumEdit3 = nullptr; // amount
    QPushButton* BitBtn1 = nullptr;   // "确定"

    void SetParts(const TravelFormulaParts& parts);
    // The typed parts, an empty one as "0".
    TravelFormulaParts Parts() const;

protected:
    void FormShow() override;
};

} // namespace orvia::modules::expenses
