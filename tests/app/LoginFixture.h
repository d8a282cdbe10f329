#pragma once
// The program's login over a real data server and service program on loopback
// (ephemeral ports), an account set of the seed and real widgets offscreen;
// message boxes are answered by a recording presenter.

#include "../localservice/ServiceFixture.h"
#include "app/login/TLoginForm.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace orvia::testing {

// While it lives, answers the modal windows of class Dialog that open with
// `answer` (which must close them). Any other modal window still open after
// 5 s is closed, so that no test waits for ever.
template <class Dialog>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Dialog&)> answer) : m_answer(std::move(answer))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<Dialog*>(modal)) {
                ++Answered;
                m_answer(*d);
            } else if (modal && ++m_ticks > 250) {
                modal->close();
            }
        });
        m_poll.start();
    }
    int Answered = 0;

private:
    std::function<void(Dialog&)> m_answer;
    QTimer m_poll;
    int m_ticks = 0;
};

class LoginTest : public ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new login dialog on a new data module, the server box "127.0.0.1：<port>" (full-width colon).
    TLoginForm& newDialog();
    // Fills the boxes and presses OK.
    void logIn(const QString& user, const QString& password);
    QStringList shownTexts() const;
    void runSql(const QString& sql) { direct(acc, sql); }

    QString acc;
    RecordingMessagePresenter boxes;
    std::unique_ptr<ScopedMessagePresenter> presenting;
    std::unique_ptr<TLoginForm> dialog;
    std::unique_ptr<TDM> dm;
};

} // namespace orvia::testing
