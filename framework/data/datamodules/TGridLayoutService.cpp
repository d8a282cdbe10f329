/*
 * Keeps grid layouts, row heights and column schemes per operator in database tables. Load opens
 * the operator's rows, the default rows and the row heights; the store then reads and edits those
 * datasets in memory, and Save sends the changed sets to the server. Column schemes take another
 * path: each call opens its own small dataset, and a change is sent immediately. Load therefore
 * has to run before the store can return or accept a layout, since its methods treat a closed
 * dataset as having nothing.
 */
#include "framework/data/datamodules/TGridLayoutService.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/interfaces/ColumnSchemeText.h"
#include "platform/interfaces/GridLayoutStore.h"

namespace orvia {

namespace {

const char* const LayoutColumns = " ID,UserName,FrmName,GRIDName,FieldName,FieldOrder,ListIf,colwidth ";
// ID is read along with the rest so that each row can be identified when the batch is written
// back.
const char* const LayoutSelect = "select ID,UserName,FrmName,GRIDName,FieldName,FieldOrder,ListIf,colwidth from TAF001";

// The layouts over the operator's rows of TAF001, with operator "0"'s rows as
// the default; nothing is sent until the module writes the rows back.
class TAF001LayoutStore : public IGridLayoutStore {
public:
    TAF001LayoutStore(TADOConnection& connection, const TLoginInfo& login, TADODataSet& own, TADODataSet& defaults,
                      TADODataSet& rowHeights)
        : m_connection(connection), m_login(login), m_own(own), m_defaults(defaults), m_rowHeights(rowHeights)
    {
    }

    std::vector<TGridLayoutEntry> load(const QString& userName, const QString& frmName,
                                       const QString& gridName) override
    {
        std::vector<TGridLayoutEntry> out;
        // The store knows two users, the operator and the default one; a null source for anyone
        // else gives an empty layout, the same answer as for a grid without rows.
        TADODataSet* ds = source(userName);
        if (!ds || !ds->Active()) return out;
        TDataSet view;
        // Reading goes through a clone, so the walk does not move the current row of the shared
        // dataset.
        view.Clone(*ds);
        for (view.First(); !view.Eof(); view.Next()) {
            if (!matches(view, frmName, gridName)) continue;
            TGridLayoutEntry e;
            e.FieldName = view.FieldByName(QStringLiteral("FieldName")).AsString();
            e.FieldOrder = view.FieldByName(QStringLiteral("FieldOrder")).AsInteger();
            e.ListIf = view.FieldByName(QStringLiteral("ListIf")).AsBoolean();
            e.ColWidth = view.FieldByName(QStringLiteral("colwidth")).AsInteger();
            out.push_back(e);
        }
        return out;
    }

    // Replaces the grid's whole layout: its rows are deleted and one row per entry is appended, so
    // an empty list of entries removes the layout. The changes stay in the dataset until
    // TGridLayoutService::Save sends them.
    void save(const QString& userName, const QString& frmName, const QString& gridName,
              const std::vector<TGridLayoutEntry>& entries) override
    {
        // Only the operator's own rows are written; the defaults stay as they are.
        if (userName != m_login.HandlerNo) return;
        TADODataSet& ds = m_own;
        if (!ds.Active()) return;
        // Rows hidden by a filter would escape the deletion and remain beside the new ones.
        ds.SetFiltered(false);
        ds.First();
        // Delete leaves the cursor on the row that followed, so Next is called only when nothing
        // was deleted; otherwise that row would be skipped.
        while (!ds.Eof()) {
            if (matches(ds, frmName, gridName))
                ds.Delete();
            else
                ds.Next();
        }
        for (const TGridLayoutEntry& e : entries) {
            ds.Append();
            // ID is left unset because the server assigns it; Save reads the set again to learn
            // the number.
            ds.FieldByName(QStringLiteral("UserName")).SetValue(Variant(userName));
            ds.FieldByName(QStringLiteral("FrmName")).SetValue(Variant(frmName));
            ds.FieldByName(QStringLiteral("GRIDName")).SetValue(Variant(gridName));
            ds.FieldByName(QStringLiteral("FieldName")).SetValue(Variant(e.FieldName));
            ds.FieldByName(QStringLiteral("FieldOrder")).SetValue(Variant(e.FieldOrder));
            ds.FieldByName(QStringLiteral("ListIf")).SetValue(Variant(e.ListIf));
            ds.FieldByName(QStringLiteral("colwidth")).SetValue(Variant(int(e.ColWidth)));
            ds.Post();
        }
    }

