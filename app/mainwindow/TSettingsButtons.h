#pragma once
// The buttons of the settings dialogs, which open for viewing: "设置" starts
// editing, "确定" and "取消" end it, "退出" leaves while nothing is being edited.

#include <functional>

class QPushButton;

namespace orvia {

class TvqDialog;

struct TSettingsButtons {
    QPushButton* BtnSetComm = nullptr;
    QPushButton* BitBExists = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* BitCancel = nullptr;

    // Puts the four buttons on the dialog's button row in place of its own cancel button.
    static TSettingsButtons AddTo(TvqDialog& dialog);
    // The same, wired the usual way: "设置" and "取消" switch editing on and
    // off, "确定" saves, "退出" closes with Cancel.
    static TSettingsButtons AddTo(TvqDialog& dialog, std::function<void(bool)> setEditing, std::function<void()> save);
    void ShowEditing(bool editing) const;
};

} // namespace orvia
