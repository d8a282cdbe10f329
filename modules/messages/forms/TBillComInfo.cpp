#include "modules/messages/forms/TBillComInfo.h"

#include "domain/messages/SmsText.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/forms/TEditForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"

namespace orvia::modules::messages {

namespace om = orvia::messages;

TBillComInfo::TBillComInfo(TADOConnection& connection) : m_connection(connection), m_module(connection), m_form(std::make_unique<TEditForm>())
{
    SenderProfile::Current().Load(connection);
    m_form->setDataModule(TvqDM::Instance());
}

TBillComInfo::~TBillComInfo() = default;

std::function<void(TEditForm&)>& TBillComInfo::BeforeShow()
{
    static std::function<void(TEditForm&)> hook;
    return hook;
}

TInfoManList TBillComInfo::receiversOf(const QString& numbers)
{
    TInfoManList out;
    for (const QString& raw : numbers.split(u',', Qt::SkipEmptyParts)) {
        const QString no = raw.trimmed();
        auto row = bills::openRows(m_connection,
                                   QStringLiteral("SELECT E.EmpNo, E.EmpNm, R.DeptNo, D.DeptNm, (SELECT MIN(M.MessageReg) FROM VAX017_MobileNo M "
                                                  "WHERE M.ManNo = E.EmpNo) AS MessageReg FROM TAF074 E LEFT OUTER JOIN TAF183 R ON R.EmpNo = "
                                                  "E.EmpNo AND R.StopUseState = 1 LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo WHERE E.EmpNo = :EmpNo"),
                                   {{QStringLiteral("EmpNo"), Variant(no)}});
        if (row->IsEmpty() || FindMan(out, no)) continue;
        TInfoMan m;
        m.ManNo = no;
        m.ManNm = row->FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
        m.DeptNo = row->FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
        m.DeptNm = row->FieldByName(QStringLiteral("DeptNm")).AsString().trimmed();
        m.MobileNo = row->FieldByName(QStringLiteral("MessageReg")).AsString().trimmed();
        out.push_back(m);
    }
    return out;
}

QString TBillComInfo::forwardingNumbers(TVQInformation& info)
{
    if (info.Receivers.empty() || info.Receivers.front().ManType != int(PartyType::Employee)) return {};
    if (info.InfoText.size() > TEditForm::MaxSmsLength) {
        if (info.InscribeSet.size() != 9) return {};
        info.InscribeSet[6] = u'1';
    }
    QStringList items;
    try {
        for (const QString& no : GetSendNoteList(m_connection, false, ManNumbers(info.Receivers)).split(u',', Qt::SkipEmptyParts))
            if (const TInfoMan* m = FindMan(info.Receivers, no.trimmed()); m && !m->MobileNo.isEmpty()) items << m->ManNo + u'@' + m->MobileNo;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("转发短信错误！\r\n") + QString::fromUtf8(e.what()));
    }
    return om::joinNumberItems(items);
}

void TBillComInfo::Send(const TBillMessage& message)
{
    if (message.BlNo.isEmpty()) throw Exception(QStringLiteral("单据号不能为空"));
    if (message.BlKindNo.isEmpty()) throw Exception(QStringLiteral("单据种类不能为空"));
    TEditForm& form = *m_form;
    form.InitialText = message.Text;
    form.PageControl->setTabText(0, QStringLiteral("正文"));
    form.InfoTypeNo = m_lastInfoTypeNo;
    form.HideSaveAction();
    form.HideRevertPanel();
    form.ChooseKind(TEditForm::MessageKind);
    form.SetReceiverKind(int(PartyType::Employee));
    form.SetReceivers(receiversOf(message.ReceiverNos));
    form.ClearAttachments();
    form.SetInscribeSet(QString());
    form.SetSmsDefault(message.Type == u"1");
    if (BeforeShow()) BeforeShow()(form);
    if (TVQInfoRootForm::RunModal(form) != mrOk) return;

    WaitCursor wait;
    try {
        store(form, message);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("新增消息出错：\r\n") + (own ? own->message() : QString::fromUtf8(e.what())));
    }
    m_lastInfoTypeNo = form.InfoTypeNo;
}

// The message with its attachments, SMS and bill link: all stored, or nothing.
void TBillComInfo::store(TEditForm& form, const TBillMessage& message)
{
    const SenderProfile& me = SenderProfile::Current();
    TVQInformation info;
    info.Sender.ManNo = me.EmpNo;
    info.Sender.ManNm = me.EmpNm;
    info.InfoText = form.Text();
    info.InfoTitle = info.InfoText.left(30).remove(u'\r').remove(u'\n');
    info.InscribeSet = form.InscribeSet;
    info.Receivers = form.GetReceivers();
    info.InfoTypeNo = form.InfoTypeNo;
    info.InfoKind = form.IsBulletin ? int(InfoKind::Bulletin) : int(InfoKind::Message);
    info.KindMark = form.IsBulletin ? 3 : 0;
    info.BlKindNo = message.BlKindNo;
    info.BlNo = message.BlNo;
    // Attachments first under a temporary number, which the message takes over.
    info.InfoNo = m_module.SaveAttachments(QString(), form.AddedAttachments());
    const QString temporary = info.InfoNo;
    try {
        const QString numbers = form.SmsMark ? form.SmsNumbers : forwardingNumbers(info);
        m_module.NewInfo(info, form.SendMark, true, numbers);
    } catch (const std::exception&) {
        // Nothing took the files over: they go with the message that was not stored.
        if (!temporary.isEmpty()) {
            try {
                m_module.DeleteAttachments(temporary);
            } catch (const std::exception&) {
                // The message's own failure is the one to tell.
            }
        }
        throw;
    }
    if (form.IsBulletin) m_module.SavePublishSettings(info.InfoNo, form.BulletinDepts, true, form.ValidDate);
}

void RegisterBillMessageSender()
{
    SetBillMessageSenderFactory([]() -> std::unique_ptr<IBillMessageSender> {
        TvqDM* dm = TvqDM::Instance();
        if (!dm) return nullptr;
        return std::make_unique<TBillComInfo>(dm->DBConn);
    });
}

} // namespace orvia::modules::messages
