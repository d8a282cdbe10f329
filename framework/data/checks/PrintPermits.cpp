/*
 * Decides whether bills may be printed and handles the permits of a print job through stored
 * procedures. A TAF198 mark of 0 blocks a bill unless TAS179 switches the check off for one of the
 * client's products. TPrintClaim takes permits in its constructor and keeps the key the server
 * returns; Confirm and Release each give that key up, so the first of them ends the claim and the
 * destructor releases whatever is left. Separately, CanPrintBills asks whether the template wants
 * effective bills only and, if so, reads the state of each bill from its kind's table.
 */
#include "framework/data/checks/PrintPermits.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/checks/CheckSql.h"
#include "platform/db/Field.h"

#include <QSet>
#include <utility>

namespace orvia::checks {

namespace {

// The names have to match the :Kind and :No placeholders of the query they are passed to.
const SqlArgs kindAndNo(const QString& kind, const QString& no)
{
    return {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), no}};
}

// The products the client runs as ("'A','B'"), each bare.
QStringList productNumbers()
{
    QStringList out;
    const TvqDM* dm = TvqDM::Instance();
    // Without a data module the list is empty, which printCheckOff reads as nothing switched off.
    for (const QString& p : (dm ? dm->ProductNoList : QString()).split(u',', Qt::SkipEmptyParts))
        if (const QString bare = QString(p).remove(u'\'').trimmed(); !bare.isEmpty()) out << bare;
    return out;
}

// The product has switched the print operation (207) off for the kind's object.
bool printCheckOff(const QString& kind, TADOConnection& conn)
{
    const QStringList products = productNumbers();
    // With no known product no switch can apply, so the permit check stays on.
    if (products.isEmpty()) return false;
    SqlArgs args{{QStringLiteral("Kind"), kind}};
    const QString in = inList(products, QStringLiteral("Prd"), args);
    // One matching row is enough: a single product with the operation switched off lifts the check
    // for the kind, even if other products are listed.
    return !firstValue(conn,
                       QStringLiteral("SELECT 1 FROM TAS179 WHERE HandleNo = '207' AND PrdNo IN %1 AND ObjectNo IN "
                                      "(SELECT ObjectNo FROM TAS030 WHERE BlKindNo = :Kind)")
                           .arg(in),
                       args)
                .isEmpty();
}

} // namespace

