#include "modules/messages/forms/TEditForm.h"

#include "domain/messages/SmsText.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/forms/MessageWidgets.h"
#include "modules/messages/core/TInfoOwner.h"
#include "modules/messages/forms/TAddresseeForm.h"
#include "modules/messages/forms/TSetInfoTypeForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::messages {

namespace om = orvia::messages;

namespace {

QString withArg(QString phrase, const QString& arg) { return phrase.replace(QStringLiteral("%s"), arg); }

} // namespace

TEditForm::TEditForm(QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("EditForm"));
    setWindowTitle(QStringLiteral("消息编辑窗"));
    resize(720, 560);
    auto* layout = new QVBoxLayout(ClientArea());

    auto* kinds = new QHBoxLayout;
    CheckBoxMessage = messageBox(ClientArea(), kinds, "CheckBoxMessage", "消  息");
    CheckBoxTickler = messageBox(ClientArea(), kinds, "CheckBoxTickler", "备忘录");
    CheckBoxBulletin = messageBox(ClientArea(), kinds, "CheckBoxBulletin", "公  告");
    kinds->addStretch(1);
    SBtnShowType = new QPushButton(QStringLiteral("显示消息类型"), ClientArea());
    SBtnShowType->setObjectName(QStringLiteral("SBtnShowType"));
    kinds->addWidget(SBtnShowType);
    PanelRevert = messagePanel(ClientArea(), "PanelRevert");
    auto* revert = new QHBoxLayout(PanelRevert);
    revert->setContentsMargins(0, 0, 0, 0);
    IfNeedRevert = messageBox(PanelRevert, revert, "IfNeedRevert", "需要回复");
    NoRevertCheckBox = messageBox(PanelRevert, revert, "NoRevertCheckBox", "无需回复");
    kinds->addWidget(PanelRevert);
    layout->addLayout(kinds);

    PanelReceiver = messagePanel(ClientArea(), "PanelReceiver");
    auto* to = new QHBoxLayout(PanelReceiver);
    to->setContentsMargins(0, 0, 0, 0);
    SelButton = new QPushButton(QStringLiteral("收件人:"), PanelReceiver);
    SelButton->setObjectName(QStringLiteral("SelButton"));
    SelButton->setToolTip(QStringLiteral("选择收件人"));
    ReManEdit = new QLineEdit(PanelReceiver);
    ReManEdit->setObjectName(QStringLiteral("ReManEdit"));
    ReManEdit->setReadOnly(true);
    to->addWidget(SelButton);
    to->addWidget(ReManEdit, 1);
    layout->addWidget(PanelReceiver);

    PanelDept = messagePanel(ClientArea(), "PanelDept");
    auto* dept = new QHBoxLayout(PanelDept);
    dept->setContentsMargins(0, 0, 0, 0);
    auto* lookDept = new QPushButton(QStringLiteral("查看部门:"), PanelDept);
    lookDept->setObjectName(QStringLiteral("SpBtnLookDept"));
    EditLookDept = new QLineEdit(PanelDept);
    EditLookDept->setObjectName(QStringLiteral("EditLookDept"));
    EditLookDept->setReadOnly(true);
    DateTimePickerVolidDt = new QDateEdit(PanelDept);
    DateTimePickerVolidDt->setObjectName(QStringLiteral("DateTimePickerVolidDt"));
    DateTimePickerVolidDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePickerVolidDt->setCalendarPopup(true);
    dept->addWidget(lookDept);
    dept->addWidget(EditLookDept, 1);
    dept->addWidget(new QLabel(QStringLiteral("有效日期:"), PanelDept));
    dept->addWidget(DateTimePickerVolidDt);
    layout->addWidget(PanelDept);

    auto* sms = new QHBoxLayout;
    SendNoteBox = messageBox(ClientArea(), sms, "SendNoteBox", "发送短信");
    HintBox = messageBox(ClientArea(), sms, "HintBox", "仅发提示");
    sms->addStretch(1);
    layout->addLayout(sms);
    SetNodePanel = messagePanel(ClientArea(), "SetNodePanel");
    auto* sign = new QHBoxLayout(SetNodePanel);
    sign->setContentsMargins(0, 0, 0, 0);
    ComBox = messageBox(SetNodePanel, sign, "ComBox", "公司");
    DeptBox = messageBox(SetNodePanel, sign, "DeptBox", "部门");
    EmpBox = messageBox(SetNodePanel, sign, "EmpBox", "员工");
    CallNoBox = messageBox(SetNodePanel, sign, "CallNoBox", "手机号");
    SInfoBox = messageBox(SetNodePanel, sign, "SInfoBox", "消息号");
    NikeBox = messageBox(SetNodePanel, sign, "NikeBox", "是否发送昵称");
    sign->addWidget(new QLabel(QStringLiteral("短信落款："), SetNodePanel));
    NodeNmEdit = new QLineEdit(SetNodePanel);
    NodeNmEdit->setObjectName(QStringLiteral("NodeNmEdit"));
    sign->addWidget(NodeNmEdit, 1);
    layout->addWidget(SetNodePanel);

    auto* middle = new QHBoxLayout;
    PageControl = new QTabWidget(ClientArea());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Memo = new QPlainTextEdit;
    Memo->setObjectName(QStringLiteral("Memo"));
    PageControl->addTab(Memo, QStringLiteral("编辑消息正文"));
    auto* adjunct = new QWidget;
    adjunct->setObjectName(QStringLiteral("AdjunctSheet"));
    auto* adjunctLayout = new QVBoxLayout(adjunct);
    AttachList = new QTableWidget(adjunct);
    AttachList->setObjectName(QStringLiteral("AttachList"));
    AttachList->setColumnCount(2);
    AttachList->setHorizontalHeaderLabels({QStringLiteral("附件名称"), QStringLiteral("大小")});
    AttachList->verticalHeader()->hide();
    AttachList->horizontalHeader()->setSectionResizeMode(AttachCellDelegate::NameColumn, QHeaderView::Stretch);
    AttachList->horizontalHeader()->setSectionResizeMode(AttachCellDelegate::SizeColumn, QHeaderView::Fixed);
    AttachList->setColumnWidth(AttachCellDelegate::SizeColumn, AttachList->fontMetrics().horizontalAdvance(QStringLiteral("1,023.00 KB")) + 24);
    AttachList->setSelectionBehavior(QAbstractItemView::SelectRows);
    AttachList->setSelectionMode(QAbstractItemView::SingleSelection);
    AttachList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AttachList->setItemDelegate(new AttachCellDelegate(AttachList));
    AttachList->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActAddAdjunct = new QAction(QStringLiteral("添加"), AttachList);
    ActDeleteAdjunct = new QAction(QStringLiteral("删除"), AttachList);
    ActOpenAdjunct = new QAction(QStringLiteral("打开"), AttachList);
    ActLoadAdjunct = new QAction(QStringLiteral("下载到本地"), AttachList);
    AttachList->addActions({ActAddAdjunct, ActDeleteAdjunct, ActOpenAdjunct, ActLoadAdjunct});
    adjunctLayout->addWidget(AttachList);
    auto* adjunctButtons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("添加附件"), adjunct);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("删除附件"), adjunct);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    adjunctButtons->addWidget(BitBtn1);
    adjunctButtons->addWidget(BitBtn2);
    adjunctButtons->addStretch(1);
    adjunctLayout->addLayout(adjunctButtons);
    PageControl->addTab(adjunct, QStringLiteral("附件"));
    BillSheet = new QWidget;
    BillSheet->setObjectName(QStringLiteral("BillSheet"));
    auto* billLayout = new QVBoxLayout(BillSheet);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("单据种类:"), BillSheet));
    CustomBlKindNo = new QComboBox(BillSheet);
    CustomBlKindNo->setObjectName(QStringLiteral("CustomBlKindNo"));
    kindRow->addWidget(CustomBlKindNo, 1);
    billLayout->addLayout(kindRow);
    gridBill = new QTableWidget(BillSheet);
    gridBill->setObjectName(QStringLiteral("gridBill"));
    gridBill->setColumnCount(2);
    gridBill->verticalHeader()->hide();
    gridBill->horizontalHeader()->setStretchLastSection(true);
    billLayout->addWidget(gridBill, 1);
    PageControl->addTab(BillSheet, QStringLiteral("审批单据"));
    middle->addWidget(PageControl, 3);
    PanelSelectType = messagePanel(ClientArea(), "PanelSelectType");
    auto* typeLayout = new QVBoxLayout(PanelSelectType);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    auto* typeHead = new QHBoxLayout;
    typeHead->addWidget(new QLabel(QStringLiteral(" 消息类型："), PanelSelectType), 1);
    SBtnCloseType = new QPushButton(QStringLiteral("关闭消息类型"), PanelSelectType);
    SBtnCloseType->setObjectName(QStringLiteral("SBtnCloseType"));
    typeHead->addWidget(SBtnCloseType);
    typeLayout->addLayout(typeHead);
    TypePanel = new TSetInfoTypeForm(PanelSelectType);
    TypePanel->setWindowFlags(Qt::Widget);
    TypePanel->panButton()->hide();
    typeLayout->addWidget(TypePanel);
    middle->addWidget(PanelSelectType, 1);
    layout->addLayout(middle, 1);

    SendBt = AddButton(QStringLiteral("SendBt"), QStringLiteral("发送"));
    btOk = AddButton(QStringLiteral("btOk"), QStringLiteral("保存备忘录"));
    btOk->setDefault(true);
    connect(SendBt, &QPushButton::clicked, this, [this] { Send(); });
    // Ctrl+Enter sends, Alt+S keeps a memo, Del on the attachment tab removes the current attachment.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            if (SendBt->isVisible() && SendBt->isEnabled()) Send();
        });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this), &QShortcut::activated, this, [this] {
        if (btOk->isVisible() && btOk->isEnabled()) SaveMemo();
    });
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), adjunct);
    deleteKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] { DeleteAttachment(AttachList->currentRow()); });
    connect(SBtnCloseType, &QPushButton::clicked, this, [this] {
        m_typesClosed = true;
        arrange();
    });
    connect(SBtnShowType, &QPushButton::clicked, this, [this] {
        m_typesClosed = false;
        arrange();
    });
    ReManEdit->installEventFilter(this);
    EditLookDept->installEventFilter(this);
    connect(btOk, &QPushButton::clicked, this, [this] { SaveMemo(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(SelButton, &QPushButton::clicked, this, [this] { SelectReceivers(); });
    connect(lookDept, &QPushButton::clicked, this, [this] { ChooseBulletinDepts(); });
    const auto add = [this] {
        AddAttachments(ChooseFiles ? ChooseFiles() : QFileDialog::getOpenFileNames(this, PhraseOr(11063, QStringLiteral("选择附件文件"))));
    };
    connect(BitBtn1, &QPushButton::clicked, this, add);
    connect(ActAddAdjunct, &QAction::triggered, this, add);
    connect(AttachList, &QTableWidget::cellDoubleClicked, this, [this](int row) { OpenAttachment(row); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { DeleteAttachment(AttachList->currentRow()); });
    connect(ActDeleteAdjunct, &QAction::triggered, this, [this] { DeleteAttachment(AttachList->currentRow()); });
    connect(ActOpenAdjunct, &QAction::triggered, this, [this] { OpenAttachment(AttachList->currentRow()); });
    connect(ActLoadAdjunct, &QAction::triggered, this, [this] { DownloadAttachment(); });
    connect(CheckBoxMessage, &QCheckBox::clicked, this, [this](bool on) { on ? ChooseKind(MessageKind) : CheckBoxMessage->setChecked(true); });
    connect(CheckBoxTickler, &QCheckBox::clicked, this, [this](bool on) { on ? ChooseKind(MemoKind) : CheckBoxTickler->setChecked(true); });
    connect(CheckBoxBulletin, &QCheckBox::clicked, this, [this](bool on) { on ? ChooseKind(BulletinKind) : CheckBoxBulletin->setChecked(true); });
    connect(IfNeedRevert, &QCheckBox::toggled, this, [this](bool on) { NoRevertCheckBox->setChecked(!on); });
    connect(NoRevertCheckBox, &QCheckBox::toggled, this, [this](bool on) { IfNeedRevert->setChecked(!on); });
    IfNeedRevert->setChecked(true);
    connect(SendNoteBox, &QCheckBox::toggled, this, [this] { smsBoxChanged(); });
    for (QCheckBox* b : {ComBox, DeptBox, EmpBox, CallNoBox, SInfoBox, NikeBox})
        connect(b, &QCheckBox::clicked, this, [this] { RebuildSignature(); });
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { countChars(); });
    connect(CustomBlKindNo, &QComboBox::activated, this, [this] { LoadCustomFields(CustomBlKindNo->currentData().toString()); });
    connect(NodeNmEdit, &QLineEdit::textChanged, this, [this] {
        NodeNmEdit->setToolTip(NodeNmEdit->text().trimmed());
        countChars();
    });
}

QString TEditForm::Text() const { return Memo->toPlainText(); }

void TEditForm::SetReceivers(const TInfoManList& receivers)
{
    m_receivers = receivers;
    ReceiverKind = receivers.empty() ? -1 : receivers.front().ManType;
    showReceivers();
}

void TEditForm::showReceivers()
{
    QStringList names;
    for (const TInfoMan& m : m_receivers) names << m.ManNm;
    ReManEdit->setText(names.join(QStringLiteral(" , ")));
    ReManEdit->setToolTip(ReManEdit->text().trimmed());
}

void TEditForm::SetReceiverKind(int kind)
{
    ReceiverKind = kind;
    NikeBox->setVisible(kind != int(PartyType::Employee));
}

void TEditForm::HideSaveAction()
{
    m_saveHidden = true;
    btOk->hide();
}

void TEditForm::HideRevertPanel()
{
    m_revertHidden = true;
    PanelRevert->hide();
}

void TEditForm::SetSmsDefault(bool on)
{
    m_smsDefault = on;
    SendNoteBox->setChecked(on);
}

void TEditForm::LoadAttachments(const std::vector<AttachmentRow>& rows, bool emptyOnly)
{
    m_attachments.clear();
    m_added.clear();
    m_lastAttachNo = 0;
    if (!emptyOnly) {
        m_attachments = rows;
        if (!rows.empty()) m_lastAttachNo = rows.back().AttachNo;
    }
    showAttachments();
}

void TEditForm::showAttachments()
{
    const std::vector<AttachmentRow> marks = AttachmentRows();
    AttachList->setRowCount(0);
    for (const AttachmentRow& r : m_attachments) {
        const int at = AttachList->rowCount();
        AttachList->insertRow(at);
        auto* name = new QTableWidgetItem(r.AttachName);
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(r.Mark ? Qt::Checked : Qt::Unchecked);
        AttachList->setItem(at, AttachCellDelegate::NameColumn, name);
        auto* size = new QTableWidgetItem;
        size->setData(Qt::UserRole, r.FileSize);
        size->setData(Qt::DisplayRole, FileSizeText(r.FileSize));
        AttachList->setItem(at, AttachCellDelegate::SizeColumn, size);
    }
    const bool any = !m_attachments.empty();
    PageControl->setTabText(1, any ? withArg(PhraseOr(11065, QStringLiteral("附件(%s)")), QString::number(m_attachments.size()))
                                   : QStringLiteral("附件"));
    BitBtn2->setEnabled(any);
    ActDeleteAdjunct->setEnabled(any);
    ActOpenAdjunct->setEnabled(any);
    ActLoadAdjunct->setEnabled(any);
}

std::vector<AttachmentRow> TEditForm::AttachmentRows() const
{
    std::vector<AttachmentRow> out = m_attachments;
    for (int i = 0; i < int(out.size()) && i < AttachList->rowCount(); ++i)
        if (const QTableWidgetItem* name = AttachList->item(i, AttachCellDelegate::NameColumn)) out[size_t(i)].Mark = name->checkState() == Qt::Checked;
    return out;
}

void TEditForm::FormShow()
{
    TVQInfoRootForm::FormShow();
    PageControl->setCurrentIndex(0);
    Memo->setPlainText(InitialText);
    Memo->setFocus();
    showReceivers();
    EditLookDept->clear();
    BulletinDepts.clear();
    DateTimePickerVolidDt->setDate(BusinessClock::currentDate());
    m_closeGuard = true;
    InscribeSet = om::completeInscribeSet(InscribeSet);
    const QList<QCheckBox*> boxes{ComBox, DeptBox, EmpBox, CallNoBox, SInfoBox, NikeBox, HintBox};
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(om::inscribeOn(InscribeSet, i + 1));
    if (IsBulletin) SendNoteBox->setChecked(om::inscribeOn(InscribeSet, 9));
    smsBoxChanged();
    try {
        TypePanel->LoadTypes(connection());
    } catch (const std::exception&) {
        // No type list: the message goes without a type.
    }
    TypePanel->SelectType(InfoTypeNo);
    try {
        fillCustomKinds();
    } catch (const std::exception&) {
        // Without the lists the tab stays empty.
    }
    if (NodeNmEdit->text().trimmed().isEmpty()) RebuildSignature();
    arrange();
    countChars();
}

void TEditForm::ChooseKind(int kind)
{
    FormKind = kind;
    IsBulletin = kind == BulletinKind;
    const QSignalBlocker a(CheckBoxMessage), b(CheckBoxTickler), c(CheckBoxBulletin);
    CheckBoxMessage->setChecked(kind == MessageKind);
    CheckBoxTickler->setChecked(kind == MemoKind);
    CheckBoxBulletin->setChecked(kind == BulletinKind);
    if (kind == MemoKind) m_saveHidden = false;
    arrange();
}

void TEditForm::arrange()
{
    const QSignalBlocker a(CheckBoxMessage), b(CheckBoxTickler), c(CheckBoxBulletin);
    CheckBoxMessage->setChecked(FormKind == MessageKind);
    CheckBoxTickler->setChecked(FormKind == MemoKind);
    CheckBoxBulletin->setChecked(FormKind == BulletinKind);
    PanelReceiver->setVisible(FormKind == MessageKind);
    PanelDept->setVisible(FormKind == BulletinKind);
    SendBt->setVisible(FormKind != MemoKind);
    SendBt->setText(FormKind == BulletinKind ? QStringLiteral("发送公告") : QStringLiteral("发送消息"));
    btOk->setVisible(FormKind == MemoKind && !m_saveHidden);
    SendNoteBox->setVisible(FormKind != MemoKind);
    if (FormKind == MemoKind) SendNoteBox->setChecked(false);
    PanelRevert->setVisible(FormKind == MessageKind && !m_revertHidden);
    PanelSelectType->setVisible(FormKind == MessageKind && !m_typesClosed);
    SBtnShowType->setVisible(FormKind == MessageKind && m_typesClosed);
    PageControl->setTabVisible(PageControl->indexOf(BillSheet), FormKind == MessageKind);
    smsBoxChanged();
}

void TEditForm::smsBoxChanged()
{
    const bool on = SendNoteBox->isChecked();
    SetNodePanel->setVisible(on);
    HintBox->setVisible(on);
    btOk->setEnabled(!on);
    countChars();
}

void TEditForm::RebuildSignature()
{
    const SenderProfile& p = SenderProfile::Current();
    QString s;
    if (ComBox->isChecked()) s += p.ComShortName + u' ';
    if (DeptBox->isChecked()) s += p.DeptNm + u' ';
    if (EmpBox->isChecked()) s += p.EmpNm + u' ';
    if (CallNoBox->isChecked()) s += p.MobileNo;
    NodeNmEdit->setText(s);
    countChars();
}

void TEditForm::countChars()
{
    QPalette pal = PageControl->palette();
    if (SendNoteBox->isChecked()) {
        const QString sign = NodeNmEdit->text().trimmed();
        CharCount = int(Text().trimmed().size()) + (sign.isEmpty() ? 0 : int(sign.size()) + 1) + (SInfoBox->isChecked() ? 5 : 0);
    } else {
        CharCount = int(Text().size());
    }
    PageControl->tabBar()->setTabTextColor(0, SendNoteBox->isChecked() && CharCount > 70 ? Qt::red : Qt::black);
    PageControl->setTabText(0, withArg(PhraseOr(11071, QStringLiteral("编辑消息正文(%s 字)")), QString::number(CharCount)));
}

QString TEditForm::BoxesInscribeSet() const
{
    QString out;
    for (QCheckBox* b : {ComBox, DeptBox, EmpBox, CallNoBox, SInfoBox, NikeBox, HintBox}) out += b->isChecked() ? u'1' : u'0';
    out += u'5';
    out += SendNoteBox->isChecked() ? u'1' : u'0';
    return out;
}

void TEditForm::refuse(int phrase, const QString& arg)
{
    MessageBox(this, arg.isEmpty() ? GetPhrase(phrase) : withArg(GetPhrase(phrase), arg), GetPhrase(7008), MB_ICONINFORMATION);
}

bool TEditForm::checkInput(bool receiversRequired)
{
    if (receiversRequired && ReManEdit->text().trimmed().isEmpty()) {
        SelectReceivers();
        if (ReManEdit->text().trimmed().isEmpty()) {
            refuse(11055);
            return false;
        }
    }
    if (SendNoteBox->isChecked() && NodeNmEdit->text().trimmed().isEmpty()) {
        refuse(11056);
        return false;
    }
    if (Text().trimmed().isEmpty()) {
        refuse(11057);
        return false;
    }
    const QString me = SenderProfile::Current().EmpNo;
    if (ReceiverKind == int(PartyType::Employee) && !me.isEmpty() && FindMan(m_receivers, me)) {
        refuse(11058);
        return false;
    }
    if (!InfoNo.isEmpty() && !IsUnaffirmed(connection(), InfoNo)) {
        refuse(11059);
        return false;
    }
    return true;
}

bool TEditForm::Send()
{
    if (Text().size() > MaxTextLength) {
        refuse(11061, QString::number(MaxTextLength));
        return false;
    }
    if (!checkInput(FormKind != BulletinKind)) return false;
    InfoTypeNo = FormKind == MessageKind ? TypePanel->GetSelectedType() : QString();
    if (SendNoteBox->isChecked() && !NodeNmEdit->text().trimmed().isEmpty()) {
        InscribeSet = BoxesInscribeSet();
        SmsNumbers.clear();
        SmsChoice choice;
        if (ChooseSms) choice = ChooseSms(*this);
        else if (FormKind == BulletinKind) choice = ChooseBulletinSmsReceivers(connection(), BulletinDepts, QString(), this);
        else choice = ChooseSmsReceivers(connection(), m_receivers, HintBox->isChecked(), QString(), this);
        if (!choice.confirmed) return false;
        InscribeSet[6] = choice.hintOnly ? u'1' : u'0';
        countChars();
        if (CharCount > MaxSmsLength && !om::inscribeOn(InscribeSet, 7)) {
            refuse(11070, QString::number(CharCount));
            return false;
        }
        SmsNumbers = choice.numbers;
    }
    SendMark = true;
    SmsMark = SendNoteBox->isChecked();
    if (SmsMark && SmsNumbers.isEmpty()) SendNoteBox->setChecked(false);
    m_closeGuard = false;
    if (FormKind == BulletinKind) {
        ValidDate = DateTime::fromQDate(DateTimePickerVolidDt->date());
        m_receivers.clear();
        ReManEdit->clear();
        gridBill->setRowCount(0);
    }
    setModalResult(mrOk);
    return true;
}

bool TEditForm::SaveMemo()
{
    if (Text().size() > MaxTextLength) {
        refuse(11061, QString::number(MaxTextLength));
        return false;
    }
    if (!checkInput(false)) return false;
    m_receivers.clear();
    ReManEdit->clear();
    gridBill->setRowCount(0);
    SendMark = false;
    SmsMark = SendNoteBox->isChecked();
    m_closeGuard = false;
    ReceiverKind = -1;
    setModalResult(mrOk);
    return true;
}

void TEditForm::SelectReceivers()
{
    if (!m_addressee) {
        m_addressee = new TAddresseeForm(this);
        m_addressee->setDataModule(DataModule());
        m_addressee->setWindowFlags(Qt::Dialog);
        m_addressee->ApplySendRights();
        m_addressee->Reopen();
    }
    m_addressee->IfCheckRele->show();
    m_addressee->SetNewEmp->show();
    m_addressee->LoadSelection(m_receivers, ReceiverKind == int(PartyType::Employee));
    m_addressee->ShowFrequentContacts(true);
    if (RunModal(*m_addressee) != mrOk) return;
    m_receivers = m_addressee->Result();
    ReceiverKind = int(PartyType::Employee);
    showReceivers();
}

void TEditForm::AddAttachments(const QStringList& files)
{
    m_attachments = AttachmentRows();
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.exists() || m_added.contains(u'*' + info.absoluteFilePath())) continue;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            MessageBox(this, withArg(GetPhrase(11064), QDir::toNativeSeparators(info.absoluteFilePath())), GetPhrase(1009), MB_ICONINFORMATION);
            continue;
        }
        AttachmentRow row;
        row.InfoNo = InfoNo;
        row.AttachNo = ++m_lastAttachNo;
        row.AttachName = info.fileName();
        row.UpLoadPath = QDir::toNativeSeparators(info.absolutePath()) + QDir::separator();
        row.FileSize = info.size();
        row.IsNew = true;
        m_attachments.push_back(row);
        m_added << u'*' + info.absoluteFilePath();
    }
    showAttachments();
    PageControl->setCurrentIndex(1);
}

