#pragma once
// "配置": the claims' budget control ("预算控制设置") and travel-standard
// control ("差旅标准控制设置"), each switched on ("启用") or off ("停用") with
// what a claim that breaks it meets: "不能提交" (its save is refused) or
// "需审批" (it waits for a process action). Each group shows what is stored
// until its "设置" opens it for a change, which its "确定" stores through the
// server and its "取消" takes back; "退出" takes back what is still open.

#include "framework/forms/TvqDialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orvia::modules::expenses {

class TTCA004Rule;

class TClaimControlDialog : public TvqDialog {
    Q_OBJECT
public:
    TClaimControlDialog(TTCA004Rule& rule, QWidget* parent = nullptr);

    struct Group {
        QGroupBox* box = nullptr;
        QRadioButton *on = nullptr, *off = nullptr, *refuse = nullptr, *approve = nullptr;
        QPushButton *save = nullptr, *edit = nullptr;
        QString control; // "YS" or "CL"
        bool storedOn = true;
        int storedStyle = 1;
    };
    Group& Budget() { return m_groups[0]; }
    Group& Travel() { return m_groups[1]; }
    // Reads what is stored into both groups, which show it read-only.
    void Load();
    // The last message the dialog showed.
    QString LastMessage;

private:
    void showGroup(Group& g, bool editing);
    void save(Group& g);
    TTCA004Rule& m_rule;
    Group m_groups[2];
};

} // namespace orvia::modules::expenses
