/*
 * Carries message records to the server's procedures and brings numbers and times back into them.
 * Every operation uses the one procedure object held in m_proc: prepare names it and loads its
 * parameters, the operation sets the values, run executes it and raises on refusal, and output
 * reads results. Because the object is shared, outputs must be read before the next prepare.
 * Attachments are read by opening rows instead of through run, then written to disk by way of a
 * helper that replaces the target only when complete.
 */
#include "modules/messages/core/TInfoModule.h"

#include "framework/data/ado/FileContents.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/messages/core/MessageTempFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

namespace orvia::modules::messages {

namespace om = orvia::messages;

DateTime MessageTimeFromText(const QString& text)
{
    // Anchored at the start only, so text after the seconds is ignored: "2024-03-05 14:07:09.123"
    // gives 14:07:09. With a date alone the time groups are empty, convert to 0 and give midnight.
    static const QRegularExpression parts(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2}):(\\d{1,2}))?"));
    const auto m = parts.match(text.trimmed());
    if (!m.hasMatch()) return DateTime();
    return DateTime::fromParts(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt(),
                               m.captured(6).toInt());
}

QString PartyListText(const TInfoManList& list)
{
    QStringList out;
    for (const TInfoMan& m : list) {
        QString item = m.ManNo;
        // Leaves out both zero (not confirmed) and -1 (not known); such a party is written as its
        // number alone.
        if (m.AffirmTime.serial() > 0) {
            // A serial without a fraction is midnight: 45000.0 is written as a date only, 45000.5
            // with its time 12:00:00.
            const bool whole = m.AffirmTime.serial() == double(qint64(m.AffirmTime.serial()));
            item += u'#' + m.AffirmTime.toString(whole ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        out << item;
    }
    return out.join(u',');
}

QString NewGuidText() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// The connection is kept by reference and must outlive this object.
TInfoModule::TInfoModule(TADOConnection& connection) : m_connection(connection), m_proc(std::make_unique<TADOStoredProc>())
{
    m_proc->SetConnection(&m_connection);
}

TInfoModule::~TInfoModule() = default;

TADOStoredProc& TInfoModule::prepare(const char* name)
{
    // Closes rows that an earlier call may have left open, for instance when reading an attachment
    // raised before its own Close. The name is set before Refresh, which loads the parameters of
    // that procedure. The returned reference is m_proc itself, so a second prepare replaces the
    // parameters of the first.
    m_proc->Close();
    m_proc->SetProcedureName(QString::fromLatin1(name) + QStringLiteral(";1"));
    m_proc->Parameters().Clear();
    m_proc->Parameters().Refresh();
    return *m_proc;
}

void TInfoModule::run(const QString& plain, const QString& wrapped)
{
    // Only the execution lies inside the try. Were the return value tested there as well, the
    // refusal thrown for it would be caught and wrapped a second time.
    try {
        m_proc->ExecProc();
    } catch (const std::exception& e) {
        throw Exception(wrapped + QString::fromUtf8(e.what()));
    }
    const TParameter* rv = m_proc->Parameters().FindParam(QStringLiteral("@RETURN_VALUE"));
    // A missing or empty return value counts as success.
    if (rv && !rv->Value.isEmpty() && rv->Value.toInt() != 0) throw Exception(plain);
}

Variant TInfoModule::output(const char* name) const { return m_proc->Parameters().ParamByName(QString::fromLatin1(name)).Value; }

namespace {
void set(TADOStoredProc& proc, const char* name, const Variant& value) { proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value); }
QString outText(const Variant& v) { return v.isEmpty() ? QString() : v.toString(); }
} // namespace

bool TInfoModule::NewInfo(TVQInformation& info, bool sendNow, bool needsReply, const QString& smsNumbers)
{
    // The parent number is sent only for the kinds 1 and 2. One type is sent for the whole
    // receiver list, taken from its first entry, or -1 when the list is empty, so receivers of
    // different types must not be mixed. The record's present InfoNo goes out as @AttachInfoNo: it
    // is the temporary number under which SaveAttachments stored the files.
    TADOStoredProc& p = prepare("RDA002_NewInfo");
    set(p, "@ParentInfoNo", (info.InfoKind == 1 || info.InfoKind == 2) ? info.ParentInfoNo.trimmed() : QString());
    set(p, "@InfoKind", info.InfoKind);
    set(p, "@SendManNo", info.Sender.ManNo);
    set(p, "@ReManList", ManNumbers(info.Receivers));
    set(p, "@ReManType", info.Receivers.empty() ? -1 : info.Receivers.front().ManType);
    set(p, "@InfoText", info.InfoText);
    set(p, "@SendManType", info.Sender.ManType);
    set(p, "@IFSend", sendNow ? 1 : 0);
    set(p, "@InfoInscribeSet", info.InscribeSet);
    set(p, "@AttachInfoNo", info.InfoNo);
    set(p, "@InfoNo", QString());
    set(p, "@SendTime", QString());
    set(p, "@RegTime", QString());
    set(p, "@InfoTypeNo", info.InfoTypeNo);
    set(p, "@IfNeedRevert", needsReply);
    set(p, "@InfoTitle", info.InfoTitle);
    set(p, "@BlKindNo", info.BlKindNo);
    set(p, "@BlNo", info.BlNo);
    set(p, "@ReManCallList", smsNumbers);
    run(QStringLiteral("新增出错"), QStringLiteral("新增出错！\r\n"));
    // Reached only when run did not raise, so a refused message keeps its temporary number and its
    // times. From here on the record carries the number given by the server.
    info.InfoNo = outText(output("@InfoNo"));
    info.SendTime = MessageTimeFromText(outText(output("@SendTime")));
    info.RegTime = MessageTimeFromText(outText(output("@RegTime")));
    return true;
}

bool TInfoModule::EditInfo(TVQInformation& info, bool clearTime, bool needsReply)
{
    // @InfoKind is a flag here, 1 when the record's kind is 0 and otherwise 0, unlike in NewInfo,
    // which sends the kind itself. The receivers again share the type of the first one.
    TADOStoredProc& p = prepare("RDA002_EditInfo");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@InfoText", info.InfoText);
    set(p, "@ReManList", ManNumbers(info.Receivers));
    set(p, "@ReManType", info.Receivers.empty() ? -1 : info.Receivers.front().ManType);
    set(p, "@ClearTimeSign", clearTime ? 1 : 0);
    set(p, "@InfoKind", info.InfoKind == 0 ? 1 : 0);
    set(p, "@InfoInscribeSet", info.InscribeSet);
    set(p, "@SendTime", QString());
    set(p, "@RegTime", QString());
    set(p, "@InfoTypeNo", info.InfoTypeNo);
    set(p, "@IfNeedRevert", needsReply);
    run(QStringLiteral("编辑出错！"), QStringLiteral("编辑出错！\r\n"));
    // Both times are taken from the server's answer, so the record follows whatever the call did
    // with them, also when clearTime was asked.
    info.SendTime = MessageTimeFromText(outText(output("@SendTime")));
    info.RegTime = MessageTimeFromText(outText(output("@RegTime")));
    return true;
}

bool TInfoModule::DeleteInfo(const TVQInformation& info)
{
    TADOStoredProc& p = prepare("RDA002_DeleteInfo");
    set(p, "@InfoNo", info.InfoNo);
    run(QStringLiteral("删除数据出错！"), QStringLiteral("删除数据出错！\r\n"));
    return true;
}

bool TInfoModule::AffirmInfo(TVQInformation& info)
{
    const QString me = SenderProfile::Current().EmpNo;
    TADOStoredProc& p = prepare("RDA006_AffirmInfo");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@ReManNo", me);
    set(p, "@AffirmTime", QString());
    run(QStringLiteral("确认出错！"), QStringLiteral("确认出错！\r\n"));
    // The AffirmAsReader bit decides only which list of the record gets the time; the procedure is
    // called with the same values either way.
    TInfoManList& list = (info.InfoStates & AffirmAsReader) ? info.ReaderList : info.Receivers;
    // An operator who is not in that list is passed over: the call still returns true and the
    // record stays unchanged.
    if (TInfoMan* man = FindMan(list, me)) man->AffirmTime = MessageTimeFromText(outText(output("@AffirmTime")));
    return true;
}

bool TInfoModule::SendInfo(TVQInformation& info)
{
    TADOStoredProc& p = prepare("RDA002_SendInfo");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@SendTime", QString());
    run(QStringLiteral("发送出错！"), QStringLiteral("发送出错！\r\n"));
    // Only the send time is renewed; RegTime keeps its value.
    info.SendTime = MessageTimeFromText(outText(output("@SendTime")));
    return true;
}

QString TInfoModule::SmsText(const TVQInformation& info, int receiverType)
{
    // The signature is that of the operator now logged in, not one taken from the record's sender.
    return om::smsText(info.InscribeSet, info.InfoNo, SenderProfile::Current().Signature(), info.InfoText, receiverType);
}

bool TInfoModule::SendNode(const TVQInformation& info, const QString& numberList)
{
    const bool bulletin = info.InfoKind == int(InfoKind::Bulletin);
    // An ordinary message without receivers has no type to send, so the call ends with false
    // before the server is asked. A bulletin passes with an empty list, because its type is fixed
    // as employee.
    if (!bulletin && info.Receivers.empty()) return false;
    const int type = bulletin ? int(PartyType::Employee) : info.Receivers.front().ManType;
    // The type chosen above is used twice, for the wording of the text and as @ReManType, so both
    // describe the same receivers. The numbers come from numberList; the receiver list only
    // supplies the type.
    TADOStoredProc& p = prepare("RDA003_SendNode");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@InfoText", SmsText(info, type));
    set(p, "@ReManCallList", numberList);
    set(p, "@ReManType", type);
    set(p, "@IFSendNike", om::inscribeOn(info.InscribeSet, 6) ? 1 : 0);
    set(p, "@SendPriLeveled", om::smsPriority(info.InscribeSet));
    run(QStringLiteral("发送短信错误！"), QStringLiteral("发送短信错误！\r\n"));
    return true;
}

bool TInfoModule::SetInfoUsed(const TVQInformation& info, bool used)
{
    TADOStoredProc& p = prepare("RDA002_SetInfoUsed");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@IfUsed", used ? 1 : 0);
    run(QStringLiteral("设置消息状态出错！"), QStringLiteral("设置消息状态出错！\r\n"));
    return true;
}

bool TInfoModule::AddLookMans(const TVQInformation& info)
{
    // The whole reader list is sent with the confirmation times already known, for example
    // "E01,E02#2024-03-05 14:07:09".
    TADOStoredProc& p = prepare("RDA006_AddLookMans");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@LookMansList", PartyListText(info.ReaderList));
    run(QStringLiteral("设置消息查看人出错！"), QStringLiteral("设置消息查看人出错！\r\n"));
    return true;
}

bool TInfoModule::EditReManList(const TVQInformation& info)
{
    // An empty receiver list sends the type 0 here, where NewInfo and EditInfo send -1.
    TADOStoredProc& p = prepare("RDA006_EditReManList");
    set(p, "@InfoNo", info.InfoNo);
    set(p, "@ReManType", info.Receivers.empty() ? 0 : info.Receivers.front().ManType);
    set(p, "@ReManList", PartyListText(info.Receivers));
    run(QStringLiteral("编辑消息收件人出错！"), QStringLiteral("设置出错！\r\n"));
    return true;
}

namespace {
// The message's people alone read its attachments, through the server.
QByteArray attachmentBytes(TADOStoredProc& p, const QString& infoNo, int attachNo, int& found)
{
    p.Parameters().ParamByName(QStringLiteral("@InfoNo")).SetValue(Variant(infoNo));
    p.Parameters().ParamByName(QStringLiteral("@AttachNo")).SetValue(Variant(attachNo));
    p.Open();
    // Tells a missing attachment from an empty one: a row with no content gives found 1 and no
    // bytes. The content is read before Close, while the row is still there.
    found = p.IsEmpty() ? 0 : 1;
    const QByteArray bytes = found ? StoredFileContents(p.FieldByName(QStringLiteral("AttachText"))) : QByteArray();
    p.Close();
    return bytes;
}

void writeWhole(const QString& target, const QByteArray& bytes)
{
    // The target is replaced only by commit. After a failed open or a short write commit is not
    // reached, and the temporary file is discarded when this object goes.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("不能写入文件“%1”：%2").arg(QDir::toNativeSeparators(target), file.errorString()));
}
} // namespace

bool TInfoModule::OpenAttachmentCopy(const QString& infoNo, int attachNo, int copyNo, const QString& fileName, const QString& folder, int& found,
                                     QString* savedAs)
{
    try {
        const QByteArray bytes = attachmentBytes(prepare("RDA010_GetAttach"), infoNo, attachNo, found);
        if (!found) return false;
        // Only the last part of the stored name is used, so the copy lies directly in the folder:
        // copy 2 of "docs/plan.doc" becomes "~temp2plan.doc". The copy number keeps files of the
        // same name apart.
        const QString target = QDir(folder).filePath(QStringLiteral("~temp") + QString::number(copyNo) + QFileInfo(fileName).fileName());
        writeWhole(target, bytes);
        // Filled in only after the file is completely written; in the other cases the caller's
        // text is left alone.
        if (savedAs) *savedAs = target;
        return true;
    } catch (const std::exception&) {
        // Set to 1 so that a failure is not taken for "not stored", which is a return of false
        // with found 0.
        found = 1;
        throw Exception(QStringLiteral("打开文件出错！"));
    }
}

void TInfoModule::DownloadAttachment(const QString& infoNo, int attachNo, int& found, const QString& targetFile)
{
    try {
        const QByteArray bytes = attachmentBytes(prepare("RDA010_GetAttach"), infoNo, attachNo, found);
        // An attachment that is not stored raises nothing and leaves the target alone, so the
        // caller has to look at found.
        if (found) writeWhole(targetFile, bytes);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("下载文件出错！\r\n") + QString::fromUtf8(e.what()));
    }
}

