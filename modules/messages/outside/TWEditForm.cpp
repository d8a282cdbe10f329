/*
 * Edits a message with its receivers and, on Send or SaveDraft, leaves the outcome in members and
 * the modal result; it neither transmits nor stores anything itself. FormShow fills the memo, the
 * option boxes and the signature from InitialText, InscribeSet and ReceiverKind, so these have to
 * be set before the form is shown. SendNoteBox decides between a plain message and an SMS, and
 * with it how countChars arrives at CharCount, which checkInput later tests. The SMS options
 * travel as a string of eight digits that applyInscribeSet unpacks and BoxesInscribeSet packs.
 * m_closeGuard is lowered once input is accepted, so that FormCloseQuery does not ask about
 * unsaved text.
 */
#include "modules/messages/outside/TWEditForm.h"

#include "domain/messages/SmsText.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/forms/MessageWidgets.h"
#include "modules/messages/forms/TSelNodeListForm.h"
#include "modules/messages/outside/TWSelCustomerForm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::messages {

namespace om = orvia::messages;

// One digit per option, in the order BoxesInscribeSet writes them: company, department, employee,
// mobile number, message number, nickname, hint only, then the level. "00101105" thus ticks
// employee, message number and nickname at level 5; "00100102" ticks employee and nickname at
// level 2.
QString OutsideInscribeDefault(int receiverKind)
{
    return receiverKind == int(PartyType::Employee) ? QStringLiteral("00101105") : QStringLiteral("00100102");
}

// The result has exactly eight digits, which applyInscribeSet needs when it reads the one at index
// 7. A longer set is cut, a shorter one takes its missing tail from the default: "11" for an
// outside person becomes "11" + "100102" = "11100102".
QString CompleteOutsideInscribeSet(const QString& given, int receiverKind)
{
    const QString fallback = OutsideInscribeDefault(receiverKind);
    if (given.isEmpty()) return fallback;
    if (given.size() >= fallback.size()) return given.left(fallback.size());
    return given + fallback.mid(given.size());
}

