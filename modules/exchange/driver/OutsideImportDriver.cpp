/*
 * Moves outside records into the system through one TRule, whose datasets are refilled for each
 * bill in turn. Import and resynchronisation share the same path: open the outside row, load it
 * into the rule, put the internal number back where the bill already exists, then save with the
 * mapping hooked into that save. Import starts from outside numbers and looks up the internal one;
 * resynchronisation goes the other way. CanResyncBill guards changes to existing bills and also
 * the deletion of bills. Failures of single records are mostly gathered as texts so that the loop
 * can go on.
 */
#include "modules/exchange/driver/OutsideImportDriver.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "modules/exchange/check/TBillCheck.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::exchange {

namespace {

// Only the platform's own Exception can be passed to TranslateDBError, hence the cast; other
// exceptions give their plain text.
QString messageOf(const std::exception& e, TADOConnection* connection)
{
    if (const auto* own = dynamic_cast<const Exception*>(&e)) return checks::TranslateDBError(*own, connection);
    return QString::fromUtf8(e.what());
}

QString operatorName()
{
    const TvqDM* dm = TvqDM::Instance();
    return dm ? dm->LoginInfo.HandlerNm : QString();
}

// For one save the rule writes the bill's mapping in its own transaction.
class MappingInSave {
public:
    MappingInSave(TRule& rule, const QString& kind, const QString& outsideNo, const QString& originNo, QString withinNo = QString())
        : m_rule(rule)
    {
        TADOConnection* connection = rule.Connection();
        // The lambda copies its strings and the connection pointer, so it does not depend on the
        // constructor's arguments staying alive. An empty withinNo means a new bill, whose number
        // is the billNo the rule hands over; otherwise the known internal number is written.
        m_rule.OnBeforeCommit = [=](const QString& billNo) {
            bills::callProcedure(*connection, QStringLiteral("WriteOutsideBillMapping"),
                                 {{QStringLiteral("@BlKindNo"), kind},
                                  {QStringLiteral("@ExteriorBlNo"), outsideNo},
                                  {QStringLiteral("@WithinBlNo"), withinNo.isEmpty() ? billNo : withinNo},
                                  {QStringLiteral("@EnterMan"), operatorName()},
                                  {QStringLiteral("@DataOriginNo"), originNo}});
        };
    }
    // Clearing the hook also on an exception keeps a later save through the same rule from writing
    // this bill's mapping.
    ~MappingInSave() { m_rule.OnBeforeCommit = nullptr; }

private:
    TRule& m_rule;
};

struct Mapping {
    QString outsideNo, originNo;
};

// The reverse lookup, from internal to outside number. No value means that the bill has no mapping
// under this kind.
std::optional<Mapping> mappingOf(TADOConnection& connection, const QString& kind, const QString& withinNo)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ExteriorBlNo, DataOriginNo FROM TBC040 WHERE BlKindNo = :Kind AND WithinBlNo = :No"),
                                {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), withinNo}});
    if (rows->IsEmpty()) return std::nullopt;
    return Mapping{rows->FieldByName(QStringLiteral("ExteriorBlNo")).AsString().trimmed(),
                   rows->FieldByName(QStringLiteral("DataOriginNo")).AsString().trimmed()};
}

// The name is joined into SQL text in CanResyncBill and cannot be bound as a value, so it passes
// through bills::identifier first.
QString keyFieldOf(TRule& rule) { return bills::identifier(rule.GetBillNoField()); }

// Gives the master row (and the detail rows) the internal number again after the outside row was copied over it.
void setWithinNo(TRule& rule, const QString& withinNo)
{
    const QString key = keyFieldOf(rule);
    for (uint8_t kind : {DatasetKind::Master, DatasetKind::Detail}) {
        TDatasetInfo* info = rule.GetDatasetInfo(kind);
        if (!info || !info->DataSet || !info->DataSet->Active()) continue;
        TDataSet& ds = *info->DataSet;
        // Detail rows may hold the bill number under a name of their own; without a NumberField
        // they use the master's key name.
        const QString field = kind == DatasetKind::Master ? key : (info->NumberField.isEmpty() ? key : info->NumberField);
        TField* f = ds.FindField(field);
        if (!f) continue;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            ds.Edit();
            f->SetAsString(withinNo);
            ds.Post();
        }
        // The loop ends past the last row, so the cursor is put back on the first one for whoever
        // reads the dataset next.
        ds.First();
    }
}

} // namespace

