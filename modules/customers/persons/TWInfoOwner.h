#pragma once
// The owner of the message window through which the person form sends short
// messages: it reads the receivers the form hands over ("name:number@mobile"
// joined with ","), shows them with an edit for the text, and on OK has the
// data server store one short message per receiver.

#include <QString>
#include <functional>
#include <vector>

namespace orvia {
class TADOConnection;
class TvqBaseCustDialog;
}

class QWidget;

namespace orvia::modules::customers {

struct TInfoMan {
    QString ManNm, ManNo, MobileNo;
};

class TWInfoOwner {
public:
    TWInfoOwner(TADOConnection& connection, QWidget* parent);
    // The receivers of the text (none for an empty text).
    const std::vector<TInfoMan>& ParseReceivers(const QString& text);
    // The message window on the receivers; OK stores the typed text for each of them. A failure is
    // raised with phrase 11133 and the server's reason. Answers whether it sent.
    bool EditAndSend(const std::vector<TInfoMan>& receivers);
    // Runs the window (tests type the text and answer it); empty: shown modally.
    std::function<int(TvqBaseCustDialog&)> RunDialog;
    // The text of phrase 11133 (the form's phrase table).
    QString FailedText = QStringLiteral("短信发送失败！");

private:
    TADOConnection& m_connection;
    QWidget* m_parent;
    std::vector<TInfoMan> m_receivers;
};

} // namespace orvia::modules::customers
