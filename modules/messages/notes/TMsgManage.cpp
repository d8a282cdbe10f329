#include "modules/messages/notes/TMsgManage.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/forms/TVQInfoRootForm.h"
#include "modules/messages/notes/TMsgSend.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>

namespace orvia::modules::messages {

namespace {

QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

QTableWidget* table(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* t = new QTableWidget(0, titles.size(), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(titles);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QString timeText(const DateTime& t) { return t.serial() > 0 ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString(); }

} // namespace

TMsgManage::TMsgManage(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("MsgManage"));
    setWindowTitle(QStringLiteral("短信息管理"));
    resize(900, 560);
    auto* grid = new QGridLayout(this);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    SentPeople = new QListWidget;
    SentPeople->setObjectName(QStringLiteral("SentPeople"));
    ReceivedPeople = new QListWidget;
    ReceivedPeople->setObjectName(QStringLiteral("ReceivedPeople"));
    Tabs->addTab(SentPeople, QStringLiteral("发送"));
    Tabs->addTab(ReceivedPeople, QStringLiteral("接收"));
    grid->addWidget(Tabs, 1, 0, 3, 1);
    // The period the window shows.
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setToolTip(QStringLiteral("浏览时的过滤条件"));
    auto* period = new QHBoxLayout(Panel4);
    period->setContentsMargins(0, 0, 0, 0);
    period->addWidget(new QLabel(QStringLiteral("发送日期"), Panel4));
    DateTimePickerFrom = new QDateEdit(Panel4);
    DateTimePickerFrom->setObjectName(QStringLiteral("DateTimePickerFrom"));
    DateTimePickerTo = new QDateEdit(Panel4);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    for (QDateEdit* d : {DateTimePickerFrom, DateTimePickerTo}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    period->addWidget(DateTimePickerFrom);
    period->addWidget(new QLabel(QStringLiteral("到"), Panel4));
    period->addWidget(DateTimePickerTo);
    period->addStretch(1);
    grid->addWidget(Panel4, 0, 0, 1, 2);
    Conversations = table(this, "Conversations", {QStringLiteral("会话号"), QStringLiteral("发送时间"), QStringLiteral("状态")});
    // The conversation's number is kept, not shown.
    Conversations->setColumnHidden(0, true);
    Conversations->setColumnWidth(1, Conversations->fontMetrics().horizontalAdvance(QStringLiteral("2000-00-00 00:00")) + 24);
    grid->addWidget(Conversations, 1, 1);
    ConversationText = new QPlainTextEdit(this);
    ConversationText->setObjectName(QStringLiteral("ConversationText"));
    ConversationText->setReadOnly(true);
    grid->addWidget(ConversationText, 2, 1, 2, 1);
    auto* buttons = new QHBoxLayout;
    actNew = button(this, buttons, "actNew", "发送");
    actReply = button(this, buttons, "actReply", "回复");
    actConfirm = button(this, buttons, "actConfirm", "确认");
    actEdit = button(this, buttons, "actEdit", "修改");
    actDelete = button(this, buttons, "actDelete", "删除");
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 3);
    connect(SentPeople, &QListWidget::currentRowChanged, this, [this](int row) { ChoosePerson(0, row); });
    connect(ReceivedPeople, &QListWidget::currentRowChanged, this, [this](int row) { ChoosePerson(1, row); });
    connect(Conversations, &QTableWidget::currentCellChanged, this, [this](int row) { ChooseConversation(row); });
    // A new conversation with each employee chosen in the send window, all with its text.
    connect(actNew, &QPushButton::clicked, this, [this] {
        run([this] {
            TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
            if (!dm) return;
            if (!m_send) {
                m_send = new TMsgSend(this);
                m_send->setWindowFlags(Qt::Dialog);
            }
            m_send->setDataModule(dm);
            m_send->Reopen(dm->DBConn, dm->LoginInfo.HandlerNo);
            m_send->Msgtext->clear();
            if (TVQInfoRootForm::RunModal(*m_send) != mrOk) return;
            StartConversations(m_send->ChosenNos(), m_send->Text());
        });
    });
    connect(actReply, &QPushButton::clicked, this, [this] {
        run([this] {
            const QString reply = askText(QStringLiteral("回复"), QString());
            if (!reply.isEmpty()) ReplyCurrent(reply);
        });
    });
    connect(actConfirm, &QPushButton::clicked, this, [this] { run([this] { ConfirmCurrent(); }); });
    connect(actEdit, &QPushButton::clicked, this, [this] {
        run([this] {
            if (!m_access || m_current.isEmpty()) return;
            const QString changed = askText(QStringLiteral("修改"), m_access->GetLastText(m_current));
            if (!changed.isEmpty()) UpdateCurrent(changed);
        });
    });
    connect(actDelete, &QPushButton::clicked, this, [this] {
        run([this] {
            if (MessageBox(this, QStringLiteral("是否删除这条信息？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES) WithdrawCurrent();
        });
    });
    for (QDateEdit* d : {DateTimePickerFrom, DateTimePickerTo})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            run([this] {
                SetRange(DateTime::fromQDate(DateTimePickerFrom->date()), DateTime::fromQDate(DateTimePickerTo->date()));
                Reload();
            });
        });
}

TMsgManage::~TMsgManage() = default;

QString TMsgManage::askText(const QString& caption, const QString& preset)
{
    if (!m_textDialog) {
        m_textDialog = new TMsgSend(this);
        m_textDialog->setWindowFlags(Qt::Dialog);
        m_textDialog->SetTextOnly(true);
    }
    m_textDialog->setDataModule(DataModule());
    m_textDialog->setWindowTitle(caption);
    m_textDialog->Msgtext->setPlainText(preset);
    if (TVQInfoRootForm::RunModal(*m_textDialog) != mrOk) return {};
    return m_textDialog->Text();
}

void TMsgManage::run(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, FailedOperationText(e), GetPhrase(7008), MB_ICONERROR);
    }
}

void TMsgManage::SetRange(const DateTime& from, const DateTime& to)
{
    m_from = from;
    m_to = to;
    m_rangeSet = true;
    const QSignalBlocker a(DateTimePickerFrom), b(DateTimePickerTo);
    DateTimePickerFrom->setDate(from.toQDateTime(Qt::UTC).date());
    DateTimePickerTo->setDate(to.toQDateTime(Qt::UTC).date());
}

void TMsgManage::FormShow()
{
    TvqRootForm::FormShow();
    Reload();
}

void TMsgManage::Reload()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    if (!m_rangeSet) {
        const QDate today = GetServerNow().toQDateTime(Qt::UTC).date();
        SetRange(DateTime::fromDate(today.year(), today.month(), 1), DateTime::fromQDate(today));
    }
    m_browser = std::make_unique<TMsgBrowser>(dm->DBConn);
    m_browser->SetRange(m_from, m_to);
    m_access = std::make_unique<TMsgAccess>(dm->DBConn);
    m_sent = m_browser->People(true);
    m_received = m_browser->People(false);
    const QSignalBlocker a(SentPeople), b(ReceivedPeople);
    SentPeople->clear();
    ReceivedPeople->clear();
    for (const ConversationPerson& p : m_sent) SentPeople->addItem(p.EmpNm.isEmpty() ? p.EmpNo : p.EmpNm);
    for (const ConversationPerson& p : m_received) ReceivedPeople->addItem(p.EmpNm.isEmpty() ? p.EmpNo : p.EmpNm);
    if (!m_person.isEmpty()) fillConversations();
}

