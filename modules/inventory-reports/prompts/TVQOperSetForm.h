#pragma once
// "设置库存存量提示": whether this workstation's user is warned when a bill
// takes more of a product than its depot holds. The setting is the user's
// own ("StorMesBoxType", "IfMesbox": 1 warn, 0 not; none counts as 1); "设置"
// opens it for a change, "确定" stores it and the stock checks read it again.

#include "framework/forms/TvqRootForm.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace orvia::modules::inventory_reports {

class TVQOperSetForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQOperSetForm(QWidget* parent = nullptr);

    QCheckBox* PromptBox() const { return m_prompt; }
    QPushButton* SetButton() const { return m_set; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* ExitButton() const { return m_exit; }
    QFrame* Panel() const { return m_panel; }

protected:
    void FormShow() override;

private:
    void setEditing(bool on);
    void save();

    QFrame* m_panel = nullptr;
    QCheckBox* m_prompt = nullptr;
    QPushButton *m_set = nullptr, *m_exit = nullptr, *m_ok = nullptr, *m_cancel = nullptr;
};

} // namespace orvia::modules::inventory_reports
