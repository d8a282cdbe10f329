#pragma once
// The two choices behind the target-kind settings of the customer master:
// "目标客户种类选择窗" picks one kind (for an ordinary operator only the kinds
// he manages or nobody manages), and "选择客户" picks the customers that may
// take the kind (mode 1: those without any kind) or lose it (mode 2: those of
// that kind), in use, narrowed by the customer-class tree and the typed text.

#include "framework/forms/TvqDialog.h"

#include <memory>

namespace orvia {
class TPickDialog;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::customers {

class TTAF071_CustKindForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF071_CustKindForm(QWidget* parent = nullptr);

    // Set before showing: every kind offered, else only the operator's (or nobody's).
    bool Unrestricted = false;
    QString OperatorNo;
    TvqLookUpComboBox2* CustKindNo = nullptr;
    QString ChosenKind;
    QPushButton* BtnOk = nullptr;

    // Applies the restriction (the show does it too).
    void ApplyKindFilter();

protected:
    void FormShow() override;
};

// Registers "TTAF071_SelCustForm".
void RegisterSelCustPicker();
// The customer picker prepared for the mode (1 add, 2 cancel) and kind; exec() it and read SelectedIds.
std::unique_ptr<TPickDialog> MakeSelCustPicker(QWidget* parent, TvqDM* dataModule, int mode, const QString& kind);

} // namespace orvia::modules::customers
