/*
 * Gives the units on a bill's detail rows their asset numbers and takes them back. A run reads the
 * rows, draws serials from the counter of each row's series in TAC043 and writes one TCD005 record
 * per unit, keyed by bill, row mark and place within the row. After an edit it compares those
 * records with the rows and changes only what differs. The registered procedure checks the write
 * rights first and then starts the same run that runAssetNumbering offers to C++ callers.
 */
#include "database/procedures/AssetNumbers.h"

#include "database/procedures/BillProcedures.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/WriteRights.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <mutex>

namespace orvia::procedures {

namespace {

constexpr int AppendHandle = 201;
constexpr int ModifyHandle = 203;
constexpr int DeleteHandle = 204;

// One detail row. The row mark ties it to its TCD005 records, and num is how many units it should
// have.
struct AssetRow {
    int rowMark = 0;
    QString seriesKey;
    int num = 0;
    QString memo;
};

class Numbering {
public:
    Numbering(db::Connection& c, const AssetNumbering& run) : m_connection(c), m_sql(c), m_run(run) {}

    void go()
    {
        // Mode 1 numbers each row from place 0 without looking for existing records, so it suits
        // only a bill that has none yet. Mode 2 reconciles, mode 3 removes everything, and any
        // other value does nothing.
        if (m_run.mode == 1) {
            for (const AssetRow& r : rows()) number(r, 0);
        } else if (m_run.mode == 2) {
            renumber();
        } else if (m_run.mode == 3) {
            remove(QString(), {});
        }
    }

private:
    std::vector<AssetRow> rows()
    {
        // A table name cannot be bound as a parameter, so it is put into the text after passing
        // through clientTableName.
        auto c = m_sql.open(QStringLiteral("SELECT RowMark, BankrollNo, Num, Memo FROM %1 WHERE BlKindNo = ? AND BlNo = ? "
                                           "ORDER BY RowMark")
                                .arg(clientTableName(m_connection, m_run.detailTable)),
                            {m_run.blKindNo, m_run.blNo});
        std::vector<AssetRow> out;
        // A null quantity counts as 0, and a fraction is cut off: 2.9 gives 2 units.
        while (c->next())
            out.push_back({int(c->getInt64(0)), c->getString(1), c->isNull(2) ? 0 : int(c->getDouble(2)),
                           c->isNull(3) ? QString() : c->getString(3)});
        return out;
    }

    // Removes the bill's assets that match the extra condition, and their depreciation rows.
    void remove(const QString& condition, std::vector<Variant> args)
    {
        // The condition is appended to the WHERE text, so it must begin with " AND", and its
        // arguments must follow the order of its placeholders after the two bill keys.
        std::vector<Variant> all{m_run.blKindNo, m_run.blNo};
        all.insert(all.end(), args.begin(), args.end());
        const QString where = QStringLiteral("BlKindNo = ? AND BlNo = ?") + condition;
        // The ids are read before anything is deleted, because TCD006 is reached only through
        // BankrollID and the TCD005 records are the source of those ids.
        auto gone = m_sql.open(QStringLiteral("SELECT BankrollID FROM TCD005 WHERE ") + where, all);
        QStringList ids;
        while (gone->next()) ids << gone->getString(0);
        for (const QString& id : ids) m_sql.execute(QStringLiteral("DELETE FROM TCD006 WHERE BankrollID = ?"), {id});
        m_sql.execute(QStringLiteral("DELETE FROM TCD005 WHERE ") + where, all);
    }