bool IsPrintAdmitted(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn)
{
    if (BlNo.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    const Variant mark = firstValue(conn, QStringLiteral("SELECT AdmissMark FROM TAF198 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                    kindAndNo(BlKindNo, BlNo));
    // The order matters: an empty mark is settled before it is read as a number, and the product
    // lookup with its extra query runs only for a mark of 0.
    return mark.isEmpty() || mark.toInt() != 0 || printCheckOff(BlKindNo, conn);
}

bool SplitPrintAdmitted(const QString& BlKindNo, const QStringList& BlNos, QStringList& Admitted,
                        QStringList& NotAdmitted, TADOConnection* Conn)
{
    if (BlNos.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    if (printCheckOff(BlKindNo, conn)) return true;
    SqlArgs args{{QStringLiteral("Kind"), BlKindNo}};
    const QString in = inList(BlNos, QStringLiteral("No"), args);
    QSet<QString> used;
    auto rows = bills::openRows(conn, QStringLiteral("SELECT BlNo, AdmissMark FROM TAF198 WHERE BlKindNo = :Kind AND BlNo IN %1").arg(in), args);
    // Only a stored 0 refuses. Bills without a row or with a null mark print, as in
    // IsPrintAdmitted.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (!rows->Fields(1).IsNull() && rows->Fields(1).AsInteger() == 0) used.insert(rows->Fields(0).AsString());
    QStringList admitted, refused;
    // Both lists keep the caller's order. With A, B, C given and B marked 0, Admitted becomes A, C
    // and NotAdmitted B, and the result is true because something can still print.
    for (const QString& no : BlNos) (used.contains(no) ? refused : admitted) << no;
    Admitted = admitted;
    if (refused.isEmpty()) return true;
    // NotAdmitted is written only when something was refused; otherwise it still holds what the
    // caller passed in.
    NotAdmitted = refused;
    return !admitted.isEmpty();
}

void AddPrintRecord(const QString& BlKindNo, const QString& BlNo, const QString& /*PrintManNo*/, const QString& PrintTime,
                    TADOConnection* Conn)
{
    // The same procedure as in TPrintClaim::Confirm, here told the kind and number directly
    // because no claim was made.
    bills::callProcedure(connectionOr(Conn), QStringLiteral("ConfirmPrint"),
                         {{QStringLiteral("@ClaimKey"), QString()}, {QStringLiteral("@BlKindNo"), BlKindNo},
                          {QStringLiteral("@BlNoList"), BlNo}, {QStringLiteral("@PrintTime"), PrintTime}});
}

int GrantPrintAdmissions(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn)
{
    if (BlNos.isEmpty()) return 0;
    auto proc = bills::callProcedure(connectionOr(Conn), QStringLiteral("GrantPrintAdmissions"),
                                     {{QStringLiteral("@BlKindNo"), BlKindNo}, {QStringLiteral("@BlNoList"), BlNos.join(u',')}});
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0);
}

// The claim keeps a reference to the connection, which must outlive it, because the destructor may
// still have to call the server.
TPrintClaim::TPrintClaim(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn) : m_conn(connectionOr(Conn))
{
    const QStringList products = productNumbers();
    auto proc = bills::callProcedure(m_conn, QStringLiteral("ClaimPrintPermits"),
                                     {{QStringLiteral("@BlKindNo"), BlKindNo},
                                      {QStringLiteral("@BlNoList"), BlNos.join(u',')},
                                      {QStringLiteral("@PrdNo"), products.join(u',')}});
    const auto text = [&](const char* name) {
        return proc->Parameters().ParamByName(QString::fromLatin1(name)).Value.toString();
    };
    m_key = text("@ClaimKey");
    // Empty parts are kept here on purpose: an empty answer splits into one empty entry, which
    // stands for the document without a number. Refused has no such entry and skips empty parts.
    m_claimed = text("@Claimed").split(u',');
    // Without a key nothing was claimed, so the one empty entry left by the split must go or the
    // caller would print it.
    if (m_key.isEmpty()) m_claimed.clear();
    m_refused = text("@Refused").split(u',', Qt::SkipEmptyParts);
}

TPrintClaim::~TPrintClaim()
{
    // An exception leaving a destructor ends the program, above all while another one is already
    // unwinding the failed job.
    try {
        Release();
    } catch (...) {
        // A permit left taken only asks for one grant more; the job's own error is what the user must see.
    }
}

void TPrintClaim::Confirm(const QString& PrintTime)
{
    if (m_key.isEmpty()) return;
    // The key is given up before the call. If ConfirmPrint fails, the destructor then does not
    // hand back permits for pages already printed, and a second Confirm does nothing.
    const QString key = std::exchange(m_key, QString());
    bills::callProcedure(m_conn, QStringLiteral("ConfirmPrint"),
                         {{QStringLiteral("@ClaimKey"), key}, {QStringLiteral("@PrintTime"), PrintTime}});
}

void TPrintClaim::Release()
{
    if (m_key.isEmpty()) return;
    // Giving the key up first means one attempt only: after a failed release the destructor does
    // not try again.
    const QString key = std::exchange(m_key, QString());
    bills::callProcedure(m_conn, QStringLiteral("ReleasePrintPermits"), {{QStringLiteral("@ClaimKey"), key}});
}

bool IsInurePrint(const QString& BlStyle, const QString& TemplateName, TADOConnection* Conn)
{
    const Variant v = firstValue(connectionOr(Conn),
                                 QStringLiteral("SELECT IfInurePrint FROM TAF200 WHERE BlStyle = :Style AND SuiteName = :Name"),
                                 {{QStringLiteral("Style"), BlStyle}, {QStringLiteral("Name"), TemplateName}});
    return !v.isEmpty() && v.toInt() == 1;
}

bool IsBillEffective(const QString& BlKindNo, const QString& BlNo, const QString& KeyField, const QString& StateField,
                     TADOConnection* Conn)
{
    // Whatever cannot be looked up counts as effective: a missing argument, table, column or row.
    // Only a state actually read can refuse the print.
    if (BlKindNo.isEmpty() || BlNo.isEmpty() || KeyField.isEmpty() || StateField.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    const QString table = BlKindTableName(BlKindNo, conn);
    if (table.isEmpty()) return true;
    // The condition is never true, so no row is fetched, but the result still describes the
    // table's columns. They are tested before the real query names them.
    auto shape = bills::openRows(conn, QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
    if (!shape->FindField(KeyField)) return true;
    QString text = QStringLiteral("SELECT * FROM %1 WHERE %2 = :No").arg(table, bills::identifier(KeyField));
    SqlArgs args{{QStringLiteral("No"), BlNo}};
    // Where the table has a kind column, the number alone might find another kind's bill. The
    // condition is left out when the key field is that column itself.
    if (shape->FindField(QStringLiteral("BlKindNo")) && KeyField.compare(u"BlKindNo", Qt::CaseInsensitive) != 0) {
        text += QStringLiteral(" AND BlKindNo = :Kind");
        args.push_back({QStringLiteral("Kind"), BlKindNo});
    }
    auto row = bills::openRows(conn, text, args);
    if (row->IsEmpty()) return true;
    TField* state = row->FindField(StateField);
    if (!state) return true;
    // Padding and case are ignored, so "rea " passes; a blank state does not.
    const QString s = state->AsString().trimmed().toUpper();
    return s == u"REA" || s == u"END";
}

bool CanPrintBills(const QString& BlKindNo, const QStringList& BlNos, const QString& TemplateName,
                   const QString& StateField, const QString& KeyField, TADOConnection* Conn)
{
    if (BlKindNo.isEmpty() || BlNos.isEmpty() || StateField.isEmpty() || KeyField.isEmpty()) return true;
    TADOConnection& conn = connectionOr(Conn);
    // The template is asked first: unless it demands effective bills, no bill is read. The bill
    // kind serves as the template's style.
    if (!IsInurePrint(BlKindNo, TemplateName, &conn)) return true;
    for (const QString& no : BlNos)
        if (!IsBillEffective(BlKindNo, no, KeyField, StateField, &conn)) return false;
    return true;
}

} // namespace orvia::checks
