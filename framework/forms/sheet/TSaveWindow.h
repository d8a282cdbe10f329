#pragma once
// The window of TSaveForm: "名称：" (the name, following DefaultFileName),
// "保存到：" (the folder, read-only, its hint its text), "浏览" to choose the
// folder, "保存" and "取消".

#include "framework/forms/sheet/TBorderlessDialog.h"

class QLineEdit;
class QPushButton;

namespace orvia {

class TSaveForm;

class TSaveWindow : public TBorderlessDialog {
    Q_OBJECT
public:
    TSaveWindow(TSaveForm& form, QWidget* parent = nullptr);

    QLineEdit* ldlFileName = nullptr;
    QLineEdit* edtSaveToPath = nullptr;
    QPushButton* BitBtn1 = nullptr; // 浏览
    QPushButton* BitBtn2 = nullptr; // 保存
    QPushButton* BitBtn3 = nullptr; // 取消

    void ActSaveExecute();
    void ActCancelExecute();
    void ActLiuLanExecute();

private:
    TSaveForm& m_form;
};

} // namespace orvia