// Brings typed numbers into the form of ReceiverNumbers, with nothing before the "@" because no
// person is known: "138,,139" becomes "@138,@139". Empty parts are dropped, so commas alone give
// an empty string.
QString TypedNumbersText(const QString& typed)
{
    QStringList out;
    for (const QString& part : typed.trimmed().split(u',', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) out << u'@' + part.trimmed();
    return out.join(u',');
}

TWEditForm::TWEditForm(QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("TWEditForm"));
    setWindowTitle(QStringLiteral("消息编辑窗"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(ClientArea());

    PanelState = messagePanel(ClientArea(), "PanelState");
    auto* state = new QHBoxLayout(PanelState);
    state->setContentsMargins(0, 0, 0, 0);
    SendNo = new QRadioButton(QStringLiteral("直发短信"), PanelState);
    SendNo->setObjectName(QStringLiteral("SendNo"));
    SendMan = new QRadioButton(QStringLiteral("外部人员短信"), PanelState);
    SendMan->setObjectName(QStringLiteral("SendMan"));
    state->addWidget(SendNo);
    state->addWidget(SendMan);
    state->addStretch(1);
    layout->addWidget(PanelState);

    Panel2 = messagePanel(ClientArea(), "Panel2");
    auto* to = new QHBoxLayout(Panel2);
    to->setContentsMargins(0, 0, 0, 0);
    to->addWidget(new QLabel(QStringLiteral("收件人："), Panel2));
    ReManEdit = new QLineEdit(Panel2);
    ReManEdit->setObjectName(QStringLiteral("ReManEdit"));
    ReManEdit->setReadOnly(true);
    to->addWidget(ReManEdit, 1);
    SelCustButton = new QPushButton(QStringLiteral("..."), Panel2);
    SelCustButton->setObjectName(QStringLiteral("actSelCust"));
    SelCustButton->setToolTip(QStringLiteral("选择收件人"));
    SelCustButton->setFixedWidth(28);
    to->addWidget(SelCustButton);
    layout->addWidget(Panel2);

    PanelCall = messagePanel(ClientArea(), "PanelCall");
    auto* call = new QHBoxLayout(PanelCall);
    call->setContentsMargins(0, 0, 0, 0);
    call->addWidget(new QLabel(QStringLiteral("手机号码："), PanelCall));
    CallEdit = new QLineEdit(PanelCall);
    CallEdit->setObjectName(QStringLiteral("CallEdit"));
    CallEdit->setToolTip(QStringLiteral("输入手机号码，如果有多个则以逗号分隔"));
    CallEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), CallEdit));
    call->addWidget(CallEdit, 1);
    layout->addWidget(PanelCall);

    SetNodePanel = messagePanel(ClientArea(), "SetNodePanel");
    auto* sign = new QHBoxLayout(SetNodePanel);
    sign->setContentsMargins(0, 0, 0, 0);
    ComBox = messageBox(SetNodePanel, sign, "ComBox", "公司");
    DeptBox = messageBox(SetNodePanel, sign, "DeptBox", "部门");
    EmpBox = messageBox(SetNodePanel, sign, "EmpBox", "员工");
    CallNoBox = messageBox(SetNodePanel, sign, "CallNoBox", "手机号码");
    SInfoBox = messageBox(SetNodePanel, sign, "SInfoBox", "消息号");
    NikeBox = messageBox(SetNodePanel, sign, "NikeBox", "是否发送昵称");
    HintBox = messageBox(SetNodePanel, sign, "HintBox", "仅发送提示短信");
    HintBox->hide();
    sign->addWidget(new QLabel(QStringLiteral("短信落款："), SetNodePanel));
    NodeNmEdit = new QLineEdit(SetNodePanel);
    NodeNmEdit->setObjectName(QStringLiteral("NodeNmEdit"));
    sign->addWidget(NodeNmEdit, 1);
    layout->addWidget(SetNodePanel);

    PageControl = new QTabWidget(ClientArea());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    MainMemo = new QPlainTextEdit;
    MainMemo->setObjectName(QStringLiteral("MainMemo"));
    PageControl->addTab(MainMemo, QStringLiteral("编辑消息正文"));
    // The send settings stay hidden: their level is the options' eighth digit.
    auto* settings = new QWidget;
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->addWidget(new QLabel(QStringLiteral("发送优先级别："), settings));
    LevelBox = new QComboBox(settings);
    LevelBox->setObjectName(QStringLiteral("LevelBox"));
    // The digit is kept as item data, and both directions of the option string go by it, so
    // captions and their order can change without touching the stored sets.
    for (const auto& [caption, digit] : {std::pair{"紧急", 9}, {"高", 7}, {"中(内部消息)", 5}, {"低(外部消息)", 2}, {"最低", 0}})
        LevelBox->addItem(QString::fromUtf8(caption), digit);
    settingsLayout->addWidget(LevelBox);
    settingsLayout->addStretch(1);
    settings->hide();
    layout->addWidget(PageControl, 1);
    CountLabel = new QLabel(ClientArea());
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    layout->addWidget(CountLabel);
    SendNoteBox = new QCheckBox(QStringLiteral("发送短信"), ClientArea());
    SendNoteBox->setObjectName(QStringLiteral("SendNoteBox"));
    SendNoteBox->hide();
    SendNoteBox->setEnabled(false);

    SendBt = AddButton(QStringLiteral("SendBt"), QStringLiteral("发送"));
    SaveBt = AddButton(QStringLiteral("actSave"), QStringLiteral("保存为草稿"));
    connect(SendBt, &QPushButton::clicked, this, [this] { Send(); });
    connect(SaveBt, &QPushButton::clicked, this, [this] { SaveDraft(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated, this, [this] { Send(); });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this), &QShortcut::activated, this, [this] {
        if (SaveBt->isEnabled()) SaveDraft();
    });
    connect(SelCustButton, &QPushButton::clicked, this, [this] { ChooseCustomers(); });
    connect(SendNo, &QRadioButton::clicked, this, [this] { SetDirectNumbers(true); });
    connect(SendMan, &QRadioButton::clicked, this, [this] { SetDirectNumbers(false); });
    // The box is hidden and disabled, so the user cannot switch to SMS himself; only a setChecked
    // from code gets here. In SMS mode drafts are off and the signature panel is shown.
    connect(SendNoteBox, &QCheckBox::toggled, this, [this](bool on) {
        SaveBt->setEnabled(!on);
        SetNodePanel->setVisible(on);
        countChars();
    });
    // Connected to clicked, which setChecked does not emit: applyInscribeSet can tick box after
    // box without a rebuild each time. SInfoBox and NikeBox add nothing to the signature but
    // change the character count, which the rebuild also refreshes.
    for (QCheckBox* b : {ComBox, DeptBox, EmpBox, CallNoBox, SInfoBox, NikeBox})
        connect(b, &QCheckBox::clicked, this, [this] { RebuildSignature(); });
    connect(MainMemo, &QPlainTextEdit::textChanged, this, [this] { countChars(); });
    connect(NodeNmEdit, &QLineEdit::textChanged, this, [this] { countChars(); });
    AllowCustomerChoice(false);
    SetDirectNumbers(false);
}

