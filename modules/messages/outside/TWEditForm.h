#pragma once
// "消息编辑窗" for outside persons: the operator writes a message and its
// short-message copy for the outside persons chosen, or for mobile numbers
// typed in. It checks the input, asks the SMS server's state once, builds
// the eight short-message options and the number text, and closes with OK;
// it writes nothing itself.

#include "modules/messages/core/InfoRecords.h"
#include "modules/messages/forms/TVQInfoRootForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvia::modules::messages {

class TWSelCustomerForm;
struct SmsChoice;

// The default options of the receiver kind (1 employees, else outside persons).
QString OutsideInscribeDefault(int receiverKind);
// A shorter text is completed from the kind's default at its own length; empty is the default.
QString CompleteOutsideInscribeSet(const QString& given, int receiverKind);
// Typed numbers "a,,b" as the number text "@a,@b", never cut into batches.
QString TypedNumbersText(const QString& typed);

class TWEditForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    static constexpr int MaxSmsLength = 250;

    explicit TWEditForm(QWidget* parent = nullptr);
    ~TWEditForm() override;

    // Inputs, set again before every showing.
    QString InitialText;
    bool KeepReceiverEdit = false;
    bool ResendChoice = false;
    bool DirectNumbers = false;
    bool ShowModeSwitch = false;
    void SetReceivers(const TInfoManList& receivers);
    const TInfoManList& Receivers() const { return m_receivers; }
    void SetReceiverKind(int kind);
    void SetDirectNumbers(bool on);
    // The "..." button opens the outside-person chooser.
    void AllowCustomerChoice(bool on);

    // Input (empty: the default) and result.
    QString InscribeSet;
    // Results.
    int ReceiverKind = -1;
    QString SmsNumbers;
    bool SendMark = false;
    bool SmsMark = false;
    int CharCount = 0;
    QString Text() const;
    // The receivers as "person@mobile" items joined by ",".
    QString ReceiverNumbers() const;

    // What the operator does.
    bool Send();
    bool SaveDraft();
    void ChooseCustomers();
    QString BoxesInscribeSet() const;
    void RebuildSignature();

    // The receiver lines to tick when the resend choice is on (tests answer in its place).
    std::function<SmsChoice(TWEditForm&)> ChooseResend;

    QPlainTextEdit* MainMemo = nullptr;
    QTabWidget* PageControl = nullptr;
    QLineEdit *ReManEdit = nullptr, *CallEdit = nullptr, *NodeNmEdit = nullptr;
    QCheckBox *ComBox = nullptr, *DeptBox = nullptr, *EmpBox = nullptr, *CallNoBox = nullptr, *SInfoBox = nullptr, *NikeBox = nullptr,
              *HintBox = nullptr, *SendNoteBox = nullptr;
    QComboBox* LevelBox = nullptr;
    QPushButton *SendBt = nullptr, *SaveBt = nullptr, *SelCustButton = nullptr;
    QRadioButton *SendNo = nullptr, *SendMan = nullptr;
    QFrame *Panel2 = nullptr, *PanelCall = nullptr, *PanelState = nullptr, *SetNodePanel = nullptr;
    QLabel* CountLabel = nullptr;
    TWSelCustomerForm* Chooser() const { return m_chooser; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    bool checkInput(bool receiversRequired);
    void applyInscribeSet();
    void countChars();
    void showReceivers();
    void refuse(int phrase, const QString& fallback, const QString& arg = {});

    TInfoManList m_receivers;
    bool m_closeGuard = false;
    TWSelCustomerForm* m_chooser = nullptr;
};

} // namespace orvia::modules::messages