void TMsgManage::ChoosePerson(int tab, int row)
{
    const auto& people = tab == 0 ? m_sent : m_received;
    if (row < 0 || row >= int(people.size())) return;
    m_person = people[size_t(row)].EmpNo;
    m_personSent = tab == 0;
    fillConversations();
}

void TMsgManage::fillConversations()
{
    m_rows = m_browser->Conversations(m_person, m_personSent);
    const QSignalBlocker block(Conversations);
    Conversations->setRowCount(0);
    for (const ConversationRow& r : m_rows) {
        const int i = Conversations->rowCount();
        Conversations->insertRow(i);
        Conversations->setItem(i, 0, new QTableWidgetItem(r.InfoNo));
        Conversations->setItem(i, 1, new QTableWidgetItem(timeText(r.SendTime)));
        Conversations->setItem(i, 2, new QTableWidgetItem(r.State()));
    }
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [this](const ConversationRow& r) { return r.InfoNo == m_current; });
    ChooseConversation(it == m_rows.end() ? (m_rows.empty() ? -1 : 0) : int(it - m_rows.begin()));
}

void TMsgManage::ChooseConversation(int row)
{
    if (row < 0 || row >= int(m_rows.size())) {
        m_current.clear();
        ConversationText->clear();
        for (QPushButton* b : {actReply, actConfirm, actEdit, actDelete}) b->setEnabled(false);
        return;
    }
    const ConversationRow& r = m_rows[size_t(row)];
    m_current = r.InfoNo;
    if (Conversations->currentRow() != row) {
        const QSignalBlocker block(Conversations);
        Conversations->setCurrentCell(row, 0);
    }
    ConversationText->setPlainText(m_access->GetConversationText(m_current));
    // The other spoke last: he may answer, and confirm while it is unconfirmed; he spoke last: change or delete it while unconfirmed.
    const bool otherLast = r.LastSender == m_person;
    actReply->setEnabled(otherLast);
    actConfirm->setEnabled(otherLast && !r.Confirmed);
    actEdit->setEnabled(!otherLast && !r.Confirmed);
    actDelete->setEnabled(!otherLast && !r.Confirmed);
}

