/*
 * Offers the recipients of a message as lines to tick, and turns the chosen ones into the number
 * text for its SMS copy. ChooseSmsReceivers fills the form, runs it modally and reads the ticks
 * back afterwards, while ChooseBulletinSmsReceivers collects people from the database and takes
 * them without running the form. Both apply the same department limit and pass employees through
 * their forwarding marks before joining the numbers. Inside the form, the two selection boxes and
 * single ticks work on the same list, and m_settingMarks keeps changes made by code from being
 * handled as clicks.
 */
#include "modules/messages/forms/TSelNodeListForm.h"

#include "domain/messages/SmsText.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/messages/core/MessageRoutines.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::messages {

namespace {

// ItemRole holds the "person@mobile" key, and an empty key marks a line that cannot be chosen.
// StatusRole keeps the sent status apart, so nothing has to be parsed out of the padded line text.
constexpr int ItemRole = Qt::UserRole;
constexpr int StatusRole = Qt::UserRole + 1;
// IsSmsSent returns this very text and selectUnsent compares against it, so both must keep using
// the one constant.
const QString Sent = QStringLiteral("是");

// Widths count GBK bytes, not characters, since a Chinese character takes two bytes there. Text
// already at or over the width comes back whole, neither cut nor followed by a space.
QString padded(const QString& text, int bytes)
{
    const int have = int(toGbk(text, GbkUnencodable::Replace).size());
    return have >= bytes ? text : text + QString(bytes - have, u' ');
}

} // namespace

// The second padding covers name and mobile together, so the status starts at byte 42. A
// three-character Chinese name (6 bytes) gets 12 spaces to reach 18; an 11-digit mobile then ends
// at 29 and gets 13 more.
QString CandidateLine(const QString& name, const QString& mobile, const QString& status)
{
    const QString first = padded(name, 18);
    return padded(first + mobile, 42) + status;
}

TSelNodeListForm::TSelNodeListForm(QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("SelNodeListForm"));
    setWindowTitle(QStringLiteral("选择短信接收人"));
    resize(460, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* head = new QHBoxLayout;
    for (const char* caption : {"姓名", "手机号码", "是否成功"}) head->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
    layout->addLayout(head);
    CNodeList = new QListWidget(ClientArea());
    CNodeList->setObjectName(QStringLiteral("CNodeList"));
    layout->addWidget(CNodeList, 1);
    auto* boxes = new QHBoxLayout;
    CheckBox2 = new QCheckBox(QStringLiteral("全选"), ClientArea());
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    wwCheckBox1 = new QCheckBox(QStringLiteral("选中未发送成功短信"), ClientArea());
    wwCheckBox1->setObjectName(QStringLiteral("wwCheckBox1"));
    CheckBox1 = new QCheckBox(QStringLiteral("仅发送提示短信"), ClientArea());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label4 = new QLabel(ClientArea());
    Label4->setObjectName(QStringLiteral("Label4"));
    for (QWidget* w : {static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(wwCheckBox1), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(Label4)})
        boxes->addWidget(w);
    layout->addLayout(boxes);
    BitBtn3 = AddButton(QStringLiteral("BitBtn3"), QStringLiteral("发送"));
    BitBtn4 = btnCancel();
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Send(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    // The boxes are wired to clicked, which setChecked does not emit. That lets selectAll and
    // selectUnsent clear each other's box without starting the other's handler.
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { selectAll(on); });
    connect(wwCheckBox1, &QCheckBox::clicked, this, [this](bool on) { selectUnsent(on); });
    connect(CNodeList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { lineChanged(item); });
}

