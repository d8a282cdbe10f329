#pragma once
// "选择短信接收人": the candidates of a short message with name, mobile
// number and whether an earlier one of the message reached them; the operator
// ticks those to send to. The routines below drive it and turn the ticked
// lines into the number text the message module sends batch by batch.

#include "modules/messages/core/InfoRecords.h"
#include "modules/messages/forms/TVQInfoRootForm.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orvia::modules::messages {

// One candidate line: the name padded to 18 GBK bytes, the mobile number to
// 42, then "是" or "否"; the item "person@mobile", empty without a number.
QString CandidateLine(const QString& name, const QString& mobile, const QString& status);

class TSelNodeListForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    explicit TSelNodeListForm(QWidget* parent = nullptr);

    void AddCandidate(const QString& name, const QString& mobile, const QString& status, const QString& personNo);
    int LineCount() const;
    // The items of the checked lines that have a number, in line order.
    QStringList CheckedItems() const;
    void SetChecked(int line, bool on);
    bool HintOnly() const;
    void SetHintOnly(bool on);

    QListWidget* CNodeList = nullptr;
    QCheckBox* CheckBox1 = nullptr;   // 仅发送提示短信
    QCheckBox* CheckBox2 = nullptr;   // 全选
    QCheckBox* wwCheckBox1 = nullptr; // 选中未发送成功短信
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn3 = nullptr; // 发送
    QPushButton* BitBtn4 = nullptr; // 取消

    // "发送": asks when the SMS server cannot send now and something is checked.
    void Send();

protected:
    void FormShow() override;

private:
    void selectAll(bool on);
    void selectUnsent(bool on);
    void lineChanged(QListWidgetItem* item);
    void count();
    bool m_settingMarks = false;
};

struct SmsChoice {
    bool confirmed = false;
    bool hintOnly = false;
    QString numbers; // "person@mobile" items joined by ",", "&" between batches
};

// The receivers of a message as candidates (only those of permitted
// departments while the sending limit is on); employees go through the
// forwarding marks (copy). `infoNo` empty: every status is "否".
SmsChoice ChooseSmsReceivers(TADOConnection& connection, const TInfoManList& receivers, bool hintDefault, const QString& infoNo,
                             QWidget* parent = nullptr);
// Every employee with a mobile number of the departments (and those below
// them; empty: all) is taken without showing the form.
SmsChoice ChooseBulletinSmsReceivers(TADOConnection& connection, const QString& departments, const QString& infoNo, QWidget* parent = nullptr);
// "是" when a short message of the message reached the person.
QString IsSmsSent(TADOConnection& connection, const QString& personNo, const QString& infoNo);

} // namespace orvia::modules::messages