    int loadRowHeight(const QString& userName, const QString& frmName, const QString& gridName) override
    {
        // 0 tells the caller that no height is stored, whereas a stored row gives at least 1: "3"
        // gives 3, while "0", "-2" and "abc" give 1.
        if (userName != m_login.HandlerNo || !m_rowHeights.Active()) return 0;
        TDataSet view;
        view.Clone(m_rowHeights);
        for (view.First(); !view.Eof(); view.Next())
            if (matches(view, frmName, gridName)) {
                // A text that is not a number counts as one line.
                bool ok = false;
                const int lines = view.FieldByName(QStringLiteral("IndividuationText")).AsString().trimmed().toInt(&ok);
                return ok && lines > 0 ? lines : 1;
            }
        return 0;
    }

    void saveRowHeight(const QString& userName, const QString& frmName, const QString& gridName, int lines) override
    {
        if (userName != m_login.HandlerNo || !m_rowHeights.Active()) return;
        TADODataSet& ds = m_rowHeights;
        ds.SetFiltered(false);
        for (ds.First(); !ds.Eof(); ds.Next())
            if (matches(ds, frmName, gridName)) {
                // Leaving before Edit keeps the set free of pending changes, so Save can pass over
                // it when the height is the same as before.
                if (ds.FieldByName(QStringLiteral("IndividuationText")).AsString() == QString::number(lines)) return;
                ds.Edit();
                ds.FieldByName(QStringLiteral("IndividuationText")).SetValue(Variant(QString::number(lines)));
                ds.Post();
                return;
            }
        ds.Append();
        ds.FieldByName(QStringLiteral("UserName")).SetValue(Variant(userName));
        ds.FieldByName(QStringLiteral("FrmName")).SetValue(Variant(frmName));
        ds.FieldByName(QStringLiteral("GRIDName")).SetValue(Variant(gridName));
        ds.FieldByName(QStringLiteral("IndividuationText")).SetValue(Variant(QString::number(lines)));
        // The same type number that Load asks for; a row with another one would not come back at
        // the next load.
        ds.FieldByName(QStringLiteral("IndividuationType")).SetValue(Variant(15));
        ds.Post();
    }

    QString loadColumnSchemes(const QString& userName, const QString& formsMark, const QString& tableMark) override
    {
        TADODataSet ds;
        openSchemes(ds, userName, formsMark, tableMark);
        // No row gives empty text, so a scheme never saved and one saved as empty text look the
        // same to the caller.
        return ds.IsEmpty() ? QString() : ds.FieldByName(QStringLiteral("IndividuationText")).AsString();
    }

    void saveColumnSchemes(const QString& userName, const QString& formsMark, const QString& tableMark,
                           const QString& text) override
    {
        // Written at once: another client opening the form sees the scheme.
        TADODataSet ds;
        openSchemes(ds, userName, formsMark, tableMark);
        // Only a new row needs its four key columns; an existing one was found by them, and just
        // its text changes.
        if (ds.IsEmpty()) {
            ds.Append();
            ds.FieldByName(QStringLiteral("HandlerNo")).SetValue(Variant(userName));
            ds.FieldByName(QStringLiteral("IndividuationType")).SetValue(Variant(ColumnSchemeIndividuationType));
            ds.FieldByName(QStringLiteral("FormsMark")).SetValue(Variant(formsMark));
            ds.FieldByName(QStringLiteral("TableMark")).SetValue(Variant(tableMark));
        } else {
            ds.Edit();
        }
        ds.FieldByName(QStringLiteral("IndividuationText")).SetValue(Variant(text));
        ds.Post();
        // Post only puts the row into the local batch, because openSchemes asks for batch locking;
        // this call sends it.
        ds.UpdateBatch(arAll);
    }

private:
    void openSchemes(TADODataSet& ds, const QString& userName, const QString& formsMark, const QString& tableMark)
    {
        ds.SetConnection(&m_connection);
        ds.SetLockType(ltBatchOptimistic);
        // A single arg call fills the four places in one pass, so a "%1" inside a form or table
        // name stays plain text.
        ds.SetCommandText(QStringLiteral("SELECT ID,HandlerNo,IndividuationType,IndividuationText,FormsMark,TableMark "
                                         "FROM TAS068 WHERE HandlerNo = %1 AND IndividuationType = %2 AND "
                                         "FormsMark = %3 AND TableMark = %4")
                              .arg(sql::quotedLiteral(userName), QString::number(ColumnSchemeIndividuationType),
                                   sql::quotedLiteral(formsMark), sql::quotedLiteral(tableMark)));
        ds.Open();
    }

