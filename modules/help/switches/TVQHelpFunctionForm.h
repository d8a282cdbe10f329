#pragma once
// The switch of one configurable item of the help pages: a system, a system
// switch or a function, its description and whether it is in use; the super
// user starts or stops it. The dialog ends with OK when a switch was tried.

#include "framework/forms/TvqDialog.h"

class QPushButton;
class QTextEdit;

namespace orvia::help {

class TVQHelpFunctionForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQHelpFunctionForm(QWidget* parent = nullptr);

    // kind: "1" a system, "0" a function, anything else a system switch.
    void SetItem(const QString& code, const QString& title, bool inUse, const QString& kind, const QString& description);
    bool InUse() const { return m_inUse; }
    bool Changed() const { return m_changed; }
    void Switch(bool start);

    QTextEdit* FuncDesc = nullptr;
    QPushButton* BitBtnStart = nullptr;
    QPushButton* BitBtnStop = nullptr;

protected:
    void FormShow() override;

private:
    void showState();

    QString m_code, m_title, m_kind, m_description;
    bool m_inUse = true;
    bool m_changed = false;
};

} // namespace orvia::help