QString TInfoModule::SaveAttachments(const QString& infoNo, const std::vector<AttachmentFile>& added, const QList<int>& removed)
{
    // With nothing to do the number goes back as it came, even when empty; no temporary number is
    // made.
    if (added.empty() && removed.isEmpty()) return infoNo;
    // The caller has to keep the returned number. Put into InfoNo of a new message, it lets
    // NewInfo find the files stored below.
    const QString number = infoNo.isEmpty() ? NewGuidText() : infoNo;
    // Removal comes before storing, so a number freed and used again in the same call ends with
    // the new file. In the other order the new file would be the one removed.
    if (!removed.isEmpty()) {
        QStringList list;
        for (int no : removed) list << QString::number(no);
        TADOStoredProc& p = prepare("RDA010_DeleteAttach");
        set(p, "@InfoNo", number);
        set(p, "@AttachNoList", list.join(u','));
        run(QStringLiteral("删除附件出错！"), QStringLiteral("删除附件出错！\r\n"));
    }
    for (const AttachmentFile& f : added) {
        QFile file(f.Path);
        if (!file.exists()) continue; // a file removed meanwhile is skipped
        // A file that exists but cannot be opened ends the whole call, unlike a vanished one,
        // which is passed over.
        if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("附件文件正在被使用，无法上传。"));
        const QByteArray bytes = file.readAll();
        // Splits the path for two parameters: on Windows "C:/docs/a.txt" gives the name "a.txt"
        // and the folder "C:\docs\", with its closing separator.
        const QFileInfo where(f.Path);
        TADOStoredProc& p = prepare("RDA010_SAVEATTACH");
        set(p, "@InfoNo", number);
        set(p, "@AttachNo", f.AttachNo);
        set(p, "@AttachName", where.fileName());
        set(p, "@FileSize", int(bytes.size()));
        set(p, "@UpLoadPath", QString(QDir::toNativeSeparators(where.absolutePath()) + QDir::separator()));
        set(p, "@AttachText", Variant(bytes));
        run(QStringLiteral("保存附件出错！"), QStringLiteral("保存附件出错！\r\n"));
    }
    return number;
}

void TInfoModule::DeleteAttachments(const QString& infoNo)
{
    TADOStoredProc& p = prepare("RDA010_DeleteAttach");
    set(p, "@InfoNo", infoNo);
    set(p, "@AttachNoList", QString());
    run(QStringLiteral("删除附件出错！"), QStringLiteral("删除附件出错！\r\n"));
}

void TInfoModule::SavePublishSettings(const QString& infoNo, const QString& departments, bool published, const DateTime& validDate)
{
    // Without a message number nothing is stored and nothing raised, so a new message needs its
    // number from NewInfo first.
    if (infoNo.isEmpty()) return;
    // A date that is not above zero is sent as null, so that an unset date does not reach the
    // server as a real day.
    TADOStoredProc& p = prepare("RDA028_SavePublish");
    set(p, "@InfoNo", infoNo);
    set(p, "@ExamineDept", departments);
    set(p, "@IfPublish", published ? 1 : 0);
    set(p, "@VolidDt", validDate.serial() > 0 ? Variant(validDate) : Variant::null());
    run(QStringLiteral("保存公告发布设置出错！"), QStringLiteral("保存公告发布设置出错！\r\n"));
}

} // namespace orvia::modules::messages