void TMsgManage::StartConversations(const QStringList& empNos, const QString& text)
{
    if (!m_access) Reload();
    for (const QString& emp : empNos) m_current = m_access->StartConversation(emp, text);
    Reload();
}

void TMsgManage::ReplyCurrent(const QString& text)
{
    if (m_current.isEmpty()) return;
    m_access->Reply(m_current, text);
    Reload();
}

void TMsgManage::ConfirmCurrent()
{
    if (m_current.isEmpty()) return;
    m_access->Confirm(m_current);
    Reload();
}

void TMsgManage::UpdateCurrent(const QString& text)
{
    if (m_current.isEmpty()) return;
    m_access->UpdateText(m_current, text);
    Reload();
}

void TMsgManage::WithdrawCurrent()
{
    if (m_current.isEmpty()) return;
    m_access->DeleteLast(m_current);
    Reload();
}

TNoteRecvForm::TNoteRecvForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("NoteRecvForm"));
    setWindowTitle(QStringLiteral("浏览短信息"));
    resize(760, 520);
    auto* grid = new QGridLayout(this);
    Notes = table(this, "DBGridEh", {QStringLiteral("发送人"), QStringLiteral("接收人"), QStringLiteral("发送时间"), QStringLiteral("回复时间"),
                                     QStringLiteral("确认时间"), QStringLiteral("单据种类")});
    grid->addWidget(Notes, 0, 0, 1, 2);
    NoteText = new QPlainTextEdit(this);
    NoteText->setObjectName(QStringLiteral("wwDBRichEdit1"));
    NoteText->setReadOnly(true);
    RevertText = new QPlainTextEdit(this);
    RevertText->setObjectName(QStringLiteral("wwDBRichEdit2"));
    grid->addWidget(NoteText, 1, 0);
    grid->addWidget(RevertText, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    actOK = button(this, buttons, "actOK", "确认");
    actRevert = button(this, buttons, "actRevert", "回复");
    auto* close = button(this, buttons, "actClose", "关闭");
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(Notes, &QTableWidget::currentCellChanged, this, [this](int row) { ChooseNote(row); });
    const auto guarded = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            MessageBox(this, FailedOperationText(e), GetPhrase(7008), MB_ICONERROR);
        }
    };
    connect(actRevert, &QPushButton::clicked, this, [this, guarded] { guarded([this] { Revert(RevertText->toPlainText()); }); });
    connect(actOK, &QPushButton::clicked, this, [this, guarded] { guarded([this] { Confirm(); }); });
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TNoteRecvForm::FormShow()
{
    TvqRootForm::FormShow();
    LoadUserMessages();
}