void TEditForm::DeleteAttachment(int row)
{
    if (row < 0 || row >= int(m_attachments.size())) return;
    m_attachments = AttachmentRows();
    const AttachmentRow gone = m_attachments[size_t(row)];
    m_attachments.erase(m_attachments.begin() + row);
    if (gone.IsNew) m_added.removeAll(u'*' + QFileInfo(gone.LocalPath()).absoluteFilePath());
    showAttachments();
}

void TEditForm::OpenAttachment(int row)
{
    if (row < 0 || row >= int(m_attachments.size())) return;
    OpenMessageAttachment(this, connection(), m_attachments[size_t(row)]);
}

DownloadOutcome TEditForm::DownloadAttachment()
{
    if (m_attachments.empty()) return {};
    return DownloadAttachments(this, connection(), AttachmentRows(), AttachList->currentRow());
}

std::vector<AttachmentFile> TEditForm::AddedAttachments() const
{
    std::vector<AttachmentFile> out;
    for (const AttachmentRow& r : m_attachments)
        if (r.IsNew) out.push_back({r.AttachNo, r.LocalPath()});
    return out;
}

namespace {

// The names of the ticked departments: a fully ticked node stands for its subtree.
void tickedNames(QTreeWidgetItem* node, QStringList& names)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (child->checkState(0) == Qt::Checked) names << child->text(0);
        else tickedNames(child, names);
    }
}