    // Takes `count` serials from the row's series and gives them to places from+1 .. from+count.
    void number(const AssetRow& r, int from)
    {
        // With 5 units wanted and 3 already numbered, from is 3 and count is 2; nothing is drawn
        // when count is zero or negative.
        const int count = r.num - from;
        if (count <= 0) return;
        ensureSeries(r.seriesKey);
        // The counter is advanced before it is read. Within a transaction the update keeps hold of
        // the series row, so two runs cannot read the same value and hand out the same serials.
        m_sql.execute(QStringLiteral("UPDATE TAC043 SET BankrollNoNowSn = BankrollNoNowSn + ? "
                                     "WHERE BankrollNo = ? AND StopUseState = 1"),
                      {count, r.seriesKey});
        auto s = m_sql.open(QStringLiteral("SELECT ID, BankrollNoPrefix, BankrollNoNowSn, BankrollNoSnDigit FROM TAC043 "
                                           "WHERE BankrollNo = ? AND StopUseState = 1 ORDER BY ID"),
                            {r.seriesKey});
        if (!s->next()) throw EDatabaseError(QStringLiteral("没有找到资产编号序列“%1”").arg(r.seriesKey));
        const int64_t seriesId = s->getInt64(0);
        const QString prefix = s->isNull(1) ? QString() : s->getString(1);
        const int64_t next = s->getInt64(2);
        const int digits = s->isNull(3) ? 1 : int(s->getInt64(3));
        // BankrollNoNowSn is the next free serial. If it was 7 and count is 3, it now reads 10, so
        // first is 7 and this run uses 7, 8 and 9.
        const int64_t first = next - count;
        // These ids are the record keys, drawn in one batch and separate from the asset number
        // built from the series.
        const QStringList ids = drawBillNumbers(m_connection, QStringLiteral("TCD005"), count);
        for (int i = 0; i < count; ++i) {
            const int64_t serial = first + i;
            // A registered unit's system number names depreciation rows too: the two registers never share one.
            if (m_sql.open(QStringLiteral("SELECT SysNo FROM TCD009 WHERE SysNo = ?"), {ids.at(i)})->next())
                throw EDatabaseError(QStringLiteral("资产编号“%1”已被登记的资产使用。").arg(ids.at(i)));
            m_sql.execute(QStringLiteral("INSERT INTO TCD005 (BankrollID, BlKindNo, BlNo, RowMark, Sn, BankrollNo, Memo) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {ids.at(i), m_run.blKindNo, m_run.blNo, r.rowMark,
                           from + i + 1, assetNumber(prefix, serial, digits), r.memo});
        }
        // Once the serials outgrow the stored width, the width follows: with 2 digits and a last
        // serial of 100 it becomes 3, so later numbers are padded to match.
        const int lastDigits = int(QString::number(next - 1).size());
        if (lastDigits > digits)
            m_sql.execute(QStringLiteral("UPDATE TAC043 SET BankrollNoSnDigit = ? WHERE ID = ?"), {lastDigits, seriesId});
    }

    void ensureSeries(const QString& key)
    {
        // Only series with StopUseState 1 count. If the key has none, one is created with an empty
        // prefix, next serial 1 and width 1, so its first numbers are "1", "2" and so on.
        auto c = m_sql.open(QStringLiteral("SELECT COUNT(*) FROM TAC043 WHERE BankrollNo = ? AND StopUseState = 1"), {key});
        if (c->next() && c->getInt64(0) > 0) return;
        m_sql.execute(QStringLiteral("INSERT INTO TAC043 (ID, BankrollNo, BankrollNoPrefix, BankrollNoStartSn, "
                                     "BankrollNoNowSn, BankrollNoSnDigit, StopUseState, ChangeManNo, ChangeTime) "
                                     "VALUES (?, ?, '', 1, 1, 1, 1, ?, GETDATE())"),
                      {drawCounter(m_connection, QStringLiteral("inc|tac043")), key, m_run.handlerNo});
    }