void TNoteRecvForm::LoadUserMessages()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    // The server gives him his own notes alone.
    auto rows = OpenMessageRows(dm->DBConn, QStringLiteral("RDA001_UserNotes"), {});
    m_rows.clear();
    auto when = [&](const char* f) {
        const Variant v = rows->FieldByName(QString::fromLatin1(f)).Value();
        return v.isEmpty() ? DateTime() : v.toDateTime();
    };
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto s = [&](const char* f) { return rows->FieldByName(QString::fromLatin1(f)).AsString(); };
        m_rows.push_back({rows->FieldByName(QStringLiteral("ID")).Value().toInt(), s("SendManNo").trimmed(), s("ReceiveManNo").trimmed(),
                          s("SendManName").trimmed(), s("ReceiveManName").trimmed(), s("InfoText"), s("RevertInfoText"), when("SendTime"),
                          when("RevertTime"), when("AffirmTime"), s("BlKindName").trimmed()});
    }
    const int keep = m_current;
    fill();
    ChooseNote(keep >= 0 && keep < int(m_rows.size()) ? keep : (m_rows.empty() ? -1 : 0));
}

QColor TNoteRecvForm::RowColour(int row) const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (row < 0 || row >= int(m_rows.size()) || !dm) return Qt::white;
    const Row& r = m_rows[size_t(row)];
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // Grey: received and not yet confirmed; silver: sent and replied to.
    if (r.receiver == me && r.affirmTime.serial() == 0) return QColor(128, 128, 128);
    if (r.sender == me && r.revertTime.serial() > 0) return QColor(192, 192, 192);
    return Qt::white;
}

void TNoteRecvForm::fill()
{
    const QSignalBlocker block(Notes);
    Notes->setRowCount(0);
    for (const Row& r : m_rows) {
        const int i = Notes->rowCount();
        Notes->insertRow(i);
        const QString cells[] = {r.senderName, r.receiverName, timeText(r.sendTime), timeText(r.revertTime), timeText(r.affirmTime), r.blKindName};
        const QColor colour = RowColour(i);
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(colour);
            Notes->setItem(i, c, item);
        }
    }
}

int TNoteRecvForm::NoteCount() const { return int(m_rows.size()); }

QStringList TNoteRecvForm::NoteLines(const QString& stored)
{
    QStringList lines = stored.split(QStringLiteral("#13"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool TNoteRecvForm::CanRevert() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (m_current < 0 || !dm) return false;
    const Row& r = m_rows[size_t(m_current)];
    return r.receiver == dm->LoginInfo.HandlerNo.trimmed() && r.affirmTime.serial() == 0;
}

bool TNoteRecvForm::CanConfirm() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (m_current < 0 || !dm) return false;
    const Row& r = m_rows[size_t(m_current)];
    return r.sender == dm->LoginInfo.HandlerNo.trimmed() && r.revertTime.serial() > 0 && r.affirmTime.serial() == 0;
}

void TNoteRecvForm::ChooseNote(int row)
{
    m_current = row >= 0 && row < int(m_rows.size()) ? row : -1;
    if (m_current >= 0 && Notes->currentRow() != m_current) {
        const QSignalBlocker block(Notes);
        Notes->setCurrentCell(m_current, 0);
    }
    NoteText->setPlainText(m_current < 0 ? QString() : NoteLines(m_rows[size_t(m_current)].text).join(u'\n'));
    RevertText->setPlainText(m_current < 0 ? QString() : NoteLines(m_rows[size_t(m_current)].revert).join(u'\n'));
    RevertText->setReadOnly(!CanRevert());
    actRevert->setEnabled(CanRevert());
    actOK->setEnabled(CanConfirm());
}

void TNoteRecvForm::Revert(const QString& reply)
{
    if (m_current < 0) return;
    QString stored;
    for (const QString& line : reply.split(u'\n')) stored += line + QStringLiteral("#13");
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    bills::callProcedure(dm->DBConn, QStringLiteral("RDA001_ReplyNote;1"),
                         {{QStringLiteral("@ID"), Variant(m_rows[size_t(m_current)].id)}, {QStringLiteral("@RevertInfoText"), Variant(stored)}});
    LoadUserMessages();
}

void TNoteRecvForm::Confirm()
{
    if (m_current < 0) return;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    bills::callProcedure(dm->DBConn, QStringLiteral("RDA001_AffirmNote;1"), {{QStringLiteral("@ID"), Variant(m_rows[size_t(m_current)].id)}});
    LoadUserMessages();
}

} // namespace orvia::modules::messages
