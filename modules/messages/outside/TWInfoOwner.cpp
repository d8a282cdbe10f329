#include "modules/messages/outside/TWInfoOwner.h"

#include "domain/messages/SmsText.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/messages/core/TInfoModule.h"
#include "modules/messages/forms/TVQInfoRootForm.h"
#include "modules/messages/outside/TWEditForm.h"
#include "modules/messages/outside/TWMesDispatch.h"
#include "platform/core/Exceptions.h"

#include <QCheckBox>

namespace orvia::modules::messages {

TInfoManList ParseOutsideReceivers(const QString& text)
{
    TInfoManList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        const QString rest = colon < 0 ? item : item.mid(colon + 1);
        const qsizetype at = rest.indexOf(u'@');
        TInfoMan man;
        man.ManNm = colon < 0 ? QString() : item.left(colon);
        man.ManNo = (at < 0 ? rest : rest.left(at)).trimmed();
        man.MobileNo = at < 0 ? QString() : rest.mid(at + 1).trimmed();
        man.ManType = int(PartyType::OutsidePerson);
        out.push_back(man);
    }
    return out;
}

TWInfoOwner::TWInfoOwner(TADOConnection& connection, QWidget* parent) : m_connection(connection), m_form(std::make_unique<TWEditForm>(parent))
{
    SenderProfile::Current().Load(connection);
}

TWInfoOwner::~TWInfoOwner() = default;

const TInfoManList& TWInfoOwner::ParseReceivers(const QString& text)
{
    m_receivers = ParseOutsideReceivers(text);
    return m_receivers;
}

bool TWInfoOwner::SendInfo(const TInfoManList& receivers, bool resendChoice, bool keepReceiverEdit, const QString& initialText, bool showModeSwitch,
                           bool directNumbers)
{
    TWEditForm& w = *m_form;
    w.InitialText = ClearInitialText ? QString() : initialText;
    w.KeepReceiverEdit = keepReceiverEdit;
    w.SetReceivers(receivers);
    w.InscribeSet.clear();
    w.AllowCustomerChoice(AllowReceiverChoice);
    w.ResendChoice = AllowReceiverChoice ? false : resendChoice;
    w.SetDirectNumbers(directNumbers);
    w.ShowModeSwitch = showModeSwitch;
    w.SendNoteBox->setChecked(true);
    if (TVQInfoRootForm::RunModal(w) != mrOk) return false;
    if (!w.SendMark) return true; // kept as a draft: nothing is stored
    TVQInformation info;
    info.Sender.ManNo = SenderProfile::Current().EmpNo;
    info.Sender.ManNm = SenderProfile::Current().EmpNm;
    info.Sender.ManType = int(PartyType::Employee);
    info.InfoText = w.Text();
    info.InscribeSet = w.InscribeSet;
    const QString numbers = w.SmsMark ? w.SmsNumbers : QString();
    if (w.DirectNumbers) {
        // Typed numbers are the receivers themselves.
        for (const orvia::messages::NumberItem& item : orvia::messages::numberItems(QString(numbers).remove(u'&'))) {
            TInfoMan man;
            man.ManNo = item.mobile;
            man.ManType = int(PartyType::PhoneNumber);
            info.Receivers.push_back(man);
        }
    } else {
        info.Receivers = ParseOutsideReceivers(QString(w.SmsMark ? numbers : w.ReceiverNumbers()).remove(u'&'));
    }
    try {
        TInfoModule(m_connection).NewInfo(info, true, false, numbers);
    } catch (const std::exception& e) {
        throw Exception(FailedText + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace orvia::modules::messages

namespace orvia::modules::messages {

namespace {

// The owner and the incoming list live as long as the form that opened them.
class OwnerHolder : public QObject {
public:
    OwnerHolder(TADOConnection& connection, QWidget* form) : QObject(form), owner(connection, form) { setObjectName(QStringLiteral("TWInfoOwner")); }
    TWInfoOwner owner;
};

TADOConnection& formConnection(QWidget* form)
{
    auto* root = qobject_cast<TvqRootForm*>(form);
    TvqDM* dm = root && root->DataModule() ? root->DataModule() : TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据连接。"));
    return dm->DBConn;
}

} // namespace

void RegisterOutsideSmsRoutines()
{
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&)>(
        QString::fromUtf16(OutsideSmsSendRoutine), [](QWidget* form, const QString& receivers) {
            auto* holder = form->findChild<OwnerHolder*>(QStringLiteral("TWInfoOwner"), Qt::FindDirectChildrenOnly);
            if (!holder) {
                holder = new OwnerHolder(formConnection(form), form);
                if (auto* root = qobject_cast<TvqRootForm*>(form)) holder->owner.FailedText = root->PhraseOr(11133, holder->owner.FailedText);
            }
            return holder->owner.SendInfo(holder->owner.ParseReceivers(receivers));
        });
    TVQMethodRegist::RegisterMethod<void(QWidget*)>(QString::fromUtf16(OutsideSmsIncomingRoutine), [](QWidget* form) {
        auto* list = form->findChild<TWMesDispatch*>(QStringLiteral("TWMesDispatch"), Qt::FindDirectChildrenOnly);
        if (!list) {
            list = new TWMesDispatch(formConnection(form), form);
            list->setWindowFlags(Qt::Dialog);
        } else {
            list->Refresh();
        }
        TVQInfoRootForm::RunModal(*list);
    });
}

} // namespace orvia::modules::messages
