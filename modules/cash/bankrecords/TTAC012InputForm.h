#pragma once
// "往来单位编码设置录入": one bank account of an outside unit, asked for when a
// bank record names a counterparty account no party carries yet. It gathers
// and checks the values; the caller registers them.

#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::cash {

struct UnitAccountInput {
    QString unit;     // CAUnitNo
    QString bank;     // OpenAccountBankName
    QString accounts; // the account number
    QString used;
};

class TTAC012InputForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC012InputForm(const QString& accounts, QWidget* parent = nullptr);

    TvqLookUpComboBox2* vqDBLookUpComboBox22 = nullptr; // "往来单位:"
    QLineEdit* wwDBEdit1 = nullptr;                     // "开户银行名称:"
    QLineEdit* wwDBEdit4 = nullptr;                     // "账号:", as the record names it
    QPlainTextEdit* wwDBEdit5 = nullptr;                // "用途:"

    UnitAccountInput Values() const;
    // "确定": refused with the first missing value named.
    bool Accept();

protected:
    void FormShow() override;
};

} // namespace orvia::modules::cash