// Setting the flags, tick and data of an item already in the list emits itemChanged, so the guard
// is up for the whole of it. The count label is not refreshed here; FormShow does that once the
// list is filled.
void TSelNodeListForm::AddCandidate(const QString& name, const QString& mobile, const QString& status, const QString& personNo)
{
    m_settingMarks = true;
    auto* item = new QListWidgetItem(CandidateLine(name, mobile, status), CNodeList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Without a mobile the key stays empty: the person is still listed, but the line cannot stay
    // ticked.
    item->setData(ItemRole, mobile.trimmed().isEmpty() ? QString() : personNo + u'@' + mobile.trimmed());
    item->setData(StatusRole, status);
    m_settingMarks = false;
}

int TSelNodeListForm::LineCount() const { return CNodeList->count(); }

QStringList TSelNodeListForm::CheckedItems() const
{
    QStringList out;
    for (int i = 0; i < CNodeList->count(); ++i) {
        const QListWidgetItem* item = CNodeList->item(i);
        if (item->checkState() == Qt::Checked && !item->data(ItemRole).toString().isEmpty()) out << item->data(ItemRole).toString();
    }
    return out;
}

// The guard is down here, so this acts like a tick by hand: lineChanged runs, and a line without a
// number is unticked again with a message. The line must lie between 0 and LineCount() - 1.
void TSelNodeListForm::SetChecked(int line, bool on) { CNodeList->item(line)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
bool TSelNodeListForm::HintOnly() const { return CheckBox1->isChecked(); }
void TSelNodeListForm::SetHintOnly(bool on) { CheckBox1->setChecked(on); }

void TSelNodeListForm::FormShow()
{
    TVQInfoRootForm::FormShow();
    // setChecked does not emit clicked, so the lines have to be ticked by the explicit call that
    // follows. Candidates must therefore be added before the form is shown.
    CheckBox2->setChecked(true);
    selectAll(true);
}

void TSelNodeListForm::selectAll(bool on)
{
    m_settingMarks = true;
    for (int i = 0; i < CNodeList->count(); ++i) {
        QListWidgetItem* item = CNodeList->item(i);
        item->setCheckState(on && !item->data(ItemRole).toString().isEmpty() ? Qt::Checked : Qt::Unchecked);
    }
    if (on) wwCheckBox1->setChecked(false);
    m_settingMarks = false;
    count();
}

// Switching on replaces the whole selection: unsent lines with a number are ticked, all others
// cleared. Switching off clears only the unsent lines, so a sent line ticked by hand meanwhile
// keeps its tick.
void TSelNodeListForm::selectUnsent(bool on)
{
    m_settingMarks = true;
    if (on) CheckBox2->setChecked(false);
    for (int i = 0; i < CNodeList->count(); ++i) {
        QListWidgetItem* item = CNodeList->item(i);
        const bool sent = item->data(StatusRole).toString() == Sent;
        if (on) item->setCheckState(!sent && !item->data(ItemRole).toString().isEmpty() ? Qt::Checked : Qt::Unchecked);
        else if (!sent) item->setCheckState(Qt::Unchecked);
    }
    m_settingMarks = false;
    count();
}

void TSelNodeListForm::lineChanged(QListWidgetItem* item)
{
    if (m_settingMarks) return;
    if (item->checkState() == Qt::Checked && item->data(ItemRole).toString().isEmpty()) {
        // Taking the tick back changes the item again; without the guard this method would be
        // entered a second time from within itself.
        m_settingMarks = true;
        item->setCheckState(Qt::Unchecked);
        m_settingMarks = false;
        MessageBox(this, GetPhrase(11074), GetPhrase(7008), MB_ICONINFORMATION);
    }
    count();
}

void TSelNodeListForm::count()
{
    int checked = 0;
    for (int i = 0; i < CNodeList->count(); ++i) checked += CNodeList->item(i)->checkState() == Qt::Checked ? 1 : 0;
    Label4->setText(QStringLiteral("共选择了 %1 人").arg(checked));
}

// The server state is asked for only when something is ticked and a data module is set. A non-zero
// state needs an explicit yes, with "no" as the default button; any other answer leaves the window
// open. With nothing ticked the form still closes with mrOk.
void TSelNodeListForm::Send()
{
    if (!CheckedItems().isEmpty() && DataModule()) {
        const SmsServerState state = GetSmsServerState(DataModule()->DBConn);
        if (state.state != 0 && MessageBox(this, GetPhrase(11076), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    }
    setModalResult(mrOk);
}

QString IsSmsSent(TADOConnection& connection, const QString& personNo, const QString& infoNo)
{
    // Without a message number there is nothing to look up, so the answer is "否" and the database
    // is not called.
    if (infoNo.trimmed().isEmpty()) return QStringLiteral("否");
    // The short messages are the server's to read: it answers the message's own people.
    auto proc = bills::callProcedure(connection, QStringLiteral("RDA003_IsSmsSent;1"),
                                     {{QStringLiteral("@InfoNo"), Variant(infoNo.trimmed())}, {QStringLiteral("@ManNo"), Variant(personNo)},
                                      {QStringLiteral("@Sent"), Variant(0)}});
    return proc->Parameters().ParamByName(QStringLiteral("@Sent")).Value.toIntOr(0) > 0 ? Sent : QStringLiteral("否");
}

namespace {

// The employees of the checked items who take messages as SMS, in the answer's order.
QStringList throughForwardingMarks(TADOConnection& connection, const QStringList& items)
{
    QStringList people;
    for (const QString& item : items) people << item.section(u'@', 0, 0);
    // The answer decides both who stays and in what order: for items "A@1" and "B@2", an answer of
    // "B,A" gives "B@2", "A@1", and an answer of "B" drops A.
    const QStringList takes = GetSendNoteList(connection, true, people.join(u',')).split(u',', Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& no : takes)
        for (const QString& item : items)
            if (item.section(u'@', 0, 0) == no.trimmed()) out << item;
    return out;
}

// The nearest window from the parent upwards that has a data module wins; the global instance
// serves only when none has one, or when the parent is null.
TvqDM* dataModuleOf(QWidget* parent)
{
    TvqDM* dm = TvqDM::Instance();
    for (QWidget* w = parent; w; w = w->parentWidget())
        if (auto* f = qobject_cast<TvqRootForm*>(w); f && f->DataModule()) return f->DataModule();
    return dm;
}

} // namespace

SmsChoice ChooseSmsReceivers(TADOConnection& connection, const TInfoManList& receivers, bool hintDefault, const QString& infoNo, QWidget* parent)
{
    SmsChoice out;
    if (receivers.empty()) return out;
    // No value means no department limit, whereas a list that is present but empty lets nobody
    // through.
    const std::optional<QStringList> allowed = GetMessageDeptLimit(connection, 234);
    TSelNodeListForm form(parent);
    form.setDataModule(dataModuleOf(parent));
    form.SetHintOnly(hintDefault);
    int type = 0;
    for (const TInfoMan& r : receivers) {
        if (allowed && !allowed->contains(r.DeptNo)) continue;
        // The first admitted receiver with a non-zero type sets the type for the whole list, and
        // that decides below whether the forwarding marks apply.
        if (!type) type = r.ManType;
        form.AddCandidate(r.ManNm, r.MobileNo, IsSmsSent(connection, r.ManNo, infoNo), r.ManNo);
    }
    // People without a mobile count as lines too, so this message appears only when the department
    // limit has removed everybody.
    if (form.LineCount() == 0) {
        form.MessageBox(parent, form.GetPhrase(11106), form.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return out;
    }
    if (TVQInfoRootForm::RunModal(form) != mrOk) return out;
    out.confirmed = true;
    out.hintOnly = form.HintOnly();
    // For any type other than these two the items stay empty, though the choice still counts as
    // confirmed.
    QStringList items;
    if (type == int(PartyType::Employee)) items = throughForwardingMarks(connection, form.CheckedItems());
    else if (type == int(PartyType::OutsidePerson)) items = form.CheckedItems();
    out.numbers = orvia::messages::joinNumberItems(items);
    return out;
}

SmsChoice ChooseBulletinSmsReceivers(TADOConnection& connection, const QString& departments, const QString& infoNo, QWidget* parent)
{
    SmsChoice out;
    const std::optional<QStringList> allowed = GetMessageDeptLimit(connection, 234);
    // Every department given and those below it, compared by whole numbers of the path.
    const QString depts = departments.trimmed();
    // An empty department text switches the condition off and takes in every department. The
    // commas put round both sides keep numbers whole: "12" is found in "12,30" but not in
    // "112,30". The text is bound twice because the statement uses it in two places.
    auto rows = bills::openRows(
        connection,
        QStringLiteral("SELECT DISTINCT E.EmpNo, D.DeptNo, E.EmpNm, M.MessageReg AS CallNo FROM TAF183 R INNER JOIN TAF066 D ON D.DeptNo = "
                       "R.DeptNo INNER JOIN TAF074 E ON E.EmpNo = R.EmpNo INNER JOIN VAX017_MobileNo M ON M.ManNo = E.EmpNo WHERE "
                       "R.StopUseState = 1 AND E.StopUseState = 1 AND D.StopUseState = 1 AND M.MessageReg IS NOT NULL AND M.MessageReg <> '' "
                       "AND (:Depts = '' OR EXISTS (SELECT 1 FROM TAF066 G WHERE ',' + :Depts2 + ',' LIKE '%,' + G.DeptNo + ',%' AND "
                       "D.NoPath LIKE '%/' + G.DeptNo + '/%')) ORDER BY D.DeptNo, E.EmpNo"),
        {{QStringLiteral("Depts"), Variant(depts)}, {QStringLiteral("Depts2"), Variant(depts)}});
    TSelNodeListForm form(parent);
    form.setDataModule(dataModuleOf(parent));
    QStringList items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString dept = rows->FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        if (allowed && !allowed->contains(dept)) continue;
        const QString emp = rows->FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
        const QString mobile = rows->FieldByName(QStringLiteral("CallNo")).AsString().trimmed();
        const QString item = emp + u'@' + mobile;
        // DISTINCT includes the department, so someone in two departments arrives as two rows; the
        // first admitted one is kept. As the limit is tested before this, one permitted department
        // is enough to admit a person.
        if (items.contains(item)) continue;
        form.AddCandidate(rows->FieldByName(QStringLiteral("EmpNm")).AsString().trimmed(), mobile, IsSmsSent(connection, emp, infoNo), emp);
        items << item;
    }
    if (items.isEmpty()) {
        form.MessageBox(parent, form.GetPhrase(11106), form.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return out;
    }
    // No window is run for a bulletin: finding at least one person counts as confirmation. The
    // forwarding marks are applied afterwards and may still shorten the list.
    out.confirmed = true;
    out.hintOnly = false;
    out.numbers = orvia::messages::joinNumberItems(throughForwardingMarks(connection, items));
    return out;
}

} // namespace orvia::modules::messages
