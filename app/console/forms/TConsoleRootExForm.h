#pragma once
// The small form stack of the console's own dialogs, which need no data
// module and no login: the framed look with a title panel in place of the
// caption (TConsoleRootExForm), and message boxes through the program's one
// box (TStandForm; the box's buttons, icons, sizes and default button are
// those of platform/ui/MessageBox).

#include "platform/ui/Form.h"

namespace orvia {

class TTitlePanel;

class TConsoleRootExForm : public TForm {
    Q_OBJECT
public:
    explicit TConsoleRootExForm(QWidget* parent = nullptr);

    TTitlePanel* TitlePanel() const { return m_title; }
    // 0 without a border, 4 sizeable, 2 otherwise.
    int FrameWidth() const;
    bool Sizeable = false;
    // Where the heirs put their controls, below the title panel.
    QWidget* ClientArea() const { return m_client; }

protected:
    void FormShow() override;
    void changeEvent(QEvent* event) override;

private:
    TTitlePanel* m_title;
    QWidget* m_client;
};

class TStandForm : public TConsoleRootExForm {
    Q_OBJECT
public:
    explicit TStandForm(QWidget* parent = nullptr) : TConsoleRootExForm(parent) {}

    // Kind 0: the console box, caption "提示", OK alone; kind 1 the plain box; others nothing.
    virtual void ShowMsg(const QString& text, int kind = 0);
    // Kinds 0 and 1 the box, 2 the box without its pictures; others answer 0.
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int kind = 0);
    int AppMessageBox(const QString& text, const QString& caption, unsigned flags, int kind = 0)
    {
        return MessageBox(nullptr, text, caption, flags, kind);
    }
};

} // namespace orvia
