#pragma once
// "权限复制": every right of one operator replaced by another's.

#include "framework/forms/TvqRootForm.h"

class QComboBox;

namespace orvia::modules::system {

class TCopyPermitForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCopyPermitForm(QWidget* parent = nullptr);

    // Reads the operators into both boxes ("请选择操作者" first).
    void Prepare();
    // "复制(&C)": the source's rights, with their restrictions, become the
    // target's; what the target held goes.
    void Copy();
    // Chooses an operator (0: "请选择操作者") in a box.
    static void Choose(QComboBox& box, int loginId);

    QComboBox* CmbSource = nullptr;
    QComboBox* CmbTarget = nullptr;

private:
    void info(const QString& text);
};

} // namespace orvia::modules::system
