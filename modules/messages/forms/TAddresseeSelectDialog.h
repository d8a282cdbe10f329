#pragma once
// The addressee chooser as the multiple choice of the staff lookups of code
// "TAF074_Info": the lookup hands it the employees chosen so far and takes
// back the keys, names and hint of those chosen in it.

#include "framework/controls/lookup/TLookupSelectDialog.h"

namespace orvia::modules::messages {

class TAddresseeForm;

class TAddresseeSelectDialog : public TLookupSelectDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAddresseeSelectDialog(QWidget* parent = nullptr);
    ~TAddresseeSelectDialog() override;

    void Prepare() override;
    // Runs the chooser in place of this dialog.
    int exec() override;
    TAddresseeForm& Chooser();

private:
    TAddresseeForm* m_chooser = nullptr;
};

void RegisterAddresseeChoice();

} // namespace orvia::modules::messages