TWEditForm::~TWEditForm() = default;

QString TWEditForm::Text() const { return MainMemo->toPlainText(); }

// The kind is taken from the first receiver and applied to the whole list; an empty list gives -1.
// With KeepReceiverEdit the list changes but the displayed names do not.
void TWEditForm::SetReceivers(const TInfoManList& receivers)
{
    m_receivers = receivers;
    SetReceiverKind(receivers.empty() ? -1 : receivers.front().ManType);
    if (!KeepReceiverEdit) showReceivers();
}

// One "number@mobile" item per receiver, e.g. "E7@138" for ManNo E7 and mobile 138.
QString TWEditForm::ReceiverNumbers() const
{
    QStringList items;
    for (const TInfoMan& m : m_receivers) items << m.ManNo + u'@' + m.MobileNo;
    return om::joinNumberItems(items);
}

// The names are more than display: checkInput and SaveDraft judge by this edit's text whether
// there are receivers.
void TWEditForm::showReceivers()
{
    QStringList names;
    for (const TInfoMan& m : m_receivers) names << m.ManNm;
    ReManEdit->setText(names.join(QStringLiteral(" , ")));
    ReManEdit->setToolTip(ReManEdit->text().trimmed());
}

void TWEditForm::SetReceiverKind(int kind)
{
    ReceiverKind = kind;
    NikeBox->setVisible(kind == int(PartyType::OutsidePerson) && !DirectNumbers);
}

void TWEditForm::SetDirectNumbers(bool on)
{
    DirectNumbers = on;
    PanelCall->setVisible(on);
    Panel2->setVisible(!on);
    NikeBox->setVisible(!on && ReceiverKind == int(PartyType::OutsidePerson));
    // Blocked so that setting the buttons from code emits nothing. When on is false, the first
    // call cannot uncheck SendNo if it is the checked one of the exclusive pair; checking SendMan
    // then does it.
    const QSignalBlocker a(SendNo), b(SendMan);
    SendNo->setChecked(on);
    SendMan->setChecked(!on);
}

void TWEditForm::AllowCustomerChoice(bool on) { SelCustButton->setVisible(on); }

void TWEditForm::FormShow()
{
    TVQInfoRootForm::FormShow();
    PageControl->setCurrentIndex(0);
    PanelState->setVisible(ShowModeSwitch);
    // Sets the memo back to InitialText, the same text FormCloseQuery compares with, so an
    // untouched message closes without a question.
    MainMemo->setPlainText(InitialText);
    MainMemo->setFocus();
    if (!KeepReceiverEdit) showReceivers();
    m_closeGuard = true;
    // The boxes must be set before RebuildSignature reads them. The panel and SaveBt are set here
    // too, because toggled fires only when SendNoteBox changes, not when it already had its state.
    applyInscribeSet();
    SetNodePanel->setVisible(SendNoteBox->isChecked());
    SaveBt->setEnabled(!SendNoteBox->isChecked());
    RebuildSignature();
}

void TWEditForm::applyInscribeSet()
{
    InscribeSet = CompleteOutsideInscribeSet(InscribeSet, ReceiverKind);
    const QList<QCheckBox*> boxes{ComBox, DeptBox, EmpBox, CallNoBox, SInfoBox, NikeBox, HintBox};
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(om::inscribeOn(InscribeSet, i + 1));
    const int level = LevelBox->findData(InscribeSet.at(7).digitValue());
    // A digit without an entry in the list, such as 3, falls back to level 5.
    LevelBox->setCurrentIndex(level < 0 ? LevelBox->findData(5) : level);
}

