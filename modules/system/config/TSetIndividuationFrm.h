#pragma once
// "名称个性化设置": the name the account set gives a preset term (the company
// type "公司" by default); the settlement-party type "GS" takes the same name.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia::modules::system {

class TSetIndividuationFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetIndividuationFrm(QWidget* parent = nullptr);

    // The preset term and its current name.
    void SetTerms(const QString& presetName, const QString& chosenName);
    // Stores the name (the preset name again when it is left empty), reloads the
    // terms and asks whether to log in anew; false when the writes failed.
    bool Confirm();
    bool ReLoginWanted = false;

    QLineEdit* edtPName = nullptr;
    QLineEdit* edtName = nullptr;
    QLabel* labNote = nullptr;
    QPushButton* btnOK = nullptr;
};

} // namespace orvia::modules::system
