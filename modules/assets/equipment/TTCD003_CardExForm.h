#pragma once
// "设备卡片": one equipment piece's registration, configuration and, while it
// is issued, its holder and issue day, read-only, with its photos below.

#include "modules/assets/ledger/TTCD003_CardForm.h"

namespace orvia::modules::assets {

class TTCD003_CardExForm : public TTCD003_CardForm {
    Q_OBJECT
public:
    explicit TTCD003_CardExForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::assets