QString TWEditForm::BoxesInscribeSet() const
{
    QString out;
    for (QCheckBox* b : {ComBox, DeptBox, EmpBox, CallNoBox, SInfoBox, NikeBox, HintBox}) out += b->isChecked() ? u'1' : u'0';
    out += QString::number(LevelBox->currentData().toInt());
    return out;
}

// Overwrites whatever was typed into NodeNmEdit. With only the employee box ticked the result is
// the name and a blank, which countChars and checkInput trim away.
void TWEditForm::RebuildSignature()
{
    const SenderProfile& p = SenderProfile::Current();
    QString s;
    if (ComBox->isChecked()) s += p.ComShortName + u' ';
    if (DeptBox->isChecked()) s += p.DeptNm;
    if (EmpBox->isChecked()) s += p.EmpNm + u' ';
    if (CallNoBox->isChecked()) s += p.MobileNo;
    NodeNmEdit->setText(s);
    // Needed although textChanged counts as well: when the signature comes out the same, as after
    // a click on SInfoBox, setText emits nothing.
    countChars();
}

void TWEditForm::countChars()
{
    if (SendNoteBox->isChecked()) {
        const QString sign = NodeNmEdit->text().trimmed();
        // A signature costs its length plus 1, a ticked SInfoBox 5, and a ticked NikeBox 6 for an
        // outside person. A text of 20 characters signed with 2 thus counts 20 + 3 + 5 + 6 = 34.
        // Outer blanks are left out here, while the plain message below counts them.
        CharCount = int(Text().trimmed().size()) + (sign.isEmpty() ? 0 : int(sign.size()) + 1) + (SInfoBox->isChecked() ? 5 : 0) +
                    (ReceiverKind == int(PartyType::OutsidePerson) && NikeBox->isChecked() ? 6 : 0);
        PageControl->setTabText(0, QStringLiteral("正文 %1 字").arg(CharCount));
    } else {
        CharCount = int(Text().size());
        PageControl->setTabText(0, PhraseOr(11086, QStringLiteral("编辑消息正文")));
    }
    CountLabel->setText(QStringLiteral("%1 字").arg(CharCount));
    // Red starts at 71 characters and is only a hint; checkInput refuses on MaxSmsLength.
    CountLabel->setStyleSheet(SendNoteBox->isChecked() && CharCount >= 71 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

void TWEditForm::refuse(int phrase, const QString& fallback, const QString& arg)
{
    QString text = PhraseOr(phrase, fallback);
    // The phrase can come from PhraseOr instead of the fallback, so its placeholder is the literal
    // "%s", replaced as text.
    if (!arg.isEmpty()) text.replace(QStringLiteral("%s"), arg);
    MessageBox(this, text, PhraseOr(7008, QStringLiteral("提示")), MB_ICONINFORMATION);
}

// Stops at the first failure, so one message is shown at a time. A draft passes false and may lack
// receivers, but in direct mode the number is required even then.
bool TWEditForm::checkInput(bool receiversRequired)
{
    if (DirectNumbers && CallEdit->text().trimmed().isEmpty()) {
        refuse(11113, QStringLiteral("请输入手机号码！"));
        return false;
    }
    if (!DirectNumbers && receiversRequired && ReManEdit->text().trimmed().isEmpty()) {
        refuse(11055, QStringLiteral("请选择收件人！"));
        return false;
    }
    if (SendNoteBox->isChecked() && NodeNmEdit->text().trimmed().isEmpty()) {
        refuse(11056, QStringLiteral("短信落款不能为空！"));
        return false;
    }
    if (Text().trimmed().isEmpty()) {
        refuse(11057, QStringLiteral("消息正文不能为空！"));
        return false;
    }
    // Relies on countChars having kept CharCount current. A ticked HintBox lifts the limit.
    if (SendNoteBox->isChecked() && CharCount > MaxSmsLength && !HintBox->isChecked()) {
        refuse(11070, QStringLiteral("短信共 %s 个字，超过了 250 个字！"), QString::number(CharCount));
        return false;
    }
    const SmsServerState state = GetSmsServerState(connection());
    // Any state but 0 leaves the decision to the user, with No as the default button. With
    // ResendChoice the question is skipped.
    if (state.state != 0 && !ResendChoice)
        return MessageBox(this, PhraseOr(11076, QStringLiteral("短信服务器现在不能发送，确定要发送吗？")), PhraseOr(7008, QStringLiteral("提示")),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    return true;
}

bool TWEditForm::Send()
{
    if (!checkInput(true)) return false;
    SendMark = true;
    SmsMark = SendNoteBox->isChecked();
    m_closeGuard = false;
    // A plain message is finished here: InscribeSet and SmsNumbers keep their earlier values.
    if (!SmsMark) {
        setModalResult(mrOk);
        return true;
    }
    InscribeSet = BoxesInscribeSet();
    if (DirectNumbers) {
        SmsNumbers = TypedNumbersText(CallEdit->text());
    } else if (ResendChoice) {
        SmsChoice choice;
        // A ChooseResend callback takes the place of the built-in list. That list starts with each
        // receiver ticked, so confirming it unchanged sends to all of them.
        if (ChooseResend) {
            choice = ChooseResend(*this);
        } else {
            TSelNodeListForm list(this);
            for (const TInfoMan& m : m_receivers) list.AddCandidate(m.ManNm, m.MobileNo, QStringLiteral("否"), m.ManNo);
            for (int i = 0; i < list.LineCount(); ++i) list.SetChecked(i, true);
            choice.confirmed = RunModal(list) == mrOk;
            choice.numbers = om::joinNumberItems(list.CheckedItems());
        }
        if (!choice.confirmed) {
            // The form stays open, so the guard lowered above has to go up again, or closing later
            // would drop an edited text without asking.
            m_closeGuard = true;
            return false;
        }
        SmsNumbers = choice.numbers;
    } else {
        SmsNumbers = ReceiverNumbers();
    }
    // Catches what checkInput lets through: commas alone typed as numbers, or a confirmed list
    // with nobody ticked.
    if (SmsNumbers.isEmpty()) {
        refuse(11110, QStringLiteral("没有选择接收短信的人员！"));
        m_closeGuard = true;
        return false;
    }
    setModalResult(mrOk);
    return true;
}

bool TWEditForm::SaveDraft()
{
    if (!checkInput(false)) return false;
    SendMark = false;
    SmsMark = SendNoteBox->isChecked();
    m_closeGuard = false;
    // Without names in the edit the draft belongs to no kind of receiver, the same -1 that
    // SetReceivers gives for an empty list.
    if (ReManEdit->text().trimmed().isEmpty()) ReceiverKind = -1;
    setModalResult(mrOk);
    return true;
}

void TWEditForm::ChooseCustomers()
{
    // Built on first use and kept as a child of this form, so later calls reuse it. As it has a
    // parent, Qt::Dialog is what makes it a window of its own.
    if (!m_chooser) {
        m_chooser = new TWSelCustomerForm(connection(), this);
        m_chooser->setWindowFlags(Qt::Dialog);
    }
    m_chooser->LoadSelection(m_receivers, ReceiverKind == int(PartyType::OutsidePerson));
    // Cancelling leaves the receivers and their kind untouched.
    if (RunModal(*m_chooser) != mrOk) return;
    m_receivers = m_chooser->Result();
    ReceiverKind = int(PartyType::OutsidePerson);
    showReceivers();
    // The kind is now outside person, for whom a ticked NikeBox counts, so the total may have
    // changed.
    countChars();
}

void TWEditForm::FormCloseQuery(bool& canClose)
{
    // Only the message text is compared; changed receivers, numbers or signature do not raise the
    // question. When it is not asked, canClose keeps the value it came with.
    if (m_closeGuard && Text() != InitialText)
        canClose = MessageBox(this, PhraseOr(11060, QStringLiteral("消息正文已修改，确定不保存就关闭吗？")), PhraseOr(7008, QStringLiteral("提示")),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace orvia::modules::messages
