#pragma once
// "短信息管理": the operator's conversations with colleagues. The people he
// started conversations with (tab "发送") and who started them with him
// ("接收"), the conversations with the chosen one, the chosen conversation as
// one running text; he starts conversations, replies, confirms, and changes
// or withdraws his own last message while it is unconfirmed.

#include <QColor>
#include "framework/forms/TvqRootForm.h"
#include "modules/messages/notes/TMsgAccess.h"

#include <memory>

class QDateEdit;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace orvia::modules::messages {

class TMsgSend;

class TMsgManage : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMsgManage(QWidget* parent = nullptr);
    ~TMsgManage() override;

    // The period shown: from the first day of the server's month to today, unless set.
    void SetRange(const DateTime& from, const DateTime& to);
    void Reload();
    void ChoosePerson(int tab, int row);
    void ChooseConversation(int row);
    // The employees (numbers) each get a new conversation with the text.
    void StartConversations(const QStringList& empNos, const QString& text);
    void ReplyCurrent(const QString& text);
    void ConfirmCurrent();
    void UpdateCurrent(const QString& text);
    void WithdrawCurrent();
    QString CurrentConversation() const { return m_current; }

    QFrame* Panel4 = nullptr;
    QDateEdit *DateTimePickerFrom = nullptr, *DateTimePickerTo = nullptr;
    QTabWidget* Tabs = nullptr;
    QListWidget *SentPeople = nullptr, *ReceivedPeople = nullptr;
    QTableWidget* Conversations = nullptr;
    QPlainTextEdit* ConversationText = nullptr;
    QPushButton *actNew = nullptr, *actReply = nullptr, *actConfirm = nullptr, *actEdit = nullptr, *actDelete = nullptr;

protected:
    void FormShow() override;

private:
    void fillConversations();
    void run(const std::function<void()>& work);
    // The text of a reply or a change: the send window without receivers; empty when cancelled.
    QString askText(const QString& caption, const QString& preset);
    TMsgSend* m_send = nullptr;       // the send window, kept with its choice
    TMsgSend* m_textDialog = nullptr; // the same for a text alone
    std::unique_ptr<TMsgBrowser> m_browser;
    std::unique_ptr<TMsgAccess> m_access;
    std::vector<ConversationPerson> m_sent, m_received;
    std::vector<ConversationRow> m_rows;
    QString m_person, m_current;
    bool m_personSent = true;
    bool m_rangeSet = false;
    DateTime m_from, m_to;
};

// "浏览短信息": the operator's notes, sent and received; the receiver replies
// and the sender confirms, each written at once through the server.
class TNoteRecvForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TNoteRecvForm(QWidget* parent = nullptr);
    // Reads the notes he sent or received, oldest first.
    void LoadUserMessages();
    int NoteCount() const;
    void ChooseNote(int row);
    // The lines of a stored text ("#13" ends each line; a last line without it is shown too).
    static QStringList NoteLines(const QString& stored);
    void Revert(const QString& reply);
    void Confirm();
    bool CanRevert() const;
    bool CanConfirm() const;
    // The row's colour: grey while he has a note to confirm, silver for his note that has a reply, else white.
    QColor RowColour(int row) const;

    QTableWidget* Notes = nullptr;
    QPlainTextEdit *NoteText = nullptr, *RevertText = nullptr;
    QPushButton *actRevert = nullptr, *actOK = nullptr;

protected:
    void FormShow() override;

private:
    struct Row {
        int id = 0;
        QString sender, receiver, senderName, receiverName, text, revert;
        DateTime sendTime, revertTime, affirmTime;
        QString blKindName;
    };
    void fill();
    std::vector<Row> m_rows;
    int m_current = -1;
};

} // namespace orvia::modules::messages