void tickedNumbers(QTreeWidgetItem* node, QStringList& numbers)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (child->checkState(0) == Qt::Checked) numbers << child->data(0, Qt::UserRole).toString();
        tickedNumbers(child, numbers);
    }
}

} // namespace

void TEditForm::ChooseBulletinDepts()
{
    TvqDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("查看部门选择窗"));
    dialog.resize(300, 450);
    auto* layout = new QVBoxLayout(dialog.ClientArea());
    auto* tree = new QTreeWidget(dialog.ClientArea());
    tree->setObjectName(QStringLiteral("DeptTree"));
    tree->setHeaderHidden(true);
    layout->addWidget(tree);
    const QStringList current = BulletinDepts.split(u',', Qt::SkipEmptyParts);
    QHash<QString, QTreeWidgetItem*> nodes;
    auto rows = bills::openRows(connection(), QStringLiteral("SELECT DeptNo, DeptNm, UP, NoPath FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        QTreeWidgetItem* parent = nodes.value(rows->FieldByName(QStringLiteral("UP")).AsString().trimmed());
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, rows->FieldByName(QStringLiteral("DeptNm")).AsString().trimmed());
        node->setData(0, Qt::UserRole, no);
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        node->setCheckState(0, current.contains(no) ? Qt::Checked : Qt::Unchecked);
        nodes.insert(no, node);
    }
    tree->expandAll();
    auto* ok = dialog.AddButton(QStringLiteral("btOk"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
    connect(dialog.btnCancel(), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrCancel); });
    if (RunModal(dialog) != mrOk) return;
    QStringList numbers, names;
    tickedNumbers(tree->invisibleRootItem(), numbers);
    tickedNames(tree->invisibleRootItem(), names);
    SetBulletinDepts(numbers.join(u','), names.join(u','));
}