    TADODataSet* source(const QString& userName)
    {
        // Tested before the default user: when the operator is the default user, Load leaves the
        // defaults dataset unopened and the rows are in m_own.
        if (userName == m_login.HandlerNo) return &m_own;
        if (userName == defaultLayoutUser()) return &m_defaults;
        return nullptr;
    }
    // The user name is not compared, since each dataset was loaded for one user only.
    static bool matches(TDataSet& ds, const QString& frmName, const QString& gridName)
    {
        return ds.FieldByName(QStringLiteral("FrmName")).AsString() == frmName
               && ds.FieldByName(QStringLiteral("GRIDName")).AsString() == gridName;
    }
    TADOConnection& m_connection;
    // A reference, so a HandlerNo changed later is seen here at once, while the datasets keep the
    // rows of the earlier operator until Load runs again.
    const TLoginInfo& m_login;
    TADODataSet& m_own;
    TADODataSet& m_defaults;
    TADODataSet& m_rowHeights;
};

void openLayout(TADOConnection& connection, TADODataSet& ds, const QString& columns, const QString& inner,
                const QString& condition)
{
    ds.SetConnection(&connection);
    ds.Close();
    // The inner select is wrapped as T1 because SQL does not let a WHERE use a column alias of its
    // own select. The row heights need this: their HandlerNo is renamed to UserName inside and
    // tested by that name outside.
    ds.SetCommandText(QStringLiteral("Select %1 from (%2) T1 Where %3").arg(columns, inner, condition));
    ds.Open();
}

} // namespace

// The store gets the same datasets by reference, so what it edits is what Save sends. They have to
// outlive the service.
TGridLayoutService::TGridLayoutService(TADOConnection& dataConnection, const TLoginInfo& login, TADODataSet& own,
                                       TADODataSet& defaults, TADODataSet& rowHeights)
    : m_dataConnection(dataConnection), m_login(login), m_own(own), m_defaults(defaults), m_rowHeights(rowHeights),
      m_store(std::make_unique<TAF001LayoutStore>(dataConnection, login, own, defaults, rowHeights))
{
}

TGridLayoutService::~TGridLayoutService() = default;

void TGridLayoutService::Load()
{
    const QString op = sql::quotedLiteral(m_login.HandlerNo);
    const QString columns = QString::fromLatin1(LayoutColumns);
    const QString inner = QString::fromLatin1(LayoutSelect);
    openLayout(m_dataConnection, m_own, columns, inner, QStringLiteral("UserName=") + op);
    // For the default user these would be the same rows as the operator's own, so the second query
    // is left out.
    if (m_login.HandlerNo != defaultLayoutUser())
        openLayout(m_dataConnection, m_defaults, columns, inner, QStringLiteral("UserName='0'"));
    // The aliases give this table the column names of the layout table, so matches and the store's
    // field names work on both.
    openLayout(m_dataConnection, m_rowHeights, QStringLiteral(" ID,UserName,FrmName,GRIDName,IndividuationText,IndividuationType "),
               QStringLiteral("select ID,HandlerNo UserName,FormsMark FrmName,TableMark GRIDName,IndividuationText,"
                              "IndividuationType from TAS068"),
               QStringLiteral(" IndividuationType = 15 and UserName=") + op);
}

void TGridLayoutService::Save()
{
    // Each set is written as one batch; the defaults are never written, and a
    // set with nothing changed since it was read or last written costs no trip
    // to the server (the last save at exit finds the server gone).
    QStringList failures;
    for (TADODataSet* ds : {&m_own, &m_rowHeights}) {
        if (!ds->Active()) continue;
        const Recordset* rows = ds->GetRecordset();
        // A row still being edited or inserted counts as a change even though the recordset has
        // nothing pending yet.
        if (ds->State() == dsBrowse && (!rows || !rows->hasPendingChanges())) continue;
        ds->SetFiltered(false);
        // Caught per set, so a failure in the layouts does not keep the row heights from being
        // written. A failed UpdateBatch also skips Requery, which would read the set anew from the
        // server.
        try {
            ds->UpdateBatch(arAll);
            // The server numbers the new rows; read again, the set knows them
            // by their numbers, and the next save can replace them.
            ds->Requery();
        } catch (const std::exception& e) {
            failures << QString::fromUtf8(e.what());
        }
    }
    // Thrown after both sets have been tried, with the messages joined, so the caller gets one
    // error for the whole save.
    if (!failures.isEmpty())
        throw EDatabaseError(QStringLiteral("表格布局保存失败：") + failures.join(QStringLiteral("；")));
}

} // namespace orvia