bool IsBaseDataKind(const QString& kind)
{
    // The case of the letters does not matter: "taf066" counts. The list is shorter than the one
    // in GetBaseKindKeyField, so TAF022 has a key field there but is not a base-data kind here.
    for (const char* k : {"TAF066", "TDF005", "TCB016"})
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ImportOutsideKeys(TRule& rule, const QString& kind, const QString& originNo, const QStringList& keys, QStringList& importedNos,
                       QStringList& errors, bool isBaseData, const ImportProgress& progress)
{
    errors.clear();
    importedNos.clear();
    TADOConnection* connection = rule.Connection();
    if (!connection) throw EDatabaseError(QStringLiteral("没有数据库连接。"));
    TBillCheck check(*connection, kind);
    if (!isBaseData) {
        // For bills a failed check of the base tables ends the whole run before any record is
        // loaded, with that message as the only error.
        try {
            check.CheckBaseTables(kind);
        } catch (const Exception& e) {
            errors << e.message();
            return;
        }
    }
    const QString key = isBaseData ? GetBaseKindKeyField(kind) : keyFieldOf(rule);
    int done = 0;
    for (const QString& raw : keys) {
        const QString outsideNo = raw.trimmed();
        if (outsideNo.isEmpty()) continue;
        if (progress) progress(++done, int(keys.size()));
        try {
            std::unique_ptr<TDataSet> outside = check.OpenOutsideRow(kind, outsideNo, originNo);
            if (outside->IsEmpty()) {
                errors << QStringLiteral("无法获取外部单号:") + outsideNo;
                continue;
            }
            if (isBaseData) {
                // A base record that is already mapped is left as it is, without an error. Base
                // records never enter importedNos.
                if (check.IsMapped(outsideNo, kind, originNo)) continue;
                check.SyncBaseRecord(kind, *outside, originNo);
                continue;
            }
            // Loading comes before setWithinNo because it copies the outside row over the rule's
            // rows, the number included.
            check.LoadOutsideBill(rule, kind, outsideNo, originNo, *outside, false);
            // A bill imported before under this mapping keeps its number and is saved as a change.
            const QString mapped = check.MappedNo(kind, outsideNo, originNo, false);
            if (!mapped.isEmpty()) {
                // A refused bill has so far changed only the rule's datasets; skipping the save
                // leaves the stored bill untouched.
                if (QString reason; !CanResyncBill(rule, kind, mapped, reason)) {
                    errors << QStringLiteral("无法同步") + outsideNo + u':' + reason;
                    continue;
                }
                setWithinNo(rule, mapped);
            }
            // The inner try covers the save alone, so that its errors go through messageOf. Its
            // end also removes the mapping hook before the next record.
            try {
                MappingInSave mapping(rule, kind, outsideNo, originNo, mapped);
                rule.SaveBill(mapped.isEmpty() ? SaveModes::Append : SaveModes::Modify);
            } catch (const std::exception& e) {
                errors << messageOf(e, connection);
                continue;
            }
            const TDatasetInfo* master = rule.GetDatasetInfo(DatasetKind::Master);
            // Reached only after a successful save, so a number in this list belongs to a saved
            // bill, whether new or changed.
            importedNos << master->DataSet->FieldByName(key).AsString().trimmed();
        } catch (const Exception& e) {
            errors << QStringLiteral("同步") + outsideNo + QStringLiteral("异常:") + e.message();
        }
    }
}

// The tests run from the general to the particular: kind known, bill present, state active, not
// waiting for approval, no approval records. The first that fails sets reason; on true, reason is
// left as the caller passed it.
bool CanResyncBill(TRule& rule, const QString& kind, const QString& withinNo, QString& reason)
{
    TADOConnection* connection = rule.Connection();
    TBillCheck check(*connection, kind);
    TClientDataSet *kinds = nullptr, *fields = nullptr;
    check.Info().GetTables(kinds, fields);
    // Locate also places the cursor on the kind's row, from which MasterSQL is read below.
    if (!kinds->Locate(QStringLiteral("BlKindNo"), Variant(kind), loCaseInsensitive)) {
        reason = QStringLiteral("“%1”不能从外部数据同步。").arg(kind);
        return false;
    }
    const QString sql = kinds->FieldByName(QStringLiteral("MasterSQL")).AsString();
    // The condition is appended to MasterSQL, so that text must end where a where clause can
    // follow.
    auto bill = bills::openRows(*connection, sql + QStringLiteral(" where ") + keyFieldOf(rule) + QStringLiteral(" = :No "),
                                {{QStringLiteral("No"), withinNo}});
    const QString prefix = QStringLiteral("当前单据（") + withinNo + QStringLiteral("）");
    if (bill->IsEmpty()) {
        reason = prefix + QStringLiteral("不存在！");
        return false;
    }
    // A kind whose master has no such column skips this test. Where the column exists, any state
    // other than ACTIVE refuses the bill, an empty one included.
    if (TField* f = bill->FindField(QStringLiteral("BlActStateNo")); f && f->AsString().trimmed().toUpper() != u"ACTIVE") {
        reason = prefix + QStringLiteral("不在“活动”状态，不允许进行修改操作！");
        return false;
    }
    if (TField* f = bill->FindField(QStringLiteral("BlProcStateNo")); f && f->AsString().trimmed().toUpper() == u"INS") {
        reason = prefix + QStringLiteral("处于“待审核”状态，不允许进行修改操作！");
        return false;
    }
    QString approvals;
    if (checks::HasApprovalRecords(kind, withinNo, keyFieldOf(rule), QStringLiteral("BlProcStateNo"), approvals, connection)) {
        reason = prefix + QStringLiteral("处于“已生效”状态，不允许进行修改操作！");
        return false;
    }
    return true;
}

// Each bill goes back to the outside number and origin stored in its mapping, not to the origin
// its kind is linked to now.
void ResyncOutsideBills(TRule& rule, const QString& kind, const QStringList& withinNos, QStringList& errors)
{
    errors.clear();
    if (withinNos.isEmpty()) return;
    TADOConnection* connection = rule.Connection();
    TBillCheck check(*connection, kind);
    try {
        check.CheckBaseTables(kind);
    } catch (const Exception& e) {
        errors << e.message();
        return;
    }
    for (const QString& raw : withinNos) {
        const QString withinNo = raw.trimmed();
        const std::optional<Mapping> mapping = mappingOf(*connection, kind, withinNo);
        if (!mapping) {
            errors << QStringLiteral("无法同步") + withinNo + QStringLiteral(":该单据不是外部导入的单据");
            continue;
        }
        QString reason;
        // Checked before the outside row is opened, so a bill that may not change costs no call to
        // the origin.
        if (!CanResyncBill(rule, kind, withinNo, reason)) {
            errors << QStringLiteral("无法同步") + mapping->outsideNo + u':' + reason;
            continue;
        }
        try {
            std::unique_ptr<TDataSet> outside = check.OpenOutsideRow(kind, mapping->outsideNo, mapping->originNo);
            if (outside->IsEmpty()) {
                // The internal bill stays as it is.
                errors << QStringLiteral("无法同步") + mapping->outsideNo + QStringLiteral(":外部单据已不存在");
                continue;
            }
            check.LoadOutsideBill(rule, kind, mapping->outsideNo, mapping->originNo, *outside, false);
            // The loaded rows must carry the existing number again before the save, since Modify
            // is meant for this bill and not for the outside number.
            setWithinNo(rule, withinNo);
            try {
                MappingInSave renewed(rule, kind, mapping->outsideNo, mapping->originNo, withinNo);
                rule.SaveBill(SaveModes::Modify);
            } catch (const std::exception& e) {
                errors << messageOf(e, connection);
            }
        } catch (const Exception& e) {
            errors << QStringLiteral("无法同步:") + mapping->outsideNo + u' ' + e.message();
        }
    }
}

QString DeleteImportedRecords(TRule& rule, const QString& kind, const QStringList& withinNos, bool isBaseData)
{
    if (withinNos.isEmpty()) return {};
    TADOConnection* connection = rule.Connection();
    TBillCheck check(*connection, kind);
    QStringList errors;
    for (const QString& raw : withinNos) {
        const QString withinNo = raw.trimmed();
        try {
            if (!isBaseData) {
                QString reason;
                if (!CanResyncBill(rule, kind, withinNo, reason)) {
                    // The reasons are worded for a change, so the word for modifying is exchanged
                    // for the one for deleting before the user sees it.
                    errors << reason.replace(QStringLiteral("修改"), QStringLiteral("删除"));
                    continue;
                }
            }
            // The rule deletes what it holds, so the record and its details are loaded first.
            check.LoadRuleData(rule, withinNo);
            rule.QueryResultDetail();
            rule.SaveBill(SaveModes::Delete);
            // Runs only when the save did not throw, so a record that could not be deleted keeps
            // its mapping.
            DeleteOutsideNoMapping(kind, withinNo, isBaseData, connection);
        } catch (const std::exception& e) {
            errors << messageOf(e, connection);
        }
    }
    return errors.join(u',');
}

} // namespace orvia::modules::exchange