void TEditForm::SetBulletinDepts(const QString& depts, const QString& names)
{
    BulletinDepts = depts;
    EditLookDept->setText(names);
    EditLookDept->setToolTip(names.trimmed());
}

QString TEditForm::CustomFieldValue(const QString& customText, const QString& fieldNo)
{
    const QString tag = u'[' + fieldNo + u']';
    const qsizetype start = customText.indexOf(tag);
    if (start < 0) return {};
    const qsizetype end = customText.indexOf(tag, start + tag.size());
    return end < 0 ? QString() : customText.mid(start + tag.size(), end - start - tag.size());
}

// The kinds that have custom fields, and the kind and values of the message shown.
void TEditForm::fillCustomKinds()
{
    const QSignalBlocker quiet(CustomBlKindNo);
    CustomBlKindNo->clear();
    CustomBlKindNo->addItem(QString(), QStringLiteral("0"));
    auto kinds = bills::openRows(connection(), QStringLiteral("SELECT DISTINCT F.RelevancyBlKindNo, K.BlKindName FROM TDA019 F LEFT OUTER JOIN "
                                                              "TAS030 K ON K.BlKindNo = F.RelevancyBlKindNo ORDER BY F.RelevancyBlKindNo"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString kind = kinds->FieldByName(QStringLiteral("RelevancyBlKindNo")).AsString().trimmed();
        const QString name = kinds->FieldByName(QStringLiteral("BlKindName")).AsString().trimmed();
        CustomBlKindNo->addItem(name.isEmpty() ? kind : name, kind);
    }
    QString kind = QStringLiteral("0");
    m_customText.clear();
    if (!InfoNo.trimmed().isEmpty()) {
        auto row = bills::openRows(connection(), QStringLiteral("SELECT RelevancyBlKindNo, CustomBlText FROM TDA020 WHERE RelevancyInfoNo = :InfoNo"),
                                   {{QStringLiteral("InfoNo"), Variant(InfoNo.trimmed())}});
        if (!row->IsEmpty()) {
            kind = row->FieldByName(QStringLiteral("RelevancyBlKindNo")).AsString().trimmed();
            m_customText = row->FieldByName(QStringLiteral("CustomBlText")).AsString();
        }
    }
    CustomBlKindNo->setCurrentIndex(std::max(0, CustomBlKindNo->findData(kind)));
    LoadCustomFields(kind);
}

void TEditForm::LoadCustomFields(const QString& blKindNo)
{
    gridBill->setRowCount(0);
    gridBill->setHorizontalHeaderLabels({PhraseOr(11039, QStringLiteral("字段名称")), PhraseOr(11040, QStringLiteral("字段内容"))});
    const QString kind = blKindNo.trimmed();
    if (kind.isEmpty() || kind == u"0") return;
    auto fields = bills::openRows(connection(), QStringLiteral("SELECT CustomFieldNo, CustomFieldName FROM TDA019 WHERE RelevancyBlKindNo = :Kind "
                                                               "ORDER BY CustomFieldOrder, CustomFieldNo"),
                                  {{QStringLiteral("Kind"), Variant(kind)}});
    for (fields->First(); !fields->Eof(); fields->Next()) {
        const int r = gridBill->rowCount();
        gridBill->insertRow(r);
        const QString no = fields->FieldByName(QStringLiteral("CustomFieldNo")).AsString().trimmed();
        auto* name = new QTableWidgetItem(fields->FieldByName(QStringLiteral("CustomFieldName")).AsString().trimmed());
        name->setData(Qt::UserRole, no);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        gridBill->setItem(r, 0, name);
        gridBill->setItem(r, 1, new QTableWidgetItem(CustomFieldValue(m_customText, no)));
    }
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ReManEdit && SelButton->isEnabled()) SelectReceivers();
        else if (watched == EditLookDept) ChooseBulletinDepts();
    }
    return TVQInfoRootForm::eventFilter(watched, event);
}

void TEditForm::FormCloseQuery(bool& canClose)
{
    if (m_closeGuard && Text() != InitialText)
        canClose = MessageBox(this, GetPhrase(11060), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TEditForm::FormClose(TCloseAction& action)
{
    InfoNo.clear();
    TVQInfoRootForm::FormClose(action);
}

} // namespace orvia::modules::messages
