#pragma once
// The program's main window, for now a plain window that says who works in
// which account set on which server, with the password change, the lock and
// the exit. It locks itself after the idle time of the client options and
// removes this run's online session when it closes.

#include "framework/forms/TvqRootForm.h"

#include <QTimer>

class QLabel;
class QMenuBar;

namespace orvia {

class TDM;
class TProtectForm;

class TMainForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TMainForm(TDM& dm, QWidget* parent = nullptr);
    ~TMainForm() override;

    // "Orvia ERPⅡ - 操作员 … - 账套 … - 服务器 …".
    QString TitleText() const;
    void SetPope() override;
    void ChangePassword();
    void LockNow();
    TProtectForm* ProtectForm() const { return m_protect; }
    // Minutes without input before the lock; 0 never.
    int IdleMinutes() const { return m_idleMinutes; }
    QTimer IdleTimer;

protected:
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeSession();
    TDM& m_dm;
    QLabel* m_welcome;
    TProtectForm* m_protect = nullptr;
    int m_idleMinutes = 0;
    bool m_sessionRemoved = false;
};

} // namespace orvia
