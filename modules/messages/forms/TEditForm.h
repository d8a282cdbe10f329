#pragma once
// "消息编辑窗": the modal window in which the operator writes a message, a
// memo or a bulletin: its text, addressees, an optional short-message copy
// with its signature, attachments and message type. It writes nothing itself:
// after OK the caller reads the results and stores them through the message
// module.

#include "modules/messages/core/InfoRecords.h"
#include "modules/messages/core/TInfoModule.h"
#include "modules/messages/forms/AttachmentDownload.h"
#include "modules/messages/forms/TSelNodeListForm.h"
#include "modules/messages/forms/TVQInfoRootForm.h"

#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QTableWidget;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace orvia::modules::messages {

class TAddresseeForm;
class TSetInfoTypeForm;

class TEditForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    enum Kind { MemoKind = 2, MessageKind = 3, BulletinKind = 4 };
    static constexpr int MaxTextLength = 1500;
    static constexpr int MaxSmsLength = 250;

    explicit TEditForm(QWidget* parent = nullptr);

    // Inputs, set again before every showing.
    QString InitialText;
    QString InfoNo;
    QString InfoTypeNo;
    void SetReceivers(const TInfoManList& receivers);
    TInfoManList GetReceivers() const { return m_receivers; }
    void SetReceiverKind(int kind);
    void SetInscribeSet(const QString& text) { InscribeSet = text; }
    void HideSaveAction();
    void HideRevertPanel();
    void SetSmsDefault(bool on);
    // Shows the rows as the message's attachments (none with emptyOnly); the
    // files added since are AddedFiles.
    void LoadAttachments(const std::vector<AttachmentRow>& rows, bool emptyOnly = false);
    void ClearAttachments() { LoadAttachments({}, true); }
    // The rows as the grid shows them, Mark from the ticks of the name column.
    std::vector<AttachmentRow> AttachmentRows() const;

    // Results.
    int FormKind = MessageKind;
    bool IsBulletin = false;
    int ReceiverKind = -1;
    QString InscribeSet;
    QString BulletinDepts;
    DateTime ValidDate;
    bool SendMark = false;
    bool SmsMark = false;
    QString SmsNumbers;
    int CharCount = 0;
    QString Text() const;
    std::vector<AttachmentFile> AddedAttachments() const;
    QStringList AddedFiles() const { return m_added; }

    // What the operator does.
    void ChooseKind(int kind);
    bool Send();
    bool SaveMemo();
    void SelectReceivers();
    void AddAttachments(const QStringList& files);
    void DeleteAttachment(int row);
    // "打开": an added file from where it lies, a stored one fetched first.
    void OpenAttachment(int row);
    // "下载到本地": the ticked rows, or else the current one.
    DownloadOutcome DownloadAttachment();
    void SetBulletinDepts(const QString& depts, const QString& names);
    // "查看部门选择窗": the departments in use as a tree to tick; a fully ticked
    // department stands for its subtree in the names shown.
    void ChooseBulletinDepts();
    // The options as the boxes give them (position 8 always "5").
    QString BoxesInscribeSet() const;
    void RebuildSignature();

    // "审批单据": the custom fields of a bill kind with the message's values
    // (shown and typed into; nothing stores them from here). An empty kind or
    // "0" has none.
    void LoadCustomFields(const QString& blKindNo);
    // The text between the first two copies of "[" + field + "]"; empty without them.
    static QString CustomFieldValue(const QString& customText, const QString& fieldNo);

    // The SMS receiver choice (tests answer in its place).
    std::function<SmsChoice(TEditForm&)> ChooseSms;
    // The files the operator picks to attach (tests answer in its place).
    std::function<QStringList()> ChooseFiles;

    QCheckBox *CheckBoxMessage = nullptr, *CheckBoxTickler = nullptr, *CheckBoxBulletin = nullptr;
    QCheckBox *IfNeedRevert = nullptr, *NoRevertCheckBox = nullptr;
    QCheckBox *SendNoteBox = nullptr, *HintBox = nullptr;
    QCheckBox *ComBox = nullptr, *DeptBox = nullptr, *EmpBox = nullptr, *CallNoBox = nullptr, *SInfoBox = nullptr, *NikeBox = nullptr;
    QLineEdit *ReManEdit = nullptr, *NodeNmEdit = nullptr, *EditLookDept = nullptr;
    QPushButton *SelButton = nullptr, *SendBt = nullptr, *btOk = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QPushButton *SBtnShowType = nullptr, *SBtnCloseType = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTabWidget* PageControl = nullptr;
    QTableWidget* AttachList = nullptr;
    QAction *ActAddAdjunct = nullptr, *ActDeleteAdjunct = nullptr, *ActOpenAdjunct = nullptr, *ActLoadAdjunct = nullptr;
    QWidget* BillSheet = nullptr;
    QComboBox* CustomBlKindNo = nullptr;
    QTableWidget* gridBill = nullptr;
    QDateEdit* DateTimePickerVolidDt = nullptr;
    QFrame *PanelRevert = nullptr, *PanelReceiver = nullptr, *PanelDept = nullptr, *SetNodePanel = nullptr, *PanelSelectType = nullptr;
    TSetInfoTypeForm* TypePanel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;

private:
    bool checkInput(bool receiversRequired);
    void arrange();
    void countChars();
    void smsBoxChanged();
    void showReceivers();
    void refuse(int phrase, const QString& arg = {});
    void fillCustomKinds();
    void showAttachments();

    TInfoManList m_receivers;
    std::vector<AttachmentRow> m_attachments;
    QStringList m_added;
    QString m_customText; // the shown message's TDA020 text
    int m_lastAttachNo = 0;
    bool m_closeGuard = false;
    bool m_saveHidden = false;
    bool m_revertHidden = false;
    bool m_smsDefault = false;
    bool m_typesClosed = false;
    TAddresseeForm* m_addressee = nullptr;
};

} // namespace orvia::modules::messages
