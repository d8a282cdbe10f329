/*
 * Adds, changes and deletes the photos kept for a unit. Each path first finds the unit, from the
 * parameter for a new photo and from the stored row otherwise, because the unit decides on which
 * bill kind the operator's right is asked. The picture is checked before the transaction opens,
 * and a refusal anywhere is thrown as EDatabaseError. A new photo's ID goes back to the caller
 * through the same parameter that brought 0 in.
 */
#include "database/procedures/assets/AssetPhotos.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

constexpr int AppendHandle = 201;
constexpr int ModifyHandle = 203;
constexpr int DeleteHandle = 204;

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// The kind whose bills registered the unit: its photos are kept by who keeps those bills.
QString registrationKindOf(ProcSql& sql, const QString& sysNo)
{
    // A unit with no asset bill number, NULL or blank, came from an equipment registration; a unit
    // that is both asset and equipment therefore counts as an asset.
    auto unit = sql.open(QStringLiteral("SELECT BankrollBlNo FROM TCD009 WHERE SysNo = ?"), {Variant(sysNo)});
    if (!unit->next()) refuse(QStringLiteral("系统号“%1”的资产或设备不存在。").arg(sysNo));
    return unit->isNull(0) || unit->getString(0).trimmed().isEmpty() ? QStringLiteral("TCD003_1") : QStringLiteral("TCD003");
}

struct StoredPhoto {
    QString sysNo;
};

StoredPhoto storedPhoto(ProcSql& sql, int id)
{
    auto row = sql.open(QStringLiteral("SELECT SysNo FROM TCD021 WHERE ID = ?"), {Variant(id)});
    if (!row->next()) refuse(QStringLiteral("该相片已不存在。"));
    return {row->getString(0).trimmed()};
}

// The picture given, checked: none (empty) or a JPEG stream within the limit.
QByteArray givenPicture(const ProcedureCall& call)
{
    const Variant& v = call.param(QStringLiteral("@PhotoText")).value;
    const QByteArray bytes = v.isEmpty() ? QByteArray() : v.toBytes();
    if (bytes.isEmpty()) return bytes;
    // The limit itself still passes: 5120000 bytes are accepted, one more is refused.
    if (bytes.size() > MaxAssetPhotoBytes) refuse(QStringLiteral("该相片大于5120KB，不能上传！"));
    // A JPEG stream opens with its start-of-image marker.
    if (!bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3))) refuse(QStringLiteral("相片不是JPEG图片，不能保存。"));
    return bytes;
}

Variant newPhotoId(db::Connection& connection)
{
    // Both queries answer for the current connection's last generated key, so this must follow the
    // insert directly, with no other insert on the connection in between.
    auto c = connection.query(connection.backend() == db::Backend::PostgreSQL ? QStringLiteral("SELECT lastval()")
                                                                               : QStringLiteral("SELECT last_insert_rowid()"));
    return c->next() ? Variant(c->getInt64(0)) : Variant();
}

std::unique_ptr<db::Cursor> savePhoto(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    ProcedureParameter& idParam = call.param(QStringLiteral("@ID"));
    const int id = idParam.value.isEmpty() ? 0 : idParam.value.toInt();
    // Longer text is cut to the declared parameter size instead of being refused.
    const QString name = textParam(call, "@PhotoName").trimmed().left(50);
    const QString memo = textParam(call, "@Memo").trimmed().left(500);
    const QByteArray picture = givenPicture(call);
    db::Transaction tx(call.connection());
    if (id <= 0) {
        const QString sysNo = textParam(call, "@SysNo").trimmed();
        requireHandleOnKind(call, registrationKindOf(sql, sysNo), AppendHandle);
        if (picture.isEmpty()) refuse(QStringLiteral("相片不能为空,请先上传相片。"));
        const std::optional<OperatorLogin> login = requireClientLogin(call);
        const auto last = sql.scalar(QStringLiteral("SELECT MAX(PhotoSn) FROM TCD021 WHERE SysNo = ?"), {Variant(sysNo)});
        // A unit without photos starts at 1; one whose highest number is 3 gets 4. Deleting the
        // highest photo frees its number for the next one, while gaps lower down stay.
        const int sn = (last && !last->isEmpty() ? last->toInt() : 0) + 1;
        sql.execute(QStringLiteral("INSERT INTO TCD021 (SysNo, PhotoSn, PhotoName, PhotoText, RegManNo, RegTime, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {Variant(sysNo), Variant(sn), Variant(name), Variant(picture),
                     login ? Variant(login->handlerNo.trimmed()) : Variant::null(), Variant(BusinessClock::now()), Variant(memo)});
        idParam.value = newPhotoId(call.connection());
    } else {
        const StoredPhoto stored = storedPhoto(sql, id);
        // The right is asked for the unit the photo is stored under. @SysNo is not read on a
        // change, so a photo cannot be moved to another unit this way.
        requireHandleOnKind(call, registrationKindOf(sql, stored.sysNo), ModifyHandle);
        // No picture means the form left it alone: only the name and memo are written, and the
        // stored bytes stay.
        if (picture.isEmpty())
            sql.execute(QStringLiteral("UPDATE TCD021 SET PhotoName = ?, Memo = ? WHERE ID = ?"), {Variant(name), Variant(memo), Variant(id)});
        else
            sql.execute(QStringLiteral("UPDATE TCD021 SET PhotoName = ?, Memo = ?, PhotoText = ? WHERE ID = ?"),
                        {Variant(name), Variant(memo), Variant(picture), Variant(id)});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> deletePhoto(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int id = intParam(call, "@ID");
    // The row is read before it is deleted because it alone tells the unit, and so the kind whose
    // delete operation is needed; a photo already gone is refused here.
    const StoredPhoto stored = storedPhoto(sql, id);
    requireHandleOnKind(call, registrationKindOf(sql, stored.sysNo), DeleteHandle);
    sql.execute(QStringLiteral("DELETE FROM TCD021 WHERE ID = ?"), {Variant(id)});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> assetPhotoProcedures()
{
    return {{QStringLiteral("RCD021_Save;1"),
             {returnValue(), {QStringLiteral("@ID"), ftInteger, pdInputOutput, 0, {}}, input("@SysNo", ftString, 20),
              input("@PhotoName", ftString, 50), input("@Memo", ftString, 500), input("@PhotoText", ftBlob)},
             savePhoto},
            {QStringLiteral("RCD021_Delete;1"), {returnValue(), input("@ID", ftInteger)}, deletePhoto}};
}

} // namespace orvia::procedures