    void renumber()
    {
        // Rows are matched to their records by row mark. With 3 units stored, a quantity of 5 adds
        // places 4 and 5, a quantity of 2 removes place 3, and 0 removes all three. Removed
        // serials do not go back to the series.
        const std::vector<AssetRow> current = rows();
        QStringList marks;
        for (const AssetRow& r : current) {
            marks << QString::number(r.rowMark);
            auto c = m_sql.open(QStringLiteral("SELECT COUNT(*) FROM TCD005 WHERE BlKindNo = ? AND BlNo = ? AND RowMark = ?"),
                                {m_run.blKindNo, m_run.blNo, r.rowMark});
            c->next();
            const int stored = int(c->getInt64(0));
            if (stored == 0) {
                number(r, 0);
            } else if (m_run.seriesChanged.contains(r.rowMark)) {
                // A changed series invalidates every number of the row, so all are dropped and
                // drawn anew, whatever the quantity. This is tested before the quantity, which
                // would otherwise keep numbers of the old series.
                remove(QStringLiteral(" AND RowMark = ?"), {r.rowMark});
                number(r, 0);
            } else if (r.num < stored) {
                remove(QStringLiteral(" AND RowMark = ? AND Sn > ?"), {r.rowMark, r.num});
            } else if (r.num > stored) {
                number(r, stored);
            }
        }
        // Rows that are gone take their assets with them.
        if (current.empty()) {
            remove(QString(), {});
            return;
        }
        auto stored = m_sql.open(QStringLiteral("SELECT DISTINCT RowMark FROM TCD005 WHERE BlKindNo = ? AND BlNo = ?"),
                                 {m_run.blKindNo, m_run.blNo});
        // Marks are gathered first and removed afterwards, so the loop does not delete from the
        // table it is reading.
        QList<int> goneMarks;
        while (stored->next())
            if (!marks.contains(QString::number(stored->getInt64(0)))) goneMarks << int(stored->getInt64(0));
        for (int mark : goneMarks) remove(QStringLiteral(" AND RowMark = ?"), {mark});
    }

    db::Connection& m_connection;
    BillSql m_sql;
    // Held by reference, so the run's settings must outlive this object; runAssetNumbering builds
    // and uses it within a single statement.
    const AssetNumbering& m_run;
};

} // namespace

QString assetNumber(const QString& prefix, int64_t serial, int digits)
{
    // Padding only widens: prefix "A" and 3 digits turn serial 7 into "A007", while 1234 stays
    // whole as "A1234".
    return prefix + QString::number(serial).rightJustified(digits, QLatin1Char('0'));
}

void runAssetNumbering(db::Connection& connection, const AssetNumbering& run) { Numbering(connection, run).go(); }

void registerAssetProcedures()
{
    // Repeated calls register the procedure just once, even from several threads.
    static std::once_flag once;
    std::call_once(once, [] {
        ProcedureRegistry::instance().registerProcedure(
            {QStringLiteral("AssetNumbers;1"),
             {{QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}},
              {QStringLiteral("@BlKindNo"), ftString, pdInput, 30, {}},
              {QStringLiteral("@BlNo"), ftString, pdInput, 30, {}},
              {QStringLiteral("@DetailTable"), ftString, pdInput, 50, {}},
              {QStringLiteral("@Mode"), ftInteger, pdInput, 0, {}},
              {QStringLiteral("@SeriesChanged"), ftString, pdInput, 4000, {}},
              {QStringLiteral("@HandlerNo"), ftString, pdInput, 20, {}}},
             [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                 auto text = [&](const char* n) {
                     const Variant& v = call.param(QString::fromLatin1(n)).value;
                     return v.isEmpty() ? QString() : v.toString();
                 };
                 AssetNumbering run;
                 run.blKindNo = text("@BlKindNo");
                 run.blNo = text("@BlNo");
                 run.detailTable = text("@DetailTable");
                 // Text that is not a number becomes 0, which matches no mode.
                 run.mode = text("@Mode").toInt();
                 run.handlerNo = text("@HandlerNo");
                 // The list holds row marks: "3, 5," yields 3 and 5, since blanks are trimmed and
                 // empty parts skipped.
                 for (const QString& m : text("@SeriesChanged").split(QLatin1Char(','), Qt::SkipEmptyParts))
                     run.seriesChanged << m.trimmed().toInt();
                 // Numbers are given and taken back only by the save or the deletion of the bill itself.
                 if (WriteRights* rights = WriteRights::current())
                     rights->requireBillSave(run.blKindNo, run.blNo,
                                             run.mode == 3 ? QList<int>{DeleteHandle} : QList<int>{AppendHandle, ModifyHandle},
                                             run.detailTable);
                 runAssetNumbering(call.connection(), run);
                 // Reached only when the run succeeded; failures leave as exceptions, not as a
                 // return code.
                 call.setReturnValue(0);
                 return nullptr;
             }});
    });
}

} // namespace orvia::procedures
